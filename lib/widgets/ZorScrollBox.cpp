/*
 * Panning runs through StartPan, PanTo and EndPan, tied together by FPanning. StartPan grabs the
 * viewport and keeps the start point, PanTo lays the shifted grab over the viewport, and EndPan
 * removes it and moves the scroll bars. The real content stays where it is until EndPan, so a drag
 * costs one pixmap draw per move. The mouse handlers drive the same three calls for the right
 * button.
 */
#include "lib/widgets/ZorScrollBox.h"

#include "lib/gui/ScreenCursors.h"
#include "lib/widgets/SliderScroll.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

// Shows the snapshot of the box shifted by the distance panned, on white.
class TZorScrollBox::TPanView : public QWidget {
public:
    using QWidget::QWidget;

    QPixmap Snapshot;
    QPoint Offset;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawPixmap(Offset, Snapshot);
    }
};

TZorScrollBox::TZorScrollBox(QWidget* parent) : QScrollArea(parent), FPanView(new TPanView(viewport()))
{
    FPanView->hide();
    ConnectScrollNotifications(horizontalScrollBar(), [this](TScrollCode code, int position) {
        if (OnScrollHorz)
            OnScrollHorz(this, code, position);
    });
    ConnectScrollNotifications(verticalScrollBar(), [this](TScrollCode code, int position) {
        if (OnScrollVert)
            OnScrollVert(this, code, position);
    });
}

TZorScrollBox::~TZorScrollBox() = default;

void TZorScrollBox::StartPan(QWidget* control, int x, int y)
{
    // With no scroll bar showing there is nothing to pan. A second start during a pan is ignored,
    // so the first start point stands.
    if (FPanning || (!horizontalScrollBar()->isVisible() && !verticalScrollBar()->isVisible()))
        return;
    // Grabbed before the control is hidden, so the snapshot still shows it.
    FSnapshot = viewport()->grab();
    if (control != nullptr) {
        // PanTo and EndPan subtract this point from their x and y unmapped, so those are viewport
        // coordinates even when a control began the pan.
        FPanStart = control->mapTo(viewport(), QPoint(x, y));
        FHiddenControl = control;
        control->hide();
    } else {
        FPanStart = QPoint(x, y);
    }
    FPanning = true;
}

void TZorScrollBox::PanTo(int x, int y)
{
    if (!FPanning)
        return;
    FPanView->Snapshot = FSnapshot;
    FPanView->Offset = QPoint(x, y) - FPanStart;
    FPanView->setGeometry(viewport()->rect());
    FPanView->show();
    FPanView->raise();
    FPanView->update();
    viewport()->setCursor(ScreenCursor(crHand));
}

void TZorScrollBox::EndPan(int x, int y)
{
    if (!FPanning)
        return;
    FPanning = false;
    // The content follows the mouse, so the value falls by the distance moved: from 50, a drag
    // from x 100 to 130 gives 20. setValue clamps to the bar's range.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + FPanStart.x() - x);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + FPanStart.y() - y);
    FSnapshot = QPixmap();
    FPanView->Snapshot = QPixmap();
    FPanView->hide();
    // The QPointer is null if the control was destroyed during the pan.
    if (FHiddenControl)
        FHiddenControl->show();
    FHiddenControl.clear();
    viewport()->update();
    viewport()->unsetCursor();
}

void TZorScrollBox::Paint(TCanvas&) {}

void TZorScrollBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    FCanvas.AttachPainter(&painter);
    Paint(FCanvas);
    // The painter is local to this call, so the canvas must let go of it before it is destroyed.
    FCanvas.Surface().Detach();
}

void TZorScrollBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        StartPan(nullptr, event->position().toPoint().x(), event->position().toPoint().y());
    QScrollArea::mousePressEvent(event);
    // The base handler ignores the event, so accepting has to come after it.
    if (FPanning)
        event->accept();
}

void TZorScrollBox::mouseMoveEvent(QMouseEvent* event)
{
    if (FPanning)
        PanTo(event->position().toPoint().x(), event->position().toPoint().y());
    QScrollArea::mouseMoveEvent(event);
}

void TZorScrollBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before EndPan clears FPanning, as the accept below still needs it.
    const bool panned = FPanning && event->button() == Qt::RightButton;
    if (panned)
        EndPan(event->position().toPoint().x(), event->position().toPoint().y());
    QScrollArea::mouseReleaseEvent(event);
    if (panned)
        event->accept();
}
