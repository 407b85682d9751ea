/*
 * Runs help macros from their text to their effect: splitting a line into calls, taking arguments
 * apart, finding the macro and watching what it does. The fixture builds a real help file with
 * macro files in it and opens a panel on it; a page then gets Init, SetTopicInfo and EndBody in
 * this order, and its leave macros run when the panel is destroyed. Effects that would reach the
 * user or the system end in recorders for dialogs, HTML Help calls and program starts. Warning
 * flag, macro context, macro registry and help file states are shared by the whole process, so the
 * tests set them and the fixtures put back what would disturb the next test.
 */
#include "helpctl/HelpFileState.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/MacroTable.h"
#include "helpctl/Popups.h"
#include "helpctl/ProgramStarter.h"
#include "helpctl/TopPanel.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Names the window types haupt and neben and makes haupt the main one, which pages outside any
// help window fall back on. The section marks are single bytes, so this text is not valid UTF-8
// and has to be stored as bytes.
const QByteArray kOptions =
    "\xAB"
    "globals\xBB\r\nMainWindow\thaupt\r\n"
    "\xAB"
    "windows\xBB\r\nhaupt\r\nneben\r\n";

// What the recording macro Protokoll received, call by call.
QStringList& protocol()
{
    // Static, because the macro registered once writes here for the rest of the process, long
    // after the fixture that registered it is gone.
    static QStringList calls;
    return calls;
}

// The messages the macros showed: title and text.
struct TShown {
    QString Title;
    QString Text;
};

// The common ground of the macro tests. It answers modal dialogs by itself with FAnswer and keeps
// their title and text in FShown, so no test waits for a user.
class MacroTest : public testing::Test {
protected:
    MacroTest()
    {
        new QVBoxLayout(&FArea);
        // The list outlives the tests, so calls left over from the one before have to go first.
        protocol().clear();
        SetModalAnswerer([this](QDialog& form) {
            QStringList lines;
            // The texts of a dialog are read from the accessible names of its child widgets. Parts
            // without such a name are left out, and the rest are joined line by line.
            for (const QWidget* part : form.findChildren<QWidget*>()) {
                if (!part->accessibleName().isEmpty()) {
                    lines.append(part->accessibleName());
                }
            }
            FShown.append({form.windowTitle(), lines.join(QLatin1Char('\n'))});
            return FAnswer;
        });
    }
    ~MacroTest() override
    {
        // The answerer holds a pointer to this fixture and must be removed before the fixture
        // dies.
        SetModalAnswerer({});
        gShowWarnings = true;
        // Panels local to a test are already destroyed here. That may have run leave macros and
        // changed the context, so resetting it at this point is late enough.
        gMacroContext = mcInteractive;
        // States are shared between pages by help file. Released here, they cannot carry marks or
        // buttons into the next test.
        ReleaseHelpFileStates();
    }

    // A panel of a help file with these macro files; the panel fills the registry.
    std::unique_ptr<TAcXFrmZmkTopPanel> Panel(const QList<QPair<QString, QByteArray>>& macroFiles = {},
                                              QWidget* area = nullptr)
    {
        TChmFixture fixture(QStringLiteral("Makros"));
        fixture.Page(QStringLiteral("html/Eins.htm"), QStringLiteral("Eins"), QStringLiteral("<p>1</p>"));
        fixture.File(QStringLiteral("html/Options.txt"), kOptions);
        // The name decides when a file runs: S- and L- with a topic name for entering and leaving
        // that topic, @ with a window type, and @@Project for the whole help file.
        for (const auto& [name, text] : macroFiles) {
            fixture.File(QStringLiteral("macros/") + name + QStringLiteral(".txt"), text);
        }
        FHelpFile = fixture.Build();
        auto panel = std::make_unique<TAcXFrmZmkTopPanel>(TPageControlContext{
            nullptr, nullptr, area ? area : &FArea, QString(), QStringLiteral("TopPanel")});
        // The registry is process-wide, so the macro is added only the first time. It comes after
        // the panel's constructor, which fills the registry, and before Init, so that it is known
        // before the page starts.
        if (!FindMacro(QStringLiteral("Protokoll"))) {
            RegisterMacro(QStringLiteral("Protokoll"), QString(),
                          [](TAcXFrmZmkTopPanel*, const TMacroInfo&, const QString& a) {
                              // The argument text is kept raw, quotation marks included, so the
                              // tests can see exactly what the line splitter passed on. The result
                              // 1 counts as true in a condition.
                              protocol().append(a);
                              return 1;
                          });
        }
        panel->Init(QStringLiteral("ms-its:") + FHelpFile + QStringLiteral("::/html/Eins.htm"));
        return panel;
    }

