#pragma once

// The message dialogs of the application-wide exception handler and the
// handler itself: table errors, printer errors and every other failure each
// have their own box.

#include <QObject>

#include <exception>

class QWidget;
class TExtDialog;

class TExceptionDialogs : public QObject {
    Q_OBJECT
public:
    explicit TExceptionDialogs(QWidget* owner);

    TExtDialog* MsgError;             // "Im Programm ist ein Fehler aufgetreten!"
    TExtDialog* MsgException;         // "Schwerer Programm-Fehler"
    TExtDialog* MsgPrinterException;  // "Fehler bei Zugriff auf Drucker!"

    // Shows E in the box of its kind.
    void AppException(const std::exception& e);
};
