/*
 * Finds menu icons by number and turns arrow keys into edits of the selection. The event filter
 * sits on the application, so it sees a key before the focused control does. KeyDown decides
 * whether the key counts and makes the edit; the filter then reports the change and swallows the
 * event.
 */
#include "shell/DMZentral.h"

#include "model/DocumentState.h"
#include "model/EditCommands.h"
#include "model/UndoStack.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

// One step of the keys: 1 mm in page units.
constexpr int KeyStep = 10;

}  // namespace

QIcon MenueBild(int index)
{
    // The number is padded to three digits: index 7 gives 007.svg. The existence test matters
    // because a QIcon made from a missing file need not be null.
    const QString file = QStringLiteral(":/icons/menue/%1.svg").arg(index, 3, 10, QLatin1Char('0'));
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

TDMZentral::TDMZentral(QWidget& main, std::function<void()> moved)
    : QObject(&main), FMain(main), FMoved(std::move(moved))
{
    setObjectName(QStringLiteral("DMZentral"));
    qApp->installEventFilter(this);
}

TDMZentral::~TDMZentral()
{
    qApp->removeEventFilter(this);
}

bool TDMZentral::eventFilter(QObject* watched, QEvent* event)
{
    // Qt passes a key event to the window object before the widget; accepting widgets only keeps
    // one press from acting twice.
    if (QApplication::activeWindow() != &FMain || !watched->isWidgetType()) {
        return false;
    }
    // The pointer is used only after the type test has shown a key event.
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        if (KeyDown(key->key(), key->modifiers())) {
            FMoved();
            return true;  // no control acts on the arrow key itself
        }
    } else if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        // Auto-repeat releases do not get here, so a held key stays in one undo step.
        UndoState().gMoveUndoOpen = false;
        UndoState().gResizeUndoOpen = false;
    }
    return false;
}

bool TDMZentral::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // The keys of a text input (the medium number) are its own.
    if (DocState().gSelection.empty() || (!shift && !ctrl) ||
        qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        return false;
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
        case Qt::Key_Left:
            dx = -KeyStep;
            break;
        case Qt::Key_Right:
            dx = KeyStep;
            break;
        case Qt::Key_Up:
            dy = -KeyStep;
            break;
        case Qt::Key_Down:
            dy = KeyStep;
            break;
        default:
            return false;
    }
    // Shift is asked first, so Ctrl and Shift together resize. Closing the other kind's undo step
    // keeps a move and a resize apart even without a key release between them.
    if (shift) {
        UndoState().gMoveUndoOpen = false;
        ResizeSelection(dx, dy, true);
    } else {
        UndoState().gResizeUndoOpen = false;
        MoveSelection(dx, dy, true);
    }
    return true;
}
