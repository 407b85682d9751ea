/*
 * Implements the macros of the help pages and enters them in the registry. A handler receives the
 * panel, its own registry entry and the raw argument text, picks arguments by index and acts on
 * the panel, its file state, the HTML Help runtime or Qt widgets; the value it returns serves
 * IfThen and Not as a condition. The panel or its state may be missing, and some handlers refuse
 * work depending on gMacroContext. Buttons, menus and accelerators live as records in the file
 * state, and a widget is updated only if one exists. RegisterMacroTable has to run before a lookup
 * can find these names.
 */
#include "helpctl/MacroTable.h"

#include "helpctl/HelpFileState.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/ImageStuff.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/MsgForm.h"
#include "helpctl/Popups.h"
#include "helpctl/ProgramStarter.h"
#include "helpctl/SplashFrm.h"
#include "helpctl/TextHelpers.h"
#include "helpctl/TopPanel.h"
#include "helpctl/TopPanels.h"
#include "helpctl/TopicPrinting.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgButton.h"
#include "platform/htmlhelp/HelpWindow.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>

#include <array>
#include <cmath>

namespace {

using TPanel = TAcXFrmZmkTopPanel;

// Travels in the same int as the menu states, so a separator can be asked for wherever a state is
// parsed.
constexpr int kMenuSeparator = 2048;

// A handler reads an omitted argument like an empty one, because a missing index gives an empty
// text.
QString arg(int index, const QString& arguments)
{
    return MacroArgument(index, arguments);
}

// False while a project, window or topic macro file runs: back, browse and goToMark then return 0
// without navigating.
bool interactive()
{
    return gMacroContext == mcInteractive;
}

// Links, popups, section changes and ShortCut return 0 in a topic's leave macros.
bool leaving()
{
    return gMacroContext == mcTopicLeave;
}

// "@" or empty: the panels' help file.
QString helpFileArgument(const TPanel* panel, const QString& text)
{
    // Without a panel or state the text comes back unchanged, "@" included.
    return (text.isEmpty() || text == QLatin1String("@")) && panel && panel->State() ? panel->State()->Path
                                                                                     : text;
}

HWND callHtmlHelp(HWND caller, const QString& file, UINT command, DWORD_PTR data)
{
    // The local byte array keeps the name alive during the call. An empty name is passed as null,
    // the form for commands that need no file.
    const QByteArray name = file.toUtf8();
    return HtmlHelpRuntime().HtmlHelpA(caller, name.isEmpty() ? nullptr : name.constData(), command, data);
}

HWND msgFormCaller()
{
    return MsgFormAvailable() ? &MsgForm() : nullptr;
}

// The help window of a window type of the panels' file ("@" or empty: Fallback).
QWidget* windowOfType(const TPanel* panel, const QString& type, QWidget* fallback)
{
    // Only an empty type or "@" takes the fallback; a named type goes to the runtime even if the
    // panel has a window.
    if ((type.isEmpty() || type == QLatin1String("@")) && fallback) {
        return fallback;
    }
    if (!panel || !panel->State()) {
        return nullptr;
    }
    // An empty type or "@" gets here only when there is no fallback window, and then means the
    // type main.
    const QString name = type.isEmpty() || type == QLatin1String("@") ? QStringLiteral("main") : type;
    const QByteArray typeName = name.toUtf8();
    return callHtmlHelp(nullptr, panel->State()->Prefix, HH_GET_WIN_HANDLE,
                        reinterpret_cast<DWORD_PTR>(typeName.constData()));
}

void postClose(QWidget* window)
{
    if (window) {
        // The close waits for the event loop, so the macro that asked for it finishes first. With
        // the window as context nothing runs if it is destroyed before that.
        QTimer::singleShot(0, window, [window] { window->close(); });
    }
}

int notImplemented(TPanel* panel, const TMacroInfo& macro, const QString& arguments)
{
    ReportMacroError(panel, macro.Name, QStringLiteral("Nicht implementiert!"), arguments);
    // Such a macro is false when used as a condition.
    return 0;
}

int doNothing(TPanel*, const TMacroInfo&, const QString&)
{
    // Accepted without a message, and true as a condition.
    return 1;
}

int lookup(TPanel* panel, const QString& keywords, const QString& location, UINT command, bool indexOnFail,
           const QString& messageText = QString(), const QString& messageTitle = QString(),
           const QString& window = QString())
{
    if (!panel || !panel->State()) {
        return 0;
    }
    // HH_AKLINKA holds plain pointers into these arrays, so they must live until callHtmlHelp
    // returns. Taking constData() from a temporary toUtf8() would leave the pointers dangling.
    const QByteArray keys = keywords.toUtf8();
    const QByteArray url = location.toUtf8();
    const QByteArray text = messageText.toUtf8();
    const QByteArray title = messageTitle.toUtf8();
    const QByteArray windowName = window.toUtf8();
    HH_AKLINKA link;
    link.cbStruct = 32;
    link.pszKeywords = keys.constData();
    // Null marks an optional text as absent; an empty array would still give a valid pointer.
    link.pszUrl = location.isEmpty() ? nullptr : url.constData();
    link.pszMsgText = messageText.isEmpty() ? nullptr : text.constData();
    link.pszMsgTitle = messageTitle.isEmpty() ? nullptr : title.constData();
    link.pszWindow = window.isEmpty() ? nullptr : windowName.constData();
    link.fIndexOnFail = indexOnFail ? 1 : 0;
    // An ALink search addresses the file by Path, a keyword search by Prefix.
    callHtmlHelp(nullptr, command == HH_ALINK_LOOKUP ? panel->State()->Path : panel->State()->Prefix, command,
                 reinterpret_cast<DWORD_PTR>(&link));
    // 1 says that the lookup was asked for, not that a topic was found.
    return 1;
}

int aLink(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (leaving() || !panel || !panel->State()) {
        return 0;
    }
    QString keywords = arg(0, a);
    keywords.remove(kOpeningMark).remove(kClosingMark);
    // Names the file's main window type as the target and keeps the index closed on a miss; kLink
    // names no window and lets the index open.
    return lookup(panel, keywords, arg(2, a), HH_ALINK_LOOKUP, false, {}, {}, panel->State()->MainWindowType);
}

int kLink(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (leaving()) {
        return 0;
    }
    QString keywords = arg(0, a);
    keywords.remove(kOpeningMark).remove(kClosingMark);
    return lookup(panel, keywords, arg(2, a), HH_KEYWORD_LOOKUP, true);
}

int jumpKeyword(TPanel* panel, const TMacroInfo&, const QString& a)
{
    const QString file = helpFileArgument(panel, arg(0, a));
    const QString keywords = arg(2, a);
    const QString shown = arg(3, a);
    // A semicolon separates keywords: "Druck;Seite" gives the plural texts, "Druck" the singular
    // ones.
    const bool several = keywords.contains(QLatin1Char(';'));
    const QString text = (several ? QStringLiteral("Keine Seite mit den Stichwörtern ")
                                  : QStringLiteral("Keine Seite mit dem Stichwort ")) +
                         QLatin1Char('"') + keywords + QStringLiteral("\" gefunden!");
    const QString title =
        several ? QStringLiteral("Stichwörter nicht gefunden!") : QStringLiteral("Stichwort nicht gefunden!");
    // With the file C:/h/a.chm and the page fehler.htm, the page for a failed search is
    // C:/h/a.chm::fehler.htm; an empty text or "@" passes none.
    const QString location =
        shown.isEmpty() || shown == QLatin1String("@") ? QString() : file + QStringLiteral("::") + shown;
    return lookup(panel, keywords, location, HH_KEYWORD_LOOKUP, false, text, title);
}

int back(TPanel* panel, const TMacroInfo&, const QString&)
{
    if (!interactive()) {
        return 0;
    }
    // Without a help window the call still counts as done and returns 1.
    if (THelpWindow* window = panel ? panel->HelpWindow() : nullptr) {
        window->DoAction(HHACT_BACK);
    }
    return 1;
}

int browse(TPanel* panel, bool next)
{
    if (!interactive()) {
        return 0;
    }
    if (panel) {
        panel->ClickBrowseButton(next);
    }
    return 1;
}

int navigationTab(TPanel* panel, int navType)
{
    if (THelpWindow* window = panel ? panel->HelpWindow() : nullptr) {
        window->ShowNavigationTab(navType);
    }
    return 1;
}

// User buttons of the panel's button scope.
TMacroBtn* userButton(TPanel* panel, const QString& id)
{
    // The scope follows the running macro: project macros edit the project's list, others the list
    // of the panel's window type. That list is the type's own copy, so a change to it does not
    // reach other types.
    return panel && panel->State() ? panel->State()->MacroButtons.Find(ButtonScope(panel), id) : nullptr;
}

int createButton(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (!panel || !panel->State()) {
        return 0;
    }
    // The same id again changes the button it named; Enabled keeps its value.
    TMacroBtn& record = panel->State()->MacroButtons.FindOrAdd(ButtonScope(panel), arg(0, a));
    QString caption = arg(1, a);
    const int ampersand = caption.indexOf(QLatin1Char('&'));
    // Only the first ampersand goes: "&Drucken" becomes "Drucken".
    if (ampersand >= 0) {
        caption.remove(ampersand, 1);
    }
    record.Caption = caption;
    record.Macro = arg(2, a);
    record.Picture = ButtonImages().Find(arg(3, a)).ImageIndex;
    // Only the record has changed so far, so the panel has to be told.
    panel->SetButtonsChanged();
    return 1;
}

int destroyButton(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (TMacroBtn* record = userButton(panel, arg(0, a))) {
        // The widget goes while the record can still name it; when no panel shows the button,
        // data() is null and the delete does nothing. Remove destroys the record, so it is not
        // used after that.
        delete record->Button.data();
        panel->State()->MacroButtons.Remove(ButtonScope(panel), arg(0, a));
        panel->SetButtonsChanged();
    }
    return 1;
}

int enableButton(TPanel* panel, const QString& id, bool enabled)
{
    if (TMacroBtn* record = userButton(panel, id)) {
        // Kept in the record as well, because CreateButtons takes the state of a later widget from
        // it.
        record->Enabled = enabled;
        if (record->Button) {
            record->Button->setEnabled(enabled);
        }
    }
    return 1;
}

int changeButtonBinding(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (TMacroBtn* record = userButton(panel, arg(0, a))) {
        // A click passes the button's id and not its macro, so the widget needs no change.
        record->Macro = arg(1, a);
    }
    return 1;
}

int changeEnable(TPanel* panel, const TMacroInfo& macro, const QString& a)
{
    // Both steps look the id up for themselves, so an unknown id passes through without effect and
    // still returns 1.
    changeButtonBinding(panel, macro, a);
    return enableButton(panel, arg(0, a), true);
}

// Tool bar buttons of the panel's window type.
int createToolbarButton(TPanel* panel, const TMacroInfo&, const QString& a)
{
    // Only the action needs the window. Without one the record is stored all the same, and a later
    // call with the same id and a window adds the action.
    THelpWindow* window = panel ? panel->HelpWindow() : nullptr;
    if (!panel || !panel->State()) {
        return 0;
    }
    bool isNew = false;
    TToolBtn& record = panel->State()->ToolbarButtons.FindOrAdd(panel->WindowTypeName(), arg(0, a), isNew);
    record.Caption = arg(1, a);
    record.Macro = arg(2, a);
    // One id is one button: a second call changes the button it made.
    if (!record.Action && window) {
        record.Action = window->ToolBar()->addAction(record.Caption);
        record.Action->setObjectName(QStringLiteral("ToolBtn%1").arg(record.CommandId));
        // The lambda gets copies of the type and the id and looks the record up at each click. It
        // therefore uses the macro of the latest call and does nothing once the record is removed.
        // state is a plain pointer and has to outlive the connection, which ends with the window
        // or the action.
        const QString type = panel->WindowTypeName();
        const QString id = record.Id;
        THelpFileState* state = panel->State();
        QObject::connect(record.Action, &QAction::triggered, window, [state, type, id, window] {
            const TToolBtn* button = state->ToolbarButtons.Find(type, id);
            ITopPanel* owner = FindTopPanel(window);
            if (button && owner) {
                // The macro is handed to the message form as a message instead of being run here.
                PostMsgFormMessage(new TMsgFormMessage(WM_ZMK_RUNTOOLBARMACRO, {}, owner, button->Macro));
            }
        });
    }
    // Runs for new and existing buttons alike, so a repeated call renews text and picture and
    // keeps to the state an earlier DisableToolbarButton left in the record.
    if (record.Action) {
        record.Action->setText(record.Caption);
        record.Action->setEnabled(record.Enabled);
        ToolBarImages().SetButtonImage(*record.Action, ToolBarImages().Find(arg(3, a)));
    }
    return 1;
}

int destroyToolbarButton(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (!panel || !panel->State()) {
        return 1;
    }
    if (TToolBtn* record = panel->State()->ToolbarButtons.Find(panel->WindowTypeName(), arg(0, a))) {
        // Deleting a QAction also takes it off the tool bar.
        delete record->Action.data();
        panel->State()->ToolbarButtons.Remove(panel->WindowTypeName(), arg(0, a));
    }
    return 1;
}

int enableToolbarButton(TPanel* panel, const QString& id, bool enabled)
{
    TToolBtn* record =
        panel && panel->State() ? panel->State()->ToolbarButtons.Find(panel->WindowTypeName(), id) : nullptr;
    if (record) {
        // createToolbarButton reads this value when it makes or renews the action, so it is set
        // even while there is none.
        record->Enabled = enabled;
        if (record->Action) {
            record->Action->setEnabled(enabled);
        }
    }
    return 1;
}

int closeHelpWindow(TPanel* panel, const TMacroInfo&, const QString&)
{
    postClose(panel ? panel->HelpWindow() : nullptr);
    return 1;
}

int closeSecondarys(TPanel* panel, const TMacroInfo&, const QString&)
{
    // Without a state the main window type is taken to be "main".
    const QString mainType =
        panel && panel->State() ? panel->State()->MainWindowType : QStringLiteral("main");
    // The loop works on its own list, from the last panel to the first, and postClose only queues
    // the closing, so no window goes while it runs.
    const QList<ITopPanel*> panels = TopPanels();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        auto* other = dynamic_cast<TPanel*>(*it);
        if (other && other->WindowTypeName().compare(mainType, Qt::CaseInsensitive) != 0) {
            postClose(other->HelpWindow());
        }
    }
    return 1;
}

