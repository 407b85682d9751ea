/*
 * Tests area fields, whose border and fill can each be a blend, a hatch or a pattern, by painting
 * them into memory and sampling pixels, and by passing their records through memory streams. The
 * fixture holds one square field, and Paint draws it on a new surface at a chosen resolution.
 * Records of the current version come from the field itself, while old ones are put together value
 * by value, in exactly the order the reader expects. The last tests go through the document's
 * field list, which picks the class by tag and has to stop cleanly on bad input.
 */
#include "FeldRecord.h"
#include "ModelFixture.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "lib/gui/MusterRegistry.h"
#include "model/FeldFactory.h"
#include "model/FeldFlaeche.h"
#include "model/Felder.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"
#include "tests/common/TestEnvironment.h"

#include <functional>

namespace {

const QColor Aqua(0, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);

// An area field 60 x 60 mm at (1700, 300) on the front side, drawn on a
// picture of the page from (1500, 100) to (2500, 1100), 1 mm a pixel.
class FeldFlaecheTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        Feld = std::make_unique<TFeldFlaeche>(Front(), 300, 1700, nullptr);
        Feld->Width = 600;
        Feld->Height = 600;
        Feld->RecalcRect();
    }
    // Fewer units a pixel give a finer image of the same page section: 10 makes 100 x 100 pixels,
    // 2 makes 500 x 500. The returned reference lasts until the next call, which destroys the
    // surface.
    RenderSurface& Paint(int unitsPerPixel = 10)
    {
        Surface = std::make_unique<RenderSurface>(1500, 100, 2500, 1100, unitsPerPixel);
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }

    std::unique_ptr<TFeldFlaeche> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

TEST_F(FeldFlaecheTest, NewFieldPaintsAVerticalAquaToBlueBlendWithoutBorder)
{
    EXPECT_EQ(Feld->FeldTyp, ftFlaeche);
    EXPECT_TRUE(Feld->Rotatable);
    EXPECT_EQ(Feld->RahmenArt, fkKeine);
    EXPECT_EQ(Feld->FuellungArt, fkBlend);
    QString name;
    Feld->GetName(name);
    EXPECT_EQ(name, QStringLiteral("Fläche"));
    RenderSurface& s = Paint();
    EXPECT_TRUE(Near(s.At(2000, 305), Aqua, 16)) << s.At(2000, 305).name().toStdString();
    EXPECT_TRUE(Near(s.At(2000, 895), Blue, 16)) << s.At(2000, 895).name().toStdString();
    // Left and right are compared with each other and not with a fixed colour, so the check holds
    // whatever shade the blend has at mid-height.
    EXPECT_TRUE(Near(s.At(1705, 600), s.At(2295, 600), 4));  // horizontally even
    EXPECT_TRUE(s.IsWhite(1690, 600));
    EXPECT_TRUE(s.IsWhite(2000, 910));
    // No border: the edge has the fill's colour.
    EXPECT_TRUE(Near(s.At(1702, 600), s.At(1750, 600), 4));
}

TEST_F(FeldFlaecheTest, BorderKinds)
{
    Feld->RahmenArt = fkSchraffur;
    // The border grows inwards from the field's edge: 50 units fill 1700 to 1750 on the left. The
    // probe at 1720 is therefore on the ring and the one at 1760 is already inside it.
    Feld->RahmenBreite = 50;
    Feld->FuellungArt = fkKeine;
    RenderSurface& hatch = Paint();
    // QColor takes red first, while TColor has red in the lowest byte, hence the reversed look of
    // the value beside it.
    const QColor ring(0xBF, 0xBF, 0x00);  // $00BFBF
    EXPECT_TRUE(Near(hatch.At(1720, 600), ring, 4));
    EXPECT_TRUE(Near(hatch.At(2000, 320), ring, 4));
    EXPECT_TRUE(hatch.IsWhite(1760, 600));  // inside the ring: no fill
    EXPECT_TRUE(hatch.IsWhite(2000, 2000 / 2));

    Feld->RahmenArt = fkBlend;  // blue at the top to aqua at the bottom
    RenderSurface& blend = Paint();
    EXPECT_TRUE(Near(blend.At(2000, 305), Blue, 30));
    EXPECT_TRUE(Near(blend.At(2000, 895), Aqua, 30));
    EXPECT_TRUE(blend.IsWhite(2000, 600));

    Feld->RahmenBreite = 0;  // the two rectangles of the ring coincide
    RenderSurface& none = Paint();
    // All 60 x 60 pixels have to be exactly white, so a ring of width zero may not leave even a
    // faint line.
    EXPECT_EQ(none.Count(TRect{1700, 300, 2300, 900}, Qt::white, 0), 60 * 60);
}

