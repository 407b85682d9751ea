#pragma once

// The page view as the fields see it: the control that shows the sheet and
// on which fields draw their handles and outlines. The shell's page view
// (TPreview) implements it; page units are tenths of a millimetre.

#include "platform/rtl/Types.h"

class TCanvas;

class TPageView {
public:
    TPageView() = default;
    TPageView(const TPageView&) = delete;
    TPageView& operator=(const TPageView&) = delete;
    virtual ~TPageView() = default;

    // Asks for a repaint of a rectangle of the page (converted to the view's
    // client pixels at the current zoom and scroll position).
    virtual void InvalidatePageRect(const TRect& pageRect) = 0;
    // XOR-draws the dotted blue move frame around a page rectangle; drawing
    // it twice erases it.
    virtual void DrawMoveFrame(const TRect& pageRect) = 0;
    // The canvas mapped to page units between BeginDraw and EndDraw.
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    virtual TCanvas& Canvas() = 0;
};
