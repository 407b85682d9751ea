#include "shell/ZkxApplication.h"

#include <QAction>

#include "platform/rtl/Exceptions.h"
#include "shell/ExceptionDialogs.h"

namespace {

TExceptionEvent& CurrentHandler()
{
    static TExceptionEvent handler;
    return handler;
}

}  // namespace

void SetOnException(TExceptionEvent handler)
{
    CurrentHandler() = std::move(handler);
}

void HandleException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e)) {
        return;
    }
    if (CurrentHandler()) {
        CurrentHandler()(e);
        return;
    }
    TExceptionDialogs dialogs(QApplication::activeWindow());
    dialogs.AppException(e);
}

void HandleCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(Exception(QStringLiteral("Unbekannter Programm-Fehler")));
    }
}

void GuardedCall(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        HandleCurrentException();
    }
}

void ConnectGuarded(QAction* action, QObject* context, std::function<void()> handler)
{
    QObject::connect(action, &QAction::triggered, context,
                     [handler = std::move(handler)] { GuardedCall(handler); });
}

TZkxApplication::TZkxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TZkxApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}
