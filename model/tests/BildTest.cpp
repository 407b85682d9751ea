/*
 * Checks a picture's stream record, its placement in a box and its drawing, using small made-up
 * bitmaps whose colours tell which part ended up where. Record and ReadInto form the round trip:
 * one writes a picture to bytes, the other reads bytes at a chosen layout version and checks that
 * nothing is left over. The drawing tests render onto a surface and probe single points, often
 * with a colour tolerance, since JPEG and scaling shift colours a little. The last tests cover the
 * boxes of the picture dialog and compare drawing with a copy made by hand.
 */
#include "ModelFixture.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "media/MediaContext.h"
#include "model/Bild.h"
#include "model/BildBox.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"
#include "tests/common/TestEnvironment.h"

namespace {

using BildTest = ModelFixture;

QByteArray Record(const TBild& bild)
{
    TMemoryStream stream;
    TWriter writer(stream);
    bild.Write(writer);
    return stream.Bytes();
}

void ReadInto(TBild& bild, const QByteArray& bytes, int version = 12)
{
    TMemoryStream stream(bytes);
    TReader reader(stream);
    reader.SetLayoutVersion(version);
    bild.Read(reader);
    // A field read too few would leave bytes behind, which a check of the values alone might miss.
    EXPECT_EQ(stream.Remaining(), 0);
}

// Four quarters: red top left, green top right, blue bottom left, yellow bottom right.
std::unique_ptr<TBitmap> Quarters(int width, int height)
{
    return MakeBitmap(width, height, [&](QPainter& p) {
        // The right and lower quarters take what the halves leave over, so an odd size is still
        // covered in full: a width of 5 splits into 2 and 3.
        p.fillRect(0, 0, width / 2, height / 2, QColor(255, 0, 0));
        p.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(0, 255, 0));
        p.fillRect(0, height / 2, width / 2, height - height / 2, QColor(0, 0, 255));
        p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(255, 255, 0));
    });
}

TEST_F(BildTest, JpegBytesAreKeptAsTheyAre)
{
    const QByteArray original = JpegBytes(*Quarters(64, 48));
    TJPEGImage jpeg;
    TMemoryStream in(original);
    jpeg.LoadFromStream(in);
    TBild bild;
    ASSERT_TRUE(bild.SetGraphic(jpeg));
    // The JPEG data must be taken over byte for byte, since encoding them a second time would cost
    // quality and change the bytes.
    EXPECT_EQ(bild.Daten.Bytes(), original);
    EXPECT_EQ(bild.Bitmap.Width(), 64);

    TBild copy;
    // The same holds for a trip through the stream, where the bitmap is built again from the data
    // read.
    ReadInto(copy, Record(bild));
    EXPECT_EQ(copy.Daten.Bytes(), original);
    EXPECT_EQ(copy.Bitmap.Height(), 48);
}

