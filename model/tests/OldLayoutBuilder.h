#pragma once

// Builds layout streams of any version value by value, from the record
// layouts of the format (not from the model's writers), so that the readers'
// version branches can be checked against files as older programs wrote
// them. Each record is a struct with the values a test may want to vary;
// the builder writes exactly the values the given version holds.

#include "platform/stream/MemoryStream.h"
#include "platform/stream/Writer.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace OldLayout {

struct Font {
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    int Color = 0;
    bool Bold = false;
    bool Italic = false;
};

struct Hatch {
    int Style = 53;
    int Color1 = 0xADDEFF;
    int Alpha1 = 255;
    int Color2 = 0xFFFFFF;
    int Alpha2 = 255;
};

struct Picture {
    int Quelle = 0;
    int AufnNr = 0;
    int BildNr = 0;
    bool Eingebettet = false;  // from version 8
    QByteArray Daten;          // the JPEG bytes when embedded
    QString Pfad;
    QString Datei;
    int BildFormat = 3;
    bool Streifen = false;
    int StreifenNr = 0;
    bool Rahmen = false;
    int RahmenDicke = 0;
    int RahmenFarbe = 0;
    bool Fuellen = false;
    int FuellFarbe = 0;
    bool Komplett = true;  // this group from version 3
    int CropLeft = 0, CropTop = 0, CropRight = 0, CropBottom = 0;
    bool Transparent = false;
    bool TransAuto = true;
    int TransFarbe = 0x20000000;
    int Effekt = 0;  // from version 8
    int EffektStaerke = 50;
};

// One area of the sheet. Versions 1 and 2 store no size, offsets and flags,
// the fill as a Boolean, the blend kind as an old style index and the
// picture fill as a Boolean.
struct Area {
    int Width = 1260, Height = 2100, OffsetX = 0, OffsetY = 0;
    bool Flag2 = false, Flag1 = false;
    int MarginLeft = 100, MarginRight = 100, MarginTop = 100, MarginBottom = 100;
    int FillKind = 0;  // versions 1 and 2: written as (FillKind != 0)
    int Color1 = 0xFFFF00, Color2 = 0xFF0000;
    int Alpha1 = 255, Alpha2 = 255;  // from version 10
    int BlendKind = 4;               // from version 3
    int OldStyle = 0;                // versions 1 and 2
    QString MusterName;
    bool PictureFill = false;  // versions 1 and 2
    bool UseBlattFont = true;
    Hatch Schraffur;  // from version 10
    Font Schrift;
    Picture Bild;
};

struct Sheet {
    Area Blatt = [] {
        Area a;
        a.Width = 2820;
        a.MarginLeft = a.MarginRight = a.MarginTop = a.MarginBottom = 0;
        a.UseBlattFont = false;
        return a;
    }();
    Area Vorderseite;
    Area Schmalseite = [] {
        Area a;
        a.Width = 300;
        a.MarginLeft = a.MarginRight = 300;
        return a;
    }();
    Area Rueckseite;
    int HuellenArt = 20;
    int RandObenHoehe = 0, RandObenFarbe = 0x1FFFFFFF, RandObenLinienFarbe = 0x1FFFFFFF,
        RandObenLinienDicke = 0;
    int RandUntenHoehe = 0, RandUntenFarbe = 0x1FFFFFFF, RandUntenLinienFarbe = 0x1FFFFFFF,
        RandUntenLinienDicke = 0;
    int DatenQuelle = 0;  // from version 12
    QString DatenQuelleName;
    int DatenQuelleNr = 0;
};

// The base record of every field.
struct Base {
    int Bereich = 1;  // the area's kind; versions 1 and 2 store one less
    int PosX = 100, PosY = 100, Width = 500, Height = 300;
    bool FullWidth = false, FullHeight = false;
    int RelHPos = 0, RelVPos = 0;
    double Angle = 0;       // radians, from version 8
    bool MitDrehen = true;  // from version 9
};

