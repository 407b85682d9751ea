// The text field dialog: the source tabs and their data items, the
// recording options and their separator rules, each control's value in and
// out of the field, the delayed repaint after typing, the size box and the
// rich-text tool bar with the font dialog.

#include "dialogs/DlgFeldText.h"
#include "dialogs/DlgRichEditFont.h"
#include "dialogs/FeldDialoge.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "dialogs/FraSchrift.h"
#include "dialogs/FraTextInfos.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/MyRichEdit.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/PromptEditing.h"
#include "lib/widgets/ZorColorBox.h"
#include "media/DataID.h"
#include "model/FeldText.h"
#include "resources/help/HelpContexts.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

// Opens the text field dialog on a real TFeldText and drives it with clicks, keystrokes and direct
// calls of its handlers, comparing controls and field while the dialog is open and again after it
// has closed. SetUp creates the field, a test gives it its starting values, and Run hands the open
// dialog to the steps, which end with Confirm or Leave. Changes go into the field at once;
// confirming keeps them and leaving takes them back, so checks after Run tell the two apart. Forms
// opened on top of the dialog go to NestedAnswer, which has to be set before Run.
constexpr int kAufnTitel = 0xF201;
constexpr int kKategorie = 0xF202;
constexpr int kKassTitel = 0xF104;

// Holds one text field on the front page, the helpers that type and click, and the answer for
// nested forms.
class DlgFeldTextTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The list of data items is built before the field and the dialog exist; tests look their
        // items up in it through FindDataID.
        BuildDataIDList();
        auto feld = std::make_unique<TFeldText>(Front(), Front()->GetRect().Top + 100,
                                                Front()->GetRect().Left + 100, nullptr);
        feld->Width = 600;
        feld->Height = 300;
        // Width and height are assigned directly, so the field's rectangle is recalculated
        // afterwards.
        feld->RecalcRect();
        // Taken before the move into the list, which owns the field from then on.
        Feld = feld.get();
        Felder().Add(std::move(feld));
        Feld->IsNew = false;
    }
    void TearDown() override
    {
        // The update source is reset first, while what the base fixture set up still exists.
        SetDlgAutoUpdateSource(nullptr);
        DialogFixture::TearDown();
    }

    // Opens the dialog on the field; Steps drive it and leave it.
    bool Run(const std::function<void(TDlgFeldText& dlg)>& steps, int page = 0)
    {
        // One answerer serves both levels. The text dialog goes to the steps; a form opened by one
        // of their clicks comes in here again and goes to NestedAnswer before that click returns.
        Answer([&](QDialog& form) {
            if (auto* dlg = qobject_cast<TDlgFeldText*>(&form)) {
                steps(*dlg);
            } else {
                NestedAnswer(form);
            }
        });
        return TDlgFeldText::Execute(*Feld, *Preview, page);
    }
    // Makes the field show a recording item and stores the options directly, without the dialog
    // and its rules. The gap is given in tenths of a millimetre. It also sets the source kind and
    // the data item, so a test that wants another source has to override them afterwards.
    void RecordingField(int id, int anzahl, int abstand, bool trenner)
    {
        Feld->QuellenArt = qaAufnInfo;
        Feld->SetDatenID(FindDataID(id));
        Feld->AufnAnz = anzahl;
        Feld->AufnAbst = abstand;
        Feld->Trenner = trenner;
    }

    // Closes the dialog with the discard button, which has to bring back the values the field had
    // on opening.
    static void Leave(TDlgFeldText& dlg)
    {
        QTest::mouseClick(dlg.FraDlgButtons->BtnVerwerfen, Qt::LeftButton);
    }
    // Closes the dialog with the apply button; the close can still be refused while an input holds
    // a value out of range.
    static void Confirm(TDlgFeldText& dlg)
    {
        QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }
    // As the user types a value and presses Enter.
    template <class TInput>
    static void Type(TInput* input, const QString& text)
    {
        // Selecting everything first makes the keys replace the old value, and Enter commits the
        // new one. Decimals are typed with a comma, so 0,3 in a millimetre input is stored as 3
        // tenths.
        QLineEdit* edit = input->Edit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static TDataID* Item(const QComboBox* combo)
    {
        return static_cast<TDataID*>(combo->currentData().value<void*>());
    }

    // Nested forms are rejected unless a test sets its own answer, so an unexpected one cannot
    // keep the steps waiting.
    std::function<void(QDialog& form)> NestedAnswer = [](QDialog& form) { form.reject(); };
    TFeldText* Feld = nullptr;
};

