// The collection field dialog and its contents dialog: each control loads
// and writes its value, opening changes nothing, the item table writes the
// live field at once and "&Verwerfen" restores it.

#include "dialogs/DlgFeldSInhalte.h"
#include "dialogs/DlgFeldSammel.h"
#include "dialogs/FeldDialoge.h"
#include "dialogs/FraDlgButtons.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "lib/widgets/ZorPanel.h"
#include "media/DataID.h"
#include "model/FeldSammel.h"
#include "model/tests/FeldRecord.h"
#include "platform/rtl/CodePage.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

// Provides one collection field on the front page and ways to run either the field dialog or its
// contents dialog on it. As both dialogs write into the live field, the tests can read Feld
// between two steps.
class DlgFeldSammelTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The data items have to be listed before a test looks one up with FindDataID or opens the
        // contents dialog, which offers them.
        BuildDataIDList();
        auto feld = std::make_unique<TFeldSammel>(Front(), 300, 1700, nullptr);
        feld->Width = 800;
        feld->Height = 400;
        feld->IsNew = false;
        feld->RecalcRect();
        // Taken before the move that makes the field list the owner. The pointer is valid as long
        // as the list holds the field.
        Feld = feld.get();
        Felder().Add(std::move(feld));
    }
    void TearDown() override
    {
        // The source is set for all dialogs and not just for one, so it is cleared here, before
        // the base class takes down what the test was using.
        SetDlgAutoUpdateSource(nullptr);
        DialogFixture::TearDown();
    }

    // Every modal form goes to Steps, which leaves it with a result.
    bool Run(const std::function<void(QDialog& form)>& steps, int page = -1)
    {
        // The steps see each form that opens, message boxes and sub-dialogs included, and have to
        // leave each one themselves.
        Answer(steps);
        return TDlgFeldSammel::Execute(*Feld, *Preview, page);
    }
    // Opens the contents dialog directly, without the field dialog around it. Any other form that
    // appears is answered with mrYes, so a test can press a delete button without dealing with its
    // question.
    bool RunInhalte(const std::function<void(TDlgFeldSInhalte& dlg)>& steps)
    {
        Answer([&](QDialog& form) {
            if (auto* dlg = dynamic_cast<TDlgFeldSInhalte*>(&form)) {
                steps(*dlg);
            } else {
                form.done(mrYes);  // the confirmation messages
            }
        });
        return TDlgFeldSInhalte::Execute(*Feld, *Preview);
    }
    // A value the user entered: shown, then reported.
    template <typename Input, typename Value>
    static void Enter(Input* input, Value value)
    {
        // Set first and reported second, so the handler finds the new value in the input.
        input->SetValue(value);
        input->OnChangeValue(input);
    }
    // Ends the form with the result itself instead of clicking a button: mrYes makes Execute
    // return true and keeps the changes, mrNo returns false and restores the field.
    static void Leave(QDialog& form, bool uebernehmen) { form.done(uebernehmen ? mrYes : mrNo); }

    TFeldSammel* Feld = nullptr;
};

}  // namespace

TEST_F(DlgFeldSammelTest, OpeningLoadsEveryControlAndChangesNothing)
{
    Feld->AufnAnz = 4;
    Feld->AufnAbst = 35;
    Feld->TrennLinie = true;
    Feld->TrennerDicke = 12;
    Feld->TrennerLaenge = 100;
    Feld->TrennerStil = 3;
    Feld->TrennerAusr = 2;
    Feld->RahmenArt = saText;
    Feld->RahmenDicke = 25;
    Feld->FuellArt = saOhne;
    // Chosen because it does not survive the slider: 128 of 255 is shown as 50, and 50 written
    // back would be 127. A dialog that wrote while loading would therefore change the record.
    Feld->FuellAlpha = 128;
    const QByteArray before = FeldRecord(*Feld);
    EXPECT_FALSE(Run([&](QDialog& form) {
        auto& dlg = static_cast<TDlgFeldSammel&>(form);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Eigenschaften des Sammel-Feldes:"));
        EXPECT_EQ(dlg.IIAufnAnz->GetValue(), 4);
        EXPECT_DOUBLE_EQ(dlg.FIAufnAbst->GetValue(), 3.5);
        EXPECT_TRUE(dlg.CBTrennLinie->isChecked());
        EXPECT_TRUE(dlg.PnTrennerInfos->Enabled());
        EXPECT_DOUBLE_EQ(dlg.FITrennerDicke->GetValue(), 1.2);
        EXPECT_EQ(dlg.IITrennerLaenge->GetValue(), 100);
        EXPECT_EQ(dlg.CBTrennerStil->currentIndex(), 3);
        EXPECT_EQ(dlg.CBTrennerAusr->currentIndex(), 2);
        EXPECT_FALSE(dlg.PnTrennerAusr->Enabled()) << "a line of the full width has no alignment";
        EXPECT_TRUE(dlg.RBRahmen[2]->isChecked());
        EXPECT_TRUE(dlg.PnRahmen->Enabled());
        EXPECT_DOUBLE_EQ(dlg.FIRahmenDicke->GetValue(), 2.5);
        EXPECT_TRUE(dlg.RBFuellung[0]->isChecked());
        EXPECT_FALSE(dlg.PnFuellung->Enabled());
        EXPECT_EQ(dlg.TBFuellungAlpha->Position(), 50);
        // Compared while the dialog is still open. After mrNo the restore would hide a value
        // written during loading.
        EXPECT_EQ(FeldRecord(*Feld), before) << "loading wrote nothing new into the field";
        EXPECT_FALSE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled());
        Leave(form, false);
    }));
    EXPECT_EQ(FeldRecord(*Feld), before);
}

