#include "FeldRecord.h"
#include "ModelFixture.h"
#include "OldLayoutBuilder.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "model/FeldFactory.h"
#include "model/FeldLinie.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

namespace {

// A line field at (1500, 300) on the front side, drawn on a picture of the
// page from (1400, 100) to (2600, 1300), half a millimetre a pixel.
class FeldLinieTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        Feld = std::make_unique<TFeldLinie>(Front(), 300, 1500, nullptr);
        Size(1000, 600);
    }
    void Size(int width, int height)
    {
        Feld->Width = width;
        Feld->Height = height;
        Feld->RecalcRect();
    }
    RenderSurface& Paint()
    {
        Surface = std::make_unique<RenderSurface>(1400, 100, 2600, 1300, 5);
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }
    // Red at the top of each band to yellow at its bottom.
    void VerticalBlend() { Feld->LinienBlend = TBlendInfo{clRed, 255, clYellow, 255, bfVert, true}; }

    std::unique_ptr<TFeldLinie> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

TEST_F(FeldLinieTest, DefaultsAndNames)
{
    EXPECT_EQ(Feld->FeldTyp, ftLinie);
    EXPECT_TRUE(Feld->Rotatable);
    EXPECT_EQ(Feld->LinienArt, laHorizontal);
    EXPECT_EQ(Feld->Dicke, 50);
    EXPECT_EQ(Feld->LinienBlend, (TBlendInfo{0x0000FF, 255, 0x00FFFF, 255, bfHorz, true}));
    EXPECT_EQ(Feld->MusterBlend, (TBlendInfo{0x00FFFF, 255, 0x0000FF, 255, bfHorz, true}));
    EXPECT_FALSE(Feld->Muster);
    const char* names[] = {"Linie: Rahmen", "horiz. Linie", "vert. Linie"};
    for (quint8 art = 0; art < 3; ++art) {
        Feld->LinienArt = art;
        QString name;
        Feld->GetName(name);
        EXPECT_EQ(name, QString::fromUtf8(names[art])) << int(art);
    }
}

TEST_F(FeldLinieTest, AThickLineInALowFieldShowsTheMiddleOfItsBand)
{
    // 5 mm thick in a field 3 mm high: the band runs from 1 mm above to 1 mm below the field.
    Size(1000, 30);
    VerticalBlend();
    RenderSurface& s = Paint();
    // Green rises from red at the band's top (y 290) to yellow at its bottom (y 340).
    EXPECT_NEAR(s.At(2000, 301).green(), 255 * 13 / 50, 20);
    EXPECT_NEAR(s.At(2000, 326).green(), 255 * 38 / 50, 20);
    EXPECT_TRUE(s.IsWhite(2000, 292));
    EXPECT_TRUE(s.IsWhite(2000, 336));
    EXPECT_TRUE(s.IsWhite(1490, 315));
}

TEST_F(FeldLinieTest, AFramesTopAndBottomBandsTakeTheCorners)
{
    Feld->LinienArt = laRahmen;
    VerticalBlend();
    RenderSurface& s = Paint();  // the field is (1500, 300) .. (2500, 900)
    const QColor yellowish(255, 230, 0), reddish(255, 25, 0);
    EXPECT_TRUE(Near(s.At(1505, 345), yellowish, 30));  // the top band's bottom, at the left edge
    EXPECT_TRUE(Near(s.At(2495, 345), yellowish, 30));
    EXPECT_TRUE(Near(s.At(1505, 355), reddish, 30));    // the left band's top
    EXPECT_TRUE(Near(s.At(2495, 855), reddish, 30));    // the bottom band's top, at the right edge
    EXPECT_TRUE(Near(s.At(2495, 845), yellowish, 30));  // the right band's bottom
    EXPECT_TRUE(s.IsWhite(2000, 600));
}

TEST_F(FeldLinieTest, PatternCells)
{
    Feld->Muster = true;
    Feld->MusterTyp = mtRechteck;
    // 100 / 200 / 200 on a 5 mm band: 10 x 5 mm figures every 20 mm.
    const std::vector<TRect> horz = Feld->HorzZellen(TRect{0, 0, 1000, 50}, false);
    ASSERT_EQ(horz.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(horz[i], (TRect{200 * i, 0, 200 * i + 100, 50})) << i;
    }
    const std::vector<TRect> back = Feld->HorzZellen(TRect{0, 0, 1000, 50}, true);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back.front(), (TRect{900, 0, 1000, 50}));
    EXPECT_EQ(back.back(), (TRect{100, 0, 200, 50}));
    // A vertical side of 95 mm holds four, centred.
    const std::vector<TRect> vert = Feld->VertZellen(TRect{0, 0, 50, 950}, false);
    ASSERT_EQ(vert.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vert[i], (TRect{0, 125 + 200 * i, 50, 225 + 200 * i})) << i;
    }
    const std::vector<TRect> up = Feld->VertZellen(TRect{0, 0, 50, 950}, true);
    ASSERT_EQ(up.size(), 4u);
    EXPECT_EQ(up.front(), vert.back());
    EXPECT_EQ(up.back(), vert.front());
    EXPECT_TRUE(Feld->VertZellen(TRect{0, 0, 50, 150}, false).empty());  // shorter than a step
    // A thicker pattern stands out of the band on both sides.
    Feld->MusterDicke = 200;
    EXPECT_EQ(Feld->HorzZellen(TRect{0, 0, 1000, 50}, false).front(), (TRect{0, -25, 200, 75}));
}

