/*
 * Keeps, stores and paints an ornamental frame with an optional fill and picture inside. Paint
 * hands the field's rectangle to PaintFrame, which first lets FrameRect pull it in to the margin
 * or to the picture and then calls the painter for the current RahmenArt. The painters work from
 * the outside inwards, and FuellungInnen mostly decides whether the fill goes under the whole
 * frame beforehand or into what is left afterwards. Write and Read must keep the same order of
 * values; of the frame kinds, only the selected one's settings go into the stream. Rendered
 * gradient bands are kept between paints.
 */
#include "model/FeldRahmen.h"

#include "lib/gui/ColorBands.h"
#include "lib/gui/GdiPStuff.h"
#include "lib/gui/MusterRegistry.h"
#include "lib/gui/SymbolFonts.h"
#include "model/Blob.h"
#include "model/DocumentState.h"
#include "model/Fuellung.h"
#include "model/StreamCheck.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPFontFamily.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/gdiplus/GPTextureBrush.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Graphic.h"

#include <cmath>

namespace {

// Nothing is clamped: a d above half a side turns the rectangle inside out, as 0 to 10 inset by 6
// becomes 6 to 4. VerlaufStreifen tests for such sizes before it creates bitmaps.
TRect Inset(const TRect& r, int d)
{
    return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

TRLinienInfo Linie(TColor color, int dicke)
{
    return TRLinienInfo{color, 255, dicke, 5, 0, 20};
}

TRMusterInfo NeuesBand()
{
    TRMusterInfo band;
    band.Farbe = 0x008000;
    return band;
}

// A band of zeros and no colours, as the list grows by.
TRMusterInfo LeeresBand()
{
    // Members not set below keep what TRMusterInfo starts with.
    TRMusterInfo band;
    band.Dicke = band.Abstand = band.HoeheO = band.HoeheU = band.Laenge = 0;
    band.ProzentA = band.ProzentC = band.ProzentE = band.ProzentG = band.ProzentI = 0;
    band.Oszillierend = false;
    band.Farben.clear();
    band.FarbAbstand = 0;
    return band;
}

// Takes the values in exactly the order WriteBand puts them out; a value added to one has to be
// added at the same place in the other, and then only for layouts that hold it.
void ReadBand(TReader& reader, TRMusterInfo& band)
{
    band.Typ = ReadByteValue(reader);
    band.Farbe = reader.ReadInteger();
    band.Dicke = reader.ReadInteger();
    band.Abstand = reader.ReadInteger();
    band.Dynamisch = reader.ReadBoolean();
    band.HoeheO = reader.ReadInteger();
    band.HoeheU = reader.ReadInteger();
    band.Laenge = reader.ReadInteger();
    for (int* p : {&band.ProzentA, &band.ProzentB, &band.ProzentC, &band.ProzentD, &band.ProzentE,
                   &band.ProzentF, &band.ProzentG, &band.ProzentH, &band.ProzentI}) {
        *p = reader.ReadInteger();
    }
    for (quint8* p : {&band.SteigB, &band.SteigD, &band.SteigF, &band.SteigH}) {
        *p = ReadByteValue(reader);
    }
    band.Verlauf = reader.ReadBoolean();
    band.Oszillierend = reader.ReadBoolean();
    const int count = reader.ReadInteger();
    // The count comes from the stream, so it is checked before it sizes the list.
    CheckStreamCount(reader, count, 2);
    band.Farben.assign(count, 0);
    for (TColor& farbe : band.Farben) {
        farbe = reader.ReadInteger();
    }
    band.FarbAbstand = reader.ReadInteger();
}

void WriteBand(TWriter& writer, const TRMusterInfo& band)
{
    writer.WriteInteger(band.Typ);
    writer.WriteInteger(band.Farbe);
    writer.WriteInteger(band.Dicke);
    writer.WriteInteger(band.Abstand);
    writer.WriteBoolean(band.Dynamisch);
    writer.WriteInteger(band.HoeheO);
    writer.WriteInteger(band.HoeheU);
    writer.WriteInteger(band.Laenge);
    for (int p : {band.ProzentA, band.ProzentB, band.ProzentC, band.ProzentD, band.ProzentE, band.ProzentF,
                  band.ProzentG, band.ProzentH, band.ProzentI}) {
        writer.WriteInteger(p);
    }
    for (quint8 p : {band.SteigB, band.SteigD, band.SteigF, band.SteigH}) {
        writer.WriteInteger(p);
    }
    writer.WriteBoolean(band.Verlauf);
    writer.WriteBoolean(band.Oszillierend);
    writer.WriteInteger(static_cast<qint32>(band.Farben.size()));
    for (TColor farbe : band.Farben) {
        writer.WriteInteger(farbe);
    }
    writer.WriteInteger(band.FarbAbstand);
}

// A symbol graphic as present flag, metafile blob and extents.
void WriteGrafik(TWriter& writer, const TRSymbolGrafik* grafik)
{
    // The flag lets ReadGrafik tell a missing graphic from one whose metafile is empty.
    writer.WriteBoolean(grafik != nullptr);
    if (grafik) {
        WriteBlob(writer, [grafik](TStream& stream) { grafik->Metafile.SaveToStream(stream); });
        writer.WriteInteger(grafik->Hoehe);
        writer.WriteInteger(grafik->Breite);
    }
}

// Gives null when the flag says there is no graphic. Otherwise the result is never null, though
// its metafile may be empty.
std::unique_ptr<TRSymbolGrafik> ReadGrafik(TReader& reader)
{
    if (!reader.ReadBoolean()) {
        return nullptr;
    }
    auto grafik = std::make_unique<TRSymbolGrafik>();
    // A metafile that cannot be loaded leaves the graphic empty; the values
    // after it are read all the same.
    const bool blob = ReadBlob(reader, [&grafik](TStream& stream) {
        // Only an invalid graphic is caught here; other stream errors go on to the caller and end
        // the reading.
        try {
            grafik->Metafile.LoadFromStream(stream);
        } catch (const EInvalidGraphic& e) {
            grafik->Metafile.Clear();
            qWarning("%s", qUtf8Printable(e.Message()));
        }
    });
    // After a set flag the blob has to follow. Without it the position in the stream is no longer
    // known, so reading stops instead of taking the next values as extents.
    if (!blob) {
        throw EReadError(QString::fromUtf8(StreamMessages::ReadError));
    }
    grafik->Hoehe = reader.ReadInteger();
    grafik->Breite = reader.ReadInteger();
    return grafik;
}

// Makes a copy of its own, so both fields can change or free their graphic independently. A null
// source removes the present graphic, and an existing target object is reused.
void CopyGrafik(std::unique_ptr<TRSymbolGrafik>& own, const TRSymbolGrafik* source)
{
    if (!source) {
        own.reset();
    } else {
        if (!own) {
            own = std::make_unique<TRSymbolGrafik>();
        }
        own->Metafile.Assign(source->Metafile);
        own->Hoehe = source->Hoehe;
        own->Breite = source->Breite;
    }
}

// The four edge strips of a gradient band in the band rectangle Q: each the
// edge's profile stroked as a mask and coloured with the edge's colour steps,
// with the place it is drawn at. Nothing when the band has no room.
std::vector<TVerlaufStreifen> VerlaufStreifen(const TRect& q, const TRMusterInfo& band,
                                              const TVerlaufSchritte& schritte)
{
    const int w = band.Dicke, hO = band.HoeheO;
    // Room for the profile's height on both sides of the edge plus the pen: HoeheO 4, HoeheU 3 and
    // Dicke 2 give 4 + 3 + 2 * 2 = 11.
    const int sw = band.HoeheO + band.HoeheU + 2 * w;  // the strip across its edge
    const int breite = q.Right - q.Left, hoehe = q.Bottom - q.Top;
    std::vector<TVerlaufStreifen> streifen;
    // A bitmap needs a positive size. The empty result also tells PaintVerlaufBand that there is
    // nothing worth keeping.
    if (breite <= 0 || hoehe <= 0 || sw <= 0) {
        return streifen;
    }
    const TColors farben = VerlaufFarben(band);
    const TRect lokal{0, 0, breite, hoehe};
    const float s = static_cast<float>(schritte.S);
    // One index serves all four strips. The calls below go top, right, bottom, left and their
    // gradients run the same way round, so the colour sequence can carry on at a corner instead of
    // starting afresh; changing the order of the calls would break that.
    int farbIndex = 0;
    const TGPPen pen(0xFF000000, static_cast<float>(w));
    // Strokes the edge in opaque black on one bitmap, fills a second one with the colour steps,
    // then copies the colours over where the stroke is opaque. The first bitmap becomes the strip,
    // transparent beside the stroke, and the second is dropped. The coordinates in qLokal, from
    // and bands count from the strip's own corner.
    const auto strip = [&](int x, int y, int bw, int bh, const TRect& qLokal, bool horizontal, int kante,
                           TGPPointF from, auto gradient, const TGPRectF& bands, int count) {
        auto maske = std::make_unique<TGPBitmap>(bw, bh);
        TGPBitmap farbe(bw, bh);
        TGPGraphicsPath kantenPfad;
        if (horizontal) {
            BuildMusterKanteH(kantenPfad, qLokal, kante, band, from);
        } else {
            BuildMusterKanteV(kantenPfad, qLokal, kante, band, from);
        }
        DrawPathOnBitmap(*maske, pen, kantenPfad);
        gradient(farbe, bands, farben, s, count, farbIndex);
        CopyColorWhereOpaque(farbe, *maske);
        streifen.push_back(TVerlaufStreifen{TRect{x, y, x + bw, y + bh}, std::move(maske)});
    };
    // Distance of the profile's starting point from the outer corner. With HoeheO 4, Dicke 2 and a
    // strip 11 wide, a is 6: the top strip starts at (6, 6), the right one at x = 11 - 6 = 5.
    const float a = static_cast<float>(hO + w);
    const float fb = static_cast<float>(breite), fh = static_cast<float>(hoehe), fs = static_cast<float>(sw);
    strip(q.Left, q.Top, breite, sw, lokal, true, 0, TGPPointF{a, a}, GradientBandsLeftToRight,
          TGPRectF{float(hO), 0, fb - 2 * hO, fs}, schritte.Oben);
    // The band's rectangle is moved so that its right edge meets the strip's right edge: for a
    // band 100 wide and a strip 11 wide it runs from -89 to 11. The bottom strip does the same
    // vertically.
    strip(q.Right - sw, q.Top, sw, hoehe, TRect{sw - breite, 0, sw, hoehe}, false, 0, TGPPointF{fs - a, a},
          GradientBandsTopToBottom, TGPRectF{0, float(hO), fs, fh - 2 * hO}, schritte.Rechts);
    strip(q.Left, q.Bottom - sw, breite, sw, TRect{0, sw - hoehe, breite, sw}, true, 1,
          TGPPointF{fb - a, fs - a}, GradientBandsRightToLeft, TGPRectF{float(hO), 0, fb - 2 * hO, fs},
          schritte.Unten);
    strip(q.Left, q.Top, sw, hoehe, lokal, false, 1, TGPPointF{a, fh - a}, GradientBandsBottomToTop,
          TGPRectF{0, float(hO), fs, fh - 2 * hO}, schritte.Links);
    return streifen;
}

}  // namespace

// Gives the sides in the order left, top, right, bottom, on which the enum in PaintBilderRahmen
// relies. Neighbours share the diagonal at their corner, so they meet without gap or overlap. For
// a rectangle of 100 by 50 at the origin and w 10, the left side is (0, 0), (10, 10), (10, 40),
// (0, 50).
std::array<std::array<TGPPointF, 4>, 4> BilderRahmenVierecke(const TRect& r, int w)
{
    const float L = r.Left, T = r.Top, R = r.Right, B = r.Bottom, fw = w;
    return {{{{{L, T}, {L + fw, T + fw}, {L + fw, B - fw}, {L, B}}},
             {{{L, T}, {R, T}, {R - fw, T + fw}, {L + fw, T + fw}}},
             {{{R - fw, T + fw}, {R, T}, {R, B}, {R - fw, B - fw}}},
             {{{L + fw, B - fw}, {R - fw, B - fw}, {R, B}, {L, B}}}}};
}

// TColor keeps blue in its high byte, so the starting frame is a thicker red line between two blue
// ones. The single pattern band stands ready for a change of RahmenArt.
TFeldRahmen::TFeldRahmen(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldBasis(bereich, y, x, preview),
      FuellungBlend{0x00FFFF, 255, 0x008000, 255, bfVert, true},
      FuellungSchraffur{kHatchStyleSolid, 0x00BFBF, 255, 0x8CE6F0, 255},
      Bild(std::make_unique<TBild>()),
      Linien{Linie(0xFF0000, 2), Linie(0x0000FF, 4), Linie(0xFF0000, 2)},
      Muster{NeuesBand()},
      SymbolFont(std::make_unique<TRSymbolFont>())
{
    FeldTyp = ftRahmen;
}

TFeldRahmen::~TFeldRahmen() = default;

void TFeldRahmen::GetName(QString& name) const
{
    static const char* const names[] = {"Linien-Rahmen", "Bilder-Rahmen", "Symbol-Rahmen", "Muster-Rahmen",
                                        "Schmuck-Rahmen"};
    // RahmenArt is used as an index, so the names must stay in the order of the enumeration. A
    // value beyond raSchmuck, which a stream could deliver, gives an empty name instead of reading
    // past the table.
    name = RahmenArt <= raSchmuck ? QString::fromUtf8(names[RahmenArt]) : QString();
}

void TFeldRahmen::Assign(const TFeldBasis& source)
{
    // The cast is to a reference, so a source of another kind throws std::bad_cast before anything
    // has been changed.
    const auto& other = dynamic_cast<const TFeldRahmen&>(source);
    AssignBase(other);
    // The margin to the field's edge is no part of the record; copying it
    // keeps it in clones and in the dialog's private copy.
    InnerMargin = other.InnerMargin;
    RahmenArt = other.RahmenArt;
    FuellungInnen = other.FuellungInnen;
    FuellungArt = other.FuellungArt;
    // Whether the blend is enabled belongs to the target and survives the copying of the whole
    // structure.
    const bool enabled = FuellungBlend.Enabled;
    FuellungBlend = other.FuellungBlend;
    FuellungBlend.Enabled = enabled;
    FuellungSchraffur = other.FuellungSchraffur;
    FuellungMuster = other.FuellungMuster;
    // Name and bitmap have to be copied together: painting uses the bitmap, while Write stores the
    // name.
    FuellungMusterBitmap = other.FuellungMusterBitmap;
    Bild->Assign(*other.Bild);
    BildAnzeigen = other.BildAnzeigen;
    RahmenAnBild = other.RahmenAnBild;
    BildAusrichtungH = other.BildAusrichtungH;
    BildAusrichtungV = other.BildAusrichtungV;
    Linien = other.Linien;
    // The rendered gradient strips need no copying or clearing. PaintVerlaufBand compares each
    // band and its rectangle with what it rendered last and renders anew when they differ.
    Muster = other.Muster;
    BilderRahmenEffekt = other.BilderRahmenEffekt;
    BilderRahmenBreite = other.BilderRahmenBreite;
    BilderRahmenFuellArt = other.BilderRahmenFuellArt;
    BilderRahmenFarbe = other.BilderRahmenFarbe;
    BilderRahmenMuster = other.BilderRahmenMuster;
    BilderRahmenMusterBitmap = other.BilderRahmenMusterBitmap;
    SymbolQuelle = other.SymbolQuelle;
    *SymbolFont = *other.SymbolFont;
    CopyGrafik(SymbolGrafikH, other.SymbolGrafikH.get());
    CopyGrafik(SymbolGrafikV, other.SymbolGrafikV.get());
    SymbolDrehen = other.SymbolDrehen;
    SymbolAbstand = other.SymbolAbstand;
    SymbolAbstandFest = other.SymbolAbstandFest;
    SymbolVariation = other.SymbolVariation;
    SymbolProzent = other.SymbolProzent;
}

void TFeldRahmen::SetFuellungMusterName(const QString& name)
{
    // Both members are passed, so that the name and the bitmap used for painting change together.
    ChangeMuster(FuellungMuster, FuellungMusterBitmap, name);
}

void TFeldRahmen::SetBilderRahmenMusterName(const QString& name)
{
    ChangeMuster(BilderRahmenMuster, BilderRahmenMusterBitmap, name);
}

void TFeldRahmen::ChangeLinienCount(int delta)
{
    // The delta is relative and the result stops at zero: -5 on three lines leaves none. Lines go
    // and come at the end of the list, which is the innermost place in the frame.
    Linien.resize(std::max(0, static_cast<int>(Linien.size()) + delta), TRLinienInfo{});
}

void TFeldRahmen::ChangeMusterCount(int delta)
{
    // Bands are added and removed at the inner end as well. A new one has no thickness until it is
    // set.
    Muster.resize(std::max(0, static_cast<int>(Muster.size()) + delta), LeeresBand());
}

void TFeldRahmen::CreateSymbolGrafikH()
{
    // Replaces an existing graphic by an empty one. PaintSymbolRahmen uses graphics only if this
    // one exists, whatever the vertical one holds.
    SymbolGrafikH = std::make_unique<TRSymbolGrafik>();
}

void TFeldRahmen::CreateSymbolGrafikV()
{
    SymbolGrafikV = std::make_unique<TRSymbolGrafik>();
}

void TFeldRahmen::FreeSymbolGrafikV()
{
    // Without a vertical graphic, PaintGrafiken uses the horizontal one for the columns too.
    SymbolGrafikV.reset();
}

// --- Stream ---

void TFeldRahmen::Write(TWriter& writer) const
{
    // The tag comes first and is not taken by Read, which starts at the base part. There is no
    // switch for older layouts here; only reading knows them.
    writer.WriteInteger(FeldTag(ftRahmen));
    WriteBase(writer);
    writer.WriteInteger(RahmenArt);
    writer.WriteInteger(FuellungArt);
    // Has to put out what Read takes singly: two colours, two alphas, the blend type, the
    // pattern's name and the hatch.
    WriteFuellungSatz(writer, FuellungBlend, FuellungMuster, FuellungSchraffur);
    Bild->Write(writer);
    writer.WriteBoolean(BildAnzeigen);
    writer.WriteBoolean(RahmenAnBild);
    writer.WriteInteger(BildAusrichtungH);
    writer.WriteInteger(BildAusrichtungV);
    writer.WriteBoolean(FuellungInnen);
    WriteKindPart(writer);
}

void TFeldRahmen::Read(TReader& reader)
{
    TFeldBasis::Read(reader);
    const int version = reader.LayoutVersion();
    RahmenArt = ReadByteValue(reader);
    FuellungArt = ReadByteValue(reader);
    FuellungBlend.Colour1 = reader.ReadInteger();
    FuellungBlend.Colour2 = reader.ReadInteger();
    // Layouts before 10 have no alpha values in the stream. They are then settled by
    // OldColorAlpha, which gets each colour together with its alpha.
    if (version >= 10) {
        FuellungBlend.Alpha1 = ReadByteValue(reader);
        FuellungBlend.Alpha2 = ReadByteValue(reader);
    } else {
        OldColorAlpha(FuellungBlend.Colour1, FuellungBlend.Alpha1);
        OldColorAlpha(FuellungBlend.Colour2, FuellungBlend.Alpha2);
    }
    FuellungBlend.BlendType = static_cast<TBlendFillType>(reader.ReadInteger());
    // Not part of the record, so it is set here for each blend that was read.
    FuellungBlend.Enabled = true;
    FuellungMuster = reader.ReadString();
    FuellungMusterBitmap = LookupMuster(FuellungMuster);
    // For older layouts the hatch keeps its present value, since nothing is stored for it.
    if (version >= 10) {
        ReadHatchFill(reader, FuellungSchraffur);
    }
    Bild->Read(reader);
    if (version >= 8) {
        BildAnzeigen = reader.ReadBoolean();
        RahmenAnBild = reader.ReadBoolean();
        BildAusrichtungH = ReadByteValue(reader);
        BildAusrichtungV = ReadByteValue(reader);
    } else if (FuellungArt == fkBild) {
        FuellungArt = fkKeine;
        BildAnzeigen = true;
    }
    FuellungInnen = reader.ReadBoolean();
    // Comes last because it depends on the RahmenArt read at the beginning.
    ReadKindPart(reader);
}

// Settings of the kinds not selected are not saved, so after loading they have whatever the field
// held before Read. A kind without a case adds nothing to the stream.
void TFeldRahmen::WriteKindPart(TWriter& writer) const
{
    switch (RahmenArt) {
        case raLinien:
            writer.WriteInteger(static_cast<qint32>(Linien.size()));
            for (const TRLinienInfo& linie : Linien) {
                writer.WriteInteger(linie.Color);
                writer.WriteInteger(linie.Dicke);
                writer.WriteInteger(linie.Abstand);
                writer.WriteInteger(linie.Ecken);
                writer.WriteInteger(linie.EckGroesse);
                writer.WriteInteger(linie.Alpha);
            }
            break;
        case raBild:
            writer.WriteInteger(BilderRahmenEffekt);
            writer.WriteInteger(BilderRahmenBreite);
            writer.WriteInteger(BilderRahmenFuellArt);
            writer.WriteInteger(BilderRahmenFarbe);
            writer.WriteString(BilderRahmenMuster);
            break;
        case raSymbol:
            WriteSymbolPart(writer);
            break;
        case raMuster:
            writer.WriteInteger(static_cast<qint32>(Muster.size()));
            for (const TRMusterInfo& band : Muster) {
                WriteBand(writer, band);
            }
            break;
        default:
            break;
    }
}

// Must take as much as WriteKindPart put out for the same kind; one value more or less would shift
// all that follows in the stream.
void TFeldRahmen::ReadKindPart(TReader& reader)
{
    const int version = reader.LayoutVersion();
    switch (RahmenArt) {
        case raLinien: {
            const int count = reader.ReadInteger();
            CheckStreamCount(reader, count, 6);
            Linien.assign(count, TRLinienInfo{});
            for (TRLinienInfo& linie : Linien) {
                linie.Color = reader.ReadInteger();
                linie.Dicke = reader.ReadInteger();
                linie.Abstand = reader.ReadInteger();
                // Older layouts lack these values and get plain ones: Ecken 0 and EckGroesse 20
                // before layout 9, full opacity before layout 10. A line from layout 9 has its
                // corners in the stream but still gets Alpha 255.
                linie.Ecken = version >= 9 ? ReadByteValue(reader) : 0;
                linie.EckGroesse = version >= 9 ? reader.ReadInteger() : 20;
                linie.Alpha = version >= 10 ? ReadByteValue(reader) : 255;
            }
            break;
        }
        case raBild:
            BilderRahmenEffekt = ReadByteValue(reader);
            BilderRahmenBreite = reader.ReadInteger();
            BilderRahmenFuellArt = ReadByteValue(reader);
            BilderRahmenFarbe = reader.ReadInteger();
            // Emptied first, so that ChangeMuster starts from no name and no bitmap and nothing of
            // an earlier pattern can remain.
            BilderRahmenMuster.clear();
            BilderRahmenMusterBitmap = nullptr;
            SetBilderRahmenMusterName(reader.ReadString());
            break;
        case raSymbol:
            // Before layout 9 no symbol values are read, and the present ones stay.
            if (version >= 9) {
                ReadSymbolPart(reader);
            }
            break;
        case raMuster:
            if (version >= 9) {
                const int count = reader.ReadInteger();
                // The 47 equals one band without colours at two bytes an integer and one a
                // boolean: 22 integers, counting the number of colours, and 3 booleans give 44 +
                // 3. The limits 2 for a colour and 6 for a line of three integers follow the same
                // measure.
                CheckStreamCount(reader, count, 47);
                Muster.assign(count, TRMusterInfo{});
                for (TRMusterInfo& band : Muster) {
                    ReadBand(reader, band);
                }
            }
            break;
        default:
            break;
    }
}

void TFeldRahmen::WriteSymbolPart(TWriter& writer) const
{
    writer.WriteInteger(SymbolQuelle);
    // ReadSymbolPart takes this flag as the sign that the four font values follow. They are
    // written each time, so it is constant.
    writer.WriteBoolean(true);
    writer.WriteString(SymbolFont->Name);
    writer.WriteInteger(SymbolFont->Size);
    writer.WriteInteger(SymbolFont->Color);
    writer.WriteString(QString(SymbolFont->Zeichen));
    WriteGrafik(writer, SymbolGrafikH.get());
    WriteGrafik(writer, SymbolGrafikV.get());
    writer.WriteBoolean(SymbolDrehen);
    writer.WriteInteger(SymbolAbstand);
    writer.WriteBoolean(SymbolAbstandFest);
    writer.WriteInteger(SymbolVariation);
    writer.WriteInteger(SymbolProzent);
}

void TFeldRahmen::ReadSymbolPart(TReader& reader)
{
    SymbolQuelle = ReadByteValue(reader);
    if (reader.ReadBoolean()) {
        SymbolFont->Name = reader.ReadString();
        SymbolFont->Size = reader.ReadInteger();
        SymbolFont->Color = reader.ReadInteger();
        const QString zeichen = reader.ReadString();
        // The character is stored as a string. An empty one gives the null character, and of a
        // longer one only the first character counts.
        SymbolFont->Zeichen = zeichen.isEmpty() ? QChar() : zeichen.front();
    }
    SymbolGrafikH = ReadGrafik(reader);
    SymbolGrafikV = ReadGrafik(reader);
    SymbolDrehen = reader.ReadBoolean();
    SymbolAbstand = reader.ReadInteger();
    SymbolAbstandFest = reader.ReadBoolean();
    SymbolVariation = ReadByteValue(reader, rsvGroesser);
    SymbolProzent = reader.ReadInteger();
}

// --- Painting ---

void TFeldRahmen::Paint(TGPGraphics& graphics)
{
    // BeginPaint hands back the state that Restore needs at the end, so an early return between
    // the two would leave its changes in the graphics.
    const GraphicsState state = BeginPaint(graphics);
    TFeldBasis::Paint(graphics);
    if (DocState().gOutlineMode) {
        QString name;
        GetName(name);
        PaintOutlineCaption(graphics, name);
    } else {
        PaintFrame(graphics, PaintRect);
    }
    graphics.Restore(state);
}

// Must agree with how far the painters move inwards, as FrameRect adds it around the picture. For
// lines the spacing after the last one counts too: thicknesses 2 and 4 with a spacing of 5 each
// give 2 + 5 + 4 + 5 = 16.
int TFeldRahmen::RahmenDicke() const
{
    switch (RahmenArt) {
        case raLinien: {
            int d = 0;
            for (const TRLinienInfo& linie : Linien) {
                d += linie.Dicke + linie.Abstand;
            }
            return d;
        }
        case raBild:
            return BilderRahmenBreite;
        case raMuster:
            return MusterRahmenDicke(Muster);
        default:
            return 0;
    }
}

// Gives the rectangle the frame is drawn along. That is the field without its margin, unless the
// frame is to hug a picture that is shown; then each axis on which the picture is smaller is
// narrowed to it. Symbol frames are not fitted to the picture.
TRect TFeldRahmen::FrameRect(const TRect& rect) const
{
    TRect r = Inset(rect, InnerMargin);
    if (!BildAnzeigen || !RahmenAnBild || RahmenArt == raSymbol) {
        return r;
    }
    // With the fill inside, the picture has to leave room for the frame. Otherwise it reaches to
    // the frame's outer edge and the frame is painted over it.
    const int d = FuellungInnen ? RahmenDicke() : 0;
    const TRect p = Bild->GetBildRect(Inset(r, d));
    const int pw = p.Right - p.Left, ph = p.Bottom - p.Top;
    // Take r from 0 to 200, d 10 and a picture 100 wide. Alignment 0 gives 0 to 120, alignment 2
    // gives 80 to 200, and alignment 1 goes by where the picture lies: at 50 to 150 it gives 40 to
    // 160. A picture 180 wide fills the room, and 180 + 2 * 10 leaves r unchanged.
    if (pw < r.Right - r.Left) {
        switch (BildAusrichtungH) {
            case 0:
                r.Right = r.Left + pw + 2 * d;
                break;
            case 1:
                r.Left = p.Left - d, r.Right = p.Right + d;
                break;
            case 2:
                r.Left = r.Right - pw - 2 * d;
                break;
            default:
                break;
        }
    }
    // Handled apart from the width, since a picture that keeps its proportions often leaves room
    // on one axis only.
    if (ph < r.Bottom - r.Top) {
        switch (BildAusrichtungV) {
            case 0:
                r.Bottom = r.Top + ph + 2 * d;
                break;
            case 1:
                r.Top = p.Top - d, r.Bottom = p.Bottom + d;
                break;
            case 2:
                r.Top = r.Bottom - ph - 2 * d;
                break;
            default:
                break;
        }
    }
    return r;
}

void TFeldRahmen::PaintFrame(TGPGraphics& graphics, const TRect& rect)
{
    const TRect r = FrameRect(rect);
    switch (RahmenArt) {
        case raLinien:
            PaintLinienRahmen(graphics, r);
            break;
        case raBild:
            PaintBilderRahmen(graphics, r);
            break;
        case raSymbol:
            PaintSymbolRahmen(graphics, r);
            break;
        case raMuster:
            PaintMusterRahmen(graphics, r);
            break;
        default:
            InnenRect = r;
            break;
    }
}

// A shown picture counts as fill, so it is painted even when FuellungArt is fkKeine.
bool TFeldRahmen::HasFuellung() const
{
    return BildAnzeigen || FuellungArt != fkKeine;
}

void TFeldRahmen::PaintFuellung(TGPGraphics& graphics, const TRect& rect)
{
    if (!HasFuellung()) {
        return;
    }
    switch (FuellungArt) {
        case fkBlend:
            BlendFillRect(graphics, rect, FuellungBlend);
            break;
        case fkMuster:
            MusterFillRect(graphics, rect, FuellungMusterBitmap);
            break;
        case fkSchraffur:
            HatchFillRect(graphics, RectToGPRectF(rect), FuellungSchraffur);
            break;
        default:
            break;
    }
    // Painted after the fill, which therefore shows only where the picture leaves it free or is
    // transparent.
    if (BildAnzeigen) {
        Bild->Draw(graphics, rect, false);
    }
}

void TFeldRahmen::PaintLinienRahmen(TGPGraphics& graphics, const TRect& rect)
{
    TGPGraphicsPath path;
    // A fill under the whole frame has to come before the lines, or it would cover them. It is
    // clipped to the corner shape of the outermost line so that it does not stick out at the
    // corners; without lines it fills the plain rectangle.
    if (!FuellungInnen && HasFuellung()) {
        const GraphicsState state = graphics.Save();
        if (!Linien.empty()) {
            BuildClipPath(path, rect, Linien.front().Ecken, Linien.front().EckGroesse);
            graphics.SetClip(path, CombineModeIntersect);
        }
        PaintFuellung(graphics, rect);
        graphics.Restore(state);
    }
    TGPPen pen(0xFF000000, 1.0f);
    // With inset alignment a line lies wholly inside its path. The next rectangle can therefore be
    // found from the thickness and the spacing alone, with no half pen widths.
    pen.SetAlignment(PenAlignmentInset);
    TRect q = rect;
    for (const TRLinienInfo& linie : Linien) {
        pen.SetColor(MakeARGB(linie.Alpha, linie.Color));
        pen.SetWidth(static_cast<float>(linie.Dicke));
        // This corner kind consists of separate straight pieces and circles, so it is drawn piece
        // by piece instead of as one path.
        if (linie.Ecken == 12) {
            const TKreisEcken figuren = KreisEcken(q, linie.EckGroesse);
            for (const auto& strecke : figuren.Linien) {
                graphics.DrawLine(pen, strecke[0], strecke[1]);
            }
            for (const TGPRectF& kreis : figuren.Kreise) {
                graphics.DrawEllipse(pen, kreis);
            }
        } else {
            BuildLinienPath(path, q, linie.Ecken, linie.EckGroesse);
            graphics.DrawPath(pen, path);
        }
        // These two corner kinds get filled figures in addition to the line, in the line's own
        // colour and alpha.
        if (linie.Ecken == 8 || linie.Ecken == 9) {
            FillEckFiguren(graphics, q, linie.EckGroesse, linie.Ecken == 9,
                           TGPSolidBrush(MakeARGB(linie.Alpha, linie.Color)));
        }
        // A line of thickness 2 with spacing 5 moves the next one in by 7 on each side.
        q = Inset(q, linie.Dicke + linie.Abstand);
    }
    // By now q lies inside the last line and its spacing, and the fill takes the corner shape of
    // that line. Without any line there is no shape to follow and nothing is filled here.
    if (FuellungInnen && HasFuellung() && !Linien.empty()) {
        const GraphicsState state = graphics.Save();
        BuildClipPath(path, q, Linien.back().Ecken, Linien.back().EckGroesse);
        graphics.SetClip(path, CombineModeIntersect);
        PaintFuellung(graphics, q);
        graphics.Restore(state);
    }
    InnenRect = q;
}

void TFeldRahmen::PaintBilderRahmen(TGPGraphics& graphics, const TRect& rect)
{
    const int w = BilderRahmenBreite;
    InnenRect = Inset(rect, w);
    const auto vierecke = BilderRahmenVierecke(rect, w);
    // Indexes into vierecke, in the order BilderRahmenVierecke builds the sides.
    enum { links, oben, rechts, unten };
    if (BilderRahmenFuellArt == 1) {
        const TGPSolidBrush brush(ColorToARGB(BilderRahmenFarbe));
        for (const auto& viereck : vierecke) {
            graphics.FillPolygon(brush, viereck);
        }
    } else if (BilderRahmenFuellArt == 2 && BilderRahmenMusterBitmap) {
        TGPTextureBrush brush(*BilderRahmenMusterBitmap, WrapModeTile);
        graphics.FillPolygon(brush, vierecke[oben]);
        graphics.FillPolygon(brush, vierecke[unten]);
        // Turned so that the pattern runs along the upright sides as it does along the level ones.
        // The rotation stays in the brush, so top and bottom have to be filled before it.
        brush.RotateTransform(90);
        graphics.FillPolygon(brush, vierecke[links]);
        graphics.FillPolygon(brush, vierecke[rechts]);
    }
    // Thin white and black layers over the sides give the relief, with the fill still showing
    // through. Effect 1 lightens left and top and darkens right and bottom, as if raised; effect 2
    // swaps them. Top and bottom are a little stronger, 64 against 48 of 255.
    if (BilderRahmenEffekt == 1 || BilderRahmenEffekt == 2) {
        const ARGB hell = MakeARGB(48, clWhite), hellOben = MakeARGB(64, clWhite);
        const ARGB dunkel = MakeARGB(48, clBlack), dunkelOben = MakeARGB(64, clBlack);
        const bool erhoben = BilderRahmenEffekt == 1;
        graphics.FillPolygon(TGPSolidBrush(erhoben ? hell : dunkel), vierecke[links]);
        graphics.FillPolygon(TGPSolidBrush(erhoben ? hellOben : dunkelOben), vierecke[oben]);
        graphics.FillPolygon(TGPSolidBrush(erhoben ? dunkel : hell), vierecke[rechts]);
        graphics.FillPolygon(TGPSolidBrush(erhoben ? dunkelOben : hellOben), vierecke[unten]);
    }
    // This frame kind fills only the inner rectangle, whatever FuellungInnen says.
    PaintFuellung(graphics, InnenRect);
}

void TFeldRahmen::PaintSymbolRahmen(TGPGraphics& graphics, const TRect& rect)
{
    if (!FuellungInnen) {
        PaintFuellung(graphics, rect);
    }
    const TSymbolEinstellung einstellung{SymbolAbstand, SymbolAbstandFest, SymbolDrehen, SymbolVariation,
                                         SymbolProzent};
    // If graphics are chosen but no horizontal one exists, the font's character is drawn instead.
    if (SymbolQuelle != 0 && SymbolGrafikH) {
        PaintGrafiken(graphics, rect, einstellung);
    } else {
        PaintZeichen(graphics, rect);
    }
    // Can only come after the symbols: InnenRect is worked out by PaintGrafiken or PaintZeichen
    // from the symbols' layout.
    if (FuellungInnen) {
        PaintFuellung(graphics, InnenRect);
    }
}

void TFeldRahmen::PaintGrafiken(TGPGraphics& graphics, const TRect& rect,
                                const TSymbolEinstellung& einstellung)
{
    const TRSymbolGrafik& h = *SymbolGrafikH;
    // Rows use the horizontal graphic, columns the vertical one or, failing that, the horizontal
    // one again.
    const TRSymbolGrafik& v = SymbolGrafikV ? *SymbolGrafikV : h;
    const TSymbolLayout layout = GrafikLayout(rect, h.Breite, h.Hoehe, v.Breite, v.Hoehe, einstellung);
    InnenRect = layout.Innen;
    for (const TSymbolPlatz& platz : layout.Plaetze) {
        const TMetafile& metafile = platz.Spalte ? v.Metafile : h.Metafile;
        // The slot stays empty, and the other symbols keep their places because the layout is
        // already fixed.
        if (metafile.Empty()) {
            continue;
        }
        // Smaller or larger about the slot's centre, mirrored there.
        const float f = static_cast<float>(platz.Faktor);
        // A slot from 10 to 30 with factor 0.5 has its centre at 20 and a width of 10, so the
        // graphic is played from -5 to 5 about that centre and lands on 15 to 25.
        const float cx = platz.Slot.X + platz.Slot.Width / 2, cy = platz.Slot.Y + platz.Slot.Height / 2;
        const float w = platz.Slot.Width * f, hh = platz.Slot.Height * f;
        // Saved and restored for each slot; otherwise shifts and mirrorings would add up from one
        // symbol to the next.
        const GraphicsState state = graphics.Save();
        graphics.TranslateTransform(cx, cy);
        graphics.ScaleTransform(platz.SpiegelnH ? -1.0f : 1.0f, platz.SpiegelnV ? -1.0f : 1.0f);
        metafile.Play(graphics, TGPRectF{-w / 2, -hh / 2, w, hh});
        graphics.Restore(state);
    }
}

void TFeldRahmen::PaintZeichen(TGPGraphics& graphics, const TRect& rect)
{
    const TSymbolText symbol = MapSymbolFont(SymbolFont->Name, QString(SymbolFont->Zeichen));
    TGPGraphicsPath zeichen;
    // Turns points into tenths of a millimetre, 254 to the inch: 72 points become 254 units.
    zeichen.AddString(symbol.Text, TGPFontFamily(symbol.Face), 0, SymbolFont->Size * 254.0f / 72.0f,
                      TGPPointF{0, 0}, &TGPStringFormat::GenericTypographic());
    TGPRectF bounds;
    // The outline's own bounds set the slot size, not the font's line height, so the symbols fit
    // closely.
    zeichen.GetBounds(&bounds);
    const TSymbolEinstellung einstellung{SymbolAbstand, SymbolAbstandFest, SymbolDrehen, SymbolVariation,
                                         SymbolProzent};
    const TSymbolLayout layout = ZeichenLayout(rect, bounds.Width, bounds.Height, einstellung);
    InnenRect = layout.Innen;
    // A character without an outline, such as a blank, draws nothing. InnenRect is set before
    // this, as the caller may still fill it.
    if (zeichen.GetPointCount() == 0) {
        return;
    }
    const TGPSolidBrush brush(ColorToARGB(SymbolFont->Color));
    for (const TSymbolPlatz& platz : layout.Plaetze) {
        const float f = static_cast<float>(platz.Faktor);
        std::unique_ptr<TGPGraphicsPath> path = zeichen.Clone();
        // This copy serves only to measure the character at the slot's factor; the drawn one gets
        // its whole transformation in one matrix below.
        TGPMatrix scale;
        scale.Scale(f, f);
        std::unique_ptr<TGPGraphicsPath> scaled = zeichen.Clone();
        scaled->Transform(&scale);
        TGPRectF b;
        scaled->GetBounds(&b);
        // An outline does not start at (0, 0) but at b.X, b.Y, and this offset has to be taken
        // out. The rotation below turns the offset as well, so each angle needs its own
        // correction: at 90 degrees an offset of (2, -30) becomes (30, 2), and adding b.Y and
        // subtracting b.X cancels it.
        float ox = platz.Slot.X - b.X, oy = platz.Slot.Y - b.Y;
        switch (platz.Winkel) {
            case 90:
                ox = platz.Slot.X + b.Y, oy = platz.Slot.Y - b.X;
                break;
            case 180:
                ox = platz.Slot.X + b.X, oy = platz.Slot.Y + b.Y;
                break;
            case 270:
                ox = platz.Slot.X - b.Y, oy = platz.Slot.Y + b.X;
                break;
            default:
                break;
        }
        TGPMatrix m;
        // With append order the steps act as written: scale, turn about half the scaled size, then
        // move. The last step also centres the character, so one 30 wide in a slot of 40 gets 5 on
        // each side.
        m.Scale(f, f, MatrixOrderAppend);
        m.RotateAt(static_cast<float>(platz.Winkel), TGPPointF{b.Width / 2, b.Height / 2}, MatrixOrderAppend);
        m.Translate((platz.Slot.Width - b.Width) / 2 + ox, (platz.Slot.Height - b.Height) / 2 + oy,
                    MatrixOrderAppend);
        path->Transform(&m);
        graphics.FillPath(brush, *path);
    }
}

void TFeldRahmen::PaintMusterRahmen(TGPGraphics& graphics, const TRect& rect)
{
    // A fill under the whole frame has to be painted before the bands, which then lie over it.
    if (!FuellungInnen) {
        PaintFuellung(graphics, rect);
    }
    TRect q = Muster.empty() ? rect : Inset(rect, Muster.front().Dicke);
    TGPGraphicsPath path;
    for (std::size_t index = 0; index < Muster.size(); ++index) {
        const TRMusterInfo& band = Muster[index];
        const int w = band.Dicke;
        if (HatVerlauf(band)) {
            const auto schritte =
                VerlaufSchritte(q.Right - q.Left, q.Bottom - q.Top,
                                static_cast<int>(VerlaufFarben(band).size()), band.FarbAbstand);
            // No colour steps could be worked out for this size, so the band is left out and the
            // next one starts from the same rectangle.
            if (!schritte) {
                continue;
            }
            PaintVerlaufBand(graphics, q, band, *schritte, index);
        } else {
            BuildMusterBand(path, q, band);
            graphics.DrawPath(TGPPen(ColorToARGB(band.Farbe), static_cast<float>(w)), path);
        }
        q = Inset(q, band.Abstand + w);
        q.Left += w;
        q.Top += w;
    }
    if (FuellungInnen) {
        PaintFuellung(graphics, q);
    }
}

void TFeldRahmen::PaintVerlaufBand(TGPGraphics& graphics, const TRect& q, const TRMusterInfo& band,
                                   const TVerlaufSchritte& schritte, std::size_t index)
{
    // Grows as needed and keeps one entry for each band index, so several gradient bands in one
    // frame do not displace each other's strips.
    if (FVerlaufRaster.size() <= index) {
        FVerlaufRaster.resize(index + 1);
    }
    TVerlaufRaster& raster = FVerlaufRaster[index];
    // The steps need no comparison because they follow from the band and the size of q. The
    // position counts too, since the strips hold their absolute places. An empty result is worked
    // out again on each paint.
    if (!(raster.Band == band && raster.Q == q && !raster.Streifen.empty())) {
        raster.Band = band;
        raster.Q = q;
        raster.Streifen = VerlaufStreifen(q, band, schritte);
    }
    // The strips have one pixel for each unit of q and are scaled by the graphics, so a change of
    // zoom alone does not render them anew.
    for (const TVerlaufStreifen& streifen : raster.Streifen) {
        graphics.DrawImage(*streifen.Bild, RectToGPRectF(streifen.Ziel));
    }
}