TEST_F(BildTest, SettingsRoundTripButColourCorrectionsAreNotStored)
{
    TBild bild;
    // Almost every setting below differs from its default, so that a field lost or swapped in the
    // stream shows up in the comparison.
    bild.SetBitmap(*Quarters(32, 32));
    bild.Quelle = bqDatei;
    bild.AufnNr = 3;
    bild.BildNr = 4;
    bild.Pfad = QStringLiteral("/Bilder/");
    bild.Datei = QStringLiteral("Cover.jpg");
    bild.BildFormat = biBreite;
    bild.Streifen = true;
    bild.StreifenNr = 2;
    bild.Rahmen = true;
    bild.RahmenDicke = 7;
    bild.RahmenFarbe = 0x102030;
    bild.Fuellen = true;
    bild.FuellFarbe = 0x405060;
    bild.Komplett = false;
    // The right edge is exclusive: columns 1 to 29 make the width of 29 expected after reading.
    bild.Crop = TRect{1, 2, 30, 31};
    bild.Transparent = true;
    bild.TransAuto = false;
    bild.TransFarbe = 0x00FF00;
    bild.Effekt = 3;
    bild.EffektStaerke = 70;
    bild.Korrekturen.Helligkeit = 100;  // the format has no place for the corrections
    bild.Korrekturen.Graustufen = true;
    bild.Korrekturen.Saettigung = 300;
    const QByteArray bytes = Record(bild);
    TBild read;
    ReadInto(read, bytes);
    EXPECT_EQ(read.AufnNr, 3);
    EXPECT_EQ(read.BildNr, 4);
    EXPECT_EQ(read.Pfad, bild.Pfad);
    EXPECT_EQ(read.Datei, bild.Datei);
    EXPECT_EQ(read.BildFormat, biBreite);
    EXPECT_TRUE(read.Streifen);
    EXPECT_EQ(read.StreifenNr, 2);
    EXPECT_EQ(read.RahmenDicke, 7);
    EXPECT_EQ(read.RahmenFarbe, 0x102030);
    EXPECT_EQ(read.FuellFarbe, 0x405060);
    EXPECT_FALSE(read.Komplett);
    EXPECT_EQ(read.Crop, (TRect{1, 2, 30, 31}));
    EXPECT_FALSE(read.TransAuto);
    EXPECT_EQ(read.TransFarbe, 0x00FF00);
    EXPECT_EQ(read.Effekt, 3);
    EXPECT_EQ(read.EffektStaerke, 70);
    // The corrections come back neutral, which is 0 for brightness, false for grey and 256 for
    // saturation.
    EXPECT_EQ(read.Korrekturen.Helligkeit, 0);
    EXPECT_FALSE(read.Korrekturen.Graustufen);
    EXPECT_EQ(read.Korrekturen.Saettigung, 256);
    EXPECT_EQ(read.Bitmap.Width(), 29);  // the crop
    // A field left out or added when the read picture is written again would change the length.
    EXPECT_EQ(Record(read).size(), bytes.size());
}

// One placement to check. Box and Dest are given as left, top, right and bottom, but Source as x,
// y, width and height, so the same four numbers mean different areas in them.
struct PlaceCase {
    const char* Name;
    quint8 Format;
    bool Streifen;
    int StreifenNr;
    int Width, Height;  // picture pixels
    TRect Box;
    TGPRectF Source;
    TRect Dest;
};

