/*
 * Keeps the installed printers and the selected one, measures its page and runs print jobs on it.
 * UseDevice stores the device settings and drops the open context; UpdateDeviceInfo then opens an
 * information context from those settings and derives resolution, paper geometry and the right and
 * bottom limits. The settings, the context and the canvas attached to it are shared state, so a
 * changed setting closes the context and the next use opens another. A job runs StartDocument,
 * NextPage, EndDocument in that order, and selecting a printer or changing its settings throws
 * while it runs. A failing job step resets the job state before EPrinter is thrown.
 */
#include "lib/widgets/Printer.h"

#include "lib/widgets/PrinterCanvas.h"
#include "platform/printing/DeviceCapabilities.h"
#include "platform/printing/Spooler.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

const QString MsgNotPrinting = QStringLiteral("Der Drucker druckt aktuell nicht");
const QString MsgPrinting = QStringLiteral("Druckvorgang läuft");
const QString MsgIndexOutOfRange = QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs");
const QString MsgInvalidPrinter = QStringLiteral("Ausgewählter Drucker ist ungültig");
const QString MsgNoDefaultPrinter = QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt");
const QString MsgNotAvailable = QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar");
const QString MsgJobNotStarted = QStringLiteral("Der Druckauftrag konnte nicht gestartet werden");
const QString MsgPageNotPrinted = QStringLiteral("Die Druckseite konnte nicht ausgegeben werden");
const QString MsgJobNotHandedOver =
    QStringLiteral("Der Druckauftrag konnte nicht an den Drucker übergeben werden");

std::unique_ptr<TPrinter> gPrinter;

void FreePrinter()
{
    gPrinter.reset();
}

// Widened to 64 bits so that the product cannot overflow before the division. The result is cut
// toward zero: 100 pixels with a factor of 254 units per inch at 600 dpi give 42, not 42.33. The
// resolution must not be zero.
int ToUnits(int pixels, int unitFactor, int resolution)
{
    return int(qint64(pixels) * unitFactor / resolution);
}

}  // namespace

// An entry without a port matches the device on any port. Entries from EnumPrinters have none, so
// a request naming a port finds them instead of adding a second entry.
bool TPrinterDevice::Matches(const QString& device, const QString& port) const
{
    return Device == device && (Port.isEmpty() || Port == port);
}

TPrinter::TPrinter() = default;

TPrinter::~TPrinter()
{
    if (FPrinting) {
        // A destructor cannot report a failed job; the job is ended as far as it goes.
        try {
            EndDocument();
        } catch (const EPrinter&) {
        }
    }
    EndJob();
    // The canvas is attached to the context by pointer, so it goes first.
    FCanvas.reset();
    FContext.reset();
}

// --- Printer list and selection ------------------------------------------

const QStringList& TPrinter::PrinterList()
{
    if (!FListBuilt) {
        for (const QString& name : EnumPrinters()) {
            FPrinterTexts << name;
            FDevices.push_back(TPrinterDevice{QString(), name, QString()});
        }
        FListBuilt = true;
        FindSelectedDevice();
    }
    return FPrinterTexts;
}

void TPrinter::ClearPrinterList()
{
    FSelectedDevice = FPrinterIndex >= 0 ? SelectedDevice().Device : QString();
    FPrinterTexts.clear();
    FDevices.clear();
    FListBuilt = false;
}

// Turns the name remembered by ClearPrinterList into a position in the new list, since the old
// index may now point at another printer. During a job the index is left alone.
void TPrinter::FindSelectedDevice()
{
    if (FPrinterIndex < 0 || FPrinting)
        return;
    // The list was built anew: the selected printer keeps its entry, or is
    // forgotten when it is gone, so that the default printer is chosen again.
    const auto found = std::find_if(FDevices.begin(), FDevices.end(), [this](const TPrinterDevice& device) {
        return device.Device == FSelectedDevice;
    });
    if (found != FDevices.end()) {
        FPrinterIndex = int(found - FDevices.begin());
        return;
    }
    // The context was opened for the printer that is gone, so it is closed before its settings are
    // dropped.
    SwitchContext(csNone);
    FPrinterIndex = -1;
    FDeviceMode.reset();
}

