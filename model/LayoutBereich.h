#pragma once

// TLayoutBereich: one area of the sheet: the whole sheet, the front side,
// the spine or the back side, with its margins, background and font.

#include "model/Bild.h"
#include "model/Fuellung.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Font.h"

#include <QString>

#include <memory>

class TCanvas;
class TGPBitmap;
class TGPGraphics;
class TLayoutBasis;
class TReader;
class TWriter;

// Area kinds (the index in the layout's area table).
enum : quint8 {
    bkBlatt = 0,        // "komplettes Blatt"
    bkVorderseite = 1,  // "Vorderseite"
    bkSchmalseite = 2,  // "Schmalseite (Rücken)"
    bkRueckseite = 3,   // "Rückseite"
};

class TLayoutBereich {
public:
    TLayoutBereich(quint8 kind, const QString& caption, TLayoutBasis* owner);
    TLayoutBereich(const TLayoutBereich&) = delete;
    TLayoutBereich& operator=(const TLayoutBereich&) = delete;
    ~TLayoutBereich();

    const quint8 Kind;
    TLayoutBasis* const Owner;  // not owned
    const QString Caption;
    int Width = 0;  // 0.1 mm, as the case format sets it
    int Height = 0;
    int OffsetX = 0;  // stored and carried through
    int OffsetY = 0;
    TRect AreaRect;      // the area on the page, set by Place
    TRect UsableRect;    // AreaRect without the head and foot stripes
    bool Flag1 = false;  // stored and carried through
    bool Flag2 = false;
    int MarginLeft = 0;  // measured inward from UsableRect
    int MarginRight = 0;
    int MarginTop = 0;
    int MarginBottom = 0;
    quint8 FillKind = fkKeine;  // background: 0 none, 1 blend, 2 pattern, 3 picture, 4 hatch
    TBlendInfo Blend;
    THatchInfo Hatch;
    QString MusterName;
    TGPBitmap* Muster = nullptr;  // the registry's picture of MusterName
    std::unique_ptr<TBild> Bild;  // the background picture
    TFont Font;                   // the area's own font
    bool UseBlattFont = false;

    // Background, picture and font to their defaults.
    void SetDefaults();
    // Size and margins (left = right, top = bottom), then SetDefaults.
    void SetGeometry(int width, int height, int marginLR, int marginTB);

    const TRect& GetRect() const { return AreaRect; }
    // UsableRect shrunk by the margins (it may turn inside out).
    TRect GetMarginRect() const;
    int GetBlattWidth() const;
    int GetBlattHeight() const;
    // In AreaRect; the right and bottom edges are outside.
    bool ContainsPoint(const TPoint& p) const;

    // The whole sheet's font with UseBlattFont, else the own one; new
    // fields take their default font from here.
    const TFont& GetFont() const;
    const TFont& GetBlattFont() const;
    // Copies Font into the own font, which is then used.
    void SetFont(const TFont& font);
    void SetMusterName(const QString& name) { ChangeMuster(MusterName, Muster, name); }

    // Every setting of Other (an area of the same kind); the place on the
    // page stays until the next Place.
    void Assign(const TLayoutBereich& other);

    // The area record of the layout version the reader holds.
    void Read(TReader& reader);
    void Write(TWriter& writer) const;

    // UsableRect filled by FillKind.
    void PaintBackground(TGPGraphics& graphics);
    // The red dotted marks of the margins, on a canvas mapped to page units.
    void PaintMarginMarks(TCanvas& canvas) const;
};
