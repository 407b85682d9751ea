// The field dialog protocol, driven on the area field dialog: the button
// column's states, the point of return that "Zuweisen" moves, discarding,
// the pages, the corner buttons and the range-error message.

#include "dialogs/DlgFeldFlaeche.h"
#include "dialogs/FeldDialoge.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/NumInput.h"
#include "model/FeldFlaeche.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

namespace {

// Each test changes one field through the dialog itself. SetUp provides an existing field without
// a border, Run hands the steps to Answer and then calls Execute, and the steps end by closing the
// dialog through a button or close(). Checks inside the steps see the live field; checks after Run
// see what survived the closing.
class DlgFeldFlaecheTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Feld = Add(100, 100, 300, 200);
        // The plain starting point: not new and without a border, so the dialog opens with nothing
        // to assign. Tests about new fields set the flag themselves.
        Feld->IsNew = false;
        Feld->RahmenArt = fkKeine;
    }
    void TearDown() override
    {
        // The source is set through a free function and would outlive the test. The lambda in the
        // button state test captures a loop variable by reference, so it must not be called
        // afterwards.
        SetDlgAutoUpdateSource(nullptr);
        DialogFixture::TearDown();
    }

    // Opens the dialog on the field; Steps drive it and leave it.
    bool Run(const std::function<void(TDlgFeldFlaeche& dlg)>& steps, int page = -1,
             bool* zugewiesen = nullptr)
    {
        // Must be set before Execute, which returns only after the dialog has closed. The cast is
        // unchecked, so a test that also expects a message box needs its own answerer, as the
        // range error test has.
        Answer([&](QDialog& form) { steps(static_cast<TDlgFeldFlaeche&>(form)); });
        return TDlgFeldFlaeche::Execute(*Feld, *Preview, page, zugewiesen);
    }

    // The member order is the order of the positional values in States and in the case table, so
    // all three have to change together.
    struct TStates {
        bool Vorschau, Zuweisen, Reset, Uebernehmen, Verwerfen, Hilfe;
        bool operator==(const TStates&) const = default;
    };
    static TStates States(const TDlgFeldFlaeche& dlg)
    {
        const TFraDlgButtons& b = *dlg.FraDlgButtons;
        return {b.BtnVorschau->isEnabled(),    b.BtnZuweisen->isEnabled(),  b.BtnReset->isEnabled(),
                b.BtnUebernehmen->isEnabled(), b.BtnVerwerfen->isEnabled(), b.BtnHilfe->isEnabled()};
    }
    // A change: the border becomes a blend of the given thickness (0.1 mm).
    static void ChangeBorder(TDlgFeldFlaeche& dlg, double mm)
    {
        // The thickness goes in as millimetres and is stored in tenths: 2.5 becomes RahmenBreite
        // 25. OnChange is called by hand, with the frame as sender, to report the new value to the
        // dialog.
        dlg.FraRahmen->RBFarbe->click();
        dlg.FraRahmen->FIRahmen->SetValue(mm);
        dlg.FraRahmen->OnChange(dlg.FraRahmen);
    }

    TFeldFlaeche* Feld = nullptr;
};

