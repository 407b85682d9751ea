#pragma once

// Owner drawing of a menu item with the glyph of its image list: a glyph cell
// at the left in the menu colour (a checked item sunken, a selected one
// raised), the caption and the shortcut text right-aligned.

#include "platform/rtl/Types.h"

class QAction;
class QPainter;
class TImageList;

// The owner-draw state of an item, as the menu hands it to the drawing.
enum TOwnerDrawStateFlag : unsigned {
    odSelected = 0x0001,
    odGrayed = 0x0002,
    odDisabled = 0x0004,
    odChecked = 0x0008,
    odFocused = 0x0010,
    odDefault = 0x0020,
    odHotLight = 0x0040,
    odInactive = 0x0080,
    odNoAccel = 0x0100,
    odNoFocusRect = 0x0200,
};
using TOwnerDrawState = unsigned;

// Draws Item into Rect of Canvas with the canvas's current brush behind the
// caption. Images (may be none) gives the glyph cell its width and, with a
// valid ImageIndex, the glyph, greyed when the item is disabled.
void DrawImageMenuItem(const QAction& item, const TImageList* images, int imageIndex, QPainter& canvas,
                       const TRect& rect, TOwnerDrawState state);
