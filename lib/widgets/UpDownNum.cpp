/*
 * Steps a number in a neighbouring edit with two arrow buttons or the arrow keys, and commits what
 * the user types there. The base class works in doubles and owns range, stepping, focus and
 * events; the float and int classes read and write the edit. The edit's text counts as the current
 * value, and FPosition stands in when it cannot be read. Steps and commits must pass ConfirmChange
 * before they are stored and written. Keys and focus changes of the associate arrive through
 * eventFilter.
 */
#include "lib/widgets/UpDownNum.h"

#include "lib/widgets/NumEdit.h"
#include "lib/widgets/SpinBtn.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

// --- TCustomUpDownNum ---

TCustomUpDownNum::TCustomUpDownNum(QWidget* parent)
    : QWidget(parent),
      FDown(TSpinBtn::CreateArrow(this, TSpinBtn::sdDown)),
      FUp(TSpinBtn::CreateArrow(this, TSpinBtn::sdUp))
{
    setFocusPolicy(Qt::NoFocus);
    resize(13, 20);
    for (TSpinBtn* button : {FDown, FUp}) {
        // FHeld marks a press in progress, so ButtonStep can tell the first step from the repeats.
        button->OnBtnDown = [this](QObject*, bool) { FHeld = true; };
        button->OnBtnUp = [this](QObject*, bool) { FHeld = false; };
    }
    FUp->OnClick = [this](QObject*) { ButtonStep(true); };
    FDown->OnClick = [this](QObject*) { ButtonStep(false); };
    ArrangeButtons();
}

void TCustomUpDownNum::SetMinD(double value)
{
    if (value != FMin) {
        // A minimum above the maximum is pulled below it: with FMax 100, a value of 150 gives 99.
        // SetMaxD mirrors this and gives FMin + 1.
        FMin = value > FMax ? FMax - 1 : value;
    }
}

void TCustomUpDownNum::SetMaxD(double value)
{
    if (value != FMax) {
        FMax = value < FMin ? FMin + 1 : value;
    }
}

void TCustomUpDownNum::SetPositionD(double value)
{
    if (value != FPosition) {
        FPosition = ClampToRange(value);
    }
    // Written even when the position is unchanged, so that typed text is replaced by the position.
    WriteAssociateValue();
}

double TCustomUpDownNum::ClampToRange(double value) const
{
    return value < FMin ? FMin : (value > FMax ? FMax : value);
}

void TCustomUpDownNum::SetAlignButton(TUDAlignButton value)
{
    FAlignButton = value;
    PlaceBesideAssociate();
}

QLineEdit* TCustomUpDownNum::AssociateEdit() const
{
    // Null when there is no associate or when it is not a line edit.
    return qobject_cast<QLineEdit*>(FAssociate.data());
}

void TCustomUpDownNum::SetAssociate(QWidget* value)
{
    // The check runs before the old associate is released, so an exception leaves the present link
    // intact. SameKind limits it to controls of the same number type.
    if (value && value->parentWidget()) {
        for (const TCustomUpDownNum* other :
             value->parentWidget()->findChildren<TCustomUpDownNum*>(Qt::FindDirectChildrenOnly)) {
            if (other != this && SameKind(other) && other->Associate() == value) {
                throw Exception(Format(QStringLiteral("%s ist bereits mit %s verknüpft"),
                                       {value->objectName(), other->objectName()}));
            }
        }
    }
    // Without this the old widget would go on sending its events and signals here.
    if (FAssociate) {
        FAssociate->removeEventFilter(this);
        FAssociate->disconnect(this);
    }
    FAssociate = nullptr;
    // A null or unsuitable widget just leaves the control without an associate. It must share this
    // control's parent, because PlaceBesideAssociate uses its geometry in the same coordinates.
    if (!value || value->parentWidget() != parentWidget() || qobject_cast<TCustomUpDownNum*>(value) ||
        value->inherits("TMyUpDown") || value->inherits("QTreeView") || value->inherits("QListView")) {
        return;
    }
    FAssociate = value;
    value->installEventFilter(this);
    if (QLineEdit* edit = AssociateEdit()) {
        edit->setText(PositionText());
        // textEdited reports typing only; setText does not raise it.
        connect(edit, &QLineEdit::textEdited, this, &TCustomUpDownNum::AssociateTextChanged);
    }
    PlaceBesideAssociate();
}