int closeWindow(TPanel* panel, const TMacroInfo&, const QString& a)
{
    // No fallback is given: an empty type or "@" means the type main, not the panel's own window.
    postClose(windowOfType(panel, arg(0, a), nullptr));
    return 1;
}

int focusWindow(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (QWidget* window = windowOfType(panel, arg(0, a), nullptr)) {
        window->activateWindow();
        window->setFocus();
    }
    return 1;
}

int positionWindow(TPanel* panel, const TMacroInfo&, const QString& a)
{
    // Argument 5 is the window type; empty or "@" means the panel's own window if it has one.
    QWidget* window = windowOfType(panel, arg(5, a), panel ? panel->HelpWindow() : nullptr);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!window || !screen) {
        return 1;
    }
    const QSize size = screen->size();
    // On a screen of 1920 by 1080, the width "512" gives 512 * 1920 / 1024 = 960 and the height
    // "50%" gives 540. The geometry is set before the show state, so a window shown minimized or
    // maximized has it to return to.
    window->setGeometry(ParseHorzPos(arg(0, a), size.width()), ParseVertPos(arg(1, a), size.height()),
                        ParseHorzPos(arg(2, a), size.width()), ParseVertPos(arg(3, a), size.height()));
    // The show codes come down to four states of a Qt window. ParseShowCommand turns unknown texts
    // into 5, which ends in showNormal.
    switch (ParseShowCommand(arg(4, a))) {
        case 0:
            window->hide();
            break;
        case 2:
        case 6:
        case 7:
            window->showMinimized();
            break;
        case 3:
            window->showMaximized();
            break;
        default:
            window->showNormal();
            break;
    }
    return 1;
}

