/*
 * Shows folders as a lazily filled tree and keeps FDirectory in step with the selected node.
 * LoadDrives builds the first level, LoadChildren reads a folder's subfolders when it is expanded
 * or when a path is searched, and SelectPath walks from the best place down to the deepest match.
 * Clicks and found paths both end in Change, which sets FDirectory, updates the label and emits
 * OnChange. FSelecting tells the two apart, so that a selection made in code is not reported
 * twice. FCreated delays the first load until the tree is shown or used.
 */
#include "lib/widgets/DirTreeView.h"

#include "lib/gui/Basics.h"
#include "lib/gui/WaitCursor.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int PathRole = Qt::UserRole;        // the folder of a place on the first level
constexpr int LoadedRole = Qt::UserRole + 1;  // the node's folders are read (or there are none to read)

bool Loaded(const QTreeWidgetItem* node)
{
    return node->data(0, LoadedRole).toBool();
}

// Folder names in the order of the tree: by name regardless of letter case,
// names that differ only in case in code order.
bool NameBefore(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

// Keeps CreateFolder inside the selected folder: a separator or ".." in the name would lead
// elsewhere.
bool IsSingleComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace

TDirTreeView::TDirTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemExpanded, this, &TDirTreeView::Expanding);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TDirTreeView::SelectionChanged);
}

void TDirTreeView::SetDirLabel(QLabel* label)
{
    if (label == FDirLabel) {
        return;
    }
    FDirLabel = label;
    if (FDirLabel) {
        FDirLabel->setText(FDirectory);
    }
}

void TDirTreeView::SetDirectory(const QString& path)
{
    if (path == FDirectory) {
        return;
    }
    // Stored before EnsureCreated, which would otherwise find an empty directory on first use and
    // select the current folder instead.
    FDirectory = path;
    EnsureCreated();
    if (path.isEmpty()) {
        SelectNode(nullptr);
        // The computer node has an empty path, so this empties FDirectory and the label and still
        // emits OnChange.
        Change(RootNode());
    } else {
        SelectPath(path);
    }
}

void TDirTreeView::SetDrivesOnly(bool value)
{
    if (value != FDrivesOnly) {
        FDrivesOnly = value;
        Reload();
    }
}

void TDirTreeView::SetDriveTypes(TDriveTypes types)
{
    if (types != FDriveTypes) {
        FDriveTypes = types;
        Reload();
    }
}

void TDirTreeView::Reload()
{
    // Counts as the first load, so a later showEvent neither rebuilds the tree nor selects the
    // current folder.
    FCreated = true;
    LoadDrives();
    if (!FDirectory.isEmpty()) {
        SelectPath(FDirectory);
    }
}

QString TDirTreeView::CreateFolder(const QString& name)
{
    if (FDirectory.isEmpty()) {
        throw EInOutError(
            QStringLiteral("Es ist kein Ordner ausgewählt, in dem ein Ordner angelegt werden kann."));
    }
    if (!IsSingleComponent(name)) {
        throw EInOutError(Format(QStringLiteral("\"%s\" ist kein gültiger Ordnername."), {name}));
    }
    // FDirectory ends with "/", so the name can be appended directly.
    const QString folder = FDirectory + name;
    // An existing folder is accepted as it is; mkdir is tried only while the selected folder
    // itself still exists.
    if (!QFileInfo(folder).isDir() && !(QFileInfo(FDirectory).isDir() && QDir(FDirectory).mkdir(name))) {
        throw EInOutError(Format(QStringLiteral("Der Ordner \"%s\" kann nicht angelegt werden."), {folder}));
    }
    // Set directly rather than through SetDirectory, because the new folder has no node until
    // Reload has read the disk again. Reload then selects it, and Change writes the path of the
    // node actually found, which is what gets returned.
    FDirectory = AddBackslash(folder);
    Reload();
    return FDirectory;
}

QString TDirTreeView::NodePath(const QTreeWidgetItem* node) const
{
    if (!node || !node->parent()) {
        return QString();
    }
    // A place shows a display name, so its path comes from PathRole; deeper nodes add their text.
    // Below the place "/home/u/", the nodes Music and Live give "/home/u/Music/Live/".
    if (node->parent() == RootNode()) {
        return node->data(0, PathRole).toString();
    }
    return NodePath(node->parent()) + node->text(0) + QLatin1Char('/');
}

void TDirTreeView::showEvent(QShowEvent* event)
{
    EnsureCreated();
    QTreeWidget::showEvent(event);
}

// What the tree does once, when it is first shown or used.
void TDirTreeView::EnsureCreated()
{
    if (FCreated) {
        return;
    }
    // Set before the load, because SetDirectory below calls EnsureCreated again and would
    // otherwise recurse.
    FCreated = true;
    if (FLoadOnCreate) {
        LoadDrives();
        if (FDirectory.isEmpty()) {
            SetDirectory(AddBackslash(QDir::currentPath()));
        }
    }
}

