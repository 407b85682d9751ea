#include "helpctl/HelpWindowHooks.h"

#include "helpctl/HelpFileState.h"
#include "helpctl/HelpState.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/ImageStuff.h"
#include "helpctl/MsgForm.h"
#include "helpctl/TopPanel.h"
#include "helpctl/WindowPlacements.h"
#include "platform/htmlhelp/HelpWindow.h"

#include <QPointer>
#include <QVariant>

namespace {

constexpr char kHooked[] = "ZmkPlacementHooked";

// The window type's tool bar notifications go to the message window, with
// the help window as the notification id.
void registerTracking(THelpWindow& window, const QString& prefix, const QString& typeName)
{
    if (!MsgFormAvailable()) {
        return;
    }
    const QByteArray url = (prefix + QStringLiteral(">") + typeName).toUtf8();
    HH_WINTYPEA* reported = nullptr;
    HtmlHelpRuntime().HtmlHelpA(&MsgForm(), url.constData(), HH_GET_WIN_TYPE,
                                reinterpret_cast<DWORD_PTR>(&reported));
    if (!reported) {
        return;
    }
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
void resetHelpState()
{
    ClearWindowPlacements();
    ButtonImages().Clear();
    ToolBarImages().Clear();
}

void watchWindow(THelpWindow& window, const QString& typeName, const QString& helpFile, QWidget* mainWindow)
{
    if (window.property(kHooked).toBool()) {
        return;
    }
    window.setProperty(kHooked, true);
    THelpWindow* self = &window;
    QObject::connect(&window, &THelpWindow::MoveSizeEnded, &window,
                     [self, typeName, helpFile] { SaveWindowPlacement(*self, typeName, helpFile); });
    const QPointer<QWidget> main = mainWindow;
    QObject::connect(&window, &THelpWindow::Closing, &window, [self, typeName, helpFile, main] {
        SaveWindowPlacement(*self, typeName, helpFile);
        if (self == main) {
            resetHelpState();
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
    if (!gKnownHelpWindows.contains(window)) {
        RestoreWindowPlacement(*window, typeName, state->Path);
    }
    watchWindow(*window, typeName, state->Path, state->MainHelpWindow);
    registerTracking(*window, state->Prefix, typeName);
    ToolBarImages().AttachToToolbar(*window->ToolBar());
}

void RememberPanelPlacement(const TAcXFrmZmkTopPanel& panel)
{
    if (panel.HelpWindow() && panel.State()) {
        RememberWindowPlacement(*panel.HelpWindow(), panel.WindowTypeName(), panel.State()->Path);
    }
}

void ShowNeighbourTocTopic(TAcXFrmZmkTopPanel& panel, int step)
{
    THelpWindow* window = panel.HelpWindow();
    const QString topic = window ? window->NeighbourTopic(step) : QString();
    if (!topic.isEmpty()) {
        panel.DisplayTopic(topic, panel.WindowTypeName());
    }
}
