/*
 * Measures a printer's page and runs print jobs on it as temporary PDF files. Create builds a
 * short-lived QPrinter from the device mode, from which the constructor takes the resolution,
 * paper and margins that GetDeviceCaps later answers from. A job then runs StartDoc, StartPage and
 * EndPage for each page, and EndDoc, which submits the file. FJobPrinter marks a running job and
 * FPageOpen an open page, and the steps check both. EndJob clears the job's objects after a
 * submission or a cancellation.
 */
#include "platform/printing/PrinterContext.h"

#include "platform/printing/CupsPrinter.h"
#include "platform/printing/DeviceCapabilities.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A length given in units of which From make an inch, rounded to units of
// which To make an inch.
int Convert(qreal length, qreal from, qreal to)
{
    // Rounds to the nearest unit: 210 mm at 600 dpi is 210 / 25.4 * 600 = 4960.6, so 4961 pixels.
    return int(std::lround(length / from * to));
}

// The printer's unprintable strips of the portrait paper, device pixels.
QMargins PortraitMargins(const QPrinter& printer, int resolution)
{
    QPageLayout layout = printer.pageLayout();
    // This is a copy of the layout, so the change of unit leaves the printer as it was. A point is
    // 1/72 inch: a strip of 18 points at 600 dpi becomes 150 pixels.
    layout.setUnits(QPageLayout::Point);
    const QMarginsF points = layout.minimumMargins();
    return QMargins(Convert(points.left(), 72, resolution), Convert(points.top(), 72, resolution),
                    Convert(points.right(), 72, resolution), Convert(points.bottom(), 72, resolution));
}

}  // namespace

QMargins LandscapeMargins(const QMargins& portrait, int rotation)
{
    // Turned by 90 degrees the landscape top lies along the portrait left edge
    // and its left edge along the portrait bottom; 270 degrees the other way.
    if (rotation == 270)
        return QMargins(portrait.top(), portrait.right(), portrait.bottom(), portrait.left());
    // Every rotation but 270 ends here. Strips of 10, 20, 30, 40 (left, top, right, bottom) become
    // 40, 10, 20, 30.
    return QMargins(portrait.bottom(), portrait.left(), portrait.top(), portrait.right());
}

std::unique_ptr<TPrinterContext> TPrinterContext::Create(const TDeviceMode& deviceMode)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceMode.DeviceName);
    if (deviceMode.DeviceName.isEmpty() || info.isNull())
        return nullptr;
    // Serves for measuring only and goes away when Create returns; StartDoc makes a printer of its
    // own for each job.
    QPrinter printer(info, QPrinter::HighResolution);
    ApplyDeviceMode(deviceMode, printer);
    // The rotation matters for landscape only; the constructor does not look at the 0 passed for
    // portrait.
    const int rotation =
        deviceMode.Orientation == DMORIENT_LANDSCAPE ? DeviceOrientation(deviceMode.DeviceName) : 0;
    return std::unique_ptr<TPrinterContext>(new TPrinterContext(deviceMode, printer, rotation));
}

TPrinterContext::TPrinterContext(const TDeviceMode& deviceMode, const QPrinter& printer, int rotation)
    : FDeviceMode(deviceMode), FResolution(printer.resolution())
{
    // A QPageSize carries no orientation, so the layout's landscape setting does not swap these
    // sides. The swap is made below, together with the margins.
    const QSizeF millimetres = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    const QSize portrait(Convert(millimetres.width(), 25.4, FResolution),
                         Convert(millimetres.height(), 25.4, FResolution));
    const QMargins portraitMargins = PortraitMargins(printer, FResolution);
    if (deviceMode.Orientation == DMORIENT_LANDSCAPE) {
        FPaper = portrait.transposed();
        FMargins = LandscapeMargins(portraitMargins, rotation);
    } else {
        FPaper = portrait;
        FMargins = portraitMargins;
    }
}

// Ends a job still running, so the painter is finished while its printer exists.
TPrinterContext::~TPrinterContext()
{
    AbortDoc();
}

int TPrinterContext::GetDeviceCaps(TDeviceCap cap) const
{
    const int horzRes = FPaper.width() - FMargins.left() - FMargins.right();
    const int vertRes = FPaper.height() - FMargins.top() - FMargins.bottom();
    switch (cap) {
        case TECHNOLOGY:
            return DT_RASPRINTER;
        case HORZSIZE:
            // Converts back from whole pixels: 4961 pixels at 600 dpi give 210.02, so 210 mm.
            return Convert(horzRes, FResolution, 25.4);
        case VERTSIZE:
            return Convert(vertRes, FResolution, 25.4);
        case HORZRES:
            return horzRes;
        case VERTRES:
            return vertRes;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return FResolution;
        case PHYSICALWIDTH:
            return FPaper.width();
        case PHYSICALHEIGHT:
            return FPaper.height();
        case PHYSICALOFFSETX:
            return FMargins.left();
        case PHYSICALOFFSETY:
            return FMargins.top();
    }
    return 0;
}

