// ZKX3_Main: the cover designer.

#include "platform/rtl/Exceptions.h"
#include "resources/ZkxResources.h"
#include "shell/StartupError.h"
#include "shell/ZmkCtrl.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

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
    QApplication app(argc, argv);
    ZkxInitResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/ZKX3.svg")));
    if (!failure.isEmpty()) {
        return ShowStartupError(failure);
    }
    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmMain"));
    window.setWindowTitle(QStringLiteral("ZKX3"));
    window.resize(1024, 720);
    window.show();
    const int result = app.exec();
    DoneHelpControl();
    return result;
}
