#pragma once

// TPrinterContext: the information or device context of one printer with one
// device mode. It answers the device caps and runs a print job: the pages are
// painted with QPainter on a QPrinter in full-page mode (device origin at the
// paper corner, one device pixel a dot at the device mode's resolution), and
// EndDoc hands the finished document to the CUPS queue. Every step reports
// failure by its result; LastError says why.

#include "platform/printing/DeviceMode.h"

#include <QMargins>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QTemporaryDir;

enum TDeviceCap {
    TECHNOLOGY,  // DT_RASPRINTER
    HORZSIZE,    // printable width, mm
    VERTSIZE,    // printable height, mm
    HORZRES,     // printable width, device pixels
    VERTRES,     // printable height, device pixels
    LOGPIXELSX,  // dots per inch
    LOGPIXELSY,
    PHYSICALWIDTH,    // paper width, device pixels
    PHYSICALHEIGHT,   // paper height, device pixels
    PHYSICALOFFSETX,  // unprintable strip at the left, device pixels
    PHYSICALOFFSETY,  // unprintable strip at the top, device pixels
};

inline constexpr int DT_RASPRINTER = 2;

// The unprintable strips of a landscape page, from those of the portrait
// paper and the printer's landscape rotation (90 or 270 degrees).
QMargins LandscapeMargins(const QMargins& portrait, int rotation);

class TPrinterContext {
public:
    // Called between pages; false cancels the job.
    using TAbortProc = std::function<bool()>;

    // The context of DeviceMode's printer, nothing when the printer is unknown.
    static std::unique_ptr<TPrinterContext> Create(const TDeviceMode& deviceMode);
    ~TPrinterContext();
    TPrinterContext(const TPrinterContext&) = delete;
    TPrinterContext& operator=(const TPrinterContext&) = delete;

    int GetDeviceCaps(TDeviceCap cap) const;
    const TDeviceMode& DeviceMode() const { return FDeviceMode; }

    void SetAbortProc(TAbortProc abortProc) { FAbortProc = std::move(abortProc); }
    bool StartDoc(const QString& docName);
    bool StartPage();
    bool EndPage();
    bool EndDoc();
    // Drops a running job; nothing reaches the printer.
    void AbortDoc();
    bool Printing() const { return FJobPrinter != nullptr; }

    // The painter of the page being printed, nothing outside a page.
    QPainter* Painter() const;
    QString LastError() const { return FLastError; }

private:
    TPrinterContext(const TDeviceMode& deviceMode, const QPrinter& printer, int rotation);

    bool Fail(const QString& reason);
    bool ContinueJob();
    void EndJob();

    TDeviceMode FDeviceMode;
    int FResolution = 0;
    QSize FPaper;       // device pixels, in the page's orientation
    QMargins FMargins;  // unprintable strips, device pixels
    TAbortProc FAbortProc;
    std::unique_ptr<QTemporaryDir> FJobFolder;
    std::unique_ptr<QPrinter> FJobPrinter;
    std::unique_ptr<QPainter> FPainter;
    bool FPageOpen = false;
    int FPageCount = 0;
    QString FDocName;
    QString FLastError;
};
