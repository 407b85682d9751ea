#pragma once

// The layout of a table field: the widths of its columns (fixed, relative,
// automatic), the heights of its head row and rows (fixed or measured) and
// the place of the table in the field by its alignment. What the contents
// need is asked of a measurer, so that the rules can be driven without fonts.

#include "platform/gdiplus/GdiPlusTypes.h"

#include <vector>

class TFeldTabelle;
class TGPGraphics;
class TFont;

// What the layout asks about the contents of column Spalte.
class TTabellenMessung {
public:
    virtual ~TTabellenMessung() = default;
    // The height of "Xy" in the head font.
    virtual float KopfTextHoehe(int spalte) = 0;
    // The widest content of the Zeilen rows, already limited to BreiteMax.
    virtual float InhaltBreite(int spalte, int zeilen) = 0;
    // Raises Hoehen[r] to what row r's content needs in Breite.
    virtual void InhaltHoehen(int spalte, std::vector<float>& hoehen, float breite, int zeilen) = 0;
};

// The measurer of the columns themselves: their fixed texts or their data
// rows, in their fonts over the table's font.
class TSpaltenMessung : public TTabellenMessung {
public:
    TSpaltenMessung(const TFeldTabelle& tabelle, const TGPGraphics& graphics);

    float KopfTextHoehe(int spalte) override;
    float InhaltBreite(int spalte, int zeilen) override;
    void InhaltHoehen(int spalte, std::vector<float>& hoehen, float breite, int zeilen) override;

private:
    const TFeldTabelle& FTabelle;
    const TGPGraphics& FGraphics;
};

struct TTabellenLayout {
    TGPRectF R0;  // the content rectangle of the field
    TGPRectF R;   // the same without the room of the outer lines
    TGPRectF T;   // the table, no larger than R
    float KopfHoehe = 0;
    std::vector<float> Breiten;  // one a column
    std::vector<float> Hoehen;   // one a row
    float D = 0;                 // the table's whole width (gaps and shadow included)
    float E = 0;                 // its whole height

    // The top of the first row.
    float ErsteZeile(bool kopfAnzeigen, int zeilenAbst) const
    {
        return kopfAnzeigen ? T.Y + KopfHoehe + zeilenAbst : T.Y;
    }
};

// The layout of Tabelle in the content rectangle R0.
TTabellenLayout MesseTabelle(const TFeldTabelle& tabelle, const TGPRectF& r0, TTabellenMessung& messung);
