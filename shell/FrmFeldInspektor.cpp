/*
 * Shows the document's fields as a tree in a dockable panel and reports clicks on them through
 * OnFeldClick and OnFeldDblClick. The model fills the tree itself: the constructor publishes a
 * TTreeControl in DocState, and the model works on it through the TInspectorTree interface. That
 * class keeps one TTreeNode for each tree item, which links the item to its field. Mouse events
 * are caught at the tree's viewport and mapped from item to node to field. A change between docked
 * and floating makes the model rebuild the tree.
 */
#include "shell/FrmFeldInspektor.h"

#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/InspektorTree.h"
#include "shell/DMZentral.h"

#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <unordered_map>

namespace {

// The model's tree on the tree control: a node is one item.
class TTreeNode : public TInspectorNode {
public:
    explicit TTreeNode(QTreeWidgetItem* item) : Item(item) {}
    QTreeWidgetItem* const Item;
    int SortKey = 0;
    int Image = -1;  // the index of the icon shown
    // Not owned; stays null until SetFeld is called, and a click on such a node reports nothing.
    TFeldBasis* Feld = nullptr;
};

class TTreeControl : public TInspectorTree {
public:
    explicit TTreeControl(QTreeWidget& tree) : FTree(tree) {}

    int TopLevelCount() const override { return FTree.topLevelItemCount(); }
    TInspectorNode* TopLevelNode(int index) const override { return NodeOf(FTree.topLevelItem(index)); }
    TInspectorNode* InsertTopLevel(TInspectorNode* before) override
    {
        auto* item = new QTreeWidgetItem;
        // Without a node to insert before, the index equals the count, which appends the item.
        const int index = before ? FTree.indexOfTopLevelItem(Item(before)) : FTree.topLevelItemCount();
        FTree.insertTopLevelItem(index, item);
        // Only after the insertion: an item outside a tree widget has no view that could keep its
        // expanded state.
        item->setExpanded(true);
        return Adopt(item);
    }
    TInspectorNode* AddChild(TInspectorNode* parent) override
    {
        auto* item = new QTreeWidgetItem(Item(parent));
        Item(parent)->setExpanded(true);
        return Adopt(item);
    }
    TInspectorNode* Parent(TInspectorNode* node) const override { return NodeOf(Item(node)->parent()); }
    int ChildCount(TInspectorNode* node) const override { return Item(node)->childCount(); }
    void DeleteNode(TInspectorNode* node) override
    {
        QTreeWidgetItem* item = Item(node);
        // Before the delete, because Forget walks the item's children, and deleting the item
        // deletes them as well. The other order would read freed items.
        Forget(item);
        delete item;
    }
    // The fields and categories forget their nodes with them.
    void Clear() override
    {
        for (const auto& [item, node] : FNodes) {
            // A field may already point to another node; its pointer is cleared only if it still
            // leads to the one about to be freed.
            if (node->Feld && node->Feld->TreeNode == node.get()) {
                node->Feld->TreeNode = nullptr;
            }
        }
        ResetInspectorNodes();
        // The nodes go before the items, so no node is left with a pointer to a deleted item.
        FNodes.clear();
        FTree.clear();
    }
    void BeginUpdate() override { FTree.setUpdatesEnabled(false); }
    void EndUpdate() override { FTree.setUpdatesEnabled(true); }
    void SetCaption(TInspectorNode* node, const QString& caption) override
    {
        Item(node)->setText(0, caption);
    }
    void SetImages(TInspectorNode* node, int image, int) override
    {
        Item(node)->setIcon(0, MenueBild(image));
    }
    void SetSortKey(TInspectorNode* node, int key) override { Node(node).SortKey = key; }
    int SortKey(TInspectorNode* node) const override { return static_cast<TTreeNode*>(node)->SortKey; }
    void SetFeld(TInspectorNode* node, TFeldBasis* feld) override { Node(node).Feld = feld; }
    TFeldBasis* Feld(TInspectorNode* node) const override { return static_cast<TTreeNode*>(node)->Feld; }
    void SetNodeSelected(TInspectorNode* node, bool selected) override
    {
        if (selected) {
            // With single selection, making an item current also selects it and deselects the
            // previous one.
            FTree.setCurrentItem(Item(node));
        } else {
            Item(node)->setSelected(false);
        }
    }

    TTreeNode* NodeOf(const QTreeWidgetItem* item) const
    {
        // A null item is never a key, so it gives null. Parent() relies on this for top-level
        // nodes, whose item has no parent.
        const auto found = FNodes.find(item);
        return found == FNodes.end() ? nullptr : found->second.get();
    }

private:
    static TTreeNode& Node(TInspectorNode* node) { return *static_cast<TTreeNode*>(node); }
    static QTreeWidgetItem* Item(TInspectorNode* node) { return Node(node).Item; }
    TTreeNode* Adopt(QTreeWidgetItem* item)
    {
        // The map owns the node through a pointer, so the address handed to the model stays valid
        // when the map grows and rehashes.
        auto& node = FNodes[item];
        node = std::make_unique<TTreeNode>(item);
        return node.get();
    }
    // The item's node and those of its children go; the item itself is the caller's.
    void Forget(QTreeWidgetItem* item)
    {
        // Children first, while the item still lists them. A node left in the map would keep a
        // dangling item as its key.
        for (int i = 0; i < item->childCount(); ++i) {
            Forget(item->child(i));
        }
        FNodes.erase(item);
    }