void TDirTreeView::LoadDrives()
{
    // Holds back selection signals during the rebuild, as Reload still needs the old FDirectory
    // afterwards.
    const QScopedValueRollback<bool> selecting(FSelecting, true);
    clear();
    auto* root = new QTreeWidgetItem(this, {QStringLiteral("Computer")});
    root->setIcon(0, FIcons.icon(QAbstractFileIconProvider::Computer));
    root->setFlags(Qt::ItemIsEnabled);  // the computer itself is no folder to choose
    root->setData(0, LoadedRole, true);
    for (const TDirTreeRoot& place : DirTreeRoots()) {
        if (!(FDriveTypes & DriveTypeBit(place.Type))) {
            continue;
        }
        auto* node = new QTreeWidgetItem(root, {place.Name});
        node->setIcon(0, FIcons.icon(QFileInfo(place.Path)));
        node->setData(0, PathRole, place.Path);
        // With FDrivesOnly a place counts as read from the start, so neither expanding it nor
        // searching a path fills it.
        node->setData(0, LoadedRole, FDrivesOnly);
        node->setChildIndicatorPolicy(FDrivesOnly ? QTreeWidgetItem::DontShowIndicator
                                                  : QTreeWidgetItem::ShowIndicator);
    }
    root->setExpanded(true);
}

void TDirTreeView::Expanding(QTreeWidgetItem* node)
{
    if (node->parent() && !Loaded(node) && node->childCount() == 0) {
        LoadChildren(node);
    }
}

// The folders in the node's folder; a folder that cannot be read (or no
// longer exists) has none.
void TDirTreeView::LoadChildren(QTreeWidgetItem* node)
{
    const TWaitCursor wait;
    // Marked even when the folder turns out empty or unreadable, so it is not read again until
    // Reload rebuilds the nodes.
    node->setData(0, LoadedRole, true);
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    QStringList names = QDir(NodePath(node)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), NameBefore);
    const QIcon icon = FolderIcon();
    for (const QString& name : names) {
        auto* child = new QTreeWidgetItem(node, {name});
        child->setIcon(0, icon);
        // Whether the child has subfolders is not known yet, so it shows an expander until its own
        // load settles that.
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    scrollToItem(node);
}

// The place whose folder holds Path (the deepest, when places lie inside one
// another), then the deepest folder below it that the path names.
bool TDirTreeView::SelectPath(const QString& path)
{
    const QString wanted = AddBackslash(path);
    QTreeWidgetItem* root = RootNode();
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem* place = root->child(i);
        const QString folder = place->data(0, PathRole).toString();
        // Both paths end with "/", so "/home/u2/" does not match the place "/home/u/". For
        // "/home/u/Music/Live/" with the places "/", "/home/u/" and "/home/u/Music/", the last
        // wins and "Live/" remains for SelectBelow.
        if (wanted.startsWith(folder) &&
            (!best || folder.size() > best->data(0, PathRole).toString().size())) {
            best = place;
        }
    }
    if (!best) {
        return false;
    }
    SelectBelow(best, wanted.mid(best->data(0, PathRole).toString().size()));
    return true;
}

// Node matches; Rest ("a/b/") names the folders below it still to find.
void TDirTreeView::SelectBelow(QTreeWidgetItem* node, const QString& rest)
{
    // False for a folder read as empty and for places under FDrivesOnly; the search then ends at
    // this node.
    const bool canHaveChildren = node->childCount() > 0 || !Loaded(node);
    if (!rest.isEmpty() && canHaveChildren) {
        if (!Loaded(node)) {
            LoadChildren(node);
        }
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // With rest "a/b/" this looks for "a" and recurses with "b/", then with an empty rest,
        // which selects b. If "b" is missing, the search ends at a.
        if (QTreeWidgetItem* child = FindChildNode(node, rest.left(slash))) {
            node->setExpanded(true);
            SelectBelow(child, slash < 0 ? QString() : rest.mid(slash + 1));
            return;
        }
    }
    SelectNode(node);
    // Called explicitly because SelectNode suppresses the signal path; it also reports when the
    // node was already current.
    Change(node);
}

QTreeWidgetItem* TDirTreeView::FindChildNode(const QTreeWidgetItem* node, const QString& name) const
{
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == name) {
            return node->child(i);
        }
    }
    return nullptr;
}

void TDirTreeView::SelectNode(QTreeWidgetItem* node)
{
    const QScopedValueRollback<bool> selecting(FSelecting, true);
    if (!node) {
        clearSelection();
        return;
    }
    setCurrentItem(node);
    scrollToItem(node);
}

void TDirTreeView::SelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // An empty selection is ignored, so clearing it does not wipe FDirectory.
    if (!FSelecting && !selected.isEmpty()) {
        Change(selected.first());
    }
}

void TDirTreeView::Change(const QTreeWidgetItem* node)
{
    FDirectory = NodePath(node);
    if (FDirLabel) {
        // The root "/" keeps its slash, as the label would otherwise be blank.
        FDirLabel->setText(FDirectory.size() > 1 ? RemoveBackslash(FDirectory) : FDirectory);
    }
    emit OnChange();
}

QTreeWidgetItem* TDirTreeView::RootNode() const
{
    // Null before the first LoadDrives; NodePath and SelectPath both allow for that.
    return topLevelItem(0);
}

// The closed folder, opened while it is selected.
QIcon TDirTreeView::FolderIcon() const
{
    QIcon icon;
    const QIcon closed = FIcons.icon(QAbstractFileIconProvider::Folder);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    // Both states are filled at the closed icon's sizes, so the icon offers the same sizes whether
    // selected or not.
    for (const QSize& size : closed.availableSizes()) {
        icon.addPixmap(closed.pixmap(size), QIcon::Normal);
        icon.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    return icon;
}