// The source kind stored in the field decides which tab, page and help context are shown on
// opening. Recordings and media have tabs of their own but share the page named Feld. The help
// context is checked on the tab sheet and on the dialog, and discarding leaves the stored kind as
// it was.
TEST_F(DlgFeldTextTest, EachSourceKindOpensItsTabPageAndHelp)
{
    struct TCase {
        quint8 QuellenArt;
        int Tab;
        QString Page;
        int Help;
    };
    const TCase cases[] = {
        {qaText, 0, QStringLiteral("MmText"), HelpTextFeld},
        {qaAufnInfo, 1, QStringLiteral("Feld"), HelpTextAufnahme},
        {qaKassInfo, 2, QStringLiteral("Feld"), HelpTextKassette},
        {qaMengentext, 3, QStringLiteral("Menge"), HelpMengentext},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tab);
        Feld->QuellenArt = c.QuellenArt;
        Run([&](TDlgFeldText& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Eigenschaften des Text-Feldes:"));
            EXPECT_EQ(dlg.TCDatenQuelle->currentIndex(), c.Tab);
            EXPECT_EQ(dlg.TCDatenQuelle->tabText(c.Tab),
                      (QStringList{QStringLiteral("Festgelegter Text"), QStringLiteral("Aufnahme-Infos"),
                                   QStringLiteral("Kassetten-Infos"), QStringLiteral("Mengentext")}[c.Tab]));
            EXPECT_EQ(dlg.NBText->currentWidget()->objectName(), c.Page);
            EXPECT_EQ(HelpContextOf(*dlg.TSTextInfos), c.Help);
            EXPECT_EQ(HelpContextOf(dlg), c.Help);
            Leave(dlg);
        });
        EXPECT_EQ(Feld->QuellenArt, c.QuellenArt);
    }
}

// Goes from the recording tab to the medium tab and back twice. Each return has to restore the
// item chosen there before, both in the box and as the data item of the field, which shares one
// data item and one source kind between the tabs.
TEST_F(DlgFeldTextTest, EachSourceTabKeepsItsOwnChosenItem)
{
    RecordingField(kKategorie, 0, 10, true);
    Run([&](TDlgFeldText& dlg) {
        EXPECT_EQ(dlg.CBDatenQuelle->currentText(), QStringLiteral("Kategorie"));
        dlg.TCDatenQuelle->setCurrentIndex(2);
        EXPECT_EQ(Feld->QuellenArt, qaKassInfo);
        // The item is looked up by its text, so the test does not depend on its position in the
        // list.
        dlg.CBDatenQuelle->setCurrentIndex(dlg.CBDatenQuelle->findText(QStringLiteral("Kassetten-Titel")));
        EXPECT_EQ(Feld->GetDatenIDNr(), kKassTitel);
        dlg.TCDatenQuelle->setCurrentIndex(1);
        EXPECT_EQ(dlg.CBDatenQuelle->currentText(), QStringLiteral("Kategorie"));
        EXPECT_EQ(Feld->GetDatenIDNr(), kKategorie);
        EXPECT_EQ(Feld->QuellenArt, qaAufnInfo);
        dlg.TCDatenQuelle->setCurrentIndex(2);
        EXPECT_EQ(dlg.CBDatenQuelle->currentText(), QStringLiteral("Kassetten-Titel"));
        EXPECT_EQ(Feld->GetDatenIDNr(), kKassTitel);
        Confirm(dlg);
    });
    EXPECT_EQ(Feld->QuellenArt, qaKassInfo);
}