int exitHelp(TPanel*, const TMacroInfo&, const QString&)
{
    // HH_CLOSE_ALL addresses all help windows, hence neither a caller nor a file.
    HtmlHelpRuntime().HtmlHelpA(nullptr, nullptr, HH_CLOSE_ALL, 0);
    return 1;
}

// Sections of the page: "divC..." collapsed parts, "divE..." and "divT..." expanded ones.
int sections(TPanel* panel, bool expand)
{
    if (leaving()) {
        return 0;
    }
    if (QWebEnginePage* page = panel ? panel->Page() : nullptr) {
        // An empty display value removes the inline style, so the page's style sheet decides
        // again. Expanding hides the divC parts with "none" and frees the divE and divT parts;
        // collapsing swaps the two.
        const QString collapsed = expand ? QStringLiteral("none") : QString();
        const QString expanded = expand ? QString() : QStringLiteral("none");
        // The script runs asynchronously, so the macro may return before the page has changed. Ids
        // count by their first four characters, with regard to case: "divE12" matches, "DIVE12"
        // does not.
        page->runJavaScript(
            QStringLiteral("Array.prototype.forEach.call(document.getElementsByTagName('DIV'),"
                           " function (d) { var k = (d.id || '').substring(0, 4);"
                           " if (k === 'divC') { d.style.display = '%1'; }"
                           " else if (k === 'divE' || k === 'divT') { d.style.display = '%2'; } });")
                .arg(collapsed, expanded));
    }
    return 1;
}

