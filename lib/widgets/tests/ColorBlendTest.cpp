/*
 * Checks the colour box and the blend editor in two ways: by drawing them into images and reading
 * pixels, and by calling setters, clicks and signals while counting notifications. Render draws a
 * whole widget and KindItem one entry of the kind list. Fills are checked at chosen pixels away
 * from the text, while text is checked by counting pixels near its colour, because the exact glyph
 * shapes depend on the font.
 */
#include "lib/gui/BlendFill.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/ZorColorBox.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/vcl/SystemColors.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Resolves system colours first, then swaps the byte order: TColor keeps red in the lowest byte,
// QRgb in the third. clRed, 0x0000FF, becomes qRgb(255, 0, 0).
QRgb Rgb(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // Magenta is none of the expected colours, so a pixel the widget leaves unpainted shows up as
    // a failure.
    image.fill(Qt::magenta);
    // Without the DrawChildren flag, child widgets such as the button are left out of the image.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// Item Index of the kind list as the open list draws it.
QImage KindItem(TColorBlend& blend, int index, bool focused = false)
{
    QImage image(120, 19, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 19);
    option.state = QStyle::State_Enabled;
    if (focused) {
        option.state |= QStyle::State_HasFocus;
    }
    TBlendKindBox* list = blend.KindList();
    list->view()->itemDelegate()->paint(&painter, option, list->model()->index(index, 0));
    return image;
}

// Each channel has to lie within the tolerance by itself; alpha is not compared.
bool Near(QRgb p, QRgb q, int tolerance = 10)
{
    return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(q)) <= tolerance;
}

// Pixels of about Color (text is drawn smoothed).
int CountPixels(const QImage& image, const QRect& area, QRgb color)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence the <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The bool adds 0 or 1. With 90 per channel, black counts greys up to 90 but not the
            // pattern's grey of 128.
            count += Near(image.pixel(x, y), color, 90);
        }
    }
    return count;
}

}  // namespace

TEST(ZorColorBox, SwatchShowsTransparentNoColourAndOpacity)
{
    TZorColorBox box;
    box.resize(100, 30);
    box.show();
    // The height asked for was 30, but the box keeps 25. The button is a square of that height at
    // the right end: 100 - 25 = 75.
    EXPECT_EQ(box.height(), 25);
    EXPECT_EQ(box.Button()->geometry(), QRect(75, 0, 25, 25));
    EXPECT_EQ(box.InnerColor(), clWhite);
    EXPECT_EQ(box.InnerAlpha(), 255);

    // Inside the bevels and the border the swatch starts at (4, 4).
    box.SetInnerColor(clTransparent);
    // Both opacities must give the same picture, as a transparent swatch ignores its alpha.
    for (const quint8 alpha : {quint8(255), quint8(40)}) {
        box.SetInnerAlpha(alpha);
        const QImage image = Render(box);
        EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255)) << alpha;
        // The tile is 8 pixels wide and starts at the swatch's corner: x 7 is column 7 - 4 = 3,
        // the S in row 0, and x 15 is column 11, which is column 3 again.
        EXPECT_EQ(image.pixel(7, 4), qRgb(192, 192, 192)) << alpha;  // row 0: WWWSWWWW
        EXPECT_EQ(image.pixel(6, 6), qRgb(128, 128, 128)) << alpha;  // row 2: WWGWWWSW
        EXPECT_EQ(image.pixel(12, 4), qRgb(255, 255, 255)) << alpha;
        EXPECT_EQ(image.pixel(15, 4), qRgb(192, 192, 192)) << alpha;                          // the next tile
        EXPECT_GT(CountPixels(image, QRect(10, 6, 55, 13), Rgb(clWindowText)), 20) << alpha;  // "Transparent"
    }

    box.SetInnerColor(clWhite);
    box.SetInnerAlpha(255);
    // The swatch leaves 4 pixels on each side of the 75 x 25 area beside the button, so it
    // measures 67 x 17.
    EXPECT_EQ(CountPixels(Render(box), QRect(4, 4, 67, 17), qRgb(0, 0, 0)), 0);  // no text
    EXPECT_EQ(CountPixels(Render(box), QRect(4, 4, 67, 17), qRgb(255, 255, 255)), 67 * 17);
    box.SetInnerAlpha(128);  // 128 x 100 div 255 = 50
    const QImage half = Render(box);
    EXPECT_GT(CountPixels(half, QRect(4, 4, 67, 17), qRgb(0, 0, 0)), 10);  // "50%" in black on white

    box.SetInnerColor(clNavy);  // dark: white text
    const QImage dark = Render(box);
    EXPECT_GT(CountPixels(dark, QRect(4, 4, 67, 17), qRgb(255, 255, 255)), 10);
    // The corner away from the text has navy at full strength although the alpha is 128: the
    // opacity is written as text, not blended into the colour.
    EXPECT_EQ(dark.pixel(5, 18), qRgb(0, 0, 128));

    box.SetInnerColor(clNone);  // a cross in the button face colour
    const QImage none = Render(box);
    // The swatch's centre, where the arms of the cross meet: 4 + 33 = 37 and 4 + 8 = 12.
    EXPECT_EQ(none.pixel(37, 12), Rgb(clBtnFace));
    EXPECT_EQ(none.pixel(7, 6), Rgb(clBtnFace));
}

