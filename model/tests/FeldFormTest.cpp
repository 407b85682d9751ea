/*
 * Checks how a shape field paints, names itself and passes through its record, from the defaults
 * of a new field to records of old versions. A test changes the field's public values, calls Paint
 * and then reads either pixels from the surface or the text rectangle that painting left in the
 * field, so a changed value shows there after the next Paint. Positions on the surface are page
 * units of 0.1 mm, while TextRect counts from the field's centre. The record tests need no
 * surface: they turn the field into bytes, read them back and compare both bytes and values.
 */
#include "FeldRecord.h"
#include "ModelFixture.h"
#include "OldLayoutBuilder.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "model/FeldFactory.h"
#include "model/FeldForm.h"
#include "model/LayoutBereich.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// A shape field 60 x 40 mm at (1700, 300) on the front side, its centre at
// (2000, 500), drawn on a picture of the page from (1500, 100) to (2500, 1100).
class FeldFormTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The constructor takes the top before the left: 300 is the upper edge and 1700 the left
        // one. With the size set below, the field spans 1700 to 2300 across and 300 to 700 down.
        Feld = std::make_unique<TFeldForm>(Front(), 300, 1700, nullptr);
        Feld->Width = 600;
        Feld->Height = 400;
        Feld->RecalcRect();
    }
    // Each call replaces the surface, so a reference from an earlier call dangles afterwards. Take
    // what is needed from it, such as a count or a rectangle, before painting again. The page is
    // 1000 units wide and high: 5 units a pixel give an image of 200 by 200 pixels, 2 units give
    // 500 by 500.
    RenderSurface& Paint(int unitsPerPixel = 5)
    {
        Surface = std::make_unique<RenderSurface>(1500, 100, 2500, 1100, unitsPerPixel);
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }
    // Blue inside, a red outline 3 mm wide.
    void Colours()
    {
        // Both ends of the blend are the same opaque blue, so a probe can expect one colour
        // wherever it falls inside the shape.
        Feld->FuellungBlend = TBlendInfo{clBlue, 255, clBlue, 255, bfColor1, true};
        Feld->RahmenDicke = 30;
    }
    // A large own font for the text.
    void BigFont()
    {
        // While BereichFont is on, GetFont hands out the area's font, so the flag has to be off
        // for the values set here to count.
        Feld->BereichFont = false;
        Feld->Font.SetName(QStringLiteral("Arial"));
        Feld->Font.SetSize(40);
        Feld->Font.SetColor(clBlack);
    }
    QString Name() const
    {
        // The start text reveals whether GetName wrote anything: a kind without a name leaves it
        // in place and "vorher" comes back.
        QString name = QStringLiteral("vorher");
        Feld->GetName(name);
        return name;
    }

    std::unique_ptr<TFeldForm> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

// The smallest rectangle holding every pixel that is not white.
TRect InkBounds(const QImage& image)
{
    // Starts inside out, so the first ink pixel sets all four sides. Right and bottom are one past
    // the last pixel: a single pixel at (3, 4) gives {3, 4, 4, 5}. An all-white image keeps the
    // start values, with the right side less than the left. The result is in image pixels, not
    // page units.
    TRect ink{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                ink = TRect{std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                            std::max(ink.Bottom, y + 1)};
            }
        }
    }
    return ink;
}

