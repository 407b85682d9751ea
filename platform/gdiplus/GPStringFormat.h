#pragma once

// A GDI+ string format: the layout settings of text (flags, alignment,
// trimming, hot-key prefix, tab stops, measurable character ranges). The
// layout itself is worked by the text routines.

#include "platform/gdiplus/GdiPlusTypes.h"

#include <memory>
#include <span>
#include <vector>

struct TGPCharacterRange {
    int First = 0;
    int Length = 0;

    friend bool operator==(const TGPCharacterRange&, const TGPCharacterRange&) = default;
};

class TGPStringFormat {
public:
    explicit TGPStringFormat(int formatFlags = 0, quint16 language = 0);
    std::unique_ptr<TGPStringFormat> Clone() const { return std::make_unique<TGPStringFormat>(*this); }

    // The process-wide formats; changes made to them last for the process.
    static TGPStringFormat& GenericDefault();
    static TGPStringFormat& GenericTypographic();

    Status SetFormatFlags(int flags);
    int GetFormatFlags() const { return FFlags; }
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const { return FAlignment; }
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const { return FLineAlignment; }
    // The library's form: horizontal 0 near, 1 far, 2 centre; vertical 0
    // near, 1 centre, 2 far.
    Status SetAlign(int horizontal, int vertical);
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const { return FTrimming; }
    Status SetHotkeyPrefix(HotkeyPrefix prefix);
    HotkeyPrefix GetHotkeyPrefix() const { return FHotkeyPrefix; }
    Status SetTabStops(float firstTabOffset, std::span<const float> tabStops);
    float GetFirstTabOffset() const { return FFirstTabOffset; }
    const std::vector<float>& TabStops() const { return FTabStops; }
    Status SetMeasurableCharacterRanges(std::span<const TGPCharacterRange> ranges);
    int GetMeasurableCharacterRangeCount() const { return static_cast<int>(FRanges.size()); }
    const std::vector<TGPCharacterRange>& MeasurableCharacterRanges() const { return FRanges; }
    Status GetLastStatus() const { return Ok; }
    // The generic typographic format and its copies lay text out without
    // the padding at the line ends.
    bool IsTypographic() const { return FTypographic; }

private:
    int FFlags;
    StringAlignment FAlignment = StringAlignmentNear;
    StringAlignment FLineAlignment = StringAlignmentNear;
    StringTrimming FTrimming = StringTrimmingCharacter;
    HotkeyPrefix FHotkeyPrefix = HotkeyPrefixNone;
    float FFirstTabOffset = 0;
    std::vector<float> FTabStops;
    std::vector<TGPCharacterRange> FRanges;
    bool FTypographic = false;
};
