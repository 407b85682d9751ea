#pragma once

// The font controls the font frame and the sheet dialog share: the colour
// combo of the 16 named colours with room for a 17th, the style list of a
// face, and the preview panel.

#include "platform/vcl/Font.h"

class QComboBox;
class QLabel;

void FillColorCombo(QComboBox* combo);
// The named colour's item, else Color as the 17th item (added or replaced).
void SelectColor(QComboBox* combo, TColor color);
TColor ColorOf(const QComboBox* combo);

// The styles the face offers, item data = style code (bold and italic bits).
void FillStyles(QComboBox* combo, const QString& face);
// The item of the bold and italic bits of Flags when the face offers it after
// the first item, else the one of the bold bit alone; else the first item,
// and the answer is true (the style had to change).
bool SelectStyle(QComboBox* combo, int flags);
// The bold and italic bits of the selected item; none without one.
int StyleOf(const QComboBox* combo);
// Font's bold and italic bits replaced by Style.
void SetFontStyle(TFont& font, int style);

// The preview shows Font at Points, on the background that keeps it readable.
void ShowPreviewFont(QLabel* preview, const TFont& font, int points);
