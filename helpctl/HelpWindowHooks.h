#pragma once

// What a top panel hooks into the help window around its page when it shows
// a topic: the window's remembered placement (restored the first time the
// window shows a page, saved when a move or resize ends and when it closes),
// the tracking of its tool bar buttons (print, next and previous topic of the
// contents come to the message window), and the macro tool bar pictures.
// When the main help window closes, the cached placements and the picture
// entries are forgotten, and the pages' leave macros no longer run; when its
// page view is gone, the help session ends (CloseAllPanels).

#include <QObject>

#include <memory>

class TAcXFrmZmkTopPanel;

void HookPanelWindow(TAcXFrmZmkTopPanel& panel);
// The first panel in a window of its help file's main window type watches
// that window's page view: once the view is destroyed, CloseAllPanels runs.
void WatchMainView(TAcXFrmZmkTopPanel& panel);
// Ends the help session: every top panel's help window is closed (newest
// panel first, each window once), the panels let go of their help files and
// every help file's state is released, so that the next page starts afresh
// (option file, buttons, main help window). Does nothing while it runs.
void CloseAllPanels();
// The panel's page goes: its window's placement is remembered for the run.
void RememberPanelPlacement(const TAcXFrmZmkTopPanel& panel);
// The panel's own handling of its window's tool bar and contents tree, for
// as long as the returned object lives: the tool bar has no context menu; a
// right click in the tree shows the panel's contents menu; a key pressed in
// the tree stops the panel's contents timer, and releasing one that moves
// the selection (PgUp, PgDn, End, Home, arrows) starts it again and updates
// the contents buttons, as a click in the tree does.
std::unique_ptr<QObject> SubclassPanelWindows(TAcXFrmZmkTopPanel& panel);