    QWidget FArea;
    QString FHelpFile;
    QList<TShown> FShown;
    int FAnswer = mrOk;
};

TEST_F(MacroTest, LinesSplitIntoCallsInOrderAndSeparatorsInsideParenthesesNeedQuotes)
{
    auto panel = Panel();
    struct TCase {
        const char* Line;
        QStringList Calls;
    };
    // Colon and semicolon both separate calls. A quoted text opens with a backtick and closes with
    // an acute accent, written here as its two UTF-8 bytes; inside it the colon survives. Text
    // behind the closing parenthesis is ignored, and a line of separators alone calls nothing.
    const TCase cases[] = {
        {"Protokoll(a):Protokoll(b)", {"a", "b"}},
        {"Protokoll(a);Protokoll(b)", {"a", "b"}},
        {"Protokoll(1:2)", {"12"}},  // dropped outside quotation marks
        {"Protokoll(`1:2\xC2\xB4)", {"`1:2\xC2\xB4"}},
        {" : ; ", {}},
        {"Protokoll(x) trailing", {"x"}},
        // Parentheses are matched without regard to quotation marks: a ")"
        // inside a quoted text ends the argument text there.
        {"Protokoll(`a)b\xC2\xB4)", {"`a"}},
    };
    for (const TCase& c : cases) {
        protocol().clear();
        RunMacroLine(panel.get(), QString::fromUtf8(c.Line));
        EXPECT_EQ(protocol(), c.Calls) << c.Line;
    }
    // The quotation marks come off only here, when a macro picks out its argument, and not when
    // the line is split.
    EXPECT_EQ(MacroArgument(0, QString::fromUtf8("`1:2\xC2\xB4")), QStringLiteral("1:2"));
}

TEST_F(MacroTest, ArgumentsAreTakenApartByCommasOutsideQuotesAndEarlierParentheses)
{
    struct TCase {
        int Index;
        const char* Arguments;
        const char* Expected;
    };
    // Parentheses protect commas only on the way to the wanted argument. In "a, (b, c), d" number
    // 2 is "d", because the comma in "(b, c)" is skipped, but number 1 itself ends at that comma
    // and gives "(b". Indexes start at 0, one past the end gives an empty text, and blanks are
    // trimmed inside the quotation marks too.
    const TCase cases[] = {
        {1, "a, (b, c), d", "(b"}, {2, "a, (b, c), d", "d"},     {3, "a, b", ""},
        {0, "` x \xC2\xB4", "x"},  {1, "`a, b\xC2\xB4, c", "c"}, {0, "`a, b\xC2\xB4, c", "a, b"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MacroArgument(c.Index, QString::fromUtf8(c.Arguments)), QString::fromUtf8(c.Expected))
            << c.Index << " " << c.Arguments;
    }
}

TEST_F(MacroTest, NamesAreFoundRegardlessOfCaseAndShortNamesOnlyForShortTexts)
{
    // The panel is not used further on, but without it the registry could still be empty.
    auto panel = Panel();
    const TMacroInfo* jumpId = FindMacro(QStringLiteral("JumpId"));
    ASSERT_TRUE(jumpId);
    for (const char* name : {"jumpid", "JUMPID", "ji", "JI"}) {
        // Compares addresses: the long and the short name must lead to the same registry entry.
        EXPECT_EQ(FindMacro(QString::fromLatin1(name)), jumpId) << name;
    }
    ASSERT_TRUE(FindMacro(QStringLiteral("not")));
    EXPECT_EQ(FindMacro(QStringLiteral("not"))->Name, QStringLiteral("Not"));
    EXPECT_EQ(FindMacro(QStringLiteral("Gibtsnicht")), nullptr);
}

