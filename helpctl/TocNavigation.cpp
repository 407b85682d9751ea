/*
 * Links the entries of a contents tree to the topics named in the contents file and finds an
 * entry's neighbours in reading order. LoadTocTargets produces a list with one line per sitemap
 * entry, and TocItemTarget uses an item's running number as the index into it. This holds only
 * while tree and file list their entries in the same order. The moving functions look at the tree
 * alone and return null at its ends.
 */
#include "helpctl/TocNavigation.h"

#include "helpctl/HtmlUtils.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Top-level items have no parent item, so the tree is asked for their neighbours. An index before
// the first or behind the last item gives null from Qt.
QTreeWidgetItem* sibling(QTreeWidgetItem* item, int step)
{
    if (QTreeWidgetItem* parent = item->parent()) {
        return parent->child(parent->indexOfChild(item) + step);
    }
    QTreeWidget* tree = item->treeWidget();
    return tree ? tree->topLevelItem(tree->indexOfTopLevelItem(item) + step) : nullptr;
}

}  // namespace

QStringList LoadTocTargets(const QString& tocText)
{
    static const QString kLocal = QStringLiteral("\"Local\" value=\"");
    QStringList targets;
    int start = 1;
    int position = 0;
    int length = 0;
    QString element;
    while (FindElement(tocText, QStringLiteral("OBJECT"), QStringLiteral("sitemap"), start, position, length,
                       element)) {
        const qsizetype local = element.indexOf(kLocal);
        if (local < 0) {
            // An entry without a target still takes a line; skipping it would shift the numbers of
            // the entries behind it.
            targets.append(QString());
            continue;
        }
        const qsizetype from = local + kLocal.size();
        const qsizetype end = element.indexOf(QStringLiteral("\">"), from);
        targets.append(end < 0 ? QStringLiteral("???") : element.mid(from, end - from));
    }
    return targets;
}

int TocItemNumber(const QTreeWidgetItem& item)
{
    int number = 1;
    // The iterator visits parents before their children and includes collapsed branches, so the
    // number does not depend on what is open. The item has to belong to a tree.
    for (QTreeWidgetItemIterator it(item.treeWidget()); *it; ++it, ++number) {
        if (*it == &item) {
            return number;
        }
    }
    return 0;
}

QString TocItemTarget(const QStringList& targets, const QTreeWidgetItem* item)
{
    // Item 1 reads index 0. A number of 0 becomes index -1, for which value() returns an empty
    // string.
    return item ? targets.value(TocItemNumber(*item) - 1) : QString();
}

QTreeWidgetItem* TocLastChild(QTreeWidgetItem* item)
{
    return item && item->childCount() > 0 ? item->child(item->childCount() - 1) : nullptr;
}

QTreeWidgetItem* TocNextItem(QTreeWidgetItem* item)
{
    if (!item) {
        return nullptr;
    }
    if (item->childCount() > 0) {
        return item->child(0);
    }
    // The climb starts at the item itself, so its own next sibling comes before that of its
    // parent.
    for (QTreeWidgetItem* climb = item; climb; climb = climb->parent()) {
        if (QTreeWidgetItem* next = sibling(climb, 1)) {
            return next;
        }
    }
    return nullptr;
}

QTreeWidgetItem* TocPreviousItem(QTreeWidgetItem* item)
{
    if (!item) {
        return nullptr;
    }
    QTreeWidgetItem* previous = sibling(item, -1);
    if (!previous) {
        return item->parent();
    }
    // Goes down to the deepest last entry, the one shown directly above the item when everything
    // is open.
    while (QTreeWidgetItem* last = TocLastChild(previous)) {
        previous = last;
    }
    return previous;
}
