#pragma once

// The message hook of the help windows: on the GUI thread it sees every
// command posted to a help window (its menu entries, or PostCommand) and
// every key release inside one, before the window handles them, and the end
// of the application's event loop. What the hooks do never stops the
// message. A hook that fails is logged and stays installed.

#include <QObject>

#include <functional>
#include <map>

class QKeyEvent;
class THelpWindow;

struct THelpMessage {
    // Quit: the application's event loop has ended (no window).
    enum TKind { Command, KeyUp, Quit };

    TKind Kind = Command;
    THelpWindow* Window = nullptr;
    int CommandId = 0;               // Command
    const QKeyEvent* Key = nullptr;  // KeyUp
};

using THelpMessageHookProc = std::function<void(const THelpMessage& message)>;

// Returns the hook's handle (never 0).
int InstallHelpMessageHook(THelpMessageHookProc hook);
void RemoveHelpMessageHook(int handle);
bool HelpMessageHookInstalled(int handle);
