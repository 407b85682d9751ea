#pragma once

// The help key of every window of the program: F1 shows the help topic of the
// focused control, that is the help context of the nearest widget from it up
// to its window that carries one (lib/ApplicationHelp). A window without one
// shows nothing, so a dialog never shows the topic of the window it belongs to.
// In an open menu the item under the pointer speaks first (the help context
// of its action), then the menu.

#include <QObject>

class QWidget;

class THelpKey : public QObject {
    Q_OBJECT
public:
    // Puts the help key on the application (once; it lives as long as the application).
    static void Install();

    // The help context that F1 in Widget asks for; 0 when there is none.
    static int ContextFor(const QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
