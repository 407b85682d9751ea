#pragma once

// The table of macros the help extension knows, registered once a process
// by the first top panel, and the parsers of their argument texts.

#include <QString>

void RegisterMacroTable();

// A menu state number (0, 1, 2, 3, 8, 2048; other numbers such as 4095
// give 0), else ENABLED 0, DISABLED and GRAYED 3,
// CHECKED 8, UNCHECKED 0, SEPERATOR 2048, anything else 0. Upper-cased and
// trimmed; with a "|" only the part after the first one counts.
int ParseMenuState(const QString& text);
// A show state number (0 to 11; other numbers such as 4095 give 5), else
// the SW_ names; empty and unknown texts 5.
int ParseShowCommand(const QString& text);
// "n px" pixels, "n %" of the screen's extent, a plain n in 1024ths of it;
// no number counts as 0.
int ParseHorzPos(const QString& text, int screenWidth);
int ParseVertPos(const QString& text, int screenHeight);
