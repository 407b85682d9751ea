#pragma once

// The help extension's message hook over all help windows of the process:
// key releases run the accelerators (Alt+PgUp and Alt+PgDn the browse
// buttons), menu commands print, annotate, browse or run the macro of a
// macro menu entry, each in the top panel of the window; when the
// application's event loop ends, every panel's help window closes.

class QKeyEvent;
class TAcXFrmZmkTopPanel;

// Once for the process; the hook stays until RemoveMessageHook (when HTML
// Help is uninitialised).
void InstallMessageHook();
void RemoveMessageHook();
bool MessageHookInstalled();

// The accelerator of the key's code and of the modifiers the event carries
// runs its macro in Panel; false when there is none.
bool RunAccelerator(TAcXFrmZmkTopPanel& panel, const QKeyEvent& key);
// A menu command of the panel's help window.
void RunHelpCommand(TAcXFrmZmkTopPanel& panel, int commandId);
