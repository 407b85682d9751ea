/*
 * Lets registered callbacks watch the help windows through one event filter on the application
 * object. The filter is created with the first hook and sees an event before its receiver does; it
 * turns commands and key releases into THelpMessage values and passes them to the hooks in order
 * of their handles. The application object has to exist before the first hook is installed,
 * because the filter connects to it.
 */
#include "platform/htmlhelp/HelpMessageHook.h"

#include "platform/htmlhelp/HelpWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>

#include <memory>

Q_LOGGING_CATEGORY(lcHelpHook, "zkx.help.hook")

namespace {

class THookFilter : public QObject {
public:
    THookFilter()
    {
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            THelpMessage message;
            message.Kind = THelpMessage::Quit;
            Run(message);
        });
    }

    std::map<int, THelpMessageHookProc> Hooks;
    int NextHandle = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == THelpCommandEvent::EventType()) {
            if (auto* window = qobject_cast<THelpWindow*>(watched)) {
                THelpMessage message;
                message.Window = window;
                message.CommandId = static_cast<const THelpCommandEvent*>(event)->CommandId;
                Run(message);
            }
        } else if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
            KeyReleased(static_cast<QWidget*>(watched), static_cast<const QKeyEvent*>(event));
        }
        // Returning false lets the event go on to its receiver whatever the hooks did.
        return false;
    }

private:
    // An unhandled key event is offered to the parents of its widget too; the
    // hook sees it once, at the widget it was sent to.
    void KeyReleased(QWidget* widget, const QKeyEvent* key)
    {
        // Qt offers the same event object to one parent after the other. The same pointer arriving
        // at an ancestor of the last receiver is therefore a repeat, and the receiver is updated
        // at each step so that the next parent is recognised too.
        const bool propagated = key == FLastKey && FLastReceiver && widget != FLastReceiver &&
                                widget->isAncestorOf(FLastReceiver);
        FLastKey = key;
        FLastReceiver = widget;
        auto* window = qobject_cast<THelpWindow*>(widget->window());
        if (propagated || !window) {
            return;
        }
        THelpMessage message;
        message.Kind = THelpMessage::KeyUp;
        message.Window = window;
        message.Key = key;
        Run(message);
    }

    void Run(const THelpMessage& message)
    {
        const std::map<int, THelpMessageHookProc> hooks = Hooks;  // a hook may remove hooks
        for (const auto& [handle, hook] : hooks) {
            // A hook that throws must not keep the ones after it from running, nor let the
            // exception pass into Qt's event delivery.
            try {
                hook(message);
            } catch (const std::exception& error) {
                qCWarning(lcHelpHook) << "Der Nachrichten-Hook" << handle << "schlug fehl:" << error.what();
            }
        }
    }

    const QKeyEvent* FLastKey = nullptr;
    QPointer<QWidget> FLastReceiver;
};

std::unique_ptr<THookFilter>& filter()
{
    static std::unique_ptr<THookFilter> instance;
    return instance;
}

}  // namespace

int InstallHelpMessageHook(THelpMessageHookProc hook)
{
    auto& instance = filter();
    if (!instance) {
        instance = std::make_unique<THookFilter>();
        qApp->installEventFilter(instance.get());
    }
    // Counts up from 1 and never reuses a number, so an old handle cannot hit a newer hook.
    const int handle = instance->NextHandle++;
    instance->Hooks.emplace(handle, std::move(hook));
    return handle;
}

void RemoveHelpMessageHook(int handle)
{
    if (filter()) {
        filter()->Hooks.erase(handle);
    }
}

bool HelpMessageHookInstalled(int handle)
{
    return filter() && filter()->Hooks.count(handle) > 0;
}
