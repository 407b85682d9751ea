/*
 * Writes layout streams as the format versions up to 12 laid them out, so that tests can give the
 * reader files the current writer no longer produces. FVersion decides in every part which values
 * appear and in what order, and all parts write through the one FWriter. Calls are chained and
 * must follow the order of the file: Header, SheetPart, FieldCount, then the fields. That order is
 * not checked, and values carry no names in the stream, so one value too many or too few shifts
 * all that follow.
 */
#include "model/tests/OldLayoutBuilder.h"

namespace OldLayout {

// Writes the same FVersion that steers the other methods, so the header and the layout of the body
// agree. The magic is a parameter to allow for a different one.
Builder& Builder::Header(const QString& magic)
{
    FWriter.WriteString(magic);
    FWriter.WriteInteger(FVersion);
    return *this;
}

Builder& Builder::SheetPart(const Sheet& sheet)
{
    if (FVersion <= 2) {
        WriteOldSheet(sheet);
        return *this;
    }
    // From version 3 the sheet is four full area records in this order; WriteOldSheet has another
    // order and no record for Blatt.
    for (const Area* area : {&sheet.Blatt, &sheet.Vorderseite, &sheet.Schmalseite, &sheet.Rueckseite}) {
        WriteArea(*area);
    }
    for (const int value : {sheet.HuellenArt, sheet.RandObenHoehe, sheet.RandObenFarbe,
                            sheet.RandObenLinienFarbe, sheet.RandObenLinienDicke, sheet.RandUntenHoehe,
                            sheet.RandUntenFarbe, sheet.RandUntenLinienFarbe, sheet.RandUntenLinienDicke}) {
        FWriter.WriteInteger(value);
    }
    // Earlier files end the sheet part without these three, so values set for them in the Sheet
    // have no effect there.
    if (FVersion >= 12) {
        FWriter.WriteInteger(sheet.DatenQuelle);
        FWriter.WriteString(sheet.DatenQuelleName);
        FWriter.WriteInteger(sheet.DatenQuelleNr);
    }
    return *this;
}

// Versions 1 and 2 have no area record for the whole sheet: its size, fill, font and picture are
// spread among the sheet's own values. Of the other areas' sizes, just the width of the spine is
// stored; setting any other has no effect.
void Builder::WriteOldSheet(const Sheet& sheet)
{
    FWriter.WriteInteger(sheet.HuellenArt);
    FWriter.WriteInteger(sheet.Blatt.Width);
    FWriter.WriteInteger(sheet.Blatt.Height);
    FWriter.WriteInteger(sheet.Schmalseite.Width);
    // The kind shrinks to a yes or no, so kinds 1 and 3 look the same here. A picture fill is told
    // apart by the separate PictureFill flag below.
    FWriter.WriteBoolean(sheet.Blatt.FillKind != 0);
    FWriter.WriteInteger(sheet.Blatt.Color1);
    FWriter.WriteInteger(sheet.Blatt.Color2);
    FWriter.WriteInteger(sheet.Blatt.OldStyle);
    FWriter.WriteBoolean(sheet.Blatt.PictureFill);
    for (const int value : {sheet.RandObenHoehe, sheet.RandObenFarbe, sheet.RandObenLinienFarbe,
                            sheet.RandObenLinienDicke, sheet.RandUntenHoehe, sheet.RandUntenFarbe,
                            sheet.RandUntenLinienFarbe, sheet.RandUntenLinienDicke}) {
        FWriter.WriteInteger(value);
    }
    WriteFont(sheet.Blatt.Schrift);
    WritePicture(sheet.Blatt.Bild);
    // Back, spine, front: the reverse of the order used from version 3 on.
    for (const Area* area : {&sheet.Rueckseite, &sheet.Schmalseite, &sheet.Vorderseite}) {
        WriteArea(*area);
    }
}

// The count is written as given and not compared with the fields that follow, so the caller has to
// keep the two in step.
Builder& Builder::FieldCount(int count)
{
    FWriter.WriteInteger(count);
    return *this;
}

// A field starts with its tag, then the base common to all kinds, then the part of its own kind.
// The tag is what the reader chooses the kind by.
Builder& Builder::FlaecheField(const Base& base, const Flaeche& flaeche)
{
    FWriter.WriteInteger(0xFF04);
    WriteBase(base);
    WriteFlaechePart(flaeche);
    return *this;
}

Builder& Builder::TextField(const Text& text)
{
    FWriter.WriteInteger(0xFF01);
    WriteBase(text.Basis);
    // The old text record is a different sequence and not a shortened new one: the frame and fill
    // part comes at its end, while from version 3 it follows the base directly. Effects, TrimWord
    // and Senkrecht are not stored.
    if (FVersion <= 2) {
        FWriter.WriteInteger(text.QuellenArt);
        FWriter.WriteInteger(text.DatenID);
        FWriter.WriteInteger(text.Layout.HorzAusrichtung);
        FWriter.WriteInteger(text.Layout.VertAusrichtung);
        WriteFont(text.Schrift);
        FWriter.WriteBoolean(text.BereichFont);
        FWriter.WriteString(text.Text);
        FWriter.WriteBoolean(text.Layout.Umbrechen);
        for (const int value : {text.AufnAnz, text.AufnAbst}) {
            FWriter.WriteInteger(value);
        }
        FWriter.WriteBoolean(text.Trenner);
        for (const int value :
             {text.TrennerDicke, text.TrennerLaenge, text.TrennerFarbe, text.Layout.Winkel}) {
            FWriter.WriteInteger(value);
        }
        // Apart from the version number, this is the one place where the output for versions 1 and
        // 2 differs.
        if (FVersion == 2) {
            FWriter.WriteInteger(text.InnerMargin);
        }
        WriteFlaechePart(text.Part);
        return *this;
    }
    WriteFlaechePart(text.Part);
    FWriter.WriteInteger(text.QuellenArt);
    FWriter.WriteInteger(text.DatenID);
    WriteFont(text.Schrift);
    FWriter.WriteBoolean(text.BereichFont);
    WriteSchriftInfo(text.Effekt);
    FWriter.WriteString(text.Text);
    // Sits between the text and its layout, so a reader has to know the version before it can tell
    // whether another string follows.
    if (FVersion >= 9) {
        FWriter.WriteString(text.Mengentext);
    }
    WriteTextInfo(text.Layout);
    for (const int value : {text.InnerMargin, text.AufnAnz, text.AufnAbst}) {
        FWriter.WriteInteger(value);
    }
    FWriter.WriteBoolean(text.Trenner);
    for (const int value : {text.TrennerDicke, text.TrennerLaenge, text.TrennerFarbe}) {
        FWriter.WriteInteger(value);
    }
    if (FVersion >= 9) {
        FWriter.WriteInteger(text.TrennerStil);
    }
    return *this;
}

Builder& Builder::SammelField(const Sammel& s)
{
    FWriter.WriteInteger(0xFF02);
    WriteBase(s.Basis);
    FWriter.WriteBoolean(s.BereichFont);
    FWriter.WriteInteger(s.AufnAnz);
    FWriter.WriteInteger(s.AufnAbst);
    // Older versions have none of these six values, not even the separator's thickness or colour,
    // which text fields store in every version.
    if (FVersion >= 9) {
        FWriter.WriteBoolean(s.TrennLinie);
        for (const int value :
             {s.TrennerDicke, s.TrennerLaenge, s.TrennerFarbe, s.TrennerStil, s.TrennerAusr}) {
            FWriter.WriteInteger(value);
        }
    }
    for (const int value : {s.RahmenArt, s.RahmenDicke, s.RahmenFarbe, s.FuellArt, s.FuellFarbe}) {
        FWriter.WriteInteger(value);
    }
    if (FVersion >= 10) {
        FWriter.WriteInteger(s.FuellAlpha);
    }
    FWriter.WriteInteger(s.InnerMargin);
    // Integers that older records contain but that have no counterpart in Sammel: six in versions
    // 1 and 2, two in versions 3 to 8, none from version 9. For version 2 that is 4 + 2 = 6, for
    // version 8 it is 0 + 2 = 2.
    const int unused = (FVersion <= 2 ? 4 : 0) + (FVersion < 9 ? 2 : 0);
    for (int i = 0; i < unused; ++i) {
        // Numbered from 7000 so that one of them turning up in a field is easy to recognise. A
        // reader that skips too few meets an integer where the font name, a string, has to come.
        FWriter.WriteInteger(7000 + i);
    }
    WriteFont(s.Schrift);
    // The entries have no end mark, so their number has to come first.
    FWriter.WriteInteger(static_cast<int>(s.Infos.size()));
    for (const SammelInfo& info : s.Infos) {
        FWriter.WriteInteger(info.DatenID);
        FWriter.WriteInteger(info.DatenAttr);
        FWriter.WriteString(info.Beschriftung);
        FWriter.WriteInteger(info.BeschrAttr);
        FWriter.WriteString(info.TrennZeichen);
        FWriter.WriteInteger(info.MaxBreite);
    }
    return *this;
}

Builder& Builder::FormField(const Form& f)
{
    FWriter.WriteInteger(0xFF05);
    WriteBase(f.Basis);
    FWriter.WriteInteger(f.FormArt);
    FWriter.WriteBoolean(f.KeepSquare);
    for (const int value : {f.Rundung, f.Ecken, f.FormDrehung, f.Schaerfe}) {
        FWriter.WriteInteger(value);
    }
    // The old record ends within this branch. It has no effect, pattern or picture, and of the
    // text layout it keeps just the wrapping and the angle.
    if (FVersion <= 2) {
        WriteFont(f.Schrift);
        FWriter.WriteBoolean(f.BereichFont);
        FWriter.WriteString(f.Text);
        FWriter.WriteInteger(f.InnerMargin);
        FWriter.WriteBoolean(f.Layout.Umbrechen);
        FWriter.WriteInteger(f.Layout.Winkel);
        FWriter.WriteBoolean(f.Rahmen);
        FWriter.WriteInteger(f.RahmenDicke);
        FWriter.WriteInteger(f.RahmenFarbe);
        // As with areas, the old fill is a yes or no followed by two colours and an old style
        // number instead of a blend kind.
        FWriter.WriteBoolean(f.FuellungArt != 0);
        for (const int value : {f.FuellColor1, f.FuellColor2, f.FuellOldStyle}) {
            FWriter.WriteInteger(value);
        }
        return *this;
    }
    FWriter.WriteBoolean(f.KrRelativ);
    FWriter.WriteInteger(f.Prozent);
    FWriter.WriteInteger(f.TafelBreite);
    FWriter.WriteBoolean(f.TafelAuto);
    FWriter.WriteInteger(f.TafelHell);
    FWriter.WriteInteger(f.TafelDunkel);
    // Three more values for this one shape. The reader can decide on them because FormArt was
    // written right after the base. In versions 1 and 2 the record has already ended, so shape 18
    // has no such values there.
    if (f.FormArt == 18) {
        for (const int value : {f.StreifenPos, f.StreifenHoehe, f.StreifenReserve}) {
            FWriter.WriteInteger(value);
        }
    }
    WriteFont(f.Schrift);
    FWriter.WriteBoolean(f.BereichFont);
    WriteSchriftInfo(f.Effekt);
    FWriter.WriteString(f.Text);
    FWriter.WriteInteger(f.InnerMargin);
    WriteTextInfo(f.Layout);
    FWriter.WriteBoolean(f.Rahmen);
    FWriter.WriteInteger(f.RahmenDicke);
    FWriter.WriteInteger(f.RahmenFarbe);
    if (FVersion >= 10) {
        FWriter.WriteInteger(f.RahmenStil);
    }
    for (const int value : {f.FuellungArt, f.FuellColor1, f.FuellColor2}) {
        FWriter.WriteInteger(value);
    }
    if (FVersion >= 10) {
        FWriter.WriteInteger(f.FuellAlpha1);
        FWriter.WriteInteger(f.FuellAlpha2);
    }
    FWriter.WriteInteger(f.FuellBlend);
    FWriter.WriteString(f.FuellungMuster);
    if (FVersion >= 10) {
        WriteHatch(f.FuellungSchraffur);
    }
    // Written whatever the fill kind is, so a shape without a picture fill still has a complete
    // picture record.
    WritePicture(f.Bild);
    return *this;
}

Builder& Builder::BildField(const BildFeld& b)
{
    FWriter.WriteInteger(0xFF03);
    WriteBase(b.Basis);
    WritePicture(b.Bild);
    // The record grew by appending: it ends after the picture in versions 1 and 2, after the
    // vignette values in versions 3 to 8, and with three further integers from version 9.
    if (FVersion < 3) {
        return *this;
    }
    FWriter.WriteBoolean(b.Vignette);
    FWriter.WriteInteger(b.VignetteArt);
    FWriter.WriteInteger(b.VignetteFarbe);
    FWriter.WriteInteger(b.VignetteReserve);
    if (FVersion < 9) {
        return *this;
    }
    FWriter.WriteInteger(b.VignetteForm);
    // The position is the same in all versions from 9 on, but version 9 takes its number from
    // another member than version 10 and later. A test for version 9 therefore has to set the
    // members ending in Grau.
    FWriter.WriteInteger(FVersion == 9 ? b.DeckungGrau : b.Deckung);
    FWriter.WriteInteger(FVersion == 9 ? b.TransparenzGrau : b.Transparenz);
    return *this;
}

Builder& Builder::LinieField(const Linie& l)
{
    FWriter.WriteInteger(0xFF06);
    WriteBase(l.Basis);
    FWriter.WriteInteger(l.LinienArt);
    FWriter.WriteInteger(l.Dicke);
    FWriter.WriteBoolean(l.MitHintergrund);
    // Used for the line and again for its pattern. The alphas belong between the colours and the
    // kind, so from version 10 each call writes five integers instead of three.
    const auto blend = [this](int color1, int color2, int alpha1, int alpha2, int kind) {
        FWriter.WriteInteger(color1);
        FWriter.WriteInteger(color2);
        if (FVersion >= 10) {
            FWriter.WriteInteger(alpha1);
            FWriter.WriteInteger(alpha2);
        }
        FWriter.WriteInteger(kind);
    };
    blend(l.Color1, l.Color2, l.Alpha1, l.Alpha2, l.Blend);
    FWriter.WriteBoolean(l.Muster);
    FWriter.WriteInteger(l.MusterTyp);
    blend(l.MusterColor1, l.MusterColor2, l.MusterAlpha1, l.MusterAlpha2, l.MusterBlend);
    for (const int value : {l.MusterDicke, l.MusterLaenge, l.MusterAbstand}) {
        FWriter.WriteInteger(value);
    }
    return *this;
}

// Copies the bytes with no type tag or length, for content that is meant not to form a valid
// record. They do not count as a field.
Builder& Builder::Raw(const QByteArray& bytes)
{
    FWriter.Write(bytes.constData(), bytes.size());
    return *this;
}

// The same five values in all versions; what varies is where the callers place the font.
void Builder::WriteFont(const Font& font)
{
    FWriter.WriteString(font.Name);
    FWriter.WriteInteger(font.Size);
    FWriter.WriteInteger(font.Color);
    FWriter.WriteBoolean(font.Bold);
    FWriter.WriteBoolean(font.Italic);
}

// Has no version check of its own: each caller asks for version 10 or later first. Every colour is
// followed directly by its alpha here, whereas the other records write both colours and then both
// alphas.
void Builder::WriteHatch(const Hatch& hatch)
{
    for (const int value : {hatch.Style, hatch.Color1, hatch.Alpha1, hatch.Color2, hatch.Alpha2}) {
        FWriter.WriteInteger(value);
    }
}

void Builder::WritePicture(const Picture& picture)
{
    for (const int value : {picture.Quelle, picture.AufnNr, picture.BildNr}) {
        FWriter.WriteInteger(value);
    }
    // The embedded data sits in the middle of the record, ahead of the path. Its length is a
    // normal integer, but the bytes after it have no tag, so the reader has to take exactly that
    // many before the next value.
    if (FVersion >= 8) {
        FWriter.WriteBoolean(picture.Eingebettet);
        if (picture.Eingebettet) {
            FWriter.WriteInteger(static_cast<int>(picture.Daten.size()));
            FWriter.Write(picture.Daten.constData(), picture.Daten.size());
        }
    }
    FWriter.WriteString(picture.Pfad);
    FWriter.WriteString(picture.Datei);
    FWriter.WriteInteger(picture.BildFormat);
    FWriter.WriteBoolean(picture.Streifen);
    FWriter.WriteInteger(picture.StreifenNr);
    FWriter.WriteBoolean(picture.Rahmen);
    FWriter.WriteInteger(picture.RahmenDicke);
    FWriter.WriteInteger(picture.RahmenFarbe);
    FWriter.WriteBoolean(picture.Fuellen);
    FWriter.WriteInteger(picture.FuellFarbe);
    // The crop and transparency values came with version 3 and the effect with version 8. Both
    // blocks are at the end, but as other records follow a picture, its end can be told from the
    // version alone.
    if (FVersion >= 3) {
        FWriter.WriteBoolean(picture.Komplett);
        for (const int value : {picture.CropLeft, picture.CropTop, picture.CropRight, picture.CropBottom}) {
            FWriter.WriteInteger(value);
        }
        FWriter.WriteBoolean(picture.Transparent);
        FWriter.WriteBoolean(picture.TransAuto);
        FWriter.WriteInteger(picture.TransFarbe);
    }
    if (FVersion >= 8) {
        FWriter.WriteInteger(picture.Effekt);
        FWriter.WriteInteger(picture.EffektStaerke);
    }
}

// Serves both formats. In versions 1 and 2 it is called for back, spine and front but not for the
// whole sheet, which WriteOldSheet stores itself.
void Builder::WriteArea(const Area& area)
{
    const bool old = FVersion <= 2;
    if (!old) {
        for (const int value : {area.Width, area.Height, area.OffsetX, area.OffsetY}) {
            FWriter.WriteInteger(value);
        }
        // Flag2 comes before Flag1 in the stream.
        FWriter.WriteBoolean(area.Flag2);
        FWriter.WriteBoolean(area.Flag1);
    }
    for (const int value : {area.MarginLeft, area.MarginRight, area.MarginTop, area.MarginBottom}) {
        FWriter.WriteInteger(value);
    }
    if (old) {
        FWriter.WriteBoolean(area.FillKind != 0);
    } else {
        FWriter.WriteInteger(area.FillKind);
    }
    FWriter.WriteInteger(area.Color1);
    FWriter.WriteInteger(area.Color2);
    if (FVersion >= 10) {
        FWriter.WriteInteger(area.Alpha1);
        FWriter.WriteInteger(area.Alpha2);
    }
    // An old area stores a style number and a picture flag where newer ones have the blend kind
    // and the name of a pattern. A test has to set the member that its version writes: OldStyle is
    // ignored from version 3, BlendKind before it.
    if (old) {
        FWriter.WriteInteger(area.OldStyle);
        FWriter.WriteBoolean(area.PictureFill);
    } else {
        FWriter.WriteInteger(area.BlendKind);
        FWriter.WriteString(area.MusterName);
    }
    FWriter.WriteBoolean(area.UseBlattFont);
    // The hatch goes between the font flag and the font itself, not beside the other fill values.
    if (FVersion >= 10) {
        WriteHatch(area.Schraffur);
    }
    WriteFont(area.Schrift);
    WritePicture(area.Bild);
}

void Builder::WriteBase(const Base& base)
{
    // Old files number the areas one lower. The spine, for example, is stored as 1 there and as 2
    // from version 3 on.
    FWriter.WriteInteger(FVersion <= 2 ? base.Bereich - 1 : base.Bereich);
    for (const int value : {base.PosX, base.PosY, base.Width, base.Height}) {
        FWriter.WriteInteger(value);
    }
    FWriter.WriteBoolean(base.FullWidth);
    FWriter.WriteBoolean(base.FullHeight);
    FWriter.WriteInteger(base.RelHPos);
    FWriter.WriteInteger(base.RelVPos);
    // Angle and MitDrehen arrived one version apart, so version 8 is the one version that has a
    // turn but not the flag.
    if (FVersion >= 8) {
        FWriter.WriteFloat(base.Angle);
    }
    if (FVersion >= 9) {
        FWriter.WriteBoolean(base.MitDrehen);
    }
}

void Builder::WriteFlaechePart(const Flaeche& f)
{
    // Frame and fill are each a yes or no with two colours and an old style number. The record
    // ends there: patterns and the picture exist from version 3 on, alphas and hatches from
    // version 10.
    if (FVersion <= 2) {
        FWriter.WriteBoolean(f.RahmenArt != 0);
        for (const int value : {f.RahmenBreite, f.RahmenColor1, f.RahmenColor2, f.RahmenOldStyle}) {
            FWriter.WriteInteger(value);
        }
        FWriter.WriteBoolean(f.FuellungArt != 0);
        for (const int value : {f.FuellColor1, f.FuellColor2, f.FuellOldStyle}) {
            FWriter.WriteInteger(value);
        }
        return;
    }
    const bool alphas = FVersion >= 10;
    for (const int value : {f.RahmenArt, f.RahmenBreite, f.RahmenColor1, f.RahmenColor2}) {
        FWriter.WriteInteger(value);
    }
    if (alphas) {
        FWriter.WriteInteger(f.RahmenAlpha1);
        FWriter.WriteInteger(f.RahmenAlpha2);
    }
    FWriter.WriteInteger(f.RahmenBlend);
    FWriter.WriteString(f.RahmenMuster);
    // The frame is complete, hatch included, before the fill starts; the fill then repeats the
    // same sequence without a width, and the picture comes last.
    if (alphas) {
        WriteHatch(f.RahmenSchraffur);
    }
    for (const int value : {f.FuellungArt, f.FuellColor1, f.FuellColor2}) {
        FWriter.WriteInteger(value);
    }
    if (alphas) {
        FWriter.WriteInteger(f.FuellAlpha1);
        FWriter.WriteInteger(f.FuellAlpha2);
    }
    FWriter.WriteInteger(f.FuellBlend);
    FWriter.WriteString(f.FuellungMuster);
    if (alphas) {
        WriteHatch(f.FuellungSchraffur);
    }
    WritePicture(f.Bild);
}

// Needs no form for versions 1 and 2, because text and shape fields return before reaching it in
// those versions.
void Builder::WriteSchriftInfo(const SchriftInfo& info)
{
    FWriter.WriteInteger(info.Effekt);
    FWriter.WriteInteger(info.Staerke);
    FWriter.WriteBoolean(info.UmrissLinie);
    for (const int value : {info.UmrissFarbe, info.FuellArt, info.Color1, info.Color2}) {
        FWriter.WriteInteger(value);
    }
    if (FVersion >= 10) {
        FWriter.WriteInteger(info.Alpha1);
        FWriter.WriteInteger(info.Alpha2);
    }
    FWriter.WriteInteger(info.BlendKind);
    FWriter.WriteString(info.MusterName);
    if (FVersion >= 10) {
        WriteHatch(info.Schraffur);
    }
    // Even a font effect has a complete picture record, so embedded data can occur here too from
    // version 8.
    WritePicture(info.Bild);
}

void Builder::WriteTextInfo(const TextInfo& info)
{
    FWriter.WriteInteger(info.HorzAusrichtung);
    FWriter.WriteInteger(info.VertAusrichtung);
    FWriter.WriteBoolean(info.Umbrechen);
    FWriter.WriteBoolean(info.TrimWord);
    FWriter.WriteInteger(info.Winkel);
    FWriter.WriteBoolean(info.Senkrecht);
    // The values for text on an arc close the record. The two angles are written as floats, unlike
    // Winkel above, which is an integer.
    if (FVersion >= 12) {
        FWriter.WriteBoolean(info.Kreisfoermig);
        FWriter.WriteInteger(info.KreisArt);
        FWriter.WriteFloat(info.VonWinkel);
        FWriter.WriteFloat(info.BisWinkel);
        FWriter.WriteBoolean(info.Umgekehrt);
    }
}

}  // namespace OldLayout
