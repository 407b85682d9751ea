/*
 * Implements a speed button in two layers: a base widget that tracks mouse, latch, group and
 * repeat state, and a derived one that measures and paints glyph and caption from that state.
 * FState is what gets drawn, while FDown remembers whether the button is latched. Buttons under
 * one parent with the same non-zero group index tell each other about changes, so that latching
 * one releases the rest. A press only arms the button; latching and the click follow on release.
 * The buttons share one background pattern, which lives as long as any of them does.
 */
#include "lib/widgets/ImgSpeedBtn.h"

#include "lib/widgets/RepeatTimer.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcutEvent>

#include <memory>

namespace {

// Counts the living buttons so that the last one frees the pattern. A QPixmap must not outlive the
// application object, so it cannot be left to static destruction.
int gSpeedBtnCount = 0;
std::unique_ptr<QPixmap> gDownPattern;

}  // namespace

// --- TCustomSpeedBtn ---

TCustomSpeedBtn::TCustomSpeedBtn(QWidget* parent) : QWidget(parent)
{
    ++gSpeedBtnCount;
    setFocusPolicy(Qt::NoFocus);
    // Qt then skips erasing the background, so painting has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 25, 25);
}

TCustomSpeedBtn::~TCustomSpeedBtn()
{
    if (--gSpeedBtnCount == 0) {
        gDownPattern.reset();
    }
}

// The pattern is made once, in the colours of the first palette passed in, and kept until the last
// button goes.
const QPixmap& TCustomSpeedBtn::DownPattern(const QPalette& palette)
{
    if (!gDownPattern) {
        QImage pattern(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // A checkerboard: (0,0) and (1,1) are light, (1,0) and (0,1) have the button
                // colour.
                const bool highlight = x % 2 == y % 2;
                pattern.setPixelColor(x, y, palette.color(highlight ? QPalette::Light : QPalette::Button));
            }
        }
        gDownPattern = std::make_unique<QPixmap>(QPixmap::fromImage(pattern));
    }
    return *gDownPattern;
}

void TCustomSpeedBtn::SetDown(bool value)
{
    // Only a button in a group can latch; with group index 0 a request for down counts as up.
    if (FGroupIndex == 0) {
        value = false;
    }
    if (value == FDown) {
        return;
    }
    ChangeDown(value, false);
    // Only the down callback is raised here, since ChangeDown raises the one for up.
    if (value && OnBtnDown) {
        OnBtnDown(this, false);
    }
}

void TCustomSpeedBtn::ChangeDown(bool value, bool clicked)
{
    // A latched button whose group does not allow all up cannot be released here. It comes up only
    // when a sibling latches, through ButtonPressed, which clears FDown directly.
    if (value == FDown || (FDown && !FAllowAllUp)) {
        return;
    }
    FDown = value;
    if (value) {
        // After a mouse press the state is already bsDown and drawn; only a latch set from the up
        // state needs a repaint here.
        if (FState == bsUp) {
            update();
        }
        FState = bsExclusive;
        // FDown has to be set by now, because the siblings read it from the sender.
        TellGroup();
    } else {
        FState = bsUp;
        // Painted at once, so the button is seen up before the callback runs.
        repaint();
        if (OnBtnUp) {
            OnBtnUp(this, clicked);
        }
    }
}

void TCustomSpeedBtn::TellGroup()
{
    if (FGroupIndex == 0 || !parentWidget()) {
        return;
    }
    // Only direct children of the same parent are told, so equal group indices under different
    // parents stay independent.
    for (TCustomSpeedBtn* other :
         parentWidget()->findChildren<TCustomSpeedBtn*>(Qt::FindDirectChildrenOnly)) {
        if (other != this) {
            other->ButtonPressed(FGroupIndex, this);
        }
    }
}

void TCustomSpeedBtn::ButtonPressed(int groupIndex, TCustomSpeedBtn* sender)
{
    if (groupIndex != FGroupIndex) {
        return;
    }
    // With A and B in one group and B latched, latching A brings B here, which comes up and
    // reports it. A sender that is not down, as after a change of its group index, only passes on
    // its AllowAllUp.
    if (sender->Down() && FDown) {
        FDown = false;
        FState = bsUp;
        update();
        if (OnBtnUp) {
            OnBtnUp(this, true);
        }
    }
    FAllowAllUp = sender->AllowAllUp();
}

void TCustomSpeedBtn::SetGroupIndex(int value)
{
    FGroupIndex = value;
    TellGroup();
}

void TCustomSpeedBtn::SetAllowAllUp(bool value)
{
    FAllowAllUp = value;
    TellGroup();
}

void TCustomSpeedBtn::SetFlat(bool value)
{
    FFlat = value;
    // A flat button that is not forced opaque lets its background show through, so Qt must prepare
    // it before painting.
    setAttribute(Qt::WA_OpaquePaintEvent, !value || FAllwaysOpaque);
    update();
}

void TCustomSpeedBtn::SetAllwaysOpaque(bool value)
{
    FAllwaysOpaque = value;
    if (FFlat && value) {
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        update();
    }
}

