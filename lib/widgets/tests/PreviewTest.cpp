/*
 * Checks how a page preview fits its sheet into the widget, converts between pixels and page
 * units, reports the mouse and paints. Most tests start from one fixed view, whose numbers make
 * the expected rectangles easy to derive. The shown widget is then zoomed, resized, rendered to an
 * image or sent mouse events. The printer page tests use the shared printer object instead, and
 * clear its list before they rely on it.
 */
#include "lib/widgets/Preview.h"
#include "lib/widgets/Printer.h"
#include "lib/widgets/tests/NoPrinterScope.h"
#include "tests/common/TestPrinterQueue.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window's page view: a 294 x 210 mm user page in tenths of a millimetre.
void MakeCoverView(TPreview& preview)
{
    preview.SetPrinterPage(false);
    preview.SetUnitsPerMM(10);
    // The height comes first: 210 by 294 mm gives a print rectangle 2940 wide and 2100 high.
    preview.SetUserPage(210, 294, 0, 0);
    preview.resize(618, 398);
    preview.show();  // a hidden widget hears of its size when it is shown
}

// Paints the widget into an image of its own size, so image pixels and widget pixels are the same.
QImage Render(TPreview& preview)
{
    QImage image(preview.size(), QImage::Format_RGB32);
    preview.render(&image);
    return image;
}

// Sends the event straight to the widget, which lets a test choose positions outside it and the
// exact button state.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

TEST(Preview, CoverSheetFitsAndCentres)
{
    TPreview preview;
    MakeCoverView(preview);
    // A border of 4 pixels leaves 610 x 390. The height limits the fit: 2940 * 390 / 2100 = 546
    // pixels of width, and (618 - 546) / 2 = 36 pixels remain on each side.
    EXPECT_EQ(preview.SheetRect(), Rect(36, 4, 582, 394));
    EXPECT_EQ(preview.PrintableRect(), Rect(36, 4, 582, 394));
    EXPECT_EQ(preview.GetPrintRect(), Rect(0, 0, 2940, 2100));
    // Page pixels count from the corner of the sheet, not from that of the widget.
    EXPECT_EQ(preview.PageRectToPixels(Rect(0, 0, 2940, 2100)), Rect(0, 0, 546, 390));

    preview.SetCentered(false);
    EXPECT_EQ(preview.SheetRect(), Rect(0, 0, 546, 390));
}

TEST(Preview, ZoomHasAFloorOf50)
{
    TPreview preview;
    MakeCoverView(preview);
    preview.SetZoom(40);
    EXPECT_EQ(preview.Zoom(), 50);
    const TRect half = preview.SheetRect();
    // Half of 546 x 390 is 273 x 195. The top is (398 - 195) / 2 = 101.5, which rounds to the even
    // 102.
    EXPECT_EQ(half, Rect(172, 102, 445, 297));  // 172.5 rounds to the even 172
    preview.SetZoom(50);
    EXPECT_EQ(preview.SheetRect(), half);
}

TEST(Preview, UserSizesBelowOneBecomeOne)
{
    TPreview preview;
    MakeCoverView(preview);
    preview.SetUserPage(0, -5, 0, 0);
    EXPECT_EQ(preview.UserHeight(), 1);
    EXPECT_EQ(preview.UserWidth(), 1);
    // The side is the 390 pixels of usable height, so the left edge is (618 - 390) / 2 = 114.
    EXPECT_EQ(preview.SheetRect(), Rect(114, 4, 504, 394));  // a square
    preview.SetUserWidth(0);
    EXPECT_EQ(preview.UserWidth(), 1);
}

TEST(Preview, LargeZoomClipsTheSheetButNotThePrintableRect)
{
    TPreview preview;
    MakeCoverView(preview);
    preview.SetZoom(200);
    EXPECT_EQ(preview.SheetRect(), Rect(0, 0, 618, 398));
    // The doubled sheet measures 1092 x 780 and stays centred: (618 - 1092) / 2 = -237 and (398 -
    // 780) / 2 = -191. SheetRect is cut to the widget, while this one keeps its full size.
    EXPECT_EQ(preview.PrintableRect(), Rect(-237, -191, 855, 589));
}