// A tab without a choice shows index -1, yet the field gets a definite item meaning no source, a
// different one for recordings and for media. Discarding then takes the field back to fixed text.
TEST_F(DlgFeldTextTest, ATabWithNothingChosenShowsNoDataSourceOfItsGroup)
{
    Run([&](TDlgFeldText& dlg) {
        dlg.TCDatenQuelle->setCurrentIndex(1);
        EXPECT_EQ(dlg.CBDatenQuelle->currentIndex(), -1);
        EXPECT_EQ(Feld->GetDatenIDNr(), DataIDKeineAufn);
        dlg.TCDatenQuelle->setCurrentIndex(2);
        EXPECT_EQ(Feld->GetDatenIDNr(), DataIDKeineKass);
        Leave(dlg);
    });
    EXPECT_EQ(Feld->QuellenArt, qaText);
}

// Loading may disable the separator controls, but must not change the stored flag. This differs
// from editing count or gap, where the flag follows the rules. The check box therefore stays
// checked in all four cases, and the flag also survives applying.
TEST_F(DlgFeldTextTest, OpeningLeavesTheSeparatorAsStored)
{
    struct TCase {
        int AufnAnz;
        int AufnAbst;
        bool Abstand;
        bool Trenner;
    };
    // A gap needs a count other than 1, and a separator line also needs a gap of at least 4
    // tenths. Count 0 with gap 3 therefore has its gap panel enabled and its separator panels
    // disabled, while gap 4 enables them all.
    const TCase cases[] = {
        {1, 10, false, false},  // one recording: no gap
        {0, 3, true, false},    // 0.3 mm: too small for a line
        {2, 2, true, false},
        {0, 4, true, true},
    };
    for (const TCase& c : cases) {
        // Combines both numbers into one label: count 2 with gap 2 appears as 202.
        SCOPED_TRACE(c.AufnAnz * 100 + c.AufnAbst);
        RecordingField(kAufnTitel, c.AufnAnz, c.AufnAbst, true);
        Run([&](TDlgFeldText& dlg) {
            EXPECT_EQ(dlg.PnAbstand->isEnabled(), c.Abstand);
            EXPECT_EQ(dlg.PnTrenner->isEnabled(), c.Trenner);
            EXPECT_EQ(dlg.PnTrennerInfos->isEnabled(), c.Trenner);
            EXPECT_TRUE(dlg.CBTrenner->isChecked());
            EXPECT_TRUE(Feld->Trenner);
            Confirm(dlg);
        });
        EXPECT_TRUE(Feld->Trenner);
    }
}

// Editing count or gap works out the separator anew. The check box remembers the user's wish and
// the field's flag is on when that wish and the rules both allow it, so the flag comes back by
// itself once the values permit it.
TEST_F(DlgFeldTextTest, CountAndGapChangesSwitchTheSeparator)
{
    RecordingField(kAufnTitel, 0, 10, true);
    Run([&](TDlgFeldText& dlg) {
        // A single recording has nothing to be separated from, so gap and separator are disabled
        // and the flag goes off. The check box is not touched.
        Type(dlg.IIAufnAnz, QStringLiteral("1"));
        EXPECT_EQ(Feld->AufnAnz, 1);
        EXPECT_FALSE(dlg.PnAbstand->isEnabled());
        EXPECT_FALSE(dlg.PnTrenner->isEnabled());
        EXPECT_FALSE(Feld->Trenner);
        // With 3 recordings the gap of 10 tenths from the start counts again, which turns the flag
        // on without another click.
        Type(dlg.IIAufnAnz, QStringLiteral("3"));
        EXPECT_TRUE(dlg.PnTrennerInfos->isEnabled());
        EXPECT_TRUE(Feld->Trenner);
        // The limit lies between these two entries: 3 tenths switch the separator off, 4 switch it
        // on again.
        Type(dlg.FIAufnAbst, QStringLiteral("0,3"));
        EXPECT_EQ(Feld->AufnAbst, 3);
        EXPECT_FALSE(dlg.PnTrenner->isEnabled());
        EXPECT_FALSE(Feld->Trenner);
        Type(dlg.FIAufnAbst, QStringLiteral("0,4"));
        EXPECT_EQ(Feld->AufnAbst, 4);
        EXPECT_TRUE(dlg.PnTrennerInfos->isEnabled());
        EXPECT_TRUE(Feld->Trenner);
        // Now the wish itself is withdrawn. The gap of 5 tenths typed next would be large enough,
        // but must not bring the separator back.
        dlg.CBTrenner->click();
        EXPECT_FALSE(dlg.PnTrennerInfos->isEnabled());
        EXPECT_FALSE(Feld->Trenner);
        Type(dlg.FIAufnAbst, QStringLiteral("0,5"));
        EXPECT_FALSE(Feld->Trenner);  // stays off while unchecked
        Leave(dlg);
    });
}

