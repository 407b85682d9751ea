#pragma once

// TRadioGroupBox: a group box whose ItemIndex is the Tag (ControlTag) of its
// checked child radio button; it is held nowhere else.

#include <QGroupBox>

class QRadioButton;

class TRadioGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // The checked child's Tag, -1 when no child radio button is checked.
    int ItemIndex() const;
    // Value > 0 checks the child tagged Value (when there is one); Value <= 0
    // unchecks the checked child.
    void SetItemIndex(int value);

    QRadioButton* CheckedButton() const;
    QRadioButton* ButtonByTag(int tag) const;

private:
    QList<QRadioButton*> Buttons() const;
};
