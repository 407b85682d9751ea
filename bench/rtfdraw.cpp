// Laying out and drawing one page of rich text (about 2,000 characters in
// three fonts) with the rich-text renderer; the goal is under 10 ms.

#include "bench/BenchMain.h"
#include "lib/gui/RtfRenderer.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"

#include <benchmark/benchmark.h>

namespace {

// Makes the RTF text and the bitmap once before the timed loop; each iteration then clears that
// same bitmap and draws the whole text again, so the time covers the clearing and the DrawRTF
// call.
QByteArray PageOfRichText()
{
    QByteArray rtf =
        R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}{\f2\fmodern Courier New;}})"
        R"({\colortbl ;\red200\green0\blue0;})";
    const QByteArray words[] = {"Filme ",      "der ",   "Woche ", "mit ",
                                "gro\\'dfen ", "Namen ", "und ",   "Musik "};
    int count = 0;
    // The 40 words of a paragraph come to 230 bytes, so the loop ends after nine paragraphs with
    // count at 2070.
    for (int paragraph = 0; count < 2000; ++paragraph) {
        // \fs counts half points: 18, 20 and 22 give 9, 10 and 11 pt.
        rtf += "\\pard\\f" + QByteArray::number(paragraph % 3) + "\\fs" +
               QByteArray::number(18 + 2 * (paragraph % 3));
        rtf += paragraph % 2 ? "\\qj " : "\\ql ";
        for (int i = 0; i < 40; ++i) {
            const QByteArray& word = words[(paragraph + i) % 8];
            rtf += i % 7 == 3 ? "\\b " + word + "\\b0 " : word;
            count += word.size();
        }
        rtf += "\\par\n";
    }
    return rtf + "}";
}

void DrawPage(benchmark::State& state)
{
    const QByteArray rtf = PageOfRichText();
    TGPBitmap bitmap(800, 1100, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap);
    graphics.SetPageUnit(UnitMillimeter);
    // In millimetres, a scale of 25.4 / DPI makes one page unit one pixel, so the rectangle passed
    // to DrawRTF is in bitmap pixels.
    graphics.SetPageScale(25.4f / graphics.GetDpiX());
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    for (auto _ : state) {
        graphics.Clear(0xFFFFFFFF);
        DrawRTF(graphics, rtf, TGPRectF{40, 40, 720, 1020}, 0, 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawPage)->Unit(benchmark::kMillisecond);

}  // namespace