// Count, gap and separator belong to recordings, so the four panels are disabled on the medium
// tab. Changing to the recording tab enables them again from the stored values, count 0 with a gap
// of 10 tenths, and the separator flag is still on.
TEST_F(DlgFeldTextTest, TheMediumTabDisablesTheRecordingOptions)
{
    RecordingField(kAufnTitel, 0, 10, true);
    // Has to follow RecordingField, which would otherwise set the source back to recordings.
    Feld->QuellenArt = qaKassInfo;
    Feld->SetDatenID(FindDataID(kKassTitel));
    Run([&](TDlgFeldText& dlg) {
        EXPECT_EQ(dlg.CBDatenQuelle->currentText(), QStringLiteral("Kassetten-Titel"));
        for (QWidget* panel : {dlg.PnAnzAufn, dlg.PnAbstand, dlg.PnTrenner, dlg.PnTrennerInfos}) {
            EXPECT_FALSE(panel->isEnabled()) << panel->objectName().toStdString();
        }
        dlg.TCDatenQuelle->setCurrentIndex(1);
        for (QWidget* panel : {dlg.PnAnzAufn, dlg.PnAbstand, dlg.PnTrenner, dlg.PnTrennerInfos}) {
            EXPECT_TRUE(panel->isEnabled()) << panel->objectName().toStdString();
        }
        EXPECT_TRUE(Feld->Trenner);
        Leave(dlg);
    });
}