TEST_F(FeldFormTest, ANewShapeIsAGreenRectangleWithARedOutlineAndTheAreasFont)
{
    EXPECT_EQ(Feld->FeldTyp, ftForm);
    EXPECT_FALSE(Feld->Rotatable);
    EXPECT_EQ(Feld->FormArt, faRechteck);
    EXPECT_EQ(Feld->FuellungArt, fkBlend);
    // A TColor holds red in its low byte and blue in its high one, so 0x0000FF below is red. This
    // blend runs from full green, 255, down to half green, 128.
    EXPECT_EQ(Feld->FuellungBlend, (TBlendInfo{0x00FF00, 255, 0x008000, 255, bfVert, true}));
    EXPECT_TRUE(Feld->Rahmen);
    EXPECT_EQ(Feld->RahmenDicke, 5);
    EXPECT_EQ(Feld->RahmenFarbe, TColor(0x0000FF));
    EXPECT_EQ(Feld->InnerMargin, 10);
    EXPECT_TRUE(Feld->BereichFont);
    // Compares addresses: the field hands out the area's font object itself, not a copy with equal
    // values.
    EXPECT_EQ(&Feld->GetFont(), &Front()->GetFont());
    EXPECT_EQ(Feld->Font.Name(), Front()->GetFont().Name());
    EXPECT_EQ(Name(), QStringLiteral("Rechteck"));

    RenderSurface& s = Paint(2);
    // The blend runs down the height of 400. At 310 it is 10 / 400 = 2.5 % of the way, so green is
    // about 255 - 0.025 x 127 = 252; at 690 it is 97.5 % of the way, about 131. The tolerance of
    // 16 covers the difference from the values listed.
    EXPECT_TRUE(Near(s.At(2000, 310), QColor(0, 250, 0), 16)) << s.At(2000, 310).name().toStdString();
    EXPECT_TRUE(Near(s.At(2000, 690), QColor(0, 132, 0), 16)) << s.At(2000, 690).name().toStdString();
    EXPECT_TRUE(Near(s.At(1702, 500), Red, 40)) << s.At(1702, 500).name().toStdString();  // inside the field
    EXPECT_TRUE(s.IsWhite(1694, 500));
    // The pen stays inside the field, the text goes inside the pen and the margin.
    EXPECT_EQ(Feld->TextRect, (TRect{-300 + 2 + 5 + 10, -200 + 2 + 5 + 10, 300 - 17, 200 - 17}));

    // Without the outline the shape fills the whole field and the text keeps the pen's room.
    Feld->Rahmen = false;
    RenderSurface& plain = Paint(2);
    // Both points lie at the same height, where the vertical blend has a single colour, so a
    // difference would mean that an outline is still drawn at the edge.
    EXPECT_TRUE(Near(plain.At(1701, 500), plain.At(1750, 500), 6));
    // With no outline the margin alone is taken off: 300 - 10 = 290 and 200 - 10 = 190.
    EXPECT_EQ(Feld->TextRect, (TRect{-290, -190, 290, 190}));
}

TEST_F(FeldFormTest, KindNames)
{
    // The order is that of the FormArt values, because the loop uses the index as the kind. A kind
    // inserted in the middle needs its name at the same place here.
    const char* names[FormArtCount] = {"Rechteck",
                                       "abgr. Rechteck",
                                       "Achteck",
                                       "Oval",
                                       "Ellipse",
                                       "Raute",
                                       "lieg. Sechseck",
                                       "steh. Sechseck",
                                       "Polygon",
                                       "Stern",
                                       "Stern-Polygon",
                                       "Kreuz",
                                       "Kreuz (Konvex)",
                                       "Kreuz (abgerundet)",
                                       "Parallelogramm",
                                       "Trapez",
                                       "Erhöhte Tafel",
                                       "Vertiefte Tafel",
                                       "diagonaler Streifen"};
    for (int kind = 0; kind < FormArtCount; ++kind) {
        Feld->FormArt = static_cast<quint8>(kind);
        // The name with the umlaut takes two bytes for that letter in UTF-8; read as Latin-1 it
        // would become two characters and not match.
        EXPECT_EQ(Name(), QString::fromUtf8(names[kind])) << kind;
    }
    // The names cover the kinds 0 to 18, so 19 is the first value without one.
    Feld->FormArt = 19;
    EXPECT_EQ(Name(), QStringLiteral("vorher"));
}

TEST_F(FeldFormTest, WhatDrawsNothing)
{
    // A kind out of range and a corner count of 0 or less (from a file): no shape, no text.
    Feld->SetText(QStringLiteral("Titel"));
    const TRect field{1700, 300, 2300, 700};
    // The first two cases pair a bad kind with a usable corner count, the others a good kind with
    // a bad count, so each input is tested by itself.
    struct {
        quint8 Kind;
        int Ecken;
    } const cases[] = {{19, 5}, {255, 5}, {faPolygon, 0}, {faStern, 0}, {faSternPolygon, -4}, {faStern, -1}};
    for (const auto& c : cases) {
        Feld->FormArt = c.Kind;
        Feld->Ecken = c.Ecken;
        EXPECT_EQ(Paint().NonWhite(field), 0) << int(c.Kind) << " " << c.Ecken;
    }
    // The counter-check: three corners do paint, so the zeros above do not come from a field that
    // paints nothing at all. At 5 units a pixel the field covers 120 x 80 = 9600 pixels, which
    // makes 1000 a low bar.
    Feld->FormArt = faPolygon;
    Feld->Ecken = 3;
    EXPECT_GT(Paint().NonWhite(field), 1000);
}

