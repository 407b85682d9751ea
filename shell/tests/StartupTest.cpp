/*
 * Checks the start-up from two sides: the error message and Qt's translations inside the test
 * process, and the built program as a child process. For the latter, runProgram gives each start a
 * fresh registry folder, registers the help library there if asked, and watches the program's
 * output until its state is clear. The last test compares a registered with an unregistered start,
 * so the program, regsvr and the library must already be built in kBin.
 */
#include "shell/StartupError.h"
#include "shell/ZkxApplication.h"
#include "shell/ZmkCtrl.h"

#include "lib/widgets/ModalRun.h"
#include "tests/common/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QString kBin = QStringLiteral(ZKX_BINARY_DIR "/bin/");

TEST(StartupTest, TheStartupErrorIsShownAndEndsTheProgramWithAFailure)
{
    QString shown;
    SetModalAnswerer([&](QDialog& form) {
        shown = form.findChild<QWidget*>(QStringLiteral("TextBlock"))->accessibleName();
        return int(mrOk);
    });
    EXPECT_EQ(ShowStartupError(kHelpControlMissing), EXIT_FAILURE);
    SetModalAnswerer(nullptr);
    EXPECT_EQ(shown, QStringLiteral("Die notwendige Datei \"ZmkCtrl.ocx\" konnte nicht geladen werden!"));
}

// Qt's own dialogs speak German, whatever the machine's language.
TEST(StartupTest, QtsOwnButtonsReadGerman)
{
    ASSERT_TRUE(InstallQtTranslations(*qApp));
    const QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                               QDialogButtonBox::Open | QDialogButtonBox::Close);
    const struct {
        QDialogButtonBox::StandardButton Button;
        const char* Text;
    } buttons[] = {{QDialogButtonBox::Ok, "OK"},
                   {QDialogButtonBox::Cancel, "Abbrechen"},
                   {QDialogButtonBox::Save, "Speichern"},
                   {QDialogButtonBox::Open, "Öffnen"},
                   {QDialogButtonBox::Close, "Schließen"}};
    for (const auto& b : buttons) {
        // The ampersand only marks the shortcut key and may stand anywhere in the text, so it is
        // taken out before comparing.
        EXPECT_EQ(box.button(b.Button)->text().remove(QLatin1Char('&')), QString::fromUtf8(b.Text));
    }
    // The translators hang on the application object and would outlive this test, changing the
    // texts later tests see.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Starts the program with its own registry; its output once it is up (quiet
// for Wait milliseconds), has ended or has reported its start-up failure.
struct TProgramRun {
    // The state just before runProgram kills the process.
    bool Running = false;
    QString Errors;
};

TProgramRun runProgram(bool registered, int wait)
{
    // A new folder for each run, so that a registration made by an earlier run cannot count for
    // this one.
    const QString registry = TestEnvironment::makeTempDir(QStringLiteral("reg"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZKX_REGISTRY_DIR"), registry);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (registered) {
        QProcess regsvr;
        regsvr.setProcessEnvironment(environment);
        regsvr.start(kBin + QStringLiteral("regsvr"), {kBin + QStringLiteral("libZmkTools.so")});
        EXPECT_TRUE(regsvr.waitForFinished(60000));
        EXPECT_EQ(regsvr.exitCode(), 0);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    // Error output then arrives through the same channel, so it also wakes waitForReadyRead and is
    // returned by readAll.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(kBin + QStringLiteral("ZKX3_Main"), QStringList());
    EXPECT_TRUE(program.waitForStarted(10000));
    TProgramRun run;
    // Up: running without a word after Wait; or its start-up failure on the error output.
    while (program.waitForReadyRead(wait) || program.state() == QProcess::NotRunning) {
        // waitForReadyRead returns false on a timeout as well as at the end of the process. If the
        // program still runs, the loop is over and it counts as up; if it has ended, the body runs
        // once to collect the last output. Each output starts the wait anew, so a run may take
        // longer than wait.
        run.Errors += QString::fromUtf8(program.readAll());
        // Searches all the output collected so far, since the message may arrive in several
        // pieces.
        if (run.Errors.contains(kHelpControlMissing) || program.state() == QProcess::NotRunning) {
            break;
        }
    }
    run.Errors += QString::fromUtf8(program.readAll());
    // Must be read before kill, after which the program would no longer count as running.
    run.Running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(10000);
    return run;
}

TEST(StartupTest, TheProgramStartsOnlyWithItsRegisteredHelpExtension)
{
    const TProgramRun withHelp = runProgram(true, 2000);
    EXPECT_TRUE(withHelp.Running);
    EXPECT_FALSE(withHelp.Errors.contains(kHelpControlMissing)) << withHelp.Errors.toStdString();

    // The good start is recognised by silence and uses up its 2000 ms. Here the loop ends as soon
    // as the message arrives, so the longer limit costs time only when it stays away.
    const TProgramRun withoutHelp = runProgram(false, 20000);
    EXPECT_TRUE(withoutHelp.Errors.contains(kHelpControlMissing)) << withoutHelp.Errors.toStdString();
}

}  // namespace
