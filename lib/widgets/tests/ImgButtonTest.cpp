/*
 * Checks TImgButton from its properties to its pixels: what a kind sets, how a click passes a
 * modal result or a help context on, where glyph and caption are placed, and how the glyph lists
 * are drawn. The forms are mostly never shown; a click is triggered in code and the result is read
 * from the QDialog. Results are preset to -1 where a test must prove that the form was left alone.
 */
#include "lib/widgets/ImgButton.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ModalRun.h"

#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ImgButton, KindSetsCaptionRolesAndModalResult)
{
    TImgButton button;
    button.SetKind(bkOK);
    EXPECT_EQ(button.text(), QStringLiteral("OK"));
    EXPECT_TRUE(button.Default());
    EXPECT_EQ(button.ModalResult(), mrOk);
    EXPECT_EQ(button.Kind(), bkOK);
    // A kind lasts only while the button keeps its values; with another modal result the button
    // reports bkCustom.
    button.SetModalResult(mrCancel);
    EXPECT_EQ(button.Kind(), bkCustom);

    TImgButton cancel;
    // Set beforehand to show that choosing a kind replaces a caption already present.
    cancel.setText(QStringLiteral("Schließen ohne Speichern"));
    cancel.SetKind(bkCancel);
    EXPECT_EQ(cancel.text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(cancel.Cancel());
    EXPECT_FALSE(cancel.Default());

    // The captions are compared literally, with their ampersands and the trailing blank after the
    // dots; an arrow kind has an empty caption.
    const struct {
        TImgButtonKind kind;
        const char* caption;
        int result;
    } kinds[] = {{bkHelp, "&Hilfe", 11},
                 {bkNo, "&Nein", mrNo},
                 {bkClose, "S&chließen", 12},
                 {bkFileOpen, "Ö&ffnen... ", 36},
                 {bkPrntChoise, "Drucker &auswählen", 28},
                 {bkArrowEnd, "", 44}};
    for (const auto& k : kinds) {
        EXPECT_EQ(ImgButtonKindInfo(k.kind).Caption, QString::fromUtf8(k.caption));
        EXPECT_EQ(ImgButtonKindInfo(k.kind).ModalResult, k.result);
    }
}

TEST(ImgButton, IndexesFollowEachOther)
{
    TImgButton button;
    // The disabled index follows the enabled one until it is given a value of its own: 5 gives 5,
    // and after it is set to 7 the change to 6 leaves it at 7.
    button.SetEnabledIndex(5);
    EXPECT_EQ(button.DisabledIndex(), 5);
    button.SetDisabledIndex(7);
    button.SetEnabledIndex(6);
    EXPECT_EQ(button.DisabledIndex(), 7);
    EXPECT_EQ(button.GlyphWidth(), 0);  // no list
    button.SetDefaultImages(true);
    // The size now comes from the default glyph lists, whose pictures are 18 x 18.
    EXPECT_EQ(button.GlyphWidth(), 18);
    EXPECT_EQ(button.GlyphHeight(), 18);
}

TEST(ImgButton, ModalResultClosesTheFormUnlessTheHandlerKeepsItOpen)
{
    QDialog form;
    TImgButton button(&form);
    button.SetKind(bkHelp);  // no help context anywhere: a normal click with result 11
    button.click();
    EXPECT_EQ(form.result(), 11);

    QDialog other;
    TImgButton ok(&other);
    ok.SetKind(bkOK);
    // The handler takes the modal result back with mrNone. The preset -1 differs from mrOk and
    // from the 0 a new QDialog starts with, so any result passed to the form would show.
    QObject::connect(&ok, &TImgButton::OnClick, [&] { SetFormModalResult(other, mrNone); });
    other.setResult(-1);
    ok.click();
    EXPECT_EQ(other.result(), -1);
}

TEST(ImgButton, HelpKindShowsTheContextOfItsParents)
{
    int shown = 0;
    // The viewer captures a local variable by reference, so it must be removed again before the
    // test ends.
    SetHelpContextViewer([&](int context) { shown = context; });
    QDialog form;
    // The context is set on the form, not on the button, which has to find it through its parents.
    SetHelpContext(form, 4711);
    TImgButton button(&form);
    button.SetKind(bkHelp);
    form.setResult(-1);
    button.click();
    EXPECT_EQ(shown, 4711);
    // With a help context to show, the click does not hand the kind's result 11 to the form.
    EXPECT_EQ(form.result(), -1);
    SetHelpContextViewer(nullptr);
}

TEST(ImgButton, EscapeClicksTheCancelButton)
{
    QDialog form;
    TImgButton cancel(&form);
    cancel.SetKind(bkCancel);
    form.show();
    form.activateWindow();
    // Without an active window the key press below would prove nothing, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The key goes to the form, not to the button.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), mrCancel);
}

TEST(ImgButtonLayout, GlyphAndCaptionPlacement)
{
    const QFont font(QStringLiteral("Liberation Sans"), 9);
    // Expected text widths are measured with the same metrics the layout receives, so the checks
    // hold even if the system substitutes another font.
    const QFontMetrics metrics(font);
    TImageList glyphs(18, 18);
    glyphs.Add(QImage(18, 18, QImage::Format_ARGB32));

    // Empty caption, 18 x 18 glyph, 25 x 25 button, Margin -1 and Spacing 4: centred.
    TGlyphLayout layout = LayoutGlyphAndCaption(metrics, QRect(0, 0, 25, 25), 0, &glyphs, 0, QString(),
                                                blGlyphLeft, -1, 4, false);
    // (25 - 18 + 1) / 2 is 4 in both directions; the added 1 rounds the odd remainder up.
    EXPECT_EQ(layout.GlyphPos, QPoint((25 - 18 + 1) / 2, (25 - 18 + 1) / 2));

    // Spacing -2 with Margin 4: the caption centred in the button, the glyph at the margin.
    const QString caption = QStringLiteral("Abbrechen");
    const int textWidth = metrics.boundingRect(QRect(0, 0, 200, 0), Qt::TextShowMnemonic, caption).width();
    layout = LayoutGlyphAndCaption(metrics, QRect(0, 0, 200, 25), 0, &glyphs, 0, caption, blGlyphLeft, 4, -2,
                                   false);
    EXPECT_EQ(layout.GlyphPos.x(), 4);
    // A caption 60 wide, for example, starts at (200 - 60) / 2 = 70, whatever room the glyph
    // takes.
    EXPECT_EQ(layout.TextRect.left(), (200 - textWidth) / 2);

    // No list and index 16: a 16 x 16 square is kept free beside the caption.
    layout = LayoutGlyphAndCaption(metrics, QRect(10, 5, 110, 30), 1, nullptr, 16, caption, blGlyphLeft, 2, 4,
                                   false);
    // The third argument, 1 here, shifts glyph and caption: across 10 + 2 + 1 = 13, down 5 + 7 + 1
    // = 13, and the caption starts at 33.
    EXPECT_EQ(layout.GlyphPos, QPoint(10 + 2 + 1, 5 + (30 - 16 + 1) / 2 + 1));
    EXPECT_EQ(layout.TextRect.left(), 10 + 2 + 16 + 4 + 1);

    // Glyph on top: centred across, the caption below it after the spacing.
    layout =
        LayoutGlyphAndCaption(metrics, QRect(0, 0, 80, 60), 0, &glyphs, 0, caption, blGlyphTop, 3, 4, false);
    // Across (80 - 18 + 1) / 2 = 31, down the margin of 3; the caption begins at 3 + 18 + 4 = 25.
    EXPECT_EQ(layout.GlyphPos, QPoint((80 - 18 + 1) / 2, 3));
    EXPECT_EQ(layout.TextRect.top(), 3 + 18 + 4);
}

TEST(ImgButton, DisabledButtonDrawsAnEmbossedGlyph)
{
    TImageList images(18, 18);
    QImage red(18, 18, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(red);
    TImgButton button;
    button.resize(60, 30);
    button.SetEnabledImages(&images);
    button.SetEnabledIndex(0);
    button.setEnabled(false);
    QImage shot(button.size(), QImage::Format_ARGB32);
    button.render(&shot);
    bool anyRed = false;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Looks for strong red anywhere on the button, so the check does not depend on where
            // the glyph is placed.
            anyRed = anyRed || (c.red() > 200 && c.green() < 60);
        }
    }
    EXPECT_FALSE(anyRed);  // grey outlines, not the red picture
    button.setEnabled(true);
    button.render(&shot);
    // The middle of the 60 x 30 button lies inside the centred glyph, as there is no caption to
    // push it aside.
    const QColor centre = shot.pixelColor(30, 15);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
}

