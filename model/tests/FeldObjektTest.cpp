/*
 * Checks the field that carries an OLE object: its record, the object's item in the layout's tail,
 * the painted picture and copying. The record holds only a flag that an object exists; the items
 * follow later, and a flagged field takes the next one, so items and fields are matched by their
 * order. Inside a group the object sits in the group's own record instead. Painting renders the
 * object into a bitmap that is kept for the next paint at the same size.
 */
#include "model/FeldGruppe.h"
#include "model/FeldObjekt.h"
#include "model/Felder.h"
#include "model/LayoutFile.h"
#include "model/tests/FeldRecord.h"
#include "model/tests/ModelFixture.h"
#include "model/tests/RenderSurface.h"
#include "model/tests/TailItems.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/ole/tests/OleTestData.h"
#include "platform/stream/MemoryStream.h"

#include <gtest/gtest.h>

using namespace OleTestData;

namespace {

const QColor kBlue(0, 0, 255);

// An object of another program whose stored picture is a blue bitmap of
// 40 x 20 mm.
QByteArray BlueStorage()
{
    // 4000 x 2000 hundredths of a millimetre make the 40 x 20 mm; this 2:1 shape is what the
    // aspect test measures.
    return ForeignStorage(PresStream(8, 1, 4000, 2000, SolidDib(8, 4, qRgb(0, 0, 255))));
}

class FeldObjektTest : public ModelFixture {
protected:
    // A field of 60 x 60 mm at (100, 100) mm of the front side, with neither
    // border nor fill.
    std::unique_ptr<TFeldObjekt> PlainField()
    {
        auto feld = std::make_unique<TFeldObjekt>(Front(), 0, 0, nullptr);
        feld->RahmenArt = fkKeine;
        feld->FuellungArt = fkKeine;
        feld->SetWidth(600);
        feld->SetHeight(600);
        // SetLeft and SetTop count from the area's corner, so the corner is subtracted to land at
        // 1000, 1000 on the page wherever the area lies. RecalcRect comes last because it derives
        // the page rectangle from these values.
        const TRect area = Front()->AreaRect;
        feld->SetLeft(1000 - area.Left);
        feld->SetTop(1000 - area.Top);
        feld->RecalcRect();
        return feld;
    }
};

}  // namespace

TEST_F(FeldObjektTest, StoredObjectIsReadAndWrittenBackByteForByte)
{
    TFeldObjekt feld(Front(), 100, 200, nullptr);
    EXPECT_EQ(feld.FeldTyp, ftObjekt);
    EXPECT_TRUE(feld.Rotatable);
    EXPECT_TRUE(feld.ContainsOleObject());
    QString name;
    feld.GetName(name);
    EXPECT_EQ(name, QStringLiteral("Objekt-Feld"));

    const QByteArray storage = BlueStorage();
    const QByteArray item = TailItems::OleItemBytes(1, storage);
    feld.Strecken = true;
    feld.InnerMargin = 17;
    // The extra bytes after the item show that reading stops exactly at the item's end.
    TMemoryStream in(item + QByteArray("next"));
    // ReadTailItem reads only when HatObjekt is set; in a layout the record has set it before the
    // tail is reached.
    feld.HatObjekt = true;
    feld.ReadTailItem(in);
    EXPECT_EQ(in.Position(), item.size());
    ASSERT_TRUE(feld.Container.HasObject());
    EXPECT_EQ(feld.Container.ProgId(), QStringLiteral("Zeichner.Dokument.3"));

    const QByteArray record = FeldRecord(feld);
    EXPECT_EQ(record.left(5), QByteArray("\x04\x08\xFF\x00\x00", 5));  // Int 0xFF08
    EXPECT_EQ(record.right(4), QByteArray("\x09\x02\x11\x09", 4));     // Strecken, InnerMargin 17, an object
    auto read = ReadFeldRecord<TFeldObjekt>(record);
    EXPECT_TRUE(read->Strecken);
    EXPECT_EQ(read->InnerMargin, 17);
    EXPECT_TRUE(read->HatObjekt);
    EXPECT_FALSE(read->Container.HasObject());  // until the tail is read

    TMemoryStream out;
    feld.WriteTailItem(out);
    EXPECT_EQ(out.Bytes(), item);
    out.SetPosition(0);
    read->ReadTailItem(out);
    EXPECT_EQ(read->Container.Storage(), storage);
    EXPECT_EQ(FeldRecord(*read), record);

    // Without an object: the record says so and the tail has no item.
    TFeldObjekt empty(Front(), 0, 0, nullptr);
    // An empty field's record ends in the byte for false, where the one above ended in 9 for true.
    EXPECT_EQ(FeldRecord(empty).right(1), QByteArray("\x08", 1));
    TMemoryStream none;
    empty.WriteTailItem(none);
    EXPECT_EQ(none.Size(), 0);
    empty.ReadTailItem(none);  // HatObjekt false: nothing is read
    EXPECT_FALSE(empty.Container.HasObject());
}

