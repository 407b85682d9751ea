/*
 * Supplies the captions, modal results and glyphs of the predefined button kinds and draws a
 * button's glyph and caption. The built-in glyphs are rendered once from an SVG strip into an
 * enabled image list, from which the disabled list is derived, so an index means the same picture
 * in both. For painting, ChooseButtonGlyph picks list and index, LayoutGlyphAndCaption computes
 * positions without drawing, and DrawGlyphAndCaption joins that layout with the drawing of both
 * parts.
 */
#include "lib/widgets/ImageButtons.h"

#include "lib/widgets/ModalRun.h"
#include "resources/ZkxResources.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

#include <array>

namespace {

// The rows are indexed by TImgButtonKind, so their order must follow the enum; a row inserted
// elsewhere shifts all later kinds. A modal result does not identify a kind: the rows for
// "&Entfernen" and "&Löschen" both give 15, for example.
const std::array<TImgButtonKindInfo, kImgButtonKindCount>& kindTable()
{
    static const std::array<TImgButtonKindInfo, kImgButtonKindCount> table = {{
        {QString(), mrNone, false, false},
        {QStringLiteral("OK"), mrOk, true, false},
        {QStringLiteral("Abbrechen"), mrCancel, false, true},
        {QStringLiteral("&Hilfe"), 11, false, false},
        {QStringLiteral("&Ja"), mrYes, true, false},
        {QStringLiteral("&Nein"), mrNo, false, true},
        {QStringLiteral("S&chließen"), 12, false, false},
        {QStringLiteral("Abbrechen"), mrAbort, false, false},
        {QStringLiteral("&Wiederholen"), mrRetry, false, false},
        {QStringLiteral("&Ignorieren"), mrIgnore, false, false},
        {QStringLiteral("&Alle"), mrAll, false, false},
        {QStringLiteral("&Zurück"), 13, false, false},
        {QStringLiteral("&Beenden"), 14, false, false},
        {QStringLiteral("&Entfernen"), 15, false, false},
        {QStringLiteral("&Löschen"), 15, false, false},
        {QStringLiteral("&Neu"), 16, false, false},
        {QStringLiteral("&Bearbeiten"), 17, false, false},
        {QStringLiteral("&Infos"), 18, false, false},
        {QStringLiteral("&Hilfe"), 11, false, false},
        {QStringLiteral("&Farbe"), 19, false, false},
        {QStringLiteral("&Infos"), 20, false, false},
        {QString(), 21, false, false},
        {QString(), 22, false, false},
        {QString(), 23, false, false},
        {QString(), 24, false, false},
        {QString(), 25, false, false},
        {QString(), 26, false, false},
        {QStringLiteral("&Drucken"), 27, false, false},
        {QStringLiteral("Drucker &auswählen"), 28, false, false},
        {QStringLiteral("Drucker &einrichten"), 29, false, false},
        {QStringLiteral("Druck &starten"), 30, false, false},
        {QStringLiteral("&Optionen"), 31, false, false},
        {QStringLiteral("&Schrift auswählen"), 32, false, false},
        {QString(), 33, false, false},
        {QString(), 34, false, false},
        {QStringLiteral("&Neu"), 35, false, false},
        {QStringLiteral("Ö&ffnen... "), 36, false, false},
        {QStringLiteral("&Speichern"), 37, false, false},
        {QStringLiteral("Speichern &unter..."), 38, false, false},
        {QStringLiteral("&Rückgängig"), 39, false, false},
        {QStringLiteral("&Ausschneiden"), 40, false, false},
        {QStringLiteral("&Kopieren"), 41, false, false},
        {QStringLiteral("E&infügen"), 42, false, false},
        {QString(), 43, false, false},
        {QString(), 44, false, false},
    }};
    return table;
}

constexpr int kGlyphSize = 18;

QImage renderGlyphStrip()
{
    // The resources have to be registered before the renderer opens the ":/" path.
    ZkxInitResources();
    QSvgRenderer renderer(QStringLiteral(":/buttons/BM_DEFBUTTONS_E.svg"));
    // The custom kind has no glyph, so the strip holds one cell fewer than there are kinds, and
    // kind k lies in cell k - 1.
    QImage strip((kImgButtonKindCount - 1) * kGlyphSize, kGlyphSize, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    renderer.render(&painter, QRectF(0, 0, strip.width(), strip.height()));
    return strip.convertToFormat(QImage::Format_ARGB32);
}

// White-and-grey embossed outline of a glyph, the look of a disabled button.
QImage embossed(const QImage& glyph)
{
    QImage result(glyph.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // Fixed colours keep the stored disabled glyphs independent of the palette in force when the
    // list is first built.
    QPalette palette;
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    DrawEmbossedGlyph(painter, glyph, QPoint(0, 0), palette);
    return result.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

const TImgButtonKindInfo& ImgButtonKindInfo(TImgButtonKind kind)
{
    // A kind past the end of the table gets the custom row, which has no caption and mrNone.
    return kindTable()[kind < kImgButtonKindCount ? kind : bkCustom];
}

TImageList& DefaultGlyphsEnabled()
{
    static TImageList images(kGlyphSize, kGlyphSize);
    // The initialiser of this static runs once, on the first call, and fills the list; later calls
    // return the same list. Callers share it by reference, so a change made by one is seen by the
    // others.
    static const bool filled = [] {
        const QImage strip = renderGlyphStrip();
        for (int i = 0; i + 1 < kImgButtonKindCount; ++i) {
            images.Add(strip.copy(i * kGlyphSize, 0, kGlyphSize, kGlyphSize));
        }
        return true;
    }();
    Q_UNUSED(filled);
    return images;
}

TImageList& DefaultGlyphsDisabled()
{
    static TImageList images(kGlyphSize, kGlyphSize);
    static const bool filled = [] {
        // Going through the function makes sure the enabled list is filled before it is copied
        // from, whichever of the two lists is asked for first.
        const TImageList& enabled = DefaultGlyphsEnabled();
        for (int i = 0; i < enabled.Count(); ++i) {
            images.Add(embossed(enabled.Image(i)));
        }
        return true;
    }();
    Q_UNUSED(filled);
    return images;
}

TGlyphChoice ChooseButtonGlyph(const TGlyphSource& source, bool disabled)
{
    // A predefined kind ignores the source's own lists and indexes. A custom button uses its
    // indexes, either into the built-in lists or, without DefaultImages, into the lists it brings
    // along.
    if (source.Kind != bkCustom) {
        return {disabled ? &DefaultGlyphsDisabled() : &DefaultGlyphsEnabled(), source.Kind - 1, true};
    }
    if (source.DefaultImages) {
        return disabled ? TGlyphChoice{&DefaultGlyphsDisabled(), source.DisabledIndex, true}
                        : TGlyphChoice{&DefaultGlyphsEnabled(), source.EnabledIndex, true};
    }
    if (disabled) {
        // Without a disabled list, the enabled picture is used with the flag false, the only such
        // case here; DrawGlyph embosses a picture when its asItIs is false.
        return source.DisabledImages ? TGlyphChoice{source.DisabledImages, source.DisabledIndex, true}
                                     : TGlyphChoice{source.EnabledImages, source.EnabledIndex, false};
    }
    return {source.EnabledImages, source.EnabledIndex, true};
}

TGlyphLayout LayoutGlyphAndCaption(const QFontMetrics& metrics, const QRect& client, int offset,
                                   const TImageList* images, int index, const QString& caption,
                                   TButtonLayout layout, int margin, int spacing, bool wordWrap)
{
    const QPoint cs(client.width(), client.height());
    QPoint gs(0, 0);
    if (images && index >= 0) {
        gs = QPoint(images->Width(), images->Height());
    } else if (!images && index >= 5) {
        // Without an image list, an index of 5 or more is itself the side of a square to keep
        // free: 8 reserves 8 by 8 pixels. DrawGlyph paints nothing there.
        gs = QPoint(index, index);
    }
    QPoint ts(0, 0);
    if (!caption.isEmpty()) {
        int width = cs.x();
        if (wordWrap) {
            // Wrapped text is measured in the width left beside the images, so that the line
            // breaks leave room for them.
            width -= images ? images->Width() : 0;
        }
        const int flags = Qt::TextShowMnemonic | (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        const QRect measured = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 0), flags, caption);
        ts = QPoint(measured.width(), measured.height());
    }
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    QPoint glyphPos;
    QPoint textPos;
    if (horizontal) {
        // Across the layout direction both parts are centred, an odd spare pixel going in front: a
        // glyph 18 high in 25 starts at 4.
        glyphPos.setY((cs.y() - gs.y() + 1) / 2);
        textPos.setY((cs.y() - ts.y() + 1) / 2);
    } else {
        glyphPos.setX((cs.x() - gs.x() + 1) / 2);
        textPos.setX((cs.x() - ts.x() + 1) / 2);
    }
    // With only a glyph or only a caption there is nothing to separate. Zero also replaces the
    // special values -1 and -2, so a margin of -1 then simply centres the single part.
    if (ts.x() == 0 || gs.x() == 0) {
        spacing = 0;
    }
    // From here on one calculation serves both directions: c is the client's extent along the
    // layout, g the glyph's and t the text's.
    const int c = horizontal ? cs.x() : cs.y();
    const int g = horizontal ? gs.x() : gs.y();
    const int t = horizontal ? ts.x() : ts.y();
    if (margin == -1 && spacing == -1) {
        // Both free: the spare room is split into three. With c 100, g 18 and t 40, margin and
        // spacing are 14 each.
        margin = (c - g - t) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // Only the margin is free: glyph, gap and text are centred as one block. With the same
        // sizes and spacing 4 the margin is 19.
        margin = (c - (g + spacing + t) + 1) / 2;
    } else if (spacing == -1) {
        // The text is centred in the room left beside the glyph. With margin 4 the spacing is 19,
        // so the text covers 41..81 and 19 pixels remain behind it.
        spacing = (c - margin - g - t) / 2;
    } else if (spacing == -2) {
        // The text is centred on the whole client area instead. With margin 4 the spacing is 8, so
        // the text covers 30..70.
        spacing = (c - t) / 2 - margin - g;
    }
    switch (layout) {
        case blGlyphLeft:
            glyphPos.setX(margin);
            textPos.setX(glyphPos.x() + gs.x() + spacing);
            break;
        case blGlyphRight:
            // Right and bottom count back from the far edge: with c 100, margin 4 and spacing 8,
            // the glyph starts at 78 and the 40-pixel text at 30.
            glyphPos.setX(cs.x() - margin - gs.x());
            textPos.setX(glyphPos.x() - spacing - ts.x());
            break;
        case blGlyphTop:
            glyphPos.setY(margin);
            textPos.setY(glyphPos.y() + gs.y() + spacing);
            break;
        case blGlyphBottom:
            glyphPos.setY(cs.y() - margin - gs.y());
            textPos.setY(glyphPos.y() - spacing - ts.y());
            break;
    }
    // The positions so far are relative to the client's corner. The offset moves glyph and caption
    // together, so their distance stays the same.
    const QPoint shift = client.topLeft() + QPoint(offset, offset);
    return TGlyphLayout{glyphPos + shift, QRect(textPos + shift, QSize(ts.x(), ts.y()))};
}

void DrawEmbossedGlyph(QPainter& painter, const QImage& glyph, QPoint pos, const QPalette& palette)
{
    // The glyph's opaque pixels as a mask, painted once in the highlight
    // colour one pixel off and once in the shadow colour in place.
    const QImage mask = glyph.convertToFormat(QImage::Format_ARGB32).createAlphaMask();
    const QBitmap bitmap = QBitmap::fromImage(mask);
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(palette.color(QPalette::Light));
    // Drawing a QBitmap paints its set pixels in the pen colour, and the transparent background
    // mode leaves the others untouched. The light copy comes first, so the dark one covers it
    // except for an edge at the lower right.
    painter.drawPixmap(pos + QPoint(1, 1), bitmap);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawPixmap(pos, bitmap);
    painter.restore();
}

void DrawGlyph(QPainter& painter, const TImageList* images, int index, QPoint pos, bool asItIs,
               const QPalette& palette)
{
    if (!images || index < 0 || images->Width() == 0 || images->Height() == 0) {
        return;
    }
    if (asItIs) {
        images->Draw(painter, pos.x(), pos.y(), index);
    } else {
        DrawEmbossedGlyph(painter, images->Image(index), pos, palette);
    }
}

void DrawButtonCaption(QPainter& painter, const QString& caption, const QRect& textRect, int state,
                       bool wordWrap, const QPalette& palette)
{
    // Wrapping and mnemonic flags must match those used for measuring in LayoutGlyphAndCaption, or
    // the text would not fit its rectangle.
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic |
                      (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.save();
    if (state == bcsDisabled) {
        painter.setPen(palette.color(QPalette::Light));
        // The light copy goes underneath, one pixel down and right; the drawText after the branch
        // then puts the dark text on top.
        painter.drawText(textRect.translated(1, 1), flags, caption);
        painter.setPen(palette.color(QPalette::Dark));
    } else {
        painter.setPen(palette.color(QPalette::ButtonText));
    }
    painter.drawText(textRect, flags, caption);
    painter.restore();
}

QRect DrawGlyphAndCaption(QPainter& painter, const TImageList* images, int index, bool asItIs, int state,
                          bool wordWrap, int spacing, int margin, TButtonLayout layout,
                          const QString& caption, int offset, const QRect& client, const QPalette& palette)
{
    // The metrics come from the painter's font, so the caption's font must be set on the painter
    // before this call. The returned text rectangle already includes client origin and offset.
    const TGlyphLayout placed = LayoutGlyphAndCaption(QFontMetrics(painter.font()), client, offset, images,
                                                      index, caption, layout, margin, spacing, wordWrap);
    DrawGlyph(painter, images, index, placed.GlyphPos, asItIs, palette);
    DrawButtonCaption(painter, caption, placed.TextRect, state, wordWrap, palette);
    return placed.TextRect;
}