int TPrinter::CurrentIndex()
{
    // Comes before the test because rebuilding the list can set the index back to -1.
    PrinterList();
    if (FPrinterIndex == -1)
        SelectDefault();
    return FPrinterIndex;
}

void TPrinter::SelectPrinter(int index)
{
    RequirePrinting(false);
    if (index == -1) {
        SelectDefault();
        return;
    }
    if (FPrinterIndex == -1) {
        CurrentIndex();  // the default printer first, as every first use does
    }
    if (index < 0 || index >= PrinterList().size())
        throw EPrinter(MsgIndexOutOfRange);
    FPrinterIndex = index;
    // A copy, because UseDevice takes references and can append to FDevices, which may move its
    // entries.
    const TPrinterDevice device = FDevices[size_t(index)];
    // No settings are handed over, so UseDevice loads the printer's own; orientation and copies
    // set earlier are lost.
    UseDevice(device.Device, device.Driver, device.Port, std::nullopt);
}

void TPrinter::SelectDefault()
{
    const QString name = DefaultPrinterName();
    PrinterList();
    const auto found = std::find_if(FDevices.begin(), FDevices.end(),
                                    [&name](const TPrinterDevice& device) { return device.Device == name; });
    if (name.isEmpty() || found == FDevices.end())
        throw EPrinter(MsgNoDefaultPrinter);
    // Taken before UseDevice, which may append to FDevices and so invalidate the iterator.
    const int index = int(found - FDevices.begin());
    UseDevice(found->Device, found->Driver, found->Port, std::nullopt);
    FPrinterIndex = index;
}

// More than a query: with nothing selected it selects the default printer, which also measures its
// page.
bool TPrinter::Usable()
{
    PrinterList();
    if (FPrinterIndex == -1) {
        // Without an installed or a default printer there is none to use.
        if (FPrinterTexts.isEmpty() || DefaultPrinterName().isEmpty())
            return false;
        CurrentIndex();
    }
    return FDeviceMode.has_value();
}

void TPrinter::QueryDevice(QString& device, QString& driver, QString& port,
                           std::optional<TDeviceMode>& deviceMode) const
{
    // The upper bound matters after ClearPrinterList, when the index is still set but the list is
    // empty. Neither the list nor a selection is made here, so the names then come back empty.
    const bool selected = FPrinterIndex >= 0 && FPrinterIndex < int(FDevices.size());
    device = selected ? FDevices[size_t(FPrinterIndex)].Device : QString();
    driver = selected ? FDevices[size_t(FPrinterIndex)].Driver : QString();
    port = selected ? FDevices[size_t(FPrinterIndex)].Port : QString();
    deviceMode = FDeviceMode;
}

// Makes a printer current, with the given settings or, for nullopt, those DocumentProperties
// supplies. The old context is closed first, as it was opened with the previous settings.
void TPrinter::UseDevice(const QString& device, const QString& driver, const QString& port,
                         std::optional<TDeviceMode> deviceMode)
{
    RequirePrinting(false);
    FDeviceMode = std::move(deviceMode);
    SwitchContext(csNone);
    PrinterList();
    auto found = std::find_if(FDevices.begin(), FDevices.end(),
                              [&](const TPrinterDevice& entry) { return entry.Matches(device, port); });
    if (found == FDevices.end()) {
        // A printer not in the list is added to both containers, which must stay parallel because
        // one index serves both. Device "A" on port "B" is shown as "A an B".
        FPrinterTexts << (port.isEmpty() ? device : QStringLiteral("%1 an %2").arg(device, port));
        FDevices.push_back(TPrinterDevice{driver, device, port});
        found = FDevices.end() - 1;
    }
    // Must be set before UpdateDeviceInfo: Usable would otherwise find -1, select the default
    // printer and come back here.
    FPrinterIndex = int(found - FDevices.begin());
    if (FDeviceMode)
        FDeviceMode->DeviceName = device;
    else
        FDeviceMode = DocumentProperties(device);
    UpdateDeviceInfo();
}

