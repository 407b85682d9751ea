/*
 * Joins a number edit, an up-down and a painted range bar into one input, with the shared
 * behaviour in a base class and the int and double parts in two subclasses. A value is read from
 * the edit's text but normally written as the position of the associated spin, so text and
 * position meet there. Two remembered numbers steer the rest: FAccepted is what Esc brings back,
 * FMark is what a later change is measured against. The edit's events drive checking and
 * accepting, the bar sets values by mouse, and the dialog routines at the end trigger the same
 * checks through artificial focus events.
 */
#include "lib/widgets/NumInput.h"

#include "lib/gui/Colors.h"
#include "lib/widgets/UpDownNum.h"
#include "platform/rtl/SysUtils.h"

#include <qdrawutil.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// Taller inputs keep the arrows at this height and centre them, see ArrangeControls.
constexpr int kMaxSpinHeight = 33;

TCustomInput* InputOf(QWidget* control)
{
    // Works because the constructor makes the edit a direct child of the input; a null control or
    // one with another parent gives null.
    return control ? qobject_cast<TCustomInput*>(control->parentWidget()) : nullptr;
}

QColor ToQColor(TColor color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

// --- TCustomInput ---

TCustomInput::TCustomInput(QWidget* parent, TCustomNumEdit* edit, TCustomUpDownNum* spin)
    : QWidget(parent), FEdit(edit), FSpin(spin)
{
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The subclasses create both parts without a parent; from here on the input owns them and Qt
    // deletes them with it.
    FEdit->setParent(this);
    FSpin->setParent(this);
    // Setting the focus on the input lands in its edit.
    setFocusProxy(FEdit);
    FEdit->SetAlignment(taRightJustify);
    FEdit->setFrame(false);
    // The edit's own check stays harmless because the subclasses assign an OnRangeError that
    // accepts the number unchanged; ValidateText decides instead. The clamping in ShowNumEditValue
    // also depends on this setting.
    FEdit->SetCheckRange(true);
    FEdit->setTextMargins(3, 0, 3, 0);
    FEdit->resize(49, 14);
    FEdit->OnClick = [this](QObject*) {
        if (OnClick) {
            OnClick(this);
        }
    };
    FEdit->OnDblClick = [this](QObject*) {
        if (OnDblClick) {
            OnDblClick(this);
        }
    };
    FEdit->OnEnter = [this](QObject*) { EditEnter(); };
    FEdit->OnExit = [this](QObject*) { EditExit(); };
    FEdit->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { EditKeyDown(key, shift); };
    FEdit->OnKeyPress = [this](QObject*, QChar& key) { EditKeyPress(key); };
    FEdit->OnKeyUp = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { EditKeyUp(key, shift); };

    FSpin->OnAfterChanging = [this](QObject*) {
        if (OnAfterChanging) {
            OnAfterChanging(this);
        }
    };
    FSpin->OnChangeText = [this](QObject*) { Changed(OnChangeText); };
    FSpin->OnChangeValue = [this](QObject*) { Changed(OnChangeValue); };
    // While the cancel button has the focus nobody is asked, and allowChange keeps the value it
    // came with.
    FSpin->OnChanging = [this](QObject*, bool& allowChange) {
        if (!CancelFocusing() && OnChanging) {
            OnChanging(this, allowChange);
        }
    };
    FSpin->OnClick = [this](QObject*, TUDBtnType button) { SpinClick(button); };
    FSpin->SetAssociate(FEdit);
    resize(62, 22);
}

bool TCustomInput::ArrowKeys() const
{
    return FSpin->ArrowKeys();
}

void TCustomInput::SetArrowKeys(bool value)
{
    FSpin->SetArrowKeys(value);
}

bool TCustomInput::Wrap() const
{
    return FSpin->Wrap();
}

void TCustomInput::SetWrap(bool value)
{
    FSpin->SetWrap(value);
}

void TCustomInput::SetReadOnly(bool value)
{
    FReadOnly = value;
    // Either flag locks the edit, so clearing one does not unlock it while the other is still set.
    FEdit->setReadOnly(value || FNoEditing);
    if (isEnabled()) {
        FSpin->setEnabled(!value);
    }
    update();
}

void TCustomInput::SetNoEditing(bool value)
{
    FNoEditing = value;
    FEdit->setReadOnly(value || FReadOnly);
    QPalette pal = FEdit->palette();
    // Uses the same two palette roles as the face in paintEvent, so that the edit blends into its
    // frame.
    pal.setColor(QPalette::Base, palette().color(value ? QPalette::Button : QPalette::Base));
    FEdit->setPalette(pal);
    update();
}

void TCustomInput::SetShowButtons(bool value)
{
    FShowButtons = value;
    FSpin->setVisible(value);
    ArrangeControls();
}

void TCustomInput::SetShowScrollbar(bool value)
{
    FShowScrollbar = value;
    ArrangeControls();
}

void TCustomInput::SetSBColorMin(TColor value)
{
    FSBColorMin = value;
    update();
}

void TCustomInput::SetSBColorMax(TColor value)
{
    FSBColorMax = value;
    update();
}

QString TCustomInput::GetText() const
{
    return FEdit->text();
}

bool TCustomInput::CancelFocusing() const
{
    // Qt switches the focus widget before it delivers the focus-out event, so the exit handling of
    // the edit already sees the cancel button here. The guarded pointer turns null when the button
    // is deleted.
    return FCancelButton && QApplication::focusWidget() == FCancelButton;
}

void TCustomInput::PutValue(double value)
{
    if (FAutoRange) {
        // std::clamp needs a lower bound not above the upper one. With Min 10 and Max 5 the upper
        // bound becomes 10, and each value ends up as 10.
        value = std::clamp(value, MinD(), std::max(MinD(), MaxD()));
    }
    SetSpinPosition(value);
    update();
}

bool TCustomInput::ValidateText()
{
    // True means the focus may go, also after a correction; false makes EditExit fetch it back.
    if (BlankKept()) {
        return true;
    }
    // An emptied edit gets the minimum before it is read, so with a range of 1..9 it shows 1 and
    // passes.
    if (Trim(FEdit->text()).isEmpty()) {
        ShowInEdit(MinD());
    }
    const double value = ValueD();
    // Has to be asked separately: a text without a number still reads as a value (the minimum in
    // TNumEdit, 0 in TFloatEdit), which could lie in the range.
    const bool number = FEdit->IsNumber();
    if (number && value >= MinD() && value <= MaxD()) {
        return true;
    }
    if (OnRangeError) {
        // A text that is no number is handed over as typed, since the value read from it would
        // mislead.
        OnRangeError(this, NumberText(MinD()), NumberText(MaxD()),
                     number ? NumberText(value) : Trim(FEdit->text()));
        return false;
    }
    PlayErrorSound(FSoundOnError);
    if (FAutoRange) {
        // In a range of 0..100 a typed 250 becomes 100, while -5 or a lone minus sign becomes 0.
        // Without AutoRange the text stays and the check fails.
        ShowInEdit(number && value > MaxD() ? MaxD() : MinD());
        return true;
    }
    return false;
}

void TCustomInput::ReportRangeError(bool upperOnly)
{
    const double value = ValueD();
    // With upperOnly a value below the minimum goes unreported. Nothing but the handler is called:
    // text and focus are left alone.
    if (OnRangeError && (value > MaxD() || (!upperOnly && value < MinD()))) {
        OnRangeError(this, NumberText(MinD()), NumberText(MaxD()), NumberText(value));
    }
}

bool TCustomInput::IsValueAcceptable()
{
    return FSpin->IsValueAcceptable();
}

bool TCustomInput::IsModified() const
{
    return ValueD() != FAccepted;
}

void TCustomInput::RestoreAcceptedValue()
{
    // Bypasses PutValue, so AutoRange does not limit the accepted value again.
    SetSpinPosition(FAccepted);
    update();
}

void TCustomInput::Changed(const TNotifyEvent& event)
{
    // The bar depends on the value, so each reported change also repaints; the handler gets the
    // input as sender, not the edit or the spin.
    update();
    if (event) {
        event(this);
    }
}

void TCustomInput::TakeFocusBack()
{
    // Runs from the event loop because the edit is still in the middle of losing the focus when
    // this is called. With the edit as context the call is dropped if the edit is deleted first.
    QTimer::singleShot(0, FEdit, [edit = FEdit] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    });
}

