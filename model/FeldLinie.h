#pragma once

// TFeldLinie: the line field (kind 7, stream tag 0xFF06): a horizontal
// line, a vertical line or a frame of four lines along the field's edges.
// A line is a band filled with a blend; on it an optional pattern of small
// figures runs along the line with a second blend. The line turns with the
// field.

#include "model/FeldBasis.h"

#include "lib/gui/BlendFill.h"

#include <vector>

class TGPGraphicsPath;

// Kinds of line (LinienArt).
enum : quint8 {
    laRahmen = 0,
    laHorizontal = 1,
    laVertikal = 2,
};

// Figures of the pattern (MusterTyp).
enum : quint8 {
    mtKeins = 0,  // a plain second band
    mtRechteck = 1,
    mtOval = 2,
    mtRaute = 3,
    mtSechseck = 4,
    mtSchraeg1 = 5,
    mtSchraeg2 = 6,
};

class TFeldLinie : public TFeldBasis {
public:
    TFeldLinie(TLayoutBereich* bereich, int y, int x, TPageView* preview);

    quint8 LinienArt = laHorizontal;
    int Dicke = 50;              // the band, 0.1 mm
    bool MitHintergrund = true;  // the band also under a pattern
    TBlendInfo LinienBlend;
    bool Muster = false;
    quint8 MusterTyp = mtKeins;
    TBlendInfo MusterBlend;
    int MusterDicke = 100;    // % of Dicke
    int MusterLaenge = 200;   // one figure, % of the pattern's thickness
    int MusterAbstand = 200;  // between figures, % of the pattern's thickness

    void GetName(QString& name) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    // The pattern's figures along one side: the cells of a horizontal side
    // (rightwards, or leftwards when Reverse) or of a vertical one
    // (downwards, or upwards). None when length, gap or step come to 0 or less.
    std::vector<TRect> HorzZellen(const TRect& band, bool reverse) const;
    // One horizontal side as the line's pattern list shows it, in the
    // canvas's pixels: the band Band with figure Figur in the line's colours
    // and proportions, the blends spanning Outer.
    void DrawMusterPreview(TCanvas& canvas, const TRect& outer, bool reverse, quint8 figur,
                           const TRect& band) const;
    std::vector<TRect> VertZellen(const TRect& band, bool reverse) const;

private:
    // The pattern band of a side (MusterDicke percent of the band across
    // it) and the length of a figure and of a gap along it.
    struct TTakt {
        TRect Muster;
        int Len;
        int Gap;
    };
    TTakt Takt(const TRect& band, bool vertikal) const;
    void PaintLinie(TGPGraphics& graphics, const TRect& r);
    void PaintSeite(TGPGraphics& graphics, const TRect& r, const TRect& band, bool vertikal, bool reverse);
    void AddFigur(TGPGraphicsPath& path, const TRect& zelle, bool vertikal, bool reverse) const;
};
