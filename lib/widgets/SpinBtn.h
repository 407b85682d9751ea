#pragma once

// TSpinBtn: one arrow button (up, down, right or left) that steps while it is
// held: at once on the press, again after 400 ms and then every 100 ms while
// the pointer stays on it. OnClick is the step; OnBtnDown and OnBtnUp tell
// its owner about the press and the release. It never takes the focus.

#include "lib/widgets/UpDownEvents.h"

#include <QWidget>

class TSpinBtn : public QWidget {
    Q_OBJECT
public:
    enum TDirection : quint8 { sdUp, sdDown, sdRight, sdLeft };
    enum TState : quint8 { ssNormal, ssHot, ssPressed, ssDisabled };

    // Up and down buttons are 14 x 11 pixels, right and left ones 11 x 22.
    static TSpinBtn* CreateArrow(QWidget* owner, TDirection direction);

    TDirection Direction() const { return FDirection; }
    TState State() const { return FState; }
    void SetState(TState state);

    using TBtnStateEvent = std::function<void(QObject* sender, bool clicked)>;
    TNotifyEvent OnClick;
    TBtnStateEvent OnBtnDown;
    TBtnStateEvent OnBtnUp;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TSpinBtn(QWidget* owner, TDirection direction);
    void Step();
    void RepeatStep();
    bool Inside(const QPoint& point) const;

    TDirection FDirection;
    TState FState = ssNormal;
    bool FPressed = false;
    bool FInside = false;
};
