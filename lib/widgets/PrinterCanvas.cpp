/*
 * Drawing passes through Changing, which demands a running job, carries out a pending page break
 * and fits the font to the printer's resolution.
 */
#include "lib/widgets/PrinterCanvas.h"

#include "lib/widgets/Printer.h"

TPrinterCanvas::TPrinterCanvas(TPrinter& printer) : FPrinter(printer) {}

void TPrinterCanvas::CreateHandle()
{
    Attach(FPrinter.DeviceHandle());
    UpdateFont();
}

void TPrinterCanvas::UpdateFont()
{
    const int resolution = FPrinter.ResolutionY();
    if (Font().PixelsPerInch() != resolution) {
        // The point size has to be read before the resolution changes, because it is set again
        // afterwards.
        const int size = Font().Size();
        Font().SetPixelsPerInch(resolution);
        Font().SetSize(size);
    }
}

void TPrinterCanvas::Changing()
{
    FPrinter.RequirePrinting(true);
    if (FPrinter.FPageBreakPending) {
        // The pen position is carried over the break, so drawing continues from the same point on
        // the new page.
        const TPoint penPos = PenPos();
        FPrinter.BreakPage();
        SetPenPos(penPos);
    }
    UpdateFont();
}

void TPrinterCanvas::Attach(TPrinterContext* context)
{
    if (context != nullptr && context->Painter() != nullptr)
        AttachPainter(context->Painter());
    else
        Surface().Detach();
    if (context != nullptr)
        SetLogPixels(context->GetDeviceCaps(LOGPIXELSX), context->GetDeviceCaps(LOGPIXELSY));
}
