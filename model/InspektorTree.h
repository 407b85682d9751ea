#pragma once

// The tree of the field inspector as the model sees it: top-level category
// nodes with the fields of one kind below them. The inspector window of the
// shell implements it on its tree control; without one (gInspectorTree
// null) the model leaves the tree alone.

#include <QString>

class TFeldBasis;

// A node of the tree; only the tree that made it knows what it holds.
class TInspectorNode {
public:
    TInspectorNode() = default;
    TInspectorNode(const TInspectorNode&) = delete;
    TInspectorNode& operator=(const TInspectorNode&) = delete;
    virtual ~TInspectorNode() = default;
};

class TInspectorTree {
public:
    TInspectorTree() = default;
    TInspectorTree(const TInspectorTree&) = delete;
    TInspectorTree& operator=(const TInspectorTree&) = delete;
    virtual ~TInspectorTree() = default;

    virtual int TopLevelCount() const = 0;
    virtual TInspectorNode* TopLevelNode(int index) const = 0;
    // A new top-level node before Before, or after the last one when Before is null.
    virtual TInspectorNode* InsertTopLevel(TInspectorNode* before) = 0;
    // A new last child of Parent.
    virtual TInspectorNode* AddChild(TInspectorNode* parent) = 0;
    virtual TInspectorNode* Parent(TInspectorNode* node) const = 0;
    virtual int ChildCount(TInspectorNode* node) const = 0;
    // Deletes the node and its children.
    virtual void DeleteNode(TInspectorNode* node) = 0;
    // Deletes every node.
    virtual void Clear() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    virtual void SetCaption(TInspectorNode* node, const QString& caption) = 0;
    virtual void SetImages(TInspectorNode* node, int image, int selectedImage) = 0;
    // The node's data: a category's sort key, or the field a field's node stands for.
    virtual void SetSortKey(TInspectorNode* node, int key) = 0;
    virtual int SortKey(TInspectorNode* node) const = 0;
    virtual void SetFeld(TInspectorNode* node, TFeldBasis* feld) = 0;
    virtual TFeldBasis* Feld(TInspectorNode* node) const = 0;
    // True makes the node the tree's selected node; false unselects it.
    virtual void SetNodeSelected(TInspectorNode* node, bool selected) = 0;
};
