/*
 * Converts a field's offset from its anchor into an absolute edge and back. The horizontal and
 * vertical functions hand the matching sides of the two rectangles to one shared pair of formulas,
 * and two fixed lists give the captions for the anchors.
 */
#include "model/Anchors.h"

namespace {

// The edge of an anchored extent along one axis: area start A, marks M1 and
// M2, extent Size, offset Offset.
int AnchorToAbs(int anchor, int offset, int size, int areaStart, int mark1, int mark2)
{
    // With marks at 100 and 300, size 50 and offset 10, the edge is 110 for anchor 1, 175 + 10 =
    // 185 for anchor 2 and 300 - 50 - 10 = 240 for anchor 3.
    switch (anchor) {
        case 1:
            return mark1 + offset;
        case 2:
            return (mark1 + mark2 - size) / 2 + offset;
        case 3:
            return mark2 - size - offset;
        default:
            return areaStart + offset;
    }
}

int AbsToAnchor(int anchor, int edge, int size, int areaStart, int mark1, int mark2)
{
    // Undoes AnchorToAbs term by term. Anchor 2 uses the same truncated half, so the rounding
    // cancels: in the example above 185 gives 185 - 175 = 10 again.
    switch (anchor) {
        case 1:
            return edge - mark1;
        case 2:
            return edge - (mark1 + mark2 - size) / 2;
        case 3:
            return mark2 - edge - size;
        default:
            return edge - areaStart;
    }
}

}  // namespace

int RelHPosToAbs(int anchor, int x, int w, const TRect& marginRect, const TRect& bereichRect)
{
    return AnchorToAbs(anchor, x, w, bereichRect.Left, marginRect.Left, marginRect.Right);
}

int AbsToRelHPos(int anchor, int l, int w, const TRect& marginRect, const TRect& bereichRect)
{
    return AbsToAnchor(anchor, l, w, bereichRect.Left, marginRect.Left, marginRect.Right);
}

int RelVPosToAbs(int anchor, int y, int h, const TRect& marginRect, const TRect& bereichRect)
{
    return AnchorToAbs(anchor, y, h, bereichRect.Top, marginRect.Top, marginRect.Bottom);
}

int AbsToRelVPos(int anchor, int t, int h, const TRect& marginRect, const TRect& bereichRect)
{
    return AbsToAnchor(anchor, t, h, bereichRect.Top, marginRect.Top, marginRect.Bottom);
}

// Anchor 0 stands last, so the row in the list is not the anchor value: row 0 is anchor 1.
const std::vector<TAnchorText>& gAnchorTextsH()
{
    static const std::vector<TAnchorText> texts{
        {QStringLiteral("von der linken Rand-Markierung"), 1},
        {QStringLiteral("von der Mitte der Rand-Markierungen"), 2},
        {QStringLiteral("von der rechten Rand-Markierung"), 3},
        {QStringLiteral("Absolute Position im Bereich"), 0},
    };
    return texts;
}

const std::vector<TAnchorText>& gAnchorTextsV()
{
    static const std::vector<TAnchorText> texts{
        {QStringLiteral("von der oberen Rand-Markierung"), 1},
        {QStringLiteral("von der Mitte der Rand-Markierungen"), 2},
        {QStringLiteral("von der unteren Rand-Markierung"), 3},
        {QStringLiteral("Absolute Position im Bereich"), 0},
    };
    return texts;
}
