/*
 * Checks the splash window and the print dialog without anyone at the screen. Splash windows are
 * opened directly with ShowSplash or through a macro line, from pictures in a help file built for
 * these tests, and are found again among the application's top-level windows. The print dialog is
 * answered by a callback in place of a user. Splash windows, the macro context and the dialog's
 * last choice outlive a single call, so the tests close or reset what would disturb the next step.
 */
#include "helpctl/ChmStorage.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/PrintDlg.h"
#include "helpctl/SplashFrm.h"
#include "helpctl/TopPanel.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Only the size matters to the tests; the single colour just keeps the PNG small.
QByteArray picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(20, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Built at the first call and then shared by all splash tests of the process.
const QString& splashHelpFile()
{
    static const QString file = [] {
        TChmFixture fixture(QStringLiteral("Splash"));
        fixture.Page(QStringLiteral("html/Eins.htm"), QStringLiteral("Eins"), QStringLiteral("<p>1</p>"))
            .File(QStringLiteral("html/Options.txt"),
                  "\xAB"
                  "windows\xBB\r\nmain\r\n")
            .File(QStringLiteral("images/Logo.png"), picture(600, 400))
            .File(QStringLiteral("images/Klein.png"), picture(30, 20));
        return fixture.Build();
    }();
    return file;
}

QList<TFrmSplash*> splashes()
{
    QList<TFrmSplash*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* splash = qobject_cast<TFrmSplash*>(window)) {
            found.append(splash);
        }
    }
    return found;
}

// splashes() returns a list of its own, so deleting windows does not disturb the loop.
void closeSplashes()
{
    for (TFrmSplash* splash : splashes()) {
        delete splash;
    }
}

TEST(SplashTest, SplashIsSizedInPercentCentredAndBounded)
{
    const TChmStorage storage(splashHelpFile());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct TCase {
        const char* Picture;
        int Percent;
        int Seconds;
        QSize Size;
        int Interval;
    };
    // Percent is held between 1 and 400 and seconds between 0 and 60. Klein.png is 30 by 20, so
    // 1000 percent becomes 400 and gives 120 by 80. For Logo.png, 0 and -50 percent both become 1
    // and give 6 by 4, while 120 seconds become 60000 ms and -7 becomes 0.
    const TCase cases[] = {
        {"Logo.png", 50, 3, QSize(300, 200), 3000},   {"Logo.png", 100, 0, QSize(600, 400), 0},
        {"Klein.png", 1000, 5, QSize(120, 80), 5000},  // at most 400 percent
        {"Logo.png", 0, 120, QSize(6, 4), 60000},      // at least 1 percent, at most a minute
        {"Logo.png", -50, -7, QSize(6, 4), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Picture << " " << c.Percent << " " << c.Seconds);
        // The window can delete itself, and a QPointer then turns null instead of dangling.
        QPointer<TFrmSplash> splash =
            ShowSplash(storage, QString::fromLatin1(c.Picture), c.Percent, c.Seconds);
        ASSERT_TRUE(splash);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(splash->size(), c.Size);
        EXPECT_EQ(splash->Image1->geometry(), QRect(QPoint(0, 0), c.Size));
        // The screen's own offset is added, as the primary screen need not start at 0. On a screen
        // 1920 wide, a splash of 300 starts 810 from the left edge.
        EXPECT_EQ(splash->pos(), QPoint(screen.left() + (screen.width() - c.Size.width()) / 2,
                                        screen.top() + (screen.height() - c.Size.height()) / 2));
        // The timer runs even with an interval of 0. It would fire at the next pass of the event
        // loop, and since no events are processed here the window is still open for the checks.
        EXPECT_TRUE(splash->Timer1->isActive());
        EXPECT_EQ(splash->Timer1->interval(), c.Interval);
        delete splash.data();
    }
}

