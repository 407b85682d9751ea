// zkx_help_panel_probe <folder> <help file>: the program's help as a user
// meets it. F1 in a window of the start page's context opens the help through
// the help extension; the probe waits for each state, saves what the screen
// shows of the help window as <folder>/<n>-<state>.png and goes on like a
// user: the browse bar's "Weiter", the page's popup link, "Weiter" again, the
// macro button "Anmerken" and the dialog's "Speichern". The places of the
// panel's parts and of the page's elements go to <folder>/report.txt, one
// "<picture> <name> <x> <y> <width> <height>" a line. For the end-to-end test
// under a virtual X server.

#include "lib/widgets/ApplicationHelp.h"
#include "platform/rtl/Exceptions.h"
#include "shell/HelpContexts.h"
#include "shell/HelpKey.h"
#include "shell/ZmkCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdlib>
#include <functional>

namespace {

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

QImage grab(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

// One state the help reaches: when Ready holds and the screen stops changing,
// its picture is saved and Next acts as the user would.
struct TStep {
    QString Name;
    std::function<bool()> Ready;
    std::function<void()> Next;
};

class TProbe {
public:
    explicit TProbe(const QString& folder) : FFolder(folder), FReport(folder + QStringLiteral("/report.txt"))
    {
        FReport.open(QIODevice::WriteOnly | QIODevice::Text);
    }

    QWidget* Window() const { return topLevel("HelpWindow"); }
    QWebEngineView* View() const { return Window() ? Window()->findChild<QWebEngineView*>() : nullptr; }
    QWidget* Part(const char* name) const { return Window() ? Window()->findChild<QWidget*>(name) : nullptr; }
    bool Shows(const char* name) const { return Part(name) && Part(name)->isVisible(); }
    bool AtTopic(const char* page) const
    {
        return View() && View()->url().path().endsWith(QLatin1String(page)) && Shows("PnBrowse") &&
               Shows("PnUserButtons") && !FLoading;
    }
    void Click(const char* name) const
    {
        if (auto* button = qobject_cast<QAbstractButton*>(Part(name))) {
            button->click();
        }
    }
    // Asks the page; the answer comes later into Answer.
    void Ask(const QString& script)
    {
        FAnswer.clear();
        View()->page()->runJavaScript(script, [this](const QVariant& value) { FAnswer = value.toString(); });
    }
    const QString& Answer() const { return FAnswer; }

    void Record(const QString& picture, const QString& name, const QRect& rect)
    {
        QTextStream(&FReport) << picture << ' ' << name << ' ' << rect.x() << ' ' << rect.y() << ' '
                              << rect.width() << ' ' << rect.height() << '\n';
        FReport.flush();
    }
    // The places of the panel's parts in the help window's picture.
    void RecordParts(const QString& picture)
    {
        for (const char* name : {"PnBrowse", "TxtBrowseName", "PnUserButtons", "BtnBrowseNext", "WbView"}) {
            if (QWidget* part = Part(name); part && part->isVisible()) {
                Record(picture, QString::fromLatin1(name),
                       QRect(part->mapTo(Window(), QPoint()), part->size()));
            }
        }
    }
    // A page element's box ("x y w h" from the page) in the picture.
    void RecordElement(const QString& picture, const QString& name, const QString& box)
    {
        const QStringList v = box.split(QLatin1Char(' '));
        if (v.size() == 4) {
            const QPoint view = View()->mapTo(Window(), QPoint());
            Record(picture, name,
                   QRect(view.x() + v[0].toInt(), view.y() + v[1].toInt(), v[2].toInt(), v[3].toInt()));
        }
    }

    bool Save(QWidget& window, const QString& picture, QImage& last)
    {
        const QImage shot = grab(window);
        const bool stable = !shot.isNull() && shot == last;
        last = shot;
        return stable && shot.save(FFolder + QLatin1Char('/') + picture + QStringLiteral(".png"));
    }

    bool FLoading = false;

private:
    QString FFolder;
    QFile FReport;
    QString FAnswer;
};

const QString kBox = QStringLiteral(
    "(function (e) { if (!e) { return ''; } var r = e.getBoundingClientRect();"
    " return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)].join(' '); "
    "})");

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        return fail(QStringLiteral("Aufruf: zkx_help_panel_probe <Mappe> <Hilfe-Datei>"));
    }
    try {
        InitHelpControl();
    } catch (const Exception& e) {
        return fail(e.Message());
    }
    QApplication app(argc, argv);
    TProbe probe(QString::fromLocal8Bit(argv[1]));
    SetApplicationHelpFile(QString::fromLocal8Bit(argv[2]));
    THelpKey::Install();
    QWidget form;
    form.setObjectName(QStringLiteral("FrmProbe"));
    SetHelpContext(form, HelpStart);
    form.resize(200, 100);
    form.show();

