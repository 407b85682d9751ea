#include "lib/widgets/NumInput.h"

#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton* NewArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TFloatInput::TFloatInput(QWidget* parent)
    : QWidget(parent),
      FEdit(new QLineEdit(this)),
      FUp(NewArrow(this, Qt::UpArrow, QStringLiteral("BtnUp"))),
      FDown(NewArrow(this, Qt::DownArrow, QStringLiteral("BtnDown")))
{
    FEdit->setObjectName(QStringLiteral("Edit"));
    FEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FEdit->installEventFilter(this);
    setFocusProxy(FEdit);
    connect(FUp, &QToolButton::clicked, this, [this] { StepBy(FIncrement); });
    connect(FDown, &QToolButton::clicked, this, [this] { StepBy(-FIncrement); });
    resize(62, 22);
    ShowValue(0.0);
}

QString TFloatInput::FormatValue(double value) const
{
    return FloatToStrF(value, TFloatFormat::ffFixed, 15, FPrecision);
}

double TFloatInput::GetValue() const
{
    const QString text = Trim(FEdit->text());
    if (text.isEmpty()) {
        return FMin;
    }
    double value = 0.0;
    return TryStrToFloat(text, value) ? value : FPosition;
}

void TFloatInput::ShowValue(double value)
{
    FPosition = std::clamp(value, FMin, FMax);
    FEdit->setText(FormatValue(FPosition));
}

void TFloatInput::SetValue(double value)
{
    ShowValue(value);
    FAccepted = value;
}

void TFloatInput::SetMin(double value)
{
    FMin = value > FMax ? FMax - 1 : value;
}

void TFloatInput::SetMax(double value)
{
    FMax = value < FMin ? FMin + 1 : value;
}

void TFloatInput::SetPrecision(int decimals)
{
    FPrecision = decimals;
    FEdit->setText(FormatValue(FPosition));
}

QString TFloatInput::GetText() const
{
    return FEdit->text();
}

bool TFloatInput::IsValueAcceptable() const
{
    const double value = GetValue();
    return value >= FMin && value <= FMax;
}

bool TFloatInput::ValidateText()
{
    const QScopedValueRollback<bool> validating(FValidating, true);
    if (Trim(FEdit->text()).isEmpty()) {
        ShowValue(FMin);
    }
    const double value = GetValue();
    if (value >= FMin && value <= FMax) {
        FPosition = value;
        return true;
    }
    emit OnRangeError(this, FormatValue(FMin), FormatValue(FMax), FormatValue(value));
    return false;
}

void TFloatInput::StepBy(double delta)
{
    const double old = GetValue();
    ShowValue(old + delta);
    if (FPosition != old) {
        emit OnChangeValue(this);
    }
}

// Leaving for another control of the window checks the value; the window
// losing the focus (to a message box, say) or the cancel button taking it does not.
bool TFloatInput::ChecksOnLeaving(const QFocusEvent& event) const
{
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || FValidating) {
        return false;
    }
    return !FCancelButton || QApplication::focusWidget() != FCancelButton;
}

void TFloatInput::KeepFocus()
{
    QTimer::singleShot(0, FEdit, [edit = FEdit] {
        edit->setFocus();
        edit->selectAll();
    });
}

bool TFloatInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
            case Qt::Key_Escape:
                ShowValue(FAccepted);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
                StepBy(key == Qt::Key_Up ? FIncrement : -FIncrement);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (ValidateText()) {
                    FAccepted = FPosition;
                    emit OnChangeValue(this);
                } else {
                    KeepFocus();
                }
                return true;
            default:
                break;
        }
    } else if (watched == FEdit && event->type() == QEvent::FocusOut &&
               ChecksOnLeaving(*static_cast<QFocusEvent*>(event)) && !ValidateText()) {
        KeepFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void TFloatInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int arrowWidth = 15;
    const int half = height() / 2;
    FEdit->setGeometry(0, 0, width() - arrowWidth, height());
    FUp->setGeometry(width() - arrowWidth, 0, arrowWidth, half);
    FDown->setGeometry(width() - arrowWidth, half, arrowWidth, height() - half);
}

void TFloatInput::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FEdit->setFont(font());
    }
}

bool ValidateActiveInput(QWidget* control)
{
    auto* input = control ? qobject_cast<TFloatInput*>(control->parentWidget()) : nullptr;
    return !input || control != input->Edit() || input->ValidateText();
}