// --- Device settings ----------------------------------------------------

void TPrinter::SetOrientation(int index)
{
    RequirePrinting(false);
    RequireDeviceMode();
    // An open context still has the old orientation. The page measurements follow at the next
    // UpdateDeviceInfo, which SetMargins and StartDocument run.
    SwitchContext(csNone);
    // Index 1 is landscape; any other value gives portrait.
    FDeviceMode->Orientation = index == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

bool TPrinter::IsLandscape()
{
    CurrentIndex();
    RequireDeviceMode();
    return FDeviceMode->Orientation != DMORIENT_PORTRAIT;
}

void TPrinter::SetCopies(int count)
{
    RequirePrinting(false);
    RequireDeviceMode();
    SwitchContext(csNone);
    FDeviceMode->Copies = count;
}

// --- Device information ----------------------------------------------------

void TPrinter::UpdateDeviceInfo()
{
    // Without a usable printer the earlier measurements stay as they are.
    if (!Usable())
        return;
    const QString device = SelectedDevice().Device;
    FRotation = DeviceOrientation(device);
    FBinNames = DeviceBinNames(device);
    FPapers.clear();
    for (const TDevicePaper& paper : DevicePapers(device)) {
        if (MatchDinPaper(paper.Width, paper.Height) != 0)
            FPapers.push_back(TPaperEntry{paper.Name, paper.Id});
    }
    // During a job this returns the job's own context, so measuring does not disturb printing.
    const TPrinterContext* context = DeviceHandle();
    FInfo.ResolutionX = context->GetDeviceCaps(LOGPIXELSX);
    FInfo.ResolutionY = context->GetDeviceCaps(LOGPIXELSY);
    FInfo.PhysicalWidth = context->GetDeviceCaps(PHYSICALWIDTH);
    FInfo.PhysicalHeight = context->GetDeviceCaps(PHYSICALHEIGHT);
    FInfo.PrintableWidth = context->GetDeviceCaps(HORZRES);
    FInfo.PrintableHeight = context->GetDeviceCaps(VERTRES);
    FInfo.OffsetX = context->GetDeviceCaps(PHYSICALOFFSETX);
    FInfo.OffsetY = context->GetDeviceCaps(PHYSICALOFFSETY);
    FGeometry = ComputePaperGeometry(FInfo, IsLandscape(), FRotation);
    // 25.4 mm make an inch: 600 dpi give about 23.62 pixels per millimetre.
    FPixelsPerMMX = FInfo.ResolutionX / 25.4;
    FPixelsPerMMY = FInfo.ResolutionY / 25.4;
    // The right and bottom limits count from the far edges, so they change with the page size even
    // when the margins do not.
    FPrintableRight = PageWidthUnits() - FMarginRight;
    FPrintableBottom = PageHeightUnits() - FMarginBottom;
}

// --- Units and margins --------------------------------------------------

void TPrinter::SetUnits(int kind)
{
    // During a job the call is ignored, not refused with an exception.
    if (FPrinting || kind == FUnits)
        return;
    // The margins pass through pixels, and must be converted before FUnits and FUnitFactor change.
    // At 600 dpi, 100 units of 254 per inch are 236.22 pixels, rounded to 236; at 2540 per inch
    // that becomes 999, so a change of units can cost a unit.
    const double left = UnitsToPixelsX(FMarginLeft);
    const double top = UnitsToPixelsY(FMarginTop);
    const double right = UnitsToPixelsX(FMarginRight);
    const double bottom = UnitsToPixelsY(FMarginBottom);
    // An unknown kind falls back to pixels.
    FUnits = kind >= puPixels && kind <= puHundredthsMM ? kind : puPixels;
    FUnitFactor = UnitFactorOf(FUnits);
    SetMargins(PixelsToUnitsX(int(Round(left))), PixelsToUnitsY(int(Round(top))),
               PixelsToUnitsX(int(Round(right))), PixelsToUnitsY(int(Round(bottom))));
}

int TPrinter::PixelsToUnitsX(int pixels) const
{
    return FUnits == puPixels ? pixels : ToUnits(pixels, FUnitFactor, FInfo.ResolutionX);
}

int TPrinter::PixelsToUnitsY(int pixels) const
{
    return FUnits == puPixels ? pixels : ToUnits(pixels, FUnitFactor, FInfo.ResolutionY);
}

// Keeps the fraction, leaving the rounding to the caller.
double TPrinter::UnitsToPixelsX(int units) const
{
    return FUnits == puPixels ? units : double(units) * FInfo.ResolutionX / FUnitFactor;
}

double TPrinter::UnitsToPixelsY(int units) const
{
    return FUnits == puPixels ? units : double(units) * FInfo.ResolutionY / FUnitFactor;
}

int TPrinter::MMToPixelsX(double millimetres) const
{
    return int(Round(millimetres * FPixelsPerMMX));
}

int TPrinter::MMToPixelsY(double millimetres) const
{
    return int(Round(millimetres * FPixelsPerMMY));
}

void TPrinter::SetMargins(int left, int top, int right, int bottom)
{
    // The page size must be current before the right and bottom margins are subtracted from it.
    UpdateDeviceInfo();
    SetMarginLeft(left);
    SetMarginTop(top);
    SetMarginRight(right);
    SetMarginBottom(bottom);
}

void TPrinter::SetMarginLeft(int value)
{
    FMarginLeft = value;
    FPrintableLeft = value;
}

void TPrinter::SetMarginTop(int value)
{
    FMarginTop = value;
    FPrintableTop = value;
}

void TPrinter::SetMarginRight(int value)
{
    FMarginRight = value;
    FPrintableRight = PageWidthUnits() - value;
}

void TPrinter::SetMarginBottom(int value)
{
    FMarginBottom = value;
    FPrintableBottom = PageHeightUnits() - value;
}

// --- Contexts and jobs --------------------------------------------------

TPrinterContext* TPrinter::DeviceHandle()
{
    SwitchContext(csInformation);
    return FContext.get();
}

TPrinterCanvas* TPrinter::PrintCanvas()
{
    // Created on first use and owned here. A context already open is attached now; later ones are
    // attached by SwitchContext.
    if (!FCanvas) {
        FCanvas = std::make_unique<TPrinterCanvas>(*this);
        if (FContext)
            FCanvas->Attach(FContext.get());
    }
    return FCanvas.get();
}

void TPrinter::StartDocument()
{
    UpdateDeviceInfo();
    RequirePrinting(false);
    // Replaces an information context by a device context. If no printer is usable,
    // UpdateDeviceInfo has returned quietly and this call throws.
    SwitchContext(csDevice);
    PrintCanvas()->UpdateFont();
    // Set before StartDoc so that a failure there makes Check run EndJob, which resets the flag
    // and the page number.
    FPrinting = true;
    FPageNumber = 1;
    FContext->SetAbortProc(PrinterAbortProc);
    Check(FContext->StartDoc(FJobTitle), MsgJobNotStarted);
    BeginPage();
    FPageBreakPending = false;
    // Needs FPrinting and comes after BeginPage has set the mapping, because outside pixel mode
    // the font height is given in page units.
    SetFontPoints(FCanvas->Font().Size());
    FPrintableRight = PageWidthUnits() - FMarginRight;
    FPrintableBottom = PageHeightUnits() - FMarginBottom;
}

void TPrinter::NextPage(bool immediate)
{
    RequirePrinting(true);
    // A deferred break has already been counted. From page 1, NextPage(false) and then
    // NextPage(true) lead to page 2 with one break.
    if (!FPageBreakPending)
        ++FPageNumber;
    if (immediate)
        BreakPage();
    else
        FPageBreakPending = true;
}

// A break still pending is dropped, so a deferred NextPage just before the end adds no blank
// sheet.
void TPrinter::EndDocument()
{
    RequirePrinting(true);
    Check(FContext->EndPage(), MsgPageNotPrinted);
    Check(FContext->EndDoc(), MsgJobNotHandedOver);
    EndJob();
}

void TPrinter::SetFontPoints(int size)
{
    RequirePrinting(true);
    // In pixel mode the point size is used directly; otherwise it is converted to a height in page
    // units, as the canvas mapping scales whatever is drawn.
    if (FUnits == puPixels)
        PrintCanvas()->Font().SetSize(std::abs(size));
    else
        PrintCanvas()->Font().SetHeight(FontHeightOfPoints(size, FUnitFactor));
}

void TPrinter::BeginPage()
{
    Check(FContext->StartPage(), MsgPageNotPrinted);
    AttachCanvas();
    ApplyMapping();
}

// The page number is not touched here, as NextPage has already advanced it.
void TPrinter::BreakPage()
{
    FPageBreakPending = false;
    Check(FContext->EndPage(), MsgPageNotPrinted);
    BeginPage();
}

void TPrinter::ApplyMapping()
{
    // Window extents are page units and viewport extents the pixels they cover. With 2540 units
    // over 600 pixels, logical 1270 falls on pixel 300. Anisotropic mode lets both axes scale
    // separately, for printers with unequal resolutions.
    const TMappingExtents extents = MappingExtents(FUnits, FUnitFactor, FContext->GetDeviceCaps(LOGPIXELSX),
                                                   FContext->GetDeviceCaps(LOGPIXELSY));
    TCanvas& canvas = *PrintCanvas();
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExt(extents.WindowX, extents.WindowY);
    canvas.SetViewportExt(extents.ViewportX, extents.ViewportY);
    // The device origin of our printer context already is the paper corner
    // (full-page printing), so logical (0, 0) needs no shift by the unprintable strips.
    canvas.SetViewportOrg(0, 0);
}

void TPrinter::Check(bool result, const QString& message)
{
    if (result)
        return;
    // Read before EndJob, whose AbortDoc could replace the context's last error.
    const QString reason = FContext ? FContext->LastError() : QString();
    if (FPrinting)
        EndJob();
    throw EPrinter(reason.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, reason));
}