TEST_F(FeldFlaecheTest, InsideFills)
{
    Feld->FuellungArt = fkSchraffur;
    // A solid style shows nothing but the first colour, 0x0000FF, which is red in TColor order.
    // The white second colour must not shine through.
    Feld->FuellungSchraffur = THatchInfo{kHatchStyleSolid, 0x0000FF, 255, clWhite, 255};
    EXPECT_TRUE(Near(Paint().At(2000, 600), QColor(255, 0, 0), 2));

    Feld->FuellungSchraffur = THatchInfo{4, 0x000000, 255, 0xFFFFFF, 255};  // a cross hatch
    RenderSurface& hatched = Paint();
    // Set 50 units in from each edge, so that pixels along the outline cannot add to the counts.
    const TRect inside{1750, 350, 2250, 850};
    // Both colours have to appear in quantity, but where the lines run is left open, as that
    // depends on how the pattern is aligned.
    EXPECT_GT(hatched.Count(inside, Qt::black, 60), 100);
    EXPECT_GT(hatched.Count(inside, Qt::white, 60), 100);

    Feld->FuellungArt = fkBild;
    // The 4:3 picture has to fill a square box. It is scaled to 800 x 600 and loses 100 units on
    // each side, so two opposite corners are enough to show that no band is left.
    Feld->Bild->BildFormat = biAusfuellend;
    ASSERT_TRUE(Feld->Bild->SetBitmap(*SolidBitmap(40, 30, QColor(0, 160, 0))));
    RenderSurface& picture = Paint();
    EXPECT_TRUE(Near(picture.At(1710, 310), QColor(0, 160, 0)));
    EXPECT_TRUE(Near(picture.At(2290, 890), QColor(0, 160, 0)));
    EXPECT_TRUE(picture.IsWhite(1690, 600));
}

TEST_F(FeldFlaecheTest, PatternFillTilesTheRegisteredPicture)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("muster")) + QStringLiteral("/");
    MakeBitmap(8, 8, [](QPainter& p) {
        p.fillRect(0, 0, 4, 8, QColor(255, 0, 0));
        p.fillRect(4, 0, 4, 8, QColor(0, 0, 255));
    })->SaveToFile(folder + QStringLiteral("Streifen.bmp"));
    // The pattern is registered by path but looked up by the bare file name without extension, as
    // the setter call below shows. Registration has to come first, because the setter searches for
    // the bitmap at once.
    RegisterMuster(folder + QStringLiteral("Streifen.bmp"));
    Feld->FuellungArt = fkMuster;
    Feld->SetFuellungMuster(QStringLiteral("Streifen"));
    ASSERT_NE(Feld->FuellungMusterBitmap, nullptr);
    RenderSurface& s = Paint();
    const TRect inside{1710, 310, 2290, 890};
    // The inner area has 58 x 58 = 3364 pixels. More than 200 of each colour shows that both
    // halves of the tile are drawn, without fixing its scale or starting point.
    EXPECT_GT(s.Count(inside, QColor(255, 0, 0), 20), 200);
    EXPECT_GT(s.Count(inside, QColor(0, 0, 255), 20), 200);
    EXPECT_TRUE(s.IsWhite(1690, 600));

    // An unknown name is cleared by the setter; the reader keeps it and draws nothing.
    Feld->SetFuellungMuster(QStringLiteral("Gibt es nicht"));
    EXPECT_TRUE(Feld->FuellungMuster.isEmpty());
    EXPECT_EQ(Feld->FuellungMusterBitmap, nullptr);
}

