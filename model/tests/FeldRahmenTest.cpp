/*
 * Checks the frame field from its defaults over its stored records to the painted picture. Records
 * of older layouts come from OldRecord, which writes an OldRahmen in the order of a chosen
 * version, and ReadFeldRecord turns them into fields. The fixture's Paint() recalculates the field
 * and draws it on a new surface; InnenRect is the result of that drawing, so it is read after
 * painting. Colours are stored with red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue,
 * while surface pixels are compared as QColor.
 */
#include "FeldRecord.h"
#include "ModelFixture.h"
#include "OldLayoutBuilder.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "model/FeldRahmen.h"
#include "model/Fuellung.h"
#include "platform/stream/StreamErrors.h"

#include <QtEndian>

namespace {

// A frame record as a layout of a given version holds it, written from the
// format's value order.
struct OldRahmen {
    OldLayout::Base Basis;
    // These are ints although the reader accepts bytes only, so a test can store 256 or -1 and see
    // it refused.
    int RahmenArt = 0;
    int FuellungArt = 0;
    int Color1 = 0x00FFFF, Color2 = 0x008000, Alpha1 = 255, Alpha2 = 255;  // opacities from version 10
    int BlendType = 2;
    QString Muster;
    OldLayout::Hatch Schraffur;  // from version 10
    OldLayout::Picture Bild;
    bool BildAnzeigen = false, RahmenAnBild = false;  // this group from version 8
    int AusrichtungH = 1, AusrichtungV = 1;
    bool FuellungInnen = false;
    // Kind 0: colour, width, distance; from version 9 corner style and size, from 10 the opacity.
    struct Line {
        // This is the stored order, with the opacity last; TRLinienInfo has it second, right after
        // the colour.
        int Color, Dicke, Abstand, Ecken, EckGroesse, Alpha;
    };
    std::vector<Line> Lines{{0x112233, 3, 4, 5, 60, 128}};
    std::vector<int> KindValues;  // kinds 1 to 3: their values as integers, as they follow
};

// A placeable Windows metafile of 200 x 100 units filled with a brush of Color.
QByteArray FilledWmf(quint32 color)
{
    QByteArray bytes;
    // Metafile values are stored low byte first, and dword puts the low word first to match.
    const auto word = [&](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto dword = [&](quint32 v) { word(quint16(v & 0xFFFF)), word(quint16(v >> 16)); };
    // The placeable header takes 22 bytes: key, handle, bounds 0, 0, 200, 100, units per inch, a
    // reserved value and the checksum.
    dword(0x9AC6CDD7), word(0), word(0), word(0), word(200), word(100), word(1440), dword(0), word(0);
    // The metafile header follows; its size at byte 28 is written as 0 and filled in once the
    // records are there. One object and a largest record of 7 words agree with the records below,
    // each of which begins with its own length in words.
    word(1), word(9), word(0x300), dword(0), word(1), dword(7), word(0);
    dword(7), word(0x02FC), word(0), dword(color), word(0);          // CreateBrushIndirect
    dword(4), word(0x012D), word(0);                                 // SelectObject
    // Metafile parameters run backwards: bottom 100, right 200, top 0, left 0.
    dword(7), word(0x041B), word(100), word(200), word(0), word(0);  // Rectangle
    dword(3), word(0x0000);
    // The size counts 16-bit words without the placeable header: (82 - 22) / 2 = 30. A record
    // added above is counted by itself, but the largest record length in the header has to be kept
    // by hand.
    qToLittleEndian<quint32>(quint32((bytes.size() - 22) / 2), bytes.data() + 28);
    return bytes;
}

// A value the version does not know is dropped, not converted, so one OldRahmen can be written for
// several versions to see what the reader puts in its place.
QByteArray OldRecord(int version, const OldRahmen& r)
{
    OldLayout::Builder b(version);
    TWriter& w = b.Writer();
    w.WriteInteger(0xFF09);
    b.WriteBase(r.Basis);
    w.WriteInteger(r.RahmenArt);
    w.WriteInteger(r.FuellungArt);
    w.WriteInteger(r.Color1);
    w.WriteInteger(r.Color2);
    if (version >= 10) {
        w.WriteInteger(r.Alpha1);
        w.WriteInteger(r.Alpha2);
    }
    w.WriteInteger(r.BlendType);
    w.WriteString(r.Muster);
    if (version >= 10) {
        b.WriteHatch(r.Schraffur);
    }
    b.WritePicture(r.Bild);
    if (version >= 8) {
        w.WriteBoolean(r.BildAnzeigen);
        w.WriteBoolean(r.RahmenAnBild);
        w.WriteInteger(r.AusrichtungH);
        w.WriteInteger(r.AusrichtungV);
    }
    w.WriteBoolean(r.FuellungInnen);
    // The line list belongs to kind 0 and begins with its count; a record of another kind goes
    // straight from FuellungInnen to its own values.
    if (r.RahmenArt == 0) {
        w.WriteInteger(static_cast<int>(r.Lines.size()));
        for (const auto& line : r.Lines) {
            w.WriteInteger(line.Color);
            w.WriteInteger(line.Dicke);
            w.WriteInteger(line.Abstand);
            if (version >= 9) {
                w.WriteInteger(line.Ecken);
                w.WriteInteger(line.EckGroesse);
            }
            if (version >= 10) {
                w.WriteInteger(line.Alpha);
            }
        }
    }
    for (int v : r.KindValues) {
        w.WriteInteger(v);
    }
    return b.Bytes();
}

// A frame field of 1000 x 600 on the front side, drawn on a picture of the
// page 10 mm larger all round, a millimetre a pixel.
class FeldRahmenTest : public ModelFixture {
protected:
    // Width and Height are set as plain fields, so RecalcRect has to follow before FeldRect can be
    // used.
    void SetUp() override
    {
        ModelFixture::SetUp();
        Feld = std::make_unique<TFeldRahmen>(Front(), 300, 1500, nullptr);
        Feld->Width = 1000;
        Feld->Height = 600;
        Feld->RecalcRect();
    }
    RenderSurface& Paint()
    {
        Feld->RecalcRect();
        const TRect& f = Feld->FeldRect;
        // 1200 x 800 units at 10 a pixel give 120 x 80 pixels. Each call replaces the surface, so
        // a reference from an earlier Paint() must not be used after the next one.
        Surface =
            std::make_unique<RenderSurface>(f.Left - 100, f.Top - 100, f.Right + 100, f.Bottom + 100, 10);
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }
    // A page point from a point of the paint rectangle (origin at the centre).
    int X(int x) const { return Feld->FeldRect.Left + x - Feld->PaintRect.Left; }
    // With PaintRect at -500, -300 to 500, 300, a y of -300 gives FeldRect.Top and 0 the middle of
    // the field.
    int Y(int y) const { return Feld->FeldRect.Top + y - Feld->PaintRect.Top; }

    std::unique_ptr<TFeldRahmen> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

TEST_F(FeldRahmenTest, DefaultsOfTheFieldItsLinesItsBandAndItsSymbol)
{
    EXPECT_EQ(Feld->FeldTyp, ftRahmen);
    EXPECT_EQ(Feld->RahmenArt, 0);
    ASSERT_EQ(Feld->Linien.size(), 3u);
    // Colour, opacity, thickness, distance, corner style and corner size. Thickness and distance
    // of the three lines, 2 + 5, 4 + 5 and 2 + 5, add up to the 23 that later tests expect between
    // the frame's edge and its inside.
    const TRLinienInfo blau{0xFF0000, 255, 2, 5, 0, 20};
    const TRLinienInfo rot{0x0000FF, 255, 4, 5, 0, 20};
    EXPECT_EQ(Feld->Linien[0], blau);
    EXPECT_EQ(Feld->Linien[1], rot);
    EXPECT_EQ(Feld->Linien[2], blau);
    EXPECT_EQ(Feld->FuellungBlend, (TBlendInfo{0x00FFFF, 255, 0x008000, 255, bfVert, true}));
    EXPECT_EQ(Feld->FuellungSchraffur, (THatchInfo{53, 0x00BFBF, 255, 0x8CE6F0, 255}));
    EXPECT_EQ(Feld->FuellungArt, 0);
    EXPECT_FALSE(Feld->FuellungInnen);
    EXPECT_EQ(Feld->BildAusrichtungH, 1);
    EXPECT_EQ(Feld->BildAusrichtungV, 1);
    EXPECT_EQ(Feld->BilderRahmenEffekt, 1);
    EXPECT_EQ(Feld->BilderRahmenBreite, 50);
    EXPECT_EQ(Feld->BilderRahmenFuellArt, 1);
    EXPECT_EQ(Feld->BilderRahmenFarbe, 0xC0C0C0);
    EXPECT_EQ(*Feld->SymbolFont, (TRSymbolFont{QStringLiteral("Wingdings"), 20, 0, QLatin1Char('!')}));
    EXPECT_FALSE(Feld->SymbolGrafikH);
    EXPECT_TRUE(Feld->SymbolDrehen);
    EXPECT_EQ(Feld->SymbolAbstand, 5);
    EXPECT_FALSE(Feld->SymbolAbstandFest);
    EXPECT_EQ(Feld->SymbolVariation, rsvGleich);
    EXPECT_EQ(Feld->SymbolProzent, 50);
    ASSERT_EQ(Feld->Muster.size(), 1u);
    const TRMusterInfo& band = Feld->Muster[0];
    EXPECT_EQ(band.Farbe, 0x008000);
    EXPECT_EQ(band.Dicke, 2);
    EXPECT_EQ(band.Abstand, 50);
    EXPECT_EQ(band.Laenge, 100);
    // The nine values add up to 100: 12 + 25 + 25 + 25 + 13, with zeros between them.
    EXPECT_EQ((std::array{band.ProzentA, band.ProzentB, band.ProzentC, band.ProzentD, band.ProzentE,
                          band.ProzentF, band.ProzentG, band.ProzentH, band.ProzentI}),
              (std::array{12, 0, 25, 0, 25, 0, 25, 0, 13}));
    EXPECT_EQ(band.Farben, (TColors{0x0000FF, 0x00FFFF, 0x008000}));
    EXPECT_TRUE(band.Oszillierend);
    EXPECT_EQ(band.FarbAbstand, 100);

    const char* names[] = {"Linien-Rahmen", "Bilder-Rahmen", "Symbol-Rahmen", "Muster-Rahmen",
                           "Schmuck-Rahmen"};
    for (quint8 art = 0; art < 5; ++art) {
        Feld->RahmenArt = art;
        QString name;
        Feld->GetName(name);
        EXPECT_EQ(name, QString::fromUtf8(names[art]));
    }
    // A new graphic has no metafile yet but already a size of 100 x 100, which the graphic frame
    // test relies on.
    Feld->CreateSymbolGrafikH();
    EXPECT_TRUE(Feld->SymbolGrafikH->Metafile.Empty());
    EXPECT_EQ(Feld->SymbolGrafikH->Breite, 100);
    EXPECT_EQ(Feld->SymbolGrafikH->Hoehe, 100);
}

TEST_F(FeldRahmenTest, EveryKindsRecordReadsBackAndWritesTheSameBytes)
{
    // Settings are moved off their defaults, so that one lost on the way cannot pass unnoticed.
    Feld->FuellungArt = fkSchraffur;
    Feld->FuellungBlend = TBlendInfo{0x123456, 40, 0x654321, 200, bfHorz, true};
    Feld->FuellungSchraffur = THatchInfo{7, 0x111111, 10, 0x222222, 20};
    Feld->BildAnzeigen = true;
    Feld->RahmenAnBild = true;
    Feld->BildAusrichtungH = 2;
    Feld->BildAusrichtungV = 0;
    Feld->FuellungInnen = true;
    Feld->Linien = {TRLinienInfo{0x102030, 77, 9, 3, 14, 120}};
    Feld->BilderRahmenEffekt = 2;
    Feld->BilderRahmenBreite = 80;
    Feld->BilderRahmenFuellArt = 0;
    Feld->BilderRahmenFarbe = 0x445566;
    Feld->SymbolQuelle = 1;
    *Feld->SymbolFont = TRSymbolFont{QStringLiteral("Arial"), 14, 0x0000FF, QLatin1Char('x')};
    Feld->CreateSymbolGrafikH();
    Feld->SymbolGrafikH->Metafile.LoadFromBytes(FilledWmf(0x0000FF));
    Feld->SymbolGrafikH->Breite = 70;
    Feld->SymbolDrehen = false;
    Feld->SymbolAbstand = 12;
    Feld->SymbolAbstandFest = true;
    Feld->SymbolVariation = rsvWGroesser;
    Feld->SymbolProzent = 30;
    TRMusterInfo band;
    band.Typ = 3;
    band.Verlauf = true;
    band.SteigB = 10;
    band.ProzentB = -20;
    band.Farben = {1, 2, 3, 4, 5};
    Feld->Muster = {band, TRMusterInfo{}};

    for (quint8 art = 0; art < 5; ++art) {
        Feld->RahmenArt = art;
        const QByteArray bytes = FeldRecord(*Feld);
        const auto read = ReadFeldRecord<TFeldRahmen>(bytes);
        // Equal bytes show that reading loses nothing that writing stores; the single checks below
        // show that the values also arrived in the right members.
        EXPECT_EQ(FeldRecord(*read), bytes) << int(art);
        EXPECT_EQ(read->RahmenArt, art);
        EXPECT_EQ(read->FuellungBlend, Feld->FuellungBlend);
        EXPECT_EQ(read->FuellungSchraffur, Feld->FuellungSchraffur);
        EXPECT_EQ(read->BildAusrichtungH, 2);
        EXPECT_TRUE(read->FuellungInnen);
        switch (art) {
            case raLinien:
                EXPECT_EQ(read->Linien, Feld->Linien);
                break;
            case raBild:
                EXPECT_EQ(read->BilderRahmenBreite, 80);
                EXPECT_EQ(read->BilderRahmenFarbe, 0x445566);
                break;
            case raSymbol:
                EXPECT_EQ(*read->SymbolFont, *Feld->SymbolFont);
                ASSERT_TRUE(read->SymbolGrafikH);
                EXPECT_EQ(read->SymbolGrafikH->Metafile.Bytes(), FilledWmf(0x0000FF));
                EXPECT_EQ(read->SymbolGrafikH->Breite, 70);
                EXPECT_EQ(read->SymbolGrafikH->Hoehe, 100);
                // A graphic that was never made stays null through the record instead of coming
                // back empty.
                EXPECT_FALSE(read->SymbolGrafikV);
                EXPECT_EQ(read->SymbolVariation, rsvWGroesser);
                break;
            case raMuster:
                EXPECT_EQ(read->Muster, Feld->Muster);
                break;
            default:
                break;
        }
    }

    // A copy holds the same settings, its own symbol records included.
    TFeldRahmen copy(Front(), 0, 0, nullptr);
    // The copy starts with a vertical graphic that the source lacks, to show that Assign also
    // takes things away.
    copy.CreateSymbolGrafikV();
    copy.Assign(*Feld);
    EXPECT_EQ(FeldRecord(copy), FeldRecord(*Feld));
    EXPECT_NE(copy.SymbolFont.get(), Feld->SymbolFont.get());
    EXPECT_FALSE(copy.SymbolGrafikV);
}

TEST_F(FeldRahmenTest, LinesAndBandsGrowZeroFilledAndShrinkAtTheEnd)
{
    // The argument is a difference, not the new count: 3 + 2 = 5, then 5 - 4 = 1.
    Feld->ChangeLinienCount(2);
    ASSERT_EQ(Feld->Linien.size(), 5u);
    EXPECT_EQ(Feld->Linien[4], TRLinienInfo{});
    EXPECT_EQ(Feld->Linien[4].Dicke, 0);
    Feld->ChangeLinienCount(-4);
    ASSERT_EQ(Feld->Linien.size(), 1u);
    EXPECT_EQ(Feld->Linien[0].Color, 0xFF0000);

    // A band of zeros and no colours: the shortest record a band has, read to the stream's end.
    Feld->ChangeMusterCount(1);
    // Growing, shrinking and growing again shows that the second band comes back zeroed.
    Feld->ChangeMusterCount(-1);
    Feld->ChangeMusterCount(1);
    ASSERT_EQ(Feld->Muster.size(), 2u);
    const TRMusterInfo& zero = Feld->Muster[1];
    EXPECT_EQ(zero.Laenge, 0);
    EXPECT_EQ(zero.Abstand, 0);
    EXPECT_TRUE(zero.Farben.empty());
    // zero refers into the vector being replaced. The braces copy the band before the old elements
    // go; zero may not be used afterwards.
    Feld->Muster = {zero};
    Feld->RahmenArt = raMuster;
    const auto read = ReadFeldRecord<TFeldRahmen>(FeldRecord(*Feld));
    EXPECT_EQ(read->Muster, Feld->Muster);
    Paint();  // no element length, no step length, no colours: drawn without a fault
}

TEST_F(FeldRahmenTest, OlderLayoutsReadWithTheDefaultsOfTheirTime)
{
    OldRahmen r;
    r.Lines = {{0x112233, 3, 4, 5, 60, 128}, {0x445566, 2, 1, 7, 30, 64}};
    {
        const auto v10 = ReadFeldRecord<TFeldRahmen>(OldRecord(10, r), 10);
        EXPECT_EQ(v10->Linien[1], (TRLinienInfo{0x445566, 64, 2, 1, 7, 30}));
    }
    {
        // Version 9: every line opaque.
        const auto v9 = ReadFeldRecord<TFeldRahmen>(OldRecord(9, r), 9);
        ASSERT_EQ(v9->Linien.size(), 2u);
        EXPECT_EQ(v9->Linien[0], (TRLinienInfo{0x112233, 255, 3, 4, 5, 60}));
        EXPECT_EQ(v9->Linien[1].Alpha, 255);
    }
    {
        // Version 8: plain corners of size 20 as well.
        const auto v8 = ReadFeldRecord<TFeldRahmen>(OldRecord(8, r), 8);
        // Style 5 and size 60 of the first line are not written for version 8, so 0 and 20 are the
        // reader's own.
        EXPECT_EQ(v8->Linien[0], (TRLinienInfo{0x112233, 255, 3, 4, 0, 20}));
    }
    {
        // Before version 10 a colour 1 is transparent white.
        r.Color1 = 1;
        // An ordinary second colour beside it shows that only the value 1 is converted. r keeps
        // these changes for the blocks below.
        r.Color2 = 0x00FF00;
        const auto v9 = ReadFeldRecord<TFeldRahmen>(OldRecord(9, r), 9);
        EXPECT_EQ(v9->FuellungBlend.Colour1, 0xFFFFFF);
        EXPECT_EQ(v9->FuellungBlend.Alpha1, 0);
        EXPECT_EQ(v9->FuellungBlend.Alpha2, 255);
        EXPECT_TRUE(v9->FuellungBlend.Enabled);
    }
    {
        // Before version 8 the picture was background kind 3.
        r.FuellungArt = 3;
        // Version 7 stores no BildAnzeigen, so the true here comes from kind 3 alone, and the fill
        // kind goes to 0.
        const auto v7 = ReadFeldRecord<TFeldRahmen>(OldRecord(7, r), 7);
        EXPECT_EQ(v7->FuellungArt, 0);
        EXPECT_TRUE(v7->BildAnzeigen);
        EXPECT_FALSE(v7->RahmenAnBild);
        // Kind 1 is the counter-check: it passes through and turns no picture on.
        r.FuellungArt = 1;
        const auto v7b = ReadFeldRecord<TFeldRahmen>(OldRecord(7, r), 7);
        EXPECT_EQ(v7b->FuellungArt, 1);
        EXPECT_FALSE(v7b->BildAnzeigen);
    }
    {
        // Symbol and pattern frames before version 9 have no kind part.
        const TFeldRahmen defaults(nullptr, 0, 0, nullptr);
        OldRahmen symbol;
        symbol.RahmenArt = 2;
        // The record ends right after FuellungInnen, so the reader has to stop there and leave the
        // constructor's values.
        const auto s = ReadFeldRecord<TFeldRahmen>(OldRecord(8, symbol), 8);
        EXPECT_EQ(*s->SymbolFont, *defaults.SymbolFont);
        EXPECT_EQ(s->SymbolAbstand, 5);
        EXPECT_TRUE(s->SymbolDrehen);
        OldRahmen muster;
        muster.RahmenArt = 3;
        const auto m = ReadFeldRecord<TFeldRahmen>(OldRecord(8, muster), 8);
        EXPECT_EQ(m->Muster, defaults.Muster);
    }
    {
        // A picture frame: effect, width, fill, colour and an unknown pattern name, which is cleared.
        OldRahmen bild;
        bild.RahmenArt = 1;
        const auto v = ReadFeldRecord<TFeldRahmen>(
            [&] {
                // For kind 1 OldRecord stops after the shared values here. The part behind it
                // holds a string, so it is written to a stream of its own and the bytes are
                // joined.
                QByteArray bytes = OldRecord(9, bild);
                TMemoryStream stream;
                TWriter w(stream);
                for (int value : {2, 75, 2, 0x0000FF}) {
                    w.WriteInteger(value);
                }
                w.WriteString(QStringLiteral("Gibt es nicht"));
                return bytes + stream.Bytes();
            }(),
            9);
        EXPECT_EQ(v->BilderRahmenEffekt, 2);
        EXPECT_EQ(v->BilderRahmenBreite, 75);
        EXPECT_EQ(v->BilderRahmenFuellArt, 2);
        EXPECT_EQ(v->BilderRahmenFarbe, 0x0000FF);
        EXPECT_TRUE(v->BilderRahmenMuster.isEmpty());
    }
}

TEST_F(FeldRahmenTest, ALineFrameWithoutLinesReadsNothingPastItsListAndDrawsOnlyItsBackground)
{
    OldRahmen r;
    r.Lines.clear();
    r.FuellungArt = 4;
    // Both hatch colours are red, so the background is plain red whatever the pattern.
    r.Schraffur = OldLayout::Hatch{53, 0x0000FF, 255, 0x0000FF, 255};
    QByteArray bytes = OldRecord(12, r);
    const auto feld = ReadFeldRecord<TFeldRahmen>(bytes);  // the stream taken to its end, no further
    EXPECT_TRUE(feld->Linien.empty());
    // Paint() draws Feld, which has the area and size, so the settings read are carried over to
    // it.
    Feld->Assign(*feld);
    RenderSurface& s = Paint();
    // The background fills the whole frame rectangle, unclipped, with no line over it.
    EXPECT_EQ(s.At(X(Feld->PaintRect.Left) + 5, Y(Feld->PaintRect.Top) + 5), QColor(Qt::red));
    const TRect& f = Feld->FeldRect;
    // The field is 100 x 60 pixels; leaving out one at each edge asks for at least 98 x 58 = 5684
    // red ones.
    EXPECT_GE(s.Count(f, Qt::red, 8), ((f.Right - f.Left) / 10 - 2) * ((f.Bottom - f.Top) / 10 - 2));
    EXPECT_EQ(Feld->InnenRect, Feld->PaintRect);
}

TEST_F(FeldRahmenTest, ByteValuesOutOfRangeAreAReadError)
{
    // The frame kind, a line's corner style and its opacity, one past a byte and negative.
    const auto fails = [](const QByteArray& bytes, int version) {
        TMemoryStream stream(bytes);
        TReader reader(stream);
        reader.SetLayoutVersion(version);
        // The tag is read outside the check, so the expected error can only come from Read.
        std::unique_ptr<TFeldBasis> feld = CreateFeldByTag(reader.ReadInteger(), nullptr);
        EXPECT_THROW(feld->Read(reader), EReadError);
    };
    OldRahmen r;
    r.RahmenArt = 256;
    fails(OldRecord(12, r), 12);
    // A value is put back before the next one is spoilt, so that a record holds one fault at a
    // time.
    r.RahmenArt = 0;
    r.AusrichtungH = -1;
    fails(OldRecord(12, r), 12);
    r.AusrichtungH = 1;
    r.Lines = {{0, 1, 1, 300, 20, 255}};
    fails(OldRecord(12, r), 12);
    r.Lines = {{0, 1, 1, 0, 20, 1000}};
    fails(OldRecord(12, r), 12);
    r.Lines = {{0, 1, 1, 0, 20, 255}};
    r.Alpha1 = 256;
    fails(OldRecord(12, r), 12);
    // A line count beyond the stream.
    r.Alpha1 = 255;
    r.Lines.clear();
    QByteArray bytes = OldRecord(12, r);
    // The count is the last thing in this record and takes 2 bytes, a type byte and the 0. A count
    // of a million with nothing behind it takes its place, and reading must end in EReadError.
    bytes.chop(2);  // the count 0 taken away
    TMemoryStream tail;
    TWriter w(tail);
    w.WriteInteger(1000000);
    fails(bytes + tail.Bytes(), 12);
}

TEST_F(FeldRahmenTest, ThePictureFrameBandsAreFourQuadrilateralsLitByItsEffect)
{
    const TRect r{0, 0, 1000, 500};
    const auto v = BilderRahmenVierecke(r, 50);
    using P = TGPPointF;
    // The result is in the order left, top, right, bottom. Neighbours share the diagonal from the
    // outer corner to the inner one, here 0, 0 to 50, 50, so the corners are mitred without gap or
    // overlap.
    EXPECT_EQ(v[0], (std::array<P, 4>{P{0, 0}, P{50, 50}, P{50, 450}, P{0, 500}}));
    EXPECT_EQ(v[1], (std::array<P, 4>{P{0, 0}, P{1000, 0}, P{950, 50}, P{50, 50}}));
    EXPECT_EQ(v[2], (std::array<P, 4>{P{950, 50}, P{1000, 0}, P{1000, 500}, P{950, 450}}));
    EXPECT_EQ(v[3], (std::array<P, 4>{P{50, 450}, P{950, 450}, P{1000, 500}, P{0, 500}}));

    Feld->RahmenArt = raBild;
    Feld->BilderRahmenBreite = 100;
    Feld->BilderRahmenFarbe = 0x808080;
    // Mid-grey leaves room to go lighter and darker, and with its three channels equal the red one
    // is enough to read.
    const int grey = 0x80;
    // Middle of each band, in page coordinates: left, top, right, bottom.
    const TRect f = Feld->FeldRect;
    const std::array<QPoint, 4> bands{QPoint(f.Left + 50, f.Top + 300), QPoint(f.Left + 500, f.Top + 50),
                                      QPoint(f.Right - 50, f.Top + 300), QPoint(f.Left + 500, f.Bottom - 50)};
    // Repaints with the effect and reads one pixel in each band, 50 into its width of 100.
    const auto shade = [&](int effekt) {
        Feld->BilderRahmenEffekt = static_cast<quint8>(effekt);
        RenderSurface& s = Paint();
        std::array<int, 4> values{};
        for (int i = 0; i < 4; ++i) {
            values[i] = s.At(bands[i].x(), bands[i].y()).red();
        }
        EXPECT_TRUE(s.IsWhite(f.Left + 500, f.Top + 300));  // nothing inside
        return values;
    };
    EXPECT_EQ(shade(0), (std::array{grey, grey, grey, grey}));
    // Raised: white 48 on the left, 64 on top; black 48 right, 64 bottom.
    const int l48 = grey + (255 - grey) * 48 / 255, l64 = grey + (255 - grey) * 64 / 255;
    // With grey 128 the four come to 151, 159, 104 and 96; for instance 127 * 48 / 255 is 23 in
    // whole numbers and 128 + 23 = 151.
    const int d48 = grey - grey * 48 / 255, d64 = grey - grey * 64 / 255;
    const auto near = [](const std::array<int, 4>& got, const std::array<int, 4>& want) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i], want[i], 2) << i;
        }
    };
    near(shade(1), {l48, l64, d48, d64});
    // Effect 2 swaps the light and dark sides but keeps 48 for left and right and 64 for top and
    // bottom.
    near(shade(2), {d48, d64, l48, l64});
    EXPECT_EQ(Feld->InnenRect, (TRect{Feld->PaintRect.Left + 100, Feld->PaintRect.Top + 100,
                                      Feld->PaintRect.Right - 100, Feld->PaintRect.Bottom - 100}));
}

