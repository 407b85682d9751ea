#pragma once

// What only CUPS itself tells about a queue (Qt has no public call for it), and
// the hand-over of a finished document to a queue.

#include <QString>
#include <QStringList>

struct TDeviceMode;

struct TCupsPrinterAttributes {
    QStringList SourceKeywords;  // the input slots ("media-source" keywords)
    QStringList SourceNames;     // their names for the user, same order
    QString DefaultSource;
    int DefaultResolution = 0;  // dots per inch, 0 when the queue names none
    QList<int> Resolutions;     // the resolutions the queue accepts for a job
    // Degrees by which portrait is turned to give landscape: 90, 270 for a
    // queue that prefers reverse landscape, 0 when it has no landscape.
    int LandscapeRotation = 90;
};

// The attributes of the queue Device; defaults for a queue CUPS cannot reach.
TCupsPrinterAttributes QueryCupsPrinter(const QString& device);

// Hands the PDF file to the queue of DeviceMode as one job named Title, with
// the device mode as job options. The job id, or 0 with the reason in Error.
int SubmitPrintFile(const TDeviceMode& deviceMode, const QString& pdfFile, const QString& title,
                    QString& error);
