#include "lib/gui/Colors.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumEdit.h"
#include "lib/widgets/NumUpDown.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/vcl/SystemColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both constants lie in the palette, kDunkelrot in cell B0 and kChartreuse in C5, so a test can
// follow them from colour to cell and back.
constexpr TColor kDunkelrot = RGB(139, 0, 0);
constexpr TColor kChartreuse = RGB(127, 255, 0);

class ColorDlgTest : public ::testing::Test {
protected:
    void SetUp() override { InitColorNames(); }
    // Drops the answerer after each test, so its captured checks cannot answer a dialog opened by
    // the next one.
    void TearDown() override { SetModalAnswerer({}); }

    // The dialog is looked at by Look, then left with OK or Cancel.
    void Answer(bool ok, std::function<void(TDlgColors&)> look = {})
    {
        // ok and look are captured by value, because the answerer runs after Answer has returned.
        SetModalAnswerer([ok, look](QDialog& form) {
            // The cast is unchecked, so no other kind of dialog may be run modally while this
            // answerer is installed.
            auto& dialog = static_cast<TDlgColors&>(form);
            if (look) {
                look(dialog);
            }
            (ok ? dialog.BtnOK : dialog.BtnCancel)->click();
            // The click has already set the form's result; it is handed on as the outcome of the
            // modal run.
            return form.result();
        });
    }
};

