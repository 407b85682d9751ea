/*
 * Paints one owner-drawn menu item. The glyph cell and the caption area are both derived from the
 * width of the image list; the caption and shortcut are drawn first, then the cell with its edges
 * and image. Text and edges take their colours from the system scheme through one small helper.
 * The pen changes along the way, which is why all drawing sits between a save and a restore.
 */
#include "lib/widgets/ImageMenuItem.h"

#include "lib/widgets/ImageButtons.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/SystemColors.h"

#include <QAction>
#include <QPainter>
#include <QPalette>

namespace {

QColor systemColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// One ring of a 3D edge around R: Light on the top and left, Dark on the
// bottom and right.
void drawEdgeRing(QPainter& canvas, const QRect& r, const QColor& light, const QColor& dark)
{
    canvas.fillRect(r.left(), r.top(), r.width(), 1, light);
    canvas.fillRect(r.left(), r.top(), 1, r.height(), light);
    // The dark strips come last and so own the top right and bottom left corners.
    canvas.fillRect(r.left(), r.bottom(), r.width(), 1, dark);
    canvas.fillRect(r.right(), r.top(), 1, r.height(), dark);
}

// The caption or shortcut text; a disabled item that is not selected shows
// it embossed, as the class library's menus do.
void drawItemText(QPainter& canvas, const QRect& area, const QString& text, int flags, bool enabled,
                  bool selected)
{
    if (!enabled && !selected) {
        canvas.setPen(systemColor(clBtnHighlight));
        // The highlight copy lies one pixel down and right and goes first, so the shadow copy
        // drawn at the end covers it.
        canvas.drawText(area.translated(1, 1), flags, text);
        canvas.setPen(systemColor(clBtnShadow));
    } else if (!enabled) {
        canvas.setPen(systemColor(clGrayText));
    } else {
        canvas.setPen(systemColor(selected ? clHighlightText : clMenuText));
    }
    canvas.drawText(area, flags, text);
}

}  // namespace

void DrawImageMenuItem(const QAction& item, const TImageList* images, int imageIndex, QPainter& canvas,
                       const TRect& rect, TOwnerDrawState state)
{
    const int imageWidth = images ? images->Width() : 0;
    // With Left 0 and a 16 pixel wide list the cell runs from 1 to 18 and the text starts at 20.
    const TRect cell{rect.Left + 1, rect.Top, rect.Left + imageWidth + 2, rect.Bottom};
    TRect text{cell.Right + 2, rect.Top, rect.Right, rect.Bottom};
    const bool selected = state & odSelected;
    const bool enabled = item.isEnabled();

    canvas.save();
    // Filled before the left edge moves in, so the background also covers the pixel beside the
    // caption.
    canvas.fillRect(text.ToQRect(), canvas.brush());
    ++text.Left;
    const int mnemonic = state & odNoAccel ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs | mnemonic;
    drawItemText(canvas, text.ToQRect(), item.text(), flags, enabled, selected);
    if (!item.shortcut().isEmpty()) {
        text.Right -= 10;
        drawItemText(canvas, text.ToQRect(), item.shortcut().toString(QKeySequence::NativeText),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, enabled, selected);
    }

    const QRect glyphCell = cell.ToQRect();
    canvas.fillRect(glyphCell, systemColor(clMenu));
    // Without a usable index the cell stays plain, even for a checked item.
    if (images && imageIndex >= 0 && imageIndex < images->Count()) {
        const QColor light = systemColor(clBtnHighlight);
        const QColor dark = systemColor(clBtnShadow);
        if (item.isChecked()) {
            drawEdgeRing(canvas, glyphCell, dark, light);
        }
        if (enabled && selected) {
            // One pixel further in, so a checked item that is also selected shows both rings.
            drawEdgeRing(canvas, glyphCell.adjusted(1, 1, -1, -1), light, dark);
        }
        const QPoint at(cell.Left + 1, cell.Top + 1);
        if (enabled) {
            images->Draw(canvas, at.x(), at.y(), imageIndex);
        } else {
            QPalette palette;
            palette.setColor(QPalette::Light, light);
            palette.setColor(QPalette::Dark, dark);
            DrawEmbossedGlyph(canvas, images->Image(imageIndex), at, palette);
        }
    }
    canvas.restore();
}
