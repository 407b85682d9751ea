#pragma once

// The record of a data-bound table field as programs of each layout
// version wrote it, value by value from the record layout (not from the
// model's writer), on the old-layout builder.

#include "OldLayoutBuilder.h"

#include <QStringList>

#include <vector>

namespace OldLayout {

struct FontInfo {
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    bool Bold = false, Italic = false;
    int Color = 0;
    bool UseName = false, UseSize = false, UseStyle = false, UseColor = false;
};

struct Blend {
    int Color1, Color2, Alpha1 = 255, Alpha2 = 255;  // opacities from version 10
    int Kind;
};

struct GitterLinie {
    bool An = true;
    double Dicke = 1;
    int Farbe = 0x808080;
    int Stil = 0;
};

struct Spalte {
    QString Titel = QStringLiteral("Titel");
    FontInfo KopfFont, InhFont;
    int KopfHAusr = 0, KopfVAusr = 1, InhHAusr = 0, InhVAusr = 1;
    bool Umbruch = false;
    int BreiteArt = 0, BreiteFest = 200, BreiteRelativ = 50, BreiteMax = 1000;
    int FuellArt = 1;
    Blend FuellBlend{0xC0C0C0, 0x808080, 255, 255, 21};
    Hatch FuellSchraffur{53, 0x0080FF, 127, 0xFFFFFF, 255};  // from version 10
    QString FuellMuster;
    bool FuellKomplett = false, FuellAuchKopf = false;
    int GridBreite = 64;
    int DatenID = -1;  // from version 11
};

struct Tabelle {
    Base Basis;
    Flaeche Part;
    Font Schrift;
    bool BereichFont = true;
    int SpaltenAbst = 10, ZeilenAbst = 10;
    GitterLinie LinieHA, LinieHT{true, 1, 0xC0C0C0, 1}, LinieVA, LinieVT{true, 1, 0xC0C0C0, 1};
    bool LinienAuchKopf = true;
    int ZwrArt = 1;
    Blend ZwrBlend{0xF5F5F5, 0xFFFFFF, 255, 255, 0};
    Hatch ZwrSchraffur{13, 0x000000, 127, 0xFFFFFF, 127};
    QString ZwrMuster;
    bool ZwrAuchKopf = true, KopfAnzeigen = true;
    int KopfArt = 0;
    Blend KopfBlend{0x808080, 0xC0C0C0, 255, 255, 21};
    Hatch KopfSchraffur{13, 0xDCDCDC, 255, 0xFFFFFF, 127};
    QString KopfMuster;
    bool KopfKomplett = false, KopfHoeheAuto = true;
    int KopfHoehe = 50;
    bool ZeilenHoeheAuto = true;
    int ZeilenHoeheMin = 30, ZeilenHoeheMax = 200, ZeilenHoeheFest = 30, TextAbstH = 1, TextAbstV = 1;
    bool Schatten = false;
    int SchattenStaerke = 50, SchattenVersatz = 30, ZellRahmen = 0, ZellRahmenDicke = 10,
        ZellRahmenFarbe = 0x00FFFF, ZellRahmenStil = 0;
    bool ZellAuchKopf = true;
    int Reserviert = 0;
    bool DynBreite = false, DynHoehe = false;
    int FeldAbstH = 5, FeldAbstV = 5, HorzAusr = 1, VertAusr = 0;
    std::vector<Spalte> Spalten{Spalte{}};
    bool FesterInhalt = false;
    std::vector<QStringList> Inhalte{QStringList{}};  // one list a column, each of the same length
    int AufnAnz = 0;
};

// Tag, base record, area part, the table part and AufnAnz.
void TabelleField(Builder& builder, const Tabelle& tabelle);

}  // namespace OldLayout
