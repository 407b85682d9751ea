/*
 * Runs CheckCurrentPrinter while no printer is usable and checks that the message it shows
 * contains the advice to pick another printer.
 */
#include "shell/PrinterCheck.h"

#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Printer.h"
#include "lib/widgets/tests/NoPrinterScope.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(PrinterCheck, AnUnusablePrinterIsReportedWithAdvice)
{
    const TNoPrinterScope noPrinter;
    ASSERT_FALSE(PrinterUsable());
    TExtDialog dialog(nullptr);
    dialog.Info = QStringList{QStringLiteral("Drucker \"%s\" ist nicht verfügbar."), QStringLiteral("%s")};
    QString shown;
    // The answerer plays the user: it reads the message from the accessible name of TextBlock and
    // answers with mrOk.
    SetModalAnswerer([&](QDialog& form) {
        shown = form.findChild<QWidget*>(QStringLiteral("TextBlock"))->accessibleName();
        return mrOk;
    });
    CheckCurrentPrinter(dialog, false);
    // The answerer holds a reference to the local string, so it must be gone before the test
    // returns.
    SetModalAnswerer(nullptr);
    EXPECT_TRUE(
        shown.contains(QStringLiteral("Es wird empfohlen einen anderen, verfügbaren Drucker auszuwählen!")))
        << shown.toStdString();
}