TEST(ZorColorBox, ButtonAsksTheHandlerAndTakesOnlyAReportedChange)
{
    TZorColorBox box;
    int changes = 0;
    box.OnChanged = [&changes](QObject*) { ++changes; };
    box.ClickButton();  // no handler: nothing
    EXPECT_EQ(changes, 0);

    TColor offered = 0;
    quint8 offeredAlpha = 0;
    // Captured by reference, so setting it to true later changes the answer of the same handler.
    bool report = false;
    box.OnBtnClick = [&](QObject* sender, TColor& color, quint8& alpha, bool& changed) {
        EXPECT_EQ(sender, &box);
        offered = color;
        offeredAlpha = alpha;
        // The flag arrives as false, so a handler that leaves it alone counts as no change.
        EXPECT_FALSE(changed);
        color = clRed;
        alpha = 100;
        changed = report;
    };
    box.SetInnerAlpha(200);
    box.ClickButton();
    EXPECT_EQ(offered, clWhite);
    EXPECT_EQ(offeredAlpha, 200);
    EXPECT_EQ(box.InnerColor(), clWhite);  // left unchanged
    // The count also covers SetInnerAlpha above: setting a value from code raises no OnChanged.
    EXPECT_EQ(changes, 0);

    report = true;
    // A real mouse click has to take the same path as ClickButton.
    QTest::mouseClick(box.Button(), Qt::LeftButton);
    EXPECT_EQ(box.InnerColor(), clRed);
    EXPECT_EQ(box.InnerAlpha(), 100);
    EXPECT_EQ(changes, 1);
}

TEST(ColorBlend, SetValuesAndGetValuesRoundTripWithOneChange)
{
    TColorBlend blend;
    TBlendInfo defaults;
    blend.GetValues(defaults);
    EXPECT_EQ(defaults, (TBlendInfo{clAqua, 255, clBlue, 255, bfColor1, true}));
    EXPECT_EQ(blend.size(), QSize(241, 33));

    int changes = 0;
    blend.OnChange = [&changes](QObject*) { ++changes; };
    // Each of the six fields differs from its default, so one that SetValues forgot would show up
    // in the comparison below.
    const TBlendInfo info{clRed, 10, clLime, 20, bfRounded, false};
    blend.SetValues(info);
    EXPECT_EQ(changes, 1);  // all six changed, one notification
    TBlendInfo read;
    blend.GetValues(read);
    EXPECT_EQ(read, info);
    // The list index is the enum value itself, so the order of the list and of the enum must stay
    // the same.
    EXPECT_EQ(blend.KindList()->currentIndex(), int(info.BlendType));
    EXPECT_EQ(blend.ColorBox1()->InnerColor(), clRed);
    EXPECT_EQ(blend.ColorBox1()->InnerAlpha(), 10);
    EXPECT_EQ(blend.ColorBox2()->InnerColor(), clLime);
    EXPECT_EQ(blend.ColorBox2()->InnerAlpha(), 20);
    // The false in the last field of info has to reach the controls inside the editor.
    EXPECT_FALSE(blend.ColorBox1()->Enabled());
    EXPECT_FALSE(blend.KindList()->isEnabled());

    blend.SetValues(info);  // nothing changed: still one notification
    EXPECT_EQ(changes, 2);

    // Single setters notify each; an equal value does not.
    blend.SetColor2(clLime);
    EXPECT_EQ(changes, 2);
    blend.SetAlpha2(21);
    EXPECT_EQ(changes, 3);
}