// Loads a full set of values, compares the controls, edits through them and compares the field
// after applying. Gap and line thickness are scaled, so 25 shows as 2.5 and 3 as 0.3. The
// separator length and the style index are stored just as shown.
TEST_F(DlgFeldTextTest, ControlsLoadAndWriteTheFieldValues)
{
    RecordingField(kAufnTitel, 4, 25, true);
    Feld->TrennerDicke = 3;
    Feld->TrennerLaenge = 60;
    Feld->TrennerFarbe = 0x00FF00;
    Feld->TrennerStil = 2;
    Feld->MitDrehen = false;
    // The field keeps line ends as carriage return and line feed, while the edit control works
    // with a single line feed. The conversion is checked on loading here and on writing at the
    // end.
    Feld->Text = QStringLiteral("Zeile 1\r\nZeile 2");
    Run([&](TDlgFeldText& dlg) {
        EXPECT_EQ(dlg.MmText->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
        EXPECT_EQ(dlg.MmText->Prompt(), QStringLiteral("Geben Sie hier den statischen Text ein."));
        EXPECT_EQ(dlg.IIAufnAnz->GetValue(), 4);
        EXPECT_DOUBLE_EQ(dlg.FIAufnAbst->GetValue(), 2.5);
        EXPECT_DOUBLE_EQ(dlg.FITrennerDicke->GetValue(), 0.3);
        EXPECT_EQ(dlg.IITrennerLaenge->GetValue(), 60);
        EXPECT_EQ(dlg.CBTrennerFarbe->InnerColor(), 0x00FF00u);
        EXPECT_EQ(dlg.CBTrennerStil->currentIndex(), 2);
        EXPECT_EQ(dlg.CBTrennerStil->count(), 5);
        EXPECT_EQ(dlg.CBTrennerStil->itemText(4), QStringLiteral("DashStyleDashDotDot"));
        EXPECT_FALSE(dlg.CBMitDrehen->isChecked());

        Type(dlg.FITrennerDicke, QStringLiteral("1,2"));
        Type(dlg.IITrennerLaenge, QStringLiteral("45"));
        dlg.CBTrennerStil->setCurrentIndex(4);
        // Qt does not emit activated for an index set by code, so the test sends it as a user's
        // choice would.
        emit dlg.CBTrennerStil->activated(4);
        dlg.CBMitDrehen->click();
        // Changing to the first tab brings up the page with the text box and makes fixed text the
        // source, which the last checks expect.
        dlg.TCDatenQuelle->setCurrentIndex(0);
        dlg.MmText->setFocus();
        dlg.MmText->selectAll();
        QTest::keyClicks(dlg.MmText, QStringLiteral("Neu"));
        QTest::keyClick(dlg.MmText, Qt::Key_Return);
        QTest::keyClicks(dlg.MmText, QStringLiteral("Text"));
        Confirm(dlg);
    });
    EXPECT_EQ(Feld->TrennerDicke, 12);
    EXPECT_EQ(Feld->TrennerLaenge, 45);
    EXPECT_EQ(Feld->TrennerStil, 4);
    EXPECT_TRUE(Feld->MitDrehen);
    EXPECT_EQ(Feld->QuellenArt, qaText);
    // The Enter key pressed between the two words arrives in the field as a carriage return and
    // line feed.
    EXPECT_EQ(Feld->Text, QStringLiteral("Neu\r\nText"));
}

// Types a value outside the limits into four inputs in turn and tries to apply. The dialog has to
// stay open and the message has to name the bounds in the input's own format, with one decimal for
// the millimetre inputs and none for the integers.
TEST_F(DlgFeldTextTest, OutOfRangeValuesShowTheRangeErrorWithTheBounds)
{
    RecordingField(kAufnTitel, 0, 10, true);
    // Lives outside the steps because NestedAnswer writes to it by reference while the dialog is
    // running.
    QString message;
    NestedAnswer = [&](QDialog& form) {
        message = MessageText(form);
        form.done(mrOk);
    };
    Run([&](TDlgFeldText& dlg) {
        dlg.activateWindow();
        // Focus changes need an active window, so the steps wait for it and stop if it does not
        // come.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        struct TCase {
            TCustomInput* Input;
            QLineEdit* Edit;
            QString Typed;
            QString Bounds;
        };
        // Each typed value misses its range on one side: 25 lies above 20,0, 3 above 2,0 and 17
        // above 16, while 20 lies below the minimum of 30.
        const TCase cases[] = {
            {dlg.FIAufnAbst, dlg.FIAufnAbst->Edit(), QStringLiteral("25"),
             QStringLiteral("zwischen 0,0 und 20,0 liegen!")},
            {dlg.FITrennerDicke, dlg.FITrennerDicke->Edit(), QStringLiteral("3"),
             QStringLiteral("zwischen 0,1 und 2,0 liegen!")},
            {dlg.IITrennerLaenge, dlg.IITrennerLaenge->Edit(), QStringLiteral("20"),
             QStringLiteral("zwischen 30 und 100 liegen!")},
            {dlg.IIAufnAnz, dlg.IIAufnAnz->Edit(), QStringLiteral("17"),
             QStringLiteral("zwischen 0 und 16 liegen!")},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Input->objectName().toStdString());
            // Cleared before each case, so that a message left from the previous one cannot
            // satisfy the checks.
            message.clear();
            c.Edit->setFocus();
            c.Edit->selectAll();
            QTest::keyClicks(c.Edit, c.Typed);
            QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton);  // the close query stops it
            // Lets pending events run before the result is looked at, so a message or a close that
            // was queued has taken effect.
            QApplication::processEvents();
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_TRUE(message.contains(QStringLiteral("Fehlerhafter Wert!"))) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("Der eingegeben Wert muss")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(c.Bounds)) << message.toStdString();
            // The rejected input is reset before the next one takes the focus, and before the
            // final discard.
            ResetActiveInput(c.Edit);
        }
        Leave(dlg);
    });
}

