// zkx_help_session_probe <report> <help file> <note | look>: one run of a
// program that shows its help. F1 in a window of the start page's context
// opens the help through the help extension. With "note" the user moves and
// sizes the help window, annotates the topic with the macro button
// "Anmerken" and the dialog's "Speichern", and the program ends; with "look"
// the program only opens its help again. Either run writes to <report>, once
// the page is adapted, "window <x> <y> <width> <height>" (the help window's
// place as the run leaves it) and "paperclip <yes | no>" (the page's
// annotation mark). For the end-to-end test under a virtual X server.

#include "lib/widgets/ApplicationHelp.h"
#include "platform/rtl/Exceptions.h"
#include "shell/HelpContexts.h"
#include "shell/HelpKey.h"
#include "shell/ZmkCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdlib>
#include <functional>

namespace {

// Where the user puts the help window in the first run.
const QRect kPlace(137, 91, 820, 610);

int fail(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    return EXIT_FAILURE;
}

QWidget* topLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

QWebEngineView* view()
{
    QWidget* window = topLevel("HelpWindow");
    return window ? window->findChild<QWebEngineView*>(QStringLiteral("WbView")) : nullptr;
}

// The page is adapted once its panel has shown the user buttons.
bool pageReady()
{
    QWidget* window = topLevel("HelpWindow");
    QWidget* buttons = window ? window->findChild<QWidget*>(QStringLiteral("PnUserButtons")) : nullptr;
    return view() && buttons && buttons->isVisible() && view()->url().path().endsWith(QLatin1String(".htm"));
}

// One state the run waits for; Next acts when Ready holds.
struct TStep {
    std::function<bool()> Ready;
    std::function<void()> Next;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        return fail(QStringLiteral("Aufruf: zkx_help_session_probe <Bericht> <Hilfe-Datei> <note | look>"));
    }
    const bool note = QLatin1String(argv[3]) == QLatin1String("note");
    try {
        InitHelpControl();
    } catch (const Exception& e) {
        return fail(e.Message());
    }
    QApplication app(argc, argv);
    SetApplicationHelpFile(QString::fromLocal8Bit(argv[2]));
    THelpKey::Install();
    QWidget form;
    form.setObjectName(QStringLiteral("FrmProbe"));
    SetHelpContext(form, HelpStart);
    form.resize(200, 100);
    form.show();

    QFile report(QString::fromLocal8Bit(argv[1]));
    if (!report.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return fail(QStringLiteral("Der Bericht lässt sich nicht schreiben"));
    }
    QTextStream out(&report);
    QString answer;
    const auto ask = [&](const QString& script) {
        answer.clear();
        view()->page()->runJavaScript(script, [&](const QVariant& value) { answer = value.toString(); });
    };
    const QString paperclip =
        QStringLiteral("document.getElementById('paperclipImg') ? 'paperclip yes' : 'paperclip no'");
    int settled = 0;
    QList<TStep> steps;
    if (note) {
        steps = {
            {pageReady, [] { topLevel("HelpWindow")->setGeometry(kPlace); }},
            // The move and resize end when the window keeps still for a moment.
            {[&] { return topLevel("HelpWindow")->geometry() == kPlace && ++settled > 4; },
             [] {
                 if (auto* button =
                         topLevel("HelpWindow")
                             ->findChild<QAbstractButton*>(QStringLiteral("UserButton_anmerken"))) {
                     button->click();
                 }
             }},
            {[] { return topLevel("DlgAnnotate") != nullptr; },
             [&] {
                 QWidget* dialog = topLevel("DlgAnnotate");
                 dialog->findChild<QPlainTextEdit*>(QStringLiteral("MmText"))
                     ->setPlainText(QStringLiteral("Nach dem Neustart noch da"));
                 dialog->findChild<QAbstractButton*>(QStringLiteral("BtnSave"))->click();
                 ask(paperclip);
             }},
        };
    } else {
        steps = {{pageReady, [&] { ask(paperclip); }}};
    }
    // Last, once the page has answered (in the note run: once the mark is
    // there), the window's place and the mark are reported and the run ends.
    steps.append({[&] {
                      if (answer == QLatin1String("paperclip yes") ||
                          (!note && answer == QLatin1String("paperclip no"))) {
                          return true;
                      }
                      if (!answer.isEmpty()) {
                          ask(paperclip);
                      }
                      return false;
                  },
                  [&] {
                      const QRect place = topLevel("HelpWindow")->geometry();
                      out << "window " << place.x() << ' ' << place.y() << ' ' << place.width() << ' '
                          << place.height() << '\n'
                          << answer << '\n';
                      out.flush();
                  }});

    int step = 0;
    int result = EXIT_FAILURE;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (step >= steps.size()) {
            result = EXIT_SUCCESS;
            app.quit();
            return;
        }
        if (!topLevel("HelpWindow") || !steps[step].Ready()) {
            return;
        }
        steps[step++].Next();
    });
    // The user presses F1 in the form once it is up.
    QTimer::singleShot(500, &form, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&form, &press);
        poll.start(250);
    });
    QTimer::singleShot(90000, &app, [&] {
        QTextStream(stderr) << "stuck at step " << step + 1 << Qt::endl;
        app.exit(EXIT_FAILURE);
    });
    app.exec();
    DoneHelpControl();
    return result;
}
