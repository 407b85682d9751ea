#pragma once

// TTabSpalte: one column of a table field: its head text, the fonts and
// alignments of its head and body cells, its width rule and its cell fill.
// The data-bound column (TZKX_TabSpalte) draws and measures the values of
// the current medium's recordings; this base draws and measures fixed texts
// only.

#include "model/FontInfo.h"
#include "model/Fuellung.h"
#include "platform/gdiplus/GPFont.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TFont;
class TGPBitmap;
class TGPBrush;
class TGPGraphics;
class TGPStringFormat;
class TReader;
class TStringLayoutCache;
class TWriter;
struct TDataID;
struct TGPRectF;

// Width rules (BreiteArt).
enum : quint8 { baFest = 0, baRelativ = 1, baAuto = 2 };

// The fonts of one column over the table's font, made once a paint.
struct TSpaltenFonts {
    TGPFont Inhalt;  // body cells
    TGPFont Kopf;    // head cell
    TGPFont Symbol;  // the rating's symbol face at the body font's size
    TColor InhaltFarbe = 0;
    TColor KopfFarbe = 0;
};

class TTabSpalte {
public:
    // Without a font the font records stay empty (a clone copies them).
    explicit TTabSpalte(const TFont* font = nullptr);
    virtual ~TTabSpalte();
    TTabSpalte(const TTabSpalte&) = delete;
    TTabSpalte& operator=(const TTabSpalte&) = delete;

    QString Titel;
    TFontInfo KopfFont;
    quint8 KopfHAusr = 0;  // 0 left, 1 right, 2 centre
    quint8 KopfVAusr = 1;  // 0 top, 1 middle, 2 bottom
    TFontInfo InhFont;
    quint8 InhHAusr = 0;
    quint8 InhVAusr = 1;
    bool Umbruch = false;  // body texts wrap onto several lines
    quint8 BreiteArt = baFest;
    int BreiteFest = 200;    // 0.1 mm
    int BreiteRelativ = 50;  // percent of the rest; 0 = an equal part
    int BreiteMax = 1000;    // limit of an automatic width, 0.1 mm
    quint8 FuellArt = fkBlend;
    TBlendInfo FuellBlend;
    THatchInfo FuellSchraffur;
    QString FuellMuster;
    TGPBitmap* FuellMusterBitmap = nullptr;  // the registry's, belongs to FuellMuster
    bool FuellKomplett = false;              // one fill over the whole column
    bool FuellAuchKopf = false;              // the column's fill covers its head cell too
    int GridBreite = 64;                     // screen pixels in the dialog's grid of texts
    TDataID* DatenID = nullptr;              // the catalogue's entry of a data-bound column, not owned

    virtual void Read(TReader& reader);
    virtual void Write(TWriter& writer) const;
    virtual std::unique_ptr<TTabSpalte> Clone() const;
    // Recording Row's value into Rect (the cell inside the text distances).
    virtual void DrawDataCell(TGPGraphics& graphics, const TGPStringFormat& format, int row,
                              const TGPRectF& rect, const TGPBrush& brush, const TSpaltenFonts& fonts,
                              TStringLayoutCache* layouts);
    virtual void DrawTextCell(TGPGraphics& graphics, const TGPStringFormat& format, const QString& text,
                              const TGPRectF& rect, const TGPBrush& brush, const TSpaltenFonts& fonts,
                              TStringLayoutCache* layouts);
    // The widest content, limited to BreiteMax.
    virtual float DataWidth(const TGPGraphics& graphics, const TSpaltenFonts& fonts, int rowCount) const;
    virtual float TextWidth(const TGPGraphics& graphics, const TSpaltenFonts& fonts,
                            const QStringList& texts) const;
    // Raise Heights[i] to what row i's content needs in Width.
    virtual void DataHeights(const TGPGraphics& graphics, const TSpaltenFonts& fonts,
                             std::vector<float>& heights, float width, int rowCount) const;
    virtual void TextHeights(const TGPGraphics& graphics, const TSpaltenFonts& fonts,
                             std::vector<float>& heights, float width, const QStringList& texts) const;

    // Every field, the font records by value.
    void Assign(const TTabSpalte& other);
    // Nothing for an unchanged name; an unknown name is cleared again.
    void SetMusterName(const QString& name) { ChangeMuster(FuellMuster, FuellMusterBitmap, name); }
    // The column's fonts over TableFont.
    TSpaltenFonts Fonts(const TFont& tableFont) const;
    // The body cells' format: the body alignment; wrapping at words with
    // Umbruch, else one line cut with an ellipsis.
    TGPStringFormat InhaltFormat() const;

protected:
    // The width a body cell needs to show Text in Font on one line, uncut:
    // the text with the room the body format keeps at its sides.
    float InhaltBreite(const TGPGraphics& graphics, const QString& text, const TGPFont& font) const;

    // The record without what a derived column appends.
    void ReadSpalte(TReader& reader);
    void WriteSpalte(TWriter& writer) const;
};

// Wrapping at words, or one line cut with an ellipsis at a character.
void SetUmbruchFormat(TGPStringFormat& format, bool umbruch);