int execFile(TPanel* panel, const TMacroInfo&, const QString& a)
{
    // "@" stands for no parameters and must not reach the program.
    const QString parameters = arg(1, a) == QLatin1String("@") ? QString() : arg(1, a);
    const QString folder =
        panel && panel->State() ? QFileInfo(panel->State()->Path).absolutePath() : QString();
    if (StartHelpProgram(panel ? panel->DialogOwner() : nullptr, folder, arg(0, a), parameters)) {
        return 1;
    }
    // Argument 3 names a topic to show when the program could not be started; the macro is false
    // even then.
    if (!arg(3, a).isEmpty() && panel) {
        panel->DisplayTopic(arg(3, a), QString());
    }
    return 0;
}

int shellExecute(TPanel* panel, const TMacroInfo&, const QString& a)
{
    const QString folder =
        panel && panel->State() ? QFileInfo(panel->State()->Path).absolutePath() : QString();
    // Unlike ExecFile, it passes argument 1 on as it is and shows no topic on failure.
    return StartHelpProgram(panel ? panel->DialogOwner() : nullptr, folder, arg(0, a), arg(1, a)) ? 1 : 0;
}

// The program part is window class, program and its parameters; the
// message part (a command to a running program's window) has no equal here.
int shortCut(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (leaving()) {
        return 0;
    }
    // Each "@" is cut out wherever it stands, so a lone "@" leaves no parameters. Argument 0, the
    // window class, is not read.
    QString parameters = arg(2, a);
    parameters.remove(QLatin1Char('@'));
    const QString folder =
        panel && panel->State() ? QFileInfo(panel->State()->Path).absolutePath() : QString();
    return StartHelpProgram(panel ? panel->DialogOwner() : nullptr, folder,
                            arg(1, a).remove(QLatin1Char('@')), parameters)
               ? 1
               : 0;
}

// Only inside the help file's folder: the help content names the file.
int fileExist(TPanel* panel, const TMacroInfo&, const QString& a)
{
    const QString name = arg(0, a);
    if (name.isEmpty() || !panel || !panel->State()) {
        return 0;
    }
    const QString folder = QFileInfo(panel->State()->Path).absolutePath();
    // A canonical path has links and ".." resolved and is empty for something that does not exist,
    // so both sides of the comparison below have the same form.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const auto inside = [&](const QString& path) {
        const QFileInfo info(path);
        // The added slash keeps sibling folders out: with the folder C:/help, the file
        // C:/help2/a.txt does not match. An empty canonical folder would reduce the prefix to "/",
        // so it is refused.
        return info.isFile() && !canonicalFolder.isEmpty() &&
               info.canonicalFilePath().startsWith(canonicalFolder + QLatin1Char('/'));
    };
    // With slashes for backslashes both spellings are parsed alike. "sub\a.txt" is tried as
    // sub/a.txt under the folder and then as a.txt directly in it; a bare name takes only the
    // second test.
    const QString normal = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(normal);
    if (normal.contains(QLatin1Char('/')) &&
        inside(info.isAbsolute() ? normal : folder + QLatin1Char('/') + normal)) {
        return 1;
    }
    return inside(folder + QLatin1Char('/') + info.fileName()) ? 1 : 0;
}

int goToMark(TPanel* panel, const TMacroInfo& macro, const QString& a)
{
    // Outside an interactive call the result is 0 without a message, while a missing mark is
    // reported below.
    if (!interactive() || !panel || !panel->State()) {
        return 0;
    }
    if (const TMacroMarker* mark = panel->State()->Marks.Find(arg(0, a))) {
        panel->DisplayTopic(mark->Topic, QString());
        return 1;
    }
    ReportMacroError(panel, macro.Name,
                     QStringLiteral("Keine Marke mit der Bezeichnung \"%1\" gefunden!").arg(arg(0, a)), a);
    return 0;
}

int isMark(TPanel* panel, const QString& name)
{
    // Exactly 0 or 1, since IsNotMark computes 1 - isMark; without a panel IsNotMark is therefore
    // true.
    return panel && panel->State() && panel->State()->Marks.Find(name) ? 1 : 0;
}

int saveMark(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (panel && panel->State()) {
        bool isNew = false;
        TMacroMarker& mark = panel->State()->Marks.FindOrAdd(arg(0, a), isNew);
        // A mark that exists keeps its first topic; DeleteMark has to come first if the mark is to
        // move.
        if (isNew) {
            mark.Topic = panel->Topic();
        }
    }
    return 1;
}

int deleteMark(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (panel && panel->State()) {
        panel->State()->Marks.Delete(arg(0, a));
    }
    return 1;
}

int ifThen(TPanel* panel, const TMacroInfo&, const QString& a)
{
    // For IfThen(IsMark(`m´), `A(1):B(2)´) argument 0 is IsMark(m) and argument 1 is A(1):B(2).
    // The branch goes through RunMacroLine, so it may hold several calls.
    const bool condition = EvaluateCondition(panel, arg(0, a));
    if (condition) {
        RunMacroLine(panel, arg(1, a));
    }
    return condition ? 1 : 0;
}

int ifThenElse(TPanel* panel, const TMacroInfo&, const QString& a)
{
    const bool condition = EvaluateCondition(panel, arg(0, a));
    // Just one branch runs. An omitted third argument is an empty line, which runs nothing.
    RunMacroLine(panel, arg(condition ? 1 : 2, a));
    return condition ? 1 : 0;
}