void TCustomInput::SpinClick(TUDBtnType button)
{
    if (!FEdit->hasFocus()) {
        FEdit->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<TNumEdit*>(FEdit)) {
            // Rewrites the number in the edit's format without limiting it, so a typed value out
            // of range is not altered by merely taking the focus.
            ShowNumEditValue(*edit, edit->Value(), false);
        }
    }
    if (OnBtnClick) {
        OnBtnClick(this, button);
    }
}

TCustomInput::~TCustomInput()
{
    // The edit outlives this destructor until QWidget deletes its children. EditExit would then
    // call BlankKept, which is pure virtual once the subclass part is destroyed.
    FEdit->OnExit = nullptr;
}

void TCustomInput::EditEnter()
{
    // Fills an empty edit before the mark is taken, so that the filled-in number does not count as
    // a change by the user.
    EnterEmpty();
    FMark = ValueD();
}

void TCustomInput::EditExit()
{
    if (BlankKept()) {
        return;
    }
    // Leaving only checks: it neither raises OnChangeValue nor moves the accepted value, which
    // Return does in EditKeyPress.
    if (!CancelFocusing() && !ValidateText()) {
        TakeFocusBack();
    }
}

void TCustomInput::EditKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Esc is used up here; OnKeyDown does not get to see it.
    if (key == Qt::Key_Escape) {
        RestoreAcceptedValue();
        key = 0;
        return;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        // Page Up jumps to the maximum and Page Down to the minimum. The events follow only if the
        // position really moved, and the accepted value stays, so Esc undoes the jump. The key
        // still goes on to OnKeyDown.
        const double old = SpinPosition();
        const double target = key == Qt::Key_PageUp ? MaxD() : MinD();
        if (AskBeforeChanging(target)) {
            SetSpinPosition(target);
            if (SpinPosition() != old) {
                Changed(OnChangeValue);
                if (OnAfterChanging) {
                    OnAfterChanging(this);
                }
            }
        }
    }
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TCustomInput::EditKeyPress(QChar& key)
{
    // The owner's handler comes first and may replace the key; what it leaves is tested for Return
    // below.
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
    // The order matters: ValidateText may rewrite the text, and only the result is compared with
    // the mark. Entered at 5 and changed to 8, the first Return raises OnChangeValue and a second
    // one does not.
    if (key == QChar(13) && ValidateText() && ChangedSinceMark()) {
        Changed(OnChangeValue);
        // Read after the event, so a number set by the handler is the one accepted; during the
        // handler FAccepted is still the previous one.
        FAccepted = ValueD();
        FMark = FAccepted;
    }
}

