/*
 * Paints picture fields onto an in-memory image of the page and samples its pixels at page
 * coordinates, and also sends their stored records through memory streams. The fixture builds one
 * field, the tests set its properties, and Paint draws it on a new surface that replaces the one
 * before. Record and ReadBack form the second path: a field becomes bytes and the bytes become a
 * field again, with the layout version deciding how they are read. Printing and outline mode are
 * flags in the shared document state, so a test that sets one switches it back before it ends.
 */
#include "ModelFixture.h"
#include "OldLayoutBuilder.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "model/DocumentState.h"
#include "model/FeldBild.h"
#include "model/FeldFactory.h"
#include "model/FeldResources.h"
#include "model/Felder.h"
#include "model/LayoutFile.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

namespace {

const QColor Green(0, 160, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// A picture field 60 x 40 mm at (1700, 300) on the front side, drawn on a
// picture of the page from (1500, 100) to (2500, 1100), 1 mm a pixel.
class FeldBildTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The top edge comes before the left edge here. Lengths are tenths of a millimetre, so a
        // width of 600 is the 60 mm named above.
        Feld = std::make_unique<TFeldBild>(Front(), 300, 1700, nullptr);
        Feld->Width = 600;
        Feld->Height = 400;
        Feld->RecalcRect();
    }
    // The field painted over a page filled with Page.
    RenderSurface& Paint(const QColor& page = Qt::white)
    {
        // Assigning the new surface destroys the previous one, so a reference returned by an
        // earlier call dangles; read its pixels before painting again. At 10 units a pixel the
        // 1000 x 1000 unit section becomes 100 x 100 pixels.
        Surface = std::make_unique<RenderSurface>(1500, 100, 2500, 1100, 10);
        if (page != QColor(Qt::white)) {
            Surface->Graphics().FillRectangleRect(TGPSolidBrush(0xFF000000 | page.rgb()),
                                                  TRect{1500, 100, 2500, 1100});
        }
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }
    static QByteArray Record(const TFeldBild& feld)
    {
        TMemoryStream stream;
        TWriter writer(stream);
        feld.Write(writer);
        return stream.Bytes();
    }
    // Consumes the leading tag first, because it selects the class to create and the field's own
    // Read starts behind it. The version has to be set on the reader before that Read, and it must
    // match the version the bytes were written in.
    static std::unique_ptr<TFeldBild> ReadBack(const QByteArray& bytes, int version = 12)
    {
        TMemoryStream stream(bytes);
        TReader reader(stream);
        reader.SetLayoutVersion(version);
        auto feld = CreateFeldByTag(reader.ReadInteger(), nullptr);
        feld->Read(reader);
        // A leftover byte would mean that Read skipped a value, which could go unnoticed in the
        // comparisons but would shift whatever follows in a real layout.
        EXPECT_EQ(stream.Remaining(), 0);
        // The cast is unchecked, so the helper may be given only records whose tag belongs to a
        // picture field.
        return std::unique_ptr<TFeldBild>(static_cast<TFeldBild*>(feld.release()));
    }

