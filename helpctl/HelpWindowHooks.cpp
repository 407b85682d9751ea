/*
 * Ties a top panel to the help window around its page through signal connections, a window type
 * record sent to the runtime and an event filter. HookPanelWindow restores the placement and
 * connects the window's signals once, while WatchMainView links the end of the main page view to
 * CloseAllPanels, which closes the windows and releases all state. The filter made by
 * SubclassPanelWindows works only while the caller keeps the returned object. A panel without a
 * help window is passed over throughout.
 */
#include "helpctl/HelpWindowHooks.h"

#include "helpctl/HelpFileState.h"
#include "helpctl/HelpState.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/ImageStuff.h"
#include "helpctl/MacroAccelerators.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/MsgForm.h"
#include "helpctl/TopPanel.h"
#include "helpctl/TopPanels.h"
#include "helpctl/WindowPlacements.h"
#include "platform/htmlhelp/HelpWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVariant>
#include <QWebEngineView>

namespace {

// Property set on a help window once its signals are connected, so the mark lives and dies with
// the window.
constexpr char kHooked[] = "ZmkPlacementHooked";

// The window type's tool bar notifications go to the message window, with
// the help window as the notification id.
void registerTracking(THelpWindow& window, const QString& prefix, const QString& typeName)
{
    if (!MsgFormAvailable()) {
        return;
    }
    // Prefix already ends in "::", so the file a.chm and the type main give "a.chm::>main".
    const QByteArray url = (prefix + QStringLiteral(">") + typeName).toUtf8();
    HH_WINTYPEA* reported = nullptr;
    HtmlHelpRuntime().HtmlHelpA(&MsgForm(), url.constData(), HH_GET_WIN_TYPE,
                                reinterpret_cast<DWORD_PTR>(&reported));
    if (!reported) {
        return;
    }
    // A separate record is filled rather than the reported one changed. fsValidMembers limits the
    // update to the properties and the tool bar flags, and the tracking bit is added to the
    // properties already there.
    HH_WINTYPEA record;
    record.fUniCodeStrings = reported->fUniCodeStrings;
    record.pszType = reported->pszType;
    record.fsValidMembers = HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_TB_FLAGS;
    record.fsWinProperties = reported->fsWinProperties | HHWIN_PROP_TRACKING;
    record.fsToolBarFlags = reported->fsToolBarFlags;
    record.pszJump1 = reported->pszJump1;
    record.pszJump2 = reported->pszJump2;
    record.pszUrlJump1 = reported->pszUrlJump1;
    record.pszUrlJump2 = reported->pszUrlJump2;
    record.idNotify = reinterpret_cast<UINT_PTR>(&window);
    record.hwndCaller = &MsgForm();
    const QByteArray file = prefix.toUtf8();
    HtmlHelpRuntime().HtmlHelpA(&MsgForm(), file.constData(), HH_SET_WIN_TYPE,
                                reinterpret_cast<DWORD_PTR>(&record));
}

// After the main help window closes, the next page starts afresh.
void resetHelpState(const QString& helpFile)
{
    gSuppressLeaveMacros = true;
    ClearWindowPlacements();
    ButtonImages().Clear();
    ToolBarImages().Clear();
    // The state is looked up by path when the window closes, not kept by reference: it may have
    // been released since the window was hooked. In that case the lookup makes a new, empty one.
    THelpFileState& state = HelpFileStateFor(helpFile);
    state.Accelerators.Clear();
    state.Marks.Clear();
    state.MacroMenus.ResetMacroMenus();
}

void watchWindow(THelpWindow& window, const QString& typeName, const QString& helpFile, QWidget* mainWindow)
{
    // The panel hook can run again for a window already connected; without this test a repeated
    // run would add connections and save the placement several times per move.
    if (window.property(kHooked).toBool()) {
        return;
    }
    window.setProperty(kHooked, true);
    THelpWindow* self = &window;
    // The lambdas hold copies of the names, so they do not depend on the panel that hooked the
    // window. With the window as context the connections end with it.
    QObject::connect(&window, &THelpWindow::MoveSizeEnded, &window,
                     [self, typeName, helpFile] { SaveWindowPlacement(*self, typeName, helpFile); });
    // Fixed at the first hooking: a main window set later is not noticed by this connection. If
    // the main window is destroyed, the pointer turns null and no longer matches.
    const QPointer<QWidget> main = mainWindow;
    QObject::connect(&window, &THelpWindow::Closing, &window, [self, typeName, helpFile, main] {
        // Saving comes before the reset, which clears the cached placements.
        SaveWindowPlacement(*self, typeName, helpFile);
        if (self == main) {
            resetHelpState(helpFile);
        }
    });
}

}  // namespace

void HookPanelWindow(TAcXFrmZmkTopPanel& panel)
{
    THelpWindow* window = panel.HelpWindow();
    THelpFileState* state = panel.State();
    if (!window || !state) {
        return;
    }
    const QString& typeName = panel.WindowTypeName();
    // This has to run before the window joins the known ones, otherwise its placement is not
    // restored. The list is only read here.
    if (!gKnownHelpWindows.contains(window)) {
        RestoreWindowPlacement(*window, typeName, state->Path);
    }
    watchWindow(*window, typeName, state->Path, state->MainHelpWindow);
    registerTracking(*window, state->Prefix, typeName);
    ToolBarImages().AttachToToolbar(*window->ToolBar());
}

