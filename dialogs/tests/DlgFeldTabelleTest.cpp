// The table field dialog: each page writing its values into the live field
// (the distances in millimetres kept in tenths), the column grid with its
// confirmation on removing, the contents grid with moved rows and columns,
// and typed cell texts that reach the field before the dialog closes.

#include "dialogs/DlgFeldTabelle.h"
#include "dialogs/LineStyleBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FontLists.h"
#include "model/ZKX_FeldTabelle.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

// Drives the real table dialog against a live field on the fixture's document page and compares
// controls, model and recorded questions. SetUp puts a one-column table into the field list, the
// helpers shape it, and Run opens the dialog and hands it to the test's steps while Execute is
// still running. The steps can therefore look at Feld while the dialog is open, and once more
// after Run has returned. Steps end by clicking the apply or discard button, since the result of
// the dialog is read as soon as they return. Feld, Fragen and Antwort are the state shared between
// fixture, answerer and steps.
class DlgFeldTabelleTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because Front() and the field list used below
        // come from it.
        DialogFixture::SetUp();
        const TRect& area = Front()->GetRect();
        auto feld = std::make_unique<TZKX_FeldTabelle>(Front(), area.Top + 100, area.Left + 100, nullptr);
        feld->SetWidth(800);
        feld->SetHeight(600);
        // The field counts as an existing one, so the dialog is tested as an edit and not as the
        // creation of a new table.
        feld->IsNew = false;
        // A fatal failure here also keeps the test body from running, so no test starts with Feld
        // still null or with another number of columns.
        ASSERT_EQ(feld->GetSpaltenCount(), 1);  // a new table has one column
        feld->GetSpalte(0)->Titel = QStringLiteral("Titel");
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. The
        // field list owns the table from then on.
        Feld = feld.get();
        Felder().Add(std::move(feld));
    }

    // Steps drive the dialog; every other form (a question, the colour
    // dialog) is recorded and answered with Antwort.
    bool Run(const std::function<void(TDlgFeldTabelle& dlg)>& steps, int page = -1)
    {
        // The answerer holds steps by reference, which is sound because Execute runs it before Run
        // returns. It is entered again when a click inside the steps opens a question: the cast
        // then fails, the text is recorded and Antwort goes back as the result, all before that
        // click() returns.
        SetModalAnswerer([this, &steps](QDialog& form) {
            if (auto* dlg = qobject_cast<TDlgFeldTabelle*>(&form)) {
                form.show();
                steps(*dlg);
                // The result is read after the steps and before hiding, so it is the one set by
                // the button they clicked.
                const int result = form.result();
                form.hide();
                return result;
            }
            Fragen.push_back(MessageText(form));
            // Antwort is read at the moment a form opens, so steps can change it between two
            // clicks and answer one question with no and the next with yes.
            return Antwort;
        });
        return TDlgFeldTabelle::Execute(*Feld, *Preview, page);
    }
    // Puts a value into a number input in the unit the user sees and then reports the change by
    // calling OnChangeValue directly. An integer input drops any fraction, so give it whole
    // numbers. Whatever is not a TIntInput is taken to be a TFloatInput without a check, and the
    // input needs a handler assigned.
    static void Enter(TCustomInput* input, double value)
    {
        if (auto* i = qobject_cast<TIntInput*>(input)) {
            i->SetValue(static_cast<int>(value));
        } else {
            static_cast<TFloatInput*>(input)->SetValue(value);
        }
        input->OnChangeValue(input);
    }
    static void Choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so it is
        // emitted by hand to reach handlers that listen to it.
        emit combo->activated(index);
    }
    void AddColumns(const QStringList& titles)
    {
        for (const QString& title : titles) {
            Feld->AddColumn();
            // The title goes to the last column, which relies on AddColumn appending at the end.
            Feld->GetSpalte(Feld->GetSpaltenCount() - 1)->Titel = title;
        }
    }
    // Switches the table to fixed contents and fills the first column. The row count comes from
    // the length of the list, so the two agree, and an empty list gives a table without rows.
    // Other columns are left for the test to fill through Inhalte.
    void FixedRows(const QStringList& firstColumn)
    {
        Feld->FesterInhalt = true;
        Feld->SetZeilenAnz(firstColumn.size());
        Feld->Inhalte(0) = firstColumn;
    }

    // Not owned here; valid as long as the field stays in the list that SetUp added it to.
    TZKX_FeldTabelle* Feld = nullptr;
    // Texts of the forms answered, in the order they opened. The list is not cleared between two
    // calls of Run in the same test.
    std::vector<QString> Fragen;
    // The default is no, so a question that a test did not prepare for is declined.
    int Antwort = mrNo;
};

