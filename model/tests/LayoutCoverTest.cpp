/*
 * Checks the cover sheet: how it divides into back, spine and front, how it is read from and
 * written to a stream, and what it paints. Lengths are tenths of a millimetre. Place turns the
 * sheet size, the spine width and the stripe heights into rectangles, so the tests call it after
 * changing these and before they look at rectangles or paint. The stream tests write a sheet or
 * build an older record by hand, rewind and read it back; the paint tests probe single points or
 * count coloured pixels in narrow strips of a RenderSurface.
 */
#include "ModelFixture.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "model/FontRecord.h"
#include "model/LayoutCover.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Font.h"

#include <utility>

namespace {

using LayoutCoverTest = ModelFixture;

// The spine takes its 300 from the middle and the rest is halved: (2820 - 300) / 2 = 1260 for the
// back and for the front, with the back on the left.
TEST_F(LayoutCoverTest, DefaultSheetPlacesBackSpineAndFront)
{
    // The arguments are the case format, the sheet width, the sheet height and the spine width.
    Cover().SetFormat(20, 2820, 2100, 300);
    Cover().Place(0, 0);
    EXPECT_EQ(Cover().GetBlattRect(), (TRect{0, 0, 2820, 2100}));
    EXPECT_EQ(Cover().GetRueckseite()->GetRect(), (TRect{0, 0, 1260, 2100}));
    EXPECT_EQ(Cover().GetSchmalseite()->GetRect(), (TRect{1260, 0, 1560, 2100}));
    EXPECT_EQ(Cover().GetVorderseite()->GetRect(), (TRect{1560, 0, 2820, 2100}));
    // The margins are 100 on each side: 1560 + 100 = 1660 and 2820 - 100 = 2720.
    EXPECT_EQ(Front()->GetMarginRect(), (TRect{1660, 100, 2720, 2000}));
    // The spine's side margins are its width: the marks cross over.
    EXPECT_EQ(Cover().GetSchmalseite()->GetMarginRect(), (TRect{1560, 100, 1260, 2000}));
    EXPECT_EQ(Cover().GetRueckseite()->Width, 1260);

    // The origin shifts the areas without resizing them: the spine now starts at 1260 + 100 and
    // ends at 2100 + 50.
    Cover().Place(100, 50);
    EXPECT_EQ(Cover().GetSchmalseite()->GetRect(), (TRect{1360, 50, 1660, 2150}));
}

TEST_F(LayoutCoverTest, AreaDefaults)
{
    const TLayoutBereich* blatt = Cover().Bereich(bkBlatt);
    EXPECT_EQ(blatt->Caption, QStringLiteral("komplettes Blatt"));
    EXPECT_EQ(Front()->Caption, QStringLiteral("Vorderseite"));
    EXPECT_EQ(Cover().GetSchmalseite()->Caption, QStringLiteral("Schmalseite (Rücken)"));
    EXPECT_EQ(Cover().GetRueckseite()->Caption, QStringLiteral("Rückseite"));
    // The loop relies on the area kinds being consecutive, from the sheet itself to the back side.
    for (int kind = bkBlatt; kind <= bkRueckseite; ++kind) {
        const TLayoutBereich* bereich = Cover().Bereich(kind);
        EXPECT_EQ(bereich->Font.Name(), QStringLiteral("Arial"));
        EXPECT_EQ(bereich->Font.Size(), 10);
        EXPECT_EQ(bereich->Font.Color(), clBlack);
        // Back, spine and front start out using the sheet's font; the sheet has no other area to
        // follow, so its own flag is off.
        EXPECT_EQ(bereich->UseBlattFont, kind != bkBlatt);
    }
    TFont font;
    font.SetName(QStringLiteral("Times New Roman"));
    // Giving an area its own font also clears UseBlattFont, otherwise GetFont would go on
    // returning the sheet's font. The other areas are not affected.
    Front()->SetFont(font);
    EXPECT_FALSE(Front()->UseBlattFont);
    EXPECT_EQ(Front()->GetFont().Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(Cover().GetRueckseite()->GetFont().Name(), QStringLiteral("Arial"));
}

// The stripes cut only the usable rectangles: the top moves to 150 and the bottom to 2100 - 100 =
// 2000, while GetRect still covers the full height.
TEST_F(LayoutCoverTest, HeadAndFootStripesShrinkTheUsableRectangles)
{
    Cover().RandObenHoehe = 150;
    Cover().RandUntenHoehe = 100;
    Cover().Place(0, 0);
    EXPECT_EQ(Cover().UsableTop, 150);
    EXPECT_EQ(Cover().UsableBottom, 2000);
    for (int kind = bkBlatt; kind <= bkRueckseite; ++kind) {
        EXPECT_EQ(Cover().Bereich(kind)->UsableRect.Top, 150) << kind;
        EXPECT_EQ(Cover().Bereich(kind)->UsableRect.Bottom, 2000) << kind;
        EXPECT_EQ(Cover().Bereich(kind)->GetRect().Top, 0) << kind;
    }
    // The margin counts from the lower edge of the head stripe: 150 + 100.
    EXPECT_EQ(Front()->GetMarginRect().Top, 250);
}

// GetBereiche lists front, spine and back in that order and leaves out the sheet as a whole.
TEST_F(LayoutCoverTest, AreasAndTheAreaUnderAPoint)
{
    const auto bereiche = Cover().GetBereiche();
    ASSERT_EQ(bereiche.size(), 3u);
    EXPECT_EQ(bereiche[0].first, QStringLiteral("Vorderseite"));
    EXPECT_EQ(bereiche[1].second, Cover().GetSchmalseite());
    EXPECT_EQ(bereiche[2].second, Cover().GetRueckseite());
    // A shared edge belongs to the area on its right: x 1260 is already spine, 1259 still back.
    EXPECT_EQ(Cover().BereichAt(1260, 10), Cover().GetSchmalseite());
    EXPECT_EQ(Cover().BereichAt(1259, 10), Cover().GetRueckseite());
    EXPECT_EQ(Cover().BereichAt(2820, 10), Front());  // outside: the front side
}

// The first case has the right magic but a version above 12, the second a wrong magic with an
// accepted version, so each check is tried alone.
TEST_F(LayoutCoverTest, HeaderRefusesOtherMagicAndNewerVersions)
{
    for (const auto& [magic, version, expected] :
         {std::tuple{"@@ZKX-KXL@@", 13, false}, std::tuple{"@@ZKX-KXM@@", 12, false}}) {
        TMemoryStream stream;
        TWriter writer(stream);
        writer.WriteString(QString::fromLatin1(magic));
        writer.WriteInteger(version);
        stream.SetPosition(0);
        TReader reader(stream);
        // Cleared for each case, or the 13 left by the first would be taken for a result of the
        // second.
        DocState().gLayoutVersionRead = 0;
        EXPECT_EQ(Cover().Read(reader), expected);
        // The version is stored in the document state and in the reader before it is judged, so a
        // refused 13 is still visible there. After a wrong magic it is not read at all.
        const int versionRead = QString::fromLatin1(magic) == "@@ZKX-KXL@@" ? 13 : 0;
        EXPECT_EQ(DocState().gLayoutVersionRead, versionRead);
        EXPECT_EQ(reader.LayoutVersion(), versionRead);
    }
    // A header with nothing after it fails inside: false, no exception.
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteString(QStringLiteral("@@ZKX-KXL@@"));
    // 12 is the version that Write produces, so the header passes and the failure comes from the
    // missing body.
    writer.WriteInteger(12);
    stream.SetPosition(0);
    TReader reader(stream);
    EXPECT_FALSE(Cover().Read(reader));
}

TEST_F(LayoutCoverTest, CutMarksAndGlueFlap)
{
    // The surface reaches 500 beyond the sheet on the left and top and further on the right,
    // because marks and flap lie partly outside it.
    RenderSurface surface(-500, -500, 3500, 2600);
    const TRect sheet{0, 0, 2820, 2100};
    DrawSchnittMarken(surface.Graphics(), sheet);
    DrawGlueFlap(surface.Graphics(), sheet);
    // A cross with 10 mm arms at every corner.
    for (const TPoint& c : {TPoint{0, 0}, TPoint{2820, 0}, TPoint{0, 2100}, TPoint{2820, 2100}}) {
        EXPECT_FALSE(surface.IsWhite(c.X, c.Y - 50)) << c.X << "," << c.Y;
        EXPECT_FALSE(surface.IsWhite(c.X + 50, c.Y));
        // 90 is just inside the 100 long arm and 150 beyond its end. The diagonal point at 50, 50
        // shows that only lines are drawn, not a filled square.
        EXPECT_FALSE(surface.IsWhite(c.X - 90, c.Y));
        EXPECT_TRUE(surface.IsWhite(c.X - 150, c.Y));
        EXPECT_TRUE(surface.IsWhite(c.X + 50, c.Y + 50));
    }
    // The flap: dotted, 15 mm out from the right edge between the slants.
    const int flapColumn = surface.NonWhite(TRect{2960, 300, 2980, 1800});
    EXPECT_GT(flapColumn, 20);
    EXPECT_LT(flapColumn, 250);                                 // dotted, not solid
    EXPECT_GT(surface.NonWhite(TRect{2860, 30, 2910, 80}), 0);  // the upper slant
    EXPECT_EQ(surface.NonWhite(TRect{3000, 300, 3400, 1800}), 0);
}

TEST_F(LayoutCoverTest, StripesAreFilledUnlessDraftingAndTheirLinesAlwaysDrawn)
{
    Cover().RandObenHoehe = 150;
    // Colours keep red in the lowest byte, so 0xFF0000 here is QColor(0, 0, 255) in the checks
    // below.
    Cover().RandObenFarbe = 0x00FF00;        // lime
    Cover().RandObenLinienFarbe = 0xFF0000;  // blue
    Cover().RandObenLinienDicke = 20;
    Cover().RandUntenHoehe = 200;
    // clNone suppresses only the fill; the foot line has its own colour and is still expected.
    Cover().RandUntenFarbe = clNone;
    Cover().RandUntenLinienFarbe = 0x0000FF;  // red
    Cover().RandUntenLinienDicke = 20;
    Cover().Place(0, 0);
    // The draft option leaves the fill out on the screen and on paper alike.
    for (const auto& [draft, printing] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "draft " << draft << ", printing " << printing);
        DocState().gEntwurf = draft;
        DocState().gDrucken = printing;
        // A new surface for each combination, so that a fill from an earlier pass cannot show up
        // in a draft pass.
        RenderSurface surface(0, 0, 2820, 2100);
        Cover().PaintKopfFussBereich(surface.Graphics());
        // y 70 is well inside the head stripe and clear of the 20 thick line at its edge.
        EXPECT_TRUE(Near(surface.At(1000, 70), draft ? QColor(Qt::white) : QColor(0, 255, 0), 2));
        EXPECT_TRUE(Near(surface.At(1000, 150), QColor(0, 0, 255), 2));
        EXPECT_TRUE(surface.IsWhite(1000, 1850));  // no foot fill colour
        // The foot stripe begins at 2100 - 200 = 1900, and its line lies on that edge.
        EXPECT_TRUE(Near(surface.At(1000, 1900), QColor(255, 0, 0), 2));
        EXPECT_TRUE(surface.IsWhite(1000, 1000));
    }
}

// The strips are 10 units wide and follow one mark each. The thresholds are far below the length
// of the strips, so a broken line passes too, while the zero counts show that nothing red lies
// between the marks or between the head stripe and the top mark.
TEST_F(LayoutCoverTest, MarginMarksFollowTheHeadStripe)
{
    Cover().RandObenHoehe = 150;
    Cover().Place(0, 0);
    RenderSurface surface(0, 0, 2820, 2100);
    Cover().PaintMarginMarks(surface.Canvas());
    // Front side: marks at x 1660 and 2720, y 250 and 2000.
    EXPECT_GT(surface.Count(TRect{1700, 250, 2700, 260}, Qt::red), 20);
    EXPECT_GT(surface.Count(TRect{1660, 300, 1670, 1950}, Qt::red), 40);
    EXPECT_EQ(surface.Count(TRect{1700, 150, 2700, 240}, Qt::red), 0);
    EXPECT_GT(surface.Count(TRect{1700, 2000, 2700, 2010}, Qt::red), 20);
    EXPECT_EQ(surface.Count(TRect{1700, 300, 2700, 1950}, Qt::red), 0);
}

// The marks stand on the spine's edges at 1260 and 1560. The empty strip starts and ends a little
// inside them, so that the marks themselves are not counted.
TEST_F(LayoutCoverTest, SpineMarksRunOverTheWholeSheet)
{
    RenderSurface surface(0, 0, 2820, 2100);
    Cover().PaintRueckenMarken(surface.Canvas());
    const QColor navy(0, 0, 128);
    EXPECT_GT(surface.Count(TRect{1260, 0, 1270, 2100}, navy), 60);
    EXPECT_GT(surface.Count(TRect{1560, 0, 1570, 2100}, navy), 60);
    EXPECT_EQ(surface.Count(TRect{1280, 0, 1550, 2100}, navy), 0);
}

}  // namespace

