/*
 * Turns messages from the HTML Help windows into actions of the top panel that belongs to the
 * window. The hook function gets a message, looks up the panel by window handle and passes a key
 * release or a command id on; messages of windows without a panel are dropped. Quit is the
 * exception and is handled before the lookup, because it concerns all panels. One handle, kept for
 * the process, tells whether the hook is installed, so installing or removing twice does nothing
 * the second time.
 */
#include "helpctl/MessageHook.h"

#include "helpctl/HelpFileState.h"
#include "helpctl/HelpMenu.h"
#include "helpctl/HelpWindowHooks.h"
#include "helpctl/MacroAccelerators.h"
#include "helpctl/TopPanel.h"
#include "helpctl/TopPanels.h"
#include "helpctl/TopicPrinting.h"
#include "platform/htmlhelp/HelpMessageHook.h"
#include "platform/htmlhelp/HelpWindow.h"

#include <QKeyEvent>

namespace {

constexpr quint16 kKeyPageUp = 33;
constexpr quint16 kKeyPageDown = 34;
constexpr quint16 kAlt = 4;

// 0 stands for no hook; install, remove and the installed check rely on this.
int& hookHandle()
{
    static int handle = 0;
    return handle;
}

void keyReleased(TAcXFrmZmkTopPanel& panel, const QKeyEvent& key)
{
    const quint16 code = VirtualKeyOf(key.key());
    // The Alt bit is masked, so Alt together with Shift matches as well. This test comes before
    // the accelerators, so a macro bound to Alt+PgDn does not run from a key release.
    if ((ShiftStateOf(key) & kAlt) && (code == kKeyPageUp || code == kKeyPageDown)) {
        panel.ClickBrowseButton(code == kKeyPageDown);
        return;
    }
    RunAccelerator(panel, key);
}

void hook(const THelpMessage& message)
{
    if (message.Kind == THelpMessage::Quit) {
        CloseAllPanels();
        return;
    }
    auto* panel = dynamic_cast<TAcXFrmZmkTopPanel*>(FindTopPanel(message.Window));
    if (!panel) {
        return;
    }
    if (message.Kind == THelpMessage::KeyUp) {
        keyReleased(*panel, *message.Key);
    } else {
        RunHelpCommand(*panel, message.CommandId);
    }
}

}  // namespace

void InstallMessageHook()
{
    if (!hookHandle()) {
        hookHandle() = InstallHelpMessageHook(&hook);
    }
}

void RemoveMessageHook()
{
    if (hookHandle()) {
        RemoveHelpMessageHook(hookHandle());
        hookHandle() = 0;
    }
}

bool MessageHookInstalled()
{
    return hookHandle() != 0 && HelpMessageHookInstalled(hookHandle());
}

bool RunAccelerator(TAcXFrmZmkTopPanel& panel, const QKeyEvent& key)
{
    const TMacroAccel* accelerator =
        panel.State() ? panel.State()->Accelerators.Find(VirtualKeyOf(key.key()), ShiftStateOf(key))
                      : nullptr;
    if (!accelerator) {
        return false;
    }
    panel.RunInteractiveMacro(accelerator->Macro);
    return true;
}

void RunHelpCommand(TAcXFrmZmkTopPanel& panel, int commandId)
{
    switch (commandId) {
        case kCmdBrowseNext:
        case kCmdBrowsePrev:
            panel.ClickBrowseButton(commandId == kCmdBrowseNext);
            return;
        case kCmdPrintFromToc:
            PrintFromToc(PrintSourceOf(panel));
            return;
        case kCmdPreviewFromToc:
            PreviewFromToc(PrintSourceOf(panel));
            return;
        case kCmdAnnotate:
            panel.AnnotateTopic();
            return;
        default:
            break;
    }
    THelpFileState* state = panel.State();
    if (!state) {
        return;
    }
    // Ids that are not built in are looked up in the help file: a macro menu entry wins, and a
    // browse sequence is tried when no entry has the id.
    if (const TMacroMItem* item = state->MacroMenus.FindMacroMenuItemByCommand(commandId)) {
        panel.RunInteractiveMacro(item->Macro);
    } else if (state->BrowseSequences) {
        if (const TBrowseSequenz* sequence = state->BrowseSequences->FindByCommand(commandId)) {
            panel.DisplayTopic(sequence->FirstTopic(), QString());
        }
    }
}