void TCustomUpDownNum::PlaceBesideAssociate()
{
    if (!FAssociate) {
        return;
    }
    const QRect r = FAssociate->geometry();
    // Only the horizontal place follows the associate. For an edit at x 70 and 50 wide, the
    // control goes to 120 on the right, or to 57 on the left when it is 13 wide.
    move(FAlignButton == udRight ? r.x() + r.width() : r.x() - width(), y());
}

bool TCustomUpDownNum::IsValueAcceptable()
{
    const auto* edit = qobject_cast<const TCustomNumEdit*>(FAssociate.data());
    const double value = ReadAssociateValue();
    // The handlers are asked last, so they run only for a number within the range.
    return (!edit || edit->IsNumber()) && value >= FMin && value <= FMax && ConfirmChange(value);
}

bool TCustomUpDownNum::ConfirmChange(double newValue)
{
    bool allowChange = true;
    if (OnChanging) {
        OnChanging(this, allowChange);
    }
    // A refusal by OnChanging is final; AskBeforeChanging is then not called.
    return allowChange && AskBeforeChanging(newValue);
}

void TCustomUpDownNum::StepBy(double delta)
{
    // Starts from the edit's text, so a typed number that is not committed yet is stepped too.
    // With a range of 0 to 100 and an increment of 10, 95 steps up to 100, or to 0 when FWrap is
    // set.
    double value = ReadAssociateValue() + delta;
    bool wrapped = false;
    if (value > FMax) {
        wrapped = FWrap;
        value = FWrap ? FMin : FMax;
    } else if (value < FMin) {
        wrapped = FWrap;
        value = FWrap ? FMax : FMin;
    }
    if (ConfirmChange(value)) {
        FPosition = value;
        WriteAssociateValue();
        // The wrap is reported only after the change was accepted and written.
        if (wrapped) {
            Wrapped(value);
        }
    }
}

void TCustomUpDownNum::ButtonStep(bool up)
{
    // Old and new values are both read from the associate, so a refused step that leaves the text
    // as it was raises no OnChangeValue.
    const double old = ReadAssociateValue();
    if (!FHeld) {
        FPressValue = old;  // the first step of a press or a key
    }
    StepBy(up ? FIncrement : -FIncrement);
    ButtonClicked(up ? btNext : btPrev);
    const double now = ReadAssociateValue();
    if (now != old && OnChangeValue) {
        OnChangeValue(this);
    }
    // An arrow key has set FHeld before it comes here, so its report waits for KeyUp.
    if (!FHeld && now != FPressValue && OnAfterChanging) {
        OnAfterChanging(this);
    }
}

void TCustomUpDownNum::ButtonClicked(TUDBtnType button)
{
    if (OnClick) {
        OnClick(this, button);
    }
    if (FAssociate) {
        // Clicking an arrow puts the user back in the edit.
        FAssociate->setFocus(Qt::OtherFocusReason);
    }
}

