/*
 * Filters the events of the whole application for a plain F1, finds the help context by walking up
 * from the widget that got the key, and opens that topic. Keys that lead to no topic go on to
 * their widget.
 */
#include "shell/HelpKey.h"

#include "lib/widgets/ApplicationHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

void THelpKey::Install()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The filter is a child of the application, so finding it there shows that it is already
    // installed; a second one would handle F1 twice.
    if (app->findChild<THelpKey*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    app->installEventFilter(new THelpKey(app));
}

int THelpKey::ContextFor(const QWidget& widget)
{
    // In an open menu the item under the pointer speaks first.
    if (const auto* menu = qobject_cast<const QMenu*>(&widget); menu && menu->activeAction()) {
        if (const int context = HelpContextOf(*menu->activeAction()); context != 0) {
            return context;
        }
    }
    for (const QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const int context = HelpContextOf(*w); context != 0) {
            return context;
        }
    }
    return 0;
}

bool THelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // The widget test also makes the static_cast below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    const int context = ContextFor(*static_cast<QWidget*>(watched));
    return context != 0 && ApplicationHelpContext(context);
}
