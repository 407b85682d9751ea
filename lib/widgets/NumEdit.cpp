/*
 * Line edits for integers and floats that keep no value besides the text: Value parses it each
 * time and the setters format a number back into it. TCustomNumEdit steers keys, paste and focus
 * and calls hooks with which TNumEdit and TFloatEdit decide which characters pass, what reads as a
 * number and how it is shown. A typed character runs through AcceptsChar and OnKeyPress, then
 * QLineEdit inserts it, and a text grown too long is put back without raising OnChange. Leaving
 * the edit checks the range, raises OnExit and reformats, in that order.
 */
#include "lib/widgets/NumEdit.h"

#include "lib/gui/Basics.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// StrToIntDefSep gives its default only when the text holds no number, so
// two different defaults both coming back mean there is none.
bool ReadsAsInteger(const QString& text)
{
    return StrToIntDefSep(text, 0) != 0 || StrToIntDefSep(text, 1) != 1;
}

}  // namespace

// --- TCustomNumEdit ---

TCustomNumEdit::TCustomNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, &TCustomNumEdit::TextChanged);
}

void TCustomNumEdit::SetAlignment(TAlignment value)
{
    FAlignment = value;
    setAlignment((value == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TCustomNumEdit::SetCheckRange(bool value)
{
    FCheckRange = value;
    ReapplyValue();
}

void TCustomNumEdit::SetMaxLength(int value)
{
    // Kept apart from QLineEdit's own maxLength, which would also cut texts set by the program.
    FMaxLength = value;
}

// The length limit holds for what the user types or pastes, not for the
// values the program shows.
bool TCustomNumEdit::Fits(int limit) const
{
    return limit <= 0 || text().size() <= limit;
}

bool TCustomNumEdit::IsLeaving(const QFocusEvent& event)
{
    // Used for gaining and losing focus alike: switching windows or opening a popup such as the
    // context menu does not count.
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

void TCustomNumEdit::RaiseChange()
{
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomNumEdit::TextChanged()
{
    // FQuiet is set while TypeChar and Paste edit the text, as they raise OnChange themselves once
    // the result is accepted.
    if (!FQuiet) {
        RaiseChange();
    }
}

void TCustomNumEdit::TakeFocusBack()
{
    // Deferred to the event loop, because a focus change under way could override a focus set from
    // within it; with the edit as context the call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyDown) {
        // A handler that sets the key to 0 swallows it; another value changes nothing, since the
        // code below reads the event.
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    if (key == Qt::Key_Backspace) {
        TypeChar(event, QChar(8));
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        TypeChar(event, QChar(13));
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0] >= QChar(0x20) && text[0] != QChar(0x7F)) {
        TypeChar(event, text[0]);
        return;
    }
    QLineEdit::keyPressEvent(event);  // moving, deleting, copying, undoing
}

void TCustomNumEdit::TypeChar(QKeyEvent* event, QChar c)
{
    event->accept();
    if (!AcceptsChar(c)) {
        return;
    }
    // Typing replaces a selection, so its start counts as the place: with all of "12" selected a
    // minus is allowed, with the cursor after the 1 it is not.
    if (c == QLatin1Char('-') && (hasSelectedText() ? selectionStart() : cursorPosition()) != 0) {
        return;
    }
    if (OnKeyPress) {
        OnKeyPress(this, c);
        if (c.isNull()) {
            return;
        }
    }
    if (c == QChar(13)) {
        ReturnPressed();
    } else {
        const QScopedValueRollback<bool> quiet(FQuiet, true);
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        // The length is tested on the finished text, since typing over a selection need not
        // lengthen it; setText restores the old text without emitting textEdited.
        if (!Fits(FMaxLength)) {
            setText(before);
            return;
        }
    }
    RaiseChange();
}

void TCustomNumEdit::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyUp) {
        OnKeyUp(this, key, event->modifiers());
    }
    QLineEdit::keyReleaseEvent(event);
}

void TCustomNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!IsLeaving(*event)) {
        return;  // the window came back: the edit was never left
    }
    if (OnEnter) {
        OnEnter(this);
    }
    if (FAutoSelect) {
        selectAll();
    }
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!IsLeaving(*event)) {
        return;
    }
    // The range check comes before OnExit, so a handler reads the text after any correction; the
    // reformatting comes last and also covers a text the handler sets.
    if (FCheckRange && !IsBlank()) {
        RangeCheck();
    }
    if (OnExit) {
        OnExit(this);
    }
    if (!IsBlank() && IsNumber()) {
        RewriteFromValue();  // a text that is no number stays for the user to mend
    }
}

void TCustomNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (OnClick) {
        OnClick(this);
    }
}

void TCustomNumEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TCustomNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // The standard action pastes straight into QLineEdit; it is rerouted so that Paste can
        // test the result. A read-only edit's menu has no such action.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &TCustomNumEdit::Paste);
    }
    menu->exec(event->globalPos());
}

void TCustomNumEdit::Paste()
{
    if (isReadOnly()) {
        return;
    }
    const QString before = text();
    {
        const QScopedValueRollback<bool> quiet(FQuiet, true);
        paste();
        // IsNumber counts a blank text as a number, hence the separate test for empty; a refused
        // paste puts the old text back whole.
        if (Fits(PasteLength()) && IsNumber() && !text().isEmpty()) {
            AfterPaste();
        } else {
            setText(before);
        }
        if (FAutoSelect) {
            selectAll();
        }
    }
    if (text() != before) {
        RaiseChange();
    }
}

// --- TNumEdit ---

TNumEdit::TNumEdit(QWidget* parent) : TCustomNumEdit(parent)
{
    setText(QStringLiteral("0"));
    UpdateMaxLength();
}

int TNumEdit::Value() const
{
    if (IsBlank()) {
        // A blank text stands for 0 when the range holds it, otherwise for the lower bound: 5 for
        // 5..10 and -10 for -10..-1.
        return FMinValue < 1 && FMaxValue >= 0 ? 0 : FMinValue;
    }
    return StrToIntDefSep(text(), FMinValue);
}

bool TNumEdit::IsNumber() const
{
    return IsBlank() || ReadsAsInteger(text());
}

void TNumEdit::SetValue(int value)
{
    if (!text().isEmpty() && value == Value()) {
        return;
    }
    ShowNumEditValue(*this, value, true);
}

void ShowNumEditValue(TNumEdit& edit, int value, bool clamp)
{
    if (clamp && edit.CheckRange()) {
        // std::clamp needs ordered bounds; with Max below Min the inner max makes the result Min.
        value = std::clamp(value, edit.MinValue(), std::max(edit.MinValue(), edit.MaxValue()));
    }
    if (edit.Thousands()) {
        edit.setText(IntToStrSep(value));
    } else if (edit.LeadingZeros()) {
        edit.setText(IntToStrZero(value, edit.MaxLength()));
    } else {
        edit.setText(QString::number(value));
    }
}

void TNumEdit::SetMinValue(int value)
{
    FMinValue = value;
    if (CheckRange()) {
        ReapplyValue();
    }
    UpdateMaxLength();
}

void TNumEdit::SetMaxValue(int value)
{
    FMaxValue = value;
    if (CheckRange()) {
        ReapplyValue();
    }
    UpdateMaxLength();
}

// Room for every value of the range as typed: the longer of both bounds.
void TNumEdit::UpdateMaxLength()
{
    SetMaxLength(
        static_cast<int>(std::max(QString::number(FMinValue).size(), QString::number(FMaxValue).size())));
}

void TNumEdit::SetThousands(bool value)
{
    FThousands = value;
    if (value) {
        FLeadingZeros = false;
    }
    // Not clamped, as a change of format must not change the number.
    ShowNumEditValue(*this, Value(), false);
}

void TNumEdit::SetLeadingZeros(bool value)
{
    FLeadingZeros = value;
    if (value) {
        FThousands = false;
    }
    ShowNumEditValue(*this, Value(), false);
}

