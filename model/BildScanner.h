#pragma once

// The program's scanner object and scans into a picture. The document
// unit makes the scanner at its start with the program's title and
// version; it lives until the application object ends. A scan into a
// picture changes the picture only when an image arrives: the picture
// then holds it as data named "(über Scanner/Twain)"; a scan that is
// cancelled or fails leaves the picture as it was.

#include "lib/gui/TwainStuff.h"
#include "platform/vcl/Bitmap.h"

#include <functional>

class TBild;

// The scanner of the run; null before CreateTwain.
TTwain32* Twain();
// Makes the scanner of the run (again); a scanner library that does not
// start gives one without source manager.
void CreateTwain(const TSaneEntries& entries = SaneLibrary());

// The file name of a scanned picture.
QString ScannerDatei();

class TBildScan {
public:
    // Called when the scan has ended, with whether the picture took an image.
    using TDoneEvent = std::function<void(bool acquired)>;

    TBildScan(TTwain32& twain, TBild& bild, TDoneEvent onDone);
    // Clears the scanner's events and ends a running scan.
    ~TBildScan();
    TBildScan(const TBildScan&) = delete;
    TBildScan& operator=(const TBildScan&) = delete;

    // Starts a scan of the current source; false when none started.
    bool Start();
    // Stops the running scan, as closing the source's window does.
    void Cancel();
    bool Running() const { return FRunning; }

private:
    void ImageAcquired();
    void Finish(bool acquired);

    TTwain32& FTwain;
    TBild& FBild;
    TDoneEvent FOnDone;
    TBitmap FBitmap;  // what the transfer fills
    bool FRunning = false;
};
