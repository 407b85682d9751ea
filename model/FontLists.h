#pragma once

// The font lists of the dialogs: the TrueType faces of the default and of
// the symbol character set, and the styles a face offers.

#include <QString>

#include <utility>
#include <vector>

// gFontNames := the scalable faces of the default character set, and
// gSymbolFontNames := those of the symbol character set; sorted, without
// duplicates (ignoring case). EOutOfResources "Systemressourcen erschöpft."
// when there is no screen to ask.
void FillTrueTypeFontList();
void FillSymbolFontList();

// The styles 0 regular, 1 bold, 2 italic, 3 bold italic that the family
// offers, each with its name and number; "Standard" (0) when it offers none.
std::vector<std::pair<QString, int>> GetFontStyleNames(const QString& familyName);
