// The shape field dialog: the kind's inputs and their ranges, each control
// writing its value into the live field, the text memo's delayed repaint
// and the pages of a shape without area.

#include "dialogs/DlgFeldForm.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/LineStyleBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/PromptEditing.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldForm.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

// Each test works on a shape of 400 by 200 placed in the front area. ChooseKind and Enter set a
// control and then raise the notification a user's action would cause, upon which the dialog
// writes into the live field. Tests therefore read the field while the dialog is open as well as
// after Run, and the steps must end by closing the dialog.
class DlgFeldFormTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        const TRect& area = Front()->GetRect();
        // The constructor takes the top before the left edge.
        auto feld = std::make_unique<TFeldForm>(Front(), area.Top + 100, area.Left + 100, nullptr);
        feld->Width = 400;
        feld->Height = 200;
        feld->IsNew = false;
        // Comes after the position and size are set, so the rectangle is worked out from the final
        // values.
        feld->RecalcRect();
        // The pointer is taken before the move, which leaves feld empty. The list then holds the
        // field and the tests merely borrow it.
        Feld = feld.get();
        Felder().Add(std::move(feld));
    }

    bool Run(const std::function<void(TDlgFeldForm& dlg)>& steps, int page = -1)
    {
        // Has to be in place before Execute, which comes back only once the steps have closed the
        // dialog.
        Answer([&](QDialog& form) { steps(static_cast<TDlgFeldForm&>(form)); });
        return TDlgFeldForm::Execute(*Feld, *Preview, page);
    }

    // The user picks kind Art from the list.
    static void ChooseKind(TDlgFeldForm& dlg, int art)
    {
        dlg.CBFormType->setCurrentIndex(art);
        // Qt emits activated for a choice by the user, not for setCurrentIndex, so it is raised
        // here by hand. The list index doubles as the kind's value, which ties the order of the
        // entries to the fa constants.
        emit dlg.CBFormType->activated(art);
    }
    // The user enters a value into an input.
    static void Enter(TIntInput* input, int value)
    {
        input->SetValue(value);
        // Called by hand with the input as sender, so the dialog takes the value over as it would
        // after an entry.
        input->OnChangeValue(input);
    }
    static void Enter(TFloatInput* input, double value)
    {
        input->SetValue(value);
        input->OnChangeValue(input);
    }

    TFeldForm* Feld = nullptr;
};

TEST_F(DlgFeldFormTest, KindSwitchShowsTheKindsInputsWithTheirRangesAndKeepsTheValues)
{
    struct TCase {
        int Ecken;         // stored
        int Art;           // switched to
        int NotebookPage;  // 1 polygons
        int MinEcken;
        int ShownEcken;
        bool Schaerfe;
    };
    // The input shows the stored count brought into the kind's range: 3 appears as 5 for a
    // polygon, -4 as 3 and 70 as 50 for a star polygon.
    const TCase cases[] = {
        {3, faPolygon, 1, 5, 5, false},
        {3, faStern, 1, 5, 5, false},
        {3, faSternPolygon, 1, 3, 3, true},
        {0, faPolygon, 1, 5, 5, false},  // a count from a file outside the range
        {-4, faSternPolygon, 1, 3, 3, true},
        {70, faSternPolygon, 1, 3, 50, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "corners " << c.Ecken << " kind " << c.Art);
        // The previous case left its own kind and 7 corners in the field. Both are set again, and
        // starting from a rectangle makes every case a real switch.
        Feld->FormArt = faRechteck;
        Feld->Ecken = c.Ecken;
        Run([&](TDlgFeldForm& dlg) {
            ChooseKind(dlg, c.Art);
            EXPECT_EQ(dlg.NBArt->currentIndex(), c.NotebookPage);
            EXPECT_EQ(dlg.IIEcken->Min(), c.MinEcken);
            EXPECT_EQ(dlg.IIEcken->Max(), 50);
            EXPECT_EQ(dlg.IIEcken->GetValue(), c.ShownEcken);
            // isVisibleTo asks whether the panel would show along with the dialog, so the check
            // does not depend on the dialog being on screen.
            EXPECT_EQ(dlg.PnSchaerfe->isVisibleTo(&dlg), c.Schaerfe);
            EXPECT_EQ(Feld->FormArt, c.Art);
            // Showing a corrected count does not write it back: a stored 70 stays 70 while the
            // input says 50.
            EXPECT_EQ(Feld->Ecken, c.Ecken);  // until the user edits the count
            Enter(dlg.IIEcken, 7);
            EXPECT_EQ(Feld->Ecken, 7);
            Click(dlg.FraDlgButtons->BtnUebernehmen);
        });
    }
}

