/*
 * Checks how a field turns its stored anchors and offsets into a rectangle on the sheet, and back
 * again after moves, drags and turns. The geometry tests set the stored values, call RecalcRect to
 * derive FeldRect and the turned outline, change the field with MoveBy or ResizeBy and compare
 * again. Other tests write records to a memory stream and read them under several layout versions,
 * or watch a field's inspector node. Lengths are in tenths of a millimetre.
 */
#include "ModelFixture.h"
#include "RecordingInspektorTree.h"

#include "model/Anchors.h"
#include "model/FeldBasis.h"
#include "model/FeldInspektor.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// The front side of the default sheet: area 1560..2820 x 0..2100, margin
// marks at 1660, 2720 and 100, 2000.
class FeldBasisTest : public ModelFixture {
protected:
    // The field starts at the area's top left corner, (1560, 0). RecalcRect brings FeldRect in
    // line with the size set by hand; the caller owns the result.
    std::unique_ptr<TFeldBasis> MakeFeld(int width, int height)
    {
        auto feld = std::make_unique<TFeldBasis>(Front(), 0, 1560, nullptr);
        feld->Width = width;
        feld->Height = height;
        feld->RecalcRect();
        return feld;
    }
};

struct AnchorCase {
    int Anchor;
    int Pos;
    int ExpectedLeft;
};

TEST_F(FeldBasisTest, AnchorsPlaceTheLeftEdge)
{
    const AnchorCase cases[] = {
        {0, 50, 1610},  // from the area's edge
        {1, 50, 1710},  // from the left mark
        {2, 0, 2090},   // centred between the marks: (1660 + 2720 - 200) / 2
        {3, 50, 2470},  // right edge 5 mm left of the right mark
        {7, 50, 1610},  // unknown anchors count as 0
    };
    for (const AnchorCase& c : cases) {
        TFeldBasis feld(Front(), 0, 1560, nullptr);
        feld.Width = 200;
        feld.Height = 100;
        feld.RelHPos = static_cast<quint8>(c.Anchor);
        feld.PosX = c.Pos;
        feld.RecalcRect();
        EXPECT_EQ(feld.FeldRect.Left, c.ExpectedLeft) << "anchor " << c.Anchor;
        EXPECT_EQ(feld.FeldRect.Right, c.ExpectedLeft + 200);
        // GetRelX counts from the area's left edge whatever the anchor is, so anchor 3 with offset
        // 50 gives 2470 - 1560 = 910.
        EXPECT_EQ(feld.GetRelX(), c.ExpectedLeft - 1560);
    }
}

TEST_F(FeldBasisTest, MovingARightAnchoredFieldLowersItsOffset)
{
    TFeldBasis feld(Front(), 0, 1560, nullptr);
    feld.Width = 200;
    feld.Height = 100;
    feld.RelHPos = 3;
    feld.PosX = 50;
    feld.RecalcRect();
    // The field starts at 2720 - 50 - 200 = 2470. Ten to the right brings it ten nearer to the
    // right mark, so the offset drops from 50 to 40.
    feld.MoveBy(10, 0);
    EXPECT_EQ(feld.PosX, 40);
    EXPECT_EQ(feld.FeldRect.Left, 2480);
    // Deriving the rectangle again from PosX must give the same place, otherwise the field would
    // jump back after a move.
    feld.RecalcRect();
    EXPECT_EQ(feld.FeldRect.Left, 2480);
}

TEST_F(FeldBasisTest, FullWidthFollowsTheMarginRectangle)
{
    auto made = MakeFeld(200, 100);
    TFeldBasis& feld = *made;
    feld.FullWidth();
    feld.RecalcRect();
    EXPECT_EQ(feld.Width, 1060);
    EXPECT_EQ(feld.FeldRect.Left, 1660);
    EXPECT_TRUE(DocState().gModified);
}

struct NormalizeCase {
    const char* Name;
    bool IsNew;
    bool KeepSquare;
    int Width, Height;     // before
    int MoveX, MoveY;      // MoveBy before Normalize
    int ResizeX, ResizeY;  // ResizeBy of the right and bottom edges
    TRect Expected;
};