int notMacro(TPanel* panel, const TMacroInfo&, const QString& a)
{
    // The argument may be a macro call or the bare name of a mark, as in IfThen.
    return EvaluateCondition(panel, arg(0, a)) ? 0 : 1;
}

void fileMessage(TPanel* panel, const QString& title, const QString& last, const QString& file)
{
    TExtDialog dialog(panel ? panel->DialogOwner() : nullptr);
    dialog.DialogType = mtInformation;
    dialog.Alignment = taCenter;
    dialog.Title = title;
    dialog.Info = QStringList{QStringLiteral("Die angegebene Datei"), QStringLiteral("\"%s\""), last};
    dialog.ExecuteFmt({file});
}

int jumpContents(TPanel* panel, const TMacroInfo&, const QString& a)
{
    const QString file = helpFileArgument(panel, TextBeforeChars(arg(0, a), QStringLiteral(">")));
    // Existence is tested before the suffix, so a missing file gets this message whatever its name
    // ends in.
    if (!QFileInfo(file).isFile()) {
        fileMessage(panel, QStringLiteral("Datei nicht gefunden!"),
                    QStringLiteral("konnte nicht gefunden werden!"), file);
        return 0;
    }
    if (QFileInfo(file).suffix().toLower() != QLatin1String("chm")) {
        fileMessage(panel, QStringLiteral("Fehler!"), QStringLiteral("ist keine Hilfe-Datei!"), file);
        return 0;
    }
    // Data 0 names no topic, so the file opens at its default one.
    callHtmlHelp(msgFormCaller(), file, HH_DISPLAY_TOPIC, 0);
    return 1;
}

int jumpContext(TPanel* panel, const TMacroInfo&, const QString& a)
{
    bool ok = false;
    // A text that is not a number becomes context 0.
    const int context = arg(2, a).toInt(&ok);
    callHtmlHelp(msgFormCaller(), helpFileArgument(panel, arg(0, a)), HH_HELP_CONTEXT,
                 static_cast<DWORD_PTR>(ok ? context : 0));
    return 1;
}

int jumpId(TPanel* panel, const TMacroInfo&, const QString& a)
{
    // File and topic join as file::topic, with the topic read at index 2.
    callHtmlHelp(msgFormCaller(), helpFileArgument(panel, arg(0, a)) + QStringLiteral("::") + arg(2, a),
                 HH_DISPLAY_TOPIC, 0);
    return 1;
}

int popup(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (leaving() || !panel || !panel->State()) {
        return 0;
    }
    // The event's data is copied into the trigger; HasEvent says whether X, Y and Source come from
    // a valid event.
    TPopupTrigger trigger;
    trigger.Page = panel->Page();
    trigger.HasEvent = panel->CurrentEvent().Valid;
    trigger.X = panel->CurrentEvent().X;
    trigger.Y = panel->CurrentEvent().Y;
    trigger.Source = panel->CurrentEvent().Source;
    return panel->State()->Popups().Texts().ShowPopup(trigger, arg(1, a)) ? 1 : 0;
}

int annotate(TPanel* panel, const TMacroInfo&, const QString&)
{
    return panel && panel->AnnotateTopic() ? 1 : 0;
}

int setPopupColor(TPanel*, const TMacroInfo&, const QString& a)
{
    // The colour is global, so it holds for all panels, and the text is stored as given.
    gPopupColor = arg(0, a);
    return 1;
}

int showWarnings(TPanel*, const TMacroInfo&, const QString& a)
{
    const QString word = arg(0, a);
    // Only the exact lower-case words switch. Another text changes nothing and returns the current
    // setting, so the macro can also serve as a query.
    if (word == QLatin1String("off")) {
        gShowWarnings = false;
    } else if (word == QLatin1String("on")) {
        gShowWarnings = true;
    }
    return gShowWarnings ? 1 : 0;
}

int addAccelerator(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (panel && panel->State()) {
        bool isNew = false;
        // Key 65 with shift state 6 is that key with Ctrl and Alt, 2 + 4. A text that is not a
        // number counts as 0.
        TMacroAccel& accelerator = panel->State()->Accelerators.FindOrAdd(
            static_cast<quint16>(arg(0, a).toInt()), static_cast<quint16>(arg(1, a).toInt()), isNew);
        // An accelerator that exists keeps its macro until RemoveAccelerator has deleted it.
        if (isNew) {
            accelerator.Macro = arg(2, a);
        }
    }
    return 1;
}

int removeAccelerator(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (panel && panel->State()) {
        panel->State()->Accelerators.Delete(static_cast<quint16>(arg(0, a).toInt()),
                                            static_cast<quint16>(arg(1, a).toInt()));
    }
    return 1;
}

// The help window's menu bar, or null.
QMenuBar* helpMenu(const TPanel* panel)
{
    return panel && panel->HelpWindow() ? panel->HelpWindow()->HelpMenu() : nullptr;
}

TMacroMenus* macroMenus(const TPanel* panel)
{
    return panel && panel->State() ? &panel->State()->MacroMenus : nullptr;
}

int position(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // -1 is the end of the menu for both insert functions of TMacroMenus, so an omitted position
    // appends.
    return ok ? value : -1;
}

int insertMenu(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (TMacroMenus* menus = macroMenus(panel)) {
        bool isNew = false;
        TMacroMItem& record = menus->FindOrAddMenu(arg(0, a), isNew);
        // Only a new record gets an entry, so a repeated call does not put the menu into the bar
        // twice.
        if (QMenuBar* bar = helpMenu(panel); isNew && bar) {
            TMacroMenus::InsertMacroMenu(*bar, record, arg(1, a), position(arg(2, a)));
        }
    }
    return 1;
}