// Runs a table of edits, opening the dialog anew for each one on the same field. Since every round
// is applied, the values of earlier cases stay in the field for the later ones. Cases that click a
// check box toggle it, so their expected 0 or 1 also depends on the state the field had before.
// The order of the table is thus part of the test.
TEST_F(DlgFeldTabelleTest, EachPageWritesItsValueIntoTheField)
{
    // Read returns a double so that flags, enumerations, counts and lengths can all be compared
    // with one expected number.
    struct TCase {
        const char* Name;
        std::function<void(TDlgFeldTabelle&)> Edit;
        std::function<double(const TZKX_FeldTabelle&)> Read;
        double Expected;
    };
    // Lengths are entered in millimetres and expected in tenths, with fractions or without: 2.5
    // becomes 25 and 12 becomes 120. The recording count 7 and the shadow strength 80 are stored
    // unscaled. In Gitter, index 1 belongs to LinieHT, 2 to LinieVA and 3 to LinieVT. Qt ignores
    // click() on a disabled button, so a clicked control must be enabled in the state left by the
    // cases before it.
    const TCase cases[] = {
        {"Horz. Ausrichtung", [](TDlgFeldTabelle& d) { Choose(d.CBHorzAusr, 2); },
         [](const TZKX_FeldTabelle& f) { return f.HorzAusr; }, 2},
        {"feste Zeilenhöhe", [](TDlgFeldTabelle& d) { d.RBInhHoeheFest->click(); },
         [](const TZKX_FeldTabelle& f) { return f.ZeilenHoeheAuto; }, 0},
        {"Zeilenhöhe fest", [](TDlgFeldTabelle& d) { Enter(d.FIInhHoeheFix, 2.5); },
         [](const TZKX_FeldTabelle& f) { return f.ZeilenHoeheFest; }, 25},
        {"Zeilenhöhe max.", [](TDlgFeldTabelle& d) { Enter(d.FIInhHoeheMax, 12.3); },
         [](const TZKX_FeldTabelle& f) { return f.ZeilenHoeheMax; }, 123},
        {"dynamische Breite", [](TDlgFeldTabelle& d) { d.CBDynBreite->click(); },
         [](const TZKX_FeldTabelle& f) { return f.DynBreite; }, 1},
        // Millimetres entered, tenths stored.
        {"Feldabstand horz.", [](TDlgFeldTabelle& d) { Enter(d.IIHorzFeldAbst, 5); },
         [](const TZKX_FeldTabelle& f) { return f.FeldAbstH; }, 50},
        {"Feldabstand vert.", [](TDlgFeldTabelle& d) { Enter(d.IIVertFeldAbst, 12); },
         [](const TZKX_FeldTabelle& f) { return f.FeldAbstV; }, 120},
        {"Textabstand horz.", [](TDlgFeldTabelle& d) { Enter(d.IIHorzTextAbst, 2); },
         [](const TZKX_FeldTabelle& f) { return f.TextAbstH; }, 20},
        {"Textabstand vert.", [](TDlgFeldTabelle& d) { Enter(d.IIVertTextAbst, 3); },
         [](const TZKX_FeldTabelle& f) { return f.TextAbstV; }, 30},
        {"Kopfhöhe", [](TDlgFeldTabelle& d) { Enter(d.FISpKHoeheFix, 4.0); },
         [](const TZKX_FeldTabelle& f) { return f.KopfHoehe; }, 40},
        {"Kopffüllung komplett", [](TDlgFeldTabelle& d) { d.RBSpKFueKomplett->click(); },
         [](const TZKX_FeldTabelle& f) { return f.KopfKomplett; }, 1},
        {"Köpfe aus", [](TDlgFeldTabelle& d) { d.CBSpKAnzeigen->click(); },
         [](const TZKX_FeldTabelle& f) { return f.KopfAnzeigen; }, 0},
        {"fester Inhalt", [](TDlgFeldTabelle& d) { d.RBFesterInhalt->click(); },
         [](const TZKX_FeldTabelle& f) { return f.FesterInhalt; }, 1},
        {"Aufnahmen", [](TDlgFeldTabelle& d) { Enter(d.IIAufnAnz, 7); },
         [](const TZKX_FeldTabelle& f) { return f.AufnAnz; }, 7},
        {"Schatten", [](TDlgFeldTabelle& d) { d.CBInhSchatten->click(); },
         [](const TZKX_FeldTabelle& f) { return f.Schatten; }, 1},
        {"Schatten-Stärke", [](TDlgFeldTabelle& d) { Enter(d.IIInhStaerke, 80); },
         [](const TZKX_FeldTabelle& f) { return f.SchattenStaerke; }, 80},
        {"Schatten-Versatz", [](TDlgFeldTabelle& d) { Enter(d.FIInhVersatz, 0.6); },
         [](const TZKX_FeldTabelle& f) { return f.SchattenVersatz; }, 6},
        {"Zellrahmen", [](TDlgFeldTabelle& d) { d.RBZellRahmen[zrVertieft]->click(); },
         [](const TZKX_FeldTabelle& f) { return f.ZellRahmen; }, zrVertieft},
        {"Zellrahmen-Dicke", [](TDlgFeldTabelle& d) { Enter(d.FIRahmenDicke, 1.2); },
         [](const TZKX_FeldTabelle& f) { return f.ZellRahmenDicke; }, 12},
        {"Zellrahmen-Stil", [](TDlgFeldTabelle& d) { Choose(d.CBRahmenStil, 4); },
         [](const TZKX_FeldTabelle& f) { return f.ZellRahmenStil; }, 4},
        {"Spaltenabstand", [](TDlgFeldTabelle& d) { Enter(d.FIHorzAbstand, 1.5); },
         [](const TZKX_FeldTabelle& f) { return f.SpaltenAbst; }, 15},
        {"Zeilenabstand", [](TDlgFeldTabelle& d) { Enter(d.FIVertAbstand, 0.4); },
         [](const TZKX_FeldTabelle& f) { return f.ZeilenAbst; }, 4},
        {"Zwischenräume ohne Köpfe", [](TDlgFeldTabelle& d) { d.CBZwrSpKoepfe->click(); },
         [](const TZKX_FeldTabelle& f) { return f.ZwrAuchKopf; }, 0},
        {"Trennlinien-Dicke", [](TDlgFeldTabelle& d) { Enter(d.Gitter[1].Dicke, 0.5); },
         [](const TZKX_FeldTabelle& f) { return f.LinieHT.Dicke; }, 5},
        {"vert. Außenlinien aus", [](TDlgFeldTabelle& d) { d.Gitter[2].An->click(); },
         [](const TZKX_FeldTabelle& f) { return f.LinieVA.An; }, 0},
        {"vert. Trennlinien-Stil", [](TDlgFeldTabelle& d) { Choose(d.Gitter[3].Stil, 2); },
         [](const TZKX_FeldTabelle& f) { return f.LinieVT.Stil; }, 2},
        {"Linien ohne Köpfe", [](TDlgFeldTabelle& d) { d.CBAuchSpKoepfe->click(); },
         [](const TZKX_FeldTabelle& f) { return f.LinienAuchKopf; }, 0},
        // "Mit drehen" on the last page changes the field.
        {"Mit drehen", [](TDlgFeldTabelle& d) { d.CBMitDrehen->click(); },
         [](const TZKX_FeldTabelle& f) { return f.MitDrehen; }, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The value is checked twice: inside the steps, to show that the edit reached the field
        // before any button was pressed, and after closing, to show that applying did not set it
        // back.
        EXPECT_TRUE(Run([&](TDlgFeldTabelle& dlg) {
            c.Edit(dlg);
            EXPECT_DOUBLE_EQ(c.Read(*Feld), c.Expected);  // live
            Click(dlg.FraDlgButtons->BtnUebernehmen);
        }));
        EXPECT_DOUBLE_EQ(c.Read(*Feld), c.Expected);
    }
}

// The reverse direction of the page test: 50, 120, 20 and 100 tenths have to appear as 5, 12, 2
// and 10.
TEST_F(DlgFeldTabelleTest, DistancesStoredInTenthsShowInMillimetres)
{
    Feld->FeldAbstH = 50;
    Feld->FeldAbstV = 120;
    Feld->TextAbstH = 20;
    Feld->TextAbstV = 100;
    Run([&](TDlgFeldTabelle& dlg) {
        EXPECT_EQ(dlg.IIHorzFeldAbst->GetValue(), 5);
        EXPECT_EQ(dlg.IIVertFeldAbst->GetValue(), 12);
        EXPECT_EQ(dlg.IIHorzTextAbst->GetValue(), 2);
        EXPECT_EQ(dlg.IIVertTextAbst->GetValue(), 10);
        // Loading the values must not count as a change, so the apply button is still disabled
        // right after opening.
        EXPECT_FALSE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled());
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    });
}

