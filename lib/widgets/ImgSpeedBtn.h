#pragma once

// The tool buttons of the forms: TCustomSpeedBtn, flat or raised, which can
// latch down as one of a group (one button down per GroupIndex on the same
// parent; with AllowAllUp the down one can be released) and, with
// AutoRepeat, repeats its click while held (after 400 ms, then every
// 100 ms); and TImgSpeedBtn, which draws a glyph from an image list, or the
// glyph of a predefined kind, beside its caption. They never take the focus.

#include "lib/widgets/ImageButtons.h"
#include "lib/widgets/UpDownEvents.h"

#include <QPointer>
#include <QWidget>

class TCustomSpeedBtn;
using TBtnStateChanged = std::function<void(TCustomSpeedBtn* sender, bool clicked)>;

class TCustomSpeedBtn : public QWidget {
    Q_OBJECT
public:
    // Drawing states.
    enum TState : quint8 { bsUp, bsDisabled, bsDown, bsExclusive };

    explicit TCustomSpeedBtn(QWidget* parent = nullptr);
    ~TCustomSpeedBtn() override;

    bool Down() const { return FDown; }
    // Latches or releases the button; a button of group 0 never latches.
    void SetDown(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool value) { FAutoRepeat = value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool AllwaysOpaque() const { return FAllwaysOpaque; }
    void SetAllwaysOpaque(bool value);
    bool MouseTracking() const { return FMouseTracking; }
    void SetMouseTracking(bool value) { FMouseTracking = value; }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    TState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    TBtnStateChanged OnBtnDown;
    TBtnStateChanged OnBtnUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void Click();
    // The caption or the glyph changed.
    virtual void AdjustSize() { update(); }
    void UpdateState();
    // The shared checkered pattern of latched buttons.
    static const QPixmap& DownPattern(const QPalette& palette);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ChangeDown(bool value, bool clicked);
    void TellGroup();
    void ButtonPressed(int groupIndex, TCustomSpeedBtn* sender);
    bool Inside(const QPoint& point) const;
    void RepeatClick();

    bool FAutoRepeat = false;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    bool FFlat = false;
    bool FMouseInControl = false;
    bool FMouseTracking = false;
    bool FAllwaysOpaque = false;
    TState FState = bsUp;
    QString FCaption;
    int FShortcut = 0;
};

class TImgSpeedBtn : public TCustomSpeedBtn {
    Q_OBJECT
public:
    explicit TImgSpeedBtn(QWidget* parent = nullptr);

    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool value);
    TImageList* EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(TImageList* images);
    TImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TImageList* images);
    int EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(int index);
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int index);
    // A kind gives only its glyph.
    TImgButtonKind Kind() const { return FKind; }
    void SetKind(TImgButtonKind kind);

    bool AutoSize() const { return FAutoSize; }
    // Gives the button its natural size (and keeps it so).
    void SetAutoSize(bool value);
    // Glyph, caption, spacing and twice the margin.
    QSize NaturalSize() const;
    QSize sizeHint() const override { return NaturalSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TGlyphSource Source() const;
    void Watch(TImageList* oldList, TImageList* newList);
    void AdjustSize() override;

    bool FDefaultImages = false;
    QPointer<TImageList> FDisabledImages;
    int FDisabledIndex = -1;
    QPointer<TImageList> FEnabledImages;
    int FEnabledIndex = -1;
    TImgButtonKind FKind = bkCustom;
    bool FAutoSize = false;
};