TEST_F(FeldObjektTest, GroupMembersCarryTheirObjectInTheirBlob)
{
    auto first = PlainField();
    first->Container.LoadObject(1, BlueStorage());
    auto second = PlainField();
    // The pointers are gathered before the fields are moved into the list, which owns them from
    // then on.
    const std::vector<TFeldBasis*> members{first.get(), second.get()};
    DocState().gFelder->Add(std::move(first));
    DocState().gFelder->Add(std::move(second));
    auto gruppe = TFeldGruppe::CreateFromList(members);
    ASSERT_EQ(gruppe->Members.size(), 2u);
    const QByteArray record = FeldRecord(*gruppe);
    EXPECT_TRUE(record.contains(TailItems::OleItemBytes(1, BlueStorage())));

    auto read = ReadFeldRecord<TFeldGruppe>(record);
    ASSERT_EQ(read->Members.size(), 2u);
    const auto& objekt = static_cast<const TFeldObjekt&>(*read->Members[0]);
    EXPECT_EQ(objekt.Container.Storage(), BlueStorage());
    // The second member must stay empty: the first one's object may not spill over to it.
    EXPECT_FALSE(static_cast<const TFeldObjekt&>(*read->Members[1]).Container.HasObject());
    EXPECT_EQ(FeldRecord(*read), record);
}

TEST_F(FeldObjektTest, ALayoutWithObjectsIsWrittenBackByteForByte)
{
    TFelder& felder = *DocState().gFelder;
    auto withObject = PlainField();
    withObject->Container.LoadObject(1, BlueStorage());
    felder.Add(std::move(withObject));
    // Placed between two fields with objects, so a reader that gave an item to each field in turn
    // would hand the package to this one.
    felder.Add(PlainField());  // none: no item
    auto package = PlainField();
    package->Container.CreatePackage(QStringLiteral("Brief.txt"), "Text");
    felder.Add(std::move(package));
    TMemoryStream first;
    WriteLayout(first);

    felder.Clear();
    TMemoryStream in(first.Bytes());
    ASSERT_TRUE(ReadLayout(in));
    ASSERT_EQ(felder.Count(), 3);
    EXPECT_EQ(static_cast<TFeldObjekt*>(felder.Items(0))->Container.Storage(), BlueStorage());
    EXPECT_FALSE(static_cast<TFeldObjekt*>(felder.Items(1))->Container.HasObject());
    EXPECT_TRUE(static_cast<TFeldObjekt*>(felder.Items(2))->Container.IsPackage());
    TMemoryStream second;
    WriteLayout(second);
    EXPECT_EQ(second.Bytes(), first.Bytes());
}

// A damaged object costs only itself: the fields, the other objects and the
// graphics of the layout are read.
TEST_F(FeldObjektTest, ItemWithABadSignatureIsSkippedAndTheLayoutLoads)
{
    TFelder& felder = *DocState().gFelder;
    for (int i = 0; i < 3; ++i) {
        auto feld = PlainField();
        feld->Container.LoadObject(1, BlueStorage());
        felder.Add(std::move(feld));
    }
    TMemoryStream stream;
    WriteLayout(stream);
    QByteArray bytes = stream.Bytes();
    const QByteArray item = TailItems::OleItemBytes(1, BlueStorage());
    // The three equal items are the last thing in the layout, so the first starts three item
    // lengths before the end.
    const qsizetype firstItem = bytes.size() - 3 * item.size();
    ASSERT_EQ(bytes.mid(firstItem, 4), QByteArray("BDOC"));
    // Replaced by as many bytes, so the item's size stays readable and the reader can step over it
    // to the next item.
    bytes.replace(firstItem, 4, "XDOC");

    felder.Clear();
    TMemoryStream damaged(bytes);
    ASSERT_TRUE(ReadLayout(damaged));
    ASSERT_EQ(felder.Count(), 3);
    EXPECT_FALSE(static_cast<TFeldObjekt*>(felder.Items(0))->Container.HasObject());
    EXPECT_EQ(static_cast<TFeldObjekt*>(felder.Items(1))->Container.Storage(), BlueStorage());
    EXPECT_EQ(static_cast<TFeldObjekt*>(felder.Items(2))->Container.Storage(), BlueStorage());

    // A bad item whose size runs past the end takes the rest of the tail.
    TMemoryStream lone(QByteArray("XDOC\x01\x00\x00\x00\xFF\xFF\x00\x00rest", 16));
    TFeldObjekt feld(Front(), 0, 0, nullptr);
    feld.HatObjekt = true;
    // The stored size is 0xFFFF, or 65535, while only the 4 bytes of "rest" follow it, so there is
    // no next item to find.
    feld.ReadTailItem(lone);
    EXPECT_FALSE(feld.Container.HasObject());
    EXPECT_EQ(lone.Remaining(), 0);
}