TEST_F(FeldBasisTest, NormalizeRepairsSizeAndPosition)
{
    // The tiny width is 200 - 185 = 15 and ends as 10. The inverted drag puts the right edge at
    // 1760 - 300 = 1460, so the edges are swapped to 1460..1560 and the field is then pushed back
    // by 100 into the area. The square takes the longer side, 300 against 150. On the right
    // nothing is limited: 1560 + 1500 = 3060 lies beyond the area's end at 2820.
    const NormalizeCase cases[] = {
        {"click places 50 mm", true, false, 0, 0, 0, 0, 0, 0, {1560, 0, 2060, 500}},
        {"tiny width of an old field", false, false, 200, 100, 0, 0, -185, 0, {1560, 0, 1570, 100}},
        {"inverted drag", false, false, 200, 100, 0, 0, -300, 0, {1460 + 100, 0, 1560 + 100, 100}},
        {"square", false, true, 300, 100, 0, 0, 0, 50, {1560, 0, 1860, 300}},
        {"pushed back from the left and top", false, false, 200, 100, -80, -30, 0, 0, {1560, 0, 1760, 100}},
        {"not limited on the right", false, false, 200, 100, 1500, 0, 0, 0, {3060, 0, 3260, 100}},
    };
    for (const NormalizeCase& c : cases) {
        auto made = MakeFeld(c.Width, c.Height);
        TFeldBasis& feld = *made;
        feld.IsNew = c.IsNew;
        feld.KeepSquare = c.KeepSquare;
        feld.MoveBy(c.MoveX, c.MoveY);
        feld.ResizeBy(c.ResizeX, c.ResizeY, reRight | reBottom);
        feld.Resized = true;
        // Changed is set by hand so that the check below can see Normalize clear it.
        feld.Changed = true;
        feld.Normalize();
        EXPECT_EQ(feld.FeldRect, c.Expected) << c.Name;
        EXPECT_EQ(feld.Width, c.Expected.Right - c.Expected.Left) << c.Name;
        EXPECT_FALSE(feld.Changed);
    }
}

TEST_F(FeldBasisTest, NormalizeKeepsTheAnchorOffset)
{
    auto made = MakeFeld(200, 100);
    TFeldBasis& feld = *made;
    feld.RelHPos = 3;
    feld.RelVPos = 3;
    feld.PosX = feld.PosY = 0;
    feld.RecalcRect();
    // Before the drag the field spans 2520..2720 and 1900..2000. Only the left and top edges move,
    // so the offsets to the right and bottom marks stay 0 while the size grows.
    feld.ResizeBy(-50, -20, reLeft | reTop);  // drag the top-left handle outwards
    feld.Normalize();
    EXPECT_EQ(feld.Width, 250);
    EXPECT_EQ(feld.Height, 120);
    EXPECT_EQ(feld.PosX, 0);  // the right edge stays on the mark
    EXPECT_EQ(feld.PosY, 0);
    EXPECT_EQ(feld.FeldRect, (TRect{2470, 1880, 2720, 2000}));
}

// Every paint recomputes a field's rectangle from its anchor offsets, also
// between the steps of a handle drag: the field stays where the drag put it,
// in every area and from every anchor, and the mouse-up keeps it there.
TEST_F(FeldBasisTest, AHandleDragKeepsItsPlaceThroughEveryRepaint)
{
    const struct {
        const char* Name;
        TLayoutBereich* Bereich;
    } areas[] = {
        {"back side", Cover().GetRueckseite()},
        {"spine", Cover().GetSchmalseite()},
        {"front", Front()},
    };
    // The edges of the eight handles, as the page view passes them.
    const int handleEdges[] = {reLeft | reTop,     reTop,    reRight | reTop,   reRight,
                               reRight | reBottom, reBottom, reLeft | reBottom, reLeft};
    for (const auto& area : areas) {
        const TRect m = area.Bereich->GetMarginRect();
        const TRect start{(m.Left + m.Right) / 2 - 50, m.Top + 300, (m.Left + m.Right) / 2 + 50, m.Top + 700};
        for (const int edges : handleEdges) {
            for (int anchor = 0; anchor <= 3; ++anchor) {
                SCOPED_TRACE(testing::Message() << area.Name << ", edges " << edges << ", anchor " << anchor);
                TFeldBasis feld(area.Bereich, 0, 0, nullptr);
                feld.IsNew = false;
                feld.RelHPos = feld.RelVPos = static_cast<quint8>(anchor);
                feld.Width = start.Right - start.Left;
                feld.Height = start.Bottom - start.Top;
                // The same start rectangle is expressed as an offset from the anchor under test,
                // so that all four anchors can share one expected result.
                feld.PosX = AbsToRelHPos(anchor, start.Left, feld.Width, m, area.Bereich->GetRect());
                feld.PosY = AbsToRelVPos(anchor, start.Top, feld.Height, m, area.Bereich->GetRect());
                feld.RecalcRect();
                ASSERT_EQ(feld.FeldRect, start);
                // Four steps of 10 and 15 add up to 40 and 60, applied just to the edges that the
                // handle holds.
                const TRect expected{
                    start.Left + (edges & reLeft ? 40 : 0), start.Top + (edges & reTop ? 60 : 0),
                    start.Right + (edges & reRight ? 40 : 0), start.Bottom + (edges & reBottom ? 60 : 0)};
                for (int step = 0; step < 4; ++step) {
                    // ResizeBy has to adjust the offsets as well as the size. With anchor 2,
                    // moving the right edge by 40 shifts the middle by 20, and without a matching
                    // offset RecalcRect would put the field back around the old middle. Steps of
                    // 15 give odd heights such as 415, whose halves are not whole, and the
                    // rounding must not add up over the steps.
                    feld.ResizeBy(edges & (reLeft | reRight) ? 10 : 0, edges & (reTop | reBottom) ? 15 : 0,
                                  edges);
                    feld.RecalcRect();  // the repaint between two steps
                }
                EXPECT_EQ(feld.FeldRect, expected);
                EXPECT_EQ(feld.GetRelX(), expected.Left - area.Bereich->GetRect().Left);
                feld.Normalize();
                EXPECT_EQ(feld.FeldRect, expected);
                EXPECT_EQ(feld.DisplayRect, expected);
            }
        }
    }
}