TEST_F(MacroTest, AnUnknownMacroIsAlwaysReportedAndHandlerErrorsOnlyWithWarnings)
{
    auto panel = Panel();
    RunMacroLine(panel.get(), QStringLiteral("ShowWarnings(off):Compare(x):Unbekannt(1, 2)"));
    // One message for two failing calls: Compare is silenced by the switch before it, the unknown
    // macro is not. The line also goes on after a call that failed.
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_EQ(FShown[0].Title, QStringLiteral("Makro-Fehler:"));
    EXPECT_TRUE(
        FShown[0].Text.contains(QStringLiteral("Das Makro \"Unbekannt\" erzeugte folgenden Fehler:")));
    EXPECT_TRUE(FShown[0].Text.contains(QStringLiteral("Unbekanntes Makro!")));
    EXPECT_TRUE(FShown[0].Text.contains(QStringLiteral("Parameter: 1, 2")));
    // In every context, from a macro file as well.
    gMacroContext = mcTopicLeave;
    RunMacroLine(panel.get(), QStringLiteral("Unbekannt()"));
    EXPECT_EQ(FShown.size(), 2);
    // The context is still that of leaving a topic. With warnings on, the error of Compare is
    // shown there as well.
    RunMacroLine(panel.get(), QStringLiteral("ShowWarnings(on):Compare(x)"));
    ASSERT_EQ(FShown.size(), 3);
    EXPECT_TRUE(FShown[2].Text.contains(QStringLiteral("Nicht implementiert!")));
}

TEST_F(MacroTest, ConditionsAskTheMacroOrAMarkOfTheWholeText)
{
    auto panel = Panel();
    // No macro is called Marke, so the whole text including "(1)" is taken as the name of a mark,
    // which does not exist yet.
    EXPECT_FALSE(EvaluateCondition(panel.get(), QStringLiteral("Marke(1)")));
    // In a UTF-16 literal the accent is the single unit B4; the narrow strings in the tests above
    // need the two bytes C2 B4 for the same character.
    RunMacroLine(panel.get(), QStringLiteral("SaveMark(`Marke(1)\xB4)"));
    EXPECT_TRUE(EvaluateCondition(panel.get(), QStringLiteral("Marke(1)")));
    RunMacroLine(panel.get(),
                 QStringLiteral("IfThen(IsMark(`Marke(1)\xB4), Protokoll(ja)):"
                                "IfThenElse(Not(IsMark(`Marke(1)\xB4)), Protokoll(a), Protokoll(b)):"
                                "IfThen(IsNotMark(`Marke(1)\xB4), Protokoll(nein))"));
    // The mark exists, so the first call runs "ja". Not(...) is false and picks the else branch
    // "b", and IsNotMark is false, so "nein" is never reached.
    EXPECT_EQ(protocol(), (QStringList{QStringLiteral("ja"), QStringLiteral("b")}));
}

TEST_F(MacroTest, MacroFilesRunInTheirContextsAndNavigationOnlyInteractively)
{
    auto panel =
        Panel({{QStringLiteral("S-Eins"), "GoToMark(fehlt)\r\nProtokoll(start)\rBack()\nProtokoll(ende)"},
               {QStringLiteral("L-Eins"), "Protokoll(verlassen):PopupId(, P#1)"}});
    // The topic name selects S-Eins and L-Eins, so it has to be known before EndBody runs the
    // start file.
    panel->SetTopicInfo(QStringLiteral("haupt"), QStringLiteral("Eins"));
    panel->EndBody();
    // The lines of the file end in CR LF, CR and LF in turn, and each of them separates calls.
    // Back() is navigation and is passed over without stopping the macros after it.
    EXPECT_EQ(protocol(), (QStringList{QStringLiteral("start"), QStringLiteral("ende")}));
    EXPECT_TRUE(FShown.isEmpty()) << "GoToMark does nothing in a start macro file";
    RunMacroLine(panel.get(), QStringLiteral("Protokoll(x)"));  // still context 3
    gMacroContext = mcInteractive;
    // The same call that stayed silent in the start file now reports the missing mark, because the
    // context is interactive.
    panel->ExecMacro(QStringLiteral("GoToMark(fehlt)"));
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(
        FShown[0].Text.contains(QStringLiteral("Keine Marke mit der Bezeichnung \"fehlt\" gefunden!")));
    protocol().clear();
    // Destroying the panel runs L-Eins. PopupId does nothing there, and the context stays at
    // leaving until the fixture resets it.
    panel.reset();  // the page is left
    EXPECT_EQ(protocol(), QStringList{QStringLiteral("verlassen")});
    EXPECT_EQ(gMacroContext, mcTopicLeave);
}

