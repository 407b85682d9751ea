// ZKX3_Main: the cover designer.

#include "lib/DataFolders.h"
#include "platform/rtl/Exceptions.h"
#include "resources/ZkxResources.h"
#include "shell/Programm.h"
#include "shell/StartupError.h"
#include "shell/ZkxApplication.h"
#include "shell/ZmkCtrl.h"

#include <QIcon>

int main(int argc, char** argv)
{
    // The help extension starts before the application object: it prepares
    // its web engine then. Without it the program does not start.
    QString failure;
    try {
        InitHelpControl();
    } catch (const Exception& e) {
        failure = e.Message();
    }
    TZkxApplication app(argc, argv);
    ZkxInitResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/ZKX3.svg")));
    if (!failure.isEmpty()) {
        return ShowStartupError(failure);
    }
    const int result = RunProgram(app, ProgramParams());
    DoneHelpControl();
    return result;
}
