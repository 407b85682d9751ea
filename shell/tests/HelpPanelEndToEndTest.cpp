#include "tests/common/TestEnvironment.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kBin = QStringLiteral(ZKX_BINARY_DIR "/bin/");

bool near(const QColor& c, int r, int g, int b, int tolerance = 12)
{
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
           std::abs(c.blue() - b) <= tolerance;
}

bool reddish(const QColor& c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

// The share of the rectangle's pixels that Match accepts.
double share(const QImage& image, const QRect& rect, const std::function<bool(const QColor&)>& match)
{
    int hits = 0;
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x, ++count) {
            hits += match(QColor(image.pixel(x, y))) ? 1 : 0;
        }
    }
    return count ? double(hits) / count : 0;
}

// report.txt: "<picture> <name> <x> <y> <width> <height>" a line.
QMap<QString, QRect> readReport(const QString& path)
{
    QMap<QString, QRect> places;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return places;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList v = in.readLine().split(QLatin1Char(' '));
        if (v.size() == 6) {
            places.insert(v[0] + QLatin1Char('/') + v[1],
                          QRect(v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toInt()));
        }
    }
    return places;
}

// The program's help opened with F1: the page shows the top panel, whose
// browse bar steps through the sequence "Erste Schritte", whose popup link
// shows its popup and whose macro button "Anmerken" (from the project's macro
// file) opens the annotation dialog; the saved note marks the page. Checked on
// what the (virtual) screen shows.
TEST(HelpPanelEndToEndTest, F1OpensTheHelpWithItsTopPanelAndAUserGoesThroughIt)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    ASSERT_FALSE(xvfbRun.isEmpty()) << "xvfb-run is missing";
    const QString appData = TestEnvironment::makeTempDir(QStringLiteral("appdata"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZKX_REGISTRY_DIR"),
                       TestEnvironment::makeTempDir(QStringLiteral("reg")));
    environment.insert(QStringLiteral("ZKX_APPDATA"), appData);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));

    QProcess regsvr;
    regsvr.setProcessEnvironment(environment);
    regsvr.start(kBin + QStringLiteral("regsvr"), {kBin + QStringLiteral("libZmkTools.so")});
    ASSERT_TRUE(regsvr.waitForFinished(60000));
    ASSERT_EQ(regsvr.exitCode(), 0);

    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("panel"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(
        xvfbRun,
        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
         kBin + QStringLiteral("zkx_help_panel_probe"), folder, kBin + QStringLiteral("ZKX3_Main.chm")});
    ASSERT_TRUE(probe.waitForFinished(150000));
    const QString output = QString::fromUtf8(probe.readAll());
    ASSERT_EQ(probe.exitCode(), 0) << output.toStdString();

    const QMap<QString, QRect> places = readReport(folder + QStringLiteral("/report.txt"));
    const auto picture = [&](const QString& name) {
        return QImage(folder + QLatin1Char('/') + name + ".png");
    };
    const auto place = [&](const QString& shot, const QString& part) {
        return places.value(shot + QLatin1Char('/') + part);
    };
    const auto white = [](const QColor& c) { return near(c, 255, 255, 255, 4); };
    const auto dark = [](const QColor& c) { return c.lightness() < 90; };

    // The three pages of the sequence, each with the panel's strips on screen.
    struct TPage {
        const char* Shot;
        bool NextEnabled;
    };
    for (const TPage& page : {TPage{"1-Start", true}, TPage{"2-Einfuehrung", true},
                              TPage{"4-Hauptfenster", false}, TPage{"6-Anmerkung", false}}) {
        const QString shot = QString::fromLatin1(page.Shot);
        const QImage image = picture(shot);
        ASSERT_FALSE(image.isNull()) << page.Shot;
        const QRect bar = place(shot, QStringLiteral("PnBrowse"));
        const QRect name = place(shot, QStringLiteral("TxtBrowseName"));
        const QRect buttons = place(shot, QStringLiteral("PnUserButtons"));
        const QRect next = place(shot, QStringLiteral("BtnBrowseNext"));
        const QRect view = place(shot, QStringLiteral("WbView"));
        ASSERT_TRUE(bar.height() > 20 && buttons.height() > 20 && view.height() > 200) << page.Shot;
        // Both strips lie above the page: the user buttons, then the browse bar.
        EXPECT_LE(buttons.bottom(), bar.top()) << page.Shot;
        EXPECT_LE(bar.bottom(), view.top()) << page.Shot;
        // The browse bar is a panel, not paper; its name field shows the sequence's name.
        EXPECT_LT(share(image, bar, white), 0.5) << page.Shot;
        EXPECT_GT(share(image, name.adjusted(2, 2, -2, -2), white), 0.6) << page.Shot;
        EXPECT_GT(share(image, name.adjusted(2, 2, -2, -2), dark), 0.02) << page.Shot;
        // "Weiter" carries its red arrow while there is a next page, a grey one at the end.
        EXPECT_EQ(share(image, next, reddish) > 0.01, page.NextEnabled) << page.Shot;
        // Right below the strips, the page's blue banner.
        EXPECT_GT(share(image, QRect(view.left(), view.top() + 4, view.width(), 8),
                        [](const QColor& c) { return near(c, 0x1f, 0x4e, 0x79); }),
                  0.9)
            << page.Shot;
    }

    // The popup of the link: its title bar and its pale yellow paper.
    const QImage popup = picture(QStringLiteral("3-Popup"));
    const QRect box = place(QStringLiteral("3-Popup"), QStringLiteral("DivPopup"));
    ASSERT_TRUE(box.width() > 100 && box.height() > 30);
    EXPECT_GT(share(popup, QRect(box.left() + 2, box.top() + 3, box.width() - 4, 6),
                    [](const QColor& c) { return near(c, 0x1f, 0x4e, 0x79); }),
              0.6);
    EXPECT_GT(
        share(popup, box.adjusted(2, 22, -2, -2), [](const QColor& c) { return near(c, 0xff, 0xff, 0xe1); }),
        0.6);

    // The macro button opened the annotation dialog on screen.
    const QImage dialog = picture(QStringLiteral("5-Anmerken"));
    EXPECT_EQ(place(QStringLiteral("5-Anmerken"), QStringLiteral("DlgAnnotate")).size(), QSize(384, 207));
    EXPECT_GT(share(dialog, QRect(12, 36, 230, 160), white), 0.8);  // the empty memo
    EXPECT_LT(share(dialog, QRect(272, 0, 105, 30), white), 0.5);   // the form's face

    // The saved note: the paper clip in the page and the note in the user's file.
    const QImage marked = picture(QStringLiteral("6-Anmerkung"));
    const QRect clip = place(QStringLiteral("6-Anmerkung"), QStringLiteral("paperclipImg"));
    ASSERT_EQ(clip.size(), QSize(12, 12));
    EXPECT_GT(share(marked, clip, [](const QColor& c) { return near(c, 0x50, 0x58, 0x68, 20); }), 0.15);
    QFile notes(appData + QStringLiteral("/K+M Zorbel/HTML Help/ZKX3_Main.dat"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    const QByteArray stored = notes.readAll();
    EXPECT_TRUE(stored.startsWith(QByteArray("\x06\x0B@@ZmkAnno@@\x02\x01\x02\x01", 17)));
    EXPECT_TRUE(stored.contains("Hauptfenster"));
    EXPECT_TRUE(stored.contains("Seite sp\xC3\xA4ter lesen"));
}

}  // namespace
