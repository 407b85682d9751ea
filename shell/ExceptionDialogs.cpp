/*
 * Picks one of three prepared error boxes by the class of an exception and lets ShowExceptionMsg
 * fill and show it. The constructor builds the boxes once with their fixed text, and AppException
 * then reuses them. The number of %s places in a box must match the arguments ShowExceptionMsg
 * passes for the same class, so the two choices have to change together.
 */
#include "shell/ExceptionDialogs.h"

#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/Printer.h"
#include "media/MyTable.h"
#include "shell/ExceptionMsg.h"
#include "shell/Meldung.h"

#include <QWidget>

namespace {

TExtDialog* NewErrorBox(QWidget* owner, const QString& name, const QString& title, const QStringList& info,
                        bool sound)
{
    TExtDialog* dialog = NewMeldung(owner, name, title, mtError, info);
    dialog->ModulSound = sound;
    dialog->Sound = sound;
    return dialog;
}

// The first place takes the message with its reason, the second the advice; the empty entry keeps
// them apart.
const QStringList ErrorLines = {QStringLiteral("Im Programm trat folgender Fehler auf:"),
                                QStringLiteral("%s"), QString(), QStringLiteral("%s")};

}  // namespace

TExceptionDialogs::TExceptionDialogs(QWidget* owner)
    : QObject(owner),
      MsgError(NewErrorBox(owner, QStringLiteral("MsgError"),
                           QStringLiteral("Im Programm ist ein Fehler aufgetreten!"), ErrorLines, false)),
      MsgException(NewErrorBox(owner, QStringLiteral("MsgException"),
                               QStringLiteral("Schwerer Programm-Fehler"), ErrorLines, false)),
      MsgPrinterException(NewErrorBox(owner, QStringLiteral("MsgPrinterException"),
                                      QStringLiteral("Fehler bei Zugriff auf Drucker!"),
                                      {QStringLiteral("Beim Zugriff auf den Drucker \"%s\""),
                                       QStringLiteral("trat folgender Fehler auf:"), QStringLiteral("%s%s")},
                                      true))
{
}

void TExceptionDialogs::AppException(const std::exception& e)
{
    // Stays the choice for whatever is neither ETabError nor EPrinter, for example std::bad_alloc.
    TExtDialog* dialog = MsgException;
    if (dynamic_cast<const ETabError*>(&e)) {
        dialog = MsgError;
    } else if (dynamic_cast<const EPrinter*>(&e)) {
        dialog = MsgPrinterException;
    }
    ShowExceptionMsg(*dialog, e);
}
