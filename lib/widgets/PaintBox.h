#pragma once

// TPaintBox: a plain area that its form paints on a canvas and whose mouse
// presses, moves and releases it handles (in the area's pixels).

#include "platform/vcl/Canvas.h"

#include <QWidget>

#include <functional>

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    std::function<void(TCanvas& canvas)> OnPaint;
    // X, Y and the buttons held (for a press: the button pressed).
    std::function<void(int x, int y, Qt::MouseButtons buttons)> OnMouseDown;
    std::function<void(int x, int y, Qt::MouseButtons buttons)> OnMouseMove;
    std::function<void(int x, int y, Qt::MouseButtons buttons)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