TEST_F(MacroTest, TheParsersOfShowStatesMenuStatesAndPositions)
{
    struct TShow {
        const char* Text;
        int Expected;
    };
    // Anything unreadable or out of range falls back to 5, the value for an empty text. A plain
    // number is taken only if it is a valid show command: 3 passes, while 4095, 70000 and -1 do
    // not.
    for (const TShow& c :
         {TShow{"", 5}, TShow{"SW_HIDE", 0}, TShow{"sw_showmaximized", 3}, TShow{"SW_SHOWNORMAL", 1},
          TShow{"3", 3}, TShow{"4095", 5}, TShow{"70000", 5}, TShow{"-1", 5}, TShow{"Quatsch", 5}}) {
        EXPECT_EQ(ParseShowCommand(QString::fromLatin1(c.Text)), c.Expected) << c.Text;
    }
    // Names are matched without regard to case and surrounding blanks, and the part "MF|" in front
    // is accepted. Unknown names and unsuitable numbers give 0, an enabled and unchecked entry.
    for (const TShow& c :
         {TShow{"ENABLED", 0}, TShow{" disabled ", 3}, TShow{"GRAYED", 3}, TShow{"CHECKED", 8},
          TShow{"UNCHECKED", 0}, TShow{"SEPERATOR", 2048}, TShow{"MF|CHECKED", 8}, TShow{"8", 8},
          TShow{"4095", 0}, TShow{"12345", 0}, TShow{"anders", 0}}) {
        EXPECT_EQ(ParseMenuState(QString::fromLatin1(c.Text)), c.Expected) << c.Text;
    }
    // A bare number counts in 1024ths of the screen: 512 * 1600 / 1024 = 800. With a percent sign
    // it is a share of the size, with px it is taken as it stands, and text that is no number
    // gives 0.
    EXPECT_EQ(ParseHorzPos(QStringLiteral("512"), 1600), 800);
    EXPECT_EQ(ParseHorzPos(QStringLiteral("50%"), 1600), 800);
    EXPECT_EQ(ParseVertPos(QStringLiteral("100px"), 1200), 100);
    EXPECT_EQ(ParseVertPos(QStringLiteral("100PX"), 1200), 100);
    EXPECT_EQ(ParseHorzPos(QStringLiteral("x"), 1600), 0);
}

// The HTML Help calls the macros made.
struct TCall {
    // Strings instead of the pointers of the call, since the memory behind those need not last
    // beyond it.
    QString File;
    UINT Command;
    QString Keywords;
    QString MsgTitle;
};

QList<TCall>& calls()
{
    static QList<TCall> list;
    return list;
}

// Takes the place of the HTML Help entry point and notes each call. The null result tells the
// caller that no window was opened.
HWND recordA(HWND, const char* file, UINT command, DWORD_PTR data)
{
    TCall call{QString::fromUtf8(file ? file : ""), command, {}, {}};
    // Only these two commands pass a link structure. For others the value may be a plain number,
    // such as the context id, and must not be read as a pointer.
    if (command == HH_KEYWORD_LOOKUP || command == HH_ALINK_LOOKUP) {
        const auto* link = reinterpret_cast<const HH_AKLINKA*>(data);
        call.Keywords = QString::fromUtf8(link->pszKeywords);
        call.MsgTitle = QString::fromUtf8(link->pszMsgTitle ? link->pszMsgTitle : "");
    }
    calls().append(call);
    return nullptr;
}

// Adds a recorder for HTML Help calls to the macro fixture, so jumps can be checked by file and
// command without a help window.
class MacroTableTest : public MacroTest {
protected:
    MacroTableTest()
    {
        FSaved = HtmlHelpRuntime();
        HtmlHelpRuntime() = THtmlHelpEntries{&recordA, nullptr};
        calls().clear();
    }
    // Runs before the base destructor and puts the former entries back, as they are process-wide
    // too.
    ~MacroTableTest() override { HtmlHelpRuntime() = FSaved; }