    const QList<TStep> steps = {
        {QStringLiteral("1-Start"), [&] { return probe.AtTopic("/html/Start.htm"); },
         [&] { probe.Click("BtnBrowseNext"); }},
        {QStringLiteral("2-Einfuehrung"), [&] { return probe.AtTopic("/html/Einfuehrung.htm"); },
         [&] {
             probe.Ask(
                 QStringLiteral("(function () { var a = document.getElementById('LnkThemenreihe');"
                                " var r = a.getBoundingClientRect();"
                                " a.dispatchEvent(new MouseEvent('click', {clientX: r.left + 4,"
                                " clientY: r.top + 4, bubbles: true})); return 'geklickt'; })()"));
         }},
        {QStringLiteral("3-Popup"),
         [&] {
             if (probe.Answer().contains(QLatin1Char(' '))) {
                 return true;
             }
             probe.Ask(kBox + QStringLiteral("(document.getElementById('DivPopup'))"));
             return false;
         },
         [&] {
             probe.RecordElement(QStringLiteral("3-Popup"), QStringLiteral("DivPopup"), probe.Answer());
             probe.Click("BtnBrowseNext");
         }},
        {QStringLiteral("4-Hauptfenster"), [&] { return probe.AtTopic("/html/Hauptfenster.htm"); },
         [&] { probe.Click("UserButton_anmerken"); }},
        {QStringLiteral("5-Anmerken"), [&] { return topLevel("DlgAnnotate") != nullptr; },
         [&] {
             QWidget* dialog = topLevel("DlgAnnotate");
             probe.Record(QStringLiteral("5-Anmerken"), QStringLiteral("DlgAnnotate"), dialog->geometry());
             dialog->findChild<QPlainTextEdit*>(QStringLiteral("MmText"))
                 ->setPlainText(QStringLiteral("Seite später lesen"));
             if (auto* save = dialog->findChild<QAbstractButton*>(QStringLiteral("BtnSave"))) {
                 save->click();
             }
             probe.Ask(QString());
         }},
        {QStringLiteral("6-Anmerkung"),
         [&] {
             if (probe.Answer().contains(QLatin1Char(' '))) {
                 return true;
             }
             probe.Ask(QStringLiteral("(function (i) { return i && i.complete ? %1(i) : ''; })"
                                      "(document.getElementById('paperclipImg'))")
                           .arg(kBox));
             return false;
         },
         [&] {
             probe.RecordElement(QStringLiteral("6-Anmerkung"), QStringLiteral("paperclipImg"),
                                 probe.Answer());
         }},
    };

    int step = 0;
    int result = EXIT_FAILURE;
    QImage last;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (step >= steps.size()) {
            result = EXIT_SUCCESS;
            app.quit();
            return;
        }
        const TStep& current = steps[step];
        QWidget* window =
            current.Name == QLatin1String("5-Anmerken") ? topLevel("DlgAnnotate") : probe.Window();
        if (!window || !current.Ready() || !probe.Save(*window, current.Name, last)) {
            return;
        }
        QTextStream(stderr) << "shown: " << current.Name << Qt::endl;
        if (window == probe.Window()) {
            probe.RecordParts(current.Name);
        }
        last = QImage();
        ++step;
        current.Next();
    });
    // The user presses F1 in the form once it is up.
    QTimer::singleShot(500, &form, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&form, &press);
        if (QWebEngineView* view = probe.View()) {
            QObject::connect(view, &QWebEngineView::loadStarted, [&] { probe.FLoading = true; });
            QObject::connect(view, &QWebEngineView::loadFinished, [&] { probe.FLoading = false; });
            probe.FLoading = true;
        }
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