// The frames for font, text, border and position are checked in both directions. Some of them also
// act on other controls: the alignment goes to the text box, and border and margin change the
// width at which the rich text wraps.
TEST_F(DlgFeldTextTest, TheFramesLoadAndWriteTheTextField)
{
    Feld->BereichFont = true;
    Feld->TextInfo.HorzAusrichtung = 2;
    Feld->RahmenArt = fkKeine;
    Feld->RahmenBreite = 5;
    Feld->InnerMargin = 0;
    Run([&](TDlgFeldText& dlg) {
        EXPECT_TRUE(dlg.FraSchrift->RBFontParent->isChecked());
        EXPECT_EQ(dlg.FraTextInfos->CBHorzAusrichtung->currentData().toInt(), 2);
        EXPECT_EQ(dlg.MmText->Alignment(), taCenter);
        EXPECT_DOUBLE_EQ(dlg.FraRahmen->FIRahmen->GetValue(), 0.5);
        EXPECT_DOUBLE_EQ(dlg.FraLageGroesse->FIAbstand->GetValue(), 0.0);
        EXPECT_FALSE(dlg.FraLageGroesse->PnAbstand->isHidden());  // the text keeps a margin
        // The rich text wraps at the field's inner width, in whole millimetres.
        const int ppi = dlg.REMengentext->ScreenPPI();
        // Converts millimetres to pixels, rounds up and adds 2. At 96 pixels per inch, 60 mm give
        // 226.8, rounded to 227, and so a client width of 229. Rounding the field's width to whole
        // millimetres first is part of the expected result.
        const auto clientWidth = [ppi](int mm) { return static_cast<int>(std::ceil(mm * ppi / 25.4)) + 2; };
        EXPECT_EQ(dlg.REMengentext->ClientWidth(), clientWidth(std::lround(Feld->GetInnerWidth() / 10.0)));

        dlg.FraSchrift->RBFontDefined->click();
        EXPECT_FALSE(Feld->BereichFont);
        QComboBox* horz = dlg.FraTextInfos->CBHorzAusrichtung;
        // The entry is found by its data, since its position in the list need not equal the
        // alignment value.
        horz->setCurrentIndex(horz->findData(0));
        emit horz->activated(horz->currentIndex());
        EXPECT_EQ(Feld->TextInfo.HorzAusrichtung, 0);
        EXPECT_EQ(dlg.MmText->Alignment(), taLeftJustify);
        dlg.FraRahmen->RBFarbe->click();
        dlg.FraRahmen->FIRahmen->SetValue(2.5);
        // The width is set by code, so the frame's change handler is called by hand to pass it on.
        // 2.5 mm arrive in the field as 25 tenths.
        dlg.FraRahmen->OnChange(dlg.FraRahmen);
        EXPECT_EQ(Feld->RahmenArt, fkBlend);
        EXPECT_EQ(Feld->RahmenBreite, 25);
        // The handler takes tenths of a millimetre, so 40 is stored unchanged as a margin of 4 mm.
        dlg.FraLageGroesse->OnAbstand(40);
        EXPECT_EQ(Feld->InnerMargin, 40);
        // The expected width is calculated again from the current inner width, so the editor must
        // have followed the new border and margin while the dialog is open.
        EXPECT_EQ(dlg.REMengentext->ClientWidth(), clientWidth(std::lround(Feld->GetInnerWidth() / 10.0)));
        Confirm(dlg);
    });
    EXPECT_FALSE(Feld->BereichFont);
    EXPECT_EQ(Feld->RahmenBreite, 25);
}