TEST_F(BildTest, FittingModes)
{
    // At original size a pixel takes 5 units. A picture of 200 x 100 is 1000 x 500 units and
    // centred in a box of 2000 at 500 and 750. In a box 600 wide there is room for 120 pixels, so
    // 40 are cut on either side. The optimal mode fits the whole picture: in a box of 1000 it
    // becomes 1000 x 500 and starts at 250.
    const PlaceCase cases[] = {
        {"original fits",
         biOriginal,
         false,
         0,
         200,
         100,
         {0, 0, 2000, 2000},
         {0, 0, 200, 100},
         {500, 750, 1500, 1250}},
        {"original cut",
         biOriginal,
         false,
         0,
         200,
         100,
         {0, 0, 600, 2000},
         {40, 0, 120, 100},
         {0, 750, 600, 1250}},
        {"optimal wide",
         biOptimal,
         false,
         0,
         200,
         100,
         {0, 0, 1000, 1000},
         {0, 0, 200, 100},
         {0, 250, 1000, 750}},
        {"optimal tall",
         biOptimal,
         false,
         0,
         100,
         200,
         {0, 0, 1000, 1000},
         {0, 0, 100, 200},
         {250, 0, 750, 1000}},
        {"fill, wider picture",
         biAusfuellend,
         false,
         0,
         200,
         100,
         {0, 0, 1000, 1000},
         {50, 0, 100, 100},
         {0, 0, 1000, 1000}},
        {"fill, taller picture",
         biAusfuellend,
         false,
         0,
         100,
         200,
         {0, 0, 1000, 1000},
         {0, 50, 100, 100},
         {0, 0, 1000, 1000}},
        {"height, wider picture",
         biHoehe,
         false,
         0,
         200,
         100,
         {0, 0, 1000, 1000},
         {50, 0, 100, 100},
         {0, 0, 1000, 1000}},
        {"height, taller picture",
         biHoehe,
         false,
         0,
         100,
         200,
         {0, 0, 1000, 1000},
         {0, 0, 100, 200},
         {250, 0, 750, 1000}},
        {"width, taller picture",
         biBreite,
         false,
         0,
         100,
         200,
         {0, 0, 1000, 1000},
         {0, 50, 100, 100},
         {0, 0, 1000, 1000}},
        {"second strip",
         biOptimal,
         true,
         2,
         300,
         100,
         {0, 0, 300, 1000},
         {30, 0, 30, 100},
         {0, 0, 300, 1000}},
    };
    for (const PlaceCase& c : cases) {
        TBild bild;
        bild.BildFormat = c.Format;
        bild.Streifen = c.Streifen;
        bild.StreifenNr = c.StreifenNr;
        // To fill a square box, a picture of 200 x 100 gives its middle 100 columns, from 50 on.
        // Fitting to the height comes to the same for this picture, while a tall one keeps its
        // full width and is centred. The strip case scales 100 rows to 1000 units, so a box 300
        // wide shows 30 columns, and strip 2 starts at column 30.
        const TBildPlacement p = bild.Place(c.Box, c.Width, c.Height, false);
        EXPECT_EQ(p.Dest, c.Dest) << c.Name;
        EXPECT_EQ(p.Last, c.Dest) << c.Name;
        EXPECT_FLOAT_EQ(p.Source.X, c.Source.X) << c.Name;
        EXPECT_FLOAT_EQ(p.Source.Y, c.Source.Y) << c.Name;
        EXPECT_FLOAT_EQ(p.Source.Width, c.Source.Width) << c.Name;
        EXPECT_FLOAT_EQ(p.Source.Height, c.Source.Height) << c.Name;
        // A strip is one part of a larger picture, and the cases expect a frame just where there
        // is no strip.
        EXPECT_EQ(p.Frame, !c.Streifen) << c.Name;
    }
}

TEST_F(BildTest, DrawsCropAndModeIntoTheBox)
{
    TBild bild;
    // The crop is set before the bitmap, so SetBitmap already builds the cut display bitmap of 32
    // pixels.
    bild.Komplett = false;
    bild.Crop = TRect{32, 0, 64, 32};  // the green quarter
    ASSERT_TRUE(bild.SetBitmap(*Quarters(64, 64)));
    EXPECT_EQ(bild.Bitmap.Width(), 32);
    bild.BildFormat = biAusfuellend;
    RenderSurface s(0, 0, 1000, 1000);
    // The box is twice as wide as high, so filling it takes 16 of the 32 rows. The two points
    // checked lie 50 units inside opposite corners, which shows that the box is covered
    // throughout.
    bild.Draw(s.Graphics(), TRect{100, 100, 900, 500}, false);
    EXPECT_TRUE(Near(s.At(150, 150), QColor(0, 255, 0), 30));
    EXPECT_TRUE(Near(s.At(850, 450), QColor(0, 255, 0), 30));
    // This point lies left of the box, where nothing may be drawn.
    EXPECT_TRUE(s.IsWhite(50, 300));
    EXPECT_EQ(bild.LastRect, (TRect{100, 100, 900, 500}));
    EXPECT_EQ(bild.GetBildRect(TRect{100, 100, 900, 500}), bild.LastRect);
}

