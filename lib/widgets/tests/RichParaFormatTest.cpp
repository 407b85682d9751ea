#include "lib/widgets/MyRichEdit.h"
#include "lib/widgets/RichParaFormat.h"
#include "platform/vcl/SystemColors.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QRgb Rgb(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// At 96 pixels per inch (15 twips a pixel): an edit of 380 client pixels
// and its ruler of 30; the band runs from 6 to 386 and from 7 to 23, the
// tab area from 24 to 30.
struct TRulerFixture : testing::Test {
    TMyRichEdit edit;
    TRichParaFormat ruler;

    void SetUp() override
    {
        ASSERT_EQ(edit.ScreenPPI(), 96);
        edit.SetTextWidth(100);
        ASSERT_EQ(edit.ClientWidth(), 380);
        ruler.resize(400, 30);
        ruler.SetAssociate(&edit);
        edit.Lines().SetText(QStringLiteral("eins\r\nzwei"));
        Paint();
    }
    QImage Paint() { return ruler.grab().toImage(); }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), ruler.mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(&ruler, &event);
        Paint();
    }
    // Press at From, move to To, release there.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, from, button);
        Send(QEvent::MouseMove, to, button);
        Send(QEvent::MouseButtonRelease, to, button);
    }
    // The next menu that opens picks the item Caption.
    static void Choose(const QString& caption)
    {
        QTimer::singleShot(0, [caption] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), "RichParaFormatTabPopup");
            for (QAction* item : menu->actions())
                if (item->text() == caption)
                    item->trigger();
            menu->close();
        });
    }
    TParaFormat2 Format() { return edit.GetParaFormat(); }
    std::vector<TRtfTabStop> Tabs() { return edit.GetParagraph().GetTabs(); }
};

}  // namespace

TEST_F(TRulerFixture, TheScaleHasQuarterCentimetreTicksAndIsDrawn)
{
    EXPECT_EQ(ruler.Band(), Rect(6, 7, 386, 23));
    EXPECT_EQ(ruler.TabArea(), Rect(6, 24, 386, 30));
    ASSERT_GE(ruler.Ticks().size(), 5u);
    EXPECT_EQ(ruler.Ticks()[0], 6);
    EXPECT_EQ(ruler.Ticks()[1], 15);  // 6 + 9.45
    EXPECT_EQ(ruler.Ticks()[4], 44);  // 1 cm: Band.Left + 38
    const QImage image = Paint();
    EXPECT_EQ(image.pixel(10, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 0));  // a short tick
    EXPECT_EQ(image.pixel(25, 13), qRgb(0, 0, 0));  // the half-centimetre tick is longer
    EXPECT_EQ(image.pixel(15, 13), qRgb(255, 255, 255));
    // Default tabs every 720 twips (48 pixels) in the tab area.
    EXPECT_EQ(image.pixel(54, 24), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(54, 28), Rgb(clBtnFace));
}

