// The sheet dialog: the head and foot stripes with the no-colour value, the
// stripe height in whole millimetres, the standard size of a case format, and
// that only "Übernehmen" writes into the layout.

#include "dialogs/DlgCoverLayout.h"
#include "dialogs/DlgLayout.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "media/MediaContext.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the sheet dialog TDlgCoverLayout against the fixture's cover and compares the layout
// before and after. Each test fills the cover, then calls Run, whose answerer plays the user: it
// hands the sheet dialog to one callback and, if the case format choice opens from within it, that
// form to a second one. The controls are read while the dialog is open, the layout and the
// modified flag after Execute has returned. SetUp must run first, since it resets the format table
// and the flag that the tests judge by.
class DlgCoverLayoutTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Shell().gHuellenArten = gHuellenArtDefaults;
        // The table counts from 1. Just entries 1 to 3 are marked as used, so row n of the choice
        // list stands for entry n + 1: row 1 is entry 2, row 2 is entry 3.
        for (int i = 1; i <= HuellenArtMax; ++i) {
            Shell().gHuellenArten[i].Verwendet = i <= 3;
        }
        Shell().gHuellenArtCount = CountHuellenArten(Shell().gHuellenArten);
        DocState().gModified = false;
    }
    static TShellVariablen& Shell() { return MediaContext().Shell; }
    static TLayoutBereich& Blatt() { return *Cover().Bereich(bkBlatt); }

    // Runs the sheet dialog; Steps drive it and leave it, Chooser answers the case format choice.
    bool Run(const std::function<void(TDlgCoverLayout&)>& steps,
             const std::function<void(TDlgLayout&)>& chooser = nullptr)
    {
        // One answerer serves both forms, and it is entered a second time, while steps is still
        // running, when BtnStandard opens the format choice. A test that opens the choice must
        // pass a chooser, because the default is an empty function that cannot be called.
        SetModalAnswerer([&](QDialog& form) {
            form.show();
            if (auto* layout = qobject_cast<TDlgLayout*>(&form)) {
                chooser(*layout);
            } else {
                steps(static_cast<TDlgCoverLayout&>(form));
            }
            const int result = form.result();
            form.hide();
            return result;
        });
        return TDlgCoverLayout::Execute(Cover());
    }
};

TEST_F(DlgCoverLayoutTest, NoColourLoadsAsNeinAndAChosenColourIsStored)
{
    Cover().RandObenHoehe = 80;
    // The head stripe has no colour for fill or line, the foot stripe has both, so one run covers
    // both ways of loading.
    Cover().RandObenFarbe = 0x1FFFFFFF;
    Cover().RandObenLinienFarbe = 0x1FFFFFFF;
    Cover().RandObenLinienDicke = 5;
    Cover().RandUntenHoehe = 150;
    Cover().RandUntenFarbe = 0x00FF00;
    Cover().RandUntenLinienFarbe = 0x0000FF;
    Cover().RandUntenLinienDicke = 12;
    EXPECT_TRUE(Run([](TDlgCoverLayout& dlg) {
        EXPECT_TRUE(dlg.RO.RBNichtFuellen->isChecked());
        EXPECT_FALSE(dlg.RO.CBFuellFarbe->Enabled());
        EXPECT_TRUE(dlg.RO.RBKeineLinie->isChecked());
        EXPECT_FALSE(dlg.RO.CBLinienFarbe->Enabled());
        EXPECT_FALSE(dlg.RO.PnLinienDicke->Enabled());
        EXPECT_EQ(dlg.RO.IIBreite->GetValue(), 8);
        EXPECT_TRUE(dlg.RU.RBFuellen->isChecked());
        EXPECT_TRUE(dlg.RU.CBFuellFarbe->Enabled());
        EXPECT_TRUE(dlg.RU.RBLinienFarbe->isChecked());
        EXPECT_TRUE(dlg.RU.PnLinienDicke->Enabled());
        // Unlike the height, the line thickness keeps its decimal: 12 tenths show as 1.2.
        EXPECT_DOUBLE_EQ(dlg.RU.FILinienDicke->GetValue(), 1.2);

        dlg.RO.RBFuellen->click();
        EXPECT_TRUE(dlg.RO.CBFuellFarbe->Enabled());
        dlg.RO.CBFuellFarbe->SetInnerColor(0x123456);
        dlg.RO.IIBreite->SetValue(12);
        dlg.RU.RBKeineLinie->click();
        EXPECT_FALSE(dlg.RU.PnLinienDicke->Enabled());
        dlg.BtnUebernehmen->click();
    }));
    EXPECT_EQ(Cover().RandObenFarbe, 0x123456);
    EXPECT_EQ(Cover().RandObenLinienFarbe, 0x1FFFFFFF);
    EXPECT_EQ(Cover().RandObenHoehe, 120);  // whole millimetres, stored in tenths
    // The thickness stays at 5 although no line is drawn: the disabled panel does not wipe the
    // stored value.
    EXPECT_EQ(Cover().RandObenLinienDicke, 5);
    EXPECT_EQ(Cover().RandUntenHoehe, 150);
    EXPECT_EQ(Cover().RandUntenFarbe, 0x00FF00);
    EXPECT_EQ(Cover().RandUntenLinienFarbe, 0x1FFFFFFF);
    EXPECT_TRUE(DocState().gModified);
}