TEST_F(FeldFormTest, Plates)
{
    // A middle grey, 128 in each channel, leaves room both ways: the automatic bevels are expected
    // 24 lighter, at 152, and 24 darker, at 104.
    Feld->FuellungBlend = TBlendInfo{0x808080, 255, 0x808080, 255, bfColor1, true};
    Feld->Rahmen = false;
    const auto grey = [](RenderSurface& s, int x, int y) { return s.At(x, y).red(); };
    struct {
        quint8 Kind;
        bool Auto;
        QColor Left, Right;  // the light bevel on the left and top, the dark one on the right and bottom
    } const cases[] = {
        {faTafelErhoeht, true, QColor(152, 152, 152), QColor(104, 104, 104)},
        {faTafelVertieft, true, QColor(104, 104, 104), QColor(152, 152, 152)},
        {faTafelErhoeht, false, Red, Blue},
        {faTafelVertieft, false, Blue, Red},
    };
    // Set before the loop, so the automatic cases also show that the field's own bevel colours are
    // ignored while TafelAuto is on.
    Feld->TafelHell = clRed;
    Feld->TafelDunkel = clBlue;
    for (const auto& c : cases) {
        Feld->FormArt = c.Kind;
        Feld->TafelAuto = c.Auto;
        RenderSurface& s = Paint();
        const std::string what = std::to_string(c.Kind) + (c.Auto ? " auto" : " own");
        EXPECT_TRUE(Near(s.At(1720, 500), c.Left, 4)) << what << s.At(1720, 500).name().toStdString();
        EXPECT_TRUE(Near(s.At(2000, 320), c.Left, 4)) << what;
        EXPECT_TRUE(Near(s.At(2280, 500), c.Right, 4)) << what << s.At(2280, 500).name().toStdString();
        EXPECT_TRUE(Near(s.At(2000, 680), c.Right, 4)) << what;
        EXPECT_EQ(grey(s, 2000, 500), 128) << what;  // the face
    }
    // The text goes on the face, inside the margin.
    EXPECT_EQ(Feld->TextRect, (TRect{-240, -140, 240, 140}));
}

TEST_F(FeldFormTest, ThePentagramLeavesItsInnerPentagonOpenAndPutsTheTextThere)
{
    Colours();
    Feld->Width = Feld->Height = 600;  // centre (2000, 600)
    Feld->FormArt = faStern;
    Feld->RahmenDicke = 5;
    Feld->SetText(QStringLiteral("X"));
    RenderSurface& s = Paint();
    EXPECT_TRUE(Near(s.At(2000, 380), Blue, 8));    // the top arm
    // This point is 20 below the centre, where the X may be drawn, so the test asks for "not blue"
    // instead of white.
    EXPECT_FALSE(Near(s.At(2000, 620), Blue, 80));  // the middle is not filled
    // The inner pentagon of radius 0.382 x 298 = 114, less the inner margin.
    const TRect t = Feld->TextRect;
    EXPECT_GE(t.Left, -114);
    EXPECT_LE(t.Right, 114);
    // With an arm pointing up, the inner pentagon stands on its point. Its flat top edge is 114 x
    // cos 36° = 92 above the centre and its point 114 below. Less the margin of 10 that is about
    // -82 and 104, which the limits for top and bottom enclose.
    EXPECT_GE(t.Top, -100);
    EXPECT_LE(t.Bottom, 114);
    EXPECT_LT(t.Top, -60);
    EXPECT_GT(t.Bottom, 80);
}

