/*
 * Puts a slider on a panel that paints number or text labels beside it at the tick positions. The
 * inner slider holds the value, range and selection, the panel the tick and label settings. A
 * change of orientation, tick side or thumb length runs ArrangeTrack, which places the slider
 * inside the panel. Painting asks the slider for tick pixels through TickPixel and TickOffset, so
 * the labels follow its current geometry and style. The slider's scroll notifications and
 * SetPosition both report through OnScroll.
 */
#include "lib/widgets/ZoomTrackBar.h"

#include "lib/widgets/SliderScroll.h"

#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>

// The inner track bar: Qt's slider with the platform track bar's extras, a
// selection range shown on the groove and a thumb that can be hidden.
class TTrackBar : public QSlider {
public:
    using QSlider::QSlider;

    bool ThumbVisible = true;
    int SelStart = 0;
    int SelEnd = 0;

    // The pixel along the bar at which the slider draws the tick of Value.
    int TickOffset(int value) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
        // The thumb's centre travels over the bar less one thumb length, so half a length is added
        // back at the end. A bar 211 wide with a thumb of 11 and a range of 0 to 100 puts value 50
        // at 100 + 5 = 105.
        const int span = (orientation() == Qt::Horizontal ? width() : height()) - length;
        return QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown) +
               length / 2;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Qt's own painting serves unless the thumb is hidden or there is a selection to show;
        // SelEnd at or below SelStart means none.
        if (ThumbVisible && SelEnd <= SelStart) {
            QSlider::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        if (!ThumbVisible)
            option.subControls &= ~QStyle::SC_SliderHandle;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
        if (SelEnd > SelStart) {
            const QRect groove =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
            const int from = TickOffset(SelStart);
            const int to = TickOffset(SelEnd);
            // The band is 3 pixels thick about the groove's centre. In a bar that runs backwards
            // SelEnd lies at the lower pixel, hence the minimum and the absolute difference.
            const QRect band =
                orientation() == Qt::Horizontal
                    ? QRect(std::min(from, to), groove.center().y() - 1, std::abs(to - from), 3)
                    : QRect(groove.center().x() - 1, std::min(from, to), 3, std::abs(to - from));
            painter.fillRect(band, palette().highlight());
        }
    }
};

TZoomTrackBar::TZoomTrackBar(QWidget* parent)
    : TCustomZorPanel(parent), FTrackBar(new TTrackBar(Qt::Horizontal, this))
{
    FTrackBar->setRange(0, 100);
    FTrackBar->setSingleStep(10);
    FTrackBar->setPageStep(20);
    FThumbLength = FTrackBar->style()->pixelMetric(QStyle::PM_SliderThickness, nullptr, FTrackBar);
    ConnectScrollNotifications(FTrackBar, [this](TScrollCode code, int position) {
        if (OnScroll)
            OnScroll(this, code, position);
    });
    ApplyTicks();
    ArrangeTrack();
}

TZoomTrackBar::~TZoomTrackBar() = default;

int TZoomTrackBar::Min() const
{
    return FTrackBar->minimum();
}

void TZoomTrackBar::SetMin(int value)
{
    FTrackBar->setMinimum(value);
    update();
}

int TZoomTrackBar::Max() const
{
    return FTrackBar->maximum();
}

void TZoomTrackBar::SetMax(int value)
{
    FTrackBar->setMaximum(value);
    update();
}

int TZoomTrackBar::Position() const
{
    return FTrackBar->value();
}

void TZoomTrackBar::SetPosition(int value)
{
    if (FTrackBar->value() == value)
        return;
    FTrackBar->setValue(value);
    // DoScroll takes the position by reference, and what it leaves there is set afterwards: if it
    // turns 50 into 45, the slider ends at 45. An unchanged value has returned above without a
    // notification.
    int position = value;
    DoScroll(scEndScroll, position);
    FTrackBar->setValue(position);
}

void TZoomTrackBar::DoScroll(TScrollCode scrollCode, int& scrollPos)
{
    if (OnScroll)
        OnScroll(this, scrollCode, scrollPos);
}