struct DrehungCase {
    int Set;
    double AngleDegrees;
    int Get;
};

TEST_F(FeldBasisTest, RotationStoresTheTurnedAngle)
{
    // Set and Get are tenths of a degree, while the stored angle runs in the opposite sense: 900
    // is kept as 360 - 90 = 270 degrees. Reading gives values above -1800 and up to 1800, so 2700
    // comes back as -900.
    const DrehungCase cases[] = {
        {0, 0, 0},        {900, 270, 900},   {2700, 90, -900},
        {-450, 45, -450}, {1800, 180, 1800}, {-1799, 179.9, -1799},
    };
    TFeldBasis feld(Front(), 0, 1560, nullptr);
    for (const DrehungCase& c : cases) {
        feld.SetDrehung(c.Set);
        EXPECT_NEAR(feld.Angle, c.AngleDegrees * std::numbers::pi / 180.0, 1e-12) << c.Set;
        EXPECT_EQ(feld.GetDrehung(), c.Get) << c.Set;
        EXPECT_EQ(feld.HasDrehung(), c.Set != 0);
    }
}

TEST_F(FeldBasisTest, PositiveRotationTurnsCounterClockwise)
{
    // With height 0 the field is a line, and corners 0 and 1 are its left and right ends. Y grows
    // downwards, so the upper end has the smaller value.
    auto made = MakeFeld(200, 0);
    TFeldBasis& feld = *made;
    feld.Rotatable = true;
    feld.SetDrehung(900);
    feld.RecalcRect();
    // The top-right corner (cx + 100, cy) goes up to (cx, cy - 100).
    EXPECT_EQ(feld.Corners[1], (TPoint{feld.CenterX, feld.CenterY - 100}));
    EXPECT_EQ(feld.Corners[0], (TPoint{feld.CenterX, feld.CenterY + 100}));
}