bool TNumEdit::AcceptsChar(QChar c) const
{
    // Backspace and Return must pass here, since TypeChar sends them through this test as
    // characters 8 and 13.
    return c == QChar(8) || c == QChar(13) || c == QLatin1Char('-') ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

void TNumEdit::ReturnPressed()
{
    if (FLeadingZeros) {
        setText(IntToStrZero(Value(), MaxLength()));
    }
    selectAll();
}

void TNumEdit::RewriteFromValue()
{
    ShowNumEditValue(*this, Value(), false);
}

void TNumEdit::AfterPaste()
{
    setText(QString::number(Value()));
}

int TNumEdit::PasteLength() const
{
    // One separator for each three digits after the first: a limit of 7 admits 9 characters, as
    // 1.234.567 needs.
    return MaxLength() > 0 && FThousands ? MaxLength() + (MaxLength() - 1) / 3 : MaxLength();
}

bool TNumEdit::RangeCheck()
{
    return CheckValueRange(Value(), FMinValue, FMaxValue, OnRangeError,
                           [this](int value) { ShowNumEditValue(*this, value, true); });
}

bool TNumEdit::event(QEvent* event)
{
    // Caught here because QWidget::event turns Tab into a focus move before keyPressEvent sees it;
    // Shift+Tab normally arrives as Key_Backtab and still moves the focus.
    if (FWantTabs && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        event->accept();  // asked for, and then dropped by the key filter
        return true;
    }
    return TCustomNumEdit::event(event);
}

// --- TFloatEdit ---

TFloatEdit::TFloatEdit(QWidget* parent) : TCustomNumEdit(parent)
{
    setText(QStringLiteral("0,00"));
}

bool TFloatEdit::TryRead(double& value) const
{
    QString t = Trim(text());
    t.remove(FormatSettings().ThousandSeparator);
    value = 0.0;
    if (t.isEmpty() || t == QLatin1String("-")) {
        return false;
    }
    if (!TryStrToFloat(t, value)) {
        // Value ignores the result of TryRead, so every failure must leave 0 here.
        value = 0.0;
        return false;
    }
    return true;
}

double TFloatEdit::Value() const
{
    if (IsBlank()) {
        return FMinValue <= 0 && FMaxValue >= 0 ? 0.0 : FMinValue;
    }
    double value = 0.0;
    TryRead(value);
    return value;
}

bool TFloatEdit::IsNumber() const
{
    double value = 0.0;
    return IsBlank() || TryRead(value);
}

void TFloatEdit::SetValue(double value)
{
    if (!Trim(text()).isEmpty() && Value() == value) {
        return;
    }
    if (CheckRange()) {
        value = value < FMinValue ? FMinValue : (value > FMaxValue ? FMaxValue : value);
    }
    setText(FormatValue(value));
}

void TFloatEdit::SetMinValue(double value)
{
    FMinValue = value;
    if (CheckRange()) {
        ReapplyValue();
    }
}

void TFloatEdit::SetMaxValue(double value)
{
    FMaxValue = value;
    if (CheckRange()) {
        ReapplyValue();
    }
}

void TFloatEdit::SetPrecision(TPrecision value)
{
    // Read before the precision changes and then kept only as text, so lost digits stay lost: 1.25
    // shown with Precision 0 reads as 1 even after going back to 2.
    const double current = Value();
    FPrecision = std::clamp(value, 0, 7);
    setText(FormatValue(current));
}

void TFloatEdit::SetThousands(bool value)
{
    const double current = Value();
    FThousands = value;
    setText(FormatValue(current));
}

QString TFloatEdit::DisplayFormat() const
{
    QString format = QStringLiteral("#0");
    if (FPrecision > 0) {
        format += QLatin1Char('.') + QString(FPrecision, QLatin1Char('0'));
    }
    return FThousands ? QLatin1Char(',') + format : format;
}

QString TFloatEdit::FormatValue(double value) const
{
    return FloatToStrF(value, FThousands ? TFloatFormat::ffNumber : TFloatFormat::ffFixed, 15, FPrecision);
}

bool TFloatEdit::AcceptsChar(QChar c) const
{
    // Thousand separators may be typed because TryRead removes them; a second decimal separator
    // also passes here and is left to IsNumber.
    return c == QChar(8) || c == QChar(13) || c == QLatin1Char('-') ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == FormatSettings().DecimalSeparator ||
           c == FormatSettings().ThousandSeparator;
}

void TFloatEdit::ReturnPressed()
{
    selectAll();
}

void TFloatEdit::RewriteFromValue()
{
    // On leaving this runs only for a readable text: Value gives 0 for an unreadable one, which
    // would overwrite what was typed.
    setText(FormatValue(Value()));
}

void TFloatEdit::AfterPaste()
{
    SetValue(Value());
}

bool TFloatEdit::RangeCheck()
{
    return CheckValueRange(Value(), FMinValue, FMaxValue, OnRangeError, [this](double value) {
        // Clamps by itself, unlike the lambda of TNumEdit, which clamps only while CheckRange is
        // on.
        setText(FormatValue(std::clamp(value, FMinValue, std::max(FMinValue, FMaxValue))));
    });
}