TEST_F(BildTest, TransparentColourIsKeyedOut)
{
    // A red square on white; the bottom-left pixel is white, the key colour.
    TBild bild;
    bild.SetBitmap(*MakeBitmap(40, 40, [](QPainter& p) { p.fillRect(10, 10, 20, 20, QColor(255, 0, 0)); }));
    bild.Transparent = true;
    // Transparent was set after the bitmap, so the display bitmap has to be built again to take it
    // in.
    bild.UpdateBitmap();
    RenderSurface s(0, 0, 1000, 1000);
    // The ground is an opaque blue, so a keyed-out pixel can be told from one painted white.
    s.Graphics().FillRectangle(TGPSolidBrush(0xFF0000FF), TGPRectF{0, 0, 1000, 1000});
    bild.BildFormat = biOptimal;
    // 40 pixels on 400 units make 10 units to a pixel: the point 200 falls on pixel 20 inside the
    // square, the point 30 on pixel 3 in the white margin.
    bild.Draw(s.Graphics(), TRect{0, 0, 400, 400}, false);
    EXPECT_TRUE(Near(s.At(200, 200), QColor(255, 0, 0), 30));
    EXPECT_TRUE(Near(s.At(30, 30), QColor(0, 0, 255), 10));  // the white was keyed out
}

TEST_F(BildTest, VignetteFadesIntoTheChosenColour)
{
    TBild bild;
    bild.SetBitmap(*SolidBitmap(50, 50, QColor(0, 0, 255)));
    TBildVignette vignette;  // elliptic, into white; 100 % cover and transparency
    vignette.Art = 0;
    RenderSurface s(0, 0, 1000, 1000);
    // The point (500, 500) is the centre of the box, while (15, 15) lies far outside an ellipse
    // drawn into it, where the fading is complete.
    bild.Draw(s.Graphics(), TRect{0, 0, 1000, 1000}, false, &vignette);
    EXPECT_TRUE(Near(s.At(500, 500), QColor(0, 0, 255), 40));  // opaque centre
    EXPECT_TRUE(Near(s.At(15, 15), Qt::white, 20));            // faded corner

    vignette.Art = 2;
    vignette.Farbe = 0x00FF00;
    vignette.DeckungGrau = 0xFFFFFF;  // cover 0 %: the centre vanishes
    vignette.TransparenzGrau = 0;     // transparency 0 %: the edge shows
    // A fresh surface keeps the first drawing from showing through where the second is
    // transparent.
    RenderSurface inverse(0, 0, 1000, 1000);
    bild.Draw(inverse.Graphics(), TRect{0, 0, 1000, 1000}, false, &vignette);
    // The places have changed roles: the chosen colour is in the centre and the picture at the
    // corner.
    EXPECT_TRUE(Near(inverse.At(500, 500), QColor(0, 255, 0), 40));
    EXPECT_TRUE(Near(inverse.At(15, 15), QColor(0, 0, 255), 40));
}

TEST_F(BildTest, CorrectionsAndEffectsChangeTheDisplayBitmap)
{
    TBild bild;
    bild.SetBitmap(*Quarters(32, 32));
    // Pixel (2, 2) lies in the red quarter. The value is taken from the bitmap itself, not from
    // the colour painted, so the later comparison can be exact even if JPEG has shifted it.
    const TColor red = bild.Bitmap.PixelColor(2, 2);
    bild.Korrekturen.Graustufen = true;
    bild.UpdateBitmap();
    const TColor grey = bild.Bitmap.PixelColor(2, 2);
    // Equal red, green and blue make a grey, whatever its brightness.
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    bild.Korrekturen.Graustufen = false;
    bild.Effekt = 14;  // solarize
    bild.EffektStaerke = 100;
    bild.UpdateBitmap();
    EXPECT_NE(bild.Bitmap.PixelColor(2, 2), red);
    // UpdateBitmap starts from the stored data each time. If it worked on the last display bitmap,
    // the effects would pile up and the first colour could not come back.
    bild.Effekt = 0;
    bild.UpdateBitmap();
    EXPECT_EQ(bild.Bitmap.PixelColor(2, 2), red);  // the data are the truth
}