// Shared end of finished, failed and destroyed jobs. The context stays open, so a following job
// with unchanged settings can reuse it.
void TPrinter::EndJob()
{
    if (FContext)
        FContext->AbortDoc();
    FPrinting = false;
    FPageNumber = 0;
    FPageBreakPending = false;
    if (FCanvas && FContext)
        FCanvas->Attach(FContext.get());
}

// --- State ----------------------------------------------------------------

void TPrinter::RequirePrinting(bool required) const
{
    if (required && !FPrinting)
        throw EPrinter(MsgNotPrinting);
    if (!required && FPrinting)
        throw EPrinter(MsgPrinting);
}

void TPrinter::RequireDeviceMode() const
{
    if (!FDeviceMode)
        throw EPrinter(MsgNotAvailable);
}

// Moves between no context, one for information and one for printing. Closing it during a job
// throws.
void TPrinter::SwitchContext(TContextState state)
{
    if (state == FContextState)
        return;
    if (state == csNone) {
        RequirePrinting(false);
        if (FCanvas)
            FCanvas->Attach(nullptr);
        FContext.reset();
        FContextState = csNone;
        return;
    }
    // A device context answers information requests too; replacing it would cut off a running job.
    if (state == csInformation && FContextState == csDevice)
        return;
    if (FCanvas)
        FCanvas->Attach(nullptr);
    FContext.reset();
    // Recorded before the new context is tried, so after a failure the state matches the empty
    // pointer and the next call tries again.
    FContextState = csNone;
    if (FDeviceMode)
        FContext = TPrinterContext::Create(*FDeviceMode);
    if (!FContext)
        throw EPrinter(MsgInvalidPrinter);
    FContextState = state;
    AttachCanvas();
}

