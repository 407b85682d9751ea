/*
 * Fits a page into the control, has OnPaint handlers draw on it in page units, and reports the
 * mouse in the same units. Page sizes are millimetres, FUnitsPerMM of those units make one
 * millimetre, and layout rectangles are client pixels. UpdateLayout turns page size, control size
 * and zoom into scales and rectangles, which painting and conversions then use, so it must have
 * run before either. Scrolling stays outside the layout and enters when drawing or converting.
 */
#include "lib/widgets/Preview.h"

#include "lib/gui/Basics.h"
#include "lib/widgets/Printer.h"
#include "platform/rtl/SysUtils.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The page view's background: Qt draws every control with a style, so the
// styled look of the page view (a pale blue around the sheet) is the one.
constexpr TColor StyledBackground = 0xFFF2E1;

int RoundInt(double value)
{
    return int(Round(value));
}

// The list is tested first, so PrinterUsable isn't asked when there are no printers.
bool PrinterPageAvailable()
{
    return !Printer()->PrinterList().isEmpty() && PrinterUsable();
}

}  // namespace

// Qt needn't clear the background because paintEvent fills the whole control, and tracking
// delivers moves with no button held. The layout is computed directly because Qt holds back the
// resize event of a hidden widget, and the conversions need their scales before that.
TPreview::TPreview(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(105, 105);
    FPrinterPage = PrinterPageAvailable();
    UpdateLayout();
}

// --- Properties -------------------------------------------------------------

void TPreview::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    update();
}

void TPreview::SetSheetColor(TColor color)
{
    if (color == FSheetColor)
        return;
    FSheetColor = color;
    update();
}

void TPreview::SetShowPrintRect(bool value)
{
    if (value == FShowPrintRect)
        return;
    FShowPrintRect = value;
    update();
}

void TPreview::SetPrinterPage(bool value)
{
    if (value == FPrinterPage)
        return;
    // Asking for the printer's page without a usable printer leaves the property false, and the
    // user page is shown.
    FPrinterPage = value && PrinterPageAvailable();
    UpdateLayout();
}

void TPreview::SetUserHeight(int value)
{
    value = std::max(1, value);
    if (value == FUserHeight)
        return;
    FUserHeight = value;
    // While the printer's page is shown the new size is just stored; it takes effect when
    // PrinterPage is turned off.
    if (!FPrinterPage)
        UpdateLayout();
}

void TPreview::SetUserWidth(int value)
{
    value = std::max(1, value);
    if (value == FUserWidth)
        return;
    FUserWidth = value;
    if (!FPrinterPage)
        UpdateLayout();
}

void TPreview::SetUserBorderX(int value)
{
    if (value == FUserBorderX)
        return;
    FUserBorderX = value;
    if (!FPrinterPage)
        UpdateLayout();
}

void TPreview::SetUserBorderY(int value)
{
    if (value == FUserBorderY)
        return;
    FUserBorderY = value;
    if (!FPrinterPage)
        UpdateLayout();
}

// Sets the four values with one layout instead of up to four.
void TPreview::SetUserPage(int height, int width, int borderX, int borderY)
{
    FUserHeight = std::max(1, height);
    FUserWidth = std::max(1, width);
    FUserBorderX = borderX;
    FUserBorderY = borderY;
    if (!FPrinterPage)
        UpdateLayout();
}

void TPreview::SetCentered(bool value)
{
    if (value == FCentered)
        return;
    FCentered = value;
    UpdateLayout();
}

// 100 fits the sheet into the control; values below 50 are raised to 50.
void TPreview::SetZoom(int percent)
{
    percent = std::max(50, percent);
    if (percent == FZoom)
        return;
    FZoom = percent;
    UpdateLayout();
}

void TPreview::SetColor(TColor color)
{
    FColor = color;
    update();
}

// At least 1, because PagePointToPixels divides by it. The layout works in millimetres and pixels,
// so a repaint is enough.
void TPreview::SetUnitsPerMM(int units)
{
    FUnitsPerMM = std::max(1, units);
    update();
}

void TPreview::SetScrollX(int pixels)
{
    if (pixels == FScrollX)
        return;
    FScrollX = pixels;
    update();
}

void TPreview::SetScrollY(int pixels)
{
    if (pixels == FScrollY)
        return;
    FScrollY = pixels;
    update();
}

// --- Layout -------------------------------------------------------------------