TEST(SplashTest, SplashClosesAtItsTimeOrOnAClickAndAMissingPictureShowsNothing)
{
    const TChmStorage storage(splashHelpFile());
    QPointer<TFrmSplash> timed = ShowSplash(storage, QStringLiteral("Logo.png"), 100, 2);
    ASSERT_TRUE(timed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(timed->isVisible());  // not before its time
    // Calling the handler directly saves waiting the two seconds.
    timed->Timer1Timer();             // the time is up
    // The window is deleted later through a posted event, which processEvents would not deliver at
    // this level. Sending the deferred deletions by hand makes the pointer null at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(timed);

    QPointer<TFrmSplash> clicked = ShowSplash(storage, QStringLiteral("Logo.png"), 100, 30);
    ASSERT_TRUE(clicked);
    QTest::mouseClick(clicked->Image1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(clicked);

    EXPECT_EQ(ShowSplash(storage, QStringLiteral("Fehlt.png"), 100, 3), nullptr);
    EXPECT_TRUE(splashes().isEmpty());
}

TEST(SplashTest, MacroTakesSecondsAndPercentWithTheirDefaults)
{
    QWidget area;
    TAcXFrmZmkTopPanel panel(
        TPageControlContext{nullptr, nullptr, &area, QString(), QStringLiteral("TopPanel")});
    // The topic's address tells the panel which help file it belongs to, and the macro takes its
    // picture from there.
    panel.Init(QStringLiteral("ms-its:") + splashHelpFile() + QStringLiteral("::/html/Eins.htm"));
    struct TCase {
        const char* Line;
        int Context;
        bool Shown;
        QSize Size;
        int Interval;
    };
    // Seconds come before percent, with defaults of 3 and 100. Numbers may be quoted or bare, and
    // a value such as "x" that is no number gives the default. The closing quote is written as its
    // two UTF-8 bytes. On leaving a topic the macro shows nothing.
    const TCase cases[] = {
        {"SplashScreen(`Logo.png\xC2\xB4)", mcInteractive, true, QSize(600, 400), 3000},
        {"SplashScreen(`Logo.png\xC2\xB4, `x\xC2\xB4, `50\xC2\xB4)", mcInteractive, true, QSize(300, 200),
         3000},
        {"SplashScreen(`Logo.png\xC2\xB4, 7, 25)", mcTopicStart, true, QSize(150, 100), 7000},
        {"SplashScreen(`Logo.png\xC2\xB4)", mcTopicLeave, false, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        gMacroContext = c.Context;
        RunMacroLine(&panel, QString::fromUtf8(c.Line));
        const QList<TFrmSplash*> shown = splashes();
        // This has to stop the test on a wrong count, because shown[0] is read right after it.
        ASSERT_EQ(shown.size(), c.Shown ? 1 : 0);
        if (c.Shown) {
            EXPECT_EQ(shown[0]->size(), c.Size);
            EXPECT_EQ(shown[0]->Timer1->interval(), c.Interval);
        }
        closeSplashes();
    }
    // The context is a global, so it goes back to the usual value for the tests that follow.
    gMacroContext = mcInteractive;
    ReleaseHelpFileStates();
}

TEST(PrintDlgTest, DialogAsksForTheRangeAndKeepsTheLastChoice)
{
    struct TStep {
        bool ChooseAll;  // click RBAllTopics, else leave the choice
        bool Ok;
        bool Expected;
        bool AllTopics;
    };
    // The dialog is made at the first call with the current topic only.
    const TStep steps[] = {
        {false, true, true, false},
        {true, false, false, true},  // cancelled: the click still counts for the next time
        {false, true, true, true},
    };
    // Records which choice each opening starts with. The expected order is "eins", "eins", "alle":
    // the second opening still has the first choice, and the third shows the click made before the
    // cancel.
    QStringList shownChecked;
    for (const TStep& step : steps) {
        // The callback runs in place of the modal loop, and its return value becomes the dialog's
        // result. It is set anew for each step because it refers to that step.
        SetModalAnswerer([&](QDialog& form) {
            // The cast is unchecked and holds because Execute below opens no other dialog.
            auto& dialog = static_cast<TDlgPrint&>(form);
            shownChecked.append(dialog.RBAllTopics->isChecked() ? QStringLiteral("alle")
                                                                : QStringLiteral("eins"));
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Themen drucken:"));
            EXPECT_EQ(form.size(), QSize(300, 183));
            EXPECT_EQ(dialog.RBOnlyCurrent->text(), QStringLiteral("Nur ausgwewähltes Thema drucken"));
            EXPECT_EQ(dialog.RBAllTopics->text(),
                      QStringLiteral("Ausgewähltes Thema und alle Unterthemen drucken"));
            EXPECT_EQ(dialog.Label1->text(),
                      QStringLiteral("Sie können das ausgewählte Thema oder alle Themen\n"
                                     "unter der ausgewählten Überschrift drucken.\n\n"
                                     "Was soll gedruckt werden?"));
            if (step.ChooseAll) {
                QTest::mouseClick(dialog.RBAllTopics, Qt::LeftButton);
            }
            // ImgButton1 stands for OK and ImgButton2 for cancel; taking the result from the
            // buttons also checks that they are set up that way.
            return step.Ok ? dialog.ImgButton1->ModalResult() : dialog.ImgButton2->ModalResult();
        });
        EXPECT_EQ(TDlgPrint::Execute(nullptr), step.Expected);
        EXPECT_EQ(TDlgPrint::AllTopics(), step.AllTopics);
    }
    // The callback refers to local variables of this test, so it must not stay installed after
    // they are gone.
    SetModalAnswerer({});
    EXPECT_EQ(shownChecked,
              QStringList({QStringLiteral("eins"), QStringLiteral("eins"), QStringLiteral("alle")}));
}

}  // namespace
