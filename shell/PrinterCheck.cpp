/*
 * Returns at once while a printer is usable; otherwise it shows a dialog with the current
 * printer's name and advice chosen by autoSelect and the result of NonFaxPrinterInstalled().
 */
#include "shell/PrinterCheck.h"

#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/Printer.h"

namespace {

QString CurrentPrinterName()
{
    QString device;
    QString driver;
    QString port;
    std::optional<TDeviceMode> deviceMode;
    Printer()->QueryDevice(device, driver, port, deviceMode);
    return device;
}

}  // namespace

void CheckCurrentPrinter(TExtDialog& dialog, bool autoSelect)
{
    if (PrinterUsable()) {
        return;
    }
    // Read before NonFaxPrinterInstalled() runs, because the name queried after that call is the
    // one reported as automatically selected.
    const QString oldName = CurrentPrinterName();
    QString advice;
    if (!autoSelect) {
        advice = QStringLiteral(
            "Es wird empfohlen einen anderen, verfügbaren Drucker auszuwählen!\n"
            "(Einige Funktionen des Programms könnten sonst fehlerhaft\n"
            "oder überhaupt nicht funktionieren!)");
    } else if (NonFaxPrinterInstalled()) {
        advice = QStringLiteral("Es wurde automatisch der Drucker \"") + CurrentPrinterName() +
                 QStringLiteral("\" ausgewählt.");
    } else {
        advice = QStringLiteral(
            "Aus diesem Grund kann das Dialog-Fenster \"Drucker einrichten\" nicht angezeigt werden!");
    }
    dialog.ExecuteFmt({oldName, advice});
}