TEST_F(DlgFeldFormTest, PolygonToStarPolygonShowsSharpnessAndAllowsThreeCorners)
{
    Feld->FormArt = faPolygon;
    Feld->Ecken = 6;
    Run([&](TDlgFeldForm& dlg) {
        EXPECT_FALSE(dlg.PnSchaerfe->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.IIEcken->Min(), 5);
        ChooseKind(dlg, faSternPolygon);
        EXPECT_TRUE(dlg.PnSchaerfe->isVisibleTo(&dlg));
        // Three corners are within the range only after the switch, which lowers the minimum from
        // 5 to 3.
        Enter(dlg.IIEcken, 3);
        Enter(dlg.IISchaerfe, 80);
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_EQ(Feld->Ecken, 3);
    EXPECT_EQ(Feld->Schaerfe, 80);
}

TEST_F(DlgFeldFormTest, FixedCrossIndentationAndRoundingShareOneValue)
{
    Feld->FormArt = faKreuz;
    Run([&](TDlgFeldForm& dlg) {
        EXPECT_EQ(dlg.NBArt->currentIndex(), 2);
        dlg.RBKrFest->click();
        EXPECT_TRUE(dlg.PnKrFest->Enabled());
        EXPECT_FALSE(dlg.PnKrRelativ->Enabled());
        // 12.0 mm is stored as 120 in Rundung. The rounded rectangle below shows the same 12.0 in
        // a different input, because both work on that one value.
        Enter(dlg.FIKrFest, 12.0);
        ChooseKind(dlg, faAbgerRechteck);
        EXPECT_EQ(dlg.NBArt->currentIndex(), 0);
        EXPECT_TRUE(dlg.PnRundung->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.LbRundung->text(), QStringLiteral("Rundung:"));
        EXPECT_DOUBLE_EQ(dlg.FIRundung->GetValue(), 12.0);
        ChooseKind(dlg, faAchteck);
        // The octagon uses the same panel as the rounded rectangle and changes only its label.
        EXPECT_EQ(dlg.LbRundung->text(), QStringLiteral("Abflachung:"));
        ChooseKind(dlg, faOval);
        // The oval hides the panel but leaves the value alone, so Rundung is still 120 at the end.
        EXPECT_FALSE(dlg.PnRundung->isVisibleTo(&dlg));
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_EQ(Feld->Rundung, 120);
    EXPECT_FALSE(Feld->KrRelativ);
}

TEST_F(DlgFeldFormTest, DiagonalStripeSquaresTheFieldAndLocksItsHeight)
{
    Run([&](TDlgFeldForm& dlg) {
        EXPECT_TRUE(dlg.FraLageGroesse->PnHoehe->Enabled());
        // Choosing this kind alone ticks the check box, sets KeepSquare and locks the height. The
        // height follows the width, so 400 by 200 becomes 400 by 400.
        ChooseKind(dlg, faDiagStreifen);
        EXPECT_EQ(dlg.NBArt->currentIndex(), 5);
        EXPECT_TRUE(dlg.CBGleichseitig->isChecked());
        EXPECT_FALSE(dlg.FraLageGroesse->PnHoehe->Enabled());
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_TRUE(Feld->KeepSquare);
    EXPECT_EQ(Feld->Height, 400);
    EXPECT_EQ(Feld->Width, 400);
}

TEST_F(DlgFeldFormTest, EachControlWritesItsValueIntoTheField)
{
    // Edit works one control and Read fetches the member it should change. Reading as int lets
    // flags share the table, with 0 for false.
    struct TCase {
        const char* Name;
        int Art;
        std::function<void(TDlgFeldForm&)> Edit;
        std::function<int(const TFeldForm&)> Read;
        int Expected;
    };
    // Millimetre inputs arrive as tenths, so 1.7 gives 17. Some members serve several kinds:
    // Prozent takes the cross's 40 and the trapezoid's 60, FormDrehung the star's free angle of
    // -90 and the parallelogram's quarter turn of 270.
    const TCase cases[] = {
        {"Rundung", faAbgerRechteck, [](TDlgFeldForm& d) { Enter(d.FIRundung, 2.5); },
         [](const TFeldForm& f) { return f.Rundung; }, 25},
        {"Drehung", faStern, [](TDlgFeldForm& d) { Enter(d.IIDrehung, -90); },
         [](const TFeldForm& f) { return f.FormDrehung; }, -90},
        {"Kreuz relativ", faKreuzRund, [](TDlgFeldForm& d) { Enter(d.IIKrRelativ, 40); },
         [](const TFeldForm& f) { return f.Prozent; }, 40},
        {"Basis", faTrapez, [](TDlgFeldForm& d) { Enter(d.IIRelBasis, 60); },
         [](const TFeldForm& f) { return f.Prozent; }, 60},
        {"Viertel", faParallelogramm, [](TDlgFeldForm& d) { d.RBDeg270->click(); },
         [](const TFeldForm& f) { return f.FormDrehung; }, 270},
        {"Tafel-Breite", faTafelErhoeht, [](TDlgFeldForm& d) { Enter(d.FIRahmenBreite, 1.7); },
         [](const TFeldForm& f) { return f.TafelBreite; }, 17},
        {"Tafel wie angegeben", faTafelVertieft, [](TDlgFeldForm& d) { d.RBRaAngabe->click(); },
         [](const TFeldForm& f) { return int(f.TafelAuto); }, 0},
        {"Streifen-Höhe", faDiagStreifen, [](TDlgFeldForm& d) { Enter(d.IIDStrHoehe, 60); },
         [](const TFeldForm& f) { return f.StreifenHoehe; }, 60},
        {"Streifen-Position", faDiagStreifen, [](TDlgFeldForm& d) { d.RBDStrObenRechts->click(); },
         [](const TFeldForm& f) { return f.StreifenPos; }, 1},
        {"ohne Rahmen", faRechteck, [](TDlgFeldForm& d) { d.CBRahmen->click(); },
         [](const TFeldForm& f) { return int(f.Rahmen); }, 0},
        {"Rahmen-Dicke", faRechteck, [](TDlgFeldForm& d) { Enter(d.FIRahmen, 2.0); },
         [](const TFeldForm& f) { return f.RahmenDicke; }, 20},
        {"Rahmen-Stil", faRechteck,
         [](TDlgFeldForm& d) {
             d.CBRahmenStil->setCurrentIndex(3);
             // As in ChooseKind, setting the index does not raise activated by itself.
             emit d.CBRahmenStil->activated(3);
         },
         [](const TFeldForm& f) { return f.RahmenStil; }, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set directly on the field before opening, so the dialog comes up with the inputs of the
        // kind under test.
        Feld->FormArt = static_cast<quint8>(c.Art);
        // The diagonal stripe turns this on, and the field is reused, so it would otherwise carry
        // over into the rectangle cases.
        Feld->KeepSquare = false;
        EXPECT_TRUE(Run([&](TDlgFeldForm& dlg) {
            c.Edit(dlg);
            EXPECT_EQ(c.Read(*Feld), c.Expected);  // live
            Click(dlg.FraDlgButtons->BtnUebernehmen);
        }));
        EXPECT_EQ(c.Read(*Feld), c.Expected);
    }
}

TEST_F(DlgFeldFormTest, ControlsShowTheFieldsValues)
{
    Feld->FormArt = faParallelogramm;
    Feld->FormDrehung = 180;
    Feld->Prozent = 70;
    // This and the next two values belong to other kinds than the parallelogram. Their controls
    // are checked all the same, because opening loads the inputs of every kind, not just the one
    // shown.
    Feld->StreifenPos = 2;
    Feld->TafelAuto = false;
    Feld->KrRelativ = false;
    Feld->Rahmen = false;
    Feld->RahmenDicke = 35;
    Feld->RahmenStil = 2;
    Feld->Text = QStringLiteral("Innen");
    Run([&](TDlgFeldForm& dlg) {
        EXPECT_EQ(dlg.CBFormType->currentIndex(), faParallelogramm);
        EXPECT_EQ(dlg.CBFormType->count(), 19);
        // The blank at the end is part of the entry's text.
        EXPECT_EQ(dlg.CBFormType->itemText(6), QStringLiteral("Sechseck, liegend "));
        EXPECT_EQ(dlg.NBArt->currentIndex(), 3);
        EXPECT_TRUE(dlg.RBDeg180->isChecked());
        EXPECT_EQ(dlg.IIRelBasis->GetValue(), 70);
        EXPECT_TRUE(dlg.RBDStrUntenLinks->isChecked());
        EXPECT_TRUE(dlg.RBRaAngabe->isChecked());
        // The panel's enabled state has to follow the loaded radio button, without any click.
        EXPECT_TRUE(dlg.PnRaAngabe->Enabled());
        EXPECT_TRUE(dlg.RBKrFest->isChecked());
        EXPECT_FALSE(dlg.CBRahmen->isChecked());
        EXPECT_FALSE(dlg.PnRahmen->Enabled());
        EXPECT_DOUBLE_EQ(dlg.FIRahmen->GetValue(), 3.5);
        EXPECT_EQ(dlg.CBRahmenStil->currentIndex(), 2);
        EXPECT_EQ(dlg.MmText->toPlainText(), QStringLiteral("Innen"));
        EXPECT_FALSE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled());  // loading changed nothing
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    });
    EXPECT_EQ(Feld->FormDrehung, 180);
}

TEST_F(DlgFeldFormTest, TypedTextGoesInAtOnceAndRepaintsHalfASecondAfterTheLastKey)
{
    Run([&](TDlgFeldForm& dlg) {
        EXPECT_EQ(dlg.Timer1->interval(), 500);
        EXPECT_FALSE(dlg.Timer1->isActive());
        // Gives the memo the keyboard focus before the keys are sent to it.
        dlg.MmText->setFocus();
        QTest::keyClicks(dlg.MmText, QStringLiteral("Abc"));
        // The field has the text before the timer has run out; only the repaint waits.
        EXPECT_EQ(Feld->Text, QStringLiteral("Abc"));
        EXPECT_TRUE(dlg.Timer1->isActive());
        // Longer than the interval of 500 ms, and qWait keeps the event loop running so that the
        // timer can fire. That it is inactive afterwards shows it does not repeat.
        QTest::qWait(700);
        EXPECT_FALSE(dlg.Timer1->isActive());
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_EQ(Feld->Text, QStringLiteral("Abc"));
}

TEST_F(DlgFeldFormTest, ShapeWithoutAreaOpensItsLastPageUnlessThatWasThePositionPage)
{
    // Opens the dialog on the given page and discards, just to make that page the remembered one.
    const auto closeOn = [&](int page) {
        Run([&](TDlgFeldForm& dlg) { Click(dlg.FraDlgButtons->BtnVerwerfen); }, page);
    };
    const auto pageShown = [&] {
        int shown = -1;
        Run([&](TDlgFeldForm& dlg) {
            shown = dlg.PageControl1->currentIndex();
            Click(dlg.FraDlgButtons->BtnVerwerfen);
        });
        return shown;
    };
    closeOn(2);
    Feld->Bereich = nullptr;
    EXPECT_EQ(pageShown(), 2);
    // The area has to be back before the position page is asked for, since a shape without area
    // does not open on it. Clearing Bereich only unlinks the area, which Front() still returns.
    Feld->Bereich = Front();
    closeOn(5);
    Feld->Bereich = nullptr;
    // Page 5 was remembered but is not available without an area, so the dialog falls back to the
    // first page, whereas page 2 above was kept.
    EXPECT_EQ(pageShown(), 0);
}

}  // namespace