void TCustomUpDownNum::CommitValue(double value)
{
    bool changed = false;
    if (ConfirmChange(value)) {
        // Must be worked out before FPosition takes the new value.
        changed = value != FPosition && value >= FMin && value <= FMax;
        FPosition = value;
        WriteAssociateValue();
    } else if (FAssociate) {
        // The focus is still moving when this runs, so it is sent back in a later event-loop turn.
        // The QPointer covers an associate that is deleted in the meantime.
        QPointer<QWidget> associate = FAssociate;
        QMetaObject::invokeMethod(
            this,
            [associate] {
                if (associate)
                    associate->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    // Change events are raised only when the user has typed; the mark is cleared even if the value
    // was refused.
    if (FEdited) {
        FEdited = false;
        if (changed) {
            if (OnChangeValue) {
                OnChangeValue(this);
            }
            if (OnAfterChanging) {
                OnAfterChanging(this);
            }
        }
    }
}

void TCustomUpDownNum::AssociateTextChanged()
{
    // Typing counts only while the associate has the focus and no write by this control is under
    // way.
    if (FFocused && !FUpdating) {
        FEdited = true;
        if (OnChangeText) {
            OnChangeText(this);
        }
    }
}

bool TCustomUpDownNum::KeyDown(int key, bool autoRepeat)
{
    if (!FArrowKeys) {
        return false;
    }
    // Repeats must not overwrite the value from before the press, because KeyUp compares against
    // it.
    if (!FHeld && !autoRepeat) {
        FPressValue = ReadAssociateValue();
        FHeld = true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        // Other keys return false and go on to the edit.
        return false;
    }
    (key == Qt::Key_Up ? FUp : FDown)->SetState(TSpinBtn::ssPressed);
    ButtonStep(key == Qt::Key_Up);
    return true;
}

bool TCustomUpDownNum::KeyUp(int key, bool autoRepeat)
{
    // Qt also sends releases for a key that repeats while held, and only the real one ends the
    // press. Holding Up from 10 to 15 with an increment of 1 raises OnChangeValue five times but
    // OnAfterChanging once.
    if (!FArrowKeys || autoRepeat) {
        return false;
    }
    FHeld = false;
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        return false;
    }
    (key == Qt::Key_Up ? FUp : FDown)->SetState(TSpinBtn::ssNormal);
    if (ReadAssociateValue() != FPressValue && OnAfterChanging) {
        OnAfterChanging(this);
    }
    return true;
}

// Leaving the associate commits what was typed; an edit that checks its own
// range does so first.
bool TCustomUpDownNum::Leave(QObject* watched, QEvent* event)
{
    FFocused = false;
    // A blank edit may stay blank, so nothing is committed.
    if (KeepsBlank()) {
        return false;
    }
    if (AssociateChecksRange()) {
        // The edit handles the focus loss first, so the value read next is the one its own check
        // has left. Returning true then keeps the event from being delivered a second time.
        watched->event(event);
        CommitValue(ReadAssociateValue());
        return true;
    }
    // With no range check in the edit, the typed number is brought into the range here: 150 with a
    // maximum of 100 commits 100.
    CommitValue(ClampToRange(ReadAssociateValue()));
    return false;
}

bool TCustomUpDownNum::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FAssociate) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            return isEnabled() && KeyDown(key->key(), key->isAutoRepeat());
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            return KeyUp(key->key(), key->isAutoRepeat());
        }
        case QEvent::FocusIn:
            FFocused = true;
            break;
        case QEvent::FocusOut:
            // Not every focus loss counts as leaving; for the others the typed text stays
            // uncommitted.
            if (TCustomNumEdit::IsLeaving(*static_cast<QFocusEvent*>(event))) {
                return Leave(watched, event);
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TCustomUpDownNum::ArrangeButtons()
{
    int half = height() / 2;
    // The buttons never touch: a height of 20 gives two of 9 with a gap of 2, and a height of 21
    // gives two of 10 with a gap of 1.
    if (height() % 2 == 0) {
        --half;
    }
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, height() - half, width(), half);
}

void TCustomUpDownNum::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeButtons();
}

void TCustomUpDownNum::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        // A change of layout direction moves the control to the other side of its associate.
        SetAlignButton(FAlignButton == udRight ? udLeft : udRight);
    } else if (event->type() == QEvent::EnabledChange) {
        FUp->setEnabled(isEnabled());
        FDown->setEnabled(isEnabled());
    }
}

// --- TCustomUpDownFloat ---

TCustomUpDownFloat::TCustomUpDownFloat(QWidget* parent) : TCustomUpDownNum(parent) {}

void TCustomUpDownFloat::SetPrecision(int value)
{
    FPrecision = value;
    // Shows the position again with the new number of decimals.
    WriteAssociateValue();
}

QString TCustomUpDownFloat::PositionText() const
{
    return FloatToStrF(PositionD(), TFloatFormat::ffFixed, 15, FPrecision);
}