void TCustomInput::EditKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
    // Tested after OnKeyUp, so a handler that sets the key to 0 also prevents this check.
    if (FAcceptReturn && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        EditExit();
    }
}

void TCustomInput::ArrangeControls()
{
    // The margin of 2 leaves room for the frame. An input of 62 x 22 with a bar gives rows 2..15
    // to the edit, leaves row 16 free and puts the bar in rows 17..19.
    QRect r = rect().adjusted(2, 2, -2, -2);
    const int spinWidth = FShowButtons ? FSpin->width() : 0;
    const QRect edit(r.left(), r.top(), r.width() - spinWidth, r.height() - (FShowScrollbar ? 4 : 0));
    FEdit->setGeometry(edit);
    FBarRect = FShowScrollbar
                   ? QRect(QPoint(edit.left(), edit.bottom() + 2), QPoint(edit.right(), r.bottom()))
                   : QRect();
    if (FShowButtons) {
        // Takes the margin back, as the arrows stand beside the frame and use the full height.
        // QRect::right() is the last pixel inside, hence the + 1 below.
        r.adjust(-2, -2, 2, 2);
        const int h = r.height();
        if (h <= kMaxSpinHeight) {
            FSpin->setGeometry(r.right() + 1 - spinWidth, r.top(), spinWidth, h);
        } else {
            // In an input 43 high this gives (0 + 42 + 1 - 33) / 2 = 5, so 5 rows stay free above
            // and below.
            FSpin->setGeometry(r.right() + 1 - spinWidth, (r.top() + r.bottom() + 1 - kMaxSpinHeight) / 2,
                               spinWidth, kMaxSpinHeight);
        }
    }
    update();
}

