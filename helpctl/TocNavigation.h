#pragma once

// Moving through a help window's table of contents. The tree's entries are
// numbered from 1 in the order of the sitemap entries of the contents file;
// the targets are the "Local" values of those entries, one line each.

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// One line for every OBJECT element holding "sitemap", in file order: the
// text after the first "\"Local\" value=\"" up to the following "\">",
// "???" when no "\">" follows, empty without a "Local" value.
QStringList LoadTocTargets(const QString& tocText);

// The number of Item in its tree, counted from 1 in tree order.
int TocItemNumber(const QTreeWidgetItem& item);
// The target of Item's number; empty for no item and for a number the
// targets do not have (the contents file and the tree disagree).
QString TocItemTarget(const QStringList& targets, const QTreeWidgetItem* item);

// The first child; else the next sibling; else the next sibling of the
// nearest ancestor that has one; null at the end.
QTreeWidgetItem* TocNextItem(QTreeWidgetItem* item);
// The previous sibling's last descendant (or the sibling itself); without
// a previous sibling the parent.
QTreeWidgetItem* TocPreviousItem(QTreeWidgetItem* item);
QTreeWidgetItem* TocLastChild(QTreeWidgetItem* item);