    QTreeWidget& FTree;
    std::unordered_map<const QTreeWidgetItem*, std::unique_ptr<TTreeNode>> FNodes;
};

}  // namespace

TFrmFeldInspektor::TFrmFeldInspektor(QWidget& dock) : QDockWidget(QStringLiteral("Feldinspektor"))
{
    setObjectName(QStringLiteral("FrmFeldInspektor"));
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    setFont(small);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    resize(168, 297);
    TVFelder = new QTreeWidget(this);
    TVFelder->setObjectName(QStringLiteral("TVFelder"));
    TVFelder->setHeaderHidden(true);
    TVFelder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVFelder->setIndentation(19);
    TVFelder->setIconSize(QSize(16, 15));
    TVFelder->setSelectionMode(QAbstractItemView::SingleSelection);
    // The viewport, not the tree widget, receives the mouse events of an item view, so the filter
    // has to sit there.
    TVFelder->viewport()->installEventFilter(this);
    setWidget(TVFelder);

    // The panel holds a dock area of its own, which the inspector fills while docked.
    FDockHost = new QMainWindow(&dock);
    FDockHost->setWindowFlags(Qt::Widget);  // a main window is a window of its own otherwise
    FDockHost->setObjectName(QStringLiteral("PnFeldInspektorDock"));
    auto* layout = new QVBoxLayout(&dock);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FDockHost);
    FDockHost->addDockWidget(Qt::LeftDockWidgetArea, this);
    FDockHost->setCentralWidget(nullptr);
    // Fires for docking and for floating alike, whether the user or setFloating causes it.
    connect(this, &QDockWidget::topLevelChanged, this, [this] { FormEndDock(); });

    FTree = std::make_unique<TTreeControl>(*TVFelder);
    // From here on the model can reach the tree. The pointer is not owned, so the destructor has
    // to withdraw it.
    DocState().gInspectorTree = FTree.get();
}

TFrmFeldInspektor::~TFrmFeldInspektor()
{
    // Withdraws only its own tree; if another one has been registered meanwhile, that one stays in
    // place.
    if (DocState().gInspectorTree == FTree.get()) {
        DocState().gInspectorTree = nullptr;
    }
}

// The inspector never closes: floating, it goes back into its panel.
void TFrmFeldInspektor::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, so a docked inspector does not react to closing at
    // all.
    event->ignore();
    if (isFloating()) {
        setFloating(false);
        FormEndDock();
    }
}

// Docked or floating: the tree is built again for its new window.
void TFrmFeldInspektor::FormEndDock()
{
    // A return to the panel can arrive twice, through topLevelChanged and through the direct call
    // in closeEvent. The first call stores the new state, the second finds no difference, and the
    // tree is rebuilt once.
    if (isFloating() == FWasFloating) {
        return;
    }
    FWasFloating = isFloating();
    // Without a field list there is nothing to rebuild, but the new state has already been noted.
    if (TFelder* felder = DocState().gFelder.get()) {
        felder->RebuildInspector();
    }
}

bool TFrmFeldInspektor::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a double click as press, release, double click, release. The first release reports
    // a single click, and the second is swallowed because FDoublePress is set by then. The next
    // plain press clears the flag.
    if (watched == TVFelder->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                FDoublePress = false;
                // The modifiers count as they were at the press, so letting go of Shift before the
                // mouse button changes nothing.
                FPressModifiers = static_cast<QMouseEvent*>(event)->modifiers();
                break;
            case QEvent::MouseButtonDblClick:
                // Set before the handler is called: if that opens a dialog with its own event
                // loop, a release arriving meanwhile is already ignored.
                FDoublePress = true;
                TVFelderDblClick();
                break;
            case QEvent::MouseButtonRelease:
                TVFelderMouseUp(*static_cast<QMouseEvent*>(event));
                break;
            default:
                break;
        }
    }
    // The events are only observed; passing them on lets the tree select and expand items as
    // usual.
    return QDockWidget::eventFilter(watched, event);
}

void TFrmFeldInspektor::TVFelderMouseUp(const QMouseEvent& event)
{
    if (FDoublePress) {
        return;  // the release of a double click
    }
    TFeldBasis* feld = FeldOf(TVFelder->itemAt(event.position().toPoint()));
    if (feld && OnFeldClick) {
        // The second argument is true for a plain click and false when Shift was held.
        OnFeldClick(feld, !(FPressModifiers & Qt::ShiftModifier));
    }
}

void TFrmFeldInspektor::TVFelderDblClick()
{
    TFeldBasis* feld = FeldOf(TVFelder->currentItem());
    if (feld && OnFeldDblClick) {
        OnFeldDblClick(feld);
    }
}

TFeldBasis* TFrmFeldInspektor::FeldOf(const QTreeWidgetItem* item) const
{
    // Top-level items are the categories and give no field; neither does empty space, where itemAt
    // returns null.
    if (!item || !item->parent()) {
        return nullptr;
    }
    // The cast holds because the constructor creates FTree as a TTreeControl; a different tree
    // class there would break it.
    const TTreeNode* node = static_cast<TTreeControl&>(*FTree).NodeOf(item);
    return node ? node->Feld : nullptr;
}
