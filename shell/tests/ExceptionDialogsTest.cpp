/*
 * Checks which error box an exception ends up in and what it says. The fixture passes an exception
 * straight to the dialog code while a recorder captures the form, so title and text can be
 * compared afterwards. The last test takes the longer path: an exception thrown inside a guarded
 * call goes to the installed handler or, with none set, to the program's own box. That handler is
 * shared state outside the fixture, so it is cleared after each test.
 */
#include "shell/ExceptionDialogs.h"
#include "shell/ZkxApplication.h"

#include "lib/widgets/Printer.h"
#include "media/MyTable.h"
#include "platform/rtl/Exceptions.h"

#include "shell/tests/DialogRecorder.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <new>

namespace {

class ExceptionDialogsTest : public testing::Test {
protected:
    // A handler may capture locals of the test body by reference; left installed, it would refer
    // to destroyed objects in the next test.
    void TearDown() override { SetOnException(nullptr); }

    // Expects exactly one form per exception, so two boxes for one error fail as surely as none.
    TShownForm ShowOne(const std::exception& e)
    {
        // The recorder has to exist before AppException runs, or the form would come up
        // unrecorded.
        TDialogRecorder recorder;
        TExceptionDialogs dialogs(&FOwner);
        dialogs.AppException(e);
        EXPECT_EQ(recorder.Count(), 1);
        // EXPECT_EQ does not stop the function, so the count is tested again before indexing. With
        // no form recorded, the caller compares against an empty TShownForm and fails there too.
        return recorder.Count() == 1 ? recorder.Shown()[0] : TShownForm();
    }

    QWidget FOwner;
};

TEST_F(ExceptionDialogsTest, EachKindOfFailureHasItsTitleReasonAndAdvice)
{
    const TShownForm table = ShowOne(
        ETabError(tekGesperrt, QStringLiteral("Medien"), QString(), QStringLiteral("Tabelle gesperrt")));
    EXPECT_EQ(table.Title, QStringLiteral("Im Programm ist ein Fehler aufgetreten!"));
    EXPECT_EQ(table.Text, QStringLiteral("Im Programm trat folgender Fehler auf:\n"
                                         "Der Zugriff auf die Datenbank erzeugte folgenden Fehler:\n"
                                         "Tabelle gesperrt\n\n"
                                         "Die gewünschten Daten werden vermutlich nicht\n"
                                         "oder nicht vollständig zur Verfügung stehen!"));

    const TShownForm other = ShowOne(EConvertError(QStringLiteral("'x' ist kein gültiger Integerwert")));
    EXPECT_EQ(other.Title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_EQ(other.Text, QStringLiteral("Im Programm trat folgender Fehler auf:\n"
                                         "'x' ist kein gültiger Integerwert\n\n"
                                         "Es wird empfohlen, das Programm zu beenden!"));

    const TShownForm memory = ShowOne(std::bad_alloc());
    EXPECT_EQ(memory.Title, QStringLiteral("Schwerer Programm-Fehler"));
    // Only the part from the reason onwards is compared; the streamed text shows the whole message
    // if it fails.
    EXPECT_TRUE(
        memory.Text.contains(QStringLiteral("Zu wenig Arbeitsspeicher\n"
                                            "Grund: Kein Arbeitsspeicher mehr verfügbar.\n\n"
                                            "Es wird empfohlen, das Programm zu beenden!")))
        << memory.Text.toStdString();

    const TShownForm resources = ShowOne(EOutOfResources(QStringLiteral("Systemressourcen erschöpft.")));
    EXPECT_TRUE(resources.Text.contains(QStringLiteral(
        "Systemressourcen erschöpft.\nGrund: Die in Windows verfügbaren Ressourcen sind erschöpft.\n\n"
        "Beenden Sie ggf. andere Programme,\ndamit verwendete Ressourcen wieder freigegeben werden!")));
}

TEST_F(ExceptionDialogsTest, PrinterErrorsNameThePrinterAndHintAtNetworkTrouble)
{
    const TShownForm unavailable =
        ShowOne(EPrinter(QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar")));
    EXPECT_EQ(unavailable.Title, QStringLiteral("Fehler bei Zugriff auf Drucker!"));
    // The check stops at the opening quote because the printer's name depends on the machine.
    EXPECT_TRUE(unavailable.Text.startsWith(QStringLiteral("Beim Zugriff auf den Drucker \"")));
    EXPECT_TRUE(unavailable.Text.contains(
        QStringLiteral("trat folgender Fehler auf:\nOperation auf ausgewähltem Drucker nicht verfügbar\n\n"
                       "Vermutlich ist der ausgewählte Drucker ein Netzwerk-Drucker\n")));
    EXPECT_TRUE(unavailable.Text.endsWith(QStringLiteral("und dieses Programm neu gestartet wird.")));

    // Same exception type as above, but a different message: the network advice depends on the
    // text. Ending the comparison with the message itself proves that no advice follows.
    const TShownForm range =
        ShowOne(EPrinter(QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs")));
    EXPECT_TRUE(range.Text.endsWith(
        QStringLiteral("trat folgender Fehler auf:\nDruckerindex außerhalb des zulässigen Bereichs")));
}

TEST_F(ExceptionDialogsTest, GuardedCallsHandTheirExceptionsToTheHandlerAndAbortIsSilent)
{
    QStringList seen;
    SetOnException([&](const std::exception& e) { seen.append(QString::fromUtf8(e.what())); });
    GuardedCall([] { throw EListError(QStringLiteral("Listenindex überschreitet das Maximum (3)")); });
    GuardedCall([] { throw EAbort(QStringLiteral("still")); });
    GuardedCall([] {});
    // Three guarded calls leave one entry: the list error is recorded, EAbort is swallowed, and
    // the empty call throws nothing.
    EXPECT_EQ(seen, QStringList{QStringLiteral("Listenindex überschreitet das Maximum (3)")});

    // Without a handler the program's own error box shows it.
    SetOnException(nullptr);
    TDialogRecorder recorder;
    GuardedCall([] { throw EInOutError(QStringLiteral("E/A-Fehler 5")); });
    EXPECT_EQ(recorder.Titles(), QStringList{QStringLiteral("Schwerer Programm-Fehler")});
}

}  // namespace
