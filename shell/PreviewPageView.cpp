#include "shell/PreviewPageView.h"

#include "lib/Preview.h"

void TPreviewPageView::InvalidatePageRect(const TRect&)
{
    FPreview.update();  // the sheet is painted whole
}

void TPreviewPageView::DrawMoveFrame(const TRect& pageRect)
{
    FPreview.DrawMoveFrame(pageRect);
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