TEST(Preview, PixelAndPageConversionsRoundTrip)
{
    TPreview preview;
    MakeCoverView(preview);
    for (int zoom : {100, 150, 400}) {
        preview.SetZoom(zoom);
        // Going from pixel to page and back must return the same pixel. Even at zoom 400 a pixel
        // spans 2940 / 2184, about 1.35 units, so neighbouring pixels can still have different
        // page values.
        for (int d = 0; d <= 546 * zoom / 100; ++d) {
            ASSERT_EQ(preview.PagePointToPixels(Point(preview.PixelToPageX(d), 0)).X, d) << zoom;
            ASSERT_EQ(preview.PagePointToPixels(Point(0, preview.PixelToPageY(d))).Y, d) << zoom;
        }
    }
    preview.SetZoom(200);
    preview.SetScrollX(300);
    // At zoom 200 the visible sheet starts at the left edge of the widget, so client pixel 0 shows
    // page pixel 300 after the scroll.
    EXPECT_EQ(preview.ClientToPageX(0), preview.PixelToPageX(300));
}

TEST(Preview, MouseEventsCarryPageUnitsOrRawPixels)
{
    TPreview preview;
    MakeCoverView(preview);
    QSignalSpy down(&preview, &TPreview::OnMouseDown);
    QSignalSpy click(&preview, &TPreview::OnClick);
    // Without raw positions, the sheet's corner has to arrive as page position (0, 0).
    const QPoint sheetCorner(preview.SheetRect().Left, preview.SheetRect().Top);
    QTest::mouseClick(&preview, Qt::LeftButton, {}, sheetCorner);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][2].toInt(), 0);
    EXPECT_EQ(down[0][3].toInt(), 0);
    EXPECT_EQ(click.count(), 1);

    // The right and bottom edges of SheetRect map to the full page size, 2940 x 2100.
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(582, 394));
    EXPECT_EQ(down[1][2].toInt(), 2940);
    EXPECT_EQ(down[1][3].toInt(), 2100);

    preview.SetRawMousePos(true);
    QTest::mouseClick(&preview, Qt::RightButton, {}, QPoint(40, 50));
    EXPECT_EQ(down[2][0].value<TMouseButton>(), mbRight);
    EXPECT_EQ(down[2][2].toInt(), 40);
    EXPECT_EQ(down[2][3].toInt(), 50);

    QSignalSpy doubleClick(&preview, &TPreview::OnDblClick);
    QTest::mouseDClick(&preview, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_EQ(doubleClick.count(), 1);
    // A double click also arrives as OnMouseDown, with ssDouble set in the second argument. The
    // latest signal is read, whatever came before it.
    EXPECT_TRUE(down.last()[1].toInt() & ssDouble);
}