void TCustomSpeedBtn::SetLayout(TButtonLayout value)
{
    FLayout = value;
    update();
}

void TCustomSpeedBtn::SetSpacing(int value)
{
    FSpacing = value;
    update();
}

void TCustomSpeedBtn::SetMargin(int value)
{
    if (value >= -1) {
        FMargin = value;
        update();
    }
}

void TCustomSpeedBtn::SetCaption(const QString& caption)
{
    FCaption = caption;
    // The old grab is released first, or the former mnemonic would go on firing. An id of 0 means
    // that nothing is grabbed.
    if (FShortcut != 0) {
        releaseShortcut(FShortcut);
    }
    const QKeySequence accelerator = QKeySequence::mnemonic(caption);
    FShortcut = accelerator.isEmpty() ? 0 : grabShortcut(accelerator, Qt::WindowShortcut);
    AdjustSize();
}

void TCustomSpeedBtn::Click()
{
    if (OnClick) {
        OnClick(this);
    }
}

// The drawing state follows the enabled state and Down.
void TCustomSpeedBtn::UpdateState()
{
    if (!isEnabled()) {
        FState = bsDisabled;
        // Ends a press in progress, so releasing the mouse later does not click a disabled button.
        FDragging = false;
    } else if (FState == bsDisabled) {
        // Enabling brings back the latched look if the button was down when disabled.
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
}

bool TCustomSpeedBtn::Inside(const QPoint& point) const
{
    return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

void TCustomSpeedBtn::RepeatClick()
{
    // Ticks count only while the pointer is on a held button. Dragging off makes the state bsUp,
    // and a latched button is bsExclusive, so neither repeats.
    if (FState == bsDown && FDragging) {
        Click();
    }
}

bool TCustomSpeedBtn::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->shortcutId() == FShortcut) {
        if (isEnabled()) {
            // The mnemonic only runs the click callback; it neither latches the button nor touches
            // its group.
            Click();
        }
        return true;
    }
    return QWidget::event(event);
}

void TCustomSpeedBtn::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled()) {
        // A latched button keeps its look when pressed again and sends no second down callback.
        if (!FDown) {
            FState = bsDown;
            repaint();
            if (OnBtnDown) {
                OnBtnDown(this, true);
            }
        }
        FDragging = true;
    }
    if (FAutoRepeat) {
        SpeedBtnRepeatTimer().Start(this, [this] { RepeatClick(); });
    }
}

void TCustomSpeedBtn::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const bool inside = Inside(event->position().toPoint());
    if (FDragging) {
        // While held, an unlatched button pops up when the pointer leaves and sinks again on
        // return; a latched one does not change.
        const TState state = FDown ? bsExclusive : (inside ? bsDown : bsUp);
        if (state != FState) {
            FState = state;
            update();
        }
    } else if (FMouseTracking && inside != FMouseInControl) {
        FMouseInControl = inside && isEnabled();
        update();
    }
}

void TCustomSpeedBtn::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Stopped before the early return, so the repeat ends even if no press was being tracked.
    SpeedBtnRepeatTimer().Stop();
    if (!FDragging) {
        return;
    }
    FDragging = false;
    const bool inside = Inside(event->position().toPoint());
    if (FGroupIndex == 0) {
        FState = bsUp;
        FMouseInControl = false;
        // If the pointer was dragged off, the move handler has already drawn the button up.
        if (inside) {
            update();
        }
        if (OnBtnUp) {
            OnBtnUp(this, true);
        }
    } else if (inside) {
        // Toggles the latch. ChangeDown may refuse to release it, in which case FDown stays true
        // and the click below still runs.
        ChangeDown(!FDown, true);
        if (FDown) {
            update();
        }
    } else if (FDown) {
        FState = bsExclusive;
        update();
    }
    // Comes last, so the click callback sees the final latch state and follows the up callback.
    if (inside) {
        Click();
    }
}

void TCustomSpeedBtn::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);  // a press as well
    // The forwarded press does not latch by itself, so this reports double clicks only on a button
    // that was already down.
    if (FDown && OnDblClick) {
        OnDblClick(this);
    }
}

void TCustomSpeedBtn::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (FFlat && !FMouseInControl && isEnabled() && !FDragging) {
        FMouseInControl = true;
        update();
    }
}

void TCustomSpeedBtn::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (FFlat && FMouseInControl && isEnabled() && !FDragging) {
        FMouseInControl = false;
        update();
    }
}

void TCustomSpeedBtn::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        UpdateState();
        // Enabling or disabling under a resting pointer brings no enter event, so the hover flag
        // is worked out anew.
        FMouseInControl = isEnabled() && FFlat && underMouse();
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
}

// --- TImgSpeedBtn ---

TImgSpeedBtn::TImgSpeedBtn(QWidget* parent) : TCustomSpeedBtn(parent) {}

void TImgSpeedBtn::Watch(TImageList* oldList, TImageList* newList)
{
    if (oldList) {
        disconnect(oldList, &TImageList::Changed, this, nullptr);
    }
    if (newList) {
        connect(newList, &TImageList::Changed, this, [this] { update(); });
    }
}

