#pragma once

// TOwnerDrawComboBox: a drop-down list whose items the control draws itself,
// in the list (through an item delegate) and in the closed box alike. Each
// item is drawn on a canvas over its rectangle; the canvas brush is
// prepared as the class library prepares it: the selection colour for the
// selected item, else the window colour.

#include "platform/rtl/Types.h"
#include "platform/vcl/Canvas.h"

#include <QComboBox>

// The state of an item being drawn (a set of these bits).
using TOwnerDrawState = unsigned;
inline constexpr TOwnerDrawState odSelected = 1;
inline constexpr TOwnerDrawState odGrayed = 2;
inline constexpr TOwnerDrawState odDisabled = 4;
inline constexpr TOwnerDrawState odFocused = 8;
inline constexpr TOwnerDrawState odComboBoxEdit = 16;

class TOwnerDrawComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TOwnerDrawComboBox(QWidget* parent = nullptr);

    // The height of each item in the list and of the closed box's content.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height);

    // Draws item Index into R with the canvas brush prepared for State.
    void PaintItem(QPainter& painter, int index, const QRect& r, TOwnerDrawState state);

protected:
    virtual void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) = 0;

    void paintEvent(QPaintEvent* event) override;

private:
    int FItemHeight = 19;
};