TEST_F(DlgCoverLayoutTest, StandardSizeShowsAtOnceAndVerwerfenKeepsSizeAndFormat)
{
    Cover().SetFormat(0, 2820, 2100, 300);
    Blatt().Font.SetSize(11);
    const THuellenArt& art = Shell().gHuellenArten[2];
    QString caption;
    QString before;
    std::vector<double> shown;
    EXPECT_FALSE(Run(
        [&](TDlgCoverLayout& dlg) {
            before = dlg.windowTitle();
            dlg.BtnStandard->click();
            caption = dlg.windowTitle();
            // Read between the choice and BtnVerwerfen, so the values show that the choice reaches
            // the fields without BtnUebernehmen.
            shown = {dlg.FIBreite->GetValue(), dlg.FIHoehe->GetValue(), dlg.FIRuecken->GetValue()};
            dlg.BtnVerwerfen->click();
        },
        [](TDlgLayout& layout) {
            EXPECT_EQ(layout.windowTitle(), QStringLiteral("Auf Standard-Größe setzen ..."));
            layout.CBHuelle->setCurrentIndex(1);
            layout.BtnOK->click();
        }));
    EXPECT_EQ(before, QStringLiteral("Layout-Infos zum Einleger-Blatt"));
    EXPECT_EQ(caption, QStringLiteral("Layout-Infos zum Einleger-Blatt [") + art.Name + QStringLiteral("]"));
    EXPECT_EQ(shown, (std::vector<double>{art.Breite / 10.0, art.Hoehe / 10.0, art.Ruecken / 10.0}));
    EXPECT_EQ(Cover().HuellenArt, 0);
    EXPECT_EQ(Blatt().Width, 2820);
    EXPECT_EQ(Blatt().Height, 2100);
    EXPECT_EQ(Cover().GetRueckenBreite(), 300);
    EXPECT_EQ(Blatt().Font.Size(), 11);
    EXPECT_FALSE(DocState().gModified);
}

TEST_F(DlgCoverLayoutTest, UebernehmenWritesSizeFormatFillAndFont)
{
    Cover().SetFormat(0, 2820, 2100, 300);
    Blatt().FillKind = fkKeine;
    int help = 0;
    EXPECT_TRUE(Run(
        [&](TDlgCoverLayout& dlg) {
            help = HelpContextOf(dlg);
            dlg.BtnStandard->click();
            // The spine is changed after the standard size was taken, so it departs from the
            // table: 14.5 is stored as 145, while width, height and format index keep the chosen
            // entry.
            dlg.FIRuecken->SetValue(14.5);
            dlg.IIFontSize->SetValue(20);
            dlg.BtnUebernehmen->click();
        },
        [](TDlgLayout& layout) {
            layout.CBHuelle->setCurrentIndex(2);
            layout.BtnOK->click();
        }));
    const THuellenArt& art = Shell().gHuellenArten[3];
    EXPECT_EQ(help, 158);
    // The stored index counts from 0 like the list, so row 2 is stored as 2 although the table
    // entry is 3.
    EXPECT_EQ(Cover().HuellenArt, 2);
    EXPECT_EQ(Blatt().Width, art.Breite);
    EXPECT_EQ(Blatt().Height, art.Hoehe);
    EXPECT_EQ(Cover().GetRueckenBreite(), 145);
    EXPECT_EQ(Blatt().FillKind, fkKeine);
    EXPECT_EQ(Blatt().Font.Size(), 20);
    EXPECT_TRUE(DocState().gModified);
}

}  // namespace