TEST_F(DlgFeldSammelTest, EachControlWritesItsValue)
{
    EXPECT_TRUE(Run([&](QDialog& form) {
        auto& dlg = static_cast<TDlgFeldSammel&>(form);
        Enter(dlg.IIAufnAnz, 2);
        Enter(dlg.FIAufnAbst, 4.5);
        dlg.CBTrennLinie->click();
        EXPECT_TRUE(dlg.PnTrennerInfos->Enabled());
        Enter(dlg.FITrennerDicke, 0.7);
        // At the full width of 100 there is nothing to align, so the panel is off. A length of 99
        // already brings it back.
        Enter(dlg.IITrennerLaenge, 100);
        EXPECT_FALSE(dlg.PnTrennerAusr->Enabled());
        Enter(dlg.IITrennerLaenge, 99);
        EXPECT_TRUE(dlg.PnTrennerAusr->Enabled());
        dlg.CBTrennerStil->setCurrentIndex(4);
        dlg.CBTrennerAusr->setCurrentIndex(0);
        dlg.RBRahmen[1]->click();
        EXPECT_TRUE(dlg.PnRahmen->Enabled());
        Enter(dlg.FIRahmenDicke, 1.5);
        dlg.RBFuellung[3]->click();
        EXPECT_TRUE(dlg.PnFuellung->Enabled());
        dlg.TBFuellungAlpha->SetPosition(100);
        EXPECT_EQ(Feld->FuellAlpha, 255);
        // Half of 255 is 127.5, and the fraction is dropped, so the field gets 127.
        dlg.TBFuellungAlpha->SetPosition(50);
        EXPECT_EQ(Feld->FuellAlpha, 127);
        // Turning the frame off only disables its panel. The thickness of 1.5 mm entered before
        // stays in the field, as the 15 checked at the end shows.
        dlg.RBRahmen[0]->click();
        EXPECT_FALSE(dlg.PnRahmen->Enabled());
        EXPECT_TRUE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled());
        Leave(form, true);
    }));
    EXPECT_EQ(Feld->AufnAnz, 2);
    EXPECT_EQ(Feld->AufnAbst, 45);
    EXPECT_TRUE(Feld->TrennLinie);
    EXPECT_EQ(Feld->TrennerDicke, 7);
    EXPECT_EQ(Feld->TrennerLaenge, 99);
    EXPECT_EQ(Feld->TrennerStil, 4);
    EXPECT_EQ(Feld->TrennerAusr, 0);
    EXPECT_EQ(Feld->RahmenArt, saOhne);
    EXPECT_EQ(Feld->RahmenDicke, 15);
    EXPECT_EQ(Feld->FuellArt, saGroesse);
    EXPECT_EQ(Feld->FuellAlpha, 127);
}

// A field without an area has no position to edit. Its page is hidden, and asking for this page,
// as done here with 3, has to open the first one instead.
TEST_F(DlgFeldSammelTest, AFieldWithoutAreaHasNoPositionPage)
{
    TFeldSammel loose(nullptr, 0, 0, nullptr);
    Answer([](QDialog& form) {
        auto& dlg = static_cast<TDlgFeldSammel&>(form);
        EXPECT_FALSE(dlg.PageControl1->isTabVisible(3));
        EXPECT_EQ(dlg.PageControl1->currentIndex(), 0);
        form.done(mrNo);
    });
    TDlgFeldSammel::Execute(loose, *Preview, 3);
}

