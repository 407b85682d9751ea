/*
 * Runs the program from the set-up of its units to the clean-up after the event loop. The main
 * window lives in an inner block between the two, so it is built after the options are initialised
 * and destroyed before the splash window and the options are released.
 */
#include "shell/Programm.h"

#include "lib/gui/Colors.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "lib/gui/PictureFormats.h"
#include "lib/gui/RtfRenderer.h"
#include "lib/widgets/Status.h"
#include "model/DocumentStart.h"
#include "platform/rtl/Exceptions.h"
#include "shell/FrmMain.h"
#include "shell/Optionen.h"
#include "shell/Willkommen.h"
#include "shell/ZkxApplication.h"
#include "shell/ZmkCtrl.h"

#include <memory>

// Turns an Exception into its message text, so the caller decides by an empty or filled string.
QString StartHelpExtension()
{
    try {
        InitHelpControl();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

int RunProgram(TZkxApplication& app, const QStringList& params,
               const std::function<void(TFrmMain& main)>& started)
{
    InitBasics();
    InitMyRegistry();
    InitColorNames();
    RegisterPictureFormats();
    InitRtfStuff();
    InitDocumentUnit();
    InstallStatusProgress();
    InitOptionen();
    ShowWillkommen();
    // The main window stays hidden until the second start-up stage shows it;
    // the program ends with it, not with the last window that closes.
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Zorbel's Schubera"));
    int result = 0;
    {
        // The window must exist before started is called with it, and an empty started is skipped.
        const auto main = std::make_unique<TFrmMain>(params);
        if (started) {
            started(*main);
        }
        result = app.exec();
    }
    FreeWillkommen();
    GuardedCall([] { DoneOptionen(); });
    return result;
}