void WatchMainView(TAcXFrmZmkTopPanel& panel)
{
    THelpWindow* window = panel.HelpWindow();
    THelpFileState* state = panel.State();
    // The first view wins: while MainViewWindow is alive, further panels change nothing. Type
    // names are compared without regard to case.
    if (!window || !state || state->MainViewWindow ||
        panel.WindowTypeName().compare(state->MainWindowType, Qt::CaseInsensitive) != 0) {
        return;
    }
    state->MainViewWindow = window->View();
    state->MainViewWatch = std::make_unique<QObject>();
    QObject* watch = state->MainViewWatch.get();
    // The view goes while its window is destroyed: the other windows close
    // once that is over. Releasing the state drops the pending close.
    QObject::connect(window->View(), &QObject::destroyed, watch,
                     [watch] { QTimer::singleShot(0, watch, &CloseAllPanels); });
}

void CloseAllPanels()
{
    // Closing a window can lead back here. The flag turns such a nested call into a no-op, and the
    // guard resets it on leaving, even by an exception.
    static bool running = false;
    if (running) {
        return;
    }
    const QScopedValueRollback<bool> guard(running, true);
    // The windows are gathered before the first one closes, because closing may change the list of
    // panels. Panels on windows A, B, A in order of creation give A, B: read from the end, with
    // the second A skipped. A window destroyed along the way reads as null.
    QList<QPointer<QWidget>> windows;
    const QList<ITopPanel*> panels = TopPanels();
    for (auto panel = panels.crbegin(); panel != panels.crend(); ++panel) {
        if (QWidget* window = (*panel)->HelpWindow(); window && !windows.contains(window)) {
            windows.append(window);
        }
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window) {
            window->close();
        }
    }
    // Also destroys the view watches, and with them a close queued when the main view went during
    // the loop.
    ReleaseHelpState();
}

void RememberPanelPlacement(const TAcXFrmZmkTopPanel& panel)
{
    if (panel.HelpWindow() && panel.State()) {
        RememberWindowPlacement(*panel.HelpWindow(), panel.WindowTypeName(), panel.State()->Path);
    }
}

namespace {

class TPanelWindowFilter : public QObject {
public:
    explicit TPanelWindowFilter(TAcXFrmZmkTopPanel& panel) : FPanel(panel) {}

protected:
    // Returning true swallows the event, false lets the widget handle it as usual. The window is
    // asked for anew at every event, so a panel that has lost its window filters nothing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        THelpWindow* window = FPanel.HelpWindow();
        if (!window) {
            return false;
        }
        if (watched == window->ToolBar()) {
            return IsRightClick(*event);
        }
        QTreeWidget* tree = window->ContentsTree();
        // A scroll area gets its mouse events at the viewport but its key events at the tree
        // itself, hence the two separate tests.
        if (watched == tree->viewport()) {
            return TreeMouse(*tree, *event);
        }
        if (watched == tree) {
            TreeKey(*event);
        }
        return false;
    }

private:
    static bool IsRightClick(const QEvent& event)
    {
        // A context menu event can come from the keyboard as well as the mouse, so it counts
        // without a look at any button.
        if (event.type() == QEvent::ContextMenu) {
            return true;
        }
        const bool mouse = event.type() == QEvent::MouseButtonPress ||
                           event.type() == QEvent::MouseButtonRelease ||
                           event.type() == QEvent::MouseButtonDblClick;
        return mouse && static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
    }

    bool TreeMouse(QTreeWidget& tree, const QEvent& event)
    {
        if (event.type() == QEvent::MouseButtonRelease &&
            static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton) {
            // Posted rather than done at once, and the event goes on, so that the tree can first
            // move its selection.
            FPanel.PostUpdateTocButtons();
            return false;
        }
        if (!IsRightClick(event)) {
            return false;
        }
        // Press, double click and context menu event are swallowed without effect; only the
        // release opens the menu, so one click shows it once.
        if (event.type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<const QMouseEvent&>(event).position().toPoint();
            FPanel.PopupTreeMenu(tree.viewport()->mapToGlobal(at));
        }
        return true;
    }

    void TreeKey(const QEvent& event)
    {
        if (event.type() == QEvent::KeyPress) {
            FPanel.StopTocTimer();
        } else if (event.type() == QEvent::KeyRelease) {
            const quint16 key = VirtualKeyOf(static_cast<const QKeyEvent&>(event).key());
            // Virtual key codes 33 to 40 run from PgUp to the down arrow. Another key, such as 65
            // for A, stops the timer when pressed but does not start it on release.
            if (key >= 33 && key <= 40) {
                FPanel.PostUpdateTocButtons();
                FPanel.StartTocTimer();
            }
        }
    }

    // Held by reference: the panel must outlive the filter.
    TAcXFrmZmkTopPanel& FPanel;
};

}  // namespace

std::unique_ptr<QObject> SubclassPanelWindows(TAcXFrmZmkTopPanel& panel)
{
    THelpWindow* window = panel.HelpWindow();
    if (!window) {
        return nullptr;
    }
    // One filter serves three widgets. installEventFilter takes no ownership, and destroying the
    // filter removes it from all of them.
    auto filter = std::make_unique<TPanelWindowFilter>(panel);
    window->ToolBar()->installEventFilter(filter.get());
    window->ContentsTree()->installEventFilter(filter.get());
    window->ContentsTree()->viewport()->installEventFilter(filter.get());
    return filter;
}
