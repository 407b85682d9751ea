#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/Preview.h"
#include "platform/htmlhelp/HelpFile.h"
#include "shell/DlgMengenDruck.h"
#include "shell/DlgPrinterInfo.h"
#include "shell/HelpContexts.h"
#include "shell/HelpKey.h"
#include "shell/OptionenDlg.h"
#include "shell/ProgStartDlg.h"
#include "shell/ZmkCtrl.h"

#include "shell/tests/FakeHelpControl.h"
#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace {

const QString kBin = QStringLiteral(ZKX_BINARY_DIR "/bin/");
const QString kHelpFile = kBin + QStringLiteral("ZKX3_Main.chm");
const QString kFake = kBin + QStringLiteral("libzkx_fake_helpcontrol.so");

// The program's help file maps every context of the table to its page, and
// nothing else.
TEST(HelpContextsTest, TheHelpFileMapsEveryContextOfTheTableToItsPage)
{
    const auto help = THelpFile::Open(kHelpFile);
    ASSERT_TRUE(help);
    QSet<quint32> contexts;
    for (const THelpTopic& topic : kHelpTopics) {
        const QString page = QString::fromUtf8(topic.Page);
        EXPECT_EQ(help->ContextTopic(topic.Context).toLower(), TChmFile::NormalPath(page).toLower())
            << topic.Context;
        EXPECT_FALSE(help->Storage().Read(page).isEmpty()) << topic.Page;
        contexts.insert(quint32(topic.Context));
    }
    const QList<quint32> mapped = help->ContextMap().keys();
    EXPECT_EQ(QSet<quint32>(mapped.begin(), mapped.end()), contexts);
}

// The main window with the recording help control as its help extension.
class HelpCommandsTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        setenv("ZKX_REGISTRY_DIR",
               QFile::encodeName(TestEnvironment::makeTempDir(QStringLiteral("reg"))).constData(), 1);
        FakeHelpControl::registerServer(kFake);
        gHelpViewerName = QStringLiteral("ZmkCtrl");
        SetApplicationHelpFile(kHelpFile);
        InitHelpControl();
        WriteQuietOptions();
        Start();
        FakeHelpControl::reset(kFake);
    }
    void TearDown() override
    {
        DoneHelpControl();
        SetApplicationHelpFile(QString());
        unsetenv("ZKX_REGISTRY_DIR");
        TMainWindowTest::TearDown();
    }

    // The help calls since the start, without the help file's name.
    static QStringList HelpCalls()
    {
        QStringList calls = FakeHelpControl::calls(kFake);
        calls.replaceInStrings(QStringLiteral(" file=") + kHelpFile, QString());
        return calls;
    }
    // The contexts the help was asked to show, in order.
    static QList<int> ShownContexts()
    {
        QList<int> contexts;
        static const QRegularExpression call(QStringLiteral("^HtmlHelp caller=none command=15 data=(\\d+)$"));
        for (const QString& line : HelpCalls()) {
            const QRegularExpressionMatch match = call.match(line);
            EXPECT_TRUE(match.hasMatch()) << line.toStdString();
            contexts.append(match.captured(1).toInt());
        }
        return contexts;
    }
    // Presses F1 in Widget and returns the contexts the help was asked for.
    static QList<int> PressF1(QWidget* widget)
    {
        FakeHelpControl::reset(kFake);
        QTest::keyClick(widget, Qt::Key_F1);
        return ShownContexts();
    }
};

TEST_F(HelpCommandsTest, TheHelpMenuOffersTheThreeHelpCommandsAndEachShowsItsTopic)
{
    auto* menu = FMain->menuBar()->findChild<QMenu*>(QStringLiteral("MIHilfe"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (const QAction* item : menu->actions()) {
        captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Direkte &Hilfe"), QStringLiteral("&Inhalt der Hilfe"),
                                     QStringLiteral("&Kurze Einführung ..."), QStringLiteral("-"),
                                     QStringLiteral("Inf&o"), QStringLiteral("&Drucker-Info")}));

    // Direct help and the introduction show the contexts 130 and 160; the
    // contents open the help file at its default topic.
    for (int i = 0; i < 3; ++i) {
        menu->actions()[i]->trigger();
    }
    EXPECT_EQ(HelpCalls(), (QStringList{QStringLiteral("HtmlHelp caller=none command=15 data=130"),
                                        QStringLiteral("HtmlHelp caller=none command=0 data=0"),
                                        QStringLiteral("HtmlHelp caller=none command=15 data=160")}));
    const auto help = THelpFile::Open(kHelpFile);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->TopicTitle(help->ContextTopic(160)), QStringLiteral("Kurze Einführung"));
    EXPECT_EQ(help->TopicTitle(help->ContextTopic(130)), QStringLiteral("Das Hauptfenster"));
}

