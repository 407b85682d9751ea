/*
 * Measures and paints check boxes and radio buttons with word-wrapped captions. The free functions
 * serve both kinds; what differs between them is a set of style elements, which ElementsOf picks
 * at compile time. The size hint and heightForWidth share one wrapped measurement, so a layout
 * that follows them reserves the height the caption needs. The check box can also refuse clicks
 * and the space key.
 */
#include "lib/widgets/MyButtonControls.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <type_traits>

namespace {

// The style elements of one kind of button.
struct TButtonElements {
    QStyle::SubElement Indicator;
    QStyle::SubElement Contents;
    QStyle::SubElement Focus;
    QStyle::PrimitiveElement Primitive;
};

constexpr TButtonElements CheckBoxElements{QStyle::SE_CheckBoxIndicator, QStyle::SE_CheckBoxContents,
                                           QStyle::SE_CheckBoxFocusRect, QStyle::PE_IndicatorCheckBox};
constexpr TButtonElements RadioElements{QStyle::SE_RadioButtonIndicator, QStyle::SE_RadioButtonContents,
                                        QStyle::SE_RadioButtonFocusRect, QStyle::PE_IndicatorRadioButton};

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// Width of the indicator and the gap before the caption.
int IndicatorWidth(const QAbstractButton& button, const TButtonElements& elements)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    // The rectangle only has to be roomy and start at 0: in a left-to-right layout the left edge
    // of the contents is then the width taken by indicator and gap.
    option.rect = QRect(0, 0, 1000, 100);
    return button.style()->subElementRect(elements.Contents, &option, &button).left();
}

int IndicatorHeight(const QAbstractButton& button, const TButtonElements& elements)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(elements.Indicator, &option, &button).height();
}

int WrappedHeight(const QAbstractButton& button, const TButtonElements& elements, int width)
{
    // At least one pixel, so a button narrower than its indicator still gives a valid rectangle to
    // wrap in.
    const int textWidth = std::max(1, width - IndicatorWidth(button, elements));
    const QRect text =
        button.fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), TextFlags, button.text());
    // The taller part decides: a text of 16 pixels beside an indicator of 13 gives 18.
    return std::max(text.height(), IndicatorHeight(button, elements)) + 2;
}

// As wide as the caption on one line, at most 300 pixels; as high as it then wraps.
QSize WrappedSizeHint(const QAbstractButton& button, const TButtonElements& elements)
{
    const int oneLine = button.fontMetrics().horizontalAdvance(button.text());
    // A caption of 450 pixels gets 302 for its text and wraps; one of 120 gets 122 and stays on
    // one line.
    const int width = IndicatorWidth(button, elements) + std::min(oneLine, 300) + 2;
    return QSize(width, WrappedHeight(button, elements, width));
}

void PaintWrapped(QAbstractButton& button, const QStyleOptionButton& option, const TButtonElements& elements)
{
    QStylePainter painter(&button);
    QStyleOptionButton indicator = option;
    indicator.rect = button.style()->subElementRect(elements.Indicator, &option, &button);
    // The indicator is centred on the whole button, also beside several lines: 14 pixels high in a
    // button of 40, it starts at 13.
    indicator.rect.moveTop((button.height() - indicator.rect.height()) / 2);
    painter.drawPrimitive(elements.Primitive, indicator);
    const QRect text = button.style()->subElementRect(elements.Contents, &option, &button);
    painter.drawItemText(text, TextFlags, option.palette, button.isEnabled(), button.text(),
                         QPalette::WindowText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&button);
        // The focus frame hugs the wrapped text, not the whole contents area.
        focus.rect = button.fontMetrics().boundingRect(text, TextFlags, button.text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

template <class TButton>
const TButtonElements& ElementsOf()
{
    if constexpr (std::is_base_of_v<QCheckBox, TButton>)
        return CheckBoxElements;
    else
        return RadioElements;
}

}  // namespace

// --- TMultilineButton -------------------------------------------------------

template <class TButton>
QSize TMultilineButton<TButton>::sizeHint() const
{
    return WrappedSizeHint(*this, ElementsOf<TButton>());
}

template <class TButton>
QSize TMultilineButton<TButton>::minimumSizeHint() const
{
    // Only the indicator is demanded, so a layout may narrow the button and let the caption wrap
    // into more lines.
    return QSize(IndicatorWidth(*this, ElementsOf<TButton>()), IndicatorHeight(*this, ElementsOf<TButton>()));
}

template <class TButton>
int TMultilineButton<TButton>::heightForWidth(int width) const
{
    return WrappedHeight(*this, ElementsOf<TButton>(), width);
}

template <class TButton>
void TMultilineButton<TButton>::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    this->initStyleOption(&option);
    PaintWrapped(*this, option, ElementsOf<TButton>());
}

// The template's members are defined in this source file, so other files can link only against the
// instantiations made here. Another button type needs its own line.
template class TMultilineButton<QCheckBox>;
template class TMultilineButton<QRadioButton>;

// --- TMultilineCheckBox ---------------------------------------------------

bool TMultilineCheckBox::hitButton(const QPoint& pos) const
{
    // A press that hits nothing is ignored by QAbstractButton, so the box neither looks pressed
    // nor toggles.
    return !FDontUncheck && rect().contains(pos);
}

void TMultilineCheckBox::keyPressEvent(QKeyEvent* event)
{
    // Space is accepted but not passed on, so neither the base class nor the parent acts on it.
    // The release is treated alike, because Qt presses the button on one event and clicks it on
    // the other.
    if (FDontUncheck && event->key() == Qt::Key_Space)
        event->accept();
    else
        QCheckBox::keyPressEvent(event);
}

void TMultilineCheckBox::keyReleaseEvent(QKeyEvent* event)
{
    if (FDontUncheck && event->key() == Qt::Key_Space)
        event->accept();
    else
        QCheckBox::keyReleaseEvent(event);
}