inline Hatch FlaecheHatch()
{
    return {53, 0x00BFBF, 255, 0x8CE6F0, 255};
}

// The part of an area field and of its descendants.
struct Flaeche {
    int RahmenArt = 0;  // versions 1 and 2: a Boolean
    int RahmenBreite = 5;
    int RahmenColor1 = 0xFF0000, RahmenColor2 = 0xFFFF00, RahmenAlpha1 = 255, RahmenAlpha2 = 255;
    int RahmenBlend = 2;
    int RahmenOldStyle = 2;
    QString RahmenMuster;
    Hatch RahmenSchraffur = FlaecheHatch();
    int FuellungArt = 1;
    int FuellColor1 = 0xFFFF00, FuellColor2 = 0xFF0000, FuellAlpha1 = 255, FuellAlpha2 = 255;
    int FuellBlend = 2;
    int FuellOldStyle = 2;
    QString FuellungMuster;
    Hatch FuellungSchraffur = FlaecheHatch();
    Picture Bild;
};

struct SchriftInfo {
    int Effekt = 0;
    int Staerke = 2;
    bool UmrissLinie = true;
    int UmrissFarbe = 0;
    int FuellArt = 1;
    int Color1 = 0xFFFFFF, Color2 = 0x00FFFF, Alpha1 = 255, Alpha2 = 255;
    int BlendKind = 0;
    QString MusterName;
    Hatch Schraffur{20, 0x32CD32, 255, 0xFFFFFF, 0};
    Picture Bild;
};

struct TextInfo {
    int HorzAusrichtung = 2;
    int VertAusrichtung = 1;
    bool Umbrechen = false;
    bool TrimWord = false;
    int Winkel = 0;
    bool Senkrecht = false;
    bool Kreisfoermig = false;  // this group from version 12
    int KreisArt = 1;
    double VonWinkel = 225, BisWinkel = 45;
    bool Umgekehrt = false;
};

struct Text {
    Base Basis;
    Flaeche Part = [] {
        Flaeche f;
        f.FuellungArt = 0;
        return f;
    }();
    int QuellenArt = 2;
    int DatenID = 0xFF00;
    Font Schrift;
    bool BereichFont = true;
    SchriftInfo Effekt;
    QString Text;
    QString Mengentext;  // from version 9
    TextInfo Layout;
    int InnerMargin = 0;
    int AufnAnz = 0, AufnAbst = 10;
    bool Trenner = true;
    int TrennerDicke = 1, TrennerLaenge = 80, TrennerFarbe = 255;
    int TrennerStil = 0;  // from version 9
};

// One item of a collection field.
struct SammelInfo {
    int DatenID = 0xF201;
    int DatenAttr = 0;
    QString Beschriftung;
    int BeschrAttr = 0;
    QString TrennZeichen = QStringLiteral(" ");
    int MaxBreite = 0;
};

// The collection field: versions 1 and 2 hold four more integers after the
// margin, versions below 9 two more and no separator line, versions below
// 10 no fill opacity.
struct Sammel {
    Base Basis;
    bool BereichFont = true;
    int AufnAnz = 0, AufnAbst = 100;
    bool TrennLinie = false;  // this group from version 9
    int TrennerDicke = 1, TrennerLaenge = 80, TrennerFarbe = 255, TrennerStil = 0, TrennerAusr = 1;
    int RahmenArt = 0, RahmenDicke = 5, RahmenFarbe = 255;
    int FuellArt = 0, FuellFarbe = 0xFFFFFF;
    int FuellAlpha = 255;  // from version 10
    int InnerMargin = 10;
    Font Schrift;
    std::vector<SammelInfo> Infos;
};