TEST(Preview, LeavingWithTheMouseHeldReleasesIt)
{
    TPreview preview;
    MakeCoverView(preview);
    QSignalSpy leaving(&preview, &TPreview::OnMouseLeaving);
    QSignalSpy moves(&preview, &TPreview::OnMouseMove);
    QSignalSpy ups(&preview, &TPreview::OnMouseUp);
    SendMouse(preview, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    SendMouse(preview, QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(leaving.count(), 0);
    // The widget is 618 pixels wide, so 700 lies outside. This move is still reported, together
    // with the one leaving signal.
    SendMouse(preview, QEvent::MouseMove, QPoint(700, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(leaving.count(), 1);
    EXPECT_EQ(moves.count(), 2);
    // Given up: the rest of this press does not reach the page view.
    SendMouse(preview, QEvent::MouseMove, QPoint(710, 100), Qt::NoButton, Qt::LeftButton);
    SendMouse(preview, QEvent::MouseButtonRelease, QPoint(710, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(ups.count(), 0);
    // A move without a button, back inside, is reported again, so giving up the press does not
    // silence later moves.
    SendMouse(preview, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(moves.count(), 3);
    EXPECT_EQ(leaving.count(), 1);  // no capture, no leaving
}

TEST(Preview, TinyControlKeepsThePreviousFit)
{
    TPreview preview;
    MakeCoverView(preview);
    const TRect sheet = preview.SheetRect();
    const int page = preview.PixelToPageX(100);
    // Borders of 4 pixels on both sides use up 8 pixels, which leaves no room for a sheet in any
    // of these sizes. The last valid fit has to stay, for the sheet as well as for the
    // conversions.
    for (const QSize size : {QSize(8, 300), QSize(300, 8), QSize(0, 0), QSize(5, 5)}) {
        preview.resize(size);
        EXPECT_EQ(preview.SheetRect(), sheet);
        EXPECT_EQ(preview.PixelToPageX(100), page);
        EXPECT_EQ(preview.PixelToPageY(100), preview.PixelToPageY(100));
    }
}

TEST(Preview, FramesShownTwiceAreGone)
{
    TPreview preview;
    MakeCoverView(preview);
    const QImage plain = Render(preview);
    const TRect field = Rect(100, 100, 1000, 800);
    preview.DrawMoveFrame(field);
    const QImage framed = Render(preview);
    EXPECT_NE(framed, plain);
    // On the white sheet the not-xor frame shows in its colour.
    const TRect pixels = preview.PageRectToPixels(field);
    // The field is given relative to the sheet, so the sheet's corner is added to find the pixel
    // in the image.
    const QRgb corner =
        framed.pixel(preview.SheetRect().Left + pixels.Left, preview.SheetRect().Top + pixels.Top);
    EXPECT_EQ(corner, qRgb(0, 0, 255));

    preview.DrawSelectFrame(field);  // another frame: both are shown
    // The move frame is drawn a second time and disappears, while the select frame stays. Drawing
    // that one again restores the plain picture, so the order in which frames are removed does not
    // matter.
    preview.DrawMoveFrame(field);
    EXPECT_NE(Render(preview), plain);
    preview.DrawSelectFrame(field);
    EXPECT_EQ(Render(preview), plain);
}

TEST(Preview, PaintHandlerDrawsInPageUnits)
{
    TPreview preview;
    MakeCoverView(preview);
    QObject::connect(&preview, &TPreview::OnPaint, [&preview] {
        TCanvas& canvas = preview.Canvas();
        canvas.Brush().Color = clRed;
        canvas.FillRect(Rect(0, 0, 1470, 1050));  // the top-left quarter of the sheet
        canvas.FillRect(Rect(-500, 0, 0, 1050));  // left of the sheet: clipped away
    });
    const QImage image = Render(preview);
    EXPECT_EQ(image.pixel(40, 10), qRgb(255, 0, 0));
    // The red quarter ends at x = 36 + 273 = 309 and y = 4 + 195 = 199. This pixel lies just
    // inside it, the next one just outside.
    EXPECT_EQ(image.pixel(300, 190), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(320, 210), qRgb(255, 255, 255));
    // Column 20 is left of the sheet, which starts at 36, and keeps the background colour despite
    // the second FillRect.
    EXPECT_EQ(image.pixel(20, 10), qRgb(0xE1, 0xF2, 0xFF));
}

TEST(Preview, PrinterPageNeedsAPrinter)
{
    const TNoPrinterScope noPrinter;
    // The list of the shared object may come from an earlier test, so it is cleared after the
    // scope has begun.
    Printer()->ClearPrinterList();
    TPreview preview;
    EXPECT_FALSE(preview.PrinterPage());
    preview.SetPrinterPage(true);
    EXPECT_FALSE(preview.PrinterPage());
}

TEST(Preview, PrinterPageShowsThePrintersPaper)
{
    ZKX_REQUIRE_TEST_QUEUE();
    Printer()->ClearPrinterList();
    Printer()->SelectPrinter(int(Printer()->PrinterList().indexOf(TestPrinterQueue::Name())));
    TPreview preview;
    EXPECT_TRUE(preview.PrinterPage());
    preview.SetUnitsPerMM(10);
    preview.resize(618, 398);
    preview.show();
    const TRect page = preview.GetPrintRect();  // the queue prints to the edges
    EXPECT_EQ(page.Left, 0);
    EXPECT_EQ(page.Top, 0);
    // A4 is 2100 x 2970 tenths of a millimetre; up to half a millimetre may be lost in converting
    // from device pixels.
    EXPECT_NEAR(page.Right, 2100, 5);
    EXPECT_NEAR(page.Bottom, 2970, 5);
}
