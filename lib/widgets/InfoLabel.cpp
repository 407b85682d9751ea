/*
 * Paints a one-line text in a frame that looks like a sunken, read-only line edit. The setters
 * store a value and ask for a repaint; with automatic size on, a new caption also resizes the
 * widget to its sizeHint. Painting gets its string from DisplayText, which shortens the caption to
 * the current width, so the stored caption stays whole.
 */
#include "lib/widgets/InfoLabel.h"

#include <QPainter>
#include <QStyleOptionFrame>

TInfoLabel::TInfoLabel(QWidget* parent) : QWidget(parent)
{
    // paintEvent reads the background back from the Window role, so it can still be changed
    // through the palette.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void TInfoLabel::SetCaption(const QString& caption)
{
    FCaption = caption;
    // The text is only painted, so assistive tools get it through the accessible name.
    setAccessibleName(caption);
    if (FAutoSize) {
        resize(sizeHint());
    }
    update();
}

void TInfoLabel::SetIndent(int indent)
{
    if (indent != FIndent) {
        FIndent = indent;
        update();
    }
}

void TInfoLabel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    update();
}

void TInfoLabel::SetLayout(TTextLayout layout)
{
    FLayout = layout;
    update();
}

void TInfoLabel::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TInfoLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    if (value) {
        resize(sizeHint());
    }
}

bool TInfoLabel::IsPath() const
{
    // A network path ("\\server\..."), or a drive path ("C:\..."), or one of ours ("/...").
    const bool unc = FCaption.startsWith(QStringLiteral("\\\\"));
    // The size test guards both index reads: "C:\" passes with its three characters, "C:" does
    // not.
    const bool drive = FCaption.size() > 2 && FCaption[1] == QLatin1Char(':') &&
                       (FCaption[2] == QLatin1Char('\\') || FCaption[2] == QLatin1Char('/'));
    // A second slash is required: in "/lib/a" the search from index 1 finds one at 4, while "/lib"
    // is no path.
    const bool local = FCaption.startsWith(QLatin1Char('/')) && FCaption.indexOf(QLatin1Char('/'), 1) > 0;
    return unc || drive || local;
}

QString TInfoLabel::DisplayText() const
{
    // A label narrower than its two indents gives 0, where 3 pixels with an indent of 2 would give
    // -1.
    const int width = std::max(0, this->width() - 2 * FIndent);
    if (FAutoSize) {
        return FCaption;
    }
    return fontMetrics().elidedText(FCaption, IsPath() ? Qt::ElideMiddle : Qt::ElideRight, width);
}

QSize TInfoLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // An empty caption is measured as one blank, so the hint does not shrink to the bare indents.
    const QString measured = FCaption.isEmpty() ? QStringLiteral(" ") : FCaption;
    return QSize(metrics.horizontalAdvance(measured) + 2 * FIndent, metrics.height() + 4);
}

void TInfoLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FTransparent) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
        frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        // The fill comes before the frame, which it would otherwise cover.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    }
    const int horizontal = FAlignment == taRightJustify ? Qt::AlignRight
                           : FAlignment == taCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    const int vertical = FLayout == tlTop      ? Qt::AlignTop
                         : FLayout == tlBottom ? Qt::AlignBottom
                                               : Qt::AlignVCenter;
    const QRect textRect = rect().adjusted(FIndent, 0, -FIndent, 0);
    const QString text = DisplayText();
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(textRect, horizontal | vertical | Qt::TextSingleLine, text);
        return;
    }
    // Disabled text looks etched: a light copy one pixel right and down, then the dark text over
    // it. The order matters where the two overlap.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(textRect.translated(1, 1), horizontal | vertical | Qt::TextSingleLine, text);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(textRect, horizontal | vertical | Qt::TextSingleLine, text);
}
