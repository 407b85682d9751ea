#pragma once

// The page view as the fields of the document see it: the main window's
// TPreview behind the model's page-view interface.

#include "model/PageView.h"

class TPreview;

// Client pixels around a field that its handles (14 pixels) and its move
// outline reach.
constexpr int kOverlayMargin = 16;

class TPreviewPageView : public TPageView {
public:
    explicit TPreviewPageView(TPreview& preview) : FPreview(preview) {}

    void InvalidatePageRect(const TRect& pageRect) override;
    void DrawMoveFrame(const TRect& pageRect) override;
    void BeginDraw() override;
    void EndDraw() override;
    TCanvas& Canvas() override;

private:
    TPreview& FPreview;
};