TEST_F(FeldObjektTest, WithoutObjectTheNoticeStandsRedOnWhiteInTheMiddle)
{
    auto feld = PlainField();
    feld->FuellungArt = fkBlend;  // the area field's default blend behind the notice
    RenderSurface surface(900, 900, 1700, 1700, 2);
    feld->Paint(surface.Graphics());
    // The limits start crossed over so that the first red pixel sets all four. Left untouched they
    // would average to 1300 as well, so the check on the count is what proves that text was drawn.
    int left = 1700, right = 900, top = 1700, bottom = 900;
    int red = 0;
    // The surface has 2 units to a pixel, so steps of 2 visit each pixel of the field once.
    for (int y = 1000; y < 1600; y += 2) {
        for (int x = 1000; x < 1600; x += 2) {
            const QColor c = surface.At(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                ++red;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_NEAR((left + right) / 2, 1300, 10);
    EXPECT_NEAR((top + bottom) / 2, 1300, 10);
    EXPECT_TRUE(surface.IsWhite(left - 4, (top + bottom) / 2));  // the white box around the text
    EXPECT_FALSE(surface.IsWhite(1020, 1020));                   // the fill beyond it
}

TEST_F(FeldObjektTest, PresentationKeepsItsAspectUnlessStretched)
{
    auto feld = PlainField();
    feld->Container.LoadObject(1, BlueStorage());
    {
        // 40 x 20 mm in 60 x 60 mm: 60 x 30 mm, centred vertically.
        RenderSurface surface(900, 900, 1700, 1700, 5);
        feld->Paint(surface.Graphics());
        // The picture covers y 1150 to 1450; the points lie 10 inside its corners and 10 outside
        // its upper and lower edges.
        EXPECT_EQ(surface.At(1010, 1160), kBlue);
        EXPECT_EQ(surface.At(1590, 1440), kBlue);
        EXPECT_EQ(surface.At(1300, 1300), kBlue);
        EXPECT_TRUE(surface.IsWhite(1300, 1140));
        EXPECT_TRUE(surface.IsWhite(1300, 1460));
        // 600 / 5 by 300 / 5 pixels make 120 x 60; the tolerance of 240 allows for two pixel rows
        // at the edges.
        EXPECT_NEAR(surface.Count(TRect{1000, 1000, 1600, 1600}, kBlue), 120 * 60, 240);
    }
    feld->Strecken = true;
    // The rendering is reused while the size is unchanged, so it is dropped to have the next paint
    // make one with Strecken set.
    feld->FreeBitmapCache();
    RenderSurface surface(900, 900, 1700, 1700, 5);
    feld->Paint(surface.Graphics());
    EXPECT_EQ(surface.At(1010, 1010), kBlue);
    EXPECT_EQ(surface.At(1590, 1590), kBlue);
    EXPECT_TRUE(surface.IsWhite(990, 1300));
}

TEST_F(FeldObjektTest, RenderingIsReusedAtOneSizeAndRenewedOnZoom)
{
    auto feld = PlainField();
    feld->Container.LoadObject(1, BlueStorage());
    EXPECT_EQ(feld->BitmapCache(), nullptr);
    RenderSurface normal(900, 900, 1700, 1700, 5);
    feld->Paint(normal.Graphics());
    const TGPBitmap* first = feld->BitmapCache();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 120);  // 60 mm at half a millimetre a pixel
    EXPECT_EQ(first->GetHeight(), 120);
    feld->Paint(normal.Graphics());
    // The same pointer means that the second paint rendered nothing anew.
    EXPECT_EQ(feld->BitmapCache(), first);

    // 2 units a pixel instead of 5 turn the field's 600 into 300 pixels, and the bitmap of 120 no
    // longer fits.
    RenderSurface zoomed(900, 900, 1700, 1700, 2);
    feld->Paint(zoomed.Graphics());
    ASSERT_NE(feld->BitmapCache(), first);
    EXPECT_EQ(feld->BitmapCache()->GetWidth(), 300);
    EXPECT_EQ(zoomed.At(1300, 1300), kBlue);

    const TGPBitmap* second = feld->BitmapCache();
    feld->FreeBitmapCache();
    EXPECT_EQ(feld->BitmapCache(), nullptr);
    feld->Paint(zoomed.Graphics());
    EXPECT_NE(feld->BitmapCache(), nullptr);
    static_cast<void>(second);
}

TEST_F(FeldObjektTest, AssignCopiesTheObject)
{
    auto feld = PlainField();
    feld->Container.LoadObject(1, BlueStorage());
    feld->Strecken = true;
    feld->InnerMargin = 30;
    TFeldObjekt copy(nullptr, 0, 0, nullptr);
    copy.Assign(*feld);
    EXPECT_EQ(copy.Container.Storage(), BlueStorage());
    EXPECT_TRUE(copy.Strecken);
    EXPECT_EQ(copy.InnerMargin, 30);
    // Destroying the source's object shows that the copy has its own; assigning back then fills
    // the emptied field again.
    feld->Container.DestroyObject();
    EXPECT_TRUE(copy.Container.HasObject());
    feld->Assign(copy);
    EXPECT_TRUE(feld->Container.HasObject());
}