TEST_F(DlgFeldFlaecheTest, ButtonStatesFollowNewFieldChangesAndAutoUpdate)
{
    struct TCase {
        bool IsNew;
        bool AutoUpdate;
        TStates AtOpen;
        TStates AfterChange;
    };
    // With automatic update on, Vorschau stays disabled even after a change; with it off, Vorschau
    // goes with the other change buttons. A new field opens as if already changed, while an
    // existing one offers just Verwerfen and Hilfe.
    const TCase cases[] = {
        {false, true, {false, false, false, false, true, true}, {false, true, true, true, true, true}},
        {true, true, {false, true, true, true, true, true}, {false, true, true, true, true, true}},
        {false, false, {false, false, false, false, true, true}, {true, true, true, true, true, true}},
        {true, false, {true, true, true, true, true, true}, {true, true, true, true, true, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "new " << c.IsNew << " auto " << c.AutoUpdate);
        // One field serves all cases. Each run ends with Verwerfen, so the click on the check box
        // does not carry over into the next case.
        Feld->IsNew = c.IsNew;
        SetDlgAutoUpdateSource([&] { return c.AutoUpdate; });
        TStates atOpen{};
        TStates afterChange{};
        Run([&](TDlgFeldFlaeche& dlg) {
            atOpen = States(dlg);
            dlg.CBMitDrehen->click();
            afterChange = States(dlg);
            Click(dlg.FraDlgButtons->BtnVerwerfen);
        });
        EXPECT_EQ(atOpen, c.AtOpen);
        EXPECT_EQ(afterChange, c.AfterChange);
    }
}

TEST_F(DlgFeldFlaecheTest, VerwerfenAfterZuweisenKeepsTheAssignedState)
{
    Feld->IsNew = true;
    // Cleared first, so that the check at the end proves the dialog set it.
    DocState().gModified = false;
    bool zugewiesen = false;
    const bool result = Run(
        [&](TDlgFeldFlaeche& dlg) {
            ChangeBorder(dlg, 2.5);
            Click(dlg.FraDlgButtons->BtnZuweisen);
            EXPECT_FALSE(dlg.FraDlgButtons->BtnZuweisen->isEnabled());
            // A second change after the assignment: the live field goes to 40, and Verwerfen then
            // takes it back to the assigned 25, not to the borderless opening state.
            ChangeBorder(dlg, 4.0);
            EXPECT_EQ(Feld->RahmenBreite, 40);  // live
            Click(dlg.FraDlgButtons->BtnVerwerfen);
        },
        -1, &zugewiesen);
    // The result tells how the dialog was left, not whether the field changed. A caller learns of
    // the assignment through zugewiesen.
    EXPECT_FALSE(result);
    EXPECT_TRUE(zugewiesen);
    EXPECT_EQ(Feld->RahmenArt, fkBlend);
    EXPECT_EQ(Feld->RahmenBreite, 25);
    EXPECT_FALSE(Feld->IsNew);
    EXPECT_TRUE(DocState().gModified);
}

TEST_F(DlgFeldFlaecheTest, VerwerfenWithoutZuweisenRestoresTheOpeningState)
{
    Feld->RahmenBreite = 7;
    // Starts as true, so the false expected below proves that Execute writes it even when nothing
    // was assigned.
    bool zugewiesen = true;
    EXPECT_FALSE(Run(
        [&](TDlgFeldFlaeche& dlg) {
            ChangeBorder(dlg, 3.0);
            dlg.close();  // the close box
        },
        -1, &zugewiesen));
    EXPECT_FALSE(zugewiesen);
    EXPECT_EQ(Feld->RahmenArt, fkKeine);
    EXPECT_EQ(Feld->RahmenBreite, 7);
}

TEST_F(DlgFeldFlaecheTest, ZuruecksetzenAfterZuweisenRestoresTheAssignedStateAndShowsIt)
{
    Run([&](TDlgFeldFlaeche& dlg) {
        ChangeBorder(dlg, 2.5);
        Click(dlg.FraDlgButtons->BtnZuweisen);
        ChangeBorder(dlg, 6.0);
        Click(dlg.FraDlgButtons->BtnReset);
        // The 6.0 mm had put 60 into the live field; the reset goes back to the assigned 25.
        EXPECT_EQ(Feld->RahmenBreite, 25);
        EXPECT_DOUBLE_EQ(dlg.FraRahmen->FIRahmen->GetValue(), 2.5);
        EXPECT_FALSE(dlg.FraDlgButtons->BtnReset->isEnabled());
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_EQ(Feld->RahmenBreite, 25);
}

TEST_F(DlgFeldFlaecheTest, UebernehmenKeepsTheChangeAndClearsTheNewFlag)
{
    Feld->IsNew = true;
    DocState().gModified = false;
    EXPECT_TRUE(Run([&](TDlgFeldFlaeche& dlg) {
        ChangeBorder(dlg, 1.5);
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    }));
    EXPECT_EQ(Feld->RahmenBreite, 15);
    EXPECT_FALSE(Feld->IsNew);
    EXPECT_TRUE(DocState().gModified);
}

TEST_F(DlgFeldFlaecheTest, PageAskedForRememberedOrFirstWithoutArea)
{
    const auto pageShown = [&](int asked) {
        // Neither a page index nor the -1 of a request, so steps that never ran would show up in
        // the result.
        int shown = -2;
        Run(
            [&](TDlgFeldFlaeche& dlg) {
                shown = dlg.PageControl1->currentIndex();
                Click(dlg.FraDlgButtons->BtnVerwerfen);
            },
            asked);
        return shown;
    };
    // The order of these calls matters: each one leaves the remembered page that the next request
    // with -1 relies on, even though the dialog is left by Verwerfen.
    EXPECT_EQ(pageShown(1), 1);
    EXPECT_EQ(pageShown(-1), 1);  // the page shown last
    EXPECT_EQ(pageShown(0), 0);
    EXPECT_EQ(pageShown(-1), 0);
    // Makes page 1 the remembered one again. Without this the run below would give 0 from memory
    // alone and prove nothing about the missing area.
    pageShown(1);
    Feld->Bereich = nullptr;
    bool lageVisible = true;
    int shown = -2;
    Run([&](TDlgFeldFlaeche& dlg) {
        shown = dlg.PageControl1->currentIndex();
        lageVisible = dlg.PageControl1->isTabVisible(1);
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    });
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(lageVisible);
}

TEST_F(DlgFeldFlaecheTest, HilfeShowsTheTopicOfTheActivePage)
{
    std::vector<int> shown;
    // The viewer only records the context numbers. It holds a reference to the local vector, so it
    // is taken out again before the test ends.
    SetHelpContextViewer([&](int context) { shown.push_back(context); });
    std::vector<int> formContexts;
    std::vector<int> frameContexts;
    // Page 0 is asked for by number, because the remembered page could come from an earlier test.
    Run(
        [&](TDlgFeldFlaeche& dlg) {
            formContexts.push_back(HelpContextOf(dlg));
            Click(dlg.FraDlgButtons->BtnHilfe);
            dlg.PageControl1->setCurrentIndex(1);
            formContexts.push_back(HelpContextOf(dlg));
            Click(dlg.FraDlgButtons->BtnHilfe);
            frameContexts = {HelpContextOf(*dlg.FraRahmen), HelpContextOf(*dlg.FraLageGroesse)};
            Click(dlg.FraDlgButtons->BtnVerwerfen);
        },
        0);
    SetHelpContextViewer(nullptr);
    EXPECT_EQ(shown, (std::vector<int>{88, 2}));
    EXPECT_EQ(formContexts, (std::vector<int>{88, 2}));
    EXPECT_EQ(frameContexts, (std::vector<int>{88, 2}));
}

TEST_F(DlgFeldFlaecheTest, CornerButtonsPlaceTheDialogFlushWithTheWorkArea)
{
    Run([&](TDlgFeldFlaeche& dlg) {
        const QRect area = dlg.screen()->availableGeometry();
        // Measured anew after each click and with the window frame included, since it is the frame
        // that has to touch the edge of the work area.
        const auto outer = [&] { return dlg.frameGeometry(); };
        Click(dlg.FraDlgButtons->BtnTopLeft);
        EXPECT_EQ(outer().topLeft(), area.topLeft());
        Click(dlg.FraDlgButtons->BtnTopRight);
        EXPECT_EQ(outer().right(), area.right());
        EXPECT_EQ(outer().top(), area.top());
        Click(dlg.FraDlgButtons->BtnButtomLeft);
        EXPECT_EQ(outer().left(), area.left());
        EXPECT_EQ(outer().bottom(), area.bottom());
        Click(dlg.FraDlgButtons->BtnButtonRight);
        EXPECT_EQ(outer().bottomRight(), area.bottomRight());
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    });
}

TEST_F(DlgFeldFlaecheTest, OutOfRangeThicknessShowsTheRangeErrorAndKeepsTheDialogOpen)
{
    QString message;
    bool stillOpen = false;
    // Run is not enough here, because two forms arrive: the dialog and, from within the click on
    // BtnUebernehmen, the message. The answerer is entered a second time while its first call is
    // still running.
    SetModalAnswerer([&](QDialog& form) {
        auto* dlg = qobject_cast<TDlgFeldFlaeche*>(&form);
        if (!dlg) {
            message = MessageText(form);
            return static_cast<int>(mrOk);
        }
        form.show();
        TFloatInput* input = dlg->FraRahmen->FIRahmen;
        dlg->FraRahmen->RBFarbe->click();
        input->Edit()->setFocus();
        // Selecting everything makes the typed 25 replace the old number instead of being added to
        // it.
        input->Edit()->selectAll();
        QTest::keyClicks(input->Edit(), QStringLiteral("25"));
        Click(dlg->FraDlgButtons->BtnUebernehmen);  // the close query stops it
        // Lets pending events run first, so a close still in the queue would already show in
        // isVisible.
        QApplication::processEvents();
        stillOpen = form.isVisible();
        // The input still holds the rejected 25, yet discarding has to get out of the dialog.
        Click(dlg->FraDlgButtons->BtnVerwerfen);
        return form.result();
    });
    EXPECT_FALSE(TDlgFeldFlaeche::Execute(*Feld, *Preview, 0));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(message.contains(QStringLiteral("Fehlerhafter Wert!"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Der eingegeben Wert muss")));
    EXPECT_TRUE(message.contains(QStringLiteral("zwischen 0,1 und 20,0 liegen!"))) << message.toStdString();
}

}  // namespace
