/*
 * Adds and removes the inspector's nodes for single fields. The document's gInspectorKategorien
 * holds one category node per kind slot: adding a field fills a slot on first use, and removing
 * the last field of a kind empties it again.
 */
#include "model/FeldInspektor.h"

#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/InspektorTree.h"

#include <exception>

void AddFeldToInspector(TFeldBasis* feld)
{
    TDocumentState& doc = DocState();
    TInspectorTree* tree = doc.gInspectorTree;
    // A missing field and a kind without a slot both end up below zero and leave through the same
    // test.
    const int slot = feld ? FeldKindSlot(feld->FeldTyp) : -1;
    if (!tree || slot < 0) {
        return;
    }
    // A reference into the document's table, so the assignment below is remembered for the next
    // field of this kind.
    TInspectorNode*& category = doc.gInspectorKategorien[slot];
    if (!category) {
        const TFeldKindInfo& info = FeldKinds()[slot];
        category = InsertInspectorCategory(QString::fromUtf8(info.Caption), info.SortKey, info.Image);
    }
    feld->TreeNode = tree->AddChild(category);
    feld->UpdateTreeNode();
}

void RemoveFeldFromInspector(TFeldBasis* feld)
{
    TDocumentState& doc = DocState();
    TInspectorTree* tree = doc.gInspectorTree;
    if (!tree || !feld || !feld->TreeNode) {
        return;
    }
    try {
        TInspectorNode* category = tree->Parent(feld->TreeNode);
        tree->DeleteNode(feld->TreeNode);
        if (category && tree->ChildCount(category) == 0) {
            // The slot is cleared before its node is deleted, or the next field of this kind would
            // be hung under a dead node.
            for (TInspectorNode*& slot : doc.gInspectorKategorien) {
                if (slot == category) {
                    slot = nullptr;
                }
            }
            tree->DeleteNode(category);
        }
    } catch (const std::exception&) {
        // The tree control's own troubles must not stop the removal of a field.
    }
    // Done even after an exception, so the field keeps no pointer to a node that may be gone.
    feld->TreeNode = nullptr;
}

TInspectorNode* InsertInspectorCategory(const QString& caption, int sortKey, int image)
{
    TInspectorTree* tree = DocState().gInspectorTree;
    if (!tree) {
        return nullptr;
    }
    TInspectorNode* before = nullptr;
    for (int i = 0; i < tree->TopLevelCount(); ++i) {
        TInspectorNode* node = tree->TopLevelNode(i);
        // Strictly smaller, so equal keys keep their order of insertion: with 10, 20, 20, 30
        // present, a new 20 goes before 30.
        if (sortKey < tree->SortKey(node)) {
            before = node;
            break;
        }
    }
    TInspectorNode* node = tree->InsertTopLevel(before);
    tree->SetCaption(node, caption);
    tree->SetSortKey(node, sortKey);
    tree->SetImages(node, image, image);
    return node;
}

void ResetInspectorNodes()
{
    DocState().gInspectorKategorien.fill(nullptr);
}