TEST(ColorBlend, TheKindsInOrderAndTheUsersChoice)
{
    TColorBlend blend;
    ASSERT_EQ(blend.KindList()->count(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(blend.KindList()->itemText(i), BlendFillNames[i]);
    }
    EXPECT_EQ(blend.KindList()->itemText(0), QStringLiteral("einfarbig 1"));
    EXPECT_EQ(blend.KindList()->itemText(2), QStringLiteral("vertikal"));
    int changes = 0;
    blend.OnChange = [&changes](QObject*) { ++changes; };
    // Qt emits activated only when the user chooses, so the test sets the index and then emits the
    // signal itself. Both steps together must give one notification.
    blend.KindList()->setCurrentIndex(4);
    emit blend.KindList()->activated(4);
    EXPECT_EQ(blend.BlendFill(), bfHorz);
    EXPECT_EQ(changes, 1);
    emit blend.KindList()->activated(4);  // the same kind again: no change
    EXPECT_EQ(changes, 1);
}

TEST(ColorBlend, ColourBoxClickGoesThroughTheEditor)
{
    TColorBlend blend;
    int changes = 0;
    blend.OnChange = [&changes](QObject*) { ++changes; };
    blend.OnColorBox1Click = [&blend](QObject* sender, TColor& color, quint8& alpha, bool& changed) {
        EXPECT_EQ(sender, &blend);  // the editor, not the box
        EXPECT_EQ(color, clAqua);
        color = clYellow;
        alpha = 99;
        changed = true;
    };
    // The box's own OnChanged is empty, so the single change counted below does not come through
    // it.
    EXPECT_FALSE(blend.ColorBox1()->OnChanged);
    blend.ColorBox1()->ClickButton();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(blend.Color1(), clYellow);
    EXPECT_EQ(blend.Alpha1(), 99);
    EXPECT_EQ(blend.ColorBox1()->InnerColor(), clYellow);
    EXPECT_EQ(blend.ColorBox1()->InnerAlpha(), 99);
    blend.ColorBox2()->ClickButton();  // no handler for box 2
    EXPECT_EQ(changes, 1);
    // Without a handler the click leaves colour 2 at its default.
    EXPECT_EQ(blend.Color2(), clBlue);

    blend.show();
    blend.SetBtnWidths(60);
    blend.resize(300, 33);
    EXPECT_EQ(blend.ColorBox1()->width(), 60);
    // Two boxes of 60 and four gaps of 4 share the 300 pixels: the list starts at 4 + 60 + 4 = 68
    // and is 164 wide, and the second box follows at 68 + 164 + 4 = 236.
    EXPECT_EQ(blend.KindList()->geometry(), QRect(68, 4, 300 - 120 - 16, 25));
    EXPECT_EQ(blend.ColorBox2()->x(), 300 - 60 - 4);
}

TEST(ColorBlend, PreviewsOfTheKinds)
{
    TColorBlend blend;
    blend.SetColor1(clRed);
    blend.SetColor2(clBlue);
    // One colour: the whole item in colour 1, the name in black over white edges.
    const QImage single = KindItem(blend, bfColor1);
    // This pixel and the next lie near opposite corners, clear of the name, so they show that the
    // fill spans the item.
    EXPECT_EQ(single.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(single.pixel(117, 16), qRgb(255, 0, 0));
    EXPECT_GT(CountPixels(single, QRect(20, 2, 80, 15), qRgb(0, 0, 0)), 10);
    EXPECT_GT(CountPixels(single, QRect(20, 2, 80, 15), qRgb(255, 255, 255)), 10);
    // Vertical: colour 1 at the top, colour 2 at the bottom.
    const QImage vertical = KindItem(blend, bfVert);
    // Over 19 rows the fade moves about 13 per row, so a tolerance of 20 allows the end rows to be
    // one step into it.
    EXPECT_TRUE(Near(vertical.pixel(2, 0), qRgb(255, 0, 0), 20));
    EXPECT_TRUE(Near(vertical.pixel(2, 18), qRgb(0, 0, 255), 20));
    // The focused item writes its name in red.
    EXPECT_GT(CountPixels(KindItem(blend, bfColor2, true), QRect(20, 2, 80, 15), qRgb(255, 0, 0)), 10);

    // Colour 1 transparent: no preview for "einfarbig 1", the others fade
    // from the list's background into colour 2.
    blend.SetColor1(clTransparent);
    const QImage none = KindItem(blend, bfColor1);
    // The item still gets the list's background: an unpainted one would be magenta here.
    EXPECT_EQ(none.pixel(2, 2), Rgb(clWindow));
    const QImage fade = KindItem(blend, bfVert);
    EXPECT_TRUE(Near(fade.pixel(2, 0), Rgb(clWindow), 20));
    EXPECT_TRUE(Near(fade.pixel(2, 18), qRgb(0, 0, 255), 20));
}
