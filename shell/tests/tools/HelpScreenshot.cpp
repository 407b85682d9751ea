// zkx_help_screenshot <picture.png> <help file> <context>: starts the help
// binding as the program does, shows the topic of Context and saves what the
// screen shows of the help window's page once it is painted. For the
// end-to-end test under a virtual X server.

#include "platform/rtl/Exceptions.h"
#include "shell/ZmkCtrl.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineView>

#include <cstdlib>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    return EXIT_FAILURE;
}

QWidget* findHelpWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("HelpWindow") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The screen's pixels of the view.
QImage grabView(QWidget& window, QWebEngineView& view)
{
    const QRect area(view.mapTo(&window, QPoint(0, 0)), view.size());
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage();
}

bool uniform(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        return fail(QStringLiteral("Aufruf: zkx_help_screenshot <Bild.png> <Hilfe-Datei> <Kontext>"));
    }
    try {
        InitHelpControl();
    } catch (const Exception& e) {
        return fail(e.Message());
    }
    QApplication app(argc, argv);
    const QString picture = QString::fromLocal8Bit(argv[1]);
    SetApplicationHelpFile(QString::fromLocal8Bit(argv[2]));
    if (!ShowHelpContext(ApplicationHelpFile(), QString::fromLocal8Bit(argv[3]).toInt())) {
        return fail(QStringLiteral("Kein Hilfe-Fenster"));
    }
    QWidget* window = findHelpWindow();
    auto* view = window ? window->findChild<QWebEngineView*>() : nullptr;
    if (!view) {
        return fail(QStringLiteral("Keine Seitenansicht"));
    }
    int result = EXIT_FAILURE;
    QImage last;
    QTimer poll;
    // Painted: the page shows more than one colour and has stopped changing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QImage shot = grabView(*window, *view);
        if (!shot.isNull() && !uniform(shot) && shot == last) {
            result = shot.save(picture) ? EXIT_SUCCESS : EXIT_FAILURE;
            app.quit();
        }
        last = shot;
    });
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) {
        if (!ok) {
            app.exit(EXIT_FAILURE);
        }
        poll.start(200);
    });
    QTimer::singleShot(60000, &app, [&] { app.exit(EXIT_FAILURE); });
    app.exec();
    DoneHelpControl();
    return result;
}