TEST(ImgButton, DefaultGlyphListsHoldTheKindsPictures)
{
    EXPECT_EQ(DefaultGlyphsEnabled().Count(), 44);
    EXPECT_EQ(DefaultGlyphsDisabled().Count(), 44);
    // Every glyph shows something.
    for (int i = 0; i < 44; ++i) {
        const QImage glyph = DefaultGlyphsEnabled().Image(i);
        int opaque = 0;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 18; ++x) {
                // Counts pixels that are more than half opaque; a blank picture in the list would
                // stay at 0.
                opaque += qAlpha(glyph.pixel(x, y)) > 128;
            }
        }
        EXPECT_GT(opaque, 10) << "glyph " << i;
    }
    // An aid for looking at the glyphs: if the variable names a file, both lists are saved there
    // at double size, enabled above disabled. No check depends on it.
    if (qEnvironmentVariableIsSet("ZKX_DUMP_GLYPHS")) {
        QImage sheet(44 * 18 * 2, 2 * 18 * 2, QImage::Format_ARGB32);
        sheet.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter p(&sheet);
        p.scale(2, 2);
        for (int i = 0; i < 44; ++i) {
            DefaultGlyphsEnabled().Draw(p, i * 18, 0, i);
            DefaultGlyphsDisabled().Draw(p, i * 18, 18, i);
        }
        // The painter must let go of the image before it is saved.
        p.end();
        sheet.save(qEnvironmentVariable("ZKX_DUMP_GLYPHS"));
    }
}

}  // namespace
