#pragma once

// TFeldBild: the picture field (kind 4, stream tag 0xFF03): one picture in
// the field's rectangle, turned with the field, optionally faded towards
// its edges (the vignette) into white, black, a chosen colour or the page
// behind it.

#include "model/Bild.h"
#include "model/FeldBasis.h"

#include <memory>

// What the vignette fades into (VignetteArt).
enum : quint8 {
    vaWeiss = 0,
    vaSchwarz = 1,
    vaFarbe = 2,
    vaHintergrund = 3,  // nothing is painted under the picture
};

class TFeldBild : public TFeldBasis {
public:
    TFeldBild(TLayoutBereich* bereich, int y, int x, TPageView* preview);

    std::unique_ptr<TBild> Bild;
    bool Vignette = false;
    quint8 VignetteArt = vaWeiss;
    int VignetteReserve = 5;  // stored; no effect
    TColor VignetteFarbe = 0x0000FF;
    quint8 VignetteForm = 17;  // blend kind of the fade, 2..24
    // The percentages and the grey values that follow them; set them through SetDeckung and SetTransparenz.
    int Deckung = 100;                  // opacity of the picture's centre, %
    int Transparenz = 100;              // transparency of the picture's edge, %
    TColor DeckungGrau = 0;             // ((100 - Deckung) * 255 div 100) in each colour byte
    TColor TransparenzGrau = 0xFFFFFF;  // (Transparenz * 255 div 100) in each colour byte

    void GetName(QString& name) const override;
    // The picture's description.
    void GetInfoText(int recording, QString& text) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    void SetDeckung(int percent);
    void SetTransparenz(int percent);
};
