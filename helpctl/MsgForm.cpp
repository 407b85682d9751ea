/*
 * Keeps one hidden widget that is both the receiver of HTML Help tracking notifications and the
 * target of posted messages. PostMsgFormMessage creates the widget if needed and queues the
 * message; customEvent carries it out later from the event loop, outside the caller's stack.
 * Notifications arrive directly in HtmlHelpNotify, which finds the panel by window handle and lets
 * it print or move through the contents. Panels can disappear at any time between post and
 * delivery, so a posted panel pointer is checked against the live panels first.
 */
#include "helpctl/MsgForm.h"

#include "helpctl/HelpState.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/TopPanels.h"

#include <QApplication>

#include <memory>

namespace {

std::unique_ptr<TMsgForm>& msgForm()
{
    static std::unique_ptr<TMsgForm> form;
    return form;
}

}  // namespace

QEvent::Type TMsgFormMessage::EventType()
{
    // Registered once and then reused; a new number on each call would keep customEvent from
    // recognising its own messages.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TMsgFormMessage::TMsgFormMessage(int message, const QByteArray& text, ITopPanel* panel, const QString& macro)
    : QEvent(EventType()), Message(message), Text(text), Panel(panel), Macro(macro)
{
}

TMsgForm::TMsgForm()
{
    setObjectName(QStringLiteral("TMsgForm"));
    setWindowTitle(QStringLiteral("TMsgForm"));
}

LRESULT TMsgForm::HtmlHelpNotify(const NMHDR& header)
{
    if (header.code != HHN_TRACK) {
        return 0;
    }
    const auto& track = reinterpret_cast<const HHNTRACK&>(header);
    // The notification id is the help window of the panel's window type.
    ITopPanel* panel = FindTopPanel(reinterpret_cast<HWND>(header.idFrom));
    switch (track.idAction) {
        case HHACT_PRINT:
            if (panel) {
                panel->PrintFromToc();
            }
            // The answer is 1 even when no panel was found, so the window does not print in that
            // case either.
            return 1;
        case HHACT_TOC_NEXT:
            if (panel) {
                panel->ShowNextTocTopic();
            }
            return 0;
        case HHACT_TOC_PREV:
            if (panel) {
                panel->ShowPreviousTocTopic();
            }
            return 0;
        default:
            return 0;
    }
}

void TMsgForm::customEvent(QEvent* event)
{
    if (event->type() != TMsgFormMessage::EventType()) {
        QWidget::customEvent(event);
        return;
    }
    const auto& message = static_cast<const TMsgFormMessage&>(*event);
    switch (message.Message) {
        case WM_ZMK_DISPLAYTOPIC:
            HtmlHelpRuntime().HtmlHelpA(this, message.Text.constData(), HH_DISPLAY_TOPIC, 0);
            break;
        case WM_ZMK_RUNTOOLBARMACRO:
            // The pointer is only compared here. It is dereferenced once the list of panels proves
            // that the panel still exists.
            if (TopPanels().contains(message.Panel)) {
                message.Panel->RunInteractiveMacro(message.Macro);
            }
            break;
        case WM_ZMK_CLOSEALL:
            HtmlHelpRuntime().HtmlHelpA(nullptr, nullptr, HH_CLOSE_ALL, 0);
            break;
        default:
            break;
    }
}

bool MsgFormAvailable()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

TMsgForm& MsgForm()
{
    auto& form = msgForm();
    if (!form) {
        form = std::make_unique<TMsgForm>();
        // The library's state must not outlive the application object: it
        // unloads with it (once, however often the window is made again).
        static const bool unloadRegistered = [] {
            qAddPostRoutine(&UnloadHelpState);
            return true;
        }();
        Q_UNUSED(unloadRegistered);
    }
    return *form;
}

TMsgForm* CurrentMsgForm()
{
    return msgForm().get();
}

void FreeMsgForm()
{
    msgForm().reset();
}

// The message must come from new: postEvent takes ownership and the event queue deletes it after
// delivery.
void PostMsgFormMessage(TMsgFormMessage* message)
{
    QCoreApplication::postEvent(&MsgForm(), message);
}