// The menu of Id; reported when there is none.
TMacroMItem* menuOrReport(TPanel* panel, const TMacroInfo& macro, const QString& id, const QString& a)
{
    // A missing panel or state ends here as well: menu is then null and the caller stops.
    TMacroMItem* menu = macroMenus(panel) ? macroMenus(panel)->FindMacroMenu(id) : nullptr;
    if (!menu) {
        ReportMacroError(panel, macro.Name, QStringLiteral("Kein Menü mit der ID \"%1\" gefunden!").arg(id),
                         a);
    }
    return menu;
}

// A new item of Menu; an existing item changes nothing.
int insertItem(TPanel* panel, const TMacroInfo& macro, const QString& a, int at, int state)
{
    // The parent is looked up first, so an unknown menu leaves no ownerless item record behind.
    TMacroMItem* menu = menuOrReport(panel, macro, arg(0, a), a);
    if (!menu) {
        return 0;
    }
    bool isNew = false;
    // Item ids are shared by all menus of the file: an id already used under another menu inserts
    // nothing and still returns 1.
    TMacroMItem& item = macroMenus(panel)->FindOrAddMenuItem(arg(1, a), isNew);
    if (isNew) {
        // Owner and Items must both be set: SetItemState finds the popup through Owner, and
        // deleting the menu finds its items through Items.
        item.Owner = menu;
        item.Macro = arg(3, a);
        menu->Items.append(&item);
        if (menu->MenuHandle) {
            // The separator state is turned into the caption "-", by which InsertMacroMenuItem
            // recognises a separator.
            const QString caption = state == kMenuSeparator ? QStringLiteral("-") : arg(2, a);
            TMacroMenus::InsertMacroMenuItem(*menu->MenuHandle, item, caption, state, at);
        }
    }
    return 1;
}

int extInsertMenu(TPanel* panel, const TMacroInfo& macro, const QString& a)
{
    TMacroMItem* parent = menuOrReport(panel, macro, arg(0, a), a);
    if (!parent) {
        return 0;
    }
    const int state = ParseMenuState(arg(4, a));
    const int at = position(arg(3, a));
    bool isNew = false;
    // A separator has no popup, so it is recorded as an item and its id is compared with those of
    // items. Other states make a submenu.
    TMacroMItem& record = state == kMenuSeparator ? macroMenus(panel)->FindOrAddMenuItem(arg(1, a), isNew)
                                                  : macroMenus(panel)->FindOrAddMenu(arg(1, a), isNew);
    if (!isNew) {
        return 1;
    }
    record.Owner = parent;
    parent->Items.append(&record);
    if (!parent->MenuHandle) {
        return 1;
    }
    if (state == kMenuSeparator) {
        TMacroMenus::InsertMacroMenuItem(*parent->MenuHandle, record, QStringLiteral("-"), 0, at);
    } else {
        TMacroMenus::InsertMacroMenu(*parent->MenuHandle, record, arg(2, a), at);
        // InsertMacroMenu has just set MenuHandle, so it is not null here. State 3 alone greys the
        // submenu.
        record.MenuHandle->menuAction()->setEnabled(state != 3);
    }
    return 1;
}

TMacroMItem* menuItem(const TPanel* panel, const QString& id)
{
    return macroMenus(panel) ? macroMenus(panel)->FindMacroMenuItem(id) : nullptr;
}

int setItemState(TPanel* panel, const QString& id, int state)
{
    if (const TMacroMItem* item = menuItem(panel, id)) {
        TMacroMenus::SetItemState(*item, state);
    }
    return 1;
}

int extAbleItem(TPanel* panel, const TMacroInfo&, const QString& a)
{
    const int state = ParseMenuState(arg(1, a));
    // State 0 is also the answer for unknown words, so it leaves the item alone; EnableItem sets
    // state 0 directly.
    return state == 0 ? 1 : setItemState(panel, arg(0, a), state);
}

int changeItemBinding(TPanel* panel, const TMacroInfo&, const QString& a)
{
    if (TMacroMItem* item = menuItem(panel, arg(0, a))) {
        item->Macro = arg(1, a);
    }
    return 1;
}

int deleteMenuEntry(TPanel* panel, TMacroMItem* record)
{
    if (record) {
        // A record comes from macroMenus(panel), so that is not null here. The menu bar may be
        // null, and then only entries in popups can be removed. record is destroyed by the call.
        macroMenus(panel)->DeleteMacroMenuEntry(helpMenu(panel), *record);
    }
    return 1;
}

int enableMenu(TPanel* panel, const QString& id, bool enabled)
{
    const TMacroMItem* menu = macroMenus(panel) ? macroMenus(panel)->FindMacroMenu(id) : nullptr;
    if (menu && menu->MenuHandle) {
        // The entry of a popup is its menuAction, so this greys the menu where it is listed. The
        // record does not note the state.
        menu->MenuHandle->menuAction()->setEnabled(enabled);
    }
    return 1;
}

int resetMenu(TPanel* panel, const TMacroInfo&, const QString&)
{
    if (TMacroMenus* menus = macroMenus(panel)) {
        menus->RemoveAllMacroMenus(helpMenu(panel));
    }
    return 1;
}

int copyTopic(TPanel* panel, const TMacroInfo&, const QString&)
{
    if (panel) {
        panel->CopyTopic();
    }
    return 1;
}

int standardMenu(TPanel* panel, const TMacroInfo&, const QString&)
{
    if (panel) {
        panel->PopupStandardMenu(QCursor::pos());
    }
    return 1;
}

TMacroHandler onItemState(int state)
{
    // The state is captured by value, so CheckItem, DisableItem, EnableItem and UncheckItem share
    // one function with the states 8, 3, 0 and 0.
    return
        [state](TPanel* p, const TMacroInfo&, const QString& a) { return setItemState(p, arg(0, a), state); };
}

struct TEntry {
    const char* Name;
    const char* ShortName;
    TMacroHandler Handler;
};