TEST_F(FeldFlaecheTest, RotationTurnsTheFillOnlyWithMitDrehen)
{
    // A bfHorz blend changes from left to right, so along a vertical line the shade is constant
    // unless the fill turns together with the field.
    Feld->FuellungBlend = TBlendInfo{clWhite, 255, clBlack, 255, bfHorz, true};
    Feld->SetDrehung(300);
    for (const bool mitDrehen : {true, false}) {
        Feld->MitDrehen = mitDrehen;
        RenderSurface& s = Paint();
        // The outline is turned in both cases: the unturned corner is empty.
        EXPECT_TRUE(s.IsWhite(1710, 310)) << mitDrehen;
        EXPECT_FALSE(s.IsWhite(2000, 600));
        // A vertical line through the centre: one shade when the fill stays upright.
        const int upper = s.At(2000, 450).red();
        const int lower = s.At(2000, 750).red();
        // The two probes are 300 units apart on that vertical line. A turned blend must differ
        // clearly between them, while an upright one may vary by rounding alone.
        if (mitDrehen) {
            EXPECT_GT(std::abs(upper - lower), 40) << upper << " " << lower;
        } else {
            EXPECT_LE(std::abs(upper - lower), 6) << upper << " " << lower;
        }
    }
}

// A field paints its blend and hatch fills again from what it kept at the
// last paint; whatever changed, a repaint gives the pixels a field painted
// for the first time gives.
TEST_F(FeldFlaecheTest, RepaintAfterAChangeGivesTheFreshFieldsPixels)
{
    struct TChange {
        const char* What;
        std::function<void(TFeldFlaeche&)> Apply;
        // Applies to the second paint only; the first uses 5 for every entry, so the zoom entry
        // changes nothing but the resolution.
        int UnitsPerPixel;
    };
    // Used for both fields of a comparison, so they start out equal. The partly transparent
    // colours also reveal a fill that is painted twice or left over from before.
    const auto setUp = [](TFeldFlaeche& feld) {
        feld.FuellungBlend = TBlendInfo{clRed, 255, clBlue, 128, bfCircular, true};
        feld.RahmenArt = fkSchraffur;
        feld.RahmenBreite = 60;
        feld.RahmenSchraffur = THatchInfo{7, clBlack, 255, clYellow, 200};
    };
    const TChange changes[] = {
        {"nothing", [](TFeldFlaeche&) {}, 5},
        {"fill colour", [](TFeldFlaeche& f) { f.FuellungBlend.Colour2 = clLime; }, 5},
        {"fill opacity", [](TFeldFlaeche& f) { f.FuellungBlend.Alpha1 = 90; }, 5},
        {"blend kind", [](TFeldFlaeche& f) { f.FuellungBlend.BlendType = bfConic; }, 5},
        {"fill kind", [](TFeldFlaeche& f) { f.FuellungArt = fkSchraffur; }, 5},
        {"hatch style", [](TFeldFlaeche& f) { f.RahmenSchraffur.Style = 30; }, 5},
        {"border width", [](TFeldFlaeche& f) { f.RahmenBreite = 25; }, 5},
        {"size",
         [](TFeldFlaeche& f) {
             f.Width = 450;
             // A new width has to be followed by RecalcRect, just as in SetUp. The entries for
             // place and turn go through methods and do without it.
             f.RecalcRect();
         },
         5},
        {"place", [](TFeldFlaeche& f) { f.MoveBy(33, 17); }, 5},
        {"turn", [](TFeldFlaeche& f) { f.SetDrehung(250); }, 5},
        {"zoom", [](TFeldFlaeche&) {}, 3},
    };
    for (const TChange& change : changes) {
        auto painted = std::make_unique<TFeldFlaeche>(Front(), 300, 1700, nullptr);
        painted->Width = 600;
        painted->Height = 600;
        setUp(*painted);
        painted->RecalcRect();
        RenderSurface first(1500, 100, 2500, 1100, 5);
        // This image is not looked at. The paint is needed so that the field has something kept
        // from before when the change arrives.
        painted->Paint(first.Graphics());
        change.Apply(*painted);
        RenderSurface again(1500, 100, 2500, 1100, change.UnitsPerPixel);
        painted->Paint(again.Graphics());

        auto fresh = std::make_unique<TFeldFlaeche>(Front(), 300, 1700, nullptr);
        fresh->Width = 600;
        fresh->Height = 600;
        setUp(*fresh);
        fresh->RecalcRect();
        // The same change at the same point after setup, but before this field has painted at all,
        // so there is nothing stale it could reuse.
        change.Apply(*fresh);
        RenderSurface once(1500, 100, 2500, 1100, change.UnitsPerPixel);
        fresh->Paint(once.Graphics());

        EXPECT_EQ(again.Image(), once.Image()) << change.What;
        // Two blank images would be equal as well, so the comparison counts only if something was
        // drawn.
        EXPECT_GT(once.NonWhite(TRect{1700, 300, 2300, 900}), 0) << change.What;
    }
}

