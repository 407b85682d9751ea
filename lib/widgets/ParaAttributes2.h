#pragma once

// TParaAttributes2: the paragraph format of a rich edit's selection, and
// TParaFormat2, the record the edit and its paragraph ruler exchange it in.
// Lengths of the attributes are screen pixels of the edit (twips =
// round(pixels / ScreenPPI * 1440)); those of the record are twips. The
// first indent is the start of a paragraph's first line, the left indent
// the offset of its other lines from there.

#include "lib/gui/RtfDocument.h"

#include <QtGlobal>

#include <vector>

class TCustomRichEdit2;

// Which fields of a TParaFormat2 hold: the same over the whole selection
// when read, the ones to change when written.
inline constexpr quint32 PFM_STARTINDENT = 0x01;
inline constexpr quint32 PFM_RIGHTINDENT = 0x02;
inline constexpr quint32 PFM_OFFSET = 0x04;
inline constexpr quint32 PFM_ALIGNMENT = 0x08;
inline constexpr quint32 PFM_TABSTOPS = 0x10;
inline constexpr quint32 PFM_NUMBERING = 0x20;

// Numbering values.
inline constexpr quint8 nsNone = 0;
inline constexpr quint8 nsBullet = 1;
inline constexpr quint8 nsNumber = 2;

struct TParaFormat2 {
    quint32 Mask = 0;
    quint8 Alignment = 0;  // 0 left, 1 right, 2 centred, 3 justified
    int StartIndent = 0;   // twips
    int Offset = 0;        // twips, of the lines after the first from StartIndent
    int RightIndent = 0;   // twips
    quint8 Numbering = nsNone;
    // Position in twips in bits 0-23, kind in bits 24-27 (0 left,
    // 1 centred, 2 right, 3 decimal; bar tabs, kind 4, are not kept),
    // leader in bits 28-31.
    std::vector<quint32> Tabs;
};

quint32 TabEntry(int twips, quint8 kind, quint8 leader);
TRtfTabStop TabStopOf(quint32 entry);

// TParaConsistentAttributes2: a set of these bits.
using TParaConsistentAttributes2 = int;
inline constexpr TParaConsistentAttributes2 paAlignment = 0x01;
inline constexpr TParaConsistentAttributes2 paFirstIndent = 0x02;
inline constexpr TParaConsistentAttributes2 paLeftIndent = 0x04;
inline constexpr TParaConsistentAttributes2 paRightIndent = 0x08;
inline constexpr TParaConsistentAttributes2 paNumbering = 0x10;
inline constexpr TParaConsistentAttributes2 paTabs = 0x20;

class TParaAttributes2 {
public:
    explicit TParaAttributes2(TCustomRichEdit2& owner) : FOwner(owner) {}

    void Refresh();

    quint8 GetAlignment() const { return FFormat.Alignment; }
    void SetAlignment(quint8 alignment);
    int GetFirstIndent() const;
    void SetFirstIndent(int pixels);
    int GetLeftIndent() const;
    void SetLeftIndent(int pixels);
    int GetRightIndent() const;
    void SetRightIndent(int pixels);
    quint8 GetNumbering() const { return FFormat.Numbering; }
    // Numbers and bullets keep a left indent of at least 360 twips; none
    // sets it to 0.
    void SetNumbering(quint8 numbering);
    // The tab stops in twips, in order.
    std::vector<TRtfTabStop> GetTabs() const;
    void SetTabs(const std::vector<TRtfTabStop>& tabs);
    TParaConsistentAttributes2 GetConsistentAttributes() const;

    const TParaFormat2& Format() const { return FFormat; }

private:
    int Pixels(int twips) const;
    int Twips(int pixels) const;
    void Send(TParaFormat2 format);

    TCustomRichEdit2& FOwner;
    TParaFormat2 FFormat;
};