// Does not resolve system colours, so callers pass those through ColorToRGB first.
QRgb Rgb(TColor color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

QImage Grab(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // The default render flags include child widgets.
    widget.render(&image);
    return image;
}

TEST_F(ColorDlgTest, ResultsOfConfirmAndCancel)
{
    // color goes in and expected is what the same variable must hold afterwards; returned is
    // Execute's own result. After Cancel the variable must keep its value, even where OK would
    // have replaced it.
    struct TCase {
        const char* what;
        TColor color;
        bool withTransparent;
        bool ok;
        bool returned;
        TColor expected;
    };
    // OK is not always neutral: transparent without its choice turns into white, and a system
    // colour comes back as the plain RGB value it currently has. "No colour" survives OK as long
    // as nothing was picked.
    const TCase cases[] = {
        {"a colour, OK", kDunkelrot, false, true, true, kDunkelrot},
        {"a colour, Cancel", kDunkelrot, false, false, false, kDunkelrot},
        {"no colour, OK untouched", clNone, false, true, true, clNone},
        {"no colour, OK untouched, with transparent", clNone, true, true, true, clNone},
        {"no colour, Cancel", clNone, false, false, false, clNone},
        {"transparent with its choice, OK", clTransparent, true, true, true, clTransparent},
        {"transparent without its choice, OK", clTransparent, false, true, true, clWhite},
        {"transparent, Cancel", clTransparent, true, false, false, clTransparent},
        {"system colour, OK", clBtnFace, false, true, true, static_cast<TColor>(ColorToRGB(clBtnFace))},
    };
    for (const TCase& c : cases) {
        // Installed anew for each case, as the button to click is part of the answerer.
        Answer(c.ok);
        TColor color = c.color;
        EXPECT_EQ(TDlgColors::Execute(color, c.withTransparent), c.returned) << c.what;
        EXPECT_EQ(color, c.expected) << c.what;
    }

    struct TAlphaCase {
        const char* what;
        TColor color;
        quint8 alpha;
        bool ok;
        TColor expected;
        quint8 expectedAlpha;
    };
    // 128 shows as 50 %, and 50 x 255 / 100 = 127.5 comes back as the even 128.
    const TAlphaCase alphaCases[] = {
        {"alpha colour, OK", kDunkelrot, 128, true, kDunkelrot, 128},
        {"alpha colour, Cancel", kDunkelrot, 128, false, kDunkelrot, 128},
        {"opaque, OK", kChartreuse, 255, true, kChartreuse, 255},
        {"no colour with alpha, OK untouched", clNone, 64, true, clNone, 64},
    };
    for (const TAlphaCase& c : alphaCases) {
        Answer(c.ok, [&c](TDlgColors& dialog) {
            // ExecuteAlpha shows the page with the opacity bar, index 2; a call offering neither
            // opacity nor transparency shows index 0.
            EXPECT_EQ(dialog.NBZusatz->currentIndex(), 2) << c.what;
            // The bar holds whole percents: 64 x 100 / 255 = 25.1 shows as 25, and 25 x 255 / 100
            // = 63.75 comes back as 64, so an untouched bar keeps the alpha in these cases.
            EXPECT_EQ(dialog.TBDeckung->Position(), c.alpha == 128 ? 50 : c.alpha == 64 ? 25 : 100) << c.what;
        });
        TColor color = c.color;
        quint8 alpha = c.alpha;
        EXPECT_EQ(TDlgColors::ExecuteAlpha(color, alpha), c.ok) << c.what;
        EXPECT_EQ(color, c.expected) << c.what;
        EXPECT_EQ(alpha, c.expectedAlpha) << c.what;
    }
}

// Each part performs one user action and confirms with OK, so the returned value shows the effect
// of that action alone.
TEST_F(ColorDlgTest, ChangesAreReturnedAndNoColourGivesWayToAChoice)
{
    // Opened on no colour, a palette cell clicked: the cell's colour.
    Answer(true, [](TDlgColors& dialog) {
        // B0 lies at grid column 4, row 2: x 40..55, y 20..35.
        QTest::mouseClick(dialog.DGColors, Qt::LeftButton, {}, QPoint(47, 27));
    });
    TColor color = clNone;
    ASSERT_TRUE(TDlgColors::Execute(color, false));
    EXPECT_EQ(color, kDunkelrot);

    // The opacity moved to 20 %: 51.
    Answer(true, [](TDlgColors& dialog) { dialog.TBDeckung->SetPosition(20); });
    quint8 alpha = 255;
    color = kChartreuse;
    ASSERT_TRUE(TDlgColors::ExecuteAlpha(color, alpha));
    EXPECT_EQ(alpha, 51);
    // Moving the opacity must leave the colour itself alone.
    EXPECT_EQ(color, kChartreuse);

    // Ticking the transparent choice returns transparent.
    Answer(true, [](TDlgColors& dialog) { dialog.CBTransparent->click(); });
    // Starts from an opaque colour, so transparent can only come from the tick.
    color = kDunkelrot;
    ASSERT_TRUE(TDlgColors::Execute(color, true));
    EXPECT_EQ(color, clTransparent);
}

TEST_F(ColorDlgTest, OpensOnThePaletteCellOrTheExtendedPage)
{
    // Built directly and not run modally, so one dialog can be given several colours in turn.
    TDlgColors dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Farben"));
    EXPECT_EQ(dialog.PCFarben->tabText(0), QStringLiteral("Standard"));
    EXPECT_EQ(dialog.PCFarben->tabText(1), QStringLiteral("Erweitert"));

    dialog.ShowColor(kDunkelrot);
    EXPECT_EQ(dialog.PCFarben->currentWidget(), dialog.TSStandard);
    // Columns count from A = 0 and rows from the digit 0, with the row "-" as 10. Both are -1 when
    // the colour has no cell.
    EXPECT_EQ(dialog.SelColumn(), 1);  // B
    EXPECT_EQ(dialog.SelRow(), 0);
    EXPECT_EQ(dialog.TxtFarbe->Caption(), QStringLiteral("Dunkelrot"));

    dialog.ShowColor(RGB(1, 2, 3));  // in no cell
    // A colour outside the palette cannot be marked in the grid, so the dialog turns to the page
    // where it can be shown.
    EXPECT_EQ(dialog.PCFarben->currentWidget(), dialog.TSErweitert);
    EXPECT_EQ(dialog.SelColumn(), -1);
    EXPECT_EQ(dialog.SelRow(), -1);

    // Black is entry 1, in row "-" column A; "Mattes Grau" (entry 3) has no cell.
    dialog.ShowColor(clBlack);
    EXPECT_EQ(dialog.SelColumn(), 0);
    EXPECT_EQ(dialog.SelRow(), 10);
    dialog.ShowColor(RGB(105, 105, 105));
    EXPECT_EQ(dialog.SelColumn(), -1);

    // The palette's corners and its swapped pair in row 6.
    EXPECT_EQ(TDlgColors::PaletteColor(0, 0), RGB(128, 0, 0));          // Kastanienbraun
    // Entries count from 1 and the array from 0, so entry 106 is index 105. Filling row 6 by
    // simply counting up would put these two the wrong way round.
    EXPECT_EQ(TDlgColors::PaletteColor(8, 6), gColorNames[105].Color);  // entry 106
    EXPECT_EQ(TDlgColors::PaletteColor(9, 6), gColorNames[104].Color);  // entry 105
    EXPECT_EQ(TDlgColors::PaletteColor(12, 10), clWhite);               // entry 12, "Weiß"
}

TEST_F(ColorDlgTest, TransparentHidesTheExtendedPageAndNamesItself)
{
    Answer(true, [](TDlgColors& dialog) {
        EXPECT_TRUE(dialog.CBTransparent->isChecked());
        // The extended page has no way to show transparent, so its tab is hidden as long as the
        // box is ticked.
        EXPECT_FALSE(dialog.PCFarben->isTabVisible(1));
        EXPECT_EQ(dialog.TxtFarbe->Caption(), QStringLiteral("Transparent"));
        EXPECT_EQ(dialog.CBTransparent->text(),
                  QStringLiteral("Transparent, d.h. der Hintergrund scheint durch"));
        // A palette click unticks it and brings the page back.
        QTest::mouseClick(dialog.DGColors, Qt::LeftButton, {}, QPoint(27, 27));  // A0
        EXPECT_FALSE(dialog.CBTransparent->isChecked());
        EXPECT_TRUE(dialog.PCFarben->isTabVisible(1));
        EXPECT_EQ(dialog.TxtFarbe->Caption(), QStringLiteral("Kastanienbraun"));
    });
    TColor color = clTransparent;
    ASSERT_TRUE(TDlgColors::Execute(color, true));
    // The click came after the tick was set, so the cell's colour is what OK returns.
    EXPECT_EQ(color, RGB(128, 0, 0));

    // Without the choice transparent shows as white.
    Answer(false, [](TDlgColors& dialog) {
        // With neither transparency nor opacity on offer the extra area shows its first page.
        EXPECT_EQ(dialog.NBZusatz->currentIndex(), 0);
        EXPECT_EQ(dialog.CurrentColor(), clWhite);
        EXPECT_EQ(dialog.TxtFarbe->Caption(), QStringLiteral("Weiß"));
    });
    color = clTransparent;
    // The result does not matter here: the checks run inside the answerer while the dialog is
    // open.
    TDlgColors::Execute(color, false);
}

// A letter picks the column and keeps the row, a digit or "-" picks the row and keeps the column,
// and the arrows move by one cell and stop at the border.
TEST_F(ColorDlgTest, PaletteSearchByKeys)
{
    TDlgColors dialog(nullptr);
    dialog.ShowColor(kDunkelrot);
    struct TStep {
        int key;
        QString text;
        int column;
        int row;
    };
    // The steps build on each other, so their order matters. From B0, "c" gives (2, 0), "5" gives
    // (2, 5) and "-" gives (2, 10), where Down has nowhere to go; "M" then jumps to (12, 10), and
    // Up and Left lead to (11, 9).
    const TStep steps[] = {
        {Qt::Key_C, QStringLiteral("c"), 2, 0},  // lower case is taken as upper case
        {Qt::Key_5, QStringLiteral("5"), 2, 5},   {Qt::Key_Minus, QStringLiteral("-"), 2, 10},
        {Qt::Key_Down, QString(), 2, 10},  // consumed at the border
        {Qt::Key_M, QStringLiteral("M"), 12, 10}, {Qt::Key_Right, QString(), 12, 10},
        {Qt::Key_Up, QString(), 12, 9},           {Qt::Key_Left, QString(), 11, 9},
        {Qt::Key_0, QStringLiteral("0"), 11, 0},
    };
    for (const TStep& step : steps) {
        QKeyEvent event(QEvent::KeyPress, step.key, Qt::NoModifier, step.text);
        // Sent to the dialog itself: the keys must work without the grid being the receiver.
        QApplication::sendEvent(&dialog, &event);
        EXPECT_EQ(dialog.SelColumn(), step.column) << step.text.toStdString() << step.key;
        EXPECT_EQ(dialog.SelRow(), step.row) << step.text.toStdString() << step.key;
        // The current colour has to follow the selection at every step, including those that do
        // not move it.
        EXPECT_EQ(dialog.CurrentColor(), TDlgColors::PaletteColor(step.column, step.row));
    }
    // C5 is "Chartreuse".
    dialog.ShowColor(kDunkelrot);
    QTest::keyClicks(&dialog, QStringLiteral("c5"));
    EXPECT_EQ(dialog.CurrentColor(), kChartreuse);
    EXPECT_EQ(dialog.TxtFarbe->Caption(), QStringLiteral("Chartreuse"));

    // From no cell: a digit takes column A.
    dialog.ShowColor(RGB(1, 2, 3));
    // ShowColor has just turned to the extended page, where the keys are ignored, so the palette
    // page must be brought back first.
    dialog.PCFarben->setCurrentWidget(dialog.TSStandard);
    QTest::keyClicks(&dialog, QStringLiteral("1"));
    EXPECT_EQ(dialog.SelColumn(), 0);
    EXPECT_EQ(dialog.SelRow(), 1);

    // Keys do nothing on the page "Erweitert".
    dialog.PCFarben->setCurrentWidget(dialog.TSErweitert);
    QTest::keyClicks(&dialog, QStringLiteral("d"));
    // Column 0 is left from the step before; an accepted "d" would have moved it to 3.
    EXPECT_EQ(dialog.SelColumn(), 0);
}

TEST_F(ColorDlgTest, GridShowsLabelsColoursAndTheSelectionFrame)
{
    TDlgColors dialog(nullptr);
    dialog.ShowColor(kDunkelrot);
    const QImage grid = Grab(*dialog.DGColors);
    // B0: grid column 4 (x 40..54), row 2 (y 20..34).
    EXPECT_EQ(grid.pixel(40, 20), qRgb(0, 0, 0));        // black frame
    EXPECT_EQ(grid.pixel(41, 21), qRgb(255, 255, 255));  // white frame inside
    EXPECT_EQ(grid.pixel(47, 27), Rgb(kDunkelrot));
    EXPECT_EQ(grid.pixel(27, 27), qRgb(128, 0, 0));  // A0, not selected: no frame
    // Even the corner pixel of an unselected cell has the cell's colour, which rules out a frame
    // of any kind.
    EXPECT_EQ(grid.pixel(20, 20), qRgb(128, 0, 0));
    const QRgb face = Rgb(ColorToRGB(clBtnFace));
    // A0 covers x 20 to 34 and B0 starts at 40, so x 37 lies in the gap.
    EXPECT_EQ(grid.pixel(37, 27), face);  // the gap between A and B
    EXPECT_EQ(grid.pixel(2, 2), face);    // corner cell
}

TEST_F(ColorDlgTest, PlaneAndSliderMaths)
{
    // The column is the hue. In the upper half the row sets the saturation, 2 x y, at full value;
    // in the lower half it sets the value, 255 - 2 x (y - 128), at full saturation. Row 255
    // therefore still has value 1, not 0.
    const QImage& space = TDlgColors::ColorSpace();
    ASSERT_EQ(space.size(), QSize(256, 256));
    // Allows 2 per channel for rounding in the conversion from HSV.
    const auto near = [](QRgb p, int r, int g, int b) {
        return std::abs(qRed(p) - r) <= 2 && std::abs(qGreen(p) - g) <= 2 && std::abs(qBlue(p) - b) <= 2;
    };
    EXPECT_TRUE(near(space.pixel(0, 0), 255, 255, 255));   // no saturation at full value
    EXPECT_TRUE(near(space.pixel(0, 128), 255, 0, 0));     // full saturation and value
    EXPECT_TRUE(near(space.pixel(85, 128), 0, 255, 0));    // a third of the way: green
    EXPECT_TRUE(near(space.pixel(170, 128), 0, 0, 255));   // two thirds: blue
    EXPECT_TRUE(near(space.pixel(0, 255), 1, 0, 0));       // value 1 at the bottom
    EXPECT_TRUE(near(space.pixel(0, 64), 255, 127, 127));  // saturation 128

    TDlgColors dialog(nullptr);
    dialog.ShowColor(RGB(1, 2, 3));
    const TColor before = dialog.CurrentColor();
    struct TPick {
        int x, y, hue, saturation, value;
    };
    // Limits apply to the results, not to y beforehand: y 400 gives 255 - 2 x 272, which is below
    // zero and becomes value 0, while y cut to 255 would have given 1.
    const TPick picks[] = {
        {10, 255, 10, 255, 1},                                                    // the bottom: value 1
        {10, 128, 10, 255, 255},                                                  // the middle: full value
        {10, 127, 10, 254, 255}, {20, 50, 20, 100, 255}, {300, -5, 255, 0, 255},  // clamped
        {-3, 400, 0, 255, 0},
    };
    for (const TPick& p : picks) {
        dialog.PickColorSpace(p.x, p.y);
        EXPECT_EQ(dialog.Hue(), p.hue) << p.x << "," << p.y;
        EXPECT_EQ(dialog.Saturation(), p.saturation) << p.x << "," << p.y;
        EXPECT_EQ(dialog.Value(), p.value) << p.x << "," << p.y;
        EXPECT_EQ(dialog.NUDColorH->GetValue(), p.hue);
        EXPECT_EQ(dialog.NUDColorS->GetValue(), p.saturation);
        EXPECT_EQ(dialog.NUDColorV->GetValue(), p.value);
        // The edits and the new colour must both follow each pick.
        EXPECT_EQ(dialog.NewColor(), HSVToColor(p.hue, p.saturation, p.value));
    }
    EXPECT_EQ(dialog.CurrentColor(), before);  // picking leaves the current colour

    // Marker and slider mark: upper half by saturation, lower half by value.
    dialog.PickColorSpace(40, 50);
    // The marker is worked out back from saturation and value: 100 / 2 = 50 here, and for value
    // 111 below 128 + (255 - 111) / 2 = 200.
    EXPECT_EQ(dialog.MarkerPos(), QPoint(40, 50));
    // The slider is 260 high for 256 rows, so the mark sits 2 pixels lower than the row it stands
    // for.
    EXPECT_EQ(dialog.SliderMarkPos(), 52);
    dialog.PickColorSpace(40, 200);  // value 111
    EXPECT_EQ(dialog.Value(), 111);
    EXPECT_EQ(dialog.MarkerPos(), QPoint(40, 200));
    EXPECT_EQ(dialog.SliderMarkPos(), 202);

    // The mouse in the plane and on the slider.
    QTest::mousePress(dialog.PBFarbraum, Qt::LeftButton, {}, QPoint(100, 20));
    // Column 100 gives the hue, and row 20 the saturation 2 x 20 = 40.
    EXPECT_EQ(dialog.Hue(), 100);
    EXPECT_EQ(dialog.Saturation(), 40);
    // Ends the drag in the plane before the slider is pressed.
    QTest::mouseRelease(dialog.PBFarbraum, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mousePress(dialog.PBSlider, Qt::LeftButton, {}, QPoint(10, 192));
    EXPECT_EQ(dialog.Hue(), 100);  // the slider keeps the hue
    // 255 - 2 x (192 - 128) = 127.
    EXPECT_EQ(dialog.Value(), 127);

    // The slider shows the hue's column of the plane.
    dialog.PickColorSpace(0, 128);
    const QImage slider = Grab(*dialog.PBSlider);
    // The strip starts at y 2, so 2 + 64 shows row 64 of the plane: hue 0 with saturation 128.
    EXPECT_TRUE(near(slider.pixel(10, 2 + 64), 255, 127, 127));
    EXPECT_TRUE(near(slider.pixel(10, 2 + 192), 127, 0, 0));
    EXPECT_EQ(slider.pixel(2, 128),
              Rgb(ColorToRGB(clBtnHighlight)));  // the mark's raised frame at m - 1 = 128
    EXPECT_TRUE(near(slider.pixel(10, 2 + 0), 255, 255, 255));
}

TEST_F(ColorDlgTest, NumberEditsRecomputeTheOtherSide)
{
    TDlgColors dialog(nullptr);
    dialog.ShowColor(kDunkelrot);
    // ShowColor fills the number edits too, although the palette page is the one showing. The
    // value equals the largest channel, 139.
    EXPECT_EQ(dialog.NUDColorR->GetValue(), 139);
    EXPECT_EQ(dialog.NUDColorG->GetValue(), 0);
    EXPECT_EQ(dialog.NUDColorV->GetValue(), 139);

    const auto type = [](TNumUpDown* number, int value) {
        // setText alone does not emit editingFinished, so the helper emits it as leaving the edit
        // would.
        number->Edit()->setText(QString::number(value));
        emit number->Edit()->editingFinished();
    };
    type(dialog.NUDColorB, 139);  // magenta-ish, dark
    EXPECT_EQ(dialog.CurrentColor(), RGB(139, 0, 139));
    // Typing a channel sets the current and the new colour together, unlike a pick in the plane,
    // which changes only the new one.
    EXPECT_EQ(dialog.NewColor(), RGB(139, 0, 139));
    // Green is 0, so the saturation is full, and the value is the largest channel.
    EXPECT_EQ(dialog.NUDColorS->GetValue(), 255);
    EXPECT_EQ(dialog.NUDColorV->GetValue(), 139);

    // Saturation below full forces full value, value below full forces full saturation.
    type(dialog.NUDColorS, 100);
    // Each row of the plane has saturation or value at 255. Forcing the other one to full keeps
    // the colour on the plane, so the marker has a place for it.
    EXPECT_EQ(dialog.Value(), 255);
    EXPECT_EQ(dialog.NUDColorV->GetValue(), 255);
    type(dialog.NUDColorV, 50);
    EXPECT_EQ(dialog.Saturation(), 255);
    EXPECT_EQ(dialog.NUDColorS->GetValue(), 255);
    EXPECT_EQ(dialog.NewColor(), HSVToColor(dialog.Hue(), 255, 50));

    // The button of an edit counts like leaving it.
    dialog.NUDColorH->OnBtnClick(dialog.NUDColorH, btNext);
    // The hue is read back from the edit, so the check holds whatever number the button has left
    // there.
    EXPECT_EQ(dialog.NewColor(), HSVToColor(dialog.NUDColorH->GetValue(), 255, 50));

    // The labels as the form gives them.
    QStringList labels;
    // The labels are looked up by their text, at any depth below the page.
    for (const QLabel* label : dialog.TSErweitert->findChildren<QLabel*>()) {
        labels << label->text();
    }
    for (const char* text :
         {"Farbton:", "Sättigung:", "Intensität:", "Rot:", "Grün", "Blau:", "Neu:", "Aktuell:"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    }
    // Back on the page "Standard" the new colour is looked up in the palette.
    dialog.PCFarben->setCurrentWidget(dialog.TSErweitert);
    // The pick changes only the new colour; turning to the palette page is what makes it current.
    // Hue 0 at full saturation and value is exactly (255, 0, 0), so the cell is found.
    dialog.PickColorSpace(0, 128);  // pure red
    dialog.PCFarben->setCurrentWidget(dialog.TSStandard);
    EXPECT_EQ(dialog.CurrentColor(), clRed);
    EXPECT_EQ(dialog.SelColumn(), 2);  // C0 "Rot"
    EXPECT_EQ(dialog.SelRow(), 0);
}

TEST_F(ColorDlgTest, KeepsItsDesignSizeInDeviceIndependentPixels)
{
    TDlgColors dialog(nullptr);
    EXPECT_EQ(dialog.size(), QSize(325, 406));
    // The minimum equals the opening size, so the dialog cannot be made smaller than its layout.
    EXPECT_EQ(dialog.minimumSize(), QSize(325, 406));
    EXPECT_EQ(dialog.DGColors->size(), QSize(297, 249));
    // One pixel for each hue and each row of the plane, so mouse positions need no scaling.
    EXPECT_EQ(dialog.PBFarbraum->size(), QSize(256, 256));
    EXPECT_EQ(dialog.PBSlider->size(), QSize(25, 260));
    EXPECT_EQ(dialog.TBDeckung->Min(), 0);
    EXPECT_EQ(dialog.TBDeckung->Max(), 100);
    EXPECT_EQ(dialog.TBDeckung->LineSize(), 5);
    EXPECT_EQ(dialog.TBDeckung->PageSize(), 10);
}

}  // namespace
