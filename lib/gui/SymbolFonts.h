#pragma once

// Symbol fonts without a free equal (Wingdings): their character codes are
// drawn as the Unicode symbols they show, in a face that has them.

#include <QString>

struct TSymbolText {
    QString Face;
    QString Text;
};

// The face and text to draw for Text in Face. In "Wingdings" each character
// stands for its Windows-1252 code and becomes the Unicode symbol of that
// code. Faces without a table, and codes their table does not hold, stay as
// they are.
TSymbolText MapSymbolFont(const QString& face, const QString& text);