TEST_F(FeldFormTest, TextEffectsAndStacking)
{
    // With neither fill nor outline, whatever is not white belongs to the text, and InkBounds
    // measures the letters alone.
    Feld->FuellungArt = fkKeine;
    Feld->Rahmen = false;
    Feld->Width = Feld->Height = 600;
    BigFont();
    Feld->SetText(QStringLiteral("AB"));
    EXPECT_FALSE(Feld->TextInfo.TrimWord);
    const TRect ink = InkBounds(Paint().Image());
    EXPECT_GT(ink.Right - ink.Left, ink.Bottom - ink.Top);

    // Two letters stacked: the first above the second.
    Feld->TextInfo.Senkrecht = true;
    RenderSurface& stacked = Paint();
    const TRect tall = InkBounds(stacked.Image());
    EXPECT_GT(tall.Bottom - tall.Top, 1.5 * (tall.Right - tall.Left));

    // A text with a line break cuts at words and is never stacked.
    Feld->SetText(QStringLiteral("AB\n\rCD"));
    // SetText derives TrimWord from the text: "AB" left it off, the line break turns it on.
    // Senkrecht is still set at this point, yet the text has to come out in lines.
    EXPECT_TRUE(Feld->TextInfo.TrimWord);
    const TRect lines = InkBounds(Paint().Image());
    // The stacked column is one letter wide and these lines are two, so a factor of one and a half
    // tells the two layouts apart.
    EXPECT_GT(lines.Right - lines.Left, (tall.Right - tall.Left) * 3 / 2);

    // The shadow: half-transparent black below right of the letters.
    Feld->TextInfo.Senkrecht = false;
    Feld->SetText(QStringLiteral("AB"));
    const TRect field{2000 - 300, 300, 2300, 900};
    const QColor shade(128, 128, 128);
    // Black at half strength over white gives about 128. Smoothed edges of plain letters may hold
    // such greys too, so the count without a shadow is the base for the comparison and need not be
    // 0.
    const int plain = Paint().Count(field, shade, 30);
    Feld->SchriftInfo.Effekt = seSchattiert;
    Feld->SchriftInfo.Staerke = 20;
    const int shadowed = Paint().Count(field, shade, 30);
    EXPECT_GT(shadowed, 3 * plain) << plain << " " << shadowed;
}

TEST_F(FeldFormTest, PaintingTheStripeLeavesTheTextSettingsAlone)
{
    Feld->FormArt = faDiagStreifen;
    Feld->SetText(QStringLiteral("Neu"));
    Feld->TextInfo.Senkrecht = true;
    Feld->TextInfo.Winkel = 0;
    // The whole record is kept, so a change that Paint makes to any saved value shows up, not just
    // one to the two settings read back below.
    const QByteArray before = FeldRecord(*Feld);
    Paint();
    EXPECT_TRUE(Feld->TextInfo.Senkrecht);
    EXPECT_EQ(Feld->TextInfo.Winkel, 0);
    EXPECT_EQ(FeldRecord(*Feld), before);
    // The text went along the stripe, within the pen and the margin.
    const TRect r{-298, -198, 298, 198};
    // The expected place comes from DiagonalStreifen itself, so this checks what Paint does with
    // the result, not the geometry of the stripe.
    const TRect along = DiagonalStreifen(r, 3, 33).TextRect;
    // The outline rectangle was already drawn in by 2, half the pen; the pen of 5 and the margin
    // of 10 make up the 15 here.
    EXPECT_EQ(Feld->TextRect, (TRect{along.Left + 15, along.Top + 15, along.Right - 15, along.Bottom - 15}));
}

// Each shape, filled blue with a red pen 3 mm wide in a field 60 x 40 mm,
// probed in, on and outside its outline (offsets from the field's centre).
TEST_F(FeldFormTest, EveryShapeProbedInsideOnAndOutsideItsOutline)
{
    Colours();
    struct Probe {
        quint8 Kind;
        TPoint Inside, On, Outside;
    };
    // The pen of 30 is drawn in by half its width, so its middle line runs 285 beside the centre
    // and 185 above it. The diamond's edge from (-285, 0) to (0, -185) thus has its midpoint near
    // (-142, -92). Stars and the rounded crosses are probed for fill away from the centre, and the
    // stripe's outline passes through the centre itself. Outside points lie within the field where
    // the shape leaves room; the rectangle and the plates leave none, so theirs is 30 above the
    // top edge.
    const Probe probes[] = {
        {faRechteck, {0, 0}, {0, -185}, {0, -230}},
        {faAbgerRechteck, {0, 0}, {-285, 0}, {-280, -180}},
        {faAchteck, {0, 0}, {0, -185}, {-275, -175}},
        {faOval, {0, 0}, {0, -185}, {-280, -180}},
        {faEllipse, {0, 0}, {285, 0}, {-250, -150}},
        {faRaute, {0, 0}, {-142, -92}, {-200, -150}},
        {faSechseckLiegend, {0, 0}, {0, -185}, {-250, -150}},
        {faSechseckStehend, {0, 0}, {-142, -92}, {-200, -150}},
        {faPolygon, {0, 0}, {0, -180}, {-250, -150}},
        {faStern, {0, -120}, {0, -180}, {-250, -150}},
        {faSternPolygon, {0, -100}, {0, -180}, {-100, -120}},
        {faKreuz, {0, 0}, {0, -185}, {-250, -150}},
        {faKreuzKonvex, {-200, -100}, {0, -185}, {-250, -150}},
        {faKreuzRund, {-200, -100}, {0, -185}, {-270, -170}},
        {faParallelogramm, {0, 0}, {200, -185}, {-250, -150}},
        {faTrapez, {0, 0}, {0, -185}, {-250, -150}},
        {faTafelErhoeht, {0, 0}, {0, -185}, {0, -230}},
        {faTafelVertieft, {0, 0}, {0, -185}, {0, -230}},
        {faDiagStreifen, {61, 10}, {0, 0}, {-250, -150}},
    };
    // A stored turn does not turn the shape: the kind is not turnable, its
    // handles stay upright too.
    for (const int drehung : {0, 300}) {
        Feld->SetDrehung(drehung);
        for (const Probe& p : probes) {
            Feld->FormArt = p.Kind;
            RenderSurface& s = Paint();
            const auto at = [&](const TPoint& d) { return s.At(2000 + d.X, 500 + d.Y); };
            const std::string what = std::to_string(p.Kind) + " turned " + std::to_string(drehung);
            EXPECT_TRUE(Near(at(p.Inside), Blue, 8)) << what << " in " << at(p.Inside).name().toStdString();
            EXPECT_TRUE(Near(at(p.On), Red, 40)) << what << " on " << at(p.On).name().toStdString();
            EXPECT_EQ(at(p.Outside), QColor(Qt::white))
                << what << " out " << at(p.Outside).name().toStdString();
        }
    }
}

