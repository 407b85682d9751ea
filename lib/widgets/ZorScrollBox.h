#pragma once

// TZorScrollBox: a scroll box that reports the user's scrolling through two
// events and lets the user pan its content with the right mouse button: while
// the button is held a snapshot of the box follows the mouse, and on release
// the box scrolls by the distance moved. Paint draws on the box's canvas
// beneath the content (empty here).

#include "lib/widgets/ControlEvents.h"
#include "platform/vcl/Canvas.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QScrollArea>

class TZorScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TZorScrollBox(QWidget* parent = nullptr);
    ~TZorScrollBox() override;

    // Begins panning at (X, Y): in Control's client coordinates when Control
    // is given (it is hidden while panning), else in the box's own.
    void StartPan(QWidget* control, int x, int y);
    void PanTo(int x, int y);
    void EndPan(int x, int y);
    bool Panning() const { return FPanning; }

    // ScrollPos carries the new position; changes to it are ignored.
    TScrollEvent OnScrollHorz;
    TScrollEvent OnScrollVert;

protected:
    virtual void Paint(TCanvas& canvas);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class TPanView;

    TCanvas FCanvas;
    bool FPanning = false;
    QPixmap FSnapshot;
    QPoint FPanStart;
    QPointer<QWidget> FHiddenControl;
    TPanView* FPanView;
};
