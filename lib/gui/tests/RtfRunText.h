#pragma once

// How the RTF tests show a run of a read document.

#include "lib/gui/RtfDocument.h"

#include <QString>

#include <string>

// One run as "text" with its format where it differs from the default:
// f<font> s<size> c<colour> h<highlight> y<style bits in hex>.
inline std::string RunText(const TRtfRun& run)
{
    std::string s = "\"" + run.Text.toStdString() + "\"";
    if (run.FontIndex != 0)
        s += " f" + std::to_string(run.FontIndex);
    if (run.Size != 12)
        s += " s" + QString::number(run.Size).toStdString();
    if (run.ColorIndex != 0)
        s += " c" + std::to_string(run.ColorIndex);
    if (run.HighlightIndex != 0)
        s += " h" + std::to_string(run.HighlightIndex);
    if (run.Style != 0)
        s += " y" + QString::number(run.Style, 16).toStdString();
    return s;
}
