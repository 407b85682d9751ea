#include "shell/HelpContexts.h"
#include "tests/common/TestEnvironment.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kBin = QStringLiteral(ZKX_BINARY_DIR "/bin/");

// The share of the band's pixels (rows Top to Bottom) that Match accepts.
template <class TMatch>
double bandShare(const QImage& image, int top, int bottom, TMatch match)
{
    int hits = 0;
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x, ++count) {
            hits += match(QColor(image.pixel(x, y))) ? 1 : 0;
        }
    }
    return count ? double(hits) / count : 0;
}

bool near(const QColor& c, int r, int g, int b)
{
    return std::abs(c.red() - r) <= 12 && std::abs(c.green() - g) <= 12 && std::abs(c.blue() - b) <= 12;
}

// The program's help, as a user sees it: the registered help extension shows
// a topic of the program's help file in its window on a (virtual) X display.
TEST(HelpWindowEndToEndTest, TheHelpWindowShowsATopicOfTheProgramsHelpFile)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    ASSERT_FALSE(xvfbRun.isEmpty()) << "xvfb-run is missing";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZKX_REGISTRY_DIR"),
                       TestEnvironment::makeTempDir(QStringLiteral("reg")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Software drawing: the virtual display has no graphics card.
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));

    QProcess regsvr;
    regsvr.setProcessEnvironment(environment);
    regsvr.start(kBin + QStringLiteral("regsvr"), {kBin + QStringLiteral("libZmkTools.so")});
    ASSERT_TRUE(regsvr.waitForFinished(60000));
    ASSERT_EQ(regsvr.exitCode(), 0);

    const QString picture =
        TestEnvironment::makeTempDir(QStringLiteral("shot")) + QStringLiteral("/Hilfe.png");
    QProcess shot;
    shot.setProcessEnvironment(environment);
    shot.setProcessChannelMode(QProcess::MergedChannels);
    shot.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                         kBin + QStringLiteral("zkx_help_screenshot"), picture,
                         kBin + QStringLiteral("ZKX3_Main.chm"), QString::number(HelpEinfuehrung)});
    ASSERT_TRUE(shot.waitForFinished(120000));
    ASSERT_EQ(shot.exitCode(), 0) << shot.readAll().toStdString();

    const QImage page(picture);
    ASSERT_GE(page.height(), 200);
    ASSERT_GE(page.width(), 400);
    // The page's banner: the band below its top edge is the banner's blue.
    EXPECT_GT(bandShare(page, 4, 12, [](const QColor& c) { return near(c, 0x1f, 0x4e, 0x79); }), 0.95);
    // The page body below: white paper with dark text on it.
    const int top = 60;
    const int bottom = 200;
    EXPECT_GT(bandShare(page, top, bottom, [](const QColor& c) { return near(c, 255, 255, 255); }), 0.7);
    EXPECT_GT(bandShare(page, top, bottom, [](const QColor& c) { return c.lightness() < 90; }), 0.01);
}

}  // namespace