TEST_F(FeldFlaecheTest, OutlineModeDrawsAGreyBoxWithTheName)
{
    DocState().gOutlineMode = true;
    // The finer scale of 2 units a pixel gives the caption enough pixels to be counted.
    RenderSurface& s = Paint(2);
    const TRect field{1700, 300, 2300, 900};
    EXPECT_TRUE(Near(s.At(1720, 320), Silver, 2));
    EXPECT_GT(s.Count(field, Blue, 100), 10);                       // the caption
    EXPECT_EQ(s.Count(TRect{1700, 300, 2300, 500}, Blue, 100), 0);  // centred, not at the top
    // Aqua is the upper colour of the default blend, so finding none shows that the fill was left
    // out.
    EXPECT_EQ(s.Count(field, Aqua, 30), 0);                         // no fill
}

TEST_F(FeldFlaecheTest, RecordRoundTrip)
{
    // The selected kind is a pattern, yet blend and hatch are set as well: the record has to carry
    // the settings of the kinds not in use, so that switching back later finds them.
    Feld->RahmenArt = fkMuster;
    Feld->RahmenBreite = 30;
    Feld->RahmenBlend = TBlendInfo{0x123456, 10, 0x654321, 20, bfConic, true};
    Feld->RahmenMuster = QStringLiteral("Entfernt");  // a pattern file that was removed
    Feld->RahmenSchraffur = THatchInfo{7, 0x111111, 30, 0x222222, 40};
    Feld->FuellungArt = fkSchraffur;
    // Both colours have bits above the 24 of a plain RGB value. Masking them on writing or reading
    // would break the comparison below.
    Feld->FuellungBlend = TBlendInfo{0x1FFFFFFF, 0, 0x10FFFFFF, 255, bfDiagBR, true};
    Feld->FuellungSchraffur = THatchInfo{52, 0x333333, 50, 0x444444, 60};
    Feld->SetDrehung(-450);
    const QByteArray bytes = FeldRecord(*Feld);
    // One byte 04 comes ahead of the integer, which follows with its low byte first: 04 FF 00 00
    // is 0xFF04. The length 5 must be given, because the literal contains zero bytes and would
    // otherwise end at the first of them.
    EXPECT_EQ(bytes.left(5), QByteArray("\x04\x04\xFF\x00\x00", 5));  // tag 0xFF04
    auto read = ReadFeldRecord<TFeldFlaeche>(bytes);
    EXPECT_EQ(read->RahmenArt, fkMuster);
    EXPECT_EQ(read->RahmenBreite, 30);
    EXPECT_EQ(read->RahmenBlend, Feld->RahmenBlend);
    EXPECT_EQ(read->RahmenMuster, QStringLiteral("Entfernt"));
    // The name survives although no such pattern is registered; the missing bitmap alone marks it
    // as unavailable. Saving the layout again thus does not lose the name.
    EXPECT_EQ(read->RahmenMusterBitmap, nullptr);
    EXPECT_EQ(read->RahmenSchraffur, Feld->RahmenSchraffur);
    EXPECT_EQ(read->FuellungArt, fkSchraffur);
    EXPECT_EQ(read->FuellungBlend, Feld->FuellungBlend);
    EXPECT_EQ(read->FuellungSchraffur, Feld->FuellungSchraffur);
    EXPECT_EQ(read->Drehung, -450);
    EXPECT_EQ(FeldRecord(*read), bytes);  // written back unchanged
}

