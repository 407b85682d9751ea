/*
 * Translates the signals of a Qt slider into scroll codes for one callback. Steps, pages and wheel
 * turns come through actionTriggered; letting go of the thumb comes through sliderReleased.
 */
#include "lib/widgets/SliderScroll.h"

#include <QAbstractSlider>
#include <QMetaObject>

namespace {

TScrollCode ScrollCodeOf(int action, bool dragging)
{
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return scLineDown;
        case QAbstractSlider::SliderSingleStepSub:
            return scLineUp;
        case QAbstractSlider::SliderPageStepAdd:
            return scPageDown;
        case QAbstractSlider::SliderPageStepSub:
            return scPageUp;
        case QAbstractSlider::SliderToMinimum:
            return scTop;
        case QAbstractSlider::SliderToMaximum:
            return scBottom;
        // A plain move lands here: it is tracking while the thumb is held, otherwise a finished
        // jump to a position.
        default:
            return dragging ? scTrack : scPosition;
    }
}

}  // namespace

void ConnectScrollNotifications(QAbstractSlider* slider, TSliderNotify notify)
{
    // Both connections and the queued call share one callable, so it stays alive as long as any of
    // them needs it.
    const auto shared = std::make_shared<TSliderNotify>(std::move(notify));
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider, shared](int action) {
        const bool dragging = slider->isSliderDown();
        (*shared)(ScrollCodeOf(action, dragging), slider->sliderPosition());
        // A held thumb has not finished moving; the sliderReleased handler reports its end.
        if (dragging)
            return;
        // The position is applied after this signal: the end follows a turn later.
        QMetaObject::invokeMethod(
            slider, [slider, shared] { (*shared)(scEndScroll, slider->value()); }, Qt::QueuedConnection);
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider, shared] {
        (*shared)(scPosition, slider->sliderPosition());
        (*shared)(scEndScroll, slider->value());
    });
}
