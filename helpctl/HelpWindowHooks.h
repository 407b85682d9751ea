#pragma once

// What a top panel hooks into the help window around its page when it shows
// a topic: the window's remembered placement (restored the first time the
// window shows a page, saved when a move or resize ends and when it closes),
// the tracking of its tool bar buttons (print, next and previous topic of the
// contents come to the message window), and the macro tool bar pictures.
// When the main help window closes, the cached placements and the picture
// entries are forgotten.

class TAcXFrmZmkTopPanel;

void HookPanelWindow(TAcXFrmZmkTopPanel& panel);
// The panel's page goes: its window's placement is remembered for the run.
void RememberPanelPlacement(const TAcXFrmZmkTopPanel& panel);
// Shows the next (1) or previous (-1) page of the contents of the panel's window.
void ShowNeighbourTocTopic(TAcXFrmZmkTopPanel& panel, int step);
