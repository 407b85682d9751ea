/*
 * Connects a help page with its window: calls from the page's script arrive in Call by method name
 * and set up strips, menus, macros, annotations and popups. Init has to come first because it
 * selects the help file's shared state; SetTopicInfo then settles topic, window type and help
 * window, and EndBody runs the macros and builds the buttons. Most later methods do nothing while
 * the state or the topic is missing. Moves to other topics go through HTML Help, directly or as a
 * posted message. Work that may run after the panel has gone is guarded by weak or Qt pointers.
 */
#include "helpctl/TopPanel.h"

#include "helpctl/AnnotateStuff.h"
#include "helpctl/Annotations.h"
#include "helpctl/ComServer.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/HelpMenu.h"
#include "helpctl/HelpState.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/HtmlUtils.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/MacroTable.h"
#include "helpctl/MessageHook.h"
#include "helpctl/MsgForm.h"
#include "helpctl/PageLayout.h"
#include "helpctl/PopupScrambler.h"
#include "helpctl/Popups.h"
#include "helpctl/TextHelpers.h"
#include "helpctl/TocNavigation.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/rtl/Exceptions.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcTopPanel, "zkx.help.toppanel")

namespace {

// The browse buttons' built-in pictures.
constexpr int kPictureStart = 42;
constexpr int kPicturePrev = 24;
constexpr int kPictureNext = 25;

// The parent owns the button. The caller's x places it, since the group of browse buttons has no
// layout.
TImgButton* browseButton(QWidget& parent, const QString& name, const QString& caption, int picture, int x)
{
    auto* button = new TImgButton(&parent);
    button->setObjectName(name);
    button->setText(caption);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(picture);
    button->setGeometry(x, 0, 75, 25);
    return button;
}

// HTML Help with the message window as the caller.
HWND callHtmlHelp(const QString& file, UINT command, DWORD_PTR data, bool withCaller = true)
{
    // The byte array has to live until the call returns, as only its raw pointer is handed over.
    const QByteArray name = file.toUtf8();
    return HtmlHelpRuntime().HtmlHelpA(withCaller && MsgFormAvailable() ? &MsgForm() : nullptr,
                                       name.constData(), command, data);
}

HWND winHandle(const QString& prefix, const QString& type)
{
    const QByteArray name = type.toUtf8();
    // The window type's name travels as a pointer in the data argument. Null means that no window
    // of this type was found, and callers use that as a test.
    return callHtmlHelp(prefix, HH_GET_WIN_HANDLE, reinterpret_cast<DWORD_PTR>(name.constData()), false);
}

const HH_WINTYPEA* winType(const QString& url)
{
    // The runtime writes the record's address into this variable. It stays null when nothing is
    // written, so every caller checks it before use.
    HH_WINTYPEA* record = nullptr;
    callHtmlHelp(url, HH_GET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&record));
    return record;
}

void activate(QWidget* window)
{
    if (window) {
        window->activateWindow();
    }
}

// The folder and extension of a topic go; "S-" and "L-" macro files are named after the rest.
QString topicBaseName(const QString& topic)
{
    // Only the last extension goes: "/html/a.b.htm" gives "a.b".
    return QFileInfo(topic).completeBaseName();
}

// A text as a script literal.
QString scriptText(const QString& text)
{
    // The text is put into a JSON array and the two brackets are cut off again, which leaves a
    // quoted string with its quotes and line breaks escaped. For example, a"b becomes ["a\"b"] and
    // then "a\"b".
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The annotation mark: a link with the paper clip at the start of the banner,
// else of "main", else of the body, or of the first paragraph inside it. A
// click on it asks the panel to annotate the topic.
const char kAddPaperclip[] = R"JS(
(function (panelId) {
    if (document.getElementById('paperclip') || document.getElementById('paperclipA')) { return; }
    var container = document.getElementById('banner') || document.getElementById('main') || document.body;
    var paragraph = container.getElementsByTagName('P')[0];
    if (paragraph) { container = paragraph; }
    var link = document.createElement('A');
    link.setAttribute('href', '#');
    link.id = 'paperclipA';
    link.onclick = function () {
        var panel = document.getElementById(panelId);
        if (panel) { panel.ExecMacro('Annotate()'); }
        return false;
    };
    var img = document.createElement('IMG');
    img.id = 'paperclipImg';
    img.setAttribute('src', '../images/Paperclip.png');
    img.setAttribute('border', '0');
    img.setAttribute('width', '12');
    img.setAttribute('height', '12');
    link.appendChild(img);
    container.insertBefore(link, container.firstChild);
})(%1);
)JS";

// Calls Changed when the watched widget's width changes.
class TWidthWatcher : public QObject {
public:
    // The watched widget does not own the watcher; the filter ends when either of them is
    // destroyed.
    TWidthWatcher(QWidget& widget, std::function<void()> changed) : FChanged(std::move(changed))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<const QResizeEvent*>(event);
            // Changes in height alone are ignored, so a strip that changes its height while being
            // arranged does not start the arranging again.
            if (resize->size().width() != resize->oldSize().width()) {
                FChanged();
            }
        }
        // The event is only observed; true would keep it from the widget.
        return false;
    }

private:
    std::function<void()> FChanged;
};

