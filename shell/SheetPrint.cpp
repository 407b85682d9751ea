/*
 * Prints the open sheet as one document, either whole or split in two parts. Both ways paint the
 * same layers and differ in placement: the split shifts the drawing for each part, while the
 * single page moves the sheet itself. PrintDocument frames both, so the drawing functions need not
 * start or end the document.
 */
#include "shell/SheetPrint.h"

#include "lib/gui/Basics.h"
#include "lib/gui/MyGraphics.h"
#include "lib/widgets/Printer.h"
#include "lib/widgets/PrinterCanvas.h"
#include "model/DocumentState.h"
#include "model/Felder.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "platform/gdiplus/GPRectConversion.h"

#include <functional>
#include <memory>

namespace {

// The order is the stacking order: backgrounds first, the fields on top.
void PaintSheetLayers(TGPGraphics& graphics)
{
    const TDocumentState& doc = DocState();
    doc.gLayoutCover->PaintBackgrounds(graphics);
    doc.gLayoutCover->PaintKopfFussBereich(graphics);
    doc.gFelder->Paint(graphics);
}

// The part Region of the sheet (placed at the origin) drawn into Target.
void PaintSheetPart(TGPGraphics& graphics, const TRect& region, const TRect& target)
{
    // The clip is set before the shift, so target is still in page coordinates. A region starting
    // at 1500 with a target at 200 is shifted by -1300. Restoring the state lets the crop marks
    // that follow use page coordinates again.
    const GraphicsState state = graphics.Save();
    graphics.SetClip(RectToGPRectF(target));
    graphics.TranslateTransform(static_cast<float>(target.Left - region.Left),
                                static_cast<float>(target.Top - region.Top));
    PaintSheetLayers(graphics);
    graphics.Restore(state);
}

std::unique_ptr<TMyGraphics> BeginPrintDoc(TPrinter& printer)
{
    printer.StartDocument();
    return TMyGraphics::CreateForDevice(*printer.PrintCanvas(), printer.ResolutionX(), printer.ResolutionY(),
                                        true);
}

// The graphics object draws on the printer's canvas, so it is released before the document ends.
void EndPrintDoc(TPrinter& printer, std::unique_ptr<TMyGraphics>& graphics)
{
    graphics.reset();
    printer.EndDocument();
}

// Draw paints the pages between the start and the end of the document; a
// failure while drawing still ends the document.
void PrintDocument(TPrinter& printer, const std::function<void(TGPGraphics& graphics)>& draw)
{
    std::unique_ptr<TMyGraphics> graphics = BeginPrintDoc(printer);
    try {
        draw(*graphics);
    } catch (...) {
        try {
            EndPrintDoc(printer, graphics);
        } catch (...) {
            // the drawing's failure is the one to report
        }
        throw;
    }
    EndPrintDoc(printer, graphics);
}

// Each part is centred on its own page, and the marks are drawn around the centred rectangle. The
// cover is only read here, so the sheet stays where it is.
void PrintSplitPages(TPrinter& printer, const TRect& page)
{
    const TLayoutCover& cover = *DocState().gLayoutCover;
    PrintDocument(printer, [&](TGPGraphics& graphics) {
        const TRect back = cover.GetRueckseite()->GetRect();
        const TRect first = CenterRect(back, page);
        PaintSheetPart(graphics, back, first);
        DrawSchnittMarken(graphics, first);
        DrawGlueFlap(graphics, first);
        printer.NextPage(true);

        const TRect spine = cover.GetSchmalseite()->GetRect();
        const TRect front = cover.GetVorderseite()->GetRect();
        // Spine and front are printed as one piece, from the left edge of the spine to the right
        // edge of the front, with the height of the front.
        const TRect region{spine.Left, front.Top, front.Right, front.Bottom};
        const TRect second = CenterRect(region, page);
        PaintSheetPart(graphics, region, second);
        DrawSchnittMarken(graphics, second);
    });
}

// The sheet centred on the landscape page: the portrait page rectangle seen
// turned, its height being the landscape width.
void PrintOnePage(TPrinter& printer, const TRect& page)
{
    TLayoutCover& cover = *DocState().gLayoutCover;
    // On paper of 2100 x 2970, a sheet of 2750 x 1200 is placed at (2970 - 2750) / 2 = 110 and
    // (2100 - 1200) / 2 = 450. This has to come before painting, as GetBlattRect then supplies the
    // placed rectangle for the marks.
    cover.Place((page.Top + page.Bottom - cover.GetBlattWidth()) / 2,
                (page.Left + page.Right - cover.GetBlattHeight()) / 2);
    PrintDocument(printer, [&](TGPGraphics& graphics) {
        PaintSheetLayers(graphics);
        DrawSchnittMarken(graphics, cover.GetBlattRect());
    });
}

}  // namespace

void PrintSheetDocument(TPrinter& printer, const TRect& page, bool split)
{
    if (split) {
        PrintSplitPages(printer, page);
    } else {
        PrintOnePage(printer, page);
    }
}
