/*
 * Routes the list's items and the closed box's current item through PaintItem, which prepares a
 * canvas and calls the subclass's DrawItem. The delegate serves the list and paintEvent the closed
 * box, each translating Qt's state into the od bits.
 */
#include "lib/widgets/OwnerDrawComboBox.h"

#include "platform/vcl/SystemColors.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// Parented to the box it draws for, so FBox stays valid as long as the delegate lives.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit TOwnerDrawDelegate(TOwnerDrawComboBox* box) : QStyledItemDelegate(box), FBox(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected) {
            state |= odSelected;
        }
        if (option.state & QStyle::State_HasFocus) {
            state |= odFocused;
        }
        if (!(option.state & QStyle::State_Enabled)) {
            state |= odDisabled | odGrayed;
        }
        FBox->PaintItem(*painter, index.row(), option.rect, state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {option.rect.width(), FBox->ItemHeight()};
    }

private:
    TOwnerDrawComboBox* FBox;
};

}  // namespace

TOwnerDrawComboBox::TOwnerDrawComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new TOwnerDrawDelegate(this));
}

void TOwnerDrawComboBox::SetItemHeight(int height)
{
    FItemHeight = height;
    updateGeometry();
    update();
}

// The clip keeps an item inside its rectangle, and save and restore stop it from affecting what
// the same painter draws next.
void TOwnerDrawComboBox::PaintItem(QPainter& painter, int index, const QRect& r, TOwnerDrawState state)
{
    TCanvas canvas;
    canvas.AttachPainter(&painter);
    canvas.Brush().Color = (state & odSelected) ? clHighlight : clWindow;
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Font().SetColor((state & odSelected) ? clHighlightText : clWindowText);
    painter.save();
    painter.setClipRect(r);
    DrawItem(canvas, index, TRect::FromQRect(r), state);
    painter.restore();
}

void TOwnerDrawComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // PaintItem draws the content, so the style gets neither text nor icon.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Without a current item just the frame appears, and DrawItem gets no negative index from
    // here.
    if (currentIndex() < 0) {
        return;
    }
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state = odComboBoxEdit;
    // A focused closed box looks selected: 16 + 1 + 8 = 25.
    if (hasFocus()) {
        state |= odSelected | odFocused;
    }
    if (!isEnabled()) {
        state |= odDisabled | odGrayed;
    }
    PaintItem(painter, currentIndex(), field, state);
}
