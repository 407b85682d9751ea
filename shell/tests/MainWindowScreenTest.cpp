#include "media/MediaContext.h"
#include "tests/common/TestEnvironment.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kBin = QStringLiteral(ZKX_BINARY_DIR "/bin/");

bool IsWhite(QRgb pixel)
{
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

// A newcomer's first start as a user sees it: the program on a (virtual) X
// display shows the empty sheet in its page view.
TEST(MainWindowScreenTest, TheFirstStartShowsTheEmptySheetInThePageView)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    ASSERT_FALSE(xvfbRun.isEmpty()) << "xvfb-run is missing";
    const QString home = TestEnvironment::makeTempDir(QStringLiteral("newcomer"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ZKX_COMMON_DATA", "ZKX_DOCUMENTS"}) {
        environment.insert(QLatin1String(variable), home + QLatin1Char('/') + QLatin1String(variable));
    }
    environment.insert(QStringLiteral("ZKX_REGISTRY_DIR"), home + QStringLiteral("/registry"));
    // A machine without printers, whatever the test machine has.
    environment.insert(QStringLiteral("CUPS_SERVER"), home + QStringLiteral("/no-cups.sock"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    // A newcomer's machine without printers, whatever queue the test run has.
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/zkx-no-cups.sock"));

    QProcess regsvr;
    regsvr.setProcessEnvironment(environment);
    regsvr.start(kBin + QStringLiteral("regsvr"), {kBin + QStringLiteral("libZmkTools.so")});
    ASSERT_TRUE(regsvr.waitForFinished(60000));
    ASSERT_EQ(regsvr.exitCode(), 0);

    const QString picture = home + QStringLiteral("/Seitenansicht.png");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(xvfbRun,
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                   kBin + QStringLiteral("zkx_start_probe"), QStringLiteral("--screenshot"), picture});
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    ASSERT_EQ(program.exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(errors.count(QStringLiteral("shown: Kein Drucker gefunden!")), 1) << errors.toStdString();
    // The data-folder dialog asks for the data root, confirmed with its proposal.
    EXPECT_EQ(errors.count(QStringLiteral("shown: Verzeichnis auswählen\n")), 1) << errors.toStdString();
    EXPECT_TRUE(
        QFileInfo::exists(home + QStringLiteral("/ZKX_DOCUMENTS/ZKX-Daten/Layouts/Beispiel-Layout.kxl")))
        << errors.toStdString();
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardOutput()).startsWith(QStringLiteral("ready")));
    // The caption as the window manager shows it: nothing appended to it.
    const QString caption =
        MediaContext().Produkt.gTitelVersion + QStringLiteral(" - VHS-Plastikbox: <Ohne Namen>");
    EXPECT_TRUE(
        errors.contains(QStringLiteral("title: _NET_WM_NAME = \"") + caption + QStringLiteral("\"\n")))
        << errors.toStdString();

    // The sheet: the white rectangle in the page view, 256 x 198 mm, with the
    // ground of the page view around it.
    const QImage view(picture);
    ASSERT_GE(view.width(), 300);
    ASSERT_GE(view.height(), 200);
    int left = view.width();
    int right = -1;
    int top = view.height();
    int bottom = -1;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            if (IsWhite(view.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GT(right - left, 200);
    EXPECT_NEAR(double(right - left + 1) / (bottom - top + 1), 256.0 / 198.0, 0.03);
    ASSERT_GT(left, 2);
    EXPECT_FALSE(IsWhite(view.pixel(left - 2, (top + bottom) / 2)));
    EXPECT_TRUE(IsWhite(view.pixel((left + right) / 3, (top + bottom) / 2)));
}

}  // namespace
