#pragma once

// The menus and menu items that macros put into a help window's menu bar.
// Every record has a command id (from 6200, one more for each new record)
// that its menu entry carries as its data; choosing an item runs its macro.
// Ids compare without regard to case, menus and items apart.

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QMenu;
class QWidget;

struct TMacroMItem {
    enum TKind : quint8 { mkItem = 0, mkMenu = 1 };

    TKind Kind = mkItem;
    TMacroMItem* Owner = nullptr;  // the menu it belongs to; null for a menu in the menu bar
    QString Id;
    int CommandId = 0;
    QString Macro;               // items
    QPointer<QMenu> MenuHandle;  // the popup of a menu record
    QList<TMacroMItem*> Items;   // the records of a menu
};

class TMacroMenus {
public:
    static constexpr int kFirstCommand = 6200;

    TMacroMItem& FindOrAddMenuItem(const QString& id, bool& isNew);
    TMacroMItem& FindOrAddMenu(const QString& id, bool& isNew);
    TMacroMItem* FindMacroMenuItem(const QString& id) const;
    TMacroMItem* FindMacroMenu(const QString& id) const;
    // The first record of either kind with that command id.
    TMacroMItem* FindMacroMenuItemByCommand(int commandId) const;

    // A new popup for Record, inserted into Menu (a menu bar or a popup) at
    // Position (from 0; -1 at the end) under Caption.
    static void InsertMacroMenu(QWidget& menu, TMacroMItem& record, const QString& caption, int position);
    // An entry with Record's command id; the caption "-" makes a separator.
    // A state above 0 is set (8 check mark, 3 greyed).
    static void InsertMacroMenuItem(QWidget& menu, const TMacroMItem& record, const QString& caption,
                                    int state, int position);
    // 8 check mark, 3 greyed, 0 enabled without check mark; set in the owner's popup.
    static void SetItemState(const TMacroMItem& record, int state);

    // Removes Record (a menu with everything in it) from its owner, from the
    // menu (Bar for a menu without owner) and from the records.
    void DeleteMacroMenuEntry(QWidget* bar, TMacroMItem& record);
    // Every menu of the bar; command ids start again at 6200.
    void RemoveAllMacroMenus(QWidget* bar);
    // Forgets every record without touching a menu; command ids start again at 6200.
    void ResetMacroMenus();

private:
    TMacroMItem& FindOrAdd(TMacroMItem::TKind kind, const QString& id, bool& isNew);
    TMacroMItem* FindKind(TMacroMItem::TKind kind, const QString& id) const;

    std::vector<std::unique_ptr<TMacroMItem>> FItems;
    int FNextCommand = kFirstCommand;
};