TEST_F(BildTest, MissingPictureIsPrintedAsNothingAndShownAsPlaceholder)
{
    TBild bild;
    RenderSurface screen(0, 0, 1000, 1000);
    bild.Draw(screen.Graphics(), TRect{100, 100, 900, 900}, false);
    // The surface has one pixel for 10 units, so the box is 80 x 80 pixels. Fewer white ones than
    // that mean that something was drawn.
    EXPECT_LT(screen.Count(TRect{100, 100, 900, 900}, Qt::white, 0), 80 * 80);
    // The placeholder is not a picture, so no rectangle is remembered for it.
    EXPECT_EQ(bild.LastRect, TRect{});

    DocState().gDrucken = true;
    RenderSurface paper(0, 0, 1000, 1000);
    bild.Draw(paper.Graphics(), TRect{100, 100, 900, 900}, false);
    // On paper each of the 100 x 100 pixels must still be white, without any tolerance.
    EXPECT_EQ(paper.Count(TRect{0, 0, 1000, 1000}, Qt::white, 0), 100 * 100);

    bild.Fuellen = true;
    // The colour has red in its lowest byte, so 0x0000FF is red, not blue.
    bild.FuellFarbe = 0x0000FF;
    // The fill colour is printed even without a picture, and this time the rectangle is
    // remembered.
    bild.Draw(paper.Graphics(), TRect{100, 100, 900, 900}, false);
    EXPECT_TRUE(Near(paper.At(500, 500), QColor(255, 0, 0), 2));
    EXPECT_EQ(bild.LastRect, (TRect{100, 100, 900, 900}));
}

TEST_F(BildTest, Version7PictureIsLoadedFromItsFile)
{
    // The folder ends in a slash because the file name is appended to it directly.
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("bilder")) + QStringLiteral("/");
    SolidBitmap(20, 10, QColor(0, 255, 0))->SaveToFile(folder + QStringLiteral("gruen.bmp"));
    TMemoryStream stream;
    TWriter w(stream);
    WriteOldPictureRecord(w, folder, QStringLiteral("gruen.bmp"));
    w.WriteBoolean(true);  // group 3 exists from version 3 on
    // The four numbers span the whole picture of 20 x 10 pixels.
    for (const int v : {0, 0, 20, 10}) {
        w.WriteInteger(v);
    }
    w.WriteBoolean(false);
    w.WriteBoolean(true);
    w.WriteInteger(0);
    TBild bild;
    // ReadInto also checks that reading at version 7 uses up the old record exactly.
    ReadInto(bild, stream.Bytes(), 7);
    EXPECT_FALSE(bild.Eingebettet);
    EXPECT_EQ(bild.Effekt, 0);
    EXPECT_EQ(bild.EffektStaerke, 50);
    // A width of 20 shows that the picture came from the file, since the old record is read as not
    // embedded.
    EXPECT_EQ(bild.Bitmap.Width(), 20);
    EXPECT_GT(bild.Daten.Size(), 0);

    bild.Datei = QStringLiteral("fehlt.bmp");
    // With the file missing, reloading must empty the picture and not go on showing the old one.
    bild.Reload(false);
    EXPECT_TRUE(bild.IsEmpty());
}

TEST_F(BildTest, DatabasePictureWithoutDatabaseKeepsItsData)
{
    TBild bild;
    bild.SetBitmap(*Quarters(16, 16));
    bild.Quelle = bqDatenbank;
    bild.AufnNr = 1;
    bild.BildNr = 1;
    const QByteArray bytes = Record(bild);
    TBild read;
    // The picture names a database as its source, yet reading must fall back on the data in the
    // stream when the database cannot supply them.
    ReadInto(read, bytes);
    EXPECT_EQ(read.Daten.Bytes(), bild.Daten.Bytes());
    EXPECT_FALSE(read.IsEmpty());
    EXPECT_EQ(Record(read), bytes);  // the next save keeps the picture
    QString name;
    // For a database picture the name is put together from AufnNr and BildNr, as no file name was
    // set.
    read.GetName(name);
    EXPECT_EQ(name, QStringLiteral("1 / 1"));
}

