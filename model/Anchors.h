#pragma once

// The anchors of a field's position: an offset is counted from the area's
// edge (0), from the near margin mark (1), from the middle between the marks
// (2) or from the far margin mark, towards the inside (3). Any other anchor
// value counts as 0. MarginRect is the area's margin rectangle, BereichRect
// its whole rectangle; halves divide toward zero.

#include "platform/rtl/Types.h"

#include <QString>

#include <vector>

// The left edge of a field of width W at offset X from the anchor.
int RelHPosToAbs(int anchor, int x, int w, const TRect& marginRect, const TRect& bereichRect);
// The offset from the anchor of a field of width W whose left edge is L.
int AbsToRelHPos(int anchor, int l, int w, const TRect& marginRect, const TRect& bereichRect);
// The same for the top edge, height and vertical offset.
int RelVPosToAbs(int anchor, int y, int h, const TRect& marginRect, const TRect& bereichRect);
int AbsToRelVPos(int anchor, int t, int h, const TRect& marginRect, const TRect& bereichRect);

// One caption of the anchor lists with its anchor value.
struct TAnchorText {
    QString Caption;
    int Anchor;
};

// The anchor lists of the position frame, in the order offered.
const std::vector<TAnchorText>& gAnchorTextsH();
const std::vector<TAnchorText>& gAnchorTextsV();
