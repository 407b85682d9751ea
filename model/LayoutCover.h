#pragma once

// TLayoutCover: the sheet of one case format: the whole sheet divided from
// left to right into back side, spine and front side, with a head stripe
// along the top and a foot stripe along the bottom, and the data source the
// layout was made with. One instance lives for the whole run.

#include "model/LayoutBasis.h"
#include "platform/vcl/Graphics.h"

class TCanvas;
class TGPGraphics;

class TLayoutCover : public TLayoutBasis {
public:
    // The three cover areas and the format (20, 2820, 2100, 300).
    TLayoutCover();

    int HuellenArt = 0;     // case format the sheet was laid out for
    int RandObenHoehe = 0;  // head stripe, 0.1 mm; 0 = none
    TColor RandObenFarbe = clNone;
    TColor RandObenLinienFarbe = clNone;  // separator line under the head stripe
    int RandObenLinienDicke = 0;
    int RandUntenHoehe = 0;  // foot stripe along the bottom
    TColor RandUntenFarbe = clNone;
    TColor RandUntenLinienFarbe = clNone;
    int RandUntenLinienDicke = 0;
    int UsableTop = 0;  // computed by Place
    int UsableBottom = 0;
    quint8 DatenQuelle = 0;   // 0 media-information file, 1 ZFL, 2 ZMD
    QString DatenQuelleName;  // the media-information file that was open
    int DatenQuelleNr = 0;    // record number of the medium shown, 0 = none

    // Every setting and area of Other; the places on the page stay until the next Place.
    void Assign(const TLayoutCover& other);

    // New geometry for every area, default backgrounds, no stripes.
    void SetFormat(int huellenArt, int width, int height, int spine);
    void Place(int left, int top) override;

    const TRect& GetBlattRect() const;
    int GetRueckenBreite() const;
    // The spine's width only; place the layout again afterwards.
    void SetRueckenBreite(int width);
    TLayoutBereich* GetVorderseite() const { return Bereich(bkVorderseite); }
    TLayoutBereich* GetSchmalseite() const { return Bereich(bkSchmalseite); }
    TLayoutBereich* GetRueckseite() const { return Bereich(bkRueckseite); }

    // The head and foot stripes with their separator lines (the fills not in draft mode).
    void PaintKopfFussBereich(TGPGraphics& graphics) const;
    // Navy dashed lines along the spine's edges over the whole sheet height.
    void PaintRueckenMarken(TCanvas& canvas) const;

protected:
    void ReadOld(TReader& reader) override;
    void ReadBereiche(TReader& reader) override;
    void WriteBereiche(TWriter& writer) const override;

private:
    void ReadStripes(TReader& reader);
    // Layouts before version 12 take the data source from the current state.
    void TakeCurrentDatenQuelle();
    void PaintStripe(TGPGraphics& graphics, int top, int height, TColor farbe, int lineY, TColor linienFarbe,
                     int linienDicke) const;
};

// Crosses with 10 mm arms at the four corners of R, for cutting the print.
void DrawSchnittMarken(TGPGraphics& graphics, const TRect& r);
// The dotted outline of a glue flap along the right edge of R.
void DrawGlueFlap(TGPGraphics& graphics, const TRect& r);