void TCustomInput::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    // The frame ends where the arrows begin.
    const QRect frame = rect().adjusted(0, 0, FShowButtons ? -FSpin->width() : 0, 0);
    const QBrush face = pal.brush(FNoEditing ? QPalette::Button : QPalette::Base);
    if (FNoEditing) {
        qDrawPlainRect(&painter, frame, pal.color(QPalette::Dark), 1, &face);
    } else {
        qDrawWinPanel(&painter, frame, pal, true, &face);
    }
    if (!FShowScrollbar || FBarRect.isEmpty()) {
        return;
    }
    const int percent = GetPercent();
    // A bar 40 wide at 25 percent is filled for 10 pixels.
    const int filled = static_cast<int>(qint64(FBarRect.width()) * percent / 100);
    // The unfilled rest takes the opposite role of the face, so it stands out in both looks.
    painter.fillRect(
        QRect(FBarRect.left() + filled, FBarRect.top(), FBarRect.width() - filled, FBarRect.height()),
        pal.color(FNoEditing ? QPalette::Base : QPalette::Button));
    if (percent > 0) {
        const QColor fill = isEnabled() ? ToQColor(BlendColor(FSBColorMin, FSBColorMax, percent))
                                        : pal.color(QPalette::Disabled, QPalette::Text);
        painter.fillRect(QRect(FBarRect.left(), FBarRect.top(), filled, FBarRect.height()), fill);
    }
}

void TCustomInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeControls();
}

void TCustomInput::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        FSpin->setEnabled(isEnabled());
        update();
    } else if (event->type() == QEvent::FontChange) {
        ArrangeControls();
    }
}

void TCustomInput::SetFromBar(int x)
{
    const float width = static_cast<float>(FBarRect.width());
    // A bar starting at x = 2 and 40 wide gives 0.25 for x = 12, which is 50 in a range of 0..200.
    // Positions beyond the ends count as the ends.
    const float fraction = std::clamp(static_cast<float>(x - FBarRect.left()) / width, 0.0f, 1.0f);
    const double value = BarValue(fraction);
    const double before = ValueD();
    // OnBeforeChanging can refuse the move, but is not asked while the cancel button has the
    // focus. PutValue leaves the accepted value, so Esc still returns to it.
    if (CancelFocusing() || AskBeforeChanging(value)) {
        PutValue(value);
        // Neighbouring pixels can give the same number; those moves raise no event.
        if (ValueD() != before) {
            Changed(OnChangeValue);
        }
    }
}

void TCustomInput::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && FShowScrollbar && FBarRect.contains(point)) {
        FMark = ValueD();
        SetFromBar(point.x());
        FDragging = true;
    }
    QWidget::mousePressEvent(event);
}

void TCustomInput::mouseMoveEvent(QMouseEvent* event)
{
    // Qt keeps sending moves to the pressed widget, so the drag goes on outside the bar and
    // SetFromBar holds the value at the nearer end.
    if (FDragging && (event->buttons() & Qt::LeftButton)) {
        SetFromBar(event->position().toPoint().x());
    }
    QWidget::mouseMoveEvent(event);
}

