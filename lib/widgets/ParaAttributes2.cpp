/*
 * Reads and changes the paragraph format of a rich edit through a cached record. Getters answer
 * from FFormat; setters build a record whose mask names the one field to change and pass it to
 * Send, which writes it and reads the result back.
 */
#include "lib/widgets/ParaAttributes2.h"

#include "lib/widgets/MyRichEdit.h"
#include "platform/rtl/SysUtils.h"

// Packs a stop into 32 bits: 720 twips, kind 2, leader 1 gives 0x120002D0. Positions keep 24 bits,
// kind and leader 4 each; TabStopOf reverses it.
quint32 TabEntry(int twips, quint8 kind, quint8 leader)
{
    return (quint32(leader & 15) << 28) + (quint32(kind & 15) << 24) + (quint32(twips) & 0xFFFFFF);
}

TRtfTabStop TabStopOf(quint32 entry)
{
    return TRtfTabStop{static_cast<qint32>(entry & 0xFFFFFF), static_cast<quint8>((entry >> 24) & 15),
                       static_cast<quint8>(entry >> 28)};
}

// When the selection moves, the getters keep the old answers until this or a setter runs.
void TParaAttributes2::Refresh()
{
    FFormat = FOwner.GetParaFormat();
}

// At 96 pixels per inch 360 twips are 24 pixels, and one pixel is 15 twips.
int TParaAttributes2::Pixels(int twips) const
{
    return static_cast<int>(Round(twips / 1440.0 * FOwner.ScreenPPI()));
}

int TParaAttributes2::Twips(int pixels) const
{
    return static_cast<int>(Round(pixels / static_cast<double>(FOwner.ScreenPPI()) * 1440));
}

void TParaAttributes2::Send(TParaFormat2 format)
{
    FOwner.SetParaFormat(format);
    Refresh();
}

void TParaAttributes2::SetAlignment(quint8 alignment)
{
    TParaFormat2 format;
    format.Mask = PFM_ALIGNMENT;
    format.Alignment = alignment;
    Send(format);
}

int TParaAttributes2::GetFirstIndent() const
{
    return Pixels(FFormat.StartIndent);
}

void TParaAttributes2::SetFirstIndent(int pixels)
{
    TParaFormat2 format;
    format.Mask = PFM_STARTINDENT;
    format.StartIndent = Twips(pixels);
    Send(format);
}

int TParaAttributes2::GetLeftIndent() const
{
    return Pixels(FFormat.Offset);
}

void TParaAttributes2::SetLeftIndent(int pixels)
{
    TParaFormat2 format;
    format.Mask = PFM_OFFSET;
    format.Offset = Twips(pixels);
    Send(format);
}

int TParaAttributes2::GetRightIndent() const
{
    return Pixels(FFormat.RightIndent);
}

void TParaAttributes2::SetRightIndent(int pixels)
{
    TParaFormat2 format;
    format.Mask = PFM_RIGHTINDENT;
    format.RightIndent = Twips(pixels);
    Send(format);
}

void TParaAttributes2::SetNumbering(quint8 numbering)
{
    // The indent goes first, in a write of its own. The comparison is in pixels because
    // GetLeftIndent returns them: at 96 pixels per inch an indent of 10 rises to 24, and 40 stays.
    if (numbering == nsNone)
        SetLeftIndent(0);
    else if (GetLeftIndent() < Pixels(360))
        SetLeftIndent(Pixels(360));
    TParaFormat2 format;
    format.Mask = PFM_NUMBERING;
    format.Numbering = numbering;
    Send(format);
}

std::vector<TRtfTabStop> TParaAttributes2::GetTabs() const
{
    std::vector<TRtfTabStop> tabs;
    for (const quint32 entry : FFormat.Tabs) tabs.push_back(TabStopOf(entry));
    return tabs;
}

// Sends the complete list, not additions to the present one.
void TParaAttributes2::SetTabs(const std::vector<TRtfTabStop>& tabs)
{
    TParaFormat2 format;
    format.Mask = PFM_TABSTOPS;
    for (const TRtfTabStop& tab : tabs) format.Tabs.push_back(TabEntry(tab.Position, tab.Kind, tab.Leader));
    Send(format);
}

// The two bit sets are numbered differently, so the mask can't be returned as it is:
// PFM_STARTINDENT is 1, paFirstIndent is 2.
TParaConsistentAttributes2 TParaAttributes2::GetConsistentAttributes() const
{
    TParaConsistentAttributes2 result = 0;
    if (FFormat.Mask & PFM_ALIGNMENT)
        result |= paAlignment;
    if (FFormat.Mask & PFM_STARTINDENT)
        result |= paFirstIndent;
    if (FFormat.Mask & PFM_OFFSET)
        result |= paLeftIndent;
    if (FFormat.Mask & PFM_RIGHTINDENT)
        result |= paRightIndent;
    if (FFormat.Mask & PFM_NUMBERING)
        result |= paNumbering;
    if (FFormat.Mask & PFM_TABSTOPS)
        result |= paTabs;
    return result;
}