void TZoomTrackBar::SetFrequency(int value)
{
    // LabelPlaces steps from Min to Max by this value and would not end with a step of 0.
    FFrequency = std::max(1, value);
    ApplyTicks();
    update();
}

int TZoomTrackBar::LineSize() const
{
    return FTrackBar->singleStep();
}

void TZoomTrackBar::SetLineSize(int value)
{
    FTrackBar->setSingleStep(value);
}

int TZoomTrackBar::PageSize() const
{
    return FTrackBar->pageStep();
}

void TZoomTrackBar::SetPageSize(int value)
{
    FTrackBar->setPageStep(value);
}

void TZoomTrackBar::SetOrientation(TTrackBarOrientation orientation)
{
    FOrientation = orientation;
    const bool vertical = orientation == TTrackBarOrientation::trVertical;
    FTrackBar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // The platform's vertical track bar has its minimum at the top.
    FTrackBar->setInvertedAppearance(vertical);
    ApplyTicks();
    ArrangeTrack();
}

void TZoomTrackBar::SetTickMarks(TTickMark marks)
{
    FTickMarks = marks;
    ApplyTicks();
    // The tick side also decides how thick the slider is and at which edge of the panel it sits,
    // so new ticks alone are not enough.
    ArrangeTrack();
}

void TZoomTrackBar::SetTickStyle(TTickStyle style)
{
    FTickStyle = style;
    ApplyTicks();
    update();
}

void TZoomTrackBar::SetThumbLength(int value)
{
    FThumbLength = value;
    ArrangeTrack();
}

bool TZoomTrackBar::SliderVisible() const
{
    return FTrackBar->ThumbVisible;
}

void TZoomTrackBar::SetSliderVisible(bool value)
{
    FTrackBar->ThumbVisible = value;
    FTrackBar->update();
}

int TZoomTrackBar::SelStart() const
{
    return FTrackBar->SelStart;
}

void TZoomTrackBar::SetSelStart(int value)
{
    FTrackBar->SelStart = value;
    FTrackBar->update();
}

int TZoomTrackBar::SelEnd() const
{
    return FTrackBar->SelEnd;
}

void TZoomTrackBar::SetSelEnd(int value)
{
    FTrackBar->SelEnd = value;
    FTrackBar->update();
}

void TZoomTrackBar::SetLabels(const QStringList& labels)
{
    FLabels = labels;
    update();
}

void TZoomTrackBar::SetLabelsVisible(bool value)
{
    if (value == FLabelsVisible)
        return;
    FLabelsVisible = value;
    update();
}

void TZoomTrackBar::SetEnabled(bool value)
{
    TCustomZorPanel::SetEnabled(value);
    FTrackBar->setEnabled(value);
    // The panel paints the labels, engraved while disabled, so it needs a repaint besides the
    // slider's.
    update();
}

QWidget* TZoomTrackBar::TrackBar() const
{
    return FTrackBar;
}

int TZoomTrackBar::TickPixel(int k) const
{
    // Tick k stands for the value Min + k * FFrequency, and adding the slider's own position turns
    // its pixel into a panel pixel: with Min 0, a frequency of 10 and the slider at x 2, tick 5
    // with an offset of 105 gives 107.
    const int offset = FTrackBar->TickOffset(Min() + k * FFrequency);
    return (FOrientation == TTrackBarOrientation::trHorizontal ? FTrackBar->x() : FTrackBar->y()) + offset;
}

void TZoomTrackBar::resizeEvent(QResizeEvent* event)
{
    TCustomZorPanel::resizeEvent(event);
    ArrangeTrack();
}

