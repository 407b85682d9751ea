/*
 * Keeps range, position, marquee and state in fields of its own and pushes what should be visible
 * into the QProgressBar base. The setters for range and marquee store their value and end in
 * ApplyMarquee, so the base can show a busy bar while the real range and position stay readable.
 */
#include "lib/widgets/ExtProgressBar.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QStyle>

TExtProgressBar::TExtProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    resize(150, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    ApplyMarquee();
}

void TExtProgressBar::SetRange(int newMin, int newMax)
{
    if (newMax < newMin) {
        throw EInvalidOperation(
            Format(QStringLiteral("Eigenschaft %s außerhalb des gültigen Bereichs"), {"TExtProgressBar"}));
    }
    if (newMin == FMin && newMax == FMax) {
        return;
    }
    const bool minDown = newMin < FMin;
    FMin = newMin;
    FMax = newMax;
    // With range 0..100 and position 60, a new range -10..100 puts the position at -10, 0..50
    // pulls it to 50, and 20..100 leaves it at 60.
    FPosition = minDown ? newMin : qBound(FMin, FPosition, FMax);
    ApplyMarquee();
}

void TExtProgressBar::SetPosition(int value)
{
    FPosition = qBound(FMin, value, FMax);
    // During marquee the value is only stored; ApplyMarquee brings it to the bar once marquee is
    // switched off.
    if (!FMarquee) {
        setValue(FPosition);
    }
}

void TExtProgressBar::SetOrientation(TProgressBarOrientation value)
{
    FOrientation = value;
    setOrientation(value == pbVertical ? Qt::Vertical : Qt::Horizontal);
}

void TExtProgressBar::SetMarquee(bool value)
{
    FMarquee = value;
    ApplyMarquee();
}

void TExtProgressBar::SetAnimateMarquee(bool value)
{
    FAnimateMarquee = value;
    ApplyMarquee();
}

void TExtProgressBar::SetMarqueeInterval(unsigned value)
{
    FMarqueeInterval = value;
    ApplyMarquee();
}

// A moving marquee is the style's busy bar (an empty range); a marquee that
// stands still shows an empty bar; otherwise the range and the position.
void TExtProgressBar::ApplyMarquee()
{
    if (FMarquee && FAnimateMarquee) {
        setRange(0, 0);
    } else {
        setRange(FMin, FMax);
        setValue(FMarquee ? FMin : FPosition);
    }
}

void TExtProgressBar::SetState(TProgressBarState value)
{
    FState = value;
    QPalette colors = palette();
    switch (value) {
        case pbsError:
            colors.setColor(QPalette::Highlight, QColor(0xD0, 0x20, 0x20));
            break;
        case pbsPaused:
            colors.setColor(QPalette::Highlight, QColor(0xE0, 0xC0, 0x10));
            break;
        case pbsNormal:
            // A default palette drops the Highlight override, so the bar takes the inherited
            // colours again.
            colors = QPalette();
            break;
    }
    setPalette(colors);
}