void TPreview::ReadPageGeometry()
{
    // The printer is read anew at each layout, and the user page stands in when it has become
    // unusable.
    if (FPrinterPage && PrinterUsable()) {
        const TPrinterContext& context = *Printer()->DeviceHandle();
        // Device pixels become millimetres: 4960 pixels at 600 per inch are 4960 * 25.4 / 600,
        // rounded to 210. HORZSIZE and VERTSIZE are millimetres already and are taken as they are.
        const double mmPerPixelX = 25.4 / context.GetDeviceCaps(LOGPIXELSX);
        const double mmPerPixelY = 25.4 / context.GetDeviceCaps(LOGPIXELSY);
        FPageWidth = RoundInt(context.GetDeviceCaps(PHYSICALWIDTH) * mmPerPixelX);
        FPageHeight = RoundInt(context.GetDeviceCaps(PHYSICALHEIGHT) * mmPerPixelY);
        FPrintableLeft = RoundInt(context.GetDeviceCaps(PHYSICALOFFSETX) * mmPerPixelX);
        FPrintableTop = RoundInt(context.GetDeviceCaps(PHYSICALOFFSETY) * mmPerPixelY);
        FPrintableWidth = context.GetDeviceCaps(HORZSIZE);
        FPrintableHeight = context.GetDeviceCaps(VERTSIZE);
        return;
    }
    FPageWidth = FUserWidth;
    FPageHeight = FUserHeight;
    FPrintableLeft = FUserBorderX;
    FPrintableTop = FUserBorderY;
    // The border lies on both sides: a width of 210 with a border of 10 leaves 190.
    FPrintableWidth = FUserWidth - 2 * FUserBorderX;
    FPrintableHeight = FUserHeight - 2 * FUserBorderY;
}

void TPreview::UpdateLayout()
{
    ReadPageGeometry();
    // Too small to show a sheet: the previous fit stays, so that the
    // conversions never divide by zero.
    if (width() <= 8 || height() <= 8 || FPageWidth <= 0 || FPageHeight <= 0)
        return;
    const double aspect = double(FPageWidth) / FPageHeight;
    // The tighter direction decides the fit, and 8 pixels stay free. A 308 x 208 control has 300 x
    // 200 to use; a 210 x 297 page is narrower in proportion, so the height becomes 200 and the
    // width about 141.
    if (double(width() - 8) / (height() - 8) >= aspect) {
        FFittedHeight = height() - 8;
        FFittedWidth = FFittedHeight * FPageWidth / FPageHeight;
    } else {
        FFittedWidth = width() - 8;
        FFittedHeight = FFittedWidth / aspect;
    }
    const double z = FZoom / 100.0;
    FScale = FFittedHeight / FPageHeight * z;
    const int left = FCentered ? RoundInt((width() - FFittedWidth * z) / 2) : 0;
    const int top = FCentered ? RoundInt((height() - FFittedHeight * z) / 2) : 0;
    // A zoomed sheet can outgrow the control and make the centred offset negative. The sheet
    // rectangle is then held to the control: 400 pixels of sheet height in a 208 pixel control
    // give an offset of -96, but a rectangle from 0 to 208.
    const int sheetLeft = std::max(0, left);
    const int sheetTop = std::max(0, top);
    FSheetRect = Rect(sheetLeft, sheetTop, sheetLeft + std::min(width(), RoundInt(FFittedWidth * z)),
                      sheetTop + std::min(height(), RoundInt(FFittedHeight * z)));
    // Pixels per millimetre at zoom 100. The conversions apply the zoom themselves, whereas FScale
    // already contains it.
    FFitScaleX = FFittedWidth / FPageWidth;
    FFitScaleY = FFittedHeight / FPageHeight;
    const int printLeft = left + RoundInt(FPrintableLeft * FScale);
    const int printTop = top + RoundInt(FPrintableTop * FScale);
    FPrintableRect = Rect(printLeft, printTop, printLeft + RoundInt(FPrintableWidth * FScale),
                          printTop + RoundInt(FPrintableHeight * FScale));
    update();
}

void TPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateLayout();
}

// --- Conversions --------------------------------------------------------------

int TPreview::PixelToPageX(int pixels) const
{
    // With 10 units per millimetre, a fit scale of 0.5 and zoom 200, 50 pixels are 50 * 10 / 0.5 /
    // 2 = 500 units, or 50 millimetres. PagePointToPixels goes the opposite way.
    return RoundInt(double(pixels * FUnitsPerMM) / FFitScaleX / (FZoom / 100.0));
}

int TPreview::PixelToPageY(int pixels) const
{
    return RoundInt(double(pixels * FUnitsPerMM) / FFitScaleY / (FZoom / 100.0));
}

