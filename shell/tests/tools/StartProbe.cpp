// zkx_start_probe [--screenshot <picture.png>] [parameters of the program]:
// starts the program as ZKX3_Main does, answers each of its messages with the
// default button (the titles go to the error output as "shown: <title>"),
// prints "ready <milliseconds since the start>" once both start-up stages
// have run, saves what the screen shows of the page view when asked to (and
// reports the title the X server holds for the window, "title: <name>", on
// the error output), and closes the main window. For the start-up benchmark and the test under a
// virtual X server.

#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "resources/ZkxResources.h"
#include "shell/FrmMain.h"
#include "shell/Programm.h"
#include "shell/ZkxApplication.h"
#include "shell/ZmkCtrl.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

namespace {

int AnswerWithDefault(QDialog& form)
{
    QTextStream(stderr) << "shown: " << form.windowTitle() << Qt::endl;
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            button->click();
            return form.result();
        }
    }
    return mrOk;
}

// The window's name as the window manager gets it (xprop on the window).
void ReportWindowTitle(const TFrmMain& main)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(main.winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    xprop.waitForFinished(10000);
    QTextStream(stderr) << "title: " << QString::fromUtf8(xprop.readAllStandardOutput()).trimmed()
                        << Qt::endl;
}

// Saves the page view as the screen shows it, once the window is on screen.
void SaveScreenshot(TFrmMain& main, const QString& fileName, int triesLeft)
{
    QWindow* window = main.windowHandle();
    if (triesLeft > 0 && !(window && window->isExposed())) {
        QTimer::singleShot(50, &main,
                           [&main, fileName, triesLeft] { SaveScreenshot(main, fileName, triesLeft - 1); });
        return;
    }
    ReportWindowTitle(main);
    main.repaint();
    const QWidget* preview = main.findChild<QWidget*>(QStringLiteral("Preview"));
    const QPoint origin = preview->mapTo(&main, QPoint(0, 0));
    const QImage picture =
        main.screen()
            ->grabWindow(main.winId(), origin.x(), origin.y(), preview->width(), preview->height())
            .toImage();
    if (!picture.save(fileName)) {
        QTextStream(stderr) << "cannot save " << fileName << Qt::endl;
    }
    main.close();
}

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    const QString failure = StartHelpExtension();
    TZkxApplication app(argc, argv);
    ZkxInitResources();
    if (!failure.isEmpty()) {
        QTextStream(stderr) << failure << Qt::endl;
        return EXIT_FAILURE;
    }
    QStringList params = QCoreApplication::arguments().mid(1);
    QString screenshot;
    if (params.value(0) == QLatin1String("--screenshot")) {
        screenshot = params.value(1);
        params = params.mid(2);
    }
    SetModalAnswerer(AnswerWithDefault);
    const int result = RunProgram(app, params, [&](TFrmMain& main) {
        QObject::connect(&main, &TFrmMain::OnStartupDone, &main, [&main, &clock, screenshot] {
            QTextStream(stdout) << "ready " << clock.elapsed() << Qt::endl;
            if (screenshot.isEmpty()) {
                QTimer::singleShot(0, &main, [&main] { main.close(); });
            } else {
                SaveScreenshot(main, screenshot, 100);
            }
        });
    });
    DoneHelpControl();
    return result;
}