// Actions without data read as 0, so a search for 0 would find the first of those.
QAction* toolbarCommand(const QToolBar& toolbar, int commandId)
{
    for (QAction* action : toolbar.actions()) {
        if (action->data().toInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

// The image goes first because it sits inside the link. Elements that are not there are skipped,
// so the script can run on a page without the mark.
const char kRemovePaperclip[] = R"JS(
['paperclipImg', 'paperclipA'].forEach(function (id) {
    var element = document.getElementById(id);
    if (element) { element.parentNode.removeChild(element); }
});
)JS";

}  // namespace

TAcXFrmZmkTopPanel::TAcXFrmZmkTopPanel(const TPageControlContext& context)
    : FContext(context), FPage(context.Page)
{
    // The first panel of the process fills the macro registry.
    if (MacroRegistryEmpty()) {
        RegisterMacroTable();
    }
    if (MsgFormAvailable()) {
        MsgForm();
    }
    // Without a strip area the strips, labels and browse buttons stay null, which is why later
    // code tests them before use.
    if (FContext.StripArea) {
        BuildStrips(*FContext.StripArea);
    }
    // Starting a running timer begins its wait anew, so after several quick starts the target is
    // read once, 500 ms after the last one.
    FTocTimer.setSingleShot(true);
    FTocTimer.setInterval(500);
    QObject::connect(&FTocTimer, &QTimer::timeout, [this] { ShowTocTarget(SelectedTocTarget()); });
}

// Leaving the topic still needs the state and the strips, so the macros run first and the strips
// are deleted last. An exception must not leave a destructor, hence the logging here.
TAcXFrmZmkTopPanel::~TAcXFrmZmkTopPanel()
{
    try {
        if (FState && !FTopic.isEmpty()) {
            FState->MacroButtons.ForgetButtons(FWindowType);
            RunTopicLeaveMacros(this, topicBaseName(FTopic));
        }
        RememberPanelPlacement(*this);
    } catch (const std::exception& error) {
        qCWarning(lcTopPanel) << "Die Makros beim Verlassen von" << FTopic
                              << "schlugen fehl:" << error.what();
    }
    // The strips are children of the strip area, which can outlive the panel. Their buttons call
    // back into the panel, so they have to go with it. If the area was destroyed earlier, the
    // pointers are already null and the deletes do nothing.
    delete FPnBrowse.data();
    delete FPnUserButtons.data();
}

HWND TAcXFrmZmkTopPanel::ControlWindow() const
{
    return FPnBrowse;
}

// The state belongs to the help file and not to the panel. The window hooks are released before
// the pointer is cleared; afterwards the methods that test the state treat the panel as not
// initialised.
void TAcXFrmZmkTopPanel::ForgetHelpFile()
{
    FWindowHooks.reset();
    FState = nullptr;
}

QWidget* TAcXFrmZmkTopPanel::DialogOwner() const
{
    return FHelpWindow ? static_cast<QWidget*>(FHelpWindow.data()) : FContext.HelpWindow.data();
}

// Builds both strips hidden. SetTopicInfo shows the browse bar when the topic has something to
// browse, and CreateUserButtons shows the other strip when there are buttons.
void TAcXFrmZmkTopPanel::BuildStrips(QWidget& area)
{
    FPnUserButtons = new QFrame(&area);
    FPnUserButtons->setObjectName(QStringLiteral("PnUserButtons"));
    FPnUserButtons->setFixedHeight(35);
    FPnUserButtons->hide();
    FPnBrowse = new QFrame(&area);
    FPnBrowse->setObjectName(QStringLiteral("PnBrowse"));
    static_cast<QFrame*>(FPnBrowse.data())->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FPnBrowse->setFixedHeight(32);
    FPnBrowse->hide();
    auto* row = new QHBoxLayout(FPnBrowse);
    row->setContentsMargins(8, 3, 8, 3);
    FLbBrowseName = new QLabel(QStringLiteral("Themenreihe:"), FPnBrowse);
    FLbBrowseName->setObjectName(QStringLiteral("LbBrowseName"));
    FTxtBrowseName = new TInfoLabel(FPnBrowse);
    FTxtBrowseName->setObjectName(QStringLiteral("TxtBrowseName"));
    FTxtBrowseName->setMinimumWidth(239);
    auto* buttons = new QWidget(FPnBrowse);
    buttons->setObjectName(QStringLiteral("PnBrowseBtns"));
    // Three buttons of 75 pixels stand at 0, 80 and 160, with gaps of 5; the last ends at 235,
    // within the 240.
    buttons->setFixedSize(240, 25);
    FBtnBrowseStart =
        browseButton(*buttons, QStringLiteral("BtnBrowseStart"), QStringLiteral("Anfang"), kPictureStart, 0);
    FBtnBrowsePrev =
        browseButton(*buttons, QStringLiteral("BtnBrowsePrev"), QStringLiteral("Zurück"), kPicturePrev, 80);
    FBtnBrowseNext =
        browseButton(*buttons, QStringLiteral("BtnBrowseNext"), QStringLiteral("Weiter"), kPictureNext, 160);
    FBtnBrowseNext->SetLayout(blGlyphRight);
    for (TImgButton* button : {FBtnBrowseStart, FBtnBrowsePrev, FBtnBrowseNext}) {
        // The button is the context, so the connection ends with it, and the destructor deletes
        // the buttons before the panel is gone.
        QObject::connect(button, &TImgButton::OnClick, button, [this, button] { BrowseClicked(*button); });
    }
    // The user buttons are arranged again when the strip's width changes.
    FStripWatcher = std::make_unique<TWidthWatcher>(*FPnUserButtons, [this] {
        if (FState) {
            FState->MacroButtons.ArrangeButtons(FWindowType, *FPnUserButtons);
        }
    });
    row->addWidget(FLbBrowseName);
    row->addWidget(FTxtBrowseName, 1);
    row->addWidget(buttons);
    // The browse bar is the bottom strip, the user buttons above it.
    if (QLayout* layout = area.layout()) {
        layout->addWidget(FPnUserButtons);
        layout->addWidget(FPnBrowse);
    }
}

// The entry point for calls by name. Arguments that are missing arrive as empty strings through
// value(), and exceptions of the called method end here in the log, so the methods may throw to
// give up.
void TAcXFrmZmkTopPanel::Call(const QString& method, const QStringList& arguments, const TPageEvent& event)
{
    // Kept for PageCall, which needs the mouse position and the source of the event.
    FEvent = event;
    try {
        if (method == QLatin1String("Init")) {
            Init(arguments.value(0));
        } else if (method == QLatin1String("SetTopicInfo")) {
            SetTopicInfo(arguments.value(0), arguments.value(1));
        } else if (method == QLatin1String("EndBody")) {
            EndBody();
        } else if (method == QLatin1String("DisplayTopic")) {
            DisplayTopic(arguments.value(0), arguments.value(1));
        } else if (method == QLatin1String("ExecMacro")) {
            ExecMacro(arguments.value(0));
        } else if (method == QLatin1String("Show")) {
            Show(arguments.value(0), arguments.value(1), arguments.value(2), arguments.value(3));
        } else if (method.startsWith(QLatin1String("Page")) || method == QLatin1String("PopupLink")) {
            PageCall(method, arguments);
        } else {
            qCWarning(lcTopPanel) << "Die Methode" << method << "gibt es hier nicht";
        }
    } catch (const std::exception& error) {
        qCWarning(lcTopPanel) << method << arguments << "schlug fehl:" << error.what();
    }
}

// For pages of the "zkxhelp" scheme the address does not hold the path, so the context's file is
// taken. Otherwise the path stands between the first ":" and the following "::", as in
// "ms-its:/docs/a.chm::/html/x.htm", which gives "/docs/a.chm". An address without these marks
// yields nothing, and Init rejects that.
QString TAcXFrmZmkTopPanel::HelpFilePathOf(const QString& location, const QString& pageHelpFile)
{
    if (QUrl(location).scheme() == QLatin1String("zkxhelp")) {
        return pageHelpFile;
    }
    QString between;
    ExtractBetween(location, QStringLiteral(":"), QStringLiteral("::"), between, 1);
    QString path;
    PercentDecode(between, path);
    return path;
}

// A topic ending in ".htm" is appended as it is; a bare name is completed. "intro" for the window
// "main" becomes the prefix plus "/html/intro.htm>main".
QString TAcXFrmZmkTopPanel::TopicLocation(const QString& prefix, const QString& topic, const QString& window)
{
    QString location = topic.endsWith(QLatin1String(".htm"), Qt::CaseSensitive)
                           ? prefix + topic
                           : prefix + QStringLiteral("/html/") + topic + QStringLiteral(".htm");
    if (!window.isEmpty()) {
        location += QLatin1Char('>') + window;
    }
    return location;
}

void TAcXFrmZmkTopPanel::Init(const QString& chmFile)
{
    // The exception comes before the state is assigned, so a failed call leaves the earlier state
    // in place.
    const QString path = HelpFilePathOf(chmFile, FContext.HelpFile);
    if (path.isEmpty()) {
        throw Exception(QStringLiteral("Der Ort \"%1\" nennt keine Hilfe-Datei").arg(chmFile));
    }
    // Each help file keeps its own state: a second file never uses the first one's.
    FState = &HelpFileStateFor(path);
}

// The order of the steps matters. TakeWindowType builds its address from the topic,
// ReadWindowOptions needs the window type, and FixFirstPage falls back on the help window found
// before it. The checks that throw come before the topic is stored, so on a new panel EndBody then
// does nothing.
void TAcXFrmZmkTopPanel::SetTopicInfo(const QString& window, const QString& topic)
{
    if (!FState) {
        throw Exception(QStringLiteral("SetTopicInfo vor Init"));
    }
    if (!FState->WindowTypes.contains(window, Qt::CaseInsensitive)) {
        // A page in a window type the option file does not list: the panel stays unset.
        throw Exception(
            QStringLiteral("Der Fenstertyp \"%1\" ist in der Hilfe-Datei nicht aufgeführt").arg(window));
    }
    const QString topicPath = QStringLiteral("/html/") + topic + QStringLiteral(".htm");
    QWidget* showing = FContext.HelpWindow;
    QWidget* requested = winHandle(FState->Prefix, window);
    // Has to run before FixFirstPage: both take a MainHelpWindow of null as the sign for the help
    // file's first page, and FixFirstPage fills it.
    ActivateShowingWindow(showing, requested, window, topicPath);
    FTopic = topic;
    // When the requested type has no window yet, the panel works with the main window's type.
    TakeWindowType(requested ? window : FState->MainWindowType);
    if (FWindowType.isEmpty()) {
        FWindowType = window;
    }
    ReadWindowOptions();
    if (FState->MainHelpWindow) {
        FState->RunProjectMacros = false;
    } else {
        FixFirstPage();
    }
    // The strip stands for its label and buttons here: BuildStrips creates them together, so they
    // can be dereferenced once it exists.
    const bool shown = FState->BrowseSequences && FPnBrowse &&
                       FState->BrowseSequences->UpdateButtons(topic, *FTxtBrowseName, *FBtnBrowseNext,
                                                              *FBtnBrowsePrev, *FBtnBrowseStart);
    if (FPnBrowse) {
        FPnBrowse->setVisible(shown);
    }
    if (FHelpWindow) {
        // From here on scripts go to the page in the help window's own view instead of the one
        // from the context.
        FPage = FHelpWindow->View()->page();
    }
    FState->Annotations.LoadAnnotations(FState->Path);
    HookPanelWindow(*this);
    WatchMainView(*this);
    FWindowHooks = SubclassPanelWindows(*this);
    TakeHelpMenu();
    if (FHelpWindow && FBtnBrowseNext) {
        SyncBrowseMenuItems(*FHelpWindow->HelpMenu(), *FBtnBrowseNext, *FBtnBrowsePrev);
    }
    InstallMessageHook();
    PostUpdateTocButtons();
}

void TAcXFrmZmkTopPanel::TakeHelpMenu()
{
    if (FMenuTaken || !FHelpWindow) {
        return;
    }
    // Set only once a help window is there, so a call that came too early does not use up the
    // single adaptation.
    FMenuTaken = true;
    QTabWidget* tabs = FHelpWindow->NavigationPane();
    // A navigation pane without tabs is passed as null.
    AdaptHelpMenu(*FHelpWindow->HelpMenu(), tabs->count() > 0 ? tabs : nullptr, FState->BrowseSequences.get(),
                  FBrowseMenu);
}

const QStringList& TAcXFrmZmkTopPanel::TocTargets()
{
    // Read at the first use and then kept. Asking before the contents file is known would keep the
    // list made from an empty text, so the first call has to come after SetTopicInfo.
    if (!FTocTargets) {
        QString path = FState ? FState->TocFile : QString();
        // Paths inside the help file start at its root: "toc.hhc" is read as "/toc.hhc".
        if (!path.isEmpty() && !path.startsWith(QLatin1Char('/'))) {
            path.prepend(QLatin1Char('/'));
        }
        FTocTargets = LoadTocTargets(path.isEmpty() ? QString() : FState->Storage.ReadText(path));
    }
    return *FTocTargets;
}

QString TAcXFrmZmkTopPanel::SelectedTocTarget()
{
    // Without a selected entry the current item is null, and the target comes back empty.
    return FHelpWindow ? TocItemTarget(TocTargets(), FHelpWindow->ContentsTree()->currentItem()) : QString();
}

QString TAcXFrmZmkTopPanel::NextTocTarget()
{
    return FHelpWindow ? TocItemTarget(TocTargets(), TocNextItem(FHelpWindow->ContentsTree()->currentItem()))
                       : QString();
}

QString TAcXFrmZmkTopPanel::PreviousTocTarget()
{
    return FHelpWindow
               ? TocItemTarget(TocTargets(), TocPreviousItem(FHelpWindow->ContentsTree()->currentItem()))
               : QString();
}

void TAcXFrmZmkTopPanel::ShowNextTocTopic()
{
    ShowTocTarget(NextTocTarget());
}

void TAcXFrmZmkTopPanel::ShowPreviousTocTopic()
{
    ShowTocTarget(PreviousTocTarget());
}

void TAcXFrmZmkTopPanel::ShowTocTarget(const QString& target)
{
    // Entries without a page, such as plain headings, have an empty target and leave the shown
    // topic alone.
    if (!target.isEmpty()) {
        DisplayTopic(target, QString());
    }
}

void TAcXFrmZmkTopPanel::PostUpdateTocButtons()
{
    // Runs when control is back in the event loop. With the panel's own timer as context the call
    // is dropped if the panel is destroyed before that.
    QTimer::singleShot(0, &FTocTimer, [this] { UpdateTocButtons(); });
}

void TAcXFrmZmkTopPanel::UpdateTocButtons()
{
    if (!FHelpWindow) {
        return;
    }
    QTreeWidgetItem* current = FHelpWindow->ContentsTree()->currentItem();
    // Only the place in the tree counts, so a command can be enabled although the neighbouring
    // entry has no page to show.
    const bool next = TocNextItem(current) != nullptr;
    const bool previous = TocPreviousItem(current) != nullptr;
    // Toolbar button and menu entry carry the same command id and are kept alike; a window may
    // lack either.
    for (const auto& [command, enabled] : {std::pair{hcTocNext, next}, std::pair{hcTocPrev, previous}}) {
        if (QAction* button = toolbarCommand(*FHelpWindow->ToolBar(), command)) {
            button->setEnabled(enabled);
        }
        if (QAction* entry = FindMenuCommand(*FHelpWindow->HelpMenu(), command)) {
            entry->setEnabled(enabled);
        }
    }
}

void TAcXFrmZmkTopPanel::PopupStandardMenu(const QPoint& global)
{
    auto* menu = new QMenu(DialogOwner());
    menu->setObjectName(QStringLiteral("PMStandard"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu stays open after this method has returned, so an entry can be chosen when the panel
    // no longer exists. The weak pointer expires with the panel, and the entry then does nothing.
    const std::weak_ptr<bool> alive = FAlive;
    const auto add = [&](const char* name, const QString& caption, std::function<void()> run) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        QObject::connect(item, &QAction::triggered, menu, [alive, run] {
            if (!alive.expired()) {
                run();
            }
        });
    };
    // The page can vanish independently of the panel, so it has a guard of its own.
    const QPointer<QWebEnginePage> page = FPage;
    const auto pageAction = [page](QWebEnginePage::WebAction action) {
        return [page, action] {
            if (page) {
                page->triggerAction(action);
            }
        };
    };
    add("MIStdGoBack", QStringLiteral("Zurück"), pageAction(QWebEnginePage::Back));
    add("MIStdGoForward", QStringLiteral("Vorwärts"), pageAction(QWebEnginePage::Forward));
    menu->addSeparator();
    add("MIStdSelectAll", QStringLiteral("Alles auswählen"), pageAction(QWebEnginePage::SelectAll));
    menu->addSeparator();
    add("MIStdPrint", QStringLiteral("Drucken ..."), [this] { PrintCurrentTopic(PrintSourceOf(*this)); });
    add("MIStdPreview", QStringLiteral("Druckvorschau ..."),
        [this] { PreviewCurrentTopic(PrintSourceOf(*this)); });
    add("MIStdRefresh", QStringLiteral("Aktualisieren"), pageAction(QWebEnginePage::Reload));
    menu->addSeparator();
    add("MIStdAnnotate", QStringLiteral("Anmerken ..."), [this] { AnnotateTopic(); });
    // popup() returns at once, unlike exec(); the menu deletes itself on closing.
    menu->popup(global);
}

void TAcXFrmZmkTopPanel::PopupTreeMenu(const QPoint& global)
{
    auto* menu = new QMenu(DialogOwner());
    menu->setObjectName(QStringLiteral("PMTreeView"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // As in the page's menu, this keeps entries from reaching a destroyed panel, here above all
    // the two that print from the contents.
    const std::weak_ptr<bool> alive = FAlive;
    const auto add = [&](const char* name, const QString& caption, std::function<void()> run) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        QObject::connect(item, &QAction::triggered, menu, [alive, run] {
            if (!alive.expired()) {
                run();
            }
        });
    };
    const QPointer<THelpWindow> window = FHelpWindow;
    const auto command = [window](int id) {
        return [window, id] {
            if (window) {
                // Opening and closing the tree is left to the help window, which gets the command
                // posted.
                window->PostCommand(id);
            }
        };
    };
    add("MITVAllOpen", QStringLiteral("Alle öffnen"), command(hcOpenAll));
    add("MITVAllClose", QStringLiteral("Alle schließen"), command(hcCloseAll));
    menu->addSeparator();
    add("MITVPreview", QStringLiteral("Druckvorschau ..."), [this] { PreviewFromToc(PrintSourceOf(*this)); });
    add("MITVPrint", QStringLiteral("Drucken ..."), [this] { ::PrintFromToc(PrintSourceOf(*this)); });
    menu->popup(global);
}

void TAcXFrmZmkTopPanel::AdaptPage()
{
    if (FPage) {
        // The element id tells the script which object in the page stands for this panel.
        FPage->runJavaScript(PageAdaptScript(FContext.ElementId), QWebEngineScript::MainWorld);
    }
}

void TAcXFrmZmkTopPanel::PageCall(const QString& method, const QStringList& arguments)
{
    if (method == QLatin1String("PageContextMenu")) {
        // The event's position is relative to the page and is mapped through the view. Without a
        // help window it is used as it is.
        QWidget* view = FHelpWindow ? static_cast<QWidget*>(FHelpWindow->View()) : nullptr;
        const QPoint at(FEvent.X, FEvent.Y);
        // A link to a popup needs both state and page; if one is missing the call passes the
        // remaining tests and does nothing.
        PopupStandardMenu(view ? view->mapToGlobal(at) : at);
    } else if (method == QLatin1String("PopupLink") && FState && FPage) {
        TPopupTrigger trigger;
        trigger.Page = FPage;
        trigger.HasEvent = FEvent.Valid;
        trigger.X = FEvent.X;
        trigger.Y = FEvent.Y;
        trigger.Source = FEvent.Source;
        // The links are wired only after a popup was really shown.
        if (FState->Popups().Texts().ShowPopup(trigger, arguments.value(0))) {
            FPage->runJavaScript(WirePopupLinksScript(), QWebEngineScript::MainWorld);
        }
    } else if (method == QLatin1String("PageClick")) {
        HidePopupNow();
    }
}

void TAcXFrmZmkTopPanel::CopyTopic()
{
    const QPointer<QWebEnginePage> page = FPage;
    if (!page) {
        return;
    }
    // The script answers later, possibly after the panel is gone, so the callback captures nothing
    // of it. An answer that is not a list of two parts leaves the clipboard untouched.
    page->runJavaScript(CopyTopicScript(), QWebEngineScript::MainWorld, [](const QVariant& parts) {
        const QVariantList list = parts.toList();
        if (list.size() == 2) {
            PutHtmlOnClipboard(list[0].toString(), list[1].toString());
        }
    });
}

// Settles a page that appears in the wrong window. If it is in the right one, that window or the
// one waiting for activation comes to the front. Otherwise the topic is sent on to its own window
// type, and the window to activate is remembered for the call that the new page makes.
void TAcXFrmZmkTopPanel::ActivateShowingWindow(QWidget* showing, QWidget* requested, const QString& window,
                                               const QString& topicPath)
{
    if (showing == requested) {
        activate(FState->PendingActivation ? FState->PendingActivation.data() : requested);
        // The waiting activation is good for one time; left in place it would bring the old window
        // forward with later pages too.
        FState->PendingActivation = nullptr;
        return;
    }
    // The page is shown in a window of another type than its own.
    auto* helpWindow = qobject_cast<THelpWindow*>(showing);
    const QString showingType = helpWindow ? helpWindow->TypeName() : QString();
    if (!helpWindow || !FState->WindowTypes.contains(showingType, Qt::CaseInsensitive)) {
        throw Exception(QStringLiteral("Das Fenster der Seite hat keinen der Fenstertypen der Hilfe-Datei"));
    }
    // Later pages: the showing window goes back to what it had before and the topic opens in its
    // own type. When the type names agree there is nothing to move.
    if (FState->MainHelpWindow) {
        if (window.compare(showingType, Qt::CaseInsensitive) != 0) {
            PostBack(helpWindow);
            PostDisplayTopic(topicPath, window);
        }
    } else {
        // First page: the main window has nothing to go back to, so its default file is requested
        // first and the topic after it. The messages are posted in this order.
        const HH_WINTYPEA* type = winType(FState->Prefix + QStringLiteral(">") + showingType);
        const QString defaultFile = type && type->pszFile ? QString::fromUtf8(type->pszFile) : QString();
        PostDisplayTopic(
            defaultFile.startsWith(QLatin1Char('/')) ? defaultFile : QLatin1Char('/') + defaultFile,
            FState->MainWindowType);
        PostDisplayTopic(topicPath, window);
    }
    FState->PendingActivation = requested;
}

// Asks HTML Help which window really belongs to topic and type. The record's type name and window
// win over the given ones; where they are missing, the given name and the context's window are
// used.
void TAcXFrmZmkTopPanel::TakeWindowType(const QString& window)
{
    const HH_WINTYPEA* record =
        winType(FState->Prefix + QStringLiteral("/html/") + FTopic + QStringLiteral(".htm>") + window);
    if (!record) {
        FWindowType = window;
        FHelpWindow = qobject_cast<THelpWindow*>(FContext.HelpWindow.data());
        return;
    }
    FWindowType = record->pszType ? QString::fromUtf8(record->pszType) : window;
    FHelpWindow = qobject_cast<THelpWindow*>(record->hwndHelp);
    if (!FHelpWindow) {
        FHelpWindow = qobject_cast<THelpWindow*>(FContext.HelpWindow.data());
    }
}

void TAcXFrmZmkTopPanel::ReadWindowOptions()
{
    // Each window type has its own section in the option file, such as "winclass-main"; missing
    // entries give the defaults here.
    const QString section = QStringLiteral("winclass-") + FWindowType;
    FUserBtnFlat = FState->Options.ReadFlag(section, QStringLiteral("UserBtnFlat"), false);
    FImagePosition = FState->Options.ReadInteger(section, QStringLiteral("ImagePosition"), 0);
    if (FImagePosition < 0 || FImagePosition > 3) {
        FImagePosition = 0;  // the picture sits left, above, right or below
    }
    FBrowseBtnFlat = FState->Options.ReadFlag(section, QStringLiteral("BrowseBtnFlat"), false);
    FBrowseMenu = FState->Options.ReadFlag(section, QStringLiteral("BrowseMenu"), false);
    for (TImgButton* button : {FBtnBrowseStart, FBtnBrowsePrev, FBtnBrowseNext}) {
        if (button) {
            button->setFlat(FBrowseBtnFlat);
        }
    }
}

void TAcXFrmZmkTopPanel::FixFirstPage()
{
    FState->MainHelpWindow = winHandle(FState->Prefix, FState->MainWindowType);
    if (const HH_WINTYPEA* main = winType(FState->Prefix + QStringLiteral(">") + FState->MainWindowType)) {
        FState->HelpTitle = main->pszCaption ? QString::fromUtf8(main->pszCaption) : QString();
        // The contents file is named behind the last colon: "help.chm::/toc.hhc" gives "/toc.hhc".
        // A name without a colon is taken whole.
        FState->TocFile =
            TextAfterLast(main->pszToc ? QString::fromUtf8(main->pszToc) : QString(), QLatin1Char(':'));
    }
    // Only noted here; the macros run in EndBody, when the page's body is complete.
    FState->RunProjectMacros = true;
    if (!FState->MainHelpWindow) {
        // Without a help window of the main type this page stands for it.
        FState->MainHelpWindow =
            FHelpWindow ? static_cast<QWidget*>(FHelpWindow.data()) : FContext.StripArea.data();
    }
}

// Runs from the widest scope to the narrowest: project, window, topic. The user buttons follow the
// macros, because macros can change the set of buttons, and the page is adapted last.
void TAcXFrmZmkTopPanel::EndBody()
{
    if (FTopic.isEmpty() || !FState) {
        return;  // without SetTopicInfo the panel has no page to adapt
    }
    if (FState->RunProjectMacros) {
        FState->RunProjectMacros = false;  // once: a second EndBody of this page does not run it again
        RunProjectMacros(this);
    }
    QWidget* known = FHelpWindow ? static_cast<QWidget*>(FHelpWindow.data()) : FContext.StripArea.data();
    // The list is shared by all panels, so the window macros run for the first page in a window
    // and not again with every topic. The window is entered before they run.
    if (known && !gKnownHelpWindows.contains(known)) {
        gKnownHelpWindows.append(known);
        RunWindowMacros(this, FWindowType);
    }
    if (FState->Annotations.FindAnnotation(FTopic)) {
        AddPaperclip();
    }
    RunTopicStartMacros(this, FTopic);
    CreateUserButtons();
    AdaptPage();
}

// True means that the dialog was opened, not that anything was saved; the outcome arrives in the
// callback.
bool TAcXFrmZmkTopPanel::AnnotateTopic()
{
    if (!FState || FTopic.isEmpty()) {
        return false;
    }
    // Loaded before the search, so the record comes from this reading and the dialog starts with
    // its text.
    FState->Annotations.LoadAnnotations(FState->Path);
    const TAnnotateText* record = FState->Annotations.FindAnnotation(FTopic);
    const std::weak_ptr<bool> alive = FAlive;
    TDlgAnnotate::Instance().Execute(DialogOwner(), record ? record->Text : QString(),
                                     [this, alive](int result, const QString& text) {
                                         if (!alive.expired()) {
                                             AnnotationDone(result, text);
                                         }
                                     });
    return true;
}

// OK stores the text and No deletes the annotation. The record is searched anew, since a pointer
// from the time the dialog was opened might no longer be valid.
void TAcXFrmZmkTopPanel::AnnotationDone(int result, const QString& text)
{
    if ((result != mrOk && result != mrNo) || !FState) {
        return;  // cancelled: nothing changes
    }
    TAnnotations& annotations = FState->Annotations;
    TAnnotateText* record = annotations.FindAnnotation(FTopic);
    if (result == mrOk) {
        if (!record) {
            record = annotations.AddAnnotation(FTopic);
            // Only a new annotation needs the mark; an existing one has it from EndBody.
            AddPaperclip();
        }
        record->Text = text;
    } else {
        RemovePaperclip();
        annotations.DeleteAnnotation(record);
    }
    try {
        // The records in memory and the mark in the page have changed by now, and a failure here
        // does not take that back; the user is told the file and the cause.
        annotations.SaveAnnotations();
    } catch (const EAnnotationFileKept& error) {
        ShowSaveFailure(annotations.AnnotationFile(),
                        error.Message() + QStringLiteral(" Sie bleibt unverändert."));
    } catch (const EStreamError& error) {
        ShowSaveFailure(annotations.AnnotationFile(), error.Message());
    }
}

void TAcXFrmZmkTopPanel::ShowSaveFailure(const QString& file, const QString& reason) const
{
    TExtDialog dialog(DialogOwner());
    dialog.DialogType = mtWarning;
    dialog.Title = QStringLiteral("Anmerkung nicht gespeichert!");
    dialog.Info =
        QStringList{QStringLiteral("Die Anmerkung konnte nicht in der Datei"), QStringLiteral("\"%s\""),
                    QStringLiteral("gespeichert werden:"), QStringLiteral("%s")};
    // The two values fill the "%s" places in order: the file first, then the reason.
    dialog.ExecuteFmt({file, reason});
}

void TAcXFrmZmkTopPanel::AddPaperclip() const
{
    if (FPage) {
        // The element id goes in as a quoted literal, so the link can find the panel again. The
        // script leaves a page alone that already has the mark, so a repeated call adds no second
        // one.
        FPage->runJavaScript(QString::fromUtf8(kAddPaperclip).arg(scriptText(FContext.ElementId)),
                             QWebEngineScript::MainWorld);
    }
}

void TAcXFrmZmkTopPanel::RemovePaperclip() const
{
    if (FPage) {
        FPage->runJavaScript(QString::fromUtf8(kRemovePaperclip), QWebEngineScript::MainWorld);
    }
}

void TAcXFrmZmkTopPanel::CreateUserButtons()
{
    if (!FPnUserButtons) {
        return;
    }
    // The old buttons are deleted at once and not later, so this must not run from inside the
    // click of one of them; UserButtonClick takes care of that.
    for (TImgButton* old : FPnUserButtons->findChildren<TImgButton*>(Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    const QString scope = FWindowType;
    const bool any = FState->MacroButtons.CreateButtons(scope, *FPnUserButtons, FUserBtnFlat, FImagePosition,
                                                        [this](const QString& id) { UserButtonClick(id); });
    if (any) {
        FPnUserButtons->show();
        FState->MacroButtons.ArrangeButtons(scope, *FPnUserButtons);
    } else {
        FPnUserButtons->hide();
    }
}

void TAcXFrmZmkTopPanel::UserButtonClick(const QString& id)
{
    const TMacroBtn* record = FState ? FState->MacroButtons.Find(FWindowType, id) : nullptr;
    // The button may outlive its record, for instance after a macro removed it; the click then
    // does nothing.
    if (!record) {
        return;
    }
    // After the click has returned: the macro may build the buttons again.
    const QString macro = record->Macro;
    // The strip is the context, so the call is dropped when the strip is destroyed first. The
    // macro text was copied because the record may be gone by then. This runs outside Call, so
    // exceptions need their own handler.
    QTimer::singleShot(0, FPnUserButtons, [this, macro] {
        try {
            ExecMacro(macro);
        } catch (const std::exception& error) {
            qCWarning(lcTopPanel) << "Das Makro" << macro << "der Schaltfläche schlug fehl:" << error.what();
        }
    });
}

void TAcXFrmZmkTopPanel::ExecMacro(const QString& macro)
{
    gMacroContext = mcInteractive;
    // Cleared before the line runs and read after it, so several changes in one macro line lead to
    // a single rebuild.
    FButtonsChanged = false;
    RunMacroLine(this, macro);
    if (FButtonsChanged && FState) {
        CreateUserButtons();
    }
}

// Puts the given HTML into the page of another window type. If that window is open, its body is
// replaced in place and the panel goes on working with that page; otherwise the topic is requested
// by a posted message and nothing else is changed.
void TAcXFrmZmkTopPanel::Show(const QString& chmFile, const QString& window, const QString&,
                              const QString& htmlText)
{
    StopPopupTimer();
    const QString path = HelpFilePathOf(chmFile, FContext.HelpFile);
    const HH_WINTYPEA* target = winType(path + QStringLiteral(">") + window);
    QWidget* targetHelp = target ? target->hwndHelp : nullptr;
    if (FState) {
        // Set before the move, so the next page that appears in its proper window brings the
        // target to the front.
        FState->PendingActivation = targetHelp;
    }
    auto* showing = qobject_cast<THelpWindow*>(FContext.HelpWindow.data());
    // A window of the help file that shows this page but is not the wanted one goes back to its
    // former page.
    if (showing && FState && FState->WindowTypes.contains(showing->TypeName(), Qt::CaseInsensitive) &&
        showing->TypeName().compare(window, Qt::CaseInsensitive) != 0) {
        PostBack(showing);
    }
    auto* targetWindow = qobject_cast<THelpWindow*>(targetHelp);
    if (!targetWindow) {
        // The window type is not open: its page comes by displaying the location.
        const int separator = chmFile.indexOf(QStringLiteral("::"));
        if (FState && separator >= 0) {
            // The prefix is added again when posting, so only the part behind "::" is passed on:
            // "a.chm::/html/x.htm" gives "/html/x.htm".
            PostDisplayTopic(chmFile.mid(separator + 2), window);
        }
        return;
    }
    // Selects the state of the target's help file, which may differ from the one used above. It
    // throws when the address names no file, and then the page stays untouched.
    Init(chmFile);
    FPage = targetWindow->View()->page();
    const QString body = DescrambleText(htmlText.toLatin1());
    // The new body's inline scripts run as the page's own would.
    FPage->runJavaScript(
        QStringLiteral("document.body.innerHTML = %1;"
                       "Array.prototype.forEach.call(document.body.getElementsByTagName('SCRIPT'),"
                       " function (s) { if (!s.src) { (0, eval)(s.text); } });")
            .arg(scriptText(body)));
}

// Needs the state, which the callers have checked. The message is handled after the current call
// is over; without a message window the request is dropped.
void TAcXFrmZmkTopPanel::PostDisplayTopic(const QString& location, const QString& windowType) const
{
    QString text = FState->Prefix + location;
    if (!windowType.isEmpty()) {
        text += QLatin1Char('>') + windowType;
    }
    if (MsgFormAvailable()) {
        PostMsgFormMessage(new TMsgFormMessage(WM_ZMK_DISPLAYTOPIC, text.toUtf8()));
    }
}

void TAcXFrmZmkTopPanel::PostBack(QWidget* helpWindow) const
{
    QPointer<THelpWindow> window = qobject_cast<THelpWindow*>(helpWindow);
    // Going back is postponed because the call comes from the page that this replaces. The window
    // may close in the meantime, hence the guarded pointer.
    QTimer::singleShot(0, [window] {
        if (window) {
            window->DoAction(HHACT_BACK);
        }
    });
}

void TAcXFrmZmkTopPanel::ClickBrowseButton(bool next)
{
    TImgButton* button = next ? FBtnBrowseNext : FBtnBrowsePrev;
    // Acts like a click on the button and keeps to the same limits. isHidden() asks about the bar
    // itself, so it still counts as shown while only its window is hidden.
    if (button && FPnBrowse && !FPnBrowse->isHidden() && button->isEnabled()) {
        BrowseClicked(*button);
    }
}

void TAcXFrmZmkTopPanel::DisplayTopic(const QString& topic, const QString& window)
{
    if (!FState) {
        throw Exception(QStringLiteral("DisplayTopic vor Init"));
    }
    // The bytes are kept in a variable because the call below receives only their pointer. Unlike
    // PostDisplayTopic, this runs at once.
    const QByteArray location = TopicLocation(FState->Prefix, topic, window).toUtf8();
    HtmlHelpRuntime().HtmlHelpA(MsgFormAvailable() ? &MsgForm() : nullptr, location.constData(),
                                HH_DISPLAY_TOPIC, 0);
}

void TAcXFrmZmkTopPanel::BrowseClicked(const TImgButton& button)
{
    // The button carries its topic in this property; without one the click has no effect.
    const QString topic = button.property("HelpKeyword").toString();
    if (!topic.isEmpty()) {
        DisplayTopic(topic, FWindowType);
    }
}

void RegisterTopPanelClass()
{
    // The runtime calls this function for a page object with the class id and owns the panel it
    // returns.
    RegisterPageControl(kTopPanelClassId, [](const TPageControlContext& context) {
        return std::make_unique<TAcXFrmZmkTopPanel>(context);
    });
}

namespace {

// ZmkTools offers its panel to the runtime's pages as soon as it is loaded.
const bool kRegistered = (RegisterTopPanelClass(), true);

}  // namespace
