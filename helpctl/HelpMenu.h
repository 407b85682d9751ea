#pragma once

// The help window's menu as the help extension wants it: once per window,
// entries the extension replaces or has no use for go, the tabs the window
// lacks lose their entries, and printing, annotating and the browse
// sequences come in.

class QAction;
class QMenuBar;
class QTabWidget;
class QWidget;
class TBrowseSequenzes;

// Command ids of the entries the extension adds.
inline constexpr int kCmdBrowseNext = 211;
inline constexpr int kCmdBrowsePrev = 212;
inline constexpr int kCmdPrintFromToc = 6100;
inline constexpr int kCmdPreviewFromToc = 6101;
inline constexpr int kCmdAnnotate = 6103;
inline constexpr int kCmdBrowseMenu = 6104;

// Adapts Menu when it still holds the entry 6001 (that is, once); false when
// it had been adapted before. Tabs: the window's navigation pane, or null.
// Sequences: the help file's browse sequences, or null; BrowseMenu: the
// window type's option "BrowseMenu".
bool AdaptHelpMenu(QMenuBar& menu, const QTabWidget* tabs, TBrowseSequenzes* sequences, bool browseMenu);
// The entries 211 and 212 enabled like the browse buttons Next and Previous.
void SyncBrowseMenuItems(QMenuBar& menu, const QWidget& next, const QWidget& previous);
// The entry with that command id anywhere in the menu, or null.
QAction* FindMenuCommand(const QMenuBar& menu, int commandId);
