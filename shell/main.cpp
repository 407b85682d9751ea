// ZKX3_Main: the cover designer.

#include "lib/gui/DataFolders.h"
#include "platform/rtl/HeapSettings.h"
#include "resources/ZkxResources.h"
#include "shell/Programm.h"
#include "shell/StartupError.h"
#include "shell/ZkxApplication.h"
#include "shell/ZmkCtrl.h"

#include <QIcon>

int main(int argc, char** argv)
{
    ReturnLargeBlocksToSystem();
    // Runs before the application object exists, so a failure is kept as text; its message has to
    // wait until app can show windows.
    const QString failure = StartHelpExtension();
    TZkxApplication app(argc, argv);
    ZkxInitResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/ZKX3.svg")));
    if (!failure.isEmpty()) {
        return ShowStartupError(failure);
    }
    const int result = RunProgram(app, ProgramParams());
    // Reached when the program has run; it closes the help windows while app still exists.
    DoneHelpControl();
    return result;
}
