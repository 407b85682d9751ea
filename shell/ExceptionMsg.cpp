/*
 * Turns an exception into the arguments of an error box and shows that box. ShowExceptionMsg first
 * lowers the stay-on-top windows, then reads the message and chooses reason and advice by the
 * exception's class. The windows get their flag back when the function is left, also when showing
 * the box throws.
 */
#include "shell/ExceptionMsg.h"

#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/Printer.h"
#include "media/MyTable.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <new>

namespace {

const QString NetworkPrinterHint = QStringLiteral(
    "\n\nVermutlich ist der ausgewählte Drucker ein Netzwerk-Drucker\n"
    "und derzeit wegen Netzproblemen nicht verfügbar!\n"
    "\n"
    "Eventuell kann das Problem dadurch gelöst werden,\n"
    "dass über \"Systemsteuerung/Drucker\" ein anderer\n"
    "(verfügbarer) Drucker als Standard-Drucker ausgewählt\n"
    "und dieses Programm neu gestartet wird.");

const QString EndAdvice = QStringLiteral("Es wird empfohlen, das Programm zu beenden!");

// Own exceptions carry a QString and lose nothing. The what() of std::bad_alloc is a technical
// text, so a fixed one replaces it; other standard exceptions are read in the local 8-bit
// encoding.
QString MessageOf(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const Exception*>(&e)) {
        return own->Message();
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    }
    return QString::fromLocal8Bit(e.what());
}

// The name of the current printer; empty when there is none.
QString CurrentPrinterName()
{
    // This runs while a printer error is being reported, so asking for the printer can fail in the
    // same way. An EPrinter thrown here must not replace the error being shown; the name is left
    // empty instead.
    try {
        TPrinter& printer = *Printer();
        return printer.PrinterList().value(printer.CurrentIndex());
    } catch (const EPrinter&) {
        return QString();
    }
}

// Takes the stay-on-top flag from every visible top-level window (the splash,
// the status popup) for its lifetime, so that the error box is not hidden.
class TTopMostNormal {
public:
    TTopMostNormal()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                // Changing a window flag hides a visible window in Qt, hence the show() after it,
                // here and in the destructor.
                window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
                window->show();
                FWindows.append(window);
            }
        }
    }
    ~TTopMostNormal()
    {
        for (const QPointer<QWidget>& window : FWindows) {
            // The pointer is null when the window was deleted while the box was open; such a
            // window is skipped.
            if (window) {
                window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                window->show();
            }
        }
    }
    // A copy would set the flags a second time, at the end of its own lifetime.
    TTopMostNormal(const TTopMostNormal&) = delete;
    TTopMostNormal& operator=(const TTopMostNormal&) = delete;

private:
    QList<QPointer<QWidget>> FWindows;
};

}  // namespace

void ShowExceptionMsg(TExtDialog& dialog, const std::exception& e)
{
    // Must be a named variable: a temporary would restore the windows at the end of this
    // statement, before the box appears.
    const TTopMostNormal normal;
    const QString message = MessageOf(e);
    // The first matching class wins, so a derived class has to be tested before its base, or it
    // gets the base's text.
    if (dynamic_cast<const EOutOfResources*>(&e)) {
        dialog.ExecuteFmt(
            {message + QStringLiteral("\nGrund: Die in Windows verfügbaren Ressourcen sind erschöpft."),
             QStringLiteral("Beenden Sie ggf. andere Programme,\n"
                            "damit verwendete Ressourcen wieder freigegeben werden!")});
    } else if (dynamic_cast<const EOutOfMemory*>(&e) || dynamic_cast<const std::bad_alloc*>(&e)) {
        dialog.ExecuteFmt(
            {message + QStringLiteral("\nGrund: Kein Arbeitsspeicher mehr verfügbar."), EndAdvice});
    } else if (dynamic_cast<const ETabError*>(&e)) {
        dialog.ExecuteFmt(
            {QStringLiteral("Der Zugriff auf die Datenbank erzeugte folgenden Fehler:\n") + message,
             QStringLiteral("Die gewünschten Daten werden vermutlich nicht\n"
                            "oder nicht vollständig zur Verfügung stehen!")});
    } else if (dynamic_cast<const EPrinter*>(&e)) {
        // The hint depends on the exact wording of these two messages. If the text is changed
        // where the exception is raised, the box still appears, but without the hint.
        const bool unavailable =
            message == QStringLiteral("Ausgewählter Drucker ist ungültig") ||
            message == QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar");
        dialog.ExecuteFmt({CurrentPrinterName(), message, unavailable ? NetworkPrinterHint : QString()});
    } else {
        dialog.ExecuteFmt({message, EndAdvice});
    }
}
