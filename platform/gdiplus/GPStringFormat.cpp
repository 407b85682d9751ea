/*
 * Stores text layout settings for other code to read back. Most setters accept whatever they are
 * given; SetAlign and SetMeasurableCharacterRanges check their input first and leave the old
 * values alone when they refuse it. A refusal shows only in the returned status, because
 * GetLastStatus on this class answers Ok regardless. The two generic formats are shared objects,
 * so code that wants a variation should change a Clone.
 */
#include "platform/gdiplus/GPStringFormat.h"

// The language argument is accepted but not stored.
TGPStringFormat::TGPStringFormat(int formatFlags, quint16) : FFlags(formatFlags) {}

TGPStringFormat& TGPStringFormat::GenericDefault()
{
    static TGPStringFormat format;
    return format;
}

TGPStringFormat& TGPStringFormat::GenericTypographic()
{
    // Built once, on the first call. FTypographic has no setter, so only this format and copies of
    // it carry the mark; setting the same flags on another format does not make it typographic.
    static TGPStringFormat format = [] {
        TGPStringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit |
                          StringFormatFlagsNoClip);
        f.SetTrimming(StringTrimmingNone);
        f.FTypographic = true;
        return f;
    }();
    return format;
}

Status TGPStringFormat::SetFormatFlags(int flags)
{
    FFlags = flags;
    return Ok;
}

Status TGPStringFormat::SetAlignment(StringAlignment align)
{
    FAlignment = align;
    return Ok;
}

Status TGPStringFormat::SetLineAlignment(StringAlignment align)
{
    FLineAlignment = align;
    return Ok;
}

Status TGPStringFormat::SetAlign(int horizontal, int vertical)
{
    // The two tables differ in order: horizontal 1 is far and 2 is centre, while vertical 1 is
    // centre and 2 is far. Centring both ways is therefore SetAlign(2, 1).
    static constexpr StringAlignment kHorizontal[] = {StringAlignmentNear, StringAlignmentFar,
                                                      StringAlignmentCenter};
    static constexpr StringAlignment kVertical[] = {StringAlignmentNear, StringAlignmentCenter,
                                                    StringAlignmentFar};
    // Both indexes are checked before either is used, so one bad value leaves both alignments
    // unchanged.
    if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) {
        return InvalidParameter;
    }
    FAlignment = kHorizontal[horizontal];
    FLineAlignment = kVertical[vertical];
    return Ok;
}

Status TGPStringFormat::SetTrimming(StringTrimming trimming)
{
    FTrimming = trimming;
    return Ok;
}

Status TGPStringFormat::SetHotkeyPrefix(HotkeyPrefix prefix)
{
    FHotkeyPrefix = prefix;
    return Ok;
}

Status TGPStringFormat::SetTabStops(float firstTabOffset, std::span<const float> tabStops)
{
    FFirstTabOffset = firstTabOffset;
    // The stops are copied, so the caller's array need only live for the call; an empty span
    // clears them.
    FTabStops.assign(tabStops.begin(), tabStops.end());
    return Ok;
}

Status TGPStringFormat::SetMeasurableCharacterRanges(std::span<const TGPCharacterRange> ranges)
{
    // GDI+ allows 32 ranges: 32 are stored, 33 are refused and the earlier ranges stay.
    if (ranges.size() > 32) {
        return ValueOverflow;
    }
    FRanges.assign(ranges.begin(), ranges.end());
    return Ok;
}