TEST_F(FeldRahmenTest, AFrameFittedToAPortraitPictureShrinksAcrossByItsAlignment)
{
    // A picture of 100 x 200 pixels fitted into the 1000 x 600 field is 300 wide.
    Feld->Bild->SetBitmap(*SolidBitmap(100, 200, Qt::blue));
    Feld->BildAnzeigen = true;
    Feld->RahmenAnBild = true;
    Feld->FuellungInnen = true;            // the lines' 23 around the picture
    const TRect pr{-500, -300, 500, 300};  // the paint rectangle about the field's centre
    const int d = 23;
    // The picture has to fit into what the frame leaves, 600 - 46 = 554 high, which at 1:2 makes
    // it about 277 wide and the frame around it about 323.
    const TRect p = Feld->Bild->GetBildRect(TRect{pr.Left + d, pr.Top + d, pr.Right - d, pr.Bottom - d});
    ASSERT_EQ(p.Bottom - p.Top, 600 - 2 * d);
    ASSERT_LT(p.Right - p.Left, 1000 - 2 * d);
    const int pw = p.Right - p.Left;
    const struct {
        quint8 H;
        int Left, Right;
    } cases[] = {
        {0, pr.Left, pr.Left + pw + 2 * d},
        {1, p.Left - d, p.Right + d},
        {2, pr.Right - pw - 2 * d, pr.Right},
    };
    for (const auto& c : cases) {
        // Fitting moves the left and right edges only: 0 keeps the left edge at -500, 1 centres
        // and 2 keeps the right edge at 500.
        Feld->BildAusrichtungH = c.H;
        const TRect r = Feld->FrameRect(pr);
        EXPECT_EQ(r, (TRect{c.Left, pr.Top, c.Right, pr.Bottom})) << int(c.H);
    }
    // Without the inside fill the frame has no thickness to keep around the picture.
    Feld->FuellungInnen = false;
    Feld->BildAusrichtungH = 0;
    // Now the picture gets the full 600 of height and is 300 wide, so the right edge lies at -500
    // + 300 = -200.
    const TRect q = Feld->Bild->GetBildRect(pr);
    EXPECT_EQ(Feld->FrameRect(pr).Right, pr.Left + (q.Right - q.Left));
    // A symbol frame is never fitted.
    Feld->RahmenArt = raSymbol;
    EXPECT_EQ(Feld->FrameRect(pr), pr);
}