TEST_F(FeldFlaecheTest, ReadsOldVersions)
{
    // Version 2: border flag, width, colours, old style; fill flag, colours, old style.
    TMemoryStream v2;
    TWriter w2(v2);
    w2.WriteInteger(FeldTag(ftFlaeche));
    for (const int v : {0, 10, 20, 300, 200}) {
        w2.WriteInteger(v);  // area 0 = front side in version 2, PosX, PosY, Width, Height
    }
    w2.WriteBoolean(false);
    w2.WriteBoolean(false);
    w2.WriteInteger(0);
    w2.WriteInteger(0);
    w2.WriteBoolean(true);
    w2.WriteInteger(15);
    w2.WriteInteger(1);  // a colour 1 keeps its value in these old records
    w2.WriteInteger(0x00FF00);
    w2.WriteInteger(3);  // old style 3: horizontal
    w2.WriteBoolean(true);
    w2.WriteInteger(0x0000FF);
    w2.WriteInteger(0xFF0000);
    w2.WriteInteger(6);  // old style 6: circular
    auto old = ReadFeldRecord<TFeldFlaeche>(v2.Bytes(), 2);
    EXPECT_EQ(old->Bereich, Front());
    EXPECT_EQ(old->RahmenArt, fkBlend);
    EXPECT_EQ(old->RahmenBreite, 15);
    // The opacities do not exist in this version and are filled in as 255. The flag alone turns
    // the border into a blend, and colour 1 stays an opaque 1, unlike in version 9 below.
    EXPECT_EQ(old->RahmenBlend, (TBlendInfo{1, 255, 0x00FF00, 255, bfHorz, true}));
    EXPECT_EQ(old->FuellungBlend, (TBlendInfo{0x0000FF, 255, 0xFF0000, 255, bfCircular, true}));
    // The fixture's field is unchanged in this test and so supplies the default values to compare
    // with.
    EXPECT_EQ(old->FuellungSchraffur, Feld->FuellungSchraffur);  // defaults

    // Version 9: no opacities, no hatch records; colour 1 is transparent white.
    TMemoryStream v9;
    TWriter w9(v9);
    w9.WriteInteger(FeldTag(ftFlaeche));
    for (const int v : {1, 10, 20, 300, 200}) {
        w9.WriteInteger(v);
    }
    w9.WriteBoolean(false);
    w9.WriteBoolean(false);
    w9.WriteInteger(0);
    w9.WriteInteger(0);
    w9.WriteFloat(0);
    w9.WriteBoolean(true);
    // The first pass writes the border and the second the fill. They share one sequence, except
    // that the width follows the kind for the border alone.
    for (int part = 0; part < 2; ++part) {
        w9.WriteInteger(fkBlend);
        if (part == 0) {
            w9.WriteInteger(5);  // border width
        }
        w9.WriteInteger(1);
        w9.WriteInteger(0x00FF00);
        w9.WriteInteger(bfRectM);
        w9.WriteString(QString());
    }
    Feld->Bild->Write(w9);
    auto v9read = ReadFeldRecord<TFeldFlaeche>(v9.Bytes(), 9);
    // Colour 1 has become white with opacity 0, while the ordinary second colour gets the full
    // 255.
    EXPECT_EQ(v9read->RahmenBlend, (TBlendInfo{clWhite, 0, 0x00FF00, 255, bfRectM, true}));
    EXPECT_EQ(v9read->FuellungBlend, (TBlendInfo{clWhite, 0, 0x00FF00, 255, bfRectM, true}));
    EXPECT_EQ(v9read->RahmenSchraffur, Feld->RahmenSchraffur);
}

