#pragma once

// TPrinter: the one printer object every sheet is printed through (returned
// by Printer). It keeps the printer list and the selected printer with its
// device mode, reads the device information (page size in tenths of a
// millimetre, DIN class, printable area), converts between device pixels and
// its unit kind, and runs print jobs whose pages are mapped so that logical
// (0, 0) is the corner of the paper. Its errors are EPrinter exceptions.

#include "lib/widgets/PrinterGeometry.h"
#include "platform/printing/DeviceMode.h"
#include "platform/printing/PrinterContext.h"
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class TPrinterCanvas;

ZKX_DECLARE_EXCEPTION(EPrinter, Exception);

// One entry of the printer list.
class TPrinterDevice {
public:
    QString Driver;  // empty for entries from the enumeration
    QString Device;  // the printer name
    QString Port;    // empty for entries from the enumeration

    // Same device name and, when the entry has a port, the same port.
    bool Matches(const QString& device, const QString& port) const;
};

// A DIN paper of the selected printer.
struct TPaperEntry {
    QString Name;
    int Id = 0;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // --- Printer list and selection ------------------------------------
    // The texts of the printer list, built on first use.
    const QStringList& PrinterList();
    // The list is built again at its next use; the selected printer stays
    // selected when it is still installed.
    void ClearPrinterList();
    // The selected entry; the default printer is selected when none is.
    int CurrentIndex();
    // Index -1 selects the default printer.
    void SelectPrinter(int index);
    void SelectDefault();
    // The selected printer has device settings (selects the default first).
    bool Usable();
    // The selected device and its device mode.
    void QueryDevice(QString& device, QString& driver, QString& port,
                     std::optional<TDeviceMode>& deviceMode) const;
    // Selects the first usable printer whose list text does not contain
    // "fax"; when none qualifies the printer chosen before stays chosen.
    bool SelectNonFaxPrinter();
    // Selects Device (appended to the list when it is not there) with
    // DeviceMode, or with the printer's defaults when there is none.
    void UseDevice(const QString& device, const QString& driver, const QString& port,
                   std::optional<TDeviceMode> deviceMode);

    // --- Device settings ----------------------------------------------
    // 0 portrait, 1 landscape.
    void SetOrientation(int index);
    bool IsLandscape();
    void SetCopies(int count);

    // --- Device information --------------------------------------------
    void UpdateDeviceInfo();
    int PaperWidth() const { return FGeometry.PaperWidth; }
    int PaperHeight() const { return FGeometry.PaperHeight; }
    int DinClass() const { return FGeometry.DinClass; }
    int ResolutionX() const { return FInfo.ResolutionX; }
    int ResolutionY() const { return FInfo.ResolutionY; }
    int Rotation() const { return FRotation; }
    const QStringList& BinNames() const { return FBinNames; }
    const std::vector<TPaperEntry>& Papers() const { return FPapers; }
    const TPaperGeometry& Geometry() const { return FGeometry; }

    // --- Units and margins (current unit kind) -------------------------
    void SetUnits(int kind);
    int Units() const { return FUnits; }
    int UnitFactor() const { return FUnitFactor; }
    int PrintableWidth() const { return FPrintableRight - FPrintableLeft; }
    int PrintableHeight() const { return FPrintableBottom - FPrintableTop; }
    int PageWidthUnits() const { return PixelsToUnitsX(FInfo.PhysicalWidth); }
    int PageHeightUnits() const { return PixelsToUnitsY(FInfo.PhysicalHeight); }
    int PixelsToUnitsX(int pixels) const;
    int PixelsToUnitsY(int pixels) const;
    double UnitsToPixelsX(int units) const;
    double UnitsToPixelsY(int units) const;
    int MMToPixelsX(double millimetres) const;
    int MMToPixelsY(double millimetres) const;
    void SetMargins(int left, int top, int right, int bottom);
    void SetMarginLeft(int value);
    void SetMarginTop(int value);
    void SetMarginRight(int value);
    void SetMarginBottom(int value);
    int MarginLeft() const { return FMarginLeft; }
    int MarginTop() const { return FMarginTop; }
    int MarginRight() const { return FMarginRight; }
    int MarginBottom() const { return FMarginBottom; }

    // --- Contexts and jobs ----------------------------------------------
    // The information context, or the device context of a running job.
    TPrinterContext* DeviceHandle();
    TPrinterCanvas* PrintCanvas();
    const QString& JobTitle() const { return FJobTitle; }
    void SetJobTitle(const QString& title) { FJobTitle = title; }
    void StartDocument();
    // Immediate: the next page starts now; otherwise at the next drawing on
    // the printer canvas, so that a job ended before gets no empty page.
    void NextPage(bool immediate);
    void EndDocument();
    bool Printing() const { return FPrinting; }
    int PageNumber() const { return FPageNumber; }
    // The point size of the canvas font as a height in the unit kind.
    void SetFontPoints(int size);

    // --- The printer-setup dialog's printer -----------------------------
    // Gives Printer the selected printer and its settings.
    void SyncPlatformPrinter(QPrinter& printer);
    // Takes over the printer and the settings confirmed in the dialog.
    void AdoptPlatformPrinter(const QPrinter& printer);

private:
    friend class TPrinterCanvas;

    enum TContextState { csNone, csInformation, csDevice };

    void RequirePrinting(bool required) const;
    void RequireDeviceMode() const;
    void SwitchContext(TContextState state);
    void AttachCanvas();
    void BeginPage();
    void BreakPage();
    void ApplyMapping();
    void EndJob();
    void Check(bool result, const QString& message);
    const TPrinterDevice& SelectedDevice() const;
    void FindSelectedDevice();

    std::unique_ptr<TPrinterCanvas> FCanvas;
    int FPageNumber = 0;
    bool FListBuilt = false;
    QStringList FPrinterTexts;
    std::vector<TPrinterDevice> FDevices;
    QString FSelectedDevice;  // kept while the list is built again
    int FPrinterIndex = -1;
    QString FJobTitle;
    bool FPrinting = false;
    TContextState FContextState = csNone;
    std::unique_ptr<TPrinterContext> FContext;
    std::optional<TDeviceMode> FDeviceMode;
    bool FPageBreakPending = false;
    double FPixelsPerMMX = 300 / 25.4;
    double FPixelsPerMMY = 300 / 25.4;
    int FPrintableLeft = 0;
    int FPrintableTop = 0;
    int FPrintableRight = 0;
    int FPrintableBottom = 0;
    int FUnits = puPixels;
    int FMarginLeft = 0;
    int FMarginTop = 0;
    int FMarginRight = 0;
    int FMarginBottom = 0;
    TDeviceInfo FInfo;
    int FUnitFactor = 1;
    TPaperGeometry FGeometry;
    int FRotation = 0;
    QStringList FBinNames;
    std::vector<TPaperEntry> FPapers;
};

// The shared printer object, made on first use.
TPrinter* Printer();

// The current printer (the default printer when none is chosen) has device
// settings; false when no printer is installed or none is chosen.
bool PrinterUsable();

// Selects the first usable printer whose name does not contain "fax";
// false when there is none, and the selected printer stays as it was.
bool NonFaxPrinterInstalled();

// The abort procedure of print jobs: lets the application handle its pending
// events and the job continue.
bool PrinterAbortProc();
