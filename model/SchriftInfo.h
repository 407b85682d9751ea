#pragma once

// TSchriftInfo: the effect of a field's text: plain, shadow, relief,
// engraving, or a filled outline with its own fill.

#include "model/Bild.h"
#include "model/Fuellung.h"

#include <memory>

class TReader;
class TWriter;

// Text effects.
enum : quint8 {
    seKeine = 0,       // "Keine"
    seSchattiert = 1,  // "Schattiert"
    seRelief = 2,      // "Relief"
    seGravur = 3,      // "Gravur"
    seUmriss = 4,      // "Umriss"
};

class TSchriftInfo {
public:
    TSchriftInfo();
    TSchriftInfo(const TSchriftInfo&) = delete;
    TSchriftInfo& operator=(const TSchriftInfo&) = delete;

    quint8 Effekt = seKeine;
    int Staerke = 2;  // depth of shadow, relief and engraving, 0.1 mm
    bool UmrissLinie = true;
    TColor UmrissFarbe = clBlack;
    quint8 FuellArt = fkBlend;  // fill of the glyphs with the outline effect
    TBlendInfo Blend;
    QString MusterName;
    TGPBitmap* Muster = nullptr;
    THatchInfo Hatch;
    std::unique_ptr<TBild> Bild;

    void SetMuster(const QString& name) { ChangeMuster(MusterName, Muster, name); }
    void Assign(const TSchriftInfo& other);

    // Before version 10 without opacities and hatch record.
    void Read(TReader& reader);
    void Write(TWriter& writer) const;
};