TEST_F(BildTest, PictureSizeBeyondTheStreamIsAReadError)
{
    TMemoryStream stream;
    TWriter w(stream);
    for (const int v : {0, 0, 0}) {
        w.WriteInteger(v);
    }
    w.WriteBoolean(true);
    // The record announces 2147483632 bytes, but just three follow.
    w.WriteInteger(0x7FFFFFF0);
    w.Write("xyz", 3);
    // Writing has left the position at the end, so it goes back to the start for the reader.
    stream.SetPosition(0);
    TReader reader(stream);
    reader.SetLayoutVersion(12);
    TBild bild;
    // The type matters: a failed allocation of the announced size would throw something else and
    // fail the test.
    EXPECT_THROW(bild.Read(reader), EReadError);
}

TEST_F(BildTest, AssignCopiesDataAndSettingsClearResets)
{
    TBild bild;
    bild.SetBitmap(*Quarters(16, 16));
    bild.Quelle = bqDatenbank;
    bild.BildNr = 5;
    bild.Korrekturen.Helligkeit = 40;
    // A rectangle that is not empty shows that Assign leaves out where the source was last drawn.
    bild.LastRect = TRect{1, 1, 2, 2};
    TBild copy;
    copy.Assign(bild);
    EXPECT_EQ(copy.Daten.Bytes(), bild.Daten.Bytes());
    EXPECT_EQ(copy.BildNr, 5);
    EXPECT_EQ(copy.Korrekturen.Helligkeit, 40);
    EXPECT_EQ(copy.LastRect, TRect{});
    EXPECT_FALSE(copy.IsEmpty());
    // Clear has to undo both kinds of state, the data with their bitmap and the settings with
    // their defaults.
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.Daten.Size(), 0);
    EXPECT_EQ(copy.Quelle, bqDatei);
    EXPECT_EQ(copy.FuellFarbe, clWhite);
    EXPECT_EQ(copy.TransFarbe, clDefault);
    EXPECT_EQ(copy.Korrekturen.Helligkeit, 0);
}

}  // namespace

namespace {

TEST_F(BildTest, PictureBoxesOfThePictureDialog)
{
    QImage image(120, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    // Without a picture the call returns false but still paints a note into the box.
    EXPECT_FALSE(PaintBildInBox(canvas, TRect{0, 0, 120, 100}, nullptr, TRect{}, true));
    canvas.ReleaseHandle();
    int red = 0;
    for (int x = 0; x < 120; ++x) {
        // Strong red with little green tells the note's colour from the white ground and from dark
        // lines, so counting along row 50 finds the text.
        red += image.pixelColor(x, 50).red() > 200 && image.pixelColor(x, 50).green() < 80 ? 1 : 0;
    }
    EXPECT_GT(red, 5);  // the note

    const auto picture = Quarters(40, 40);
    image.fill(Qt::white);
    // The part chosen is the red quarter of 20 x 20 pixels. Fitted to a height of 100 it is at
    // most 100 wide, so at least 10 columns stay free on either side and column 5 is white.
    EXPECT_TRUE(PaintBildInBox(canvas, TRect{0, 0, 120, 100}, picture.get(), TRect{0, 0, 20, 20}, false));
    canvas.ReleaseHandle();
    EXPECT_TRUE(
        Near(image.pixelColor(60, 50), QColor(255, 0, 0), 30));  // the red quarter, fitted and centred
    EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::white));