int TPreview::ClientToPageX(int x) const
{
    // Scrolling moves the page left under the sheet rectangle, so the offset is added back: with
    // the sheet at 20 and a scroll of 30, client x 40 is pixel 50 of the page.
    return PixelToPageX(x + FScrollX - FSheetRect.Left);
}

int TPreview::ClientToPageY(int y) const
{
    return PixelToPageY(y + FScrollY - FSheetRect.Top);
}

TPoint TPreview::PagePointToPixels(const TPoint& point) const
{
    return Point(RoundInt(point.X * FFitScaleX / FUnitsPerMM * FZoom / 100),
                 RoundInt(point.Y * FFitScaleY / FUnitsPerMM * FZoom / 100));
}

TRect TPreview::PageRectToPixels(const TRect& rect) const
{
    const TPoint topLeft = PagePointToPixels(Point(rect.Left, rect.Top));
    const TPoint bottomRight = PagePointToPixels(Point(rect.Right, rect.Bottom));
    return Rect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
}

TRect TPreview::GetPrintRect() const
{
    return Rect(ClientToPageX(FPrintableRect.Left), ClientToPageY(FPrintableRect.Top),
                ClientToPageX(FPrintableRect.Right), ClientToPageY(FPrintableRect.Bottom));
}

// --- Drawing ------------------------------------------------------------------

void TPreview::BeginDraw()
{
    // The mode comes before the extents, since GDI ignores extents in MM_TEXT. The page in units
    // is then mapped onto the zoomed sheet in pixels: 210 x 297 millimetres at 10 units each make
    // a window of 2100 x 2970. EndDraw must follow to return to client pixels.
    FCanvas.SetMapMode(MM_ANISOTROPIC);
    FCanvas.SetWindowExt(FUnitsPerMM * FPageWidth, FUnitsPerMM * FPageHeight);
    FCanvas.SetViewportExt(RoundInt(FZoom * FFittedWidth / 100), RoundInt(FZoom * FFittedHeight / 100));
    // A unit stays 1/UnitsPerMM millimetre of the sheet, however large it is shown.
    FCanvas.SetUnitsPerInch(FUnitsPerMM * 25.4, FUnitsPerMM * 25.4);
    const QRegion clip(QRect(FSheetRect.Left, FSheetRect.Top, FSheetRect.Right - FSheetRect.Left + 1,
                             FSheetRect.Bottom - FSheetRect.Top + 1));
    // The clip stays on the sheet rectangle while the origin moves with the scroll offsets, so a
    // scrolled page can't spill over the background.
    FCanvas.SelectClipRgn(&clip);
    FCanvas.SetViewportOrg(FSheetRect.Left - FScrollX, FSheetRect.Top - FScrollY);
}

void TPreview::EndDraw()
{
    FCanvas.SetViewportOrg(0, 0);
    FCanvas.SetMapMode(MM_TEXT);
    FCanvas.SelectClipRgn(nullptr);
}

void TPreview::DrawMoveFrame(const TRect& rect)
{
    ToggleFrame(rect, clBlue);
}

void TPreview::DrawSelectFrame(const TRect& rect)
{
    ToggleFrame(rect, clBlack);
}

// Calling it again with the same rectangle and colour removes the frame. To move a frame, pass the
// old rectangle once more and then the new one; a rectangle that differs leaves the old frame in
// the list.
void TPreview::ToggleFrame(const TRect& rect, TColor color)
{
    const TFrame frame{rect, color};
    const auto found = std::find(FFrames.begin(), FFrames.end(), frame);
    if (found != FFrames.end())
        FFrames.erase(found);
    else
        FFrames.push_back(frame);
    update();
}

void TPreview::PaintFrames()
{
    TCanvas& canvas = FCanvas;
    for (const TFrame& frame : FFrames) {
        // The mapping is needed just to find the corners. The frame is drawn after EndDraw, so its
        // pen is one screen pixel wide at any zoom and the sheet's clip doesn't cut it.
        BeginDraw();
        const TRect pixels = canvas.LPtoDP(frame.Rect);
        EndDraw();
        canvas.Brush().Style = TBrushStyle::bsClear;
        canvas.Pen() = TPen{frame.Color, 1, TPenStyle::psDot, TPenMode::pmNotXor};
        canvas.Rectangle(pixels);
    }
    // The canvas outlives this paint, so the inverting mode must not reach later drawing.
    canvas.Pen().Mode = TPenMode::pmCopy;
}