// The first part edits one item cell by cell and reads the field after each edit. The second part
// fills the table from the film set and discards it. Columns used here: 0 data item, 1 its style,
// 2 caption, 4 separator, 5 width.
TEST_F(DlgFeldSammelTest, TheContentsTableWritesTheFieldAtOnceAndVerwerfenRestoresIt)
{
    // An empty list: one disabled row; adding an item enables it.
    EXPECT_TRUE(RunInhalte([&](TDlgFeldSInhalte& dlg) {
        EXPECT_FALSE(dlg.SGInfos->isEnabled());
        EXPECT_EQ(dlg.SGInfos->rowCount(), 1);
        EXPECT_EQ(dlg.SGInfos->item(0, 0)->text(), QStringLiteral("<Keine Angabe>"));
        EXPECT_FALSE(dlg.BtnInfosLoeschen->isEnabled());
        dlg.BtnInfoNeu->click();
        EXPECT_TRUE(dlg.SGInfos->isEnabled());
        EXPECT_EQ(dlg.SGInfos->rowCount(), 1);
        EXPECT_TRUE(dlg.CBDatenQuelle->isVisible()) << "the data item list over the first cell";
        const int titel = dlg.CBDatenQuelle->findText(QStringLiteral("Aufnahme-Titel"));
        ASSERT_GE(titel, 0);
        dlg.CBDatenQuelle->setCurrentIndex(titel);
        // Changing the index does not emit activated, so the user's choice is reported by hand.
        emit dlg.CBDatenQuelle->activated(titel);
        ASSERT_EQ(Feld->Infos.size(), 1u) << "in the field at once";
        EXPECT_EQ(Feld->Infos[0]->DatenID, FindDataID(0xF201));
        // Its width: 12 typed is 120, "Automatisch" 0.
        dlg.SGInfos->setCurrentCell(0, 5);
        // Cleared first, so the typed digits do not join text that is already there. The width is
        // in millimetres and stored in tenths, which makes 12 into 120.
        dlg.CBBreite->lineEdit()->setText(QString());
        QTest::keyClicks(dlg.CBBreite->lineEdit(), QStringLiteral("12"));
        EXPECT_EQ(Feld->Infos[0]->MaxBreite, 120);
        EXPECT_EQ(dlg.SGInfos->item(0, 5)->text(), QStringLiteral("12 mm"));
        // The caption is typed into its cell.
        dlg.SGInfos->item(0, 2)->setText(QStringLiteral("T: "));
        EXPECT_EQ(Feld->Infos[0]->Beschriftung, QStringLiteral("T: "));
        // The separator and the style.
        dlg.SGInfos->setCurrentCell(0, 4);
        const int komma = dlg.CBTrenner->findText(QStringLiteral(","));
        emit dlg.CBTrenner->activated(komma);
        EXPECT_EQ(Feld->Infos[0]->TrennZeichen, QStringLiteral(","));
        dlg.SGInfos->setCurrentCell(0, 1);
        emit dlg.CBAttr->activated(2);
        EXPECT_EQ(Feld->Infos[0]->DatenAttr, 2);
        dlg.done(mrYes);
    }));

    // "Standard: Film-Infos" appends its rows; the empty first row stays and is not written.
    Feld->ClearInfos();
    const QByteArray empty = FeldRecord(*Feld);
    EXPECT_FALSE(RunInhalte([&](TDlgFeldSInhalte& dlg) {
        dlg.BtnInfosFilm->click();
        // The empty row that was there plus 17 appended ones make 18.
        EXPECT_EQ(dlg.SGInfos->rowCount(), 18);
        EXPECT_EQ(dlg.SGInfos->item(0, 0)->text(), QStringLiteral("<Keine Angabe>"));
        size_t known = 0;
        for (int row = 1; row < 18; ++row) {
            known += dlg.SGInfos->item(row, 0)->text() != QStringLiteral("<Keine Angabe>") ? 1 : 0;
        }
        // One of the 17 rows may lack its data item, so the test asks for at least 16 and then
        // expects the field to hold exactly as many items as there are filled rows.
        EXPECT_GE(known, 16u);
        EXPECT_EQ(Feld->Infos.size(), known) << "the rows with a data item";
        EXPECT_EQ(Feld->Infos[1]->Beschriftung, QStringLiteral("O: "));
        EXPECT_EQ(Feld->Infos[1]->BeschrAttr, 2);
        EXPECT_EQ(Feld->Infos[1]->DatenAttr, 3);
        dlg.done(mrNo);
    }));
    EXPECT_EQ(FeldRecord(*Feld), empty) << "\"Verwerfen\" restores the items exactly";
}

