#pragma once

// TPreview: the page view. It shows one sheet (the current printer's page, or
// a user page in whole millimetres) at a zoom of at least 50 percent, centred
// or at the top-left corner, and converts between its pixels and page units
// of 1/UnitsPerMM millimetre. OnPaint runs with the canvas mapped to page
// units and clipped to the sheet; mouse events carry page units unless
// RawMousePos is set.
//
// The move and selection frames are overlay state drawn over the sheet by the
// paint handler: showing the same frame again removes it, as drawing it twice
// in not-xor mode erased it on the platform's screen.

#include "lib/widgets/ControlEvents.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Graphics.h"

#include <QRegion>
#include <QWidget>

#include <vector>

class TPreview : public QWidget {
    Q_OBJECT
public:
    explicit TPreview(QWidget* parent = nullptr);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TColor SheetColor() const { return FSheetColor; }
    void SetSheetColor(TColor color);
    bool ShowPrintRect() const { return FShowPrintRect; }
    void SetShowPrintRect(bool value);
    // The page comes from the current printer; True takes effect only when a
    // printer is installed and usable.
    bool PrinterPage() const { return FPrinterPage; }
    void SetPrinterPage(bool value);
    int UserHeight() const { return FUserHeight; }
    void SetUserHeight(int value);
    int UserWidth() const { return FUserWidth; }
    void SetUserWidth(int value);
    int UserBorderX() const { return FUserBorderX; }
    void SetUserBorderX(int value);
    int UserBorderY() const { return FUserBorderY; }
    void SetUserBorderY(int value);
    // Millimetres; sizes <= 0 become 1.
    void SetUserPage(int height, int width, int borderX, int borderY);
    bool Centered() const { return FCentered; }
    void SetCentered(bool value);
    bool RawMousePos() const { return FRawMousePos; }
    void SetRawMousePos(bool value) { FRawMousePos = value; }
    // Percent; values below 50 become 50.
    int Zoom() const { return FZoom; }
    void SetZoom(int percent);
    // The colour around the sheet.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int UnitsPerMM() const { return FUnitsPerMM; }
    void SetUnitsPerMM(int units);
    int ScrollX() const { return FScrollX; }
    void SetScrollX(int pixels);
    int ScrollY() const { return FScrollY; }
    void SetScrollY(int pixels);

    // The sheet at the current zoom in client pixels, clipped to the control,
    // and the printable area (not clipped).
    TRect SheetRect() const { return FSheetRect; }
    TRect PrintableRect() const { return FPrintableRect; }

    // The visible printable rectangle in page units.
    TRect GetPrintRect() const;
    // A page-unit rectangle in pixels at the current zoom (no origin, no scroll).
    TRect PageRectToPixels(const TRect& rect) const;
    TPoint PagePointToPixels(const TPoint& point) const;
    int PixelToPageX(int pixels) const;
    int PixelToPageY(int pixels) const;
    int ClientToPageX(int x) const;
    int ClientToPageY(int y) const;
    // A page-unit rectangle in client pixels (sheet corner and scrolling
    // counted), Margin pixels larger on every side.
    QRect PageRectToClient(const TRect& rect, int margin) const;
    // Repaints the client pixels of a page-unit rectangle and Margin pixels
    // around it; the rest of the control stays as it was painted.
    void UpdatePageRect(const TRect& rect, int margin);
    // While painting: the pixels of a page-unit rectangle, or the pixel
    // around it, are among those being painted.
    bool PageRectShown(const TRect& rect) const;

    TCanvas& Canvas() { return FCanvas; }
    // Maps the canvas to page units (origin at the sheet corner, clip to the
    // sheet) and back.
    void BeginDraw();
    void EndDraw();
    // Shows the dotted outline of a page-unit rectangle, blue for moving and
    // black for selecting; the same frame shown again is removed.
    void DrawMoveFrame(const TRect& rect);
    void DrawSelectFrame(const TRect& rect);

    // The control holds the mouse (the class library's MouseCapture).
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    void UpdateLayout();

signals:
    void OnPaint();
    void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void OnMouseMove(TShiftState shift, int x, int y);
    void OnMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void OnClick();
    void OnDblClick();
    // The captured mouse moved outside the control; the capture is released.
    void OnMouseLeaving();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TFrame {
        TRect Rect;  // page units
        TColor Color;
        friend bool operator==(const TFrame&, const TFrame&) = default;
    };

    void ReadPageGeometry();
    void ToggleFrame(const TRect& rect, TColor color);
    void PaintFrames();
    TPoint EventPoint(const QMouseEvent& event) const;
    void ReleaseCaptureOutside(const QPoint& client, Qt::MouseButtons buttons);

    bool FTransparent = false;
    TColor FSheetColor = clWhite;
    bool FShowPrintRect = false;
    bool FPrinterPage = false;
    int FUserHeight = 100;
    int FUserWidth = 100;
    int FUserBorderX = 0;
    int FUserBorderY = 0;
    bool FCentered = true;
    bool FRawMousePos = false;
    int FZoom = 100;
    TColor FColor = clBtnFace;

    int FPageWidth = 0;  // mm
    int FPageHeight = 0;
    double FPrintableLeft = 0;  // mm
    double FPrintableTop = 0;
    int FPrintableWidth = 0;  // mm
    int FPrintableHeight = 0;
    int FUnitsPerMM = 100;
    TRect FSheetRect;
    TRect FPrintableRect;
    double FScale = 1;
    double FFitScaleX = 1;
    double FFitScaleY = 1;
    double FFittedWidth = 0;
    double FFittedHeight = 0;
    int FScrollX = 0;
    int FScrollY = 0;

    TCanvas FCanvas;
    // The client pixels of the paint under way.
    QRegion FPaintRegion;
    std::vector<TFrame> FFrames;
    bool FCaptureLost = false;  // the capture was given up while a button is held
};