TEST_F(TRulerFixture, DraggingEachIndentMarkerSnapsAndWritesTheParagraph)
{
    struct TCase {
        const char* Name;
        QPoint From;
        QPoint To;
        int StartIndent, Offset, RightIndent;  // twips
    };
    const TCase cases[] = {
        // First line to the tick at 53 (47 pixels): the other lines stay at 0.
        {"first line", {6, 5}, {50, 5}, 705, -705, 0},
        // Left indent to the tick at 100, the first line stays.
        {"left indent", {6, 20}, {101, 20}, 0, 1410, 0},
        // The box moves both to the 1 cm tick.
        {"both indents", {6, 26}, {46, 26}, 570, 0, 0},
        // Right indent to the tick at 299: 87 pixels from the band's end.
        {"right indent", {386, 20}, {300, 20}, 0, 0, 1305},
        // Beyond the end of the scale it stays at the end.
        {"right indent beyond the end", {386, 20}, {500, 20}, 0, 0, 0},
        // Within half an inch of the indents it does not move.
        {"right indent too near", {386, 20}, {40, 20}, 0, 0, 0},
        {"first line too near the right indent", {6, 5}, {350, 5}, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        edit.SetSelStart(0);
        TParaFormat2 reset;
        reset.Mask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT;
        edit.SetParaFormat(reset);
        Paint();
        Send(QEvent::MouseButtonPress, c.From, Qt::LeftButton);
        EXPECT_NE(ruler.DragMode(), TRichParaFormat::dmNone);
        Send(QEvent::MouseMove, c.To, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, c.To, Qt::LeftButton);
        EXPECT_EQ(ruler.DragMode(), TRichParaFormat::dmNone);
        EXPECT_EQ(Format().StartIndent, c.StartIndent);
        EXPECT_EQ(Format().Offset, c.Offset);
        EXPECT_EQ(Format().RightIndent, c.RightIndent);
        edit.SetSelStart(6);  // the other paragraph is not touched
        EXPECT_EQ(Format().StartIndent, 0);
        EXPECT_EQ(Format().Offset, 0);
        EXPECT_EQ(Format().RightIndent, 0);
    }
}

TEST_F(TRulerFixture, TheGuideLineFollowsTheDrag)
{
    Send(QEvent::MouseButtonPress, {6, 20}, Qt::LeftButton);
    EXPECT_EQ(edit.GuideLine(), 0);
    Send(QEvent::MouseMove, {101, 20}, Qt::LeftButton);
    EXPECT_EQ(edit.GuideLine(), 94);
    Send(QEvent::MouseButtonRelease, {101, 20}, Qt::LeftButton);
    EXPECT_EQ(edit.GuideLine(), -1);
}

TEST_F(TRulerFixture, ClickingTheTabAreaMakesMovesAndRemovesTabs)
{
    // A click makes a left tab at the nearest tick (63), which follows the
    // mouse to the tick at 72: 66 pixels, 990 twips.
    Drag({60, 26}, {72, 26});
    EXPECT_EQ(Tabs(), (std::vector<TRtfTabStop>{{990, 0, 0}}));
    // Released on another tab's place, the new one goes again.
    Drag({60, 26}, {72, 26});
    EXPECT_EQ(Tabs(), (std::vector<TRtfTabStop>{{990, 0, 0}}));
    // Dragged below the ruler, it is removed.
    Drag({72, 26}, {72, 40});
    EXPECT_TRUE(Tabs().empty());

    // A right click chooses the kind first and makes the tab at once.
    Choose(QStringLiteral("Tabstop &rechts"));
    Send(QEvent::MouseButtonPress, {100, 26}, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, {100, 26}, Qt::RightButton);
    EXPECT_EQ(ruler.NewTabKind(), 2);
    EXPECT_EQ(Tabs(), (std::vector<TRtfTabStop>{{1410, 2, 0}}));
    // On a tab the menu changes that tab.
    Choose(QStringLiteral("Füllzeichen: &Punkte"));
    Send(QEvent::MouseButtonPress, {100, 26}, Qt::RightButton);
    EXPECT_EQ(Tabs(), (std::vector<TRtfTabStop>{{1410, 2, 1}}));
    EXPECT_EQ(ruler.NewTabLeader(), 0);
    // The middle button turns the kind on: right, decimal.
    Drag({100, 26}, {100, 26}, Qt::MiddleButton);
    EXPECT_EQ(Tabs(), (std::vector<TRtfTabStop>{{1410, 3, 1}}));
}

TEST_F(TRulerFixture, TheScrollOffsetIsCountedOnce)
{
    ruler.resize(200, 30);
    ruler.SetScrollOffset(150);
    ASSERT_EQ(ruler.ScrollOffset(), 150);
    // Window x 150 is surface x 300, near the tick at 299 (293 pixels).
    Drag({150, 26}, {150, 26});
    EXPECT_EQ(Tabs(), (std::vector<TRtfTabStop>{{4395, 0, 0}}));
    ruler.SetScrollOffset(1000);
    EXPECT_EQ(ruler.ScrollOffset(), 192);  // the surface is 392 pixels wide
}

TEST_F(TRulerFixture, MarkersFollowTheCaretsParagraph)
{
    edit.SetSelStart(0);
    edit.GetParagraph().SetFirstIndent(47);
    edit.GetParagraph().SetTabs({{1000, 0, 0}, {1500, 2, 0}, {2000, 4, 0}});
    edit.SetSelStart(6);
    Paint();
    EXPECT_EQ(ruler.FirstX(), 6);
    EXPECT_EQ(ruler.Markers().Count(), 0);
    edit.SetSelStart(0);
    const QImage image = Paint();
    EXPECT_EQ(ruler.FirstX(), 53);
    EXPECT_EQ(ruler.LeftX(), 53);
    EXPECT_EQ(ruler.RightX(), 386);
    // The bar tab is not kept, so not shown.
    ASSERT_EQ(ruler.Markers().Count(), 2);
    EXPECT_EQ(ruler.Markers()[0]->X, 73);
    EXPECT_EQ(ruler.Markers()[1]->X, 106);
    // The left tab's stroke and foot to the right, the right tab's to the left.
    EXPECT_EQ(image.pixel(73, 24), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(77, 28), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(70, 28), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(103, 28), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(110, 28), qRgb(0, 0, 0));
    // Default tabs start after the last tab stop shown: 2160 twips, not 1440.
    EXPECT_EQ(image.pixel(150, 24), Rgb(clBtnShadow));
    EXPECT_NE(image.pixel(102, 24), Rgb(clBtnShadow));
}

TEST_F(TRulerFixture, DifferingIndentsGreyTheirMarker)
{
    edit.SetSelStart(6);
    edit.GetParagraph().SetLeftIndent(30);
    edit.selectAll();
    const QImage image = Paint();
    EXPECT_EQ(image.pixel(ruler.LeftX() + 4, 21), Rgb(clGrayText));
    EXPECT_EQ(image.pixel(ruler.FirstX() + 4, 5), Rgb(clBtnShadow));
}

TEST(RichParaFormat, WithoutAnEditTheScaleIsGrey)
{
    TRichParaFormat ruler;
    ruler.resize(200, 30);
    const QImage image = ruler.grab().toImage();
    EXPECT_EQ(ruler.Band(), Rect(6, 7, 194, 23));
    EXPECT_EQ(image.pixel(10, 15), Rgb(clGrayText));
    {
        TMyRichEdit edit;
        ruler.SetAssociate(&edit);
        EXPECT_EQ(edit.Ruler(), &ruler);
    }
    EXPECT_EQ(ruler.Associate(), nullptr);
}