TEST_F(FeldRahmenTest, TheBackgroundLiesUnderTheFirstLineOrInsideTheLast)
{
    Feld->FuellungArt = fkSchraffur;
    Feld->FuellungSchraffur = THatchInfo{53, 0xFF0000, 255, 0xFF0000, 255};
    // The first line takes 10 + 40 = 50 and the second 10 + 0. The first has corner style 4 of
    // size 200, the second style 13 of size 100.
    Feld->Linien = {TRLinienInfo{0x00FF00, 255, 10, 40, 4, 200}, TRLinienInfo{0x00FF00, 255, 10, 0, 13, 100}};
    const TRect f = Feld->FeldRect;
    {
        // Under the frame, clipped by the first line's hollow round corners.
        RenderSurface& s = Paint();
        // 30, 30 lies in the corner that the first outline cuts away; 30, 300 lies in the gap
        // between the lines, where the background shows.
        EXPECT_TRUE(s.IsWhite(f.Left + 30, f.Top + 30));
        EXPECT_EQ(s.At(f.Left + 300, f.Top + 300), QColor(Qt::blue));
        EXPECT_EQ(s.At(f.Left + 30, f.Top + 300), QColor(Qt::blue));
        // The lines left the inside 50 + 10 in.
        EXPECT_EQ(Feld->InnenRect, (TRect{Feld->PaintRect.Left + 60, Feld->PaintRect.Top + 60,
                                          Feld->PaintRect.Right - 60, Feld->PaintRect.Bottom - 60}));
    }
    {
        // Inside the last line, clipped by its style 13 outline: that rectangle inset by its corner size.
        Feld->FuellungInnen = true;
        RenderSurface& s = Paint();
        EXPECT_TRUE(s.IsWhite(f.Left + 30, f.Top + 300));
        // 130 is already inside the last line but still within the 100 that its outline steps
        // back; 200 is past it.
        EXPECT_TRUE(s.IsWhite(f.Left + 130, f.Top + 300));
        EXPECT_EQ(s.At(f.Left + 200, f.Top + 300), QColor(Qt::blue));
    }
}

