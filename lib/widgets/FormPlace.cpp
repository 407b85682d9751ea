/*
 * Positions windows by moving their outer rectangle over another rectangle, and carries a window's
 * bounds and state to and from a stored placement. The main form is held in one shared pointer
 * that the centring functions consult. Restoring runs in two steps: the stored values are read
 * with fallbacks, then applied to the form.
 */
#include "lib/widgets/FormPlace.h"

#include "lib/gui/MyRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

QPointer<QWidget>& mainForm()
{
    // A QPointer turns null when the form is destroyed, so MainForm() then reports none instead of
    // a dangling pointer.
    static QPointer<QWidget> form;
    return form;
}

QRect screenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// Outer geometry; before a window is shown its frame is not known yet.
QRect outerRect(const QWidget& widget)
{
    return widget.frameGeometry();
}

void centerOver(QWidget& form, const QRect& other)
{
    const QRect own = outerRect(form);
    // A form 400 wide over a rectangle 1920 wide starts 760 from its left edge. A form larger than
    // the rectangle gets a negative offset and sticks out equally on both sides.
    form.move(other.left() + (other.width() - own.width()) / 2,
              other.top() + (other.height() - own.height()) / 2);
}

}  // namespace

QWidget* MainForm()
{
    return mainForm();
}

void SetMainForm(QWidget* form)
{
    mainForm() = form;
}

void CenterFormOnMainForm(QWidget& form)
{
    const QRect screen = screenRect();
    QWidget* main = MainForm();
    // The main form itself must not be centred over its own rectangle, which would leave it where
    // it is, so it goes on to the screen branch.
    if (screen.width() >= 700 && main && main != &form) {
        centerOver(form, outerRect(*main));
        return;
    }
    // Equal minimum and maximum sizes mark a fixed-size form, which keeps its size. The resize
    // comes before the centring because centerOver reads the form's current size.
    if (form.minimumSize() != form.maximumSize()) {
        form.resize(screen.size());
    }
    centerOver(form, screen);
}

void PlaceForm(QWidget& form, TDlgPos pos)
{
    QWidget* owner = form.parentWidget() ? form.parentWidget()->window() : nullptr;
    QWidget* active = QApplication::activeWindow();
    // The order of these checks matters: a missing owner or active window first becomes
    // poAppCenter, and the last check can then turn that into poScreenCenter. The switch can
    // therefore dereference its pointer in each case.
    if (pos == poParentCenter && !owner) {
        pos = poAppCenter;
    }
    if (pos == poActiveCenter && !active) {
        pos = poAppCenter;
    }
    if (pos == poAppCenter && !MainForm()) {
        pos = poScreenCenter;
    }
    switch (pos) {
        case poScreenCenter:
            centerOver(form, screenRect());
            break;
        case poAppCenter:
            centerOver(form, outerRect(*MainForm()));
            break;
        case poParentCenter:
            centerOver(form, outerRect(*owner));
            break;
        case poActiveCenter:
            centerOver(form, outerRect(*active));
            break;
        case poDefault:
            break;
    }
}

TFormPlacement ReadFormPlacement(const QWidget& form,
                                 const std::function<int(const QString& name, int defaultValue)>& readInteger)
{
    TFormPlacement placement;
    placement.State = readInteger(QStringLiteral("WinState"), 0);
    placement.Left = readInteger(QStringLiteral("WinLeft"), -1);
    placement.Top = readInteger(QStringLiteral("WinTop"), -1);
    placement.Height = readInteger(QStringLiteral("WinHeight"), form.height());
    placement.Width = readInteger(QStringLiteral("WinWidth"), form.width());
    return placement;
}

void ApplyFormPlacement(QWidget& form, const TFormPlacement& placement)
{
    if (placement.Left < 0 || placement.Top < 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        centerOver(form, screen ? screen->virtualGeometry() : QRect());
        return;
    }
    // The bounds are set before the state, so a maximised form has its normal rectangle to return
    // to.
    form.setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    form.setWindowState(placement.State == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

TFormPlacement CurrentFormPlacement(const QWidget& form)
{
    const Qt::WindowStates states = form.windowState();
    TFormPlacement placement;
    // Minimised is tested first, so a window that carries both flags is recorded as 1.
    placement.State = states & Qt::WindowMinimized ? 1 : (states & Qt::WindowMaximized ? 2 : 0);
    const QRect normal = form.isMaximized() || form.isMinimized() || form.isFullScreen()
                             ? form.normalGeometry()
                             : form.geometry();
    placement.Left = normal.left();
    placement.Top = normal.top();
    placement.Height = normal.height();
    placement.Width = normal.width();
    return placement;
}

void RegRestoreFormPlacement(QWidget& form)
{
    // The object name is the key, so it has to be set before this call, and forms with the same
    // name share one placement.
    const QString section = QStringLiteral("Status\\") + form.objectName();
    ApplyFormPlacement(form, ReadFormPlacement(form, [&](const QString& name, int defaultValue) {
                           return RegReadInteger(section, name, defaultValue);
                       }));
}
