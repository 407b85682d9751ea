// The line field dialog: each control writing its value into the live
// field, the pattern panel keeping its values while the pattern is off, and
// the pattern list drawn in the line's current colours.

#include "dialogs/DlgFeldLinie.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldLinie.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>

namespace {

// Checks the line field dialog against a real field in a layout. Run opens the dialog modally and
// hands it to the test's steps; Enter and direct clicks act as the user, and the field is read
// while the dialog is still open as well as after it has closed. ListItem paints single entries of
// the pattern list into an image, so that the colours can be checked pixel by pixel.
class DlgFeldLinieTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        const TRect& area = Front()->GetRect();
        auto feld = std::make_unique<TFeldLinie>(Front(), area.Top + 100, area.Left + 100, nullptr);
        feld->Width = 600;
        feld->Height = 100;
        feld->IsNew = false;
        feld->RecalcRect();
        // Taken before the move; from Add onwards the layout's list owns the field and this is a
        // borrowed pointer.
        Feld = feld.get();
        Felder().Add(std::move(feld));
    }

    // The cast is unchecked, so the steps must not bring up another kind of dialog through this
    // handler. It also refers to steps without copying, which is enough because Execute returns
    // only after the dialog has closed.
    bool Run(const std::function<void(TDlgFeldLinie& dlg)>& steps)
    {
        Answer([&](QDialog& form) { steps(static_cast<TDlgFeldLinie&>(form)); });
        return TDlgFeldLinie::Execute(*Feld, *Preview, 0);
    }
    // Whatever isn't a TIntInput is taken for a TFloatInput, so just these two kinds may be
    // passed. For whole-number inputs a fraction is cut off. The change callback is then called by
    // hand, in place of a user's entry.
    static void Enter(TCustomInput* input, double value)
    {
        if (auto* i = qobject_cast<TIntInput*>(input)) {
            i->SetValue(static_cast<int>(value));
        } else {
            static_cast<TFloatInput*>(input)->SetValue(value);
        }
        input->OnChangeValue(input);
    }
    // Item Index of the pattern list as the list draws it.
    static QImage ListItem(TDlgFeldLinie& dlg, int index)
    {
        QImage image(120, 16, QImage::Format_ARGB32);
        // Gray is none of the colours the tests look for, so an area left unpainted can't pass for
        // a drawn one.
        image.fill(Qt::gray);
        QPainter painter(&image);
        dlg.CBMusterType->PaintItem(painter, index, image.rect(), 0);
        return image;
    }

    TFeldLinie* Feld = nullptr;
};