// Moves, inserts and removes rows while one of them refers to a data item that is not in the list.
// That item has to keep its number and caption through all of it.
TEST_F(DlgFeldSammelTest, RowsMoveInsertAndGoAndMissingItemsStay)
{
    Feld->AddInfo(FindDataID(0xF201), 0, QString(), 0, QStringLiteral(" "), 0);
    Feld->AddInfo(FindDataID(0xF305), 0, QString(), 0, QStringLiteral(" "), 0);
    TSammelInfo missing;
    // Only the number is set, with no data item behind it. The table says so in the cell, yet the
    // row still counts as an entry and is written, unlike a row marked "<Keine Angabe>".
    missing.DatenIDNr = 0xF1F2;
    missing.Beschriftung = QStringLiteral("X");
    Feld->AddInfoCopy(missing);
    EXPECT_TRUE(RunInhalte([&](TDlgFeldSInhalte& dlg) {
        EXPECT_EQ(dlg.SGInfos->item(2, 0)->text(), QStringLiteral("Keine Daten-Quelle!"));
        dlg.SGInfos->setCurrentCell(2, 0);
        dlg.findChild<QAction*>(QStringLiteral("MI_InfoBegin"))->trigger();
        ASSERT_EQ(Feld->Infos.size(), 3u);
        EXPECT_EQ(Feld->Infos[0]->DatenIDNr, 0xF1F2) << "kept, moved to the top";
        EXPECT_EQ(Feld->Infos[0]->Beschriftung, QStringLiteral("X"));
        // Insert before the last row.
        dlg.SGInfos->setCurrentCell(2, 0);
        dlg.findChild<QAction*>(QStringLiteral("MI_InfoInsert"))->trigger();
        EXPECT_EQ(dlg.SGInfos->rowCount(), 4);
        EXPECT_EQ(dlg.SGInfos->item(2, 0)->text(), QStringLiteral("<Keine Angabe>"));
        EXPECT_EQ(Feld->Infos.size(), 3u) << "a row without data item is not written";
        // Remove the selected row, confirmed.
        dlg.SGInfos->setCurrentCell(3, 0);
        dlg.BtnInfosLoeschen->click();
        EXPECT_EQ(dlg.SGInfos->rowCount(), 3);
        EXPECT_EQ(Feld->Infos.size(), 2u);
        dlg.BtnInfosLeeren->click();
        EXPECT_FALSE(dlg.SGInfos->isEnabled());
        EXPECT_TRUE(Feld->Infos.empty());
        dlg.done(mrYes);
    }));
}

// The contents dialog is opened from within the field dialog, so the handler is entered a second
// time while the first call still waits in the button's click.
TEST_F(DlgFeldSammelTest, TheContentsButtonOpensTheTableOnTheLiveField)
{
    Feld->AddInfo(FindDataID(0xF201), 0, QString(), 0, QStringLiteral(" "), 0);
    bool inhalte = false;
    Answer([&](QDialog& form) {
        if (auto* table = dynamic_cast<TDlgFeldSInhalte*>(&form)) {
            inhalte = true;
            EXPECT_EQ(table->SGInfos->item(0, 0)->text(), QStringLiteral("Aufnahme-Titel"));
            table->done(mrYes);
            // Leaves before the cast below, which holds only for the field dialog.
            return;
        }
        auto& dlg = static_cast<TDlgFeldSammel&>(form);
        EXPECT_FALSE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled());
        dlg.BtnInhalte->click();
        // The button was disabled a moment ago, so confirming the contents dialog counts as a
        // change in the field dialog too.
        EXPECT_TRUE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled()) << "after \"Übernehmen\" there";
        form.done(mrYes);
    });
    EXPECT_TRUE(TDlgFeldSammel::Execute(*Feld, *Preview, 0));
    EXPECT_TRUE(inhalte);
}

// Checks which font, text and size a separator is shown with. Symbol characters get 12 points
// everywhere, plain characters 10 points on their own and 12 in the list.
TEST_F(DlgFeldSammelTest, SeparatorsAreShownAsTheirGlyphs)
{
    // Builds the expected glyph from one byte through the same code page and font mapping as the
    // program, so the table can name characters by their codes.
    const auto wingdings = [](int code) {
        return MapSymbolFont(QStringLiteral("Wingdings"),
                             AnsiToUnicode(QByteArray(1, static_cast<char>(code))));
    };
    const struct {
        int Code;
        bool InList;
        TSymbolText Shown;
        int Points;
    } cases[] = {
        {182, false, wingdings(195), 12},  // the pilcrow as Wingdings' character 195
        {182, true, wingdings(195), 12},
        {108, false, wingdings(108), 12},  // the symbol set in Wingdings
        {131, false, wingdings(131), 12},
        {44, false, {QString(), QStringLiteral(",")}, 10},
        {44, true, {QString(), QStringLiteral(",")}, 12},
        {166, false, {QString(), QStringLiteral("¦")}, 10},
    };
    for (const auto& c : cases) {
        // The code is cast to char first, since codes above 127 are meant as single bytes of the
        // code page.
        const TTrennerGlyph glyph =
            TrennerGlyph(AnsiToUnicode(QByteArray(1, static_cast<char>(c.Code))), c.InList);
        EXPECT_EQ(glyph.Face, c.Shown.Face) << c.Code;
        EXPECT_EQ(glyph.Text, c.Shown.Text) << c.Code;
        EXPECT_EQ(glyph.Points, c.Points) << c.Code;
    }
}