void TPrinter::AttachCanvas()
{
    if (FCanvas)
        FCanvas->Attach(FContext.get());
}

// The index is not checked: the list must be built and a printer selected.
const TPrinterDevice& TPrinter::SelectedDevice() const
{
    return FDevices[size_t(FPrinterIndex)];
}

// --- The printer-setup dialog's printer -----------------------------------

void TPrinter::SyncPlatformPrinter(QPrinter& printer)
{
    CurrentIndex();
    RequireDeviceMode();
    ApplyDeviceMode(*FDeviceMode, printer);
}

void TPrinter::AdoptPlatformPrinter(const QPrinter& printer)
{
    TDeviceMode chosen = ReadDeviceMode(printer);
    // An empty name means the dialog's printer names no device; the current selection stays.
    if (chosen.DeviceName.isEmpty())
        return;
    const bool samePrinter = FDeviceMode && FDeviceMode->DeviceName == chosen.DeviceName;
    if (samePrinter) {
        // The dialog shows no input slot: the one chosen before stays.
        chosen.DefaultSource = FDeviceMode->DefaultSource;
    } else if (const int index = PrinterList().indexOf(chosen.DeviceName); index >= 0) {
        SelectPrinter(index);
    }
    // Applies the dialog's settings over those SelectPrinter has just loaded, and adds the printer
    // to the list if it is missing there.
    UseDevice(chosen.DeviceName, QString(), QString(), chosen);
    UpdateDeviceInfo();
}