void TCustomInput::mouseReleaseEvent(QMouseEvent* event)
{
    if (FDragging && event->button() == Qt::LeftButton) {
        FEdit->setFocus(Qt::MouseFocusReason);
        FDragging = false;
        if (ChangedSinceMark() && OnAfterChanging) {
            OnAfterChanging(this);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// --- TIntInput ---

TIntInput::TIntInput(QWidget* parent) : TCustomInput(parent, new TNumEdit, new TCustomUpDownInt)
{
    // The input checks the range itself when the edit is left.
    Edit()->OnRangeError = [](QObject*, int&, bool& accept) { accept = true; };
    // Passes on the question the spin asks; Page Up, Page Down and the bar ask through
    // AskBeforeChanging instead.
    Spin()->OnBeforeChanging = [this](QObject*, bool& allowChange, int newValue) {
        if (!CancelFocusing() && OnBeforeChanging) {
            OnBeforeChanging(this, allowChange, newValue);
        }
    };
    Spin()->OnWrap = [this](QObject*, int newValue) {
        if (OnWrap) {
            OnWrap(this, newValue);
        }
    };
}

TNumEdit* TIntInput::Edit() const
{
    // The cast holds because the constructor hands a TNumEdit to the base class; this typed
    // version hides the base's Edit().
    return static_cast<TNumEdit*>(TCustomInput::Edit());
}

TCustomUpDownInt* TIntInput::Spin() const
{
    return static_cast<TCustomUpDownInt*>(TCustomInput::Spin());
}

int TIntInput::GetValue() const
{
    // Reads the text and not the spin's position, so a number still being typed counts already.
    return Edit()->Value();
}

void TIntInput::SetValue(int value)
{
    PutValue(value);
    // Takes the position after limiting: with AutoRange and 0..100, SetValue(250) makes 100 the
    // accepted value.
    AcceptShown();
}

int TIntInput::Min() const
{
    return Spin()->Min();
}

void TIntInput::SetMin(int value)
{
    // Spin and edit each keep bounds of their own and need the same ones: the spin's serve
    // ValidateText and the bar, the edit's serve reading and showing. The accepted value is not
    // touched.
    Spin()->SetMin(value);
    if (AutoRange() && Spin()->Position() < Spin()->Min()) {
        Spin()->SetPosition(Spin()->Min());
    }
    Edit()->SetMinValue(value);
    if (ShowScrollbar()) {
        update();
    }
}

int TIntInput::Max() const
{
    return Spin()->Max();
}

void TIntInput::SetMax(int value)
{
    Spin()->SetMax(value);
    if (AutoRange() && Spin()->Position() > Spin()->Max()) {
        Spin()->SetPosition(Spin()->Max());
    }
    Edit()->SetMaxValue(value);
    if (ShowScrollbar()) {
        update();
    }
}

int TIntInput::Increment() const
{
    return Spin()->Increment();
}

void TIntInput::SetIncrement(int value)
{
    Spin()->SetIncrement(value);
}

void TIntInput::SetText(const QString& text)
{
    const QString s = Trim(text);
    // Only a leading minus sign and the digits after it count: "12,5" gives 12, while "abc" or "-"
    // empties the edit. The number goes straight to the spin, without AutoRange and without
    // becoming the accepted value.
    qsizetype end = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    while (end < s.size() && s[end].isDigit()) {
        ++end;
    }
    int value = 0;
    if (TryStrToInt(s.left(end), value)) {
        SetSpinPosition(value);
    } else {
        Edit()->setText(QString());
    }
    if (ShowScrollbar()) {
        update();
    }
}

int TIntInput::GetPercent() const
{
    // Computed in 64 bits because the distance between two int bounds can exceed an int. With
    // -50..150 the value 0 gives 50 * 100 / 200 = 25; the clamp catches typed values out of range.
    const qint64 range = qint64(Max()) - Min();
    if (range <= 0) {
        return 0;
    }
    return static_cast<int>(std::clamp<qint64>((qint64(GetValue()) - Min()) * 100 / range, 0, 100));
}

void TIntInput::SetSpinPosition(double value)
{
    Spin()->SetPosition(static_cast<int>(value));
}

double TIntInput::SpinPosition() const
{
    return Spin()->Position();
}

QString TIntInput::NumberText(double value) const
{
    return QString::number(static_cast<qint64>(value));
}

double TIntInput::BarValue(float fraction) const
{
    // The difference is taken as double to avoid int overflow, then rounded to a whole step: 0..10
    // at 0.26 gives 3.
    return static_cast<double>(Round((double(Max()) - Min()) * fraction) + Min());
}

bool TIntInput::AskBeforeChanging(double newValue)
{
    bool allowChange = true;
    if (OnBeforeChanging) {
        OnBeforeChanging(this, allowChange, static_cast<int>(newValue));
    }
    return allowChange;
}

bool TIntInput::BlankKept() const
{
    return Edit()->IsBlank();
}

void TIntInput::EnterEmpty()
{
    if (Trim(Edit()->text()).isEmpty() && !BlankAllowed()) {
        // Goes through SetValue, so the filled-in number is also the one Esc brings back;
        // AutoRange may move it off 0.
        SetValue(0);
    }
}

void TIntInput::ShowInEdit(double value)
{
    ShowNumEditValue(*Edit(), static_cast<int>(value), true);
}

// --- TFloatInput ---

TFloatInput::TFloatInput(QWidget* parent) : TCustomInput(parent, new TFloatEdit, new TCustomUpDownFloat)
{
    // The input checks the range itself when the edit is left.
    Edit()->OnRangeError = [](QObject*, double&, bool& accept) { accept = true; };
    Spin()->OnBeforeChanging = [this](QObject*, bool& allowChange, double newValue) {
        if (!CancelFocusing() && OnBeforeChanging) {
            OnBeforeChanging(this, allowChange, newValue);
        }
    };
}

TFloatEdit* TFloatInput::Edit() const
{
    // Holds for the same reason as in TIntInput: the constructor passes a TFloatEdit.
    return static_cast<TFloatEdit*>(TCustomInput::Edit());
}

TCustomUpDownFloat* TFloatInput::Spin() const
{
    return static_cast<TCustomUpDownFloat*>(TCustomInput::Spin());
}

double TFloatInput::GetValue() const
{
    return Edit()->Value();
}

void TFloatInput::SetValue(double value)
{
    PutValue(value);
    AcceptShown();
}

double TFloatInput::Min() const
{
    return Spin()->Min();
}

void TFloatInput::SetMin(double value)
{
    Spin()->SetMin(value);
    if (AutoRange() && Spin()->Position() < Spin()->Min()) {
        Spin()->SetPosition(Spin()->Min());
    }
    Edit()->SetMinValue(value);
}

double TFloatInput::Max() const
{
    return Spin()->Max();
}

void TFloatInput::SetMax(double value)
{
    Spin()->SetMax(value);
    if (AutoRange() && Spin()->Position() > Spin()->Max()) {
        Spin()->SetPosition(Spin()->Max());
    }
    Edit()->SetMaxValue(value);
}

double TFloatInput::Increment() const
{
    return Spin()->Increment();
}

void TFloatInput::SetIncrement(double value)
{
    Spin()->SetIncrement(value);
}

void TFloatInput::SetPrecision(int decimals)
{
    // The edit formats with the precision and the spin has its own copy, so both are set together.
    Edit()->SetPrecision(decimals);
    Spin()->SetPrecision(decimals);
}

void TFloatInput::SetText(const QString& text)
{
    bool ok = false;
    // The whole text has to be a number: "12.5 kg" or "12,5" empties the edit, whereas TIntInput
    // would use the leading digits.
    const double value = Trim(text).toDouble(&ok);  // "." whatever the format settings
    if (ok) {
        SetSpinPosition(value);
    } else {
        Edit()->setText(QString());
    }
    if (ShowScrollbar()) {
        update();
    }
}

int TFloatInput::GetPercent() const
{
    const double range = Max() - Min();
    // Equal bounds would divide by zero. Otherwise 0.5..2.5 with the value 1.0 gives 0.5 * 100 / 2
    // = 25.
    if (range == 0.0) {
        return 0;
    }
    return static_cast<int>(std::clamp<std::int64_t>(Round((GetValue() - Min()) * 100 / range), 0, 100));
}

void TFloatInput::SetSpinPosition(double value)
{
    Spin()->SetPosition(value);
}

double TFloatInput::SpinPosition() const
{
    return Spin()->Position();
}

double TFloatInput::BarValue(float fraction) const
{
    return (Max() - Min()) * fraction + Min();
}

bool TFloatInput::AskBeforeChanging(double newValue)
{
    bool allowChange = true;
    if (OnBeforeChanging) {
        OnBeforeChanging(this, allowChange, newValue);
    }
    return allowChange;
}

void TFloatInput::EnterEmpty()
{
    if (Trim(Edit()->text()).isEmpty()) {
        // Unlike TIntInput this does not ask BlankAllowed and fills in the minimum, not 0; it
        // becomes the accepted value too.
        SetValue(Min());
    }
}

void TFloatInput::ShowInEdit(double value)
{
    // Writes only the text; the spin's position is not set here.
    Edit()->setText(FormatValue(value));
}

// --- Dialog routines ---

bool ValidateActiveInput(QWidget* control)
{
    TCustomInput* input = InputOf(control);
    if (!input) {
        return true;
    }
    const bool acceptable = input->IsValueAcceptable();
    if (acceptable) {
        // Sent directly, so the exit handling has finished when this returns and the event may
        // live on the stack. The real focus does not move, and the reason counts as leaving,
        // unlike a lost window focus or a popup.
        QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(control, &leave);
    } else {
        // A posted event must come from the heap, as Qt's queue takes it over and deletes it. The
        // failing check runs only after the caller is back in the event loop.
        QCoreApplication::postEvent(control, new QFocusEvent(QEvent::FocusOut, Qt::OtherFocusReason));
    }
    return acceptable;
}

void ResetActiveInput(QWidget* control)
{
    if (TCustomInput* input = InputOf(control)) {
        // Restored before the focus-out is posted, so the exit check reads the accepted value and
        // not the rejected text.
        input->RestoreAcceptedValue();
        QCoreApplication::postEvent(control, new QFocusEvent(QEvent::FocusOut, Qt::OtherFocusReason));
    }
}

void ReenterActiveInput(QWidget* control)
{
    if (InputOf(control)) {
        // After an artificial focus-out the edit may still have the real focus and would get no
        // focus-in of its own; this one lets EditEnter fill an empty edit and set the mark anew.
        QCoreApplication::postEvent(control, new QFocusEvent(QEvent::FocusIn, Qt::OtherFocusReason));
    }
}
