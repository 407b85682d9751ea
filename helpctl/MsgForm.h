#pragma once

// TMsgForm: the hidden message window of the help extension. It is the
// calling window of the HTML Help calls ZmkTools makes, so the tracking
// notifications of the help windows come to it, and it takes the work that
// must not run inside a page's call (posted messages, handled in order).

#include "platform/htmlhelp/HtmlHelpApi.h"

#include <QByteArray>
#include <QEvent>
#include <QString>
#include <QWidget>

class ITopPanel;

// Messages of the message window.
inline constexpr int WM_ZMK_DISPLAYTOPIC = 0x8101;     // show the location Text
inline constexpr int WM_ZMK_RUNTOOLBARMACRO = 0x8102;  // run Macro in Panel
inline constexpr int WM_ZMK_CLOSEALL = 0x8103;         // close every help window

class TMsgFormMessage : public QEvent {
public:
    static QEvent::Type EventType();

    TMsgFormMessage(int message, const QByteArray& text = QByteArray(), ITopPanel* panel = nullptr,
                    const QString& macro = QString());

    const int Message;
    const QByteArray Text;  // freed with the message, shown or not
    ITopPanel* const Panel;
    const QString Macro;
};

class TMsgForm : public QWidget, public IHtmlHelpNotify {
    Q_OBJECT
public:
    TMsgForm();

    // Tracking: print (14) prints from the contents of the panel of the
    // notifying window and answers 1 (the window does not print); next (20)
    // and previous (21) move through the contents.
    LRESULT HtmlHelpNotify(const NMHDR& header) override;

protected:
    void customEvent(QEvent* event) override;
};

// Whether the message window can exist (an application object exists).
bool MsgFormAvailable();
// gMsgForm: created on first use, never shown, alive until the library unloads.
TMsgForm& MsgForm();
// The message window when it exists, else null.
TMsgForm* CurrentMsgForm();
// Destroys the message window (the last step of the library's unloading).
void FreeMsgForm();
void PostMsgFormMessage(TMsgFormMessage* message);