    THtmlHelpEntries FSaved;
};

TEST_F(MacroTableTest, EachMacroHasItsEffectOrSaysItIsNotImplemented)
{
    auto panel = Panel();
    // Gives the page its window type and topic. Saved marks carry the topic Eins, and buttons made
    // by macros are later looked up under haupt.
    panel->SetTopicInfo(QStringLiteral("haupt"), QStringLiteral("Eins"));
    const QString file = FHelpFile;
    // One macro call, the result expected when it is used as a condition, and an optional look at
    // its effect. An empty Check means that the result alone counts.
    struct TCase {
        QString Call;
        bool Truth;
        std::function<void()> Check;
    };
    // The returned check runs later in the loop, so it captures file and command by value. A
    // failing ASSERT inside leaves only the lambda, not the whole test.
    const auto lastCall = [](const QString& file, UINT command) {
        return [file, command] {
            ASSERT_FALSE(calls().isEmpty());
            EXPECT_EQ(calls().last().File, file);
            EXPECT_EQ(calls().last().Command, command);
        };
    };
    const auto message = [this](const QString& text) {
        return [this, text] {
            ASSERT_FALSE(FShown.isEmpty());
            EXPECT_TRUE(FShown.last().Text.contains(text)) << FShown.last().Text.toStdString();
        };
    };
    // The order matters, because the cases share one panel: a mark is saved, tested, jumped to and
    // deleted, and button b1 is made, disabled, changed and destroyed. ShowWarnings(Off) leaves
    // the flag set, unlike the lower-case "off" used in an earlier test; the messages expected
    // further down depend on that. FileExist accepts the help file by bare name and by full path,
    // but not files outside its folder.
    QList<TCase> cases = {
        {QStringLiteral("About()"), true, {}},
        {QStringLiteral("BookmarkMore()"), true, {}},
        {QStringLiteral("BrowseButtons()"), true, {}},
        {QStringLiteral("JumpId(@, 0, /html/Zwei.htm)"), true,
         lastCall(file + QStringLiteral("::/html/Zwei.htm"), HH_DISPLAY_TOPIC)},
        {QStringLiteral("JC(, 0, 17)"), true, lastCall(file, HH_HELP_CONTEXT)},
        {QStringLiteral("JumpKeyword(@, 0, `a;b\xB4, @)"), true,
         [] { EXPECT_EQ(calls().last().MsgTitle, QStringLiteral("Stichwörter nicht gefunden!")); }},
        {QStringLiteral("JK(@, 0, a, @)"), true,
         [] { EXPECT_EQ(calls().last().MsgTitle, QStringLiteral("Stichwort nicht gefunden!")); }},
        {QStringLiteral("ALink(`Ein´Wort\xB4)"), true,
         [file] {
             // ALink passes the plain file name, whereas KLink in the next case appends "::" to
             // it.
             EXPECT_EQ(calls().last().File, file);
             EXPECT_EQ(calls().last().Command, HH_ALINK_LOOKUP);
         }},
        {QStringLiteral("KLink(Wort)"), true, lastCall(file + QStringLiteral("::"), HH_KEYWORD_LOOKUP)},
        {QStringLiteral("JumpContents(/gibt/es/nicht.chm)"), false,
         message(QStringLiteral("konnte nicht gefunden werden!"))},
        {QStringLiteral("JumpContents(") + QFileInfo(file).absolutePath() + QStringLiteral(")"), false, {}},
        {QStringLiteral("Exit()"), true, lastCall(QString(), HH_CLOSE_ALL)},
        {QStringLiteral("SetPopupColor(#FFFFE0)"), true,
         [] { EXPECT_EQ(gPopupColor, QStringLiteral("#FFFFE0")); }},
        {QStringLiteral("ShowWarnings(Off)"), true, [] { EXPECT_TRUE(gShowWarnings); }},
        {QStringLiteral("SaveMark(m)"), true,
         [&panel] {
             // The mark was saved as "m" and is found as "M", so marks ignore case like the other
             // names.
             EXPECT_EQ(panel->State()->Marks.Find(QStringLiteral("M"))->Topic, QStringLiteral("Eins"));
         }},
        {QStringLiteral("IsMark(m)"), true, {}},
        {QStringLiteral("GoToMark(m)"), true,
         lastCall(file + QStringLiteral("::/html/Eins.htm"), HH_DISPLAY_TOPIC)},
        {QStringLiteral("DeleteMark(m)"), true, {}},
        {QStringLiteral("IsNotMark(m)"), true, {}},
        {QStringLiteral("CreateButton(b1, &Knopf, Protokoll(k))"), true,
         [&panel] {
             const TMacroBtn* record =
                 panel->State()->MacroButtons.Find(QStringLiteral("haupt"), QStringLiteral("B1"));
             ASSERT_TRUE(record);
             // The ampersand of "&Knopf" marks a shortcut key and does not become part of the
             // stored caption.
             EXPECT_EQ(record->Caption, QStringLiteral("Knopf"));
             EXPECT_EQ(record->Macro, QStringLiteral("Protokoll(k)"));
         }},
        {QStringLiteral("DisableButton(b1)"), true,
         [&panel] {
             EXPECT_FALSE(
                 panel->State()->MacroButtons.Find(QStringLiteral("haupt"), QStringLiteral("b1"))->Enabled);
         }},
        {QStringLiteral("ChangeEnable(b1, Protokoll(neu))"), true,
         [&panel] {
             const TMacroBtn* record =
                 panel->State()->MacroButtons.Find(QStringLiteral("haupt"), QStringLiteral("b1"));
             // ChangeEnable does two things at once: it enables the button disabled by the case
             // before and gives it a new macro.
             EXPECT_TRUE(record->Enabled);
             EXPECT_EQ(record->Macro, QStringLiteral("Protokoll(neu)"));
         }},
        {QStringLiteral("DestroyButton(b1)"), true,
         [&panel] {
             EXPECT_FALSE(panel->State()->MacroButtons.Find(QStringLiteral("haupt"), QStringLiteral("b1")));
         }},
        {QStringLiteral("FileExist(") + QFileInfo(file).fileName() + QStringLiteral(")"), true, {}},
        {QStringLiteral("FileExist(") + file + QStringLiteral(")"), true, {}},
        {QStringLiteral("FileExist(/etc/passwd)"), false, {}},
        {QStringLiteral("FileExist(../../../../etc/passwd)"), false, {}},
        {QStringLiteral("FileExist()"), false, {}},
        {QStringLiteral("ExecFile(/bin/true, @, SW_SHOW, Hilfe)"), false,
         lastCall(file + QStringLiteral("::/html/Hilfe.htm"), HH_DISPLAY_TOPIC)},
        {QStringLiteral("ShellExecute(/bin/true)"), false, {}},
        {QStringLiteral("ControlPanel(desk.cpl)"), false, message(QStringLiteral("Nicht implementiert!"))},
    };
    // Macros that are known but do nothing: unlike an unknown name they are found in the registry,
    // return false and report through the warnings. Some are listed by their short names as well.
    for (const char* name :
         {"BackFlush", "Compare",     "EndMPrint",  "FileOpen", "FO",         "Flush",     "FH",
          "Generate",  "HelpOn",      "HelpOnTop",  "History",  "InitMPrint", "IsBook",    "JumpHash",
          "JH",        "JumpHelpOn",  "MPrintHash", "MPrintID", "NoShow",     "PopupHash", "RegisterRoutine",
          "RR",        "SetContents", "TCard",      "Test",     "TestALink",  "TestKLink", "UpdateWindow",
          "UW"}) {
        cases.append({QString::fromLatin1(name) + QStringLiteral("(x)"), false,
                      message(QStringLiteral("Nicht implementiert!"))});
    }
    for (const TCase& c : cases) {
        // Emptied for each case, so a message check cannot be met by a message of an earlier one.
        FShown.clear();
        // Navigation macros do nothing in other contexts, so each case starts as if the user had
        // called it.
        gMacroContext = mcInteractive;
        EXPECT_EQ(EvaluateCondition(panel.get(), c.Call), c.Truth) << c.Call.toStdString();
        if (c.Check) {
            c.Check();
        }
        // Later cases build on earlier ones, so the first failure ends the loop instead of causing
        // a string of others. The checks do not know which call they belong to, so it is named
        // here.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "bei " << c.Call.toStdString();
            break;
        }
    }
}