// F1 in a window shows the topic of that window (of its page), each its own.
TEST_F(HelpCommandsTest, F1ShowsTheTopicOfTheWindowItIsPressedIn)
{
    QMap<QString, int> asked;
    const int shownBefore = FRecorder.Count();
    EXPECT_EQ(PressF1(Control<TPreview>("Preview")), QList<int>{130});
    asked[QStringLiteral("Hauptfenster")] = 130;

    // The options dialog: the page "Drucken" it opens on, then "Hüllen-Formate";
    // its help button follows the page.
    FRecorder.Then([&](QDialog& form) {
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PGRegister"));
        auto* help = form.findChild<TImgButton*>(QStringLiteral("BtnHelp"));
        EXPECT_EQ(PressF1(form.findChild<QRadioButton*>(QStringLiteral("RBTeildruck0"))), QList<int>{116});
        FakeHelpControl::reset(kFake);
        help->click();
        EXPECT_EQ(ShownContexts(), QList<int>{116});
        pages->setCurrentIndex(1);
        EXPECT_EQ(PressF1(form.findChild<QLineEdit*>(QStringLiteral("EdtFormatName1"))), QList<int>{103});
        FakeHelpControl::reset(kFake);
        help->click();
        EXPECT_EQ(ShownContexts(), QList<int>{103});
        return FRecorder.Click(form, QStringLiteral("BtnCancel"));
    });
    Action("MIOptionen")->trigger();
    ASSERT_EQ(FRecorder.Count(), shownBefore + 1);
    asked[QStringLiteral("Optionen: Drucken")] = 116;
    asked[QStringLiteral("Optionen: Hüllen-Formate")] = 103;

    const struct {
        const char* Name;
        std::function<std::unique_ptr<QDialog>()> Make;
        int Context;
    } dialogs[] = {
        {"Drucker-Info", [this] { return std::make_unique<TDlgPrinterInfo>(FMain.get()); }, HelpDruckerInfo},
        {"Mengendruck", [this] { return std::make_unique<TDlgMengenDruck>(FMain.get()); }, HelpMengenDruck},
        {"Programm-Start", [this] { return std::make_unique<TDlgProgStart>(FMain.get()); }, HelpProgStart},
    };
    for (const auto& dialog : dialogs) {
        const std::unique_ptr<QDialog> form = dialog.Make();
        EXPECT_EQ(PressF1(form.get()), QList<int>{dialog.Context}) << dialog.Name;
        asked[QString::fromUtf8(dialog.Name)] = dialog.Context;
    }

    // A message shows the topic it has; one without shows nothing, not the
    // topic of the window it belongs to.
    for (const int context : {0, 66}) {
        TExtDialog message(FMain.get());
        message.Title = QStringLiteral("Hinweis!");
        message.HelpContext = context;
        FRecorder.Then([&](QDialog& form) {
            EXPECT_EQ(PressF1(&form), context ? QList<int>{context} : QList<int>{}) << context;
            return FRecorder.Click(form, QStringLiteral("Btn1"));
        });
        message.Execute();
    }

    // Every window's context leads to a page of its own in the help file.
    const auto help = THelpFile::Open(kHelpFile);
    ASSERT_TRUE(help);
    QSet<QString> pages;
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        const QString page = help->ContextTopic(quint32(it.value()));
        EXPECT_FALSE(page.isEmpty()) << it.key().toStdString();
        pages.insert(page);
    }
    EXPECT_EQ(pages.size(), asked.size());
}

}  // namespace