TEST_F(FeldFormTest, RecordRoundTrip)
{
    // Where the tests show a default, the value set here differs from it, for example Prozent 60
    // against 25, so a value lost on the way cannot pass as its default.
    Feld->FormArt = faDiagStreifen;
    Feld->KeepSquare = true;
    Feld->Rundung = 70;
    Feld->Ecken = 7;
    Feld->FormDrehung = -30;
    Feld->Schaerfe = 80;
    Feld->KrRelativ = false;
    Feld->Prozent = 60;
    Feld->TafelBreite = 33;
    Feld->TafelAuto = false;
    Feld->TafelHell = 0x112233;
    Feld->TafelDunkel = 0x445566;
    Feld->StreifenPos = 1;
    Feld->StreifenHoehe = 20;
    Feld->StreifenReserve = 12;
    Feld->BereichFont = false;
    Feld->Font.SetName(QStringLiteral("Courier New"));
    Feld->Font.SetSize(14);
    Feld->SchriftInfo.Effekt = seRelief;
    Feld->SetText(QStringLiteral("Zwei\n\rZeilen"));
    Feld->InnerMargin = 25;
    Feld->TextInfo.Winkel = 900;
    Feld->Rahmen = false;
    Feld->RahmenDicke = 12;
    Feld->RahmenFarbe = 0x00FF00;
    Feld->RahmenStil = 3;
    Feld->FuellungArt = fkSchraffur;
    Feld->FuellungBlend = TBlendInfo{0x123456, 10, 0x654321, 20, bfConic, true};
    Feld->FuellungMuster = QStringLiteral("Entfernt");
    Feld->FuellungSchraffur = THatchInfo{7, 0x111111, 30, 0x222222, 40};
    const QByteArray bytes = FeldRecord(*Feld);
    // The length is passed because the literal holds zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(bytes.left(5), QByteArray("\x04\x05\xFF\x00\x00", 5));  // tag 0xFF05
    const auto read = ReadFeldRecord<TFeldForm>(bytes);
    EXPECT_EQ(FeldRecord(*read), bytes);
    EXPECT_FALSE(read->IsNew);
    // Equal bytes alone would not reveal a value that both writing and reading leave out, so a
    // selection is also compared one by one.
    EXPECT_EQ(read->StreifenPos, 1);
    EXPECT_EQ(read->StreifenReserve, 12);
    EXPECT_EQ(read->Text, Feld->Text);
    EXPECT_TRUE(read->TextInfo.TrimWord);
    EXPECT_EQ(read->RahmenStil, 3);
    EXPECT_EQ(read->FuellungBlend, Feld->FuellungBlend);
    EXPECT_EQ(read->FuellungSchraffur, Feld->FuellungSchraffur);
    EXPECT_EQ(read->FuellungMuster, QStringLiteral("Entfernt"));
    // No bitmap is found for this pattern name, but the name itself survives, so saving again does
    // not lose it.
    EXPECT_EQ(read->FuellungMusterBitmap, nullptr);
    EXPECT_EQ(read->Font.Name(), QStringLiteral("Courier New"));

    // The stripe's three values go with the stripe only.
    Feld->FormArt = faStern;
    const auto star = ReadFeldRecord<TFeldForm>(FeldRecord(*Feld));
    // The field still holds 1 and 12 at this point. The star's record leaves them out, and the
    // reader falls back on 3 and 45.
    EXPECT_EQ(star->StreifenPos, 3);
    EXPECT_EQ(star->StreifenReserve, 45);

    // A clone copies everything.
    const std::unique_ptr<TFeldBasis> clone = CloneFeld(read.get());
    EXPECT_EQ(FeldRecord(static_cast<TFeldForm&>(*clone)), bytes);
}