// A table of edits, each with the value it should leave in the field. The value is read twice,
// right after the edit and after committing.
TEST_F(DlgFeldLinieTest, EachControlWritesItsValueIntoTheField)
{
    struct TCase {
        const char* Name;
        std::function<void(TDlgFeldLinie&)> Edit;
        std::function<int(const TFeldLinie&)> Read;
        int Expected;
    };
    // The order counts: the rows share one field and nothing is reset between them. "Muster" comes
    // before the rows for the pattern's own values, so the pattern is on when those are edited.
    // The line width is stored times ten, 2.4 as 24, whereas the pattern sizes are stored as
    // entered.
    const TCase cases[] = {
        {"Dicke", [](TDlgFeldLinie& d) { Enter(d.FIDicke, 2.4); },
         [](const TFeldLinie& f) { return f.Dicke; }, 24},
        {"Vertikal", [](TDlgFeldLinie& d) { d.RBVLinie->click(); },
         [](const TFeldLinie& f) { return f.LinienArt; }, laVertikal},
        {"Rahmen", [](TDlgFeldLinie& d) { d.RBRahmen->click(); },
         [](const TFeldLinie& f) { return f.LinienArt; }, laRahmen},
        {"Muster", [](TDlgFeldLinie& d) { d.CBMuster->click(); },
         [](const TFeldLinie& f) { return int(f.Muster); }, 1},
        {"Figur",
         [](TDlgFeldLinie& d) {
             d.CBMusterType->setCurrentIndex(mtRaute);
             // Setting the index by code doesn't emit activated, which Qt reserves for a user's
             // choice, so the test emits it.
             emit d.CBMusterType->activated(mtRaute);
         },
         [](const TFeldLinie& f) { return f.MusterTyp; }, mtRaute},
        {"Ohne Hintergrund", [](TDlgFeldLinie& d) { d.CBOhneHintergrund->click(); },
         [](const TFeldLinie& f) { return int(f.MitHintergrund); }, 0},
        {"Muster-Dicke", [](TDlgFeldLinie& d) { Enter(d.IIMusterDicke, 40); },
         [](const TFeldLinie& f) { return f.MusterDicke; }, 40},
        {"Muster-Länge", [](TDlgFeldLinie& d) { Enter(d.IIMusterLaenge, 350); },
         [](const TFeldLinie& f) { return f.MusterLaenge; }, 350},
        {"Muster-Abstand", [](TDlgFeldLinie& d) { Enter(d.IIMusterAbstand, 15); },
         [](const TFeldLinie& f) { return f.MusterAbstand; }, 15},
        {"Linien-Farbe",
         [](TDlgFeldLinie& d) {
             TBlendInfo blend;
             blend.Colour1 = clRed;
             // Unlike the number inputs, the colour control needs no extra call here: SetValues
             // alone has to bring the colour into the field.
             d.CBFarbe->SetValues(blend);
         },
         [](const TFeldLinie& f) { return f.LinienBlend.Colour1; }, clRed},
        {"Muster-Farbe",
         [](TDlgFeldLinie& d) {
             TBlendInfo blend;
             blend.Colour1 = clBlue;
             d.CBMusterFarbe->SetValues(blend);
         },
         [](const TFeldLinie& f) { return f.MusterBlend.Colour1; }, clBlue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(Run([&](TDlgFeldLinie& dlg) {
            c.Edit(dlg);
            EXPECT_EQ(c.Read(*Feld), c.Expected);  // live
            Click(dlg.FraDlgButtons->BtnUebernehmen);
        }));
        EXPECT_EQ(c.Read(*Feld), c.Expected);
    }
}

// The pattern's values are shown even while its panel is disabled, and neither ticking the box nor
// choosing "no figure" may lose them.
TEST_F(DlgFeldLinieTest, PatternOffKeepsItsValuesAndTickingItEnablesThem)
{
    Feld->Muster = false;
    Feld->MusterTyp = mtOval;
    Feld->MusterDicke = 60;
    Feld->MusterLaenge = 120;
    Feld->MusterAbstand = 90;
    Feld->Dicke = 35;
    Feld->LinienArt = laVertikal;
    Run([&](TDlgFeldLinie& dlg) {
        EXPECT_TRUE(dlg.RBVLinie->isChecked());
        // The stored 35 appears as 3.5.
        EXPECT_DOUBLE_EQ(dlg.FIDicke->GetValue(), 3.5);
        EXPECT_FALSE(dlg.PnMuster->Enabled());
        EXPECT_EQ(dlg.CBMusterType->currentIndex(), mtOval);
        EXPECT_EQ(dlg.IIMusterDicke->GetValue(), 60);
        EXPECT_EQ(dlg.IIMusterLaenge->GetValue(), 120);
        EXPECT_EQ(dlg.IIMusterAbstand->GetValue(), 90);
        // Filling the controls must not count as a change, or the dialog could be committed
        // untouched.
        EXPECT_FALSE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled());
        dlg.CBMuster->click();
        EXPECT_TRUE(dlg.PnMuster->Enabled());
        EXPECT_TRUE(dlg.PnMuster2->Enabled());
        dlg.CBMusterType->setCurrentIndex(mtKeins);
        emit dlg.CBMusterType->activated(mtKeins);
        // Without a figure the second panel is switched off, although the pattern itself stays on.
        EXPECT_FALSE(dlg.PnMuster2->Enabled());
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_TRUE(Feld->Muster);
    // Thickness and length survive even though mtKeins was the last choice.
    EXPECT_EQ(Feld->MusterDicke, 60);
    EXPECT_EQ(Feld->MusterLaenge, 120);
}

// The list has to use the colours as they stand now, including one changed while the dialog is
// open.
TEST_F(DlgFeldLinieTest, PatternListShowsEachFigureInTheLinesCurrentColours)
{
    Feld->Muster = true;
    Feld->MitHintergrund = false;
    // Both ends of each blend get the same colour, which makes the area plain and allows exact
    // pixel comparison.
    Feld->LinienBlend.Colour1 = Feld->LinienBlend.Colour2 = clLime;
    Feld->MusterBlend.Colour1 = Feld->MusterBlend.Colour2 = clRed;
    Feld->MusterDicke = 100;
    Run([&](TDlgFeldLinie& dlg) {
        dlg.show();
        const QPoint middle(60, 8);
        // Without background the plain pattern band alone, in the pattern's blend.
        EXPECT_EQ(ListItem(dlg, mtKeins).pixel(middle), qRgb(255, 0, 0));
        // The field starts without background, so the box is ticked and this click unticks it,
        // which brings the background back.
        dlg.CBOhneHintergrund->click();
        EXPECT_EQ(ListItem(dlg, mtKeins).pixel(middle), qRgb(255, 0, 0));  // the band lies under it
        TBlendInfo blau;
        blau.Colour1 = blau.Colour2 = clBlue;
        dlg.CBMusterFarbe->SetValues(blau);
        // Relies on the figures being numbered without gaps from mtKeins to mtSchraeg2; one added
        // after that needs a new upper bound.
        for (int figur = mtKeins; figur <= mtSchraeg2; ++figur) {
            SCOPED_TRACE(figur);
            const QImage item = ListItem(dlg, figur);
            bool blue = false;
            bool red = false;
            // The outer two pixels are left out, so x runs from 2 to 117 and y from 2 to 13, and
            // the outline has no say. One pure blue pixel is enough, but a single pure red one
            // would mean the old pattern colour is still in use.
            for (int x = 2; x < item.width() - 2; ++x) {
                for (int y = 2; y < item.height() - 2; ++y) {
                    blue = blue || item.pixel(x, y) == qRgb(0, 0, 255);
                    red = red || item.pixel(x, y) == qRgb(255, 0, 0);
                }
            }
            EXPECT_TRUE(blue);
            EXPECT_FALSE(red);
        }
        // The selected item's outline is black, the others' white.
        EXPECT_EQ(ListItem(dlg, mtOval).pixel(0, 8), qRgb(255, 255, 255));
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    });
}

}  // namespace
