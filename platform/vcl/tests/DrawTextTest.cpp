/*
 * Checks how TDrawTextLayout breaks, shortens and places lines for the DT_ flags, and then that
 * TCanvas::DrawText measures and paints accordingly. The layout is computed in its constructor, so
 * most tests only build one and read its lines and result. Widths come from Advance, which
 * measures in the same font as the layout, so that the limits fit the text whatever the exact
 * glyph widths are.
 */
#include "platform/vcl/Canvas.h"
#include "platform/vcl/DrawText.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QFont Sans()
{
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the font independent of the screen's resolution.
    font.setPixelSize(20);
    return font;
}

int Advance(const QString& text)
{
    return QFontMetrics(Sans()).horizontalAdvance(text);
}

// Returns only the texts of the lines. The default height leaves room for all lines, so that the
// height matters only where a test passes its own.
std::vector<QString> Lines(const QString& text, int width, unsigned format, int height = 1000)
{
    std::vector<QString> lines;
    const TDrawTextLayout layout(text, Sans(), QRect(0, 0, width, height), format);
    for (const auto& line : layout.Lines()) lines.push_back(line.Text);
    return lines;
}

TEST(DrawText, BreaksLines)
{
    // Without word breaks only line breaks (CR, LF and their pairs) end lines.
    EXPECT_EQ(Lines("eins zwei drei", 10, 0), (std::vector<QString>{"eins zwei drei"}));
    // Each pair counts as one break, in either order; otherwise empty lines would appear between
    // the words.
    EXPECT_EQ(Lines("eins\r\nzwei\n\rdrei\rvier", 1000, 0),
              (std::vector<QString>{"eins", "zwei", "drei", "vier"}));
    // The break characters are dropped, not replaced by a space.
    EXPECT_EQ(Lines("eins\r\nzwei", 1000, DT_SINGLELINE), (std::vector<QString>{"einszwei"}));
    // Word breaks swallow the spaces at the break.
    EXPECT_EQ(Lines("eins zwei  drei", Advance("eins zwei") + 2, DT_WORDBREAK),
              (std::vector<QString>{"eins zwei", "drei"}));
    // A word wider than the line is cut at a character.
    const auto cut = Lines("Donaudampfschiff", Advance("Donau") + 1, DT_WORDBREAK);
    ASSERT_GE(cut.size(), 3u);
    // The one extra pixel allows for rounding but is too little for the next letter.
    EXPECT_EQ(cut[0], "Donau");
}

TEST(DrawText, Prefixes)
{
    const TDrawTextLayout layout("&Datei && mehr", Sans(), QRect(0, 0, 1000, 100), 0);
    EXPECT_EQ(layout.Lines()[0].Text, "Datei & mehr");
    // Positions count in the text without its prefix characters: the underlined D is at 0,
    // although it was at 1 in the input.
    EXPECT_EQ(layout.Lines()[0].Underlined, std::vector<int>{0});
    EXPECT_EQ(Lines("&Datei", 1000, DT_NOPREFIX), std::vector<QString>{"&Datei"});
    EXPECT_TRUE(TDrawTextLayout("&Datei", Sans(), QRect(0, 0, 1000, 100), DT_HIDEPREFIX)
                    .Lines()[0]
                    .Underlined.empty());
}

TEST(DrawText, Ellipses)
{
    const int width = Advance("abcd...") + 1;
    const TDrawTextLayout end("abcdefghijkl", Sans(), QRect(0, 0, width, 100), DT_END_ELLIPSIS);
    EXPECT_EQ(end.Lines()[0].Text, "abcd...");
    EXPECT_LE(end.Lines()[0].Width, width);
    // Text that fits is left alone; the ellipsis takes up room only when something is cut.
    EXPECT_EQ(Lines("abc", width, DT_END_ELLIPSIS), std::vector<QString>{"abc"});

    const QString path = QStringLiteral("C:\\Daten\\Bilder\\Titel.jpg");
    // The last part of the path is kept with its backslash, and the characters before it give way
    // to the ellipsis.
    const auto shown = Lines(path, Advance("C:\\Da...\\Titel.jpg") + 1, DT_PATH_ELLIPSIS);
    EXPECT_EQ(shown[0], "C:\\Da...\\Titel.jpg");

    // With word breaks, the last line that fits the height ends in the ellipsis.
    const int line = TDrawTextLayout("x", Sans(), QRect(), 0).LineHeight();
    const auto last =
        Lines("eins zwei drei vier", Advance("eins zwei") + 2, DT_WORDBREAK | DT_END_ELLIPSIS, line);
    // The height holds one line, so the rest of the text has no line of its own. Where the words
    // are cut depends on the glyph widths, so only the ending is checked.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(last[0].endsWith("...")) << last[0].toStdString();
}