TEST_F(FeldFormTest, OldVersions)
{
    OldLayout::Form form;
    form.FormArt = faKreuz;
    form.Rundung = 80;
    form.Ecken = 6;
    form.Text = QStringLiteral("Alt\rText");
    form.InnerMargin = 15;
    form.Layout.Umbrechen = true;
    form.Layout.Winkel = 450;
    form.RahmenDicke = 9;
    form.RahmenStil = 2;
    form.FuellColor1 = 1;  // transparent before version 10
    form.FuellOldStyle = 3;
    form.FuellBlend = 4;
    form.FuellungSchraffur = OldLayout::Hatch{9, 0x010203, 40, 0x040506, 50};
    // The versions stand on both sides of the limits at 3 and 10, where the expected results
    // change: 1 and 2, then 3 to 9, then 10 and later.
    for (const int version : {1, 2, 3, 8, 9, 10, 11, 12}) {
        OldLayout::Builder builder(version);
        builder.FormField(form);
        // The reader is told the version and has to get the one the builder wrote, since the
        // expected values depend on it.
        const auto read = ReadFeldRecord<TFeldForm>(builder.Bytes(), version);
        const std::string v = "version " + std::to_string(version);
        EXPECT_EQ(read->FormArt, faKreuz) << v;
        EXPECT_EQ(read->Rundung, 80) << v;
        EXPECT_EQ(read->Ecken, 6) << v;
        EXPECT_EQ(read->Text, form.Text) << v;
        EXPECT_EQ(read->InnerMargin, 15) << v;
        EXPECT_TRUE(read->TextInfo.Umbrechen) << v;
        EXPECT_EQ(read->TextInfo.Winkel, 450) << v;
        EXPECT_EQ(read->RahmenDicke, 9) << v;
        EXPECT_EQ(read->FuellungBlend.BlendType, bfHorz) << v;
        EXPECT_TRUE(read->FuellungBlend.Enabled) << v;
        // Dash styles from version 10: a version-9 shape has a solid outline.
        EXPECT_EQ(read->RahmenStil, version >= 10 ? 2 : 0) << v;
        if (version >= 10) {
            EXPECT_EQ(read->FuellungBlend.Colour1, TColor(1)) << v;
            EXPECT_EQ(read->FuellungSchraffur, (THatchInfo{9, 0x010203, 40, 0x040506, 50})) << v;
        } else if (version >= 3) {
            // From version 3 to 9 the colour value 1 marks "no colour" and is read as white with
            // alpha 0. In versions 1 and 2, and from 10 on, the same 1 stays an ordinary colour.
            EXPECT_EQ(read->FuellungBlend.Colour1, clWhite) << v;
            EXPECT_EQ(read->FuellungBlend.Alpha1, 0) << v;
            // The hatch set in the form is not expected here: these versions yield this fixed one
            // whatever the form holds.
            EXPECT_EQ(read->FuellungSchraffur, (THatchInfo{53, 0x00BFBF, 255, 0x8CE6F0, 255})) << v;
        } else {
            // The oldest records keep colours opaque and the newer values at their defaults.
            EXPECT_EQ(read->FuellungBlend.Colour1, TColor(1)) << v;
            EXPECT_EQ(read->FuellungBlend.Alpha1, 255) << v;
            EXPECT_TRUE(read->KrRelativ) << v;
            EXPECT_EQ(read->Prozent, 25) << v;
            EXPECT_TRUE(read->TextInfo.TrimWord) << v;  // the text holds a carriage return
        }
    }
}

}  // namespace