TEST_F(FeldRahmenTest, BrokenPatternBandsFromAFileDrawPlainOrNothing)
{
    Feld->RahmenArt = raMuster;
    // Starts from a red band 10 thick and lets the case spoil it.
    const auto band = [](auto change) {
        TRMusterInfo b;
        b.Farbe = 0x0000FF;
        b.Dicke = 10;
        change(b);
        return b;
    };
    const struct {
        const char* Name;
        TRMusterInfo Band;
        bool Drawn;
    } cases[] = {
        {"length 0", band([](TRMusterInfo& b) { b.Laenge = 0; }), true},
        {"length negative", band([](TRMusterInfo& b) { b.Laenge = -100; }), true},
        {"colour step 0", band([](TRMusterInfo& b) { b.Verlauf = true, b.FarbAbstand = 0; }), true},
        {"no colours", band([](TRMusterInfo& b) { b.Verlauf = true, b.Farben.clear(); }), true},
        {"nine colours", band([](TRMusterInfo& b) { b.Verlauf = true, b.Farben.assign(9, 0xFF0000); }), true},
        {"one colour", band([](TRMusterInfo& b) { b.Verlauf = true, b.Farben = {0xFF0000}; }), true},
        {"negative step", band([](TRMusterInfo& b) { b.Verlauf = true, b.FarbAbstand = -50; }), true},
    };
    for (const auto& c : cases) {
        Feld->Muster = {c.Band};
        // Through the file, as a layout would bring it.
        const auto read = ReadFeldRecord<TFeldRahmen>(FeldRecord(*Feld));
        Feld->Assign(*read);
        RenderSurface& s = Paint();
        EXPECT_EQ(s.Count(Feld->FeldRect, Qt::red, 60) > 0, c.Drawn) << c.Name;
        // The gradient colours listed in the cases are blue, so no blue on the surface means that
        // the gradient was given up and the band drawn in its plain colour.
        EXPECT_EQ(s.Count(Feld->FeldRect, Qt::blue, 60), 0) << c.Name;
    }
}

