/*
 * Hands painting and mouse events to whichever handlers are set, and does nothing for the others.
 */
#include "lib/widgets/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so OnPaint has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas;
    canvas.AttachPainter(&painter);
    if (OnPaint) {
        OnPaint(canvas);
    }
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y(), event->button());
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y(), event->buttons());
    }
}

// Passes the released button, which buttons() no longer contains.
void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        OnMouseUp(event->position().toPoint().x(), event->position().toPoint().y(), event->button());
    }
}