TEST_F(FeldBasisTest, HitTestCodes)
{
    auto made = MakeFeld(200, 200);
    TFeldBasis& feld = *made;
    feld.Rotatable = true;
    feld.RecalcRect();
    const int cx = feld.CenterX;
    const int cy = feld.CenterY;
    const int d = 20;
    const TRect& r = feld.FeldRect;
    const int u = (r.Left + r.Right - d) / 2;
    const int v = (r.Top + r.Bottom - d) / 2;
    // The handles are laid out by hand, 20 wide and just outside the rectangle, clockwise from the
    // top left.
    feld.HandleRects = {
        TRect{r.Left - d, r.Top - d, r.Left, r.Top},         TRect{u, r.Top - d, u + d, r.Top},
        TRect{r.Right, r.Top - d, r.Right + d, r.Top},       TRect{r.Right, v, r.Right + d, v + d},
        TRect{r.Right, r.Bottom, r.Right + d, r.Bottom + d}, TRect{u, r.Bottom, u + d, r.Bottom + d},
        TRect{r.Left - d, r.Bottom, r.Left, r.Bottom + d},   TRect{r.Left - d, v, r.Left, v + d}};
    const TPoint handleCentres[8] = {
        {r.Left - 5, r.Top - 5},     {cx, r.Top - 5},    {r.Right + 5, r.Top - 5},   {r.Right + 5, cy},
        {r.Right + 5, r.Bottom + 5}, {cx, r.Bottom + 5}, {r.Left - 5, r.Bottom + 5}, {r.Left - 5, cy}};
    // The codes number a three by three grid row by row, which makes the clockwise order 1, 2, 3,
    // 6, 9, 8, 7, 4.
    const quint8 unturned[8] = {1, 2, 3, 6, 9, 8, 7, 4};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(feld.HitTest(handleCentres[i].X, handleCentres[i].Y), unturned[i]) << "handle " << i;
    }
    EXPECT_EQ(feld.HitTest(cx, cy), HitInside);
    EXPECT_EQ(feld.HitTest(r.Right, r.Top + 30), HitNone);  // the right edge is outside

    feld.SetDrehung(450);
    feld.RecalcRect();
    // Turned by 45 degrees, the square reaches 100 * sqrt(2), about 141, from its centre along the
    // axes. So 120 to the right is inside, while the second point, with 95 + 95 = 190, is outside.
    EXPECT_EQ(feld.HitTest(cx + 120, cy), HitInside);    // in the turned outline only
    EXPECT_EQ(feld.HitTest(cx + 95, cy - 95), HitNone);  // in the unturned rectangle only
    for (int i = 0; i < 8; ++i) {
        // On a turned field the corner handles rotate and the side handles give nothing. The side
        // points lie 105 from the centre and so within the turned outline, which means that
        // HitTest has to judge the handles before the outline.
        EXPECT_EQ(feld.HitTest(handleCentres[i].X, handleCentres[i].Y), i % 2 == 0 ? HitRotate : HitNone)
            << "turned handle " << i;
    }
}

TEST_F(FeldBasisTest, ContainsPointAndRubberBand)
{
    auto made = MakeFeld(200, 100);
    TFeldBasis& feld = *made;
    EXPECT_TRUE(feld.ContainsPoint(1560, 0));
    EXPECT_FALSE(feld.ContainsPoint(1760, 50));
    EXPECT_FALSE(feld.ContainsPoint(1600, 50, Cover().GetSchmalseite()));
    EXPECT_TRUE(feld.ContainsPoint(1600, 50, Front()));
    EXPECT_TRUE(feld.IsInsideRect(TRect{1500, -10, 1800, 200}));
    // The band must pass the field's right edge; ending on it at 1760 is not enough.
    EXPECT_FALSE(feld.IsInsideRect(TRect{1500, -10, 1760, 200}));
}

// Writes a record in the order in which Read takes it. The angle exists from version 8 and
// MitDrehen from version 9, so for a complete read the flags must match the version set on the
// reader, or the two run out of step.
void WriteBaseRecord(TWriter& w, int area, bool withAngle, bool withMitDrehen)
{
    w.WriteInteger(area);
    for (int v : {30, 40, 200, 100}) {
        w.WriteInteger(v);
    }
    w.WriteBoolean(false);
    w.WriteBoolean(false);
    w.WriteInteger(1);
    w.WriteInteger(2);
    if (withAngle) {
        w.WriteFloat(std::numbers::pi / 2);
    }
    if (withMitDrehen) {
        w.WriteBoolean(false);
    }
}

TEST_F(FeldBasisTest, BaseRecordRoundTrip)
{
    auto made = MakeFeld(200, 100);
    TFeldBasis& feld = *made;
    feld.Bereich = Cover().GetRueckseite();
    feld.PosX = 12;
    feld.PosY = -7;
    feld.IsFullHeight = true;
    feld.RelHPos = 3;
    feld.RelVPos = 2;
    feld.MitDrehen = false;
    feld.SetDrehung(-450);
    TMemoryStream stream;
    TWriter writer(stream);
    feld.Write(writer);
    stream.SetPosition(0);
    TReader reader(stream);
    reader.SetLayoutVersion(12);
    TFeldBasis copy(nullptr, 0, 0, nullptr);
    copy.Read(reader);
    // Nothing left over shows that Read takes exactly what Write produced; a difference would
    // shift whatever follows the record in a stream.
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(copy.Bereich, Cover().GetRueckseite());
    EXPECT_EQ(copy.PosX, 12);
    EXPECT_EQ(copy.PosY, -7);
    EXPECT_EQ(copy.Width, 200);
    EXPECT_TRUE(copy.IsFullHeight);
    EXPECT_EQ(copy.RelHPos, 3);
    EXPECT_EQ(copy.RelVPos, 2);
    EXPECT_FALSE(copy.MitDrehen);
    EXPECT_EQ(copy.Drehung, -450);
    EXPECT_FALSE(copy.IsNew);
    EXPECT_FALSE(copy.Changed);
}