TEST_F(FeldRahmenTest, AGradientBandRunsThroughItsColoursAndOneTooShortIsLeftOut)
{
    Feld->RahmenArt = raMuster;
    TRMusterInfo verlauf;
    verlauf.Dicke = 20;
    verlauf.Verlauf = true;
    verlauf.Farben = {0x0000FF, 0xFF0000};  // red and blue
    Feld->Muster = {verlauf};
    {
        RenderSurface& s = Paint();
        EXPECT_GT(s.Count(Feld->FeldRect, QColor(255, 0, 0), 60), 0);
        EXPECT_GT(s.Count(Feld->FeldRect, QColor(0, 0, 255), 60), 0);
        EXPECT_TRUE(s.IsWhite(Feld->FeldRect.Left + 500, Feld->FeldRect.Top + 300));
    }
    {
        // New colours show at the next paint.
        Feld->Muster[0].Farben = {0x00FF00, 0x00FF00};
        // Red gone after a change to Farben alone shows that the paint does not go on with colours
        // kept from the last one.
        RenderSurface& s = Paint();
        EXPECT_EQ(s.Count(Feld->FeldRect, QColor(255, 0, 0), 60), 0);
        EXPECT_GT(s.Count(Feld->FeldRect, QColor(0, 255, 0), 60), 0);
        Feld->Muster[0].Farben = {0x0000FF, 0xFF0000};
    }
    // A step so long that not one cycle fits: the band is not drawn and the
    // next band takes its place: on its baseline 20 + 20 + 25 in.
    Feld->Muster[0].FarbAbstand = 5000;
    TRMusterInfo gerade;
    gerade.Typ = 9;  // both excursions on the baseline: a straight line
    gerade.Dicke = 20;
    gerade.Farbe = 0x00FF00;
    Feld->Muster.push_back(gerade);
    RenderSurface& s = Paint();
    const TRect& f = Feld->FeldRect;
    EXPECT_EQ(s.Count(f, QColor(255, 0, 0), 60), 0);
    EXPECT_EQ(s.At(f.Left + 500, f.Top + 65), QColor(0, 255, 0));
    EXPECT_TRUE(s.IsWhite(f.Left + 500, f.Top + 65 + 140));
}

