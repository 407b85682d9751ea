/*
 * Runs the help probe as a separate process three times and checks that window place and note
 * outlast each process. SetUp builds one environment with temporary registry and data folders and
 * registers the help library in it; Run then starts the probe under xvfb-run with that environment
 * and hands back the lines of its report. What one run leaves for the next thus travels through
 * the folders on disk, not through memory. The order of the runs matters: a look at the untouched
 * state, the note, then a look again.
 */
#include "tests/common/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kBin = QStringLiteral(ZKX_BINARY_DIR "/bin/");

class HelpSessionEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        FXvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        // findExecutable gives an empty string when the tool is not on the search path; the test
        // ends here rather than with an unclear start failure later.
        ASSERT_FALSE(FXvfbRun.isEmpty()) << "xvfb-run is missing";
        FAppData = TestEnvironment::makeTempDir(QStringLiteral("appdata"));
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert(QStringLiteral("ZKX_REGISTRY_DIR"),
                            TestEnvironment::makeTempDir(QStringLiteral("reg")));
        FEnvironment.insert(QStringLiteral("ZKX_APPDATA"), FAppData);
        FEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        FEnvironment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
        FEnvironment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        QProcess regsvr;
        regsvr.setProcessEnvironment(FEnvironment);
        // Registration uses the same FEnvironment as the probe, so both work with the same
        // ZKX_REGISTRY_DIR.
        regsvr.start(kBin + QStringLiteral("regsvr"), {kBin + QStringLiteral("libZmkTools.so")});
        ASSERT_TRUE(regsvr.waitForFinished(60000));
        ASSERT_EQ(regsvr.exitCode(), 0);
    }

    // One run of the program on a virtual X display of its own; its report's lines.
    QStringList Run(const QString& what)
    {
        // A new folder for each run, so a probe that writes nothing cannot pass off an earlier
        // report as its own.
        const QString report =
            TestEnvironment::makeTempDir(QStringLiteral("run")) + QStringLiteral("/report.txt");
        QProcess probe;
        probe.setProcessEnvironment(FEnvironment);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(FXvfbRun,
                    {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                     kBin + QStringLiteral("zkx_help_session_probe"), report,
                     kBin + QStringLiteral("ZKX3_Main.chm"), what});
        // EXPECT rather than ASSERT, because ASSERT returns without a value and Run has to return
        // a list.
        EXPECT_TRUE(probe.waitForFinished(150000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAll().toStdString();
        QFile file(report);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // A missing report becomes an empty list, which fails the comparisons in the test.
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString FXvfbRun;
    QString FAppData;
    QProcessEnvironment FEnvironment;
};

// The user opens the program's help, puts its window somewhere else, adds a
// note to the topic and ends the program; started again, the program's help
// comes back at that place, and the topic carries its note's mark.
TEST_F(HelpSessionEndToEndTest, TheNoteAndTheWindowsPlaceAreBackAfterTheProgramStartsAgain)
{
    const QString moved = QStringLiteral("window 137 91 820 610");
    const QStringList fresh = Run(QStringLiteral("look"));
    ASSERT_EQ(fresh.size(), 2);
    // The window must not start at the target place, or the last run would prove nothing.
    EXPECT_NE(fresh[0], moved);
    EXPECT_EQ(fresh[1], QStringLiteral("paperclip no"));

    EXPECT_EQ(Run(QStringLiteral("note")), (QStringList{moved, QStringLiteral("paperclip yes")}));
    QFile notes(FAppData + QStringLiteral("/K+M Zorbel/HTML Help/ZKX3_Main.dat"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_TRUE(notes.readAll().contains("Nach dem Neustart noch da"));

    EXPECT_EQ(Run(QStringLiteral("look")), (QStringList{moved, QStringLiteral("paperclip yes")}));
}

}  // namespace