void TImgSpeedBtn::SetDefaultImages(bool value)
{
    FDefaultImages = value;
    AdjustSize();
}

void TImgSpeedBtn::SetEnabledImages(TImageList* images)
{
    Watch(FEnabledImages, images);
    FEnabledImages = images;
    AdjustSize();
}

void TImgSpeedBtn::SetDisabledImages(TImageList* images)
{
    Watch(FDisabledImages, images);
    FDisabledImages = images;
    // A repaint is enough, since the natural size is measured with the enabled glyph.
    update();
}

void TImgSpeedBtn::SetEnabledIndex(int index)
{
    if (index == FEnabledIndex) {
        return;
    }
    // Equal indices move together, so a button given only an enabled index shows the same image
    // number when disabled.
    if (FDisabledIndex == FEnabledIndex) {
        FDisabledIndex = index;
    }
    FEnabledIndex = index;
    AdjustSize();
}

void TImgSpeedBtn::SetDisabledIndex(int index)
{
    FDisabledIndex = index;
    update();
}

void TImgSpeedBtn::SetKind(TImgButtonKind kind)
{
    FKind = kind;
    AdjustSize();
}

void TImgSpeedBtn::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustSize();
}

void TImgSpeedBtn::AdjustSize()
{
    if (FAutoSize) {
        resize(NaturalSize());
    }
    // Needed even after a resize, because new content may have the same size as the old.
    update();
}

TGlyphSource TImgSpeedBtn::Source() const
{
    return {FKind,         FDefaultImages,         FEnabledImages.data(),
            FEnabledIndex, FDisabledImages.data(), FDisabledIndex};
}

QSize TImgSpeedBtn::NaturalSize() const
{
    // Measured as if enabled, so disabling the button does not change its size.
    const TGlyphChoice glyph = ChooseButtonGlyph(Source(), false);
    const QSize gs =
        glyph.Images && glyph.Index >= 0 ? QSize(glyph.Images->Width(), glyph.Images->Height()) : QSize(0, 0);
    const QSize ts = Caption().isEmpty()
                         ? QSize(0, 0)
                         : QFontMetrics(font()).boundingRect(QRect(), Qt::TextShowMnemonic, Caption()).size();
    int spacing = ts.width() > 0 && gs.width() > 0 ? Spacing() : 0;
    int margin = Margin();
    // Margin -1 counts as 4 here, and with it spacing -1 as well. An 18 x 18 glyph left of a 40 x
    // 13 caption with spacing 4 gives 62 x 18, and 70 x 26 with the margins; with the glyph on top
    // it is 40 x 35 and 48 x 43.
    if (margin == -1) {
        margin = 4;
        if (spacing == -1) {
            spacing = 4;
        }
    }
    QSize size;
    if (Layout() == blGlyphLeft || Layout() == blGlyphRight) {
        const int gap = spacing > 0 && gs.width() > 0 && ts.width() > 0 ? spacing : 0;
        size = QSize(gs.width() + ts.width() + gap, std::max(gs.height(), ts.height()));
    } else {
        const int gap = spacing > 0 && gs.height() > 0 && ts.height() > 0 ? spacing : 0;
        size = QSize(std::max(gs.width(), ts.width()), gs.height() + ts.height() + gap);
    }
    return margin > 0 ? size + QSize(2 * margin, 2 * margin) : size;
}

void TImgSpeedBtn::paintEvent(QPaintEvent*)
{
    UpdateState();
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.setFont(font());
    QRect r = rect();
    const bool pressed = State() == bsDown || State() == bsExclusive;
    if (Flat()) {
        if (AllwaysOpaque()) {
            painter.fillRect(r, pal.color(QPalette::Button));
        }
        // A flat button has an edge only while pressed, latched or under the pointer.
        if (pressed || (MouseInControl() && State() != bsDisabled)) {
            qDrawShadePanel(&painter, r, pal, pressed, 1);
        }
        // Applied even when no edge is drawn, so the content does not jump as the pointer enters.
        r.adjust(1, 1, -1, -1);
    } else {
        qDrawWinButton(&painter, r, pal, pressed, &pal.brush(QPalette::Button));
        r.adjust(2, 2, -2, -2);
    }
    // The pattern marks a latched button; on a flat one it gives way while the pointer is over it.
    if (State() == bsExclusive && (!Flat() || !MouseInControl())) {
        painter.fillRect(r, QBrush(DownPattern(pal)));
    }
    const TGlyphChoice glyph = ChooseButtonGlyph(Source(), State() == bsDisabled);
    // The button state doubles as the caption state, so the values of TState must keep matching
    // the bcs constants. A pressed button shifts its content by one pixel.
    DrawGlyphAndCaption(painter, glyph.Images, glyph.Index, glyph.AsItIs, State(), false, Spacing(), Margin(),
                        Layout(), Caption(), pressed ? 1 : 0, r, pal);
}

void TImgSpeedBtn::changeEvent(QEvent* event)
{
    TCustomSpeedBtn::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The caption's extent depends on the font, so an automatically sized button has to be
        // measured again.
        AdjustSize();
    }
}