// Notes program starts and opened addresses instead of carrying them out, and reports success each
// time. The bars between the arguments show where one ends and the next begins.
class TLauncher : public IProgramLauncher {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        Started.append(program + QLatin1Char('|') + arguments.join(QLatin1Char('|')));
        return true;
    }
    bool OpenUrl(const QUrl& url) override
    {
        Opened.append(url);
        return true;
    }
    QStringList Started;
    QList<QUrl> Opened;
};

// Writes the switch that permits program starts to the registry, where it stays after the test. It
// returns void because ASSERT_TRUE needs that, and a failure ends only this helper.
void allowProgramStart(bool allowed)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kProgramStartKey, true));
    registry.WriteInteger(kProgramStartValue, allowed ? 1 : 0);
}

TEST_F(MacroTableTest, ProgramsStartOnlyWhenSwitchedOnAndConfirmedWithTheirArgumentsAsAList)
{
    TLauncher launcher;
    SetProgramLauncher(&launcher);
    auto panel = Panel();
    panel->SetTopicInfo(QStringLiteral("haupt"), QStringLiteral("Eins"));
    const QString folder = QFileInfo(FHelpFile).absolutePath();
    // Lies next to the help file, so the bare name in ShellExecute(Liesmich.txt) can be resolved
    // against that folder.
    QFile document(folder + QStringLiteral("/Liesmich.txt"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    const QString program = QStringLiteral("/bin/echo");

    // Off by default: nothing asked, nothing started, the fallback topic shown.
    EXPECT_FALSE(
        EvaluateCondition(panel.get(), QStringLiteral("ExecFile(/bin/echo, `a; rm -rf x\xB4, , Ersatz)")));
    EXPECT_TRUE(FShown.isEmpty());
    EXPECT_TRUE(launcher.Started.isEmpty());
    // The last argument names a topic to show when the program does not run: Ersatz becomes
    // /html/Ersatz.htm in the same help file.
    EXPECT_EQ(calls().last().File, FHelpFile + QStringLiteral("::/html/Ersatz.htm"));

    allowProgramStart(true);
    FAnswer = mrNo;  // refused: a failure, and the fallback topic
    // Cleared because the refusal has to lead to the same topic as before; the old call would
    // otherwise satisfy the check.
    calls().clear();
    EXPECT_FALSE(EvaluateCondition(panel.get(), QStringLiteral("EF(/bin/echo, `\"a b\" c\xB4, , Ersatz)")));
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_EQ(FShown[0].Title, QStringLiteral("Programm starten?"));
    EXPECT_TRUE(FShown[0].Text.contains(program)) << FShown[0].Text.toStdString();
    EXPECT_TRUE(launcher.Started.isEmpty());
    ASSERT_FALSE(calls().isEmpty());
    EXPECT_EQ(calls().last().File, FHelpFile + QStringLiteral("::/html/Ersatz.htm"));

    FAnswer = mrYes;
    EXPECT_TRUE(EvaluateCondition(panel.get(), QStringLiteral("ExecFile(/bin/echo, `\"a b\" c; rm x\xB4)")));
    // Quotation marks hold "a b" together as one argument. The semicolon is no command separator
    // but stays part of "c;", since the program gets a list of arguments and no shell reads the
    // text.
    EXPECT_EQ(launcher.Started, QStringList{program + QStringLiteral("|a b|c;|rm|x")});
    EXPECT_TRUE(EvaluateCondition(panel.get(), QStringLiteral("ShellExecute(Liesmich.txt)")));
    EXPECT_TRUE(EvaluateCondition(panel.get(), QStringLiteral("SE(https://example.org/seite)")));
    EXPECT_EQ(launcher.Opened, (QList<QUrl>{QUrl::fromLocalFile(document.fileName()),
                                            QUrl(QStringLiteral("https://example.org/seite"))}));
    // Two failures with the same result are told apart by this count: had the user been asked,
    // FShown would have grown, even though the answer is still yes.
    const qsizetype asked = FShown.size();
    // Documents outside the help file's folder and other schemes are refused unasked.
    const QString outside = QDir::tempPath() + QStringLiteral("/Fremd.txt");
    QFile foreign(outside);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    foreign.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(
        EvaluateCondition(panel.get(), QStringLiteral("ShellExecute(") + outside + QStringLiteral(")")));
    // Writing the same path as a file address must not get round the folder rule.
    EXPECT_FALSE(EvaluateCondition(panel.get(),
                                   QStringLiteral("ShellExecute(file://") + outside + QStringLiteral(")")));
    EXPECT_EQ(FShown.size(), asked);
    EXPECT_EQ(launcher.Opened.size(), 2);
    allowProgramStart(false);
    // The launcher is a local object, so the global pointer to it has to be cleared before the
    // test returns.
    SetProgramLauncher(nullptr);
}

// Pages outside any help window count as pages of the main window type.
TEST_F(MacroTest, TwoPagesShareOneHelpFileStateAndTheProjectFileRunsOnlyForTheFirst)
{
    QWidget second;
    new QVBoxLayout(&second);
    auto first =
        Panel({{QStringLiteral("@@Project"), "Protokoll(projekt):CreateButton(p, Projekt, Protokoll(p))"},
               {QStringLiteral("@haupt"), "CreateButton(h, Haupt, Protokoll(h))"},
               {QStringLiteral("@neben"), "Protokoll(neben)"}});
    first->SetTopicInfo(QStringLiteral("haupt"), QStringLiteral("Eins"));
    first->EndBody();
    auto other = std::make_unique<TAcXFrmZmkTopPanel>(
        TPageControlContext{nullptr, nullptr, &second, QString(), QStringLiteral("TopPanel")});
    other->Init(QStringLiteral("ms-its:") + FHelpFile + QStringLiteral("::/html/Zwei.htm"));
    // Asks for neben, but the page lies outside any help window and so gets the main type haupt.
    // That is why the file @neben is never run.
    other->SetTopicInfo(QStringLiteral("neben"), QStringLiteral("Zwei"));
    other->EndBody();
    // Both pages show topics of the same help file and therefore point to one and the same state
    // object, which holds the buttons.
    EXPECT_EQ(first->State(), other->State());
    EXPECT_EQ(other->WindowTypeName(), QStringLiteral("haupt"));
    // A single entry for two pages: the project file ran for the first one only, and the macro in
    // @neben left no trace.
    EXPECT_EQ(protocol(), QStringList{QStringLiteral("projekt")});
    const auto captions = [](const TAcXFrmZmkTopPanel& panel) {
        QStringList list;
        // Child widgets come in the order in which they were created, so the list also shows the
        // order of the row. Haupt (h) stands before Projekt (p) although p was made first.
        for (const TImgButton* button : panel.PnUserButtons()->findChildren<TImgButton*>()) {
            list.append(button->text());
        }
        return list;
    };
    EXPECT_EQ(captions(*first), (QStringList{QStringLiteral("Haupt"), QStringLiteral("Projekt")}));
    EXPECT_EQ(captions(*other), (QStringList{QStringLiteral("Haupt"), QStringLiteral("Projekt")}));
    EXPECT_FALSE(first->PnUserButtons()->isHidden());

    // A macro that makes a button builds the row again; the button runs its macro.
    other->ExecMacro(QStringLiteral("CreateButton(neu, &Neu, Protokoll(geklickt))"));
    // The new button is sorted in between, as its id neu lies between h and p, so the row was
    // built anew and not just extended.
    EXPECT_EQ(captions(*other),
              (QStringList{QStringLiteral("Haupt"), QStringLiteral("Neu"), QStringLiteral("Projekt")}));
    protocol().clear();
    // Buttons are found by object name, which is "UserButton_" followed by the id given to
    // CreateButton.
    other->PnUserButtons()->findChild<TImgButton*>(QStringLiteral("UserButton_neu"))->click();
    // Lets pending events run before the check, so that a macro started by the click through the
    // event queue is counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(protocol(), QStringList{QStringLiteral("geklickt")});
}

}  // namespace