TMacroHandler onButton(bool enabled)
{
    return [enabled](TPanel* p, const TMacroInfo&, const QString& a) {
        return enableButton(p, arg(0, a), enabled);
    };
}

TMacroHandler onToolbarButton(bool enabled)
{
    return [enabled](TPanel* p, const TMacroInfo&, const QString& a) {
        return enableToolbarButton(p, arg(0, a), enabled);
    };
}

std::optional<int> plainNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // The empty optional keeps "not a number" apart from the number 0, which is a valid state.
    return ok ? std::optional<int>(value) : std::nullopt;
}

int position(const QString& text, int extent)
{
    // Three units are told apart by their ending: "200px" is 200 pixels, "25%" of 1920 is 480, and
    // a bare number counts in 1024ths of the extent, so "256" of 1920 is 480 too. Fractions are
    // cut towards zero: "-10" of 1920 is -18.75 and gives -18. A text that is not a number gives
    // 0.
    const QString t = text.trimmed();
    const auto number = [](const QString& s) {
        bool ok = false;
        const double value = s.trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    };
    if (t.endsWith(QLatin1String("px"), Qt::CaseInsensitive)) {
        return static_cast<int>(number(t.chopped(2)));
    }
    if (t.endsWith(QLatin1Char('%'))) {
        return static_cast<int>(std::trunc(number(t.chopped(1)) * extent / 100.0));
    }
    return static_cast<int>(std::trunc(number(t) * extent / 1024.0));
}

// The states a menu item takes: enabled, greyed (1, 2, 3), checked, separator.
const QList<int> kMenuStates{0, 1, 2, 3, 8, kMenuSeparator};
// SW_HIDE to SW_FORCEMINIMIZE.
constexpr int kFirstShowState = 0;
constexpr int kLastShowState = 11;

}  // namespace

int ParseMenuState(const QString& text)
{
    QString t = text.toUpper().trimmed();
    // Only the part after the first bar counts: "A|CHECKED" gives 8, while "A|B|CHECKED" leaves
    // "B|CHECKED", which matches nothing and gives 0.
    const int bar = t.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        t = t.mid(bar + 1).trimmed();
    }
    // Numbers outside the menu states (4095 among them) count as no state.
    if (const std::optional<int> number = plainNumber(t)) {
        return kMenuStates.contains(*number) ? *number : 0;
    }
    if (t == QLatin1String("DISABLED") || t == QLatin1String("GRAYED")) {
        return 3;
    }
    if (t == QLatin1String("CHECKED")) {
        return 8;
    }
    if (t == QLatin1String("SEPERATOR")) {
        return kMenuSeparator;
    }
    return 0;
}

int ParseShowCommand(const QString& text)
{
    const QString t = text.toUpper().trimmed();
    // Numbers outside the show states (4095 among them) count as the default.
    if (const std::optional<int> number = plainNumber(t)) {
        // 5 is the value of SW_SHOW and serves as the default here and for unknown words: "3"
        // gives 3, "12" gives 5.
        return *number >= kFirstShowState && *number <= kLastShowState ? *number : 5;
    }
    static const std::array<std::pair<const char*, int>, 10> names{{{"SW_HIDE", 0},
                                                                    {"SW_MINIMIZE", 6},
                                                                    {"SW_RESTORE", 9},
                                                                    {"SW_SHOW", 5},
                                                                    {"SW_SHOWMAXIMIZED", 3},
                                                                    {"SW_SHOWMINIMIZED", 2},
                                                                    {"SW_SHOWMINNOACTIVE", 7},
                                                                    {"SW_SHOWNA", 8},
                                                                    {"SW_SHOWNOACTIVATE", 4},
                                                                    {"SW_SHOWNORMAL", 1}}};
    // The text is in upper case already, so "sw_hide" matches too and gives 0.
    for (const auto& [name, value] : names) {
        if (t == QLatin1String(name)) {
            return value;
        }
    }
    return 5;
}

int ParseHorzPos(const QString& text, int screenWidth)
{
    return position(text, screenWidth);
}

int ParseVertPos(const QString& text, int screenHeight)
{
    return position(text, screenHeight);
}

