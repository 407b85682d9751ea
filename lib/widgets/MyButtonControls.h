#pragma once

// Check box and radio button whose captions wrap onto several lines. The
// check box can refuse the user's clicks (DontUncheck); changing Checked from
// code fires no OnClick (Qt's clicked signal, which only the user raises).

#include <QCheckBox>
#include <QRadioButton>

// A Qt check box or radio button (TButton) painting its caption word-wrapped.
template <class TButton>
class TMultilineButton : public TButton {
public:
    using TButton::TButton;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TMultilineCheckBox : public TMultilineButton<QCheckBox> {
    Q_OBJECT
public:
    using TMultilineButton<QCheckBox>::TMultilineButton;

    // The user can neither check nor uncheck the box, by mouse or keyboard.
    bool DontUncheck() const { return FDontUncheck; }
    void SetDontUncheck(bool value) { FDontUncheck = value; }

protected:
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool FDontUncheck = false;
};

class TMultilineRadioButton : public TMultilineButton<QRadioButton> {
    Q_OBJECT
public:
    using TMultilineButton<QRadioButton>::TMultilineButton;
};