// Goes through the four combinations of shown and automatic. The panel for the fixed height is
// enabled in one of them, shown without automatic, while the surrounding head panel follows the
// shown flag alone.
TEST_F(DlgFeldTabelleTest, HeadHeightInputIsEnabledWhenHeadsAreShownWithAFixedHeight)
{
    for (const bool anzeigen : {false, true}) {
        for (const bool automatisch : {false, true}) {
            SCOPED_TRACE(testing::Message() << "shown " << anzeigen << " auto " << automatisch);
            // Both flags are written before the dialog opens, because the test looks at the state
            // the controls are given on loading. Nothing is edited, and the dialog is discarded.
            Feld->KopfAnzeigen = anzeigen;
            Feld->KopfHoeheAuto = automatisch;
            Run([&](TDlgFeldTabelle& dlg) {
                EXPECT_EQ(dlg.PnSpKoepfe->Enabled(), anzeigen);
                EXPECT_EQ(dlg.PnSpKHoeheFix->Enabled(), anzeigen && !automatisch);
                Click(dlg.FraDlgButtons->BtnVerwerfen);
            });
        }
    }
}

// Follows the column count through 1, 2, 3, a declined removal and a confirmed one back to 2. The
// remove button is disabled while a single column is left, so a table cannot lose its last one
// here.
TEST_F(DlgFeldTabelleTest, ColumnsAreAddedAndRemovedOnlyAfterConfirmation)
{
    Run([&](TDlgFeldTabelle& dlg) {
        EXPECT_FALSE(dlg.BtnSpEntfernen->isEnabled());  // one column
        dlg.PageControl1->setCurrentWidget(dlg.TSSpalten);
        dlg.BtnSpHinzufuegen->click();
        EXPECT_TRUE(dlg.BtnSpEntfernen->isEnabled());
        EXPECT_EQ(dlg.GBSpalte->title(), QStringLiteral("Spalte 2"));
        EXPECT_EQ(dlg.SGSpalten->columnCount(), 2);
        // A new column becomes the current one and its title box takes the focus, which is why the
        // text typed next names column 2.
        EXPECT_EQ(dlg.focusWidget(), dlg.EdtTitel);
        QTest::keyClicks(dlg.EdtTitel, QStringLiteral("Dauer"));
        dlg.BtnSpHinzufuegen->click();
        EXPECT_EQ(Feld->GetSpaltenCount(), 3);
        // The third column is untitled, the second titled.
        Antwort = mrNo;
        // The third column, just added, is current, so the question is about that one. The answer
        // no has to leave all three in place.
        dlg.BtnSpEntfernen->click();
        EXPECT_EQ(Feld->GetSpaltenCount(), 3);
        // Cell index 1 is the second column, the one titled Dauer, so the confirmed removal hits
        // the middle and not the end.
        dlg.SGSpalten->setCurrentCell(0, 1);
        Antwort = mrYes;
        dlg.BtnSpEntfernen->click();
        EXPECT_EQ(Feld->GetSpaltenCount(), 2);
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    ASSERT_EQ(Fragen.size(), 2u);
    // The title stands in brackets between two spaces. Without a title the brackets go as well and
    // both spaces remain, hence the double space before the line break.
    EXPECT_EQ(Fragen[0], QStringLiteral("Spalte löschen?\nSoll die Spalte 3  \nwirklich gelöscht werden?"));
    EXPECT_EQ(Fragen[1],
              QStringLiteral("Spalte löschen?\nSoll die Spalte 2 (Dauer) \nwirklich gelöscht werden?"));
    EXPECT_EQ(Feld->GetSpalte(0)->Titel, QStringLiteral("Titel"));
    // The untitled column that used to be third has moved up to index 1.
    EXPECT_EQ(Feld->GetSpalte(1)->Titel, QString());
}

// Moves sections through the headers, as dragging would. A header move by itself changes just the
// visual order in Qt, so the test asks for two things: the model is reordered, and the header is
// back in its natural order with the cells refilled from the model.
TEST_F(DlgFeldTabelleTest, MovedColumnsAndRowsGoIntoTheModelAndTheGridsShowTheNewOrder)
{
    AddColumns({QStringLiteral("B"), QStringLiteral("C")});
    FixedRows({QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")});
    // The third column gets texts of its own, so it can be seen whether contents travel with their
    // column. Column B is left without any.
    Feld->Inhalte(2) = QStringList{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")};
    Run([&](TDlgFeldTabelle& dlg) {
        dlg.PageControl1->setCurrentWidget(dlg.TSSpalten);
        // Titel, B, C becomes C, Titel, B. The group box then names column 1, the new place of the
        // dragged column.
        dlg.SGSpalten->horizontalHeader()->moveSection(2, 0);  // "C" dragged to the front
        EXPECT_EQ(Feld->GetSpalte(0)->Titel, QStringLiteral("C"));
        EXPECT_EQ(Feld->GetSpalte(1)->Titel, QStringLiteral("Titel"));
        EXPECT_EQ(Feld->GetSpalte(2)->Titel, QStringLiteral("B"));
        EXPECT_EQ(dlg.GBSpalte->title(), QStringLiteral("Spalte 1"));
        for (int i = 0; i < 3; ++i) {
            // Logical and visual index must agree again. If the header kept its own move, the
            // order would be applied twice, once by the model and once by the view.
            EXPECT_EQ(dlg.SGSpalten->horizontalHeader()->logicalIndex(i), i);
            EXPECT_EQ(dlg.SGSpalten->item(0, i)->text(), Feld->GetSpalte(i)->Titel);
        }
        dlg.PageControl1->setCurrentWidget(dlg.TSInhalte);
        EXPECT_EQ(dlg.SGInhalte->horizontalHeaderItem(0)->text(), QStringLiteral("C"));
        EXPECT_EQ(dlg.SGInhalte->item(0, 0)->text(), QStringLiteral("c1"));
        // Moving row index 0 to 2 turns r1, r2, r3 into r2, r3, r1. The row is moved in all
        // columns together, so c1 ends up last as well, and the row headers still count 1, 2, 3.
        dlg.SGInhalte->verticalHeader()->moveSection(0, 2);  // row 1 dragged to the end
        EXPECT_EQ(Feld->GetInhalte(1),
                  (QStringList{QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r1")}));
        EXPECT_EQ(Feld->GetInhalte(0),
                  (QStringList{QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c1")}));
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(dlg.SGInhalte->verticalHeader()->logicalIndex(r), r);
            EXPECT_EQ(dlg.SGInhalte->item(r, 1)->text(), Feld->GetInhalte(1)[r]);
            EXPECT_EQ(dlg.SGInhalte->verticalHeaderItem(r)->text(), QString::number(r + 1));
        }
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_EQ(Feld->GetSpalte(0)->Titel, QStringLiteral("C"));
    EXPECT_EQ(Feld->GetInhalte(1)[2], QStringLiteral("r1"));
}

// Edits made on the columns page have to be visible when the contents page is opened, without
// applying in between. The text x stays in its cell although the column was renamed and another
// one added.
TEST_F(DlgFeldTabelleTest, RenamedAndAddedColumnsShowInTheContentsGrid)
{
    FixedRows({QStringLiteral("x")});
    Run([&](TDlgFeldTabelle& dlg) {
        dlg.PageControl1->setCurrentWidget(dlg.TSSpalten);
        dlg.EdtTitel->setFocus();
        // Selecting the old title first makes the typed text replace it instead of being added to
        // it.
        dlg.EdtTitel->selectAll();
        QTest::keyClicks(dlg.EdtTitel, QStringLiteral("Name"));
        dlg.BtnSpHinzufuegen->click();
        QTest::keyClicks(dlg.EdtTitel, QStringLiteral("Dauer"));
        dlg.PageControl1->setCurrentWidget(dlg.TSInhalte);
        // Inside the steps a failed ASSERT leaves just the lambda; Run then goes on and returns
        // without a button having been clicked.
        ASSERT_EQ(dlg.SGInhalte->columnCount(), 2);
        EXPECT_EQ(dlg.SGInhalte->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        EXPECT_EQ(dlg.SGInhalte->horizontalHeaderItem(1)->text(), QStringLiteral("Dauer"));
        EXPECT_EQ(dlg.SGInhalte->item(0, 0)->text(), QStringLiteral("x"));
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    });
}

// Walks the row count from 0 to 1 and back to 0. The grid and the remove button follow it in both
// directions, and the row count in the field is already right while the dialog is open.
TEST_F(DlgFeldTabelleTest, FixedContentsWithoutRowsShowTheGridDisabledUntilARowIsAdded)
{
    FixedRows({});
    Run([&](TDlgFeldTabelle& dlg) {
        dlg.PageControl1->setCurrentWidget(dlg.TSInhalte);
        EXPECT_FALSE(dlg.SGInhalte->isEnabled());
        EXPECT_FALSE(dlg.BtnZeEntfernen->isEnabled());
        dlg.BtnZeHinzufuegen->click();
        EXPECT_TRUE(dlg.SGInhalte->isEnabled());
        EXPECT_TRUE(dlg.BtnZeEntfernen->isEnabled());
        EXPECT_EQ(Feld->ZeilenAnz, 1);
        Antwort = mrYes;
        dlg.BtnZeEntfernen->click();
        EXPECT_EQ(Feld->ZeilenAnz, 0);
        EXPECT_FALSE(dlg.SGInhalte->isEnabled());
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    // Removing the row asked once; adding it asked nothing.
    ASSERT_EQ(Fragen.size(), 1u);
    EXPECT_EQ(Fragen[0], QStringLiteral("Spalte löschen?\nSoll die Zeile 1  \nwirklich gelöscht werden?"));
}

// Covers both ways a typed cell text can reach the field: through the timer while the dialog is
// open, and through applying while the timer is still running.
TEST_F(DlgFeldTabelleTest, TypedCellTextGoesInHalfASecondAfterTheLastKeyOrWhenTheDialogCloses)
{
    for (const bool warten : {true, false}) {
        SCOPED_TRACE(warten ? "waiting" : "closing at once");
        // Empties the cell again for the second round; otherwise Neu from the first would still be
        // there and the check after closing would prove nothing.
        FixedRows({QString()});
        EXPECT_TRUE(Run([&](TDlgFeldTabelle& dlg) {
            dlg.PageControl1->setCurrentWidget(dlg.TSInhalte);
            dlg.SGInhalte->setFocus();
            dlg.SGInhalte->setCurrentCell(0, 0);
            dlg.SGInhalte->editItem(dlg.SGInhalte->item(0, 0));
            // Editing an item makes the grid create a line edit below itself, which findChild
            // reaches because it searches recursively.
            auto* editor = dlg.SGInhalte->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, QStringLiteral("Neu"));
            EXPECT_TRUE(dlg.Timer1->isActive());
            EXPECT_EQ(Feld->GetInhalte(0)[0], QString());  // not yet
            if (warten) {
                // 700 ms leaves a margin beyond the half second, so the timer has fired and
                // stopped by then.
                QTest::qWait(700);
                EXPECT_FALSE(dlg.Timer1->isActive());
                EXPECT_EQ(Feld->GetInhalte(0)[0], QStringLiteral("Neu"));
            }
            Click(dlg.FraDlgButtons->BtnUebernehmen);
        }));
        EXPECT_EQ(Feld->GetInhalte(0)[0], QStringLiteral("Neu"));
    }
}

// The stored colour is none of the 16 named ones, so the list carries it as an extra item at index
// 16, with the entry for more colours behind it at 17. Cancelling the colour dialog has to lead
// from 17 back to 16 with the colour unchanged.
TEST_F(DlgFeldTabelleTest, MoreColoursCancelledKeepsTheColumnsColourAndItsItem)
{
    TFontInfo& info = Feld->GetSpalte(0)->InhFont;
    info.FontColor = 0x123456;
    info.UseColor = true;
    Run([&](TDlgFeldTabelle& dlg) {
        QComboBox* farben = dlg.SpInhalt.CBFarbListe;
        ASSERT_EQ(farben->count(), 18);  // 16 named, the extra one, "Weitere Farben ..."
        EXPECT_EQ(farben->currentIndex(), 16);
        EXPECT_EQ(farben->itemText(17), QStringLiteral("Weitere Farben ..."));
        Antwort = 0;  // the colour dialog cancelled
        Choose(farben, 17);
        EXPECT_EQ(farben->currentIndex(), 16);
        EXPECT_EQ(info.FontColor, 0x123456);
        // A named colour is taken from the item's data directly, without opening the colour
        // dialog, so one form is recorded in total.
        Choose(farben, 0);
        EXPECT_EQ(info.FontColor, farben->itemData(0).value<TColor>());
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_EQ(Fragen.size(), 1u);
}

// The style box is filled for the chosen face, so changing the face could lose the style. Bold and
// italic have to survive two changes, in the field as well as in the box.
TEST_F(DlgFeldTabelleTest, AFaceChangeKeepsTheStoredStyleBits)
{
    FillTrueTypeFontList();  // as at the program's start
    TFontInfo& info = Feld->GetSpalte(0)->KopfFont;
    info.FontName = QStringLiteral("Liberation Sans");
    info.FontStyle = fsBold | fsItalic;
    info.UseName = info.UseStyle = true;
    Run([&](TDlgFeldTabelle& dlg) {
        QComboBox* namen = dlg.SpKopf.CBName;
        QComboBox* stile = dlg.SpKopf.CBStil;
        // The style is compared through the item's data, which holds the style bits, because the
        // position in the list may differ between faces.
        EXPECT_EQ(stile->currentData().toInt(), fsBold | fsItalic);
        const int andere = namen->findText(QStringLiteral("DejaVu Sans Mono"));
        // findText gives -1 for a missing font, so the steps stop here if DejaVu Sans Mono is not
        // installed.
        ASSERT_GE(andere, 0);
        Choose(namen, andere);
        EXPECT_EQ(info.FontName, QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(info.FontStyle, fsBold | fsItalic);
        EXPECT_EQ(stile->currentData().toInt(), fsBold | fsItalic);
        Choose(namen, namen->findText(QStringLiteral("Liberation Serif")));
        EXPECT_EQ(stile->currentData().toInt(), fsBold | fsItalic);
        EXPECT_EQ(info.FontStyle, fsBold | fsItalic);
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
}

}  // namespace