TEST(DrawText, HeightsAndVerticalPlacement)
{
    const QRect rect(10, 20, 200, 100);
    const TDrawTextLayout plain("a\nb", Sans(), rect, 0);
    EXPECT_EQ(plain.Result(), 2 * plain.LineHeight());
    const TDrawTextLayout centred("a", Sans(), rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    const int top = 20 + (100 - centred.LineHeight()) / 2;
    EXPECT_EQ(centred.Lines()[0].Y, top);
    EXPECT_EQ(centred.Lines()[0].X, 10 + (200 - centred.Lines()[0].Width) / 2);
    EXPECT_EQ(centred.Result(), top - 20 + centred.LineHeight());
    const TDrawTextLayout bottom("a", Sans(), rect, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
    EXPECT_EQ(bottom.Lines()[0].Y + bottom.LineHeight(), 120);
    EXPECT_EQ(bottom.Lines()[0].X + bottom.Lines()[0].Width, 210);
    // The edit control's way: no partly visible last line.
    const QRect oneAndAHalf(0, 0, 200, plain.LineHeight() * 3 / 2);
    // By default lines below the rectangle are still laid out, even the third, which lies wholly
    // outside; DT_EDITCONTROL also drops the second, of which half would show.
    EXPECT_EQ(TDrawTextLayout("a\nb\nc", Sans(), oneAndAHalf, 0).Lines().size(), 3u);
    EXPECT_EQ(TDrawTextLayout("a\nb\nc", Sans(), oneAndAHalf, DT_EDITCONTROL).Lines().size(), 1u);
}

TEST(DrawText, Tabs)
{
    const int expanded =
        TDrawTextLayout("a\tb", Sans(), QRect(0, 0, 1000, 100), DT_EXPANDTABS).Lines()[0].Width;
    const int dropped = TDrawTextLayout("a\tb", Sans(), QRect(0, 0, 1000, 100), 0).Lines()[0].Width;
    // Without DT_EXPANDTABS the tab takes no width at all.
    EXPECT_NEAR(dropped, Advance("ab"), 1);
    EXPECT_GT(expanded, dropped);
    // DT_TABSTOP takes the tab size from bits 8 to 15.
    const int wide =
        TDrawTextLayout("a\tb", Sans(), QRect(0, 0, 1000, 100), DT_TABSTOP | (20 << 8)).Lines()[0].Width;
    EXPECT_GT(wide, expanded);
}

TEST(DrawText, CanvasMeasuresInLogicalUnitsAndDrawsInsideTheRectangle)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Font().SetName(QStringLiteral("Liberation Sans"));
    canvas.Font().SetHeight(-20);
    canvas.Font().SetColor(clBlack);

    TRect measured{0, 0, 0, 0};
    // DT_CALCRECT writes the size into the rectangle instead of drawing. Width and height must
    // agree with TextWidth and TextHeight, as callers mix these ways of measuring.
    const int height = canvas.DrawText("Hallo", measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured.Right, canvas.TextWidth("Hallo"));
    EXPECT_EQ(measured.Bottom, height);
    EXPECT_EQ(height, canvas.TextHeight("Hallo"));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));  // measuring draws nothing

    // Twice the units per pixel: half the numbers.
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExt(2, 2);
    canvas.SetViewportExt(1, 1);
    canvas.Font().SetHeight(-40);
    TRect scaled{0, 0, 0, 0};
    // The font is again 20 pixels high, but at two units per pixel the same text counts twice as
    // many units.
    EXPECT_EQ(canvas.DrawText("Hallo", scaled, DT_CALCRECT | DT_SINGLELINE), 2 * height);
    EXPECT_NEAR(scaled.Right, 2 * measured.Right, 2);
    // Back to pixels, so that the box below can be compared with image coordinates directly.
    canvas.SetMapMode(MM_TEXT);
    canvas.Font().SetHeight(-20);

    canvas.Brush().Color = clYellow;
    TRect box{40, 30, 90, 70};
    // Ten wide letters do not fit into 50 pixels; without DT_NOCLIP they must be cut off at the
    // box.
    canvas.DrawText("WWWWWWWWWW", box, DT_SINGLELINE | DT_VCENTER);
    canvas.ReleaseHandle();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 40 && x < 90 && y >= 30 && y < 70;
            // Finds the black strokes only: the yellow ground has a grey value of about 215. The
            // assertion ends the test at the first pixel outside the box, which avoids a message
            // for each of them.
            if (qGray(image.pixel(x, y)) < 100) {
                ASSERT_TRUE(inside) << x << "," << y;
                ++dark;
            }
        }
    }
    // Guards against a pass with nothing drawn, in which no dark pixel would lie outside either.
    EXPECT_GT(dark, 50);
    EXPECT_EQ(image.pixel(41, 50), qRgb(255, 255, 0));    // the solid brush under the text
    EXPECT_EQ(image.pixel(41, 31), qRgb(255, 255, 255));  // above the line's cell
}

}  // namespace