namespace {

// Returns the sheet exactly as Write stores it, so that two sheets can be compared byte for byte.
QByteArray SheetBytes(const TLayoutCover& cover)
{
    TMemoryStream stream;
    TWriter writer(stream);
    cover.Write(writer);
    return stream.Bytes();
}

// These values also matter for reading: an area record of version 9 has no hatch, and the area
// then keeps the one checked here.
TEST_F(LayoutCoverTest, BackgroundDefaults)
{
    for (int kind = bkBlatt; kind <= bkRueckseite; ++kind) {
        const TLayoutBereich* b = Cover().Bereich(kind);
        EXPECT_EQ(b->FillKind, fkKeine);
        EXPECT_EQ(b->Blend, (TBlendInfo{clAqua, 255, clBlue, 255, bfHorz, true}));
        EXPECT_EQ(b->Hatch, (THatchInfo{53, 0xADDEFF, 255, clWhite, 255}));
        EXPECT_TRUE(b->MusterName.isEmpty());
        EXPECT_TRUE(b->Bild->IsEmpty());
    }
}

// Sets values that differ from the defaults, writes the sheet, reads it into a new document and
// compares. A field that is missing from either Write or Read then shows up as a default value or
// as a shifted stream.
TEST_F(LayoutCoverTest, SheetRoundTrip)
{
    Cover().SetFormat(3, 2560, 1980, 250);
    Cover().RandObenHoehe = 120;
    Cover().RandUntenLinienFarbe = 0x00FF00;
    Cover().DatenQuelle = 1;
    Cover().DatenQuelleName = QStringLiteral("K_A0001.kxd");
    Cover().DatenQuelleNr = 77;
    TLayoutBereich* front = Front();
    front->FillKind = fkSchraffur;
    front->Blend = TBlendInfo{0x010203, 10, 0x040506, 20, bfRounded, true};
    front->Hatch = THatchInfo{12, 0x111111, 30, 0x222222, 40};
    front->MusterName = QStringLiteral("Entfernt");
    front->OffsetX = 5;
    front->Flag2 = true;
    front->MarginTop = 150;
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetSize(14);
    font.SetStyle(fsItalic);
    front->SetFont(font);
    const QByteArray bytes = SheetBytes(Cover());
    // A string is stored as the tag 6, its length 11 and the characters, 13 bytes together. The
    // length is given explicitly for the comparison.
    EXPECT_EQ(bytes.left(13), QByteArray("\x06\x0B"
                                         "@@ZKX-KXL@@",
                                         13));
    // The version follows as the tag 2 and a single byte with the value 12.
    EXPECT_EQ(bytes.mid(13, 2), QByteArray("\x02\x0C", 2));

    // The new document makes sure that the values below come from the bytes. The pointer front
    // belongs to the old document, so from here on the areas are fetched again through Front().
    ResetDocumentState();
    CreateDocument(nullptr);
    TMemoryStream stream(bytes);
    TReader reader(stream);
    ASSERT_TRUE(Cover().Read(reader));
    // Read must use up exactly what Write produced; a field left over or read twice would shift
    // everything after it.
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(Cover().HuellenArt, 3);
    EXPECT_EQ(Cover().GetBlattWidth(), 2560);
    EXPECT_EQ(Cover().GetRueckenBreite(), 250);
    EXPECT_EQ(Cover().RandObenHoehe, 120);
    EXPECT_EQ(Cover().RandUntenLinienFarbe, 0x00FF00);
    EXPECT_EQ(Cover().DatenQuelle, 1);
    EXPECT_EQ(Cover().DatenQuelleName, QStringLiteral("K_A0001.kxd"));
    EXPECT_EQ(Cover().DatenQuelleNr, 77);
    EXPECT_EQ(Front()->FillKind, fkSchraffur);
    EXPECT_EQ(Front()->Blend, (TBlendInfo{0x010203, 10, 0x040506, 20, bfRounded, true}));
    EXPECT_EQ(Front()->Hatch, (THatchInfo{12, 0x111111, 30, 0x222222, 40}));
    EXPECT_EQ(Front()->MusterName, QStringLiteral("Entfernt"));  // kept though unknown
    // The pattern name was not found, so there is no pattern to point to, but the name survives
    // for the next save.
    EXPECT_EQ(Front()->Muster, nullptr);
    EXPECT_EQ(Front()->OffsetX, 5);
    EXPECT_TRUE(Front()->Flag2);
    EXPECT_EQ(Front()->MarginTop, 150);
    EXPECT_FALSE(Front()->UseBlattFont);
    EXPECT_EQ(Front()->Font.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(Front()->Font.Style(), fsItalic);
    // Writing again must give the same bytes, which also covers values without a check of their
    // own, such as the sheet height.
    EXPECT_EQ(SheetBytes(Cover()), bytes);
}

// This version stores two plain colours without opacity. Colour 1 becomes white with opacity 0,
// while an ordinary colour such as 0x0000FF is kept with opacity 255.
TEST_F(LayoutCoverTest, Version9AreaReadsColourOneAsTransparentWhite)
{
    TMemoryStream stream;
    TWriter w(stream);
    // The stream holds no field names, so the order of these writes has to match the order in
    // which Read takes the values.
    for (const int v : {1260, 2100, 0, 0}) {
        w.WriteInteger(v);
    }
    w.WriteBoolean(false);
    w.WriteBoolean(false);
    for (const int v : {100, 100, 100, 100, int(fkBlend), 1, 0x0000FF, int(bfVert)}) {
        w.WriteInteger(v);
    }
    w.WriteString(QString());
    w.WriteBoolean(true);
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(10);
    WriteFont(w, font);
    TBild().Write(w);
    stream.SetPosition(0);
    TReader reader(stream);
    // The stream holds a bare area without the sheet header, so the version that Read goes by has
    // to be set by hand.
    reader.SetLayoutVersion(9);
    Front()->Read(reader);
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(Front()->Blend, (TBlendInfo{clWhite, 0, 0x0000FF, 255, bfVert, true}));
    EXPECT_EQ(Front()->Hatch, (THatchInfo{53, 0xADDEFF, 255, clWhite, 255}));
}

// The old form stores the sheet's own settings first and then back, spine and front. Each record
// has a numbered gradient style and a picture flag, which Read turns into BlendType and FillKind.
TEST_F(LayoutCoverTest, Version2SheetInTheOldForm)
{
    TMemoryStream stream;
    TWriter w(stream);
    const auto oldFont = [&w](int size) {
        TFont font;
        font.SetName(QStringLiteral("Arial"));
        font.SetSize(size);
        WriteFont(w, font);
    };
    w.WriteString(QStringLiteral("@@ZKX-KXL@@"));
    w.WriteInteger(2);
    for (const int v : {4, 2600, 1900, 280}) {
        w.WriteInteger(v);  // case format, sheet width and height, spine
    }
    w.WriteBoolean(true);
    w.WriteInteger(0xFFFFFF);
    w.WriteInteger(0x00FF00);
    w.WriteInteger(3);  // old style 3, horizontal, becomes horizontal to the middle on the sheet
    w.WriteBoolean(false);
    // The list begins with the height and the fill colour of the head stripe, checked below as 100
    // and 0x0000FF.
    for (const int v : {100, 0x0000FF, clNone, 0, 0, clNone, clNone, 0}) {
        w.WriteInteger(v);
    }
    oldFont(12);
    WriteOldPictureRecord(w);
    // Writes one area record in the old order. The styles differ from call to call, so areas read
    // in the wrong order would show up in the checks.
    const auto oldArea = [&](int oldStyle, bool picture) {
        for (const int v : {100, 100, 50, 50}) {
            w.WriteInteger(v);
        }
        w.WriteBoolean(true);
        w.WriteInteger(0x00FFFF);
        w.WriteInteger(0xFF00FF);
        w.WriteInteger(oldStyle);
        w.WriteBoolean(picture);
        w.WriteBoolean(true);
        oldFont(10);
        WriteOldPictureRecord(w);
    };
    oldArea(5, false);  // back side
    oldArea(6, true);   // spine
    oldArea(7, false);  // front side
    stream.SetPosition(0);
    TReader reader(stream);
    ASSERT_TRUE(Cover().Read(reader));
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(Cover().HuellenArt, 4);
    EXPECT_EQ(Cover().GetBlattWidth(), 2600);
    EXPECT_EQ(Cover().GetRueckenBreite(), 280);
    const TLayoutBereich* blatt = Cover().Bereich(bkBlatt);
    // Without the picture flag the old record becomes a gradient.
    EXPECT_EQ(blatt->FillKind, fkBlend);
    EXPECT_EQ(blatt->Blend.BlendType, bfHorzM);
    EXPECT_EQ(blatt->Font.Size(), 12);
    EXPECT_EQ(Cover().RandObenHoehe, 100);
    EXPECT_EQ(Cover().RandObenFarbe, 0x0000FF);
    EXPECT_EQ(Cover().GetRueckseite()->Blend.BlendType, bfRectM);
    EXPECT_EQ(Cover().GetSchmalseite()->Blend.BlendType, bfCircular);
    // The picture flag decides the fill kind, yet the style is converted all the same: 6 still
    // gives bfCircular.
    EXPECT_EQ(Cover().GetSchmalseite()->FillKind, fkBild);
    EXPECT_EQ(Cover().GetVorderseite()->Blend.BlendType, bfElliptic);
    EXPECT_EQ(Cover().GetVorderseite()->MarginTop, 50);
}

// Only the draft option suppresses the backgrounds; printing makes no difference, so a draft stays
// without them on paper too.
TEST_F(LayoutCoverTest, BackgroundsAreNotPaintedInDraftMode)
{
    Front()->FillKind = fkSchraffur;
    Front()->Hatch = THatchInfo{53, 0x0000FF, 255, clWhite, 255};
    Cover().RandObenHoehe = 150;
    Cover().Place(0, 0);
    for (const auto& [draft, printing] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "draft " << draft << ", printing " << printing);
        DocState().gEntwurf = draft;
        DocState().gDrucken = printing;
        RenderSurface surface(0, 0, 2820, 2100);
        Cover().PaintBackgrounds(surface.Graphics());
        // One comparison covers both outcomes: red is required without the draft option and must
        // be absent with it.
        EXPECT_EQ(surface.At(2000, 1000) == QColor(255, 0, 0), !draft);
        EXPECT_TRUE(surface.IsWhite(2000, 100));  // the head stripe is outside the usable area
        // This point is on the back side, which has no fill, so the front's hatch must not spread
        // beyond its own area.
        EXPECT_TRUE(surface.IsWhite(1000, 1000));
    }
}

}  // namespace
