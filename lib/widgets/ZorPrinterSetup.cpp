/*
 * Lets the user edit a temporary QPrinter filled from the shared printer object and copies it back
 * on acceptance.
 */
#include "lib/widgets/ZorPrinterSetup.h"

#include "lib/widgets/Printer.h"

#include <QPrintDialog>
#include <QPrinter>

bool TZorPrinterSetup::Execute()
{
    QPrinter platformPrinter(QPrinter::HighResolution);
    Printer()->SyncPlatformPrinter(platformPrinter);
    QPrintDialog dialog(&platformPrinter, FOwner);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after confirmation; a cancelled dialog leaves the printer object without the
    // user's edits.
    Printer()->AdoptPlatformPrinter(platformPrinter);
    return true;
}