double TCustomUpDownFloat::ReadAssociateValue() const
{
    // A TFloatEdit supplies its value directly. In a plain edit blank text counts as 0, while text
    // that is no number gives the last position.
    if (const auto* floatEdit = qobject_cast<const TFloatEdit*>(Associate())) {
        return floatEdit->Value();
    }
    const QLineEdit* edit = AssociateEdit();
    if (!edit) {
        return PositionD();
    }
    const QString text = Trim(edit->text());
    double value = 0.0;
    if (text.isEmpty()) {
        return 0.0;
    }
    return TryStrToFloat(text, value) ? value : PositionD();
}

void TCustomUpDownFloat::WriteAssociateValue()
{
    QLineEdit* edit = AssociateEdit();
    if (!edit) {
        return;
    }
    // Marks the write as the control's own; the former flag value returns on each way out,
    // exceptions included.
    const QScopedValueRollback<bool> updating(UpdatingFlag(), true);
    if (auto* floatEdit = qobject_cast<TFloatEdit*>(edit)) {
        floatEdit->SetValue(PositionD());
    } else {
        edit->setText(PositionText());
    }
}

bool TCustomUpDownFloat::AskBeforeChanging(double newValue)
{
    bool allowChange = true;
    if (OnBeforeChanging) {
        OnBeforeChanging(this, allowChange, newValue);
    }
    return allowChange;
}

bool TCustomUpDownFloat::AssociateChecksRange() const
{
    // Decides in Leave whether the edit handles the focus loss first or the value is clamped here.
    const auto* edit = qobject_cast<const TFloatEdit*>(Associate());
    return edit && edit->CheckRange();
}

bool TCustomUpDownFloat::SameKind(const QWidget* other) const
{
    return qobject_cast<const TCustomUpDownFloat*>(other) != nullptr;
}

// --- TCustomUpDownInt ---

TCustomUpDownInt::TCustomUpDownInt(QWidget* parent) : TCustomUpDownNum(parent) {}

int TCustomUpDownInt::Position() const
{
    // Reads the associate, so typed text counts before it is committed.
    return static_cast<int>(ReadAssociateValue());
}

QString TCustomUpDownInt::PositionText() const
{
    return QString::number(static_cast<qint64>(PositionD()));
}

double TCustomUpDownInt::ReadAssociateValue() const
{
    const QLineEdit* edit = AssociateEdit();
    if (!edit) {
        return PositionD();
    }
    QString text = Trim(edit->text());
    // Grouped digits are accepted: with a point as separator, 1.234 is read as 1234.
    text.remove(FormatSettings().ThousandSeparator);
    int value = 0;
    if (text.isEmpty()) {
        return 0.0;
    }
    return TryStrToInt(text, value) ? value : PositionD();
}

void TCustomUpDownInt::WriteAssociateValue()
{
    QLineEdit* edit = AssociateEdit();
    if (!edit) {
        return;
    }
    const QScopedValueRollback<bool> updating(UpdatingFlag(), true);
    if (auto* numEdit = qobject_cast<TNumEdit*>(edit)) {
        numEdit->SetValue(static_cast<int>(Round(PositionD())));
    } else {
        edit->setText(PositionText());
    }
}

bool TCustomUpDownInt::AskBeforeChanging(double newValue)
{
    bool allowChange = true;
    if (OnBeforeChanging) {
        // The handler receives the value as an int, with any fraction cut off.
        OnBeforeChanging(this, allowChange, static_cast<int>(newValue));
    }
    return allowChange;
}

void TCustomUpDownInt::Wrapped(double newValue)
{
    if (OnWrap) {
        OnWrap(this, static_cast<int>(newValue));
    }
}

bool TCustomUpDownInt::KeepsBlank() const
{
    const auto* edit = qobject_cast<const TNumEdit*>(Associate());
    // Only a TNumEdit can be kept blank; a blank plain edit is read as 0 and committed on leaving.
    return edit && edit->IsBlank();
}

bool TCustomUpDownInt::AssociateChecksRange() const
{
    const auto* edit = qobject_cast<const TNumEdit*>(Associate());
    return edit && edit->CheckRange();
}

bool TCustomUpDownInt::SameKind(const QWidget* other) const
{
    // A float control may therefore share the same edit with an int control.
    return qobject_cast<const TCustomUpDownInt*>(other) != nullptr;
}