TEST_F(FeldRahmenTest, ASymbolFrameRepeatsItsCharacterAlongTheEdges)
{
    Feld->RahmenArt = raSymbol;
    Feld->SymbolFont->Color = 0x0000FF;
    for (const QString& font : {QStringLiteral("Wingdings"), QStringLiteral("Arial")}) {
        Feld->SymbolFont->Name = font;
        Feld->SymbolFont->Zeichen = QLatin1Char('l');
        RenderSurface& s = Paint();
        const TRect& f = Feld->FeldRect;
        const int top = s.NonWhite(TRect{f.Left, f.Top, f.Right, f.Top + 100});
        // The column strip starts and ends 150 from the corners, so that symbols of the top and
        // bottom rows are not counted in it.
        const int left = s.NonWhite(TRect{f.Left, f.Top + 150, f.Left + 100, f.Bottom - 150});
        EXPECT_EQ(s.Count(f, Qt::blue, 100), 0) << font.toStdString();
        EXPECT_GT(top, 20) << font.toStdString();
        EXPECT_GT(left, 5) << font.toStdString();
        EXPECT_TRUE(s.IsWhite(f.Left + 500, f.Top + 300)) << font.toStdString();
        const TRect& innen = Feld->InnenRect;
        // How far the inside moves in depends on the font's measures, so only the direction is
        // checked.
        EXPECT_GT(innen.Left, Feld->PaintRect.Left) << font.toStdString();
        EXPECT_LT(innen.Right, Feld->PaintRect.Right) << font.toStdString();
    }
}