void TZoomTrackBar::ApplyTicks()
{
    FTrackBar->setTickInterval(FFrequency);
    // The labels do not depend on the tick style and stay when the ticks are hidden.
    if (FTickStyle == TTickStyle::tsNone) {
        FTrackBar->setTickPosition(QSlider::NoTicks);
        return;
    }
    // Qt gives left ticks the same value as those above and right ticks the same as those below,
    // so this serves both orientations.
    switch (FTickMarks) {
        case TTickMark::tmBottomRight:
            FTrackBar->setTickPosition(QSlider::TicksBelow);
            break;
        case TTickMark::tmTopLeft:
            FTrackBar->setTickPosition(QSlider::TicksAbove);
            break;
        case TTickMark::tmBoth:
            FTrackBar->setTickPosition(QSlider::TicksBothSides);
            break;
    }
}

void TZoomTrackBar::ArrangeTrack()
{
    // The track bar sits at the side away from its ticks; the labels take the rest.
    const QRect inside = contentsRect();
    const bool horizontal = FOrientation == TTrackBarOrientation::trHorizontal;
    const int extra = FTickMarks == TTickMark::tmBottomRight ? (horizontal ? 7 : 9)
                      : FTickMarks == TTickMark::tmTopLeft   ? (horizontal ? 10 : 12)
                                                             : 15;
    const int thickness = FThumbLength + extra;
    const bool farSide = FTickMarks == TTickMark::tmTopLeft;
    if (horizontal) {
        // QRect's bottom is the last row inside, hence the + 1. With a thumb length of 20, ticks
        // at the top and inside rows 0 to 49, the thickness is 30 and the bar starts at 49 + 1 -
        // 30 = 20.
        const int top = farSide ? inside.bottom() + 1 - thickness : inside.top();
        FTrackBar->setGeometry(inside.left(), top, inside.width(), thickness);
    } else {
        const int left = farSide ? inside.right() + 1 - thickness : inside.left();
        FTrackBar->setGeometry(left, inside.top(), thickness, inside.height());
    }
    update();
}

void TZoomTrackBar::PaintContent(TCanvas& canvas)
{
    TCustomZorPanel::PaintContent(canvas);
    if (!FLabelsVisible)
        return;
    canvas.SetFont(Font());
    canvas.Brush().Style = TBrushStyle::bsClear;
    for (const TLabelPlace& label : LabelPlaces()) DrawLabel(canvas, label.Pixel, label.Text);
}

std::vector<TZoomTrackBar::TLabelPlace> TZoomTrackBar::LabelPlaces() const
{
    std::vector<TLabelPlace> places;
    if (FLabels.isEmpty()) {
        // Without label texts the tick values serve: 0 to 100 in steps of 30 gives 0, 30, 60 and
        // 90, with none at 100.
        for (int k = 0; Min() + k * FFrequency <= Max(); ++k)
            places.push_back(TLabelPlace{TickPixel(k), QString::number(Min() + k * FFrequency)});
    } else {
        for (int k = 0; k < FLabels.size(); ++k) places.push_back(TLabelPlace{TickPixel(k), FLabels[k]});
    }
    return places;
}

void TZoomTrackBar::DrawLabel(TCanvas& canvas, int pixel, const QString& text)
{
    if (pixel < 0 || text.isEmpty())
        return;
    const TSize extent = canvas.TextExtent(text);
    const QRect bar = FTrackBar->geometry();
    int x = 0;
    int y = 0;
    if (FOrientation == TTrackBarOrientation::trHorizontal) {
        x = pixel - extent.cx / 2;
        // With ticks on both sides the labels go below the bar, as they do with ticks at the
        // bottom.
        y = FTickMarks == TTickMark::tmTopLeft ? bar.top() - extent.cy : bar.bottom() + 1;
    } else {
        // The height of an X, not of the text itself, shifts the labels equally, whatever
        // characters they hold.
        y = pixel - canvas.TextHeight(QStringLiteral("X")) / 2;
        x = FTickMarks == TTickMark::tmTopLeft ? bar.left() - extent.cx : bar.right() + 1;
    }
    if (Enabled()) {
        canvas.Font().SetColor(Font().Color());
        canvas.TextOut(x, y, text);
    } else {
        EngravedTextOut(canvas, x, y, text);
    }
}