// A second call would register each macro again; MacroRegistryEmpty lets a caller find out whether
// the table is in.
void RegisterMacroTable()
{
    // These names are registered so that a page using one gets the message of notImplemented,
    // which ShowWarnings can turn off, and not the one for an unknown macro, which is shown
    // regardless.
    static const char* const notImplementedMacros[][2] = {
        {"BackFlush", ""},     {"Compare", ""},    {"ControlPanel", ""},      {"EndMPrint", ""},
        {"FileOpen", "FO"},    {"Flush", "FH"},    {"Generate", ""},          {"HelpOn", ""},
        {"HelpOnTop", ""},     {"History", ""},    {"InitMPrint", ""},        {"IsBook", ""},
        {"JumpHash", "JH"},    {"JumpHelpOn", ""}, {"MPrintHash", ""},        {"MPrintID", ""},
        {"NoShow", ""},        {"PopupHash", ""},  {"RegisterRoutine", "RR"}, {"SetContents", ""},
        {"TCard", ""},         {"Test", ""},       {"TestALink", ""},         {"TestKLink", ""},
        {"UpdateWindow", "UW"}};
    for (const auto& [name, shortName] : notImplementedMacros) {
        RegisterMacro(QString::fromLatin1(name), QString::fromLatin1(shortName), notImplemented);
    }
    const TEntry entries[] = {
        {"About", "", doNothing},
        {"BookmarkMore", "", doNothing},
        {"BrowseButtons", "", doNothing},
        {"AddAccelerator", "AA", addAccelerator},
        {"ALink", "AL", aLink},
        {"Annotate", "", annotate},
        {"AppendItem", "AI",
         [](TPanel* p, const TMacroInfo& m, const QString& a) { return insertItem(p, m, a, -1, 0); }},
        {"Back", "", back},
        {"ChangeButtonBinding", "CBB", changeButtonBinding},
        {"ChangeEnable", "CE", changeEnable},
        {"ChangeItemBinding", "CIB", changeItemBinding},
        {"CheckItem", "CI", onItemState(8)},
        {"Close", "", closeHelpWindow},
        {"CloseSecondarys", "CS", closeSecondarys},
        {"CloseWindow", "CW", closeWindow},
        {"CollapseSections", "COS",
         [](TPanel* p, const TMacroInfo&, const QString&) { return sections(p, false); }},
        {"CopyTopic", "CT", copyTopic},
        {"Contents", "",
         [](TPanel* p, const TMacroInfo&, const QString&) { return navigationTab(p, HHWIN_NAVTYPE_TOC); }},
        {"CreateButton", "CB", createButton},
        {"CreateToolbarButton", "CTB", createToolbarButton},
        {"DeleteItem", "",
         [](TPanel* p, const TMacroInfo&, const QString& a) {
             return deleteMenuEntry(p, menuItem(p, arg(0, a)));
         }},
        {"DeleteMark", "", deleteMark},
        {"DeleteMenu", "",
         [](TPanel* p, const TMacroInfo&, const QString& a) {
             // macroMenus is null without a panel state; deleteMenuEntry accepts the null record
             // and returns 1.
             return deleteMenuEntry(p, macroMenus(p) ? macroMenus(p)->FindMacroMenu(arg(0, a)) : nullptr);
         }},
        {"DestroyButton", "", destroyButton},
        {"DestroyToolbarButton", "", destroyToolbarButton},
        {"DisableButton", "DB", onButton(false)},
        {"DisableItem", "DI", onItemState(3)},
        {"DisableMenu", "",
         [](TPanel* p, const TMacroInfo&, const QString& a) { return enableMenu(p, arg(0, a), false); }},
        {"DisableToolbarButton", "DTB", onToolbarButton(false)},
        {"EnableButton", "EB", onButton(true)},
        {"EnableItem", "EI", onItemState(0)},
        {"EnableMenu", "",
         [](TPanel* p, const TMacroInfo&, const QString& a) { return enableMenu(p, arg(0, a), true); }},
        {"EnableToolbarButton", "ETB", onToolbarButton(true)},
        {"ExecFile", "EF", execFile},
        {"ExpandSections", "EXS",
         [](TPanel* p, const TMacroInfo&, const QString&) { return sections(p, true); }},
        {"Exit", "", exitHelp},
        {"ExtAbleItem", "EAI", extAbleItem},
        {"ExtInsertItem", "EII",
         [](TPanel* p, const TMacroInfo& m, const QString& a) {
             // The arguments are menu, item, caption, macro, position and state, from index 0 to
             // 5. InsertItem has the same order without the state, and AppendItem also lacks the
             // position.
             return insertItem(p, m, a, position(arg(4, a)), ParseMenuState(arg(5, a)));
         }},
        {"ExtInsertMenu", "EIM", extInsertMenu},
        {"FileExist", "FE", fileExist},
        {"Finder", "FD",
         [](TPanel* p, const TMacroInfo&, const QString&) { return navigationTab(p, HHWIN_NAVTYPE_TOC); }},
        {"FloatingMenu", "", standardMenu},
        {"FocusWindow", "", focusWindow},
        {"GoToMark", "", goToMark},
        {"IfThen", "IF", ifThen},
        {"IfThenElse", "IE", ifThenElse},
        {"InsertItem", "",
         [](TPanel* p, const TMacroInfo& m, const QString& a) {
             return insertItem(p, m, a, position(arg(4, a)), 0);
         }},
        {"InsertMenu", "", insertMenu},
        {"IsMark", "", [](TPanel* p, const TMacroInfo&, const QString& a) { return isMark(p, arg(0, a)); }},
        {"IsNotMark", "NM",
         [](TPanel* p, const TMacroInfo&, const QString& a) { return 1 - isMark(p, arg(0, a)); }},
        {"JumpContents", "", jumpContents},
        {"JumpContext", "JC", jumpContext},
        {"JumpId", "JI", jumpId},
        {"JumpKeyword", "JK", jumpKeyword},
        {"KLink", "KL", kLink},
        {"LoadButtonImage", "LBI", LoadButtonImageMacro},
        {"LoadToolbarImage", "LTI", LoadToolbarImageMacro},
        {"Menu", "MU", standardMenu},
        {"Next", "", [](TPanel* p, const TMacroInfo&, const QString&) { return browse(p, true); }},
        {"Not", "", notMacro},
        {"PopupContext", "PC", popup},
        {"PopupID", "PI", popup},
        {"PositionWindow", "PW", positionWindow},
        {"Print", "", PrintMacro},
        {"Prev", "", [](TPanel* p, const TMacroInfo&, const QString&) { return browse(p, false); }},
        {"RemoveAccelerator", "RA", removeAccelerator},
        {"ResetMenu", "", resetMenu},
        {"SaveMark", "", saveMark},
        {"Search", "",
         [](TPanel* p, const TMacroInfo&, const QString&) { return navigationTab(p, HHWIN_NAVTYPE_INDEX); }},
        {"SetPopupColor", "SPC", setPopupColor},
        {"ShellExecute", "SE", shellExecute},
        {"ShortCut", "SH", shortCut},
        {"ShowWarnings", "", showWarnings},
        {"SplashScreen", "", SplashScreenMacro},
        {"UncheckItem", "UI", onItemState(0)},
    };
    for (const TEntry& entry : entries) {
        RegisterMacro(QString::fromLatin1(entry.Name), QString::fromLatin1(entry.ShortName), entry.Handler);
    }
    // Each registration clears the sorted flag, so the sort comes after the last one.
    SortMacroRegistry();
}