TEST_F(FeldFlaecheTest, CloneAndInnerRectangle)
{
    Feld->RahmenArt = fkBlend;
    Feld->RahmenBreite = 20;
    Feld->InnerMargin = 10;
    Feld->FuellungArt = fkSchraffur;
    // Border and margin add up to 20 + 10 = 30 units on each side: 1700 becomes 1730, 2300 becomes
    // 2270, and the width shrinks from 600 to 540.
    EXPECT_EQ(Feld->GetInnerRect(), (TRect{1730, 330, 2270, 870}));
    EXPECT_EQ(Feld->GetInnerWidth(), 540);
    // Passing -1 for both offsets stands for a default shift, which the checks below put at 300
    // units to the right and down.
    const auto clone = CloneFeldOffset(Feld.get(), -1, -1);
    auto* flaeche = dynamic_cast<TFeldFlaeche*>(clone.get());
    ASSERT_NE(flaeche, nullptr);
    EXPECT_EQ(flaeche->PosX, Feld->PosX + 300);
    EXPECT_EQ(flaeche->PosY, Feld->PosY + 300);
    EXPECT_EQ(flaeche->FuellungArt, fkSchraffur);
    EXPECT_EQ(flaeche->RahmenBreite, 20);
    // Selection and tree node belong to the original's place in the editor, so a copy starts
    // without them, whereas IsNew is carried over.
    EXPECT_FALSE(flaeche->Selected);
    EXPECT_EQ(flaeche->TreeNode, nullptr);
    EXPECT_EQ(flaeche->IsNew, Feld->IsNew);
}

TEST_F(FeldFlaecheTest, FieldListReadsByTagAndRefusesUnknownTags)
{
    TFelder& felder = *DocState().gFelder;
    felder.Add(std::move(Feld));
    TMemoryStream stream;
    TWriter writer(stream);
    felder.Write(writer);
    // Serves as a marker. Reading it back as 0 shows that the list consumed exactly its own bytes,
    // neither too few nor too many.
    writer.WriteInteger(0);  // after the list
    stream.SetPosition(0);
    TReader reader(stream);
    reader.SetLayoutVersion(12);
    felder.Read(reader);
    // The list held one field before reading and holds one afterwards, so Read replaces its
    // contents.
    ASSERT_EQ(felder.Count(), 1);
    EXPECT_EQ(felder.Items(0)->FeldTyp, ftFlaeche);
    EXPECT_EQ(reader.ReadInteger(), 0);

    for (const int tag : {0xFF0A, 0xFF0C, 0x1234}) {
        TMemoryStream bad;
        TWriter badWriter(bad);
        badWriter.WriteInteger(2);
        // The valid first field is copied from the list before Read replaces it. Each round
        // depends on the round before having left one field behind.
        felder.Items(0)->Write(badWriter);
        badWriter.WriteInteger(tag);
        bad.SetPosition(0);
        TReader badReader(bad);
        badReader.SetLayoutVersion(12);
        try {
            felder.Read(badReader);
            // Reached only when no exception was thrown; the tag in the message tells which round
            // failed.
            ADD_FAILURE() << "tag " << tag;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unbekannter Feld-Typ!"));
        }
        EXPECT_EQ(felder.Count(), 1);  // the fields before it stay
    }
}

TEST_F(FeldFlaecheTest, FieldCountBeyondTheStreamIsAReadError)
{
    TMemoryStream stream;
    TWriter writer(stream);
    // The count promises 100 million fields, but nothing follows it. The result has to be a read
    // error, and not, for instance, a failed allocation from reserving room for that many.
    writer.WriteInteger(100000000);
    stream.SetPosition(0);
    TReader reader(stream);
    reader.SetLayoutVersion(12);
    EXPECT_THROW(DocState().gFelder->Read(reader), EReadError);
}

}  // namespace
