#pragma once

// The application object of the program and its exception routing: every
// exception that reaches the event loop, an idle stage or a guarded call is
// handed to the one exception handler (the main window installs its own; the
// error box of the program stands in until then). EAbort ends an operation
// silently.

#include <QApplication>

class QAction;

#include <exception>
#include <functional>

using TExceptionEvent = std::function<void(const std::exception& e)>;

// Installs the handler; an empty function restores the plain error box.
void SetOnException(TExceptionEvent handler);
// Shows E through the handler; nothing for EAbort.
void HandleException(const std::exception& e);
// Inside a catch block: hands the exception being handled on as above.
void HandleCurrentException();
// Runs Action; an exception leaving it goes to HandleException.
void GuardedCall(const std::function<void()>& action);
// The clicks of Action run Handler as a guarded call, while Context lives.
void ConnectGuarded(QAction* action, QObject* context, std::function<void()> handler);

// Qt's own texts (file dialogs, printer set-up, standard buttons) in German,
// whatever the machine's language: the toolkit's German translations are
// installed into App. False when they are not on the machine.
bool InstallQtTranslations(QCoreApplication& app);

class TZkxApplication : public QApplication {
public:
    // The application object with Qt's German translations.
    TZkxApplication(int& argc, char** argv);

    // Delivers the event; an exception of a handler is shown and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};
