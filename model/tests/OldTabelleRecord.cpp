/*
 * Appends one table field to a Builder's stream, value by value and without separators, so the
 * order of the calls is itself the format. TabelleField drives it: the builder writes the parts
 * shared with other fields, and the helpers here write the repeated groups, once per column where
 * needed. All of them write through the builder's one writer and take the version from it. Here
 * that version only decides whether opacities and hatches (from 10) and a column's DatenID (from
 * 11) are present.
 */
#include "OldTabelleRecord.h"

namespace OldLayout {

namespace {

void WriteFontInfo(TWriter& w, const FontInfo& f)
{
    w.WriteString(f.Name);
    w.WriteInteger(f.Size);
    w.WriteBoolean(f.Bold);
    w.WriteBoolean(f.Italic);
    w.WriteInteger(f.Color);
    for (const bool flag : {f.UseName, f.UseSize, f.UseStyle, f.UseColor}) {
        w.WriteBoolean(flag);
    }
}

// The opacities sit between the colours and the kind, so version 9 gets three integers (for
// example 0xC0C0C0, 0x808080, 21) and version 10 five.
void WriteBlend(Builder& b, const Blend& blend)
{
    TWriter& w = b.Writer();
    w.WriteInteger(blend.Color1);
    w.WriteInteger(blend.Color2);
    if (b.Version() >= 10) {
        w.WriteInteger(blend.Alpha1);
        w.WriteInteger(blend.Alpha2);
    }
    w.WriteInteger(blend.Kind);
}

// Below version 10 this writes nothing at all, not even a placeholder, so the pattern name follows
// the blend directly.
void WriteHatchFrom10(Builder& b, const Hatch& hatch)
{
    if (b.Version() >= 10) {
        b.WriteHatch(hatch);
    }
}

void WriteSpalte(Builder& b, const Spalte& s)
{
    TWriter& w = b.Writer();
    w.WriteString(s.Titel);
    WriteFontInfo(w, s.KopfFont);
    w.WriteInteger(s.KopfHAusr);
    w.WriteInteger(s.KopfVAusr);
    WriteFontInfo(w, s.InhFont);
    w.WriteInteger(s.InhHAusr);
    w.WriteInteger(s.InhVAusr);
    w.WriteBoolean(s.Umbruch);
    for (const int value : {s.BreiteArt, s.BreiteFest, s.BreiteRelativ, s.BreiteMax, s.FuellArt}) {
        w.WriteInteger(value);
    }
    WriteBlend(b, s.FuellBlend);
    WriteHatchFrom10(b, s.FuellSchraffur);
    w.WriteString(s.FuellMuster);
    w.WriteBoolean(s.FuellKomplett);
    w.WriteBoolean(s.FuellAuchKopf);
    w.WriteInteger(s.GridBreite);
    // Comes last in the column record; in version 10 the next column's title follows GridBreite at
    // once.
    if (b.Version() >= 11) {
        w.WriteInteger(s.DatenID);
    }
}

}  // namespace

void TabelleField(Builder& b, const Tabelle& t)
{
    TWriter& w = b.Writer();
    w.WriteInteger(0xFF0D);
    b.WriteBase(t.Basis);
    b.WriteFlaechePart(t.Part);
    b.WriteFont(t.Schrift);
    w.WriteBoolean(t.BereichFont);
    w.WriteInteger(t.SpaltenAbst);
    w.WriteInteger(t.ZeilenAbst);
    // The list holds pointers to avoid copying, and its order is the stored order of the four
    // lines.
    for (const GitterLinie* l : {&t.LinieHA, &t.LinieHT, &t.LinieVA, &t.LinieVT}) {
        w.WriteBoolean(l->An);
        w.WriteFloat(l->Dicke);
        w.WriteInteger(l->Farbe);
        w.WriteInteger(l->Stil);
    }
    w.WriteBoolean(t.LinienAuchKopf);
    w.WriteInteger(t.ZwrArt);
    WriteBlend(b, t.ZwrBlend);
    WriteHatchFrom10(b, t.ZwrSchraffur);
    w.WriteString(t.ZwrMuster);
    w.WriteBoolean(t.ZwrAuchKopf);
    w.WriteBoolean(t.KopfAnzeigen);
    w.WriteInteger(t.KopfArt);
    WriteBlend(b, t.KopfBlend);
    WriteHatchFrom10(b, t.KopfSchraffur);
    w.WriteString(t.KopfMuster);
    w.WriteBoolean(t.KopfKomplett);
    w.WriteBoolean(t.KopfHoeheAuto);
    w.WriteInteger(t.KopfHoehe);
    w.WriteBoolean(t.ZeilenHoeheAuto);
    for (const int value :
         {t.ZeilenHoeheMin, t.ZeilenHoeheMax, t.ZeilenHoeheFest, t.TextAbstH, t.TextAbstV}) {
        w.WriteInteger(value);
    }
    w.WriteBoolean(t.Schatten);
    for (const int value : {t.SchattenStaerke, t.SchattenVersatz, t.ZellRahmen, t.ZellRahmenDicke,
                            t.ZellRahmenFarbe, t.ZellRahmenStil}) {
        w.WriteInteger(value);
    }
    w.WriteBoolean(t.ZellAuchKopf);
    w.WriteInteger(t.Reserviert);
    w.WriteBoolean(t.DynBreite);
    w.WriteBoolean(t.DynHoehe);
    for (const int value : {t.FeldAbstH, t.FeldAbstV, t.HorzAusr, t.VertAusr}) {
        w.WriteInteger(value);
    }
    w.WriteInteger(static_cast<int>(t.Spalten.size()));
    for (const Spalte& s : t.Spalten) {
        WriteSpalte(b, s);
    }
    w.WriteBoolean(t.FesterInhalt);
    // Only the first column's length is stored, so every list must match it, and there must be one
    // list per entry in Spalten. Two columns of three texts give 3, then the first column's three,
    // then the second's.
    w.WriteInteger(t.Inhalte.empty() ? 0 : static_cast<int>(t.Inhalte.front().size()));
    for (const QStringList& texte : t.Inhalte) {
        for (const QString& text : texte) {
            w.WriteString(text);
        }
    }
    w.WriteInteger(t.AufnAnz);
}

}  // namespace OldLayout
