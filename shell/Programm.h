#pragma once

// The program block: the start of the units, the splash window, the main
// window, the event loop and the end. The program ends when the main window
// closes (or start-up ends it); the options are written back at the end.

#include <QString>
#include <QStringList>

#include <functional>

class TFrmMain;
class TZkxApplication;

// Starts the help extension, before the application object exists (it
// prepares its web engine then); the message of its failure, empty when it
// started. Without it the program does not start.
QString StartHelpExtension();

// Started: called once the main window exists, before the event loop runs.
int RunProgram(TZkxApplication& app, const QStringList& params,
               const std::function<void(TFrmMain& main)>& started = {});
