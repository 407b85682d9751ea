#pragma once

// TFeldForm: the shape field (kind 6, stream tag 0xFF05): one of 19 shapes
// (rectangles, polygons, stars, crosses, plates, a diagonal stripe) filled
// like an area, outlined with a pen, with a text inside drawn with the
// text fields' font, effect and layout. The kind does not turn: a stored
// rotation turns its text only.

#include "model/Bild.h"
#include "model/FeldBasis.h"
#include "model/FormUmrisse.h"
#include "model/Fuellung.h"
#include "model/SchriftInfo.h"
#include "model/TextInfo.h"
#include "platform/vcl/Font.h"

#include <QString>

#include <memory>
#include <optional>

class TGPGraphicsPath;
class TGPRegion;

class TFeldForm : public TFeldBasis {
public:
    TFeldForm(TLayoutBereich* bereich, int y, int x, TPageView* preview);
    ~TFeldForm() override;

    quint8 FormArt = faRechteck;  // 0..18
    int Rundung = 100;            // corner radius (1), cut (2), fixed cross indentation (11-13)
    int Ecken = 5;                // corners of kinds 8-10
    int FormDrehung = 0;          // degrees: start angle of 8-10, quarter turn of 14 and 15
    int Schaerfe = 50;            // 0..99, kind 10
    bool KrRelativ = true;        // the crosses' indentation is Prozent, not Rundung
    int Prozent = 25;             // crosses: % of the shorter side; 14, 15: opposite side in % of the base
    int TafelBreite = 50;         // bevel of the plates
    bool TafelAuto = true;        // bevels in translucent white and black
    TColor TafelHell = 0xC0C0C0;
    TColor TafelDunkel = 0x808080;
    quint8 StreifenPos = 3;    // the stripe's corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right
    int StreifenHoehe = 33;    // % of the field height
    int StreifenReserve = 45;  // stored with the stripe, not drawn
    TFont Font;
    bool BereichFont = true;
    TSchriftInfo SchriftInfo;
    QString Text;
    TTextInfo TextInfo;
    TRect TextRect;  // where the text went at the last paint
    bool Rahmen = true;
    int RahmenDicke = 5;
    TColor RahmenFarbe = clRed;
    quint8 RahmenStil = 0;  // GDI+ dash style 0..4
    std::unique_ptr<TBild> Bild;
    quint8 FuellungArt = fkBlend;
    TBlendInfo FuellungBlend;
    QString FuellungMuster;
    TGPBitmap* FuellungMusterBitmap = nullptr;  // the registry's, belongs to FuellungMuster
    THatchInfo FuellungSchraffur;

    // The name of the kind; a kind out of range leaves Name as it is.
    void GetName(QString& name) const override;
    void GetInfoText(int recording, QString& text) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    // Stores S when it differs; a text with a carriage return is cut at words.
    void SetText(const QString& s);
    void SetFuellungMuster(const QString& name) { ChangeMuster(FuellungMuster, FuellungMusterBitmap, name); }
    // Always the area's font (the own one without an area).
    const TFont& GetBereichFont() const;
    // The area's font with BereichFont, else the own font.
    const TFont& GetFont() const;

private:
    TFormMasse Masse() const;
    void ReadOld(TReader& reader);
    void PaintForm(TGPGraphics& graphics);
    // Fills and outlines the kind in R and gives the region of its text;
    // none for a kind that draws nothing. TextInfo is the paint's own copy.
    std::optional<TGPRegion> PaintUmriss(TGPGraphics& graphics, const TRect& r, TTextInfo& textInfo);
    // The fill over R clipped to Path, then the outline.
    void PaintPath(TGPGraphics& graphics, const TGPGraphicsPath& path, const TRect& r);
    TGPRegion PaintTafel(TGPGraphics& graphics, const TRect& r);
};