TEST_F(FeldRahmenTest, TheMarginToTheEdgeInsetsTheFrameAndStaysOutOfTheRecord)
{
    Feld->InnerMargin = 40;
    Paint();
    // The three default lines take 23 more.
    EXPECT_EQ(Feld->InnenRect, (TRect{Feld->PaintRect.Left + 63, Feld->PaintRect.Top + 63,
                                      Feld->PaintRect.Right - 63, Feld->PaintRect.Bottom - 63}));
    TFeldRahmen copy(Front(), 0, 0, nullptr);
    copy.Assign(*Feld);
    // Assign carries the margin, the record does not: a field read back has 0, and the bytes are
    // the same with 40 as with 0.
    EXPECT_EQ(copy.InnerMargin, 40);
    const QByteArray bytes = FeldRecord(*Feld);
    EXPECT_EQ(ReadFeldRecord<TFeldRahmen>(bytes)->InnerMargin, 0);
    Feld->InnerMargin = 0;
    EXPECT_EQ(FeldRecord(*Feld), bytes);
}

TEST_F(FeldRahmenTest, AGraphicFrameWithoutAVerticalGraphicUsesTheOneGraphicAllRound)
{
    Feld->RahmenArt = raSymbol;
    Feld->SymbolQuelle = 1;
    // Without a gap, graphics of 100 x 100 follow each other along edges of 1000 and 600, so the
    // points 50 in from the edge hit one.
    Feld->SymbolAbstand = 0;
    Feld->CreateSymbolGrafikH();
    Feld->SymbolGrafikH->Metafile.LoadFromBytes(FilledWmf(0x0000FF));
    const TRect& f = Feld->FeldRect;
    {
        RenderSurface& s = Paint();
        EXPECT_EQ(s.At(f.Left + 50, f.Top + 50), QColor(Qt::red));
        EXPECT_EQ(s.At(f.Right - 50, f.Bottom - 50), QColor(Qt::red));
        EXPECT_EQ(s.At(f.Left + 50, f.Top + 250), QColor(Qt::red));
        EXPECT_EQ(s.At(f.Right - 50, f.Top + 250), QColor(Qt::red));
        EXPECT_TRUE(s.IsWhite(f.Left + 500, f.Top + 300));
        EXPECT_EQ(Feld->InnenRect, (TRect{Feld->PaintRect.Left + 100, Feld->PaintRect.Top + 100,
                                          Feld->PaintRect.Right - 100, Feld->PaintRect.Bottom - 100}));
    }
    // A vertical graphic of its own on the columns only.
    Feld->CreateSymbolGrafikV();
    Feld->SymbolGrafikV->Metafile.LoadFromBytes(FilledWmf(0xFF0000));
    RenderSurface& s = Paint();
    // The corners belong to the rows, so they stay red while the columns turn blue.
    EXPECT_EQ(s.At(f.Left + 50, f.Top + 50), QColor(Qt::red));
    EXPECT_EQ(s.At(f.Left + 50, f.Top + 250), QColor(Qt::blue));
    EXPECT_EQ(s.At(f.Right - 50, f.Top + 250), QColor(Qt::blue));
}

TEST_F(FeldRahmenTest, InOutlineModeOnlyTheKindNameIsShown)
{
    Feld->FuellungArt = fkSchraffur;
    DocState().gOutlineMode = true;
    // The default middle line is red, so a surface without red means that the frame itself was not
    // drawn.
    RenderSurface& s = Paint();
    // No red line: the grey box and the name.
    EXPECT_EQ(s.Count(Feld->FeldRect, Qt::red, 60), 0);
    EXPECT_GT(s.NonWhite(Feld->FeldRect), 0);
}

}  // namespace