QRect TPreview::PageRectToClient(const TRect& rect, int margin) const
{
    // Normalizing puts the corners in order, so a rectangle dragged up or to the left still gives
    // a valid area. The margin is in pixels.
    const TRect pixels = PageRectToPixels(NormalizeRect(rect));
    const int left = FSheetRect.Left - FScrollX;
    const int top = FSheetRect.Top - FScrollY;
    return QRect(QPoint(left + pixels.Left - margin, top + pixels.Top - margin),
                 QPoint(left + pixels.Right + margin, top + pixels.Bottom + margin));
}

void TPreview::UpdatePageRect(const TRect& rect, int margin)
{
    update(PageRectToClient(rect, margin));
}

bool TPreview::PageRectShown(const TRect& rect) const
{
    // Lets an OnPaint handler skip what lies outside the area being repainted; the region is the
    // one stored by the latest paintEvent.
    return FPaintRegion.intersects(PageRectToClient(rect, 1));
}

void TPreview::paintEvent(QPaintEvent* event)
{
    FPaintRegion = event->region();
    QPainter painter(this);
    FCanvas.AttachPainter(&painter);
    FCanvas.Pen().Style = TPenStyle::psClear;
    FCanvas.Brush() = TBrush{StyledBackground, TBrushStyle::bsSolid};
    FCanvas.FillRect(Rect(0, 0, width(), height()));
    if (!FTransparent) {
        FCanvas.Brush().Color = FSheetColor;
        // With ShowPrintRect the printable part is filled instead of the whole sheet.
        FCanvas.FillRect(FShowPrintRect ? FPrintableRect : FSheetRect);
    }
    // The fills ran with a clear pen, so handlers are given a solid one again. The frames follow
    // after them and lie on top.
    FCanvas.Pen().Style = TPenStyle::psSolid;
    FCanvas.Brush().Style = TBrushStyle::bsSolid;
    BeginDraw();
    emit OnPaint();
    EndDraw();
    PaintFrames();
    // The painter is local but the canvas is a member, which would otherwise keep a painter that
    // no longer exists.
    FCanvas.Surface().Detach();
}

// --- Mouse --------------------------------------------------------------------

bool TPreview::MouseCapture() const
{
    return mouseGrabber() == this;
}

void TPreview::SetMouseCapture(bool value)
{
    if (value && !MouseCapture())
        grabMouse();
    else if (!value && MouseCapture())
        releaseMouse();
}

TPoint TPreview::EventPoint(const QMouseEvent& event) const
{
    const QPoint client = event.position().toPoint();
    // With FRawMousePos handlers get client pixels, otherwise page units with scroll and zoom
    // worked in.
    if (FRawMousePos)
        return Point(client.x(), client.y());
    return Point(ClientToPageX(client.x()), ClientToPageY(client.y()));
}

void TPreview::mousePressEvent(QMouseEvent* event)
{
    FCaptureLost = false;
    const TPoint point = EventPoint(*event);
    emit OnMouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
                     point.X, point.Y);
}

// Qt sends this in place of the second press, so OnMouseDown has to be emitted here too, ahead of
// OnDblClick.
void TPreview::mouseDoubleClickEvent(QMouseEvent* event)
{
    FCaptureLost = false;
    const TPoint point = EventPoint(*event);
    emit OnMouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons(), true),
                     point.X, point.Y);
    emit OnDblClick();
}

void TPreview::mouseMoveEvent(QMouseEvent* event)
{
    // After the capture was given up with a button down, moves are dropped until the last button
    // is released or a new press begins.
    if (FCaptureLost)
        return;
    const TPoint point = EventPoint(*event);
    emit OnMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), point.X, point.Y);
    ReleaseCaptureOutside(event->position().toPoint(), event->buttons());
}

void TPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (FCaptureLost) {
        // buttons() no longer contains the released button, so the flag clears with the last one.
        // These releases produce neither OnMouseUp nor OnClick.
        FCaptureLost = event->buttons() != Qt::NoButton;
        return;
    }
    const TPoint point = EventPoint(*event);
    emit OnMouseUp(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
                   point.X, point.Y);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick();
}

// Runs after OnMouseMove, so handlers still see the first position outside. OnMouseLeaving is
// emitted before the grab is released. FCaptureLost is set just when a button is held, because Qt
// would otherwise go on delivering that drag.
void TPreview::ReleaseCaptureOutside(const QPoint& client, Qt::MouseButtons buttons)
{
    // While a button is held Qt keeps the mouse with the control: that counts as the capture too.
    const bool captured = MouseCapture() || buttons != Qt::NoButton;
    if (!captured || rect().contains(client))
        return;
    emit OnMouseLeaving();
    SetMouseCapture(false);
    FCaptureLost = buttons != Qt::NoButton;
}