// The series set depends on the options named in the database. With version 4 loaded, the name
// given to picture option 4 must not add an item.
TEST_F(DlgFeldSammelTest, TheSeriesSetWithAZflDatabaseAddsTheSymbolsOfItsNamedOptions)
{
    TMediaContext& media = MediaContext();
    media.Verbindung.gZFLVorhanden = true;
    media.Verbindung.gZFL4Geladen = true;  // a ZFL database of version 4
    media.ZflOptionen.gBildOptName[2] = QStringLiteral("Farbig");
    media.ZflOptionen.gBildOptName[4] = QStringLiteral("Nur mit Version 5");
    media.ZflOptionen.gTonOptName[1] = QStringLiteral("Dolby");
    // SetUp built the list before the database settings were made, so it has to be built again for
    // them to count.
    BuildDataIDList();
    EXPECT_TRUE(RunInhalte([&](TDlgFeldSInhalte& dlg) {
        EXPECT_TRUE(dlg.BtnInfosSerien->isEnabled());
        dlg.BtnInfosSerien->click();
        QList<int> ids;
        for (const auto& info : Feld->Infos) {
            ids.append(info->DatenIDNr);
        }
        const QList<int> expected{0xF201, 0xF302, 0xF305, 0xF306, 0xF307, 0xF308, 0xF304,
                                  0xF311, 0xF314, 0xF315, 0xF30A, 0xF30B, 0xF212, 0xF214,
                                  0xF216, 0xF21A, 0xF222, 0xF224, 0xF226, 0xF228};
        // Compares the whole list in order, so a missing, an extra or a misplaced item fails.
        EXPECT_EQ(ids, expected);
        dlg.done(mrYes);
    }));
}

// In real modal runs: the field dialog stays open while its contents dialog
// runs and after it, and its "Übernehmen" keeps the items chosen there.
TEST_F(DlgFeldSammelTest, TheFieldDialogOutlivesTheModalRunOfItsContentsDialog)
{
    // Takes away the handler of the fixture, so the dialogs run their own event loops and a timer
    // has to operate them.
    SetModalAnswerer(nullptr);
    int step = 0;
    QTimer driver;
    driver.setInterval(10);
    // Each tick looks at the modal window in front and acts only if it is the one the current step
    // waits for. Ticks in between, even with no modal window, do nothing.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (step == 0 && dynamic_cast<TDlgFeldSammel*>(modal)) {
            // The step is advanced before the action, so a tick that arrives during the action
            // cannot start it again.
            ++step;
            // Queued, so that the timer's slot returns first. A direct click would run the
            // contents dialog inside the slot, and Qt does not fire a timer again while its own
            // event is still being handled.
            QMetaObject::invokeMethod(static_cast<TDlgFeldSammel*>(modal)->BtnInhalte, "click",
                                      Qt::QueuedConnection);
        } else if (step == 1 && dynamic_cast<TDlgFeldSInhalte*>(modal)) {
            ++step;
            auto* table = static_cast<TDlgFeldSInhalte*>(modal);
            table->BtnInfosFilm->click();
            table->BtnUebernehmen->click();
        } else if (step == 2 && dynamic_cast<TDlgFeldSammel*>(modal)) {
            ++step;
            auto* dlg = static_cast<TDlgFeldSammel*>(modal);
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_TRUE(dlg->FraDlgButtons->BtnUebernehmen->isEnabled());
            dlg->done(mrYes);
        }
    });
    driver.start();
    EXPECT_TRUE(TDlgFeldSammel::Execute(*Feld, *Preview, 0));
    driver.stop();
    // All three stages were reached: the field dialog, its contents dialog, and the field dialog
    // once more.
    EXPECT_EQ(step, 3);
    EXPECT_GE(Feld->Infos.size(), 16u);
}