// The shape field. Versions 1 and 2 store the kind's first six values, the
// font, the text, the margin, wrapping and angle, the outline and the fill
// as a Boolean with two colours and an old style index.
struct Form {
    Base Basis;
    int FormArt = 0;
    bool KeepSquare = false;
    int Rundung = 100, Ecken = 5, FormDrehung = 0, Schaerfe = 50;
    bool KrRelativ = true;  // this group from version 3
    int Prozent = 25, TafelBreite = 50;
    bool TafelAuto = true;
    int TafelHell = 0xC0C0C0, TafelDunkel = 0x808080;
    int StreifenPos = 3, StreifenHoehe = 33, StreifenReserve = 45;  // with kind 18 only
    Font Schrift;
    bool BereichFont = true;
    SchriftInfo Effekt;  // from version 3
    QString Text;
    int InnerMargin = 10;
    TextInfo Layout;  // versions 1 and 2: wrapping and angle only
    bool Rahmen = true;
    int RahmenDicke = 5, RahmenFarbe = 0x0000FF;
    int RahmenStil = 0;   // from version 10
    int FuellungArt = 1;  // versions 1 and 2: a Boolean
    int FuellColor1 = 0x00FF00, FuellColor2 = 0x008000, FuellAlpha1 = 255, FuellAlpha2 = 255;
    int FuellBlend = 2;
    int FuellOldStyle = 2;
    QString FuellungMuster;
    Hatch FuellungSchraffur = FlaecheHatch();  // from version 10
    Picture Bild;                              // from version 3
};

// The line field: every version has this order; the opacities from version
// 10, old style indexes for the blend kinds in versions 1 and 2.
struct Linie {
    Base Basis;
    int LinienArt = 1, Dicke = 50;
    bool MitHintergrund = true;
    int Color1 = 0x0000FF, Color2 = 0x00FFFF, Alpha1 = 255, Alpha2 = 255, Blend = 4;
    bool Muster = false;
    int MusterTyp = 0;
    int MusterColor1 = 0x00FFFF, MusterColor2 = 0x0000FF, MusterAlpha1 = 255, MusterAlpha2 = 255,
        MusterBlend = 4;
    int MusterDicke = 100, MusterLaenge = 200, MusterAbstand = 200;
};

// The picture field: the picture; from version 3 the vignette; from
// version 9 its form; version 9 the two grey values, from version 10 the
// two percentages.
struct BildFeld {
    Base Basis;
    Picture Bild;
    bool Vignette = false;
    int VignetteArt = 0, VignetteFarbe = 0x0000FF, VignetteReserve = 5, VignetteForm = 17;
    int DeckungGrau = 0, TransparenzGrau = 0xFFFFFF;  // version 9
    int Deckung = 100, Transparenz = 100;             // from version 10
};

class Builder {
public:
    explicit Builder(int version) : FVersion(version), FWriter(FStream) {}

    int Version() const { return FVersion; }
    TWriter& Writer() { return FWriter; }

    // Magic and version; Magic may be given wrong on purpose.
    Builder& Header(const QString& magic = QStringLiteral("@@ZKX-KXL@@"));
    Builder& SheetPart(const Sheet& sheet = {});
    Builder& FieldCount(int count);
    Builder& FlaecheField(const Base& base, const Flaeche& flaeche = {});
    Builder& TextField(const Text& text);
    Builder& SammelField(const Sammel& sammel);
    Builder& FormField(const Form& form);
    Builder& LinieField(const Linie& linie);
    Builder& BildField(const BildFeld& bild);
    // Raw bytes (tails, damage).
    Builder& Raw(const QByteArray& bytes);

    QByteArray Bytes() const { return FStream.Bytes(); }

    void WriteFont(const Font& font);
    void WriteHatch(const Hatch& hatch);
    void WritePicture(const Picture& picture);
    void WriteArea(const Area& area);
    void WriteBase(const Base& base);
    void WriteFlaechePart(const Flaeche& flaeche);
    void WriteSchriftInfo(const SchriftInfo& info);
    void WriteTextInfo(const TextInfo& info);

private:
    void WriteOldSheet(const Sheet& sheet);

    int FVersion;
    TMemoryStream FStream;
    TWriter FWriter;
};

}  // namespace OldLayout