TEST_F(FeldLinieTest, APatternOfNoLengthGapOrStepDrawsTheBandAlone)
{
    Size(1000, 50);
    Feld->Muster = true;
    Feld->MusterTyp = mtOval;
    Feld->MusterBlend = TBlendInfo{clBlue, 255, clBlue, 255, bfColor1, true};
    struct {
        int Dicke, Laenge, Abstand;
    } const cases[] = {{100, 0, 200},    {100, 200, 0}, {100, -300, 200},
                       {100, 200, -200}, {0, 200, 200}, {-100, 200, 200}};
    for (const auto& c : cases) {
        Feld->MusterDicke = c.Dicke;
        Feld->MusterLaenge = c.Laenge;
        Feld->MusterAbstand = c.Abstand;
        EXPECT_TRUE(Feld->HorzZellen(TRect{0, 0, 1000, 50}, false).empty());
        EXPECT_TRUE(Feld->VertZellen(TRect{0, 0, 50, 1000}, true).empty());
        RenderSurface& s = Paint();
        EXPECT_EQ(s.Count(TRect{1500, 300, 2500, 350}, Qt::blue, 40), 0);
        EXPECT_FALSE(s.IsWhite(2000, 325));  // the band
    }
}

TEST_F(FeldLinieTest, FiguresAloneWithoutTheBackground)
{
    Size(1000, 50);
    Feld->Muster = true;
    Feld->MusterTyp = mtRechteck;
    Feld->MusterBlend = TBlendInfo{clBlue, 255, clBlue, 255, bfColor1, true};
    Feld->MitHintergrund = false;
    RenderSurface& alone = Paint();
    EXPECT_TRUE(Near(alone.At(1550, 325), Qt::blue, 8));  // the first figure
    EXPECT_TRUE(alone.IsWhite(1650, 325));                // the gap
    Feld->MitHintergrund = true;
    RenderSurface& both = Paint();
    EXPECT_TRUE(Near(both.At(1550, 325), Qt::blue, 8));
    EXPECT_FALSE(both.IsWhite(1650, 325));
    EXPECT_FALSE(Near(both.At(1650, 325), Qt::blue, 60));
}

TEST_F(FeldLinieTest, ATurnedLineIsDrawnTurned)
{
    Size(600, 100);  // centre (1800, 350)
    EXPECT_FALSE(Paint().IsWhite(1600, 350));
    Feld->SetDrehung(900);
    Feld->RecalcRect();
    RenderSurface& s = Paint();
    EXPECT_TRUE(s.IsWhite(1600, 350));
    EXPECT_FALSE(s.IsWhite(1800, 150));  // the line runs up and down now
    EXPECT_FALSE(s.IsWhite(1800, 550));
    EXPECT_EQ(Feld->HitTest(1800, 150), HitInside);  // as its hit region does
}

TEST_F(FeldLinieTest, RecordRoundTripAndOldVersions)
{
    Feld->LinienArt = laVertikal;
    Feld->Dicke = 33;
    Feld->MitHintergrund = false;
    Feld->LinienBlend = TBlendInfo{0x123456, 10, 0x654321, 20, bfConic, true};
    Feld->Muster = true;
    Feld->MusterTyp = mtSchraeg2;
    Feld->MusterBlend = TBlendInfo{0x111111, 30, 0x222222, 40, bfRectM, true};
    Feld->MusterDicke = 150;
    Feld->MusterLaenge = 120;
    Feld->MusterAbstand = 80;
    const QByteArray bytes = FeldRecord(*Feld);
    EXPECT_EQ(bytes.left(5), QByteArray("\x04\x06\xFF\x00\x00", 5));  // tag 0xFF06
    const auto read = ReadFeldRecord<TFeldLinie>(bytes);
    EXPECT_EQ(FeldRecord(*read), bytes);
    EXPECT_EQ(read->MusterBlend, Feld->MusterBlend);
    EXPECT_EQ(FeldRecord(static_cast<TFeldLinie&>(*CloneFeld(read.get()))), bytes);

    OldLayout::Linie linie;
    linie.LinienArt = 0;
    linie.Color1 = 1;  // transparent before version 10
    linie.Blend = 3;   // an old style index in versions 1 and 2, a kind later
    linie.MusterBlend = 5;
    linie.Muster = true;
    linie.MusterLaenge = 300;
    for (const int version : {1, 2, 3, 9, 10, 12}) {
        OldLayout::Builder builder(version);
        builder.LinieField(linie);
        const auto old = ReadFeldRecord<TFeldLinie>(builder.Bytes(), version);
        const std::string v = "version " + std::to_string(version);
        EXPECT_EQ(old->LinienArt, laRahmen) << v;
        EXPECT_TRUE(old->Muster) << v;
        EXPECT_EQ(old->MusterLaenge, 300) << v;
        EXPECT_EQ(old->LinienBlend.BlendType, version <= 2 ? bfHorz : bfVertM) << v;
        EXPECT_EQ(old->MusterBlend.BlendType, version <= 2 ? bfRectM : bfHorzM) << v;
        EXPECT_EQ(old->LinienBlend.Colour1, version >= 10 ? TColor(1) : clWhite) << v;
        EXPECT_EQ(old->LinienBlend.Alpha1, version >= 10 ? 255 : 0) << v;
        EXPECT_EQ(old->LinienBlend.Alpha2, 255) << v;
        EXPECT_TRUE(old->LinienBlend.Enabled) << v;
    }
}

}  // namespace