    double sx = 0;
    double sy = 0;
    image.fill(Qt::white);
    // The smaller scale counts for both directions: 120 / 40 is 3 and 100 / 40 is 2.5. The picture
    // therefore covers 100 x 100 pixels, with (95, 95) in its yellow quarter and column 110
    // outside.
    EXPECT_TRUE(PaintOriginalBild(canvas, TRect{0, 0, 120, 100}, picture.get(), TRect{0, 0, 40, 40}, sx, sy));
    canvas.ReleaseHandle();
    EXPECT_DOUBLE_EQ(sx, 2.5);
    EXPECT_DOUBLE_EQ(sy, 2.5);
    EXPECT_TRUE(Near(image.pixelColor(95, 95), QColor(255, 255, 0), 30));  // at the top-left corner
    EXPECT_EQ(image.pixelColor(110, 50), QColor(Qt::white));
}

}  // namespace

// The picture drawn is its display bitmap, pixel for pixel as a copy of it
// would draw, enlarged, shrunk or turned; a new picture is drawn at once.
TEST_F(BildTest, DrawsItsDisplayBitmapAndFollowsANewPicture)
{
    // The colour changes from pixel to pixel, so a shift by one pixel or another way of scaling
    // shows up in the comparison. The seed gives a second picture of the same size.
    const auto detailed = [](int seed) {
        return MakeBitmap(97, 61, [seed](QPainter& p) {
            for (int y = 0; y < 61; ++y) {
                for (int x = 0; x < 97; ++x) {
                    p.setPen(QColor((x * 5 + seed) % 256, (y * 9 + x) % 256, (x * y + seed) % 256));
                    p.drawPoint(x, y);
                }
            }
        });
    };
    const auto drawn = [](TBild& bild, const TRect& box, int drehung) {
        RenderSurface s(0, 0, 1000, 1000, 2);
        bild.Draw(s.Graphics(), box, false, nullptr, drehung);
        // The surface ends with this function, so the image is returned as a deep copy.
        return s.Image().copy();
    };
    // The reference is drawn without Draw, from the same placement and a new copy of the display
    // bitmap, so nothing kept from an earlier drawing can get into it.
    const auto copied = [](const TBild& bild, const TRect& box, int drehung) {
        RenderSurface s(0, 0, 1000, 1000, 2);
        const TBildPlacement p = bild.Place(box, bild.Bitmap.Width(), bild.Bitmap.Height(), false);
        const GraphicsState state = s.Graphics().Save();
        if (drehung != 0) {
            // The rotation is given in tenths of a degree: 150 becomes -15 degrees, and GDI+
            // counts positive angles clockwise.
            s.Graphics().RotateTransform(-drehung / 10.0f);
        }
        s.Graphics().DrawImage(TGPBitmap(bild.Bitmap.ToQImage()), RectToGPRectF(p.Dest), p.Source.X,
                               p.Source.Y, p.Source.Width, p.Source.Height, UnitPixel);
        s.Graphics().Restore(state);
        return s.Image().copy();
    };
    TBild bild;
    ASSERT_TRUE(bild.SetBitmap(*detailed(1)));
    // The first box enlarges the picture, the second shrinks it and the third is turned by 15
    // degrees.
    const struct {
        TRect Box;
        int Drehung;
    } cases[] = {{{100, 100, 900, 700}, 0}, {{300, 300, 360, 340}, 0}, {{200, 200, 800, 600}, 150}};
    for (const auto& c : cases) {
        EXPECT_EQ(drawn(bild, c.Box, c.Drehung), copied(bild, c.Box, c.Drehung))
            << c.Box.Left << " " << c.Drehung;
    }
    // This image of the old picture is drawn last before the change, so whatever Draw may keep for
    // reuse belongs to the old one.
    const QImage before = drawn(bild, cases[0].Box, 0);
    ASSERT_TRUE(bild.SetBitmap(*detailed(90)));
    // A difference alone would also accept a wrong picture, so the next check compares with a copy
    // of the new one.
    EXPECT_NE(drawn(bild, cases[0].Box, 0), before);
    EXPECT_EQ(drawn(bild, cases[0].Box, 0), copied(bild, cases[0].Box, 0));
}
