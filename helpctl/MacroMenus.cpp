/*
 * Keeps a record for each menu and menu item that macros add, and puts matching entries into Qt
 * menus. A record's command id, stored as the data of its action, links the two, so entries are
 * found by id and not by pointer. Menus and items form a tree through Owner and Items, which
 * callers fill in after adding a record; deletion walks that tree and relies on both sides
 * agreeing.
 */
#include "helpctl/MacroMenus.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

QAction* entryAt(QWidget& menu, int position)
{
    const QList<QAction*> entries = menu.actions();
    // A null result makes insertAction append, so -1 and positions past the last entry both mean
    // the end.
    return position >= 0 && position < entries.size() ? entries[position] : nullptr;
}

QAction* entryByCommand(QWidget& menu, int commandId)
{
    for (QAction* entry : menu.actions()) {
        // Missing data reads as 0, which is below the first command id, so entries without data do
        // not match.
        if (entry->data().toInt() == commandId) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

TMacroMItem& TMacroMenus::FindOrAdd(TMacroMItem::TKind kind, const QString& id, bool& isNew)
{
    TMacroMItem* found = FindKind(kind, id);
    isNew = found == nullptr;
    if (isNew) {
        // Each record has its own allocation because Owner and Items hold plain pointers that must
        // survive growth of FItems.
        auto record = std::make_unique<TMacroMItem>();
        record->Kind = kind;
        record->Id = id;
        record->CommandId = FNextCommand++;
        found = record.get();
        FItems.push_back(std::move(record));
    }
    return *found;
}

TMacroMItem* TMacroMenus::FindKind(TMacroMItem::TKind kind, const QString& id) const
{
    for (const auto& record : FItems) {
        if (record->Kind == kind && record->Id.compare(id, Qt::CaseInsensitive) == 0) {
            return record.get();
        }
    }
    return nullptr;
}

TMacroMItem& TMacroMenus::FindOrAddMenuItem(const QString& id, bool& isNew)
{
    return FindOrAdd(TMacroMItem::mkItem, id, isNew);
}

TMacroMItem& TMacroMenus::FindOrAddMenu(const QString& id, bool& isNew)
{
    return FindOrAdd(TMacroMItem::mkMenu, id, isNew);
}

TMacroMItem* TMacroMenus::FindMacroMenuItem(const QString& id) const
{
    return FindKind(TMacroMItem::mkItem, id);
}

TMacroMItem* TMacroMenus::FindMacroMenu(const QString& id) const
{
    return FindKind(TMacroMItem::mkMenu, id);
}

TMacroMItem* TMacroMenus::FindMacroMenuItemByCommand(int commandId) const
{
    for (const auto& record : FItems) {
        if (record->CommandId == commandId) {
            return record.get();
        }
    }
    return nullptr;
}

void TMacroMenus::InsertMacroMenu(QWidget& menu, TMacroMItem& record, const QString& caption, int position)
{
    // The popup belongs to the menu it is inserted into and goes with its entry.
    auto* popup = new QMenu(caption, &menu);
    popup->setObjectName(QStringLiteral("MacroMenu_") + record.Id);
    QAction* entry = popup->menuAction();
    entry->setData(record.CommandId);
    menu.insertAction(entryAt(menu, position), entry);
    record.MenuHandle = popup;
}

void TMacroMenus::InsertMacroMenuItem(QWidget& menu, const TMacroMItem& record, const QString& caption,
                                      int state, int position)
{
    auto* entry = new QAction(caption == QLatin1String("-") ? QString() : caption, &menu);
    entry->setObjectName(QStringLiteral("MacroItem_") + record.Id);
    entry->setSeparator(caption == QLatin1String("-"));
    entry->setData(record.CommandId);
    menu.insertAction(entryAt(menu, position), entry);
    if (state > 0) {
        // Other states above 0, such as a separator's, end up enabled and without a check mark.
        entry->setCheckable(state == 8);
        entry->setChecked(state == 8);
        entry->setEnabled(state != 3);
    }
}

void TMacroMenus::SetItemState(const TMacroMItem& record, int state)
{
    QMenu* popup = record.Owner ? record.Owner->MenuHandle.data() : nullptr;
    QAction* entry = popup ? entryByCommand(*popup, record.CommandId) : nullptr;
    if (!entry) {
        return;
    }
    // An item that could once be checked stays checkable, so state 0 only clears its mark.
    entry->setCheckable(state == 8 || entry->isCheckable());
    entry->setChecked(state == 8);
    entry->setEnabled(state != 3);
}

void TMacroMenus::DeleteMacroMenuEntry(QWidget* bar, TMacroMItem& record)
{
    // Leaving the owner's list first is what ends the loop below one level up: each recursive call
    // shortens its parent's Items by one. The children go while record.MenuHandle still exists, as
    // they find their menu through it.
    if (record.Owner) {
        record.Owner->Items.removeOne(&record);
    }
    while (!record.Items.isEmpty()) {
        DeleteMacroMenuEntry(bar, *record.Items.front());
    }
    QWidget* menu = record.Owner ? static_cast<QWidget*>(record.Owner->MenuHandle.data()) : bar;
    if (QAction* entry = menu ? entryByCommand(*menu, record.CommandId) : nullptr) {
        menu->removeAction(entry);
        if (record.MenuHandle) {
            delete record.MenuHandle.data();  // its entry goes with it
        } else {
            delete entry;
        }
    }
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [&record](const auto& item) { return item.get() == &record; });
    if (found != FItems.end()) {
        // record is destroyed here and must not be used afterwards.
        FItems.erase(found);
    }
}

void TMacroMenus::RemoveAllMacroMenus(QWidget* bar)
{
    const auto firstMenu = [this] {
        const auto found = std::find_if(FItems.begin(), FItems.end(),
                                        [](const auto& item) { return item->Kind == TMacroMItem::mkMenu; });
        return found == FItems.end() ? nullptr : found->get();
    };
    // The search starts over after each deletion, since one call may erase several records from
    // FItems.
    while (TMacroMItem* menu = firstMenu()) {
        DeleteMacroMenuEntry(bar, *menu);
    }
    FNextCommand = kFirstCommand;
}

void TMacroMenus::ResetMacroMenus()
{
    // The popups themselves stay alive; only the guarded pointers to them go.
    FItems.clear();
    FNextCommand = kFirstCommand;
}
