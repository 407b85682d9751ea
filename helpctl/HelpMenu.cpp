/*
 * Rebuilds a help window's menu bar in place: AdaptHelpMenu deletes entries by command id, tidies
 * the separators left behind and then adds its own entries at fixed positions. The ids sit in the
 * actions' data, and the recursive findIn is the lookup behind deleting, the public search and the
 * enabling of the browse entries. Entry 6001 doubles as the mark of a menu not yet adapted,
 * because adapting deletes it.
 */
#include "helpctl/HelpMenu.h"

#include "helpctl/BrowseSequenzes.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {

// Searches depth first and tests an entry's own id before going into its submenu, so a submenu can
// be found by the id on its menuAction. An entry without data reads as 0, which makes 0 unusable
// as a command id.
QAction* findIn(const QWidget& menu, int commandId)
{
    for (QAction* entry : menu.actions()) {
        if (!entry->isSeparator() && entry->data().toInt() == commandId) {
            return entry;
        }
        if (entry->menu()) {
            if (QAction* found = findIn(*entry->menu(), commandId)) {
                return found;
            }
        }
    }
    return nullptr;
}

void deleteCommand(QMenuBar& menu, int commandId)
{
    if (QAction* entry = findIn(menu, commandId)) {
        // Deleting the action also takes it out of the menu that shows it. Just the first match
        // goes; an unknown id changes nothing.
        delete entry;
    }
}

// The index counts the entries of the menu bar from 0 and must not be negative. Null comes back
// both past the end and for an entry that opens no submenu.
QMenu* submenu(const QMenuBar& menu, int index)
{
    const QList<QAction*> entries = menu.actions();
    return index < entries.size() ? entries[index]->menu() : nullptr;
}

// Separators that are first, last or right after another one.
void tidySeparators(QMenu& menu)
{
    // Starting with true makes a leading separator count as a repeated one. With "sep, A, sep,
    // sep, B, sep" the loop leaves "A, sep, B, sep", and the check after it removes the last one.
    bool previousWasSeparator = true;
    // actions() gives a list by value, so deleting entries does not disturb the loop.
    for (QAction* entry : menu.actions()) {
        if (entry->isSeparator() && previousWasSeparator) {
            delete entry;
            continue;
        }
        previousWasSeparator = entry->isSeparator();
    }
    // The list is fetched again because the earlier one may name deleted actions. Runs are already
    // collapsed, so one separator at most is left at the end.
    const QList<QAction*> entries = menu.actions();
    if (!entries.isEmpty() && entries.last()->isSeparator()) {
        delete entries.last();
    }
}

QAction* entry(QMenu& menu, const QString& caption, int commandId)
{
    // The menu is only the parent here, which settles ownership; the entry shows up once the
    // caller adds or inserts it.
    auto* item = new QAction(caption, &menu);
    item->setData(commandId);
    return item;
}

QAction* separator(QMenu& menu)
{
    auto* item = new QAction(&menu);
    item->setSeparator(true);
    return item;
}

QString tabCaptions(const QTabWidget& tabs)
{
    QString captions;
    for (int i = 0; i < tabs.count(); ++i) {
        captions += tabs.tabText(i);
    }
    return captions;
}

}  // namespace

QAction* FindMenuCommand(const QMenuBar& menu, int commandId)
{
    return findIn(menu, commandId);
}

bool AdaptHelpMenu(QMenuBar& menu, const QTabWidget* tabs, TBrowseSequenzes* sequences, bool browseMenu)
{
    if (!findIn(menu, 6001)) {
        return false;
    }
    // With 6001 gone, a second call stops at the test above and cannot add the new entries twice.
    for (const int command : {6001, 6022, 6012, 6014, 6019, 6020}) {
        deleteCommand(menu, command);
    }
    if (tabs) {
        const QString captions = tabCaptions(*tabs);
        const auto dropWithout = [&](const char* caption, int command) {
            if (!captions.contains(QLatin1String(caption))) {
                deleteCommand(menu, command);
            }
        };
        dropWithout("I&ndex", 6008);
        dropWithout("&Suchen", 6009);
        dropWithout("&Favoriten", 6018);
    } else {
        // Without a navigation pane only 6015 goes; the three tab entries are looked at only when
        // there are tabs to compare with.
        deleteCommand(menu, 6015);
    }
    // Runs after all deletions, which can leave separators side by side, and before the extension
    // adds its own. Menus nested deeper are not tidied.
    for (QAction* bar : menu.actions()) {
        if (bar->menu()) {
            tidySeparators(*bar->menu());
        }
    }
    const bool withSequences = sequences && sequences->Sequences().Count() > 0;
    if (QMenu* go = submenu(menu, 3); go && withSequences) {
        go->addAction(separator(*go));
        go->addAction(entry(*go, QStringLiteral("Nächstes Thema\tAlt+Bild Unten"), kCmdBrowseNext));
        go->addAction(entry(*go, QStringLiteral("Vorheriges Thema\tAlt+Bild Oben"), kCmdBrowsePrev));
    }
    if (QMenu* edit = submenu(menu, 1)) {
        edit->addAction(separator(*edit));
        edit->addAction(entry(*edit, QStringLiteral("Anmerken ..."), kCmdAnnotate));
    }
    if (QMenu* file = submenu(menu, 0)) {
        // All three insertions go before the same old first entry, so they end up in the order
        // written: preview, print, separator, old entries. In an empty menu the anchor is null and
        // insertAction appends.
        QAction* first = file->actions().value(0);
        file->insertAction(first, entry(*file, QStringLiteral("Druckvorschau ..."), kCmdPreviewFromToc));
        file->insertAction(first, entry(*file, QStringLiteral("Drucken ..."), kCmdPrintFromToc));
        file->insertAction(first, separator(*file));
    }
    if (withSequences && browseMenu) {
        auto* browse = new QMenu(QStringLiteral("Themenreihen"), &menu);
        browse->setObjectName(QStringLiteral("MnBrowseSequences"));
        browse->menuAction()->setData(kCmdBrowseMenu);
        sequences->AddMenuItems(*browse);
        // Comes last because it shifts the top-level positions that the submenu calls above rely
        // on. With fewer than five entries value(4) is null and the menu goes to the end.
        menu.insertAction(menu.actions().value(4), browse->menuAction());
    }
    return true;
}

void SyncBrowseMenuItems(QMenuBar& menu, const QWidget& next, const QWidget& previous)
{
    if (QAction* item = findIn(menu, kCmdBrowseNext)) {
        // isEnabled is also false when a parent of the button is disabled, and the menu entry
        // follows that too.
        item->setEnabled(next.isEnabled());
    }
    if (QAction* item = findIn(menu, kCmdBrowsePrev)) {
        item->setEnabled(previous.isEnabled());
    }
}
