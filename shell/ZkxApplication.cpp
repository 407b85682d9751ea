/*
 * Brings exceptions from two borders, event delivery in notify and calls wrapped in GuardedCall,
 * to HandleCurrentException, which rethrows to find the type. HandleException then drops an
 * EAbort, calls the installed handler or falls back to the error box. The handler sits in one
 * function-local static, so SetOnException takes effect with the next exception.
 */
#include "shell/ZkxApplication.h"

#include <QAction>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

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
        // Rethrows the exception in flight to sort it by type; outside a catch block this line
        // would end the program through std::terminate.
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

bool InstallQtTranslations(QCoreApplication& app)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // The application becomes the owner before release() gives the pointer up, so the translator
    // lives on after this function.
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}

TZkxApplication::TZkxApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallQtTranslations(*this);
}

bool TZkxApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}