    std::unique_ptr<TFeldBild> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

TEST_F(FeldBildTest, ANewFieldShowsItsEmptyPictureOnScreenOnly)
{
    EXPECT_EQ(Feld->FeldTyp, ftBild);
    EXPECT_TRUE(Feld->Rotatable);
    QString name;
    Feld->GetName(name);
    EXPECT_EQ(name, QStringLiteral("Bild-Feld"));
    EXPECT_FALSE(Feld->Vignette);
    EXPECT_EQ(Feld->VignetteArt, vaWeiss);
    EXPECT_EQ(Feld->VignetteReserve, 5);
    EXPECT_EQ(Feld->VignetteFarbe, TColor{0x0000FF});
    EXPECT_EQ(Feld->VignetteForm, 17);
    EXPECT_EQ(Feld->Deckung, 100);
    EXPECT_EQ(Feld->Transparenz, 100);
    EXPECT_EQ(Feld->DeckungGrau, TColor{0});
    EXPECT_EQ(Feld->TransparenzGrau, TColor{0xFFFFFF});
    EXPECT_TRUE(Feld->Bild->IsEmpty());
    // The field covers 60 x 40 = 2400 pixels, since one pixel is 10 x 10 units. Subtracting the
    // pure white ones leaves the painted ones, and more than 100 must remain for the placeholder
    // to count as visible.
    EXPECT_GT(400 * 600 / 100 - Paint().Count(TRect{1700, 300, 2300, 700}, Qt::white, 0), 100);
    DocState().gDrucken = true;
    EXPECT_EQ(Paint().Count(TRect{1700, 300, 2300, 700}, Qt::white, 0), 60 * 40);
    DocState().gDrucken = false;
}

TEST_F(FeldBildTest, GreyValuesFollowThePercentages)
{
    struct Case {
        int Percent;
        TColor Deckung, Transparenz;
    };
    // The expected greys follow truncating division: 255 * (100 - p) div 100 for Deckung and 255 *
    // p div 100 for Transparenz. At 1 percent that gives 252 (0xFC) and 2 (0x02), which do not add
    // up to 255, so neither can be derived from the other by inversion.
    for (const Case c : {Case{100, 0, 0xFFFFFF}, Case{0, 0xFFFFFF, 0}, Case{50, 0x7F7F7F, 0x7F7F7F},
                         Case{1, 0xFCFCFC, 0x020202}}) {
        Feld->SetDeckung(c.Percent);
        Feld->SetTransparenz(c.Percent);
        EXPECT_EQ(Feld->Deckung, c.Percent);
        EXPECT_EQ(Feld->Transparenz, c.Percent);
        EXPECT_EQ(Feld->DeckungGrau, c.Deckung) << c.Percent;
        EXPECT_EQ(Feld->TransparenzGrau, c.Transparenz) << c.Percent;
    }
}

// A 2:1 picture, left half green and right half red, in the 3:2 field.
TEST_F(FeldBildTest, FittingModes)
{
    ASSERT_TRUE(Feld->Bild->SetBitmap(*MakeBitmap(40, 20, [](QPainter& p) {
        p.fillRect(0, 0, 20, 20, Green);
        p.fillRect(20, 0, 20, 20, Red);
    })));
    struct Probe {
        int X, Y;
        QColor Colour;
    };
    struct Case {
        quint8 Mode;
        std::vector<Probe> Probes;
    };
    // The box is centred on (2000, 500). At original size the picture spans 1900 to 2100 by 450 to
    // 550, so 1880 and 430 fall just outside. Filling the height scales it to 800 x 400 and cuts
    // 100 units off each side, which leaves green at 1710 and red at 2290.
    const Case cases[] = {
        // 5 units a pixel: 200 x 100 in the middle.
        {biOriginal, {{1950, 500, Green}, {2050, 500, Red}, {1880, 500, Qt::white}, {2000, 430, Qt::white}}},
        // Full width, 600 x 300, bands above and below.
        {biOptimal, {{1710, 500, Green}, {2290, 500, Red}, {2000, 330, Qt::white}, {2000, 670, Qt::white}}},
        {biBreite, {{1710, 500, Green}, {2290, 500, Red}, {2000, 330, Qt::white}}},
        // The height fills: the middle part of the picture over the whole box.
        {biHoehe, {{1710, 310, Green}, {2290, 690, Red}}},
        {biAusfuellend, {{1710, 310, Green}, {2290, 690, Red}}},
    };
    for (const Case& c : cases) {
        Feld->Bild->BildFormat = c.Mode;
        RenderSurface& s = Paint();
        for (const Probe& p : c.Probes) {
            // The tolerance of 24 leaves room for the slight colour shifts of JPEG storage and
            // scaling while still telling green, red and white apart.
            EXPECT_TRUE(Near(s.At(p.X, p.Y), p.Colour, 24))
                << "mode " << int{c.Mode} << " at " << p.X << ", " << p.Y << ": "
                << s.At(p.X, p.Y).name().toStdString();
        }
    }
}

TEST_F(FeldBildTest, VignetteFadesIntoItsTarget)
{
    ASSERT_TRUE(Feld->Bild->SetBitmap(*SolidBitmap(60, 40, Green)));
    Feld->Bild->BildFormat = biAusfuellend;
    Feld->Vignette = true;
    struct Case {
        quint8 Art;
        QColor Edge;
    };
    // Elliptic: the picture in the middle, the fade target in the corners;
    // with the background nothing is painted under the picture.
    for (const Case c : {Case{vaWeiss, Qt::white}, Case{vaSchwarz, Qt::black}, Case{vaFarbe, Red},
                         Case{vaHintergrund, Blue}}) {
        Feld->VignetteArt = c.Art;
        // TColor keeps red in its lowest byte, so this is the red that the vaFarbe case expects at
        // the edge, not blue.
        Feld->VignetteFarbe = 0x0000FF;
        RenderSurface& s = Paint(Blue);
        EXPECT_TRUE(Near(s.At(2000, 500), Green, 24)) << int{c.Art} << s.At(2000, 500).name().toStdString();
        // The probe lies in the field's first pixel, where the fade should be almost complete. It
        // gets a wider tolerance than the centre because a trace of the picture may remain.
        EXPECT_TRUE(Near(s.At(1705, 305), c.Edge, 40)) << int{c.Art} << s.At(1705, 305).name().toStdString();
        EXPECT_TRUE(Near(s.At(1600, 200), Blue, 0)) << "outside the field";
    }
    // 0 % and 0 %: the picture vanishes in the middle and shows at the edge.
    Feld->VignetteArt = vaWeiss;
    // Zero for both exchanges the two greys: Deckung becomes 0xFFFFFF and Transparenz 0, the
    // reverse of their values at 100 percent. The fade therefore runs the other way.
    Feld->SetDeckung(0);
    Feld->SetTransparenz(0);
    RenderSurface& inverse = Paint();
    EXPECT_TRUE(Near(inverse.At(2000, 500), Qt::white, 24));
    EXPECT_TRUE(Near(inverse.At(1705, 305), Green, 40));
    // A vertical form fades from the top (edge) to the bottom (centre).
    Feld->SetDeckung(100);
    Feld->SetTransparenz(100);
    Feld->VignetteForm = bfVert;
    RenderSurface& linear = Paint();
    EXPECT_TRUE(Near(linear.At(2000, 305), Qt::white, 24));
    EXPECT_TRUE(Near(linear.At(2000, 695), Green, 24));
}

// The bottom-left colour is keyed out and the page shows through.
TEST_F(FeldBildTest, TransparentColourShowsThePage)
{
    // One picture pixel covers 10 x 10 units. The key colour comes from the bottom-left pixel,
    // which is red, and the probe at (1750, 650) hits picture pixel (5, 35), also red. The centre
    // hits (30, 20) inside the green block, which has to stay opaque.
    ASSERT_TRUE(Feld->Bild->SetBitmap(*MakeBitmap(60, 40, [](QPainter& p) {
        p.fillRect(0, 0, 60, 40, Red);
        p.fillRect(20, 10, 20, 20, Green);
    })));
    Feld->Bild->BildFormat = biAusfuellend;
    Feld->Bild->Transparent = true;
    RenderSurface& s = Paint(Blue);
    EXPECT_TRUE(Near(s.At(1750, 650), Blue, 24));
    EXPECT_TRUE(Near(s.At(2000, 500), Green, 24));
    // The counter-check: with keying off the same spot is red again, so the blue seen before came
    // from the page and not from the picture.
    Feld->Bild->Transparent = false;
    EXPECT_TRUE(Near(Paint(Blue).At(1750, 650), Red, 24));
}

TEST_F(FeldBildTest, OutlineShowsThePicturesDescription)
{
    Feld->Bild->Datei = QStringLiteral("Urlaub.jpg");
    QString info;
    Feld->GetInfoText(0, info);
    EXPECT_EQ(info, QStringLiteral("Urlaub.jpg"));
    DocState().gOutlineMode = true;
    RenderSurface& outline = Paint();
    // The same box and text drawn by hand.
    RenderSurface expected(1500, 100, 2500, 1100, 10);
    const GraphicsState state = Feld->BeginPaint(expected.Graphics());
    // The qualified call bypasses the override in the picture field, so just the base class part
    // is drawn and the caption can be added by hand.
    Feld->TFeldBasis::Paint(expected.Graphics());
    const TFeldResources& r = FeldResources();
    expected.Graphics().DrawString(QStringLiteral("<Bild: Urlaub.jpg>"), r.OutlineFont,
                                   RectToGPRectF(Feld->PaintRect), &r.OutlineFormat, r.OutlineBrush);
    expected.Graphics().Restore(state);
    EXPECT_EQ(outline.Image(), expected.Image());
    // Outline mode stays on until both images exist, so the base class paints under the same mode
    // in each of them.
    DocState().gOutlineMode = false;

    // With the database as source, the description comes from the two numbers and no longer from
    // Datei, although the file name is still set.
    Feld->Bild->Quelle = bqDatenbank;
    Feld->Bild->AufnNr = 2;
    Feld->Bild->BildNr = 7;
    Feld->GetInfoText(0, info);
    EXPECT_EQ(info, QStringLiteral("2 / 7"));
}

// Every value comes back, the JPEG bytes unchanged, and the record written
// again is the same.
TEST_F(FeldBildTest, RecordRoundTrip)
{
    ASSERT_TRUE(Feld->Bild->SetBitmap(*SolidBitmap(30, 20, Green)));
    const QByteArray jpeg = Feld->Bild->Daten.Bytes();
    Feld->Bild->Datei = QStringLiteral("Bild.jpg");
    // These values all differ from the defaults of a new field, such as 5 for the reserve and 17
    // for the form, so one that Write or Read left out would show up as its default.
    Feld->Vignette = true;
    Feld->VignetteArt = vaFarbe;
    Feld->VignetteFarbe = 0x123456;
    Feld->VignetteReserve = 9;
    Feld->VignetteForm = 6;
    Feld->SetDeckung(70);
    Feld->SetTransparenz(30);
    Feld->SetDrehung(450);
    const QByteArray bytes = Record(*Feld);
    const auto read = ReadBack(bytes);
    EXPECT_EQ(read->Bild->Daten.Bytes(), jpeg);
    EXPECT_EQ(read->Bild->Datei, QStringLiteral("Bild.jpg"));
    EXPECT_TRUE(read->Vignette);
    EXPECT_EQ(read->VignetteArt, vaFarbe);
    EXPECT_EQ(read->VignetteFarbe, TColor{0x123456});
    EXPECT_EQ(read->VignetteReserve, 9);
    EXPECT_EQ(read->VignetteForm, 6);
    EXPECT_EQ(read->Deckung, 70);
    EXPECT_EQ(read->Transparenz, 30);
    EXPECT_EQ(read->DeckungGrau, Feld->DeckungGrau);
    EXPECT_EQ(read->TransparenzGrau, Feld->TransparenzGrau);
    EXPECT_EQ(read->GetDrehung(), 450);
    // Comparing the bytes also covers stored values that have no check of their own above.
    EXPECT_EQ(Record(*read), bytes);

    const auto clone = CloneFeld(read.get());
    EXPECT_EQ(Record(static_cast<const TFeldBild&>(*clone)), bytes);
}

TEST_F(FeldBildTest, OldVersions)
{
    OldLayout::BildFeld old;
    old.Bild.Datei = QStringLiteral("fehlt.jpg");
    old.Vignette = true;
    old.VignetteArt = 1;
    old.VignetteFarbe = 0x00FF00;
    old.VignetteReserve = 7;
    old.VignetteForm = 4;
    // The greys amount to 51 and 24 percent, the percentages below say 60 and 20. The result thus
    // reveals which pair was read for a given version.
    old.DeckungGrau = 0x7F7F7F;  // version 9
    old.TransparenzGrau = 0x3F3F3F;
    old.Deckung = 60;  // from version 10
    old.Transparenz = 20;
    struct Expected {
        int Version;
        bool Vignette;
        int Form, Deckung, Transparenz;
    };
    // Up to version 2 the vignette values stay at their defaults, and at 3 and 8 they are read but
    // form and percentages are not. Version 9 brings the form and the greys, version 10 the
    // percentages.
    for (const Expected e :
         {Expected{1, false, 17, 100, 100}, Expected{2, false, 17, 100, 100}, Expected{3, true, 17, 100, 100},
          Expected{8, true, 17, 100, 100},
          // 100 - 127 * 100 div 255 and 63 * 100 div 255
          Expected{9, true, 4, 51, 24}, Expected{10, true, 4, 60, 20}, Expected{12, true, 4, 60, 20}}) {
        OldLayout::Builder builder(e.Version);
        builder.BildField(old);
        const auto read = ReadBack(builder.Bytes(), e.Version);
        const std::string v = "version " + std::to_string(e.Version);
        EXPECT_EQ(read->Bild->Datei, QStringLiteral("fehlt.jpg")) << v;
        EXPECT_EQ(read->Vignette, e.Vignette) << v;
        EXPECT_EQ(read->VignetteArt, e.Vignette ? 1 : 0) << v;
        EXPECT_EQ(read->VignetteFarbe, TColor(e.Vignette ? 0x00FF00 : 0x0000FF)) << v;
        EXPECT_EQ(read->VignetteReserve, e.Vignette ? 7 : 5) << v;
        EXPECT_EQ(read->VignetteForm, e.Form) << v;
        EXPECT_EQ(read->Deckung, e.Deckung) << v;
        EXPECT_EQ(read->Transparenz, e.Transparenz) << v;
        // The stored greys are kept as they are. Worked out again from the truncated 51 and 24
        // percent they would come out as 0x7C and 0x3D.
        if (e.Version == 9) {
            EXPECT_EQ(read->DeckungGrau, TColor{0x7F7F7F});
            EXPECT_EQ(read->TransparenzGrau, TColor{0x3F3F3F});
        }
    }
    // Version 9 with the grey values of a new field reads as 100 % and 100 %.
    old.DeckungGrau = 0;
    old.TransparenzGrau = 0xFFFFFF;
    OldLayout::Builder builder(9);
    builder.BildField(old);
    const auto read = ReadBack(builder.Bytes(), 9);
    EXPECT_EQ(read->Deckung, 100);
    EXPECT_EQ(read->Transparenz, 100);
}

// Saved as a layout and opened again, the picture keeps its JPEG bytes,
// whatever encoder made them.
TEST_F(FeldBildTest, JpegBytesSurviveSaveAndReopen)
{
    const QByteArray jpeg = JpegBytes(*MakeBitmap(64, 48, [](QPainter& p) {
        p.fillRect(0, 0, 32, 48, Green);
        p.fillRect(32, 0, 32, 48, Red);
    }));
    TJPEGImage image;
    TMemoryStream source(jpeg);
    image.LoadFromStream(source);
    // SetGraphic has to take over the bytes the image was loaded from. Encoding the pixels again
    // could give a different stream, which the next check would catch.
    ASSERT_TRUE(Feld->Bild->SetGraphic(image));
    ASSERT_EQ(Feld->Bild->Daten.Bytes(), jpeg);
    // Ownership passes to the document's list and Feld is null from here on.
    DocState().gFelder->Add(std::move(Feld));
    TMemoryStream file;
    WriteLayout(file);
    file.SetPosition(0);
    ASSERT_TRUE(ReadLayout(file));
    // One field, not two: reading a layout replaces the list's contents and does not append to
    // them. The pointer below is therefore fetched after reading.
    ASSERT_EQ(DocState().gFelder->Count(), 1);
    const auto* reopened = dynamic_cast<const TFeldBild*>(DocState().gFelder->Items(0));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Bild->Daten.Bytes(), jpeg);
    EXPECT_EQ(reopened->Bild->Bitmap.Width(), 64);
}

}  // namespace