bool TPrinterContext::StartDoc(const QString& docName)
{
    if (Printing())
        return Fail(QStringLiteral("a job is already running"));
    FJobFolder = std::make_unique<QTemporaryDir>();
    // The folder is dropped again on failure; FJobPrinter is still empty, so Printing stays false.
    if (!FJobFolder->isValid()) {
        FJobFolder.reset();
        return Fail(QStringLiteral("no temporary folder for the job"));
    }
    FJobPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FJobPrinter->setOutputFormat(QPrinter::PdfFormat);
    FJobPrinter->setOutputFileName(FJobFolder->filePath(QStringLiteral("job.pdf")));
    ApplyDeviceMode(FDeviceMode, *FJobPrinter);
    // Page coordinates thus include the unprintable strips; a caller who wants to stay inside the
    // printable area adds PHYSICALOFFSETX and PHYSICALOFFSETY.
    FJobPrinter->setFullPage(true);
    FJobPrinter->setDocName(docName);
    FDocName = docName;
    // Zero tells StartPage that the painter has not begun yet.
    FPageCount = 0;
    FLastError.clear();
    return true;
}

bool TPrinterContext::StartPage()
{
    if (!Printing() || FPageOpen)
        return Fail(QStringLiteral("no job, or a page is open"));
    // On a cancellation ContinueJob has already dropped the job and set the reason.
    if (!ContinueJob())
        return false;
    // QPainter::begin opens the first page itself, so newPage is called from the second page on.
    if (FPageCount == 0) {
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(FJobPrinter.get()))
            return Fail(QStringLiteral("the document cannot be written"));
    } else if (!FJobPrinter->newPage()) {
        return Fail(QStringLiteral("the next page cannot be started"));
    }
    FPageOpen = true;
    ++FPageCount;
    return true;
}

bool TPrinterContext::EndPage()
{
    if (!Printing() || !FPageOpen)
        return Fail(QStringLiteral("no page is open"));
    FPageOpen = false;
    if (FJobPrinter->printerState() == QPrinter::Error)
        return Fail(QStringLiteral("the page cannot be written"));
    // The abort proc is asked here as well as in StartPage, so twice for each completed page. A
    // false result here cancels the whole job, although the page itself was finished.
    return ContinueJob();
}

bool TPrinterContext::EndDoc()
{
    if (!Printing() || FPageOpen || FPageCount == 0)
        return Fail(QStringLiteral("no finished page to print"));
    // Ending the painter completes the PDF, so this must come before the file is measured and
    // submitted.
    const bool written = FPainter->end() && FJobPrinter->printerState() != QPrinter::Error;
    const QString file = FJobPrinter->outputFileName();
    if (!written || QFileInfo(file).size() == 0)
        return Fail(QStringLiteral("the document cannot be written"));
    QString error;
    const bool submitted = SubmitPrintFile(FDeviceMode, file, FDocName, error) != 0;
    // Comes after the submission, because dropping the folder deletes the file. The reason in
    // FLastError is set afterwards and is not touched by EndJob.
    EndJob();
    return submitted || Fail(error);
}

void TPrinterContext::AbortDoc()
{
    if (FPainter && FPainter->isActive())
        FPainter->end();
    EndJob();
}

QPainter* TPrinterContext::Painter() const
{
    return FPageOpen ? FPainter.get() : nullptr;
}

// Returns false so that a step can record its reason and leave in one statement.
bool TPrinterContext::Fail(const QString& reason)
{
    FLastError = reason;
    return false;
}

bool TPrinterContext::ContinueJob()
{
    // Without an abort proc the job simply goes on.
    if (!FAbortProc || FAbortProc())
        return true;
    AbortDoc();
    return Fail(QStringLiteral("the job was cancelled"));
}

void TPrinterContext::EndJob()
{
    // Released in the reverse order of their making: the painter works on the printer, and the
    // printer writes into the folder.
    FPainter.reset();
    FJobPrinter.reset();
    FJobFolder.reset();
    FPageOpen = false;
    FPageCount = 0;
}
