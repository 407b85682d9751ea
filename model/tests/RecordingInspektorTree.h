/*
 * Keeps the tree as heap nodes owned from the top down: the tree owns its roots, and a node owns
 * its children and points back to its parent without owning it. The setters store values in the
 * node, where a test reads them back directly. Because nodes sit behind unique_ptr, handed-out
 * pointers survive insertions and die with DeleteNode or Clear.
 */
#pragma once

// An inspector tree in memory that records what the model does with it.

#include "model/InspektorTree.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

class TRecordingInspectorTree : public TInspectorTree {
public:
    struct Node : TInspectorNode {
        Node* ParentNode = nullptr;
        std::vector<std::unique_ptr<Node>> Children;
        QString Caption;
        int Key = 0;
        TFeldBasis* FeldRef = nullptr;
        // Both image fields stay at -2 until SetImages writes them, which tells an untouched node
        // from one given 0 or -1.
        int Image = -2;
        int SelectedImage = -2;
        bool IsSelected = false;
    };

    // Insertions, deletions and setter calls leave no entry; Clear, BeginUpdate and EndUpdate do.
    QStringList Log;  // the update calls, in order

    int TopLevelCount() const override { return static_cast<int>(FRoots.size()); }
    TInspectorNode* TopLevelNode(int index) const override { return FRoots.at(index).get(); }
    TInspectorNode* InsertTopLevel(TInspectorNode* before) override
    {
        // A null or unknown before matches no root, so the search ends at end() and the new node
        // is appended.
        auto at =
            std::find_if(FRoots.begin(), FRoots.end(), [&](const auto& n) { return n.get() == before; });
        return FRoots.insert(at, std::make_unique<Node>())->get();
    }
    TInspectorNode* AddChild(TInspectorNode* parent) override
    {
        Node* p = node(parent);
        p->Children.push_back(std::make_unique<Node>());
        p->Children.back()->ParentNode = p;
        return p->Children.back().get();
    }
    TInspectorNode* Parent(TInspectorNode* n) const override { return node(n)->ParentNode; }
    int ChildCount(TInspectorNode* n) const override { return static_cast<int>(node(n)->Children.size()); }
    void DeleteNode(TInspectorNode* n) override
    {
        Node* target = node(n);
        // A null ParentNode marks a root. Erasing the owning pointer destroys the node with its
        // whole subtree, so pointers into it must not be used afterwards.
        auto& siblings = target->ParentNode ? target->ParentNode->Children : FRoots;
        std::erase_if(siblings, [&](const auto& s) { return s.get() == target; });
    }
    void Clear() override
    {
        Log << QStringLiteral("Clear");
        FRoots.clear();
    }
    void BeginUpdate() override { Log << QStringLiteral("BeginUpdate"); }
    void EndUpdate() override { Log << QStringLiteral("EndUpdate"); }
    void SetCaption(TInspectorNode* n, const QString& caption) override { node(n)->Caption = caption; }
    void SetImages(TInspectorNode* n, int image, int selectedImage) override
    {
        node(n)->Image = image;
        node(n)->SelectedImage = selectedImage;
    }
    void SetSortKey(TInspectorNode* n, int key) override { node(n)->Key = key; }
    int SortKey(TInspectorNode* n) const override { return node(n)->Key; }
    void SetFeld(TInspectorNode* n, TFeldBasis* feld) override { node(n)->FeldRef = feld; }
    TFeldBasis* Feld(TInspectorNode* n) const override { return node(n)->FeldRef; }
    void SetNodeSelected(TInspectorNode* n, bool selected) override { node(n)->IsSelected = selected; }

    // The captions of the top-level nodes, in order.
    QStringList Categories() const
    {
        QStringList captions;
        for (const auto& root : FRoots) {
            captions << root->Caption;
        }
        return captions;
    }
    const Node* Category(int index) const { return FRoots.at(index).get(); }

    // The cast is unchecked, so n must come from a tree of this class.
    static Node* node(TInspectorNode* n) { return static_cast<Node*>(n); }

private:
    std::vector<std::unique_ptr<Node>> FRoots;
};
