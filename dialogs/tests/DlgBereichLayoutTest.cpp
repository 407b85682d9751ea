// The area dialog: its caption, the margins in whole millimetres stored in
// tenths, the own font or the sheet's, and that discarding leaves the area
// as it was.

#include "dialogs/DlgBereichLayout.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraSchrift.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/NumInput.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each test starts from margins of 50, 120, 0 and 300 tenths, no fill and an own font of size 10,
// so every change can be told from its start value.
class DlgBereichLayoutTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Back().MarginLeft = 50;
        Back().MarginRight = 120;
        Back().MarginTop = 0;
        Back().MarginBottom = 300;
        Back().FillKind = fkKeine;
        Back().Font.SetSize(10);
        Back().UseBlattFont = false;
        // Cleared last, so that a set flag afterwards comes from the dialog.
        DocState().gModified = false;
    }
    static TLayoutBereich& Back() { return *Cover().GetRueckseite(); }
    static bool Run(const std::function<void(TDlgBereichLayout&)>& steps)
    {
        // The cast is unchecked: while the steps run, this dialog has to be the only modal form
        // that opens.
        Answer([&](QDialog& form) { steps(static_cast<TDlgBereichLayout&>(form)); });
        return TDlgBereichLayout::Execute(QStringLiteral("Rückseiten"), Back());
    }
};

TEST_F(DlgBereichLayoutTest, CaptionMarginsAndFillAreWrittenOnUebernehmen)
{
    QString caption;
    std::vector<int> shown;
    int help = 0;
    EXPECT_TRUE(Run([&](TDlgBereichLayout& dlg) {
        caption = dlg.windowTitle();
        help = HelpContextOf(dlg);
        // Tenths divided by 10: 50 shows as 5, 120 as 12 and 300 as 30.
        shown = {dlg.IILinks->GetValue(), dlg.IIRechts->GetValue(), dlg.IIOben->GetValue(),
                 dlg.IIUnten->GetValue()};
        EXPECT_EQ(dlg.FraSchrift->RBFontParent->text(), QStringLiteral("wie Blatt"));
        EXPECT_TRUE(dlg.FraSchrift->RBFontDefined->isChecked());
        dlg.IILinks->SetValue(7);
        // 30 is what the field shows already, so the bottom margin has to come back as 300, while
        // 7 on the left becomes 70.
        dlg.IIUnten->SetValue(30);
        dlg.FraFuellung->RBFarbe->click();
        dlg.FraSchrift->IIFontSize->SetValue(24);
        // The handler is called by hand after SetValue, so the frame surely takes over the new
        // size.
        dlg.FraSchrift->IIFontSize->OnChangeValue(dlg.FraSchrift->IIFontSize);
        dlg.BtnUebernehmen->click();
    }));
    EXPECT_EQ(caption, QStringLiteral("Layout-Infos zum Rückseiten-Bereich"));
    EXPECT_EQ(help, 145);
    EXPECT_EQ(shown, (std::vector<int>{5, 12, 0, 30}));
    EXPECT_EQ(Back().MarginLeft, 70);
    EXPECT_EQ(Back().MarginRight, 120);
    EXPECT_EQ(Back().MarginBottom, 300);
    EXPECT_EQ(Back().FillKind, fkBlend);
    EXPECT_EQ(Back().Font.Size(), 24);
    EXPECT_FALSE(Back().UseBlattFont);
    EXPECT_TRUE(DocState().gModified);
}

TEST_F(DlgBereichLayoutTest, TheSheetFontChosenIsUsedAndTheOwnFontKept)
{
    EXPECT_TRUE(Run([&](TDlgBereichLayout& dlg) {
        dlg.FraSchrift->RBFontParent->click();
        // The size field switches to the sheet's size at once, while the area's own font, checked
        // after the run, keeps its 10.
        EXPECT_EQ(dlg.FraSchrift->IIFontSize->GetValue(), Back().GetBlattFont().Size());
        dlg.BtnUebernehmen->click();
    }));
    EXPECT_TRUE(Back().UseBlattFont);
    EXPECT_EQ(Back().Font.Size(), 10);
}

TEST_F(DlgBereichLayoutTest, VerwerfenLeavesMarginsFillAndFontAsTheyWere)
{
    // A copy taken before the run, so that the whole font is compared and not just its size.
    const TFont font = Back().Font;
    EXPECT_FALSE(Run([&](TDlgBereichLayout& dlg) {
        dlg.IILinks->SetValue(20);
        dlg.FraFuellung->RBSchraffur->click();
        dlg.FraSchrift->IIFontSize->SetValue(40);
        dlg.FraSchrift->IIFontSize->OnChangeValue(dlg.FraSchrift->IIFontSize);
        // This overwrites the font being edited with the sheet's, the widest change the font frame
        // offers here; discarding has to undo it as well.
        dlg.FraSchrift->BtnBereich->click();  // "Übernehme Blatt-Schrift"
        dlg.BtnVerwerfen->click();
    }));
    EXPECT_EQ(Back().MarginLeft, 50);
    EXPECT_EQ(Back().FillKind, fkKeine);
    EXPECT_EQ(Back().Font, font);
    EXPECT_FALSE(Back().UseBlattFont);
    EXPECT_FALSE(DocState().gModified);
}

}  // namespace