TEST_F(FeldBasisTest, OldRecordsCountAreasFromTheFrontSide)
{
    struct Case {
        int Version;
        int Stored;
        TLayoutBereich* Expected;
    };
    // Version 2 counts from 0: front, spine, back. In the later versions tried here the front is 1
    // and the back is 3.
    const Case cases[] = {
        {2, 0, Front()}, {2, 1, Cover().GetSchmalseite()}, {2, 2, Cover().GetRueckseite()},
        {7, 1, Front()}, {9, 3, Cover().GetRueckseite()},
    };
    for (const Case& c : cases) {
        TMemoryStream stream;
        TWriter writer(stream);
        WriteBaseRecord(writer, c.Stored, c.Version >= 8, c.Version >= 9);
        stream.SetPosition(0);
        TReader reader(stream);
        reader.SetLayoutVersion(c.Version);
        TFeldBasis feld(nullptr, 0, 0, nullptr);
        feld.Read(reader);
        EXPECT_EQ(feld.Bereich, c.Expected) << c.Version << "/" << c.Stored;
        EXPECT_EQ(stream.Remaining(), 0);
        // The stored pi / 2 is 90 degrees in the sense opposite to Drehung, hence -900. A record
        // without an angle gives 0, and one without the MitDrehen flag reads as true.
        EXPECT_EQ(feld.Drehung, c.Version >= 8 ? -900 : 0);
        EXPECT_EQ(feld.MitDrehen, c.Version < 9);
    }
}

TEST_F(FeldBasisTest, AreaNumberOutOfRangeIsAReadError)
{
    // What is out of range depends on the version: 3 is the back side in version 9 but one too
    // many in version 2.
    for (const auto& [version, stored] : {std::pair{12, 4}, std::pair{12, -1}, std::pair{2, 3}}) {
        TMemoryStream stream;
        TWriter writer(stream);
        WriteBaseRecord(writer, stored, true, true);
        stream.SetPosition(0);
        TReader reader(stream);
        reader.SetLayoutVersion(version);
        TFeldBasis feld(nullptr, 0, 0, nullptr);
        EXPECT_THROW(feld.Read(reader), EReadError) << version << "/" << stored;
    }
}

TEST_F(FeldBasisTest, InspectorCaptionShowsThePositionInMillimetres)
{
    TRecordingInspectorTree tree;
    // The global pointer refers to a local tree, so the field is removed and the pointer cleared
    // before the test ends.
    DocState().gInspectorTree = &tree;
    auto made = MakeFeld(200, 100);
    TFeldBasis& feld = *made;
    feld.PosX = 105;
    feld.PosY = 20;
    feld.FeldTyp = 5;
    AddFeldToInspector(&feld);
    const auto* node = TRecordingInspectorTree::node(feld.TreeNode);
    EXPECT_EQ(node->Caption, QStringLiteral("Position: 10,5 / 2,0"));
    EXPECT_EQ(node->FeldRef, &feld);
    EXPECT_EQ(node->Image, 72);
    feld.SetSelected(true);
    feld.SelectTreeNode(true);
    EXPECT_EQ(node->Image, 73);
    EXPECT_TRUE(node->IsSelected);
    feld.Bereich = Cover().GetSchmalseite();
    // The image is chosen anew from the field's present area, so the spine gives 71 where the
    // front gave 72.
    feld.DeselectTreeNode();
    EXPECT_EQ(node->Image, 71);
    EXPECT_FALSE(node->IsSelected);
    RemoveFeldFromInspector(&feld);
    DocState().gInspectorTree = nullptr;
}

}  // namespace

namespace {

TEST_F(FeldBasisTest, TurnedOutlineFollowsAMove)
{
    auto made = MakeFeld(200, 200);
    TFeldBasis& feld = *made;
    feld.Rotatable = true;
    feld.SetDrehung(450);
    feld.RecalcRect();
    const int cx = feld.CenterX;
    const int cy = feld.CenterY;
    EXPECT_EQ(feld.HitTest(cx + 120, cy), HitInside);
    feld.MoveBy(300, 0);  // the region is made again by the next RecalcRect
    feld.RecalcRect();
    // The centre is now at cx + 300. The first point lies 180 to its left, beyond the reach of
    // about 141, and the second 120 to its right, inside. An outline kept from before the move
    // would answer the other way round.
    EXPECT_EQ(feld.HitTest(cx + 120, cy), HitNone);
    EXPECT_EQ(feld.HitTest(cx + 420, cy), HitInside);
}

}  // namespace