// Typing writes the text into the field at once and delays just the repaint. The test checks that
// the single-shot timer runs with 500 ms and does not wait for it. Leaving then has to empty the
// text again, although ab had already been stored.
TEST_F(DlgFeldTextTest, TypingRepaintsHalfASecondAfterTheLastKey)
{
    Run([&](TDlgFeldText& dlg) {
        EXPECT_FALSE(dlg.Timer1->isActive());
        QTest::keyClicks(dlg.MmText, QStringLiteral("ab"));
        EXPECT_EQ(Feld->Text, QStringLiteral("ab"));
        EXPECT_TRUE(dlg.Timer1->isActive());
        EXPECT_EQ(dlg.Timer1->interval(), 500);
        EXPECT_TRUE(dlg.Timer1->isSingleShot());
        Leave(dlg);
    });
    EXPECT_EQ(Feld->Text, QString());
}

// Letters are dropped while typing, so x1y4 leaves 14, and Enter applies it to the selected text.
// Enter on an empty box does not keep the old size but sets 8.
TEST_F(DlgFeldTextTest, SizeBoxTakesDigitsAndEnterSetsTheSize)
{
    Feld->QuellenArt = qaMengentext;
    Run([&](TDlgFeldText& dlg) {
        dlg.REMengentext->setPlainText(QStringLiteral("Hallo"));
        // The size is applied to the selection, so the text has to be selected before the box is
        // used.
        dlg.REMengentext->selectAll();
        QLineEdit* edit = dlg.CBSize->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("x1y4"));
        EXPECT_EQ(edit->text(), QStringLiteral("14"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dlg.REMengentext->GetSelAttributes().GetSize(), 14);
        edit->clear();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dlg.REMengentext->GetSelAttributes().GetSize(), 8);
        Confirm(dlg);
    });
    EXPECT_TRUE(Feld->Mengentext.startsWith(QStringLiteral("{\\rtf")));
    // RTF counts font sizes in half points, so the last size of 8 appears as 16.
    EXPECT_TRUE(Feld->Mengentext.contains(QStringLiteral("\\fs16"))) << Feld->Mengentext.toStdString();
}

// Works in both directions: the buttons format the selected text, and afterwards the buttons take
// their state from the place of the cursor.
TEST_F(DlgFeldTextTest, ToolBarFollowsTheSelectionAndSetsItsStyle)
{
    Feld->QuellenArt = qaMengentext;
    Run([&](TDlgFeldText& dlg) {
        dlg.REMengentext->setPlainText(QStringLiteral("Hallo Welt"));
        dlg.REMengentext->selectAll();
        EXPECT_FALSE(dlg.TBFett->isChecked());
        dlg.TBFett->click();
        dlg.TBZentriert->click();
        EXPECT_TRUE(dlg.REMengentext->GetSelAttributes().GetStyle() & tsBold);
        EXPECT_EQ(dlg.REMengentext->GetParagraph().GetAlignment(), 2);
        QTextCursor cursor = dlg.REMengentext->textCursor();
        // Moves to a plain cursor inside the formatted word, without a selection. The bold and
        // centred buttons must stay down, and the left button must be up because the alignments
        // exclude each other.
        cursor.setPosition(2);
        dlg.REMengentext->setTextCursor(cursor);
        EXPECT_TRUE(dlg.TBFett->isChecked());
        EXPECT_TRUE(dlg.TBZentriert->isChecked());
        EXPECT_FALSE(dlg.TBLinks->isChecked());
        Confirm(dlg);
    });
    EXPECT_TRUE(Feld->Mengentext.contains(QStringLiteral("\\b"))) << Feld->Mengentext.toStdString();
    EXPECT_TRUE(Feld->Mengentext.contains(QStringLiteral("\\qc"))) << Feld->Mengentext.toStdString();
}