// The first match stays selected when this returns true. Names are compared in lower case, so "FAX
// 2" is skipped too.
bool TPrinter::SelectNonFaxPrinter()
{
    const int previousIndex = FPrinterIndex;
    // Copied because each SelectPrinter call in the loop overwrites the settings.
    const std::optional<TDeviceMode> previousMode = FDeviceMode;
    for (int i = 0; i < int(PrinterList().size()); ++i) {
        SelectPrinter(i);
        if (Usable() && !FPrinterTexts[i].toLower().contains(QLatin1String("fax")))
            return true;
    }
    // None qualifies: the printer chosen before is chosen again, with its settings.
    if (previousIndex >= 0) {
        const TPrinterDevice device = FDevices[size_t(previousIndex)];
        UseDevice(device.Device, device.Driver, device.Port, previousMode);
    } else {
        SwitchContext(csNone);
        FPrinterIndex = -1;
        FDeviceMode.reset();
    }
    return false;
}

// --- The shared object ------------------------------------------------------

TPrinter* Printer()
{
    if (!gPrinter) {
        gPrinter = std::make_unique<TPrinter>();
        // Frees the printer while QCoreApplication is being destroyed, rather than later with the
        // static objects, when Qt is already shut down.
        qAddPostRoutine(FreePrinter);
    }
    return gPrinter.get();
}

bool PrinterUsable()
{
    return Printer()->Usable();
}

// Changes the selection as a side effect, and throws during a job if printers are listed.
bool NonFaxPrinterInstalled()
{
    return Printer()->SelectNonFaxPrinter();
}

// True lets the job go on. Event handlers can run in here in the middle of a job, so they may meet
// the exceptions thrown by RequirePrinting.
bool PrinterAbortProc()
{
    QCoreApplication::processEvents();
    return true;
}
