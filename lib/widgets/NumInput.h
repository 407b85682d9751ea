#pragma once

// TFloatInput: the decimal number input of the dialogs: a right-aligned edit
// with an up and a down arrow at its right. The arrows and the Up and Down
// keys step the value by Increment within Min..Max. A typed value is checked
// when the edit is left or Return is pressed: outside the range it raises
// OnRangeError with the three numbers as the edit shows them, and the edit
// keeps the focus. Esc brings back the value last set by the program or
// accepted with Return. Numbers are shown with the decimal comma.

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QFocusEvent;
class QLineEdit;
class QToolButton;

class TFloatInput : public QWidget {
    Q_OBJECT
public:
    explicit TFloatInput(QWidget* parent = nullptr);

    // The edit's number; an empty text reads as Min, a text that is no number
    // as the last value set.
    double GetValue() const;
    // Shows V limited to the range; V becomes the accepted value.
    void SetValue(double value);
    double Min() const { return FMin; }
    void SetMin(double value);
    double Max() const { return FMax; }
    void SetMax(double value);
    double Increment() const { return FIncrement; }
    void SetIncrement(double value) { FIncrement = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int decimals);

    // While this button takes the focus, leaving the edit checks nothing.
    void SetCancelButton(QAbstractButton* button) { FCancelButton = button; }

    QString GetText() const;
    QLineEdit* Edit() const { return FEdit; }
    // V with Precision decimals, as the edit shows it.
    QString FormatValue(double value) const;

    // The edit's number lies in the range (nothing is reported).
    bool IsValueAcceptable() const;
    // The range check of leaving the edit: an empty text becomes Min; a value
    // outside the range raises OnRangeError and gives false.
    bool ValidateText();

signals:
    void OnRangeError(QObject* sender, const QString& minValue, const QString& maxValue,
                      const QString& newValue);
    void OnChangeValue(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void StepBy(double delta);
    void ShowValue(double value);
    bool ChecksOnLeaving(const QFocusEvent& event) const;
    void KeepFocus();

    QLineEdit* FEdit;
    QToolButton* FUp;
    QToolButton* FDown;
    double FMin = 0.0;
    double FMax = 100.0;
    double FIncrement = 1.0;
    int FPrecision = 2;
    double FPosition = 0.0;  // the value last shown by the control itself
    double FAccepted = 0.0;
    QPointer<QAbstractButton> FCancelButton;
    bool FValidating = false;
};

// When Control is the edit of a number input: its range check (the dialogs
// apply their values only on true). True for any other control or none.
bool ValidateActiveInput(QWidget* control);
