#pragma once

// Panels of the component library. TCustomZorPanel (published form TZorPanel)
// and TZorGroupBox keep an Enabled state of their own: setting it switches
// every nested control (through plain containers; nested panels and group
// boxes of this kind apply the rule themselves), repaints and fires OnChange.
// The widget itself stays enabled; use SetEnabled, not QWidget::setEnabled.
// The panel paints partial or full bevels, a flat look, a caption (engraved
// while disabled) and can be transparent; ClientIndent widens the margins
// that layouts of its children keep.

#include "platform/rtl/Types.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"

#include <QGroupBox>
#include <QWidget>

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A set of these bits.
using TBevelEdges = int;
inline constexpr TBevelEdges beLeft = 1;
inline constexpr TBevelEdges beTop = 2;
inline constexpr TBevelEdges beRight = 4;
inline constexpr TBevelEdges beBottom = 8;
inline constexpr TBevelEdges beAllEdges = beLeft | beTop | beRight | beBottom;

enum class TBorderStyle { bsNone, bsSingle };

// A control with an Enabled state of its own.
class TOwnEnabled {
public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;

protected:
    ~TOwnEnabled() = default;
};

// Control.Enabled := Value: the own state of a panel or group box of ours,
// the widget's state of any other control.
void SetControlEnabled(QWidget* control, bool value);

// Switches the controls nested in Control, down to (and not into) panels and
// group boxes of ours.
void EnableChildControls(QWidget* control, bool value);

class TCustomZorPanel : public QWidget, public TOwnEnabled {
    Q_OBJECT
public:
    explicit TCustomZorPanel(QWidget* parent = nullptr);

    bool Enabled() const override { return FOwnEnabled; }
    void SetEnabled(bool value) override;

    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges edges);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int width);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    int ClientIndent() const { return FClientIndent; }
    void SetClientIndent(int indent);
    bool Flat() const { return FFlat; }
    virtual void SetFlat(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // The font of the caption and of what the panel paints; repaint after changes.
    TFont& Font() { return FFont; }

    // The canvas while the panel paints (for OnPaint handlers), else nothing.
    TCanvas* Canvas() { return FPainting ? &FCanvas : nullptr; }
    // The rectangle left inside the bevels by the last painting.
    TRect PaintRect() const { return FPaintRect; }

signals:
    void OnChange();
    void OnPaint();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    virtual void PaintBevels(TCanvas& canvas);
    virtual void PaintContent(TCanvas& canvas);
    virtual TRect GetPaintRect() const;
    virtual void DrawCaption(TCanvas& canvas, const TRect& rect);

    // The width of the frames inside the edge of the panel (bevels and border).
    int FrameWidth() const;

private:
    void PaintPartialBevels(TCanvas& canvas);
    void UpdateMargins();

    bool FOwnEnabled = true;
    TBevelEdges FBevelEdges = beAllEdges;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    int FClientIndent = 0;
    bool FFlat = false;
    bool FTransparent = false;
    QString FCaption;
    TAlignment FAlignment = taCenter;
    TColor FColor = clBtnFace;
    TFont FFont;
    TCanvas FCanvas;
    bool FPainting = false;
    TRect FPaintRect;
};

class TZorPanel : public TCustomZorPanel {
    Q_OBJECT
public:
    using TCustomZorPanel::TCustomZorPanel;
};

class TZorGroupBox : public QGroupBox, public TOwnEnabled {
    Q_OBJECT
public:
    explicit TZorGroupBox(QWidget* parent = nullptr);
    explicit TZorGroupBox(const QString& caption, QWidget* parent = nullptr);

    bool Enabled() const override { return FOwnEnabled; }
    void SetEnabled(bool value) override;

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FOwnEnabled = true;
};

// Frames of Width in two colours (top-left, bottom-right); Rect shrinks.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);

// Text drawn engraved: offset by one pixel in the highlight, then in the shadow colour.
void EngravedTextOut(TCanvas& canvas, int x, int y, const QString& text);