// The nested font dialog gets the selected word, and its choices have to arrive in that word, in
// the tool bar, in the size box and finally in the RTF text of the field.
TEST_F(DlgFeldTextTest, FontDialogResultGoesIntoTheSelectionAndTheField)
{
    Feld->QuellenArt = qaMengentext;
    // The font list is replaced before the dialog opens, so the two faces are known by name. The
    // answer below takes the first match without checking, so Liberation Serif has to be among
    // them.
    DocState().gFontNames = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif")};
    NestedAnswer = [](QDialog& form) {
        auto& font = static_cast<TDlgRichEditFont&>(form);
        // These checks run while the tool button's click is still in progress, so the selection
        // they see is the one made in the steps.
        EXPECT_EQ(font.windowTitle(), QStringLiteral("Schrift / Zeichen"));
        EXPECT_EQ(font.SelText, QStringLiteral("Welt"));
        font.LBArt->setCurrentItem(
            font.LBArt->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly)[0]);
        font.LBSchnitt->setCurrentItem(
            font.LBSchnitt->findItems(QStringLiteral("Fett"), Qt::MatchExactly)[0]);
        font.LBGrad->setCurrentItem(font.LBGrad->findItems(QStringLiteral("18"), Qt::MatchExactly)[0]);
        font.CBStrikeOut->click();
        QTest::mouseClick(font.BtnUebernehmen, Qt::LeftButton);
    };
    Run([&](TDlgFeldText& dlg) {
        dlg.REMengentext->setPlainText(QStringLiteral("Hallo Welt"));
        // textCursor returns a copy, so a change takes effect when it is handed back with
        // setTextCursor. Positions 6 to 10 cover Welt in Hallo Welt, with the anchor kept at 6.
        QTextCursor cursor = dlg.REMengentext->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        dlg.REMengentext->setTextCursor(cursor);
        // The click returns after the font dialog has been answered and closed, so the attributes
        // can be read straight away.
        dlg.TBSchrift->click();
        TTextAttributes2& welt = dlg.REMengentext->GetSelAttributes();
        EXPECT_EQ(welt.GetName(), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(welt.GetSize(), 18);
        EXPECT_EQ(welt.GetStyle(), tsBold | tsStrikeOut);
        EXPECT_TRUE(dlg.TBFett->isChecked());
        EXPECT_EQ(dlg.CBSize->currentText(), QStringLiteral("18"));
        // Without KeepAnchor the selection collapses into Hallo, which must have stayed plain: the
        // chosen font belongs to the selected word alone.
        cursor.setPosition(1);
        dlg.REMengentext->setTextCursor(cursor);
        EXPECT_EQ(dlg.REMengentext->GetSelAttributes().GetStyle(), 0);
        Confirm(dlg);
    });
    EXPECT_TRUE(Feld->Mengentext.contains(QStringLiteral("Liberation Serif")))
        << Feld->Mengentext.toStdString();
    EXPECT_TRUE(Feld->Mengentext.contains(QStringLiteral("\\strike"))) << Feld->Mengentext.toStdString();
}

// Opens the dialog through the registry of field dialogs and not through Run, to show that text
// fields are tied to this dialog and that applying is reported in the result.
TEST_F(DlgFeldTextTest, RegisteredForTextFields)
{
    RegisterFeldDialoge(nullptr);
    ASSERT_TRUE(FeldDialog(ftText));
    Answer([](QDialog& form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("DlgFeldText"));
        // The object name checked just before stands in for a checked cast; the static_cast relies
        // on the registry having opened the right dialog.
        QTest::mouseClick(static_cast<TDlgFeldText&>(form).FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    });
    // SetUp had cleared the flag. It is set again so that the last check can show that applying
    // turns a new field into an existing one.
    Feld->IsNew = true;
    const TFeldDialogErgebnis result = FeldDialog(ftText)(*Feld, *Preview, 0);
    EXPECT_TRUE(result.Uebernommen);
    EXPECT_FALSE(Feld->IsNew);
}

}  // namespace
