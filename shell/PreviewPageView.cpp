#include "shell/PreviewPageView.h"

#include "lib/widgets/Preview.h"

// The editing marks (handles, move outlines) are overlays the main window's
// paint handler draws from the selection: every drawing request of the
// fields becomes a repaint, a move outline only of the place it takes.
void TPreviewPageView::InvalidatePageRect(const TRect&)
{
    FPreview.update();
}

void TPreviewPageView::DrawMoveFrame(const TRect& pageRect)
{
    FPreview.UpdatePageRect(pageRect, kOverlayMargin);
}

void TPreviewPageView::BeginDraw()
{
    FPreview.BeginDraw();
}

void TPreviewPageView::EndDraw()
{
    FPreview.EndDraw();
}

TCanvas& TPreviewPageView::Canvas()
{
    return FPreview.Canvas();
}
