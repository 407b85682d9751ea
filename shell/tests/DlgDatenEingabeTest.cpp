// The data-entry dialog as the user works it: the medium and its recordings
// typed in, the recordings added, removed and reordered, and "&Übernehmen"
// with its questions; and the main window's commands that open it.

#include "shell/DlgDatenEingabe.h"

#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "media/AufnInfoText.h"
#include "media/DataID.h"
#include "media/KassFile.h"
#include "model/FeldFactory.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"

#include "shell/tests/MainWindowTestBase.h"
#include "shell/tests/TitleField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

namespace {

// Finds the child widget or action of type T whose object name is Name, at whatever depth in the
// form. A wrong name or type throws at once with the name in the message, so callers use the
// result without a null check. findChild is const but returns a plain pointer, which lets the
// helpers below change widgets of a const form.
template <typename T>
T* Child(const QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QLatin1String(name));
    if (!child) {
        throw std::runtime_error(std::string("the form has no ") + name);
    }
    return child;
}

QLineEdit* Edit(const QWidget& form, const char* name)
{
    return Child<QLineEdit>(form, name);
}

// Only clicks and returns nothing, unlike TDialogRecorder::Click; a reaction therefore ends with
// its own "return form.result()". QAbstractButton::click() does nothing on a disabled button, so
// the form has to be in a state that enables the button first.
void Click(const QWidget& form, const char* name)
{
    Child<TImgButton>(form, name)->click();
}

// Delivers a focus-out event straight to the field, without moving the real focus, so it works
// whether or not the test window is active. sendEvent returns after the event is handled, so the
// effects of leaving the field can be checked on the next line. setText() alone does not trigger
// them.
void LeaveField(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

QStringList TabCaptions(const QWidget& form)
{
    const QTabBar* tabs = Child<QTabBar>(form, "TCAufnahmen");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) {
        captions.append(tabs->tabText(i));
    }
    return captions;
}

// Base of the tests that call the dialog directly, without a main window. Each test gets a reset
// media context and an empty temporary folder. The usual pattern is to queue reactions on
// FRecorder first and then call Execute, which runs them while the dialog is open; values wanted
// afterwards are captured by reference into locals of the test.
class DlgDatenEingabeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMediaContext();
        // The trailing slash belongs to the path: Exists() puts the file name directly behind
        // FFolder.
        FFolder = TestEnvironment::makeTempDir(QStringLiteral("eingabe")) + QLatin1Char('/');
        MediaContext().Shell.gKassPfad = FFolder;
    }

    // The current medium A-007 with Count recordings titled "1", "2", ...
    static void SetMedium(int count)
    {
        // Fills only the medium in memory; a test that needs the file on disk calls
        // WriteKassFile() as well. Fields of the recordings other than the title stay as they are.
        // The title is the index plus one, so gAufnInfos[2] is "3", which lets the tests follow
        // recordings as they move.
        TAktMedium& medium = MediaContext().Medium;
        medium.gKassPraefix = QStringLiteral("A");
        medium.gKassTrenner = QStringLiteral("-");
        medium.gKassZiffern = QStringLiteral("007");
        medium.gKassTitel = QStringLiteral("Serie");
        medium.gAufnCount = count;
        for (int i = 0; i < count; ++i) {
            medium.gAufnInfos[i].Titel = QString::number(i + 1);
        }
    }
    // Reads just the first gAufnCount entries, so entries of the array beyond the count do not
    // show up in a comparison.
    static QStringList Titles()
    {
        const TAktMedium& medium = MediaContext().Medium;
        QStringList titles;
        for (int i = 0; i < medium.gAufnCount; ++i) {
            titles.append(medium.gAufnInfos[i].Titel);
        }
        return titles;
    }
    // Name is the bare file name with its extension, for example "K_7.kxd".
    bool Exists(const char* name) const { return QFile::exists(FFolder + QLatin1String(name)); }

    QString FFolder;
    // As a member it is constructed before SetUp() runs and lives until the fixture is destroyed,
    // so forms shown anywhere in the test body are answered. Its destructor removes the answerer
    // again.
    TDialogRecorder FRecorder;
};

TEST_F(DlgDatenEingabeTest, ANewMediumWithOnlyItsDigitsWritesItsFile)
{
    // Leaves a medium with three recordings in the context on purpose: the empty fields and the
    // single tab seen below show that Execute with true starts from an empty page and not from the
    // current medium.
    SetMedium(3);
    bool disabledAtFirst = false;
    QStringList tabs;
    // Inside a reaction the checks are EXPECT macros, because a fatal ASSERT returns without a
    // value and would not compile in a lambda that returns int.
    FRecorder.Then([&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Eingabe der Medium- und Aufnahme-Daten"));
        EXPECT_TRUE(Edit(form, "EdtKassPraefix")->text().isEmpty());
        EXPECT_TRUE(Child<QPlainTextEdit>(form, "MmKassTitel")->toPlainText().isEmpty());
        disabledAtFirst = !Child<TImgButton>(form, "BtnUebernehmen")->isEnabled();
        tabs = TabCaptions(form);
        QTest::keyClicks(Edit(form, "EdtKassZiffern"), QStringLiteral("7"));
        LeaveField(Edit(form, "EdtKassZiffern"));
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, true));
    EXPECT_TRUE(disabledAtFirst);
    EXPECT_EQ(tabs, QStringList{QStringLiteral("Aufnahme 1")});
    // Prefix and separator were left empty, so the digit 7 alone gives the name K_7.kxd.
    EXPECT_TRUE(Exists("K_7.kxd"));
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_7.kxd"));
    // Reads the file back into the media context, so the checks that follow test what was stored
    // on disk and not what the dialog left in memory.
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_7.kxd")));
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 1);
    EXPECT_EQ(MediaContext().Medium.gAufnInfos[0], TAufnInfo());
    EXPECT_TRUE(MediaContext().Medium.gKassPraefix.isEmpty());
}

TEST_F(DlgDatenEingabeTest, UebernehmenFollowsTheDigitsWhenTheyAreLeft)
{
    SetMedium(1);
    // Four samples of the button's state in the order taken: 007 as loaded, blanks typed but not
    // left, blanks left, 8 left. The expected values are true, true, false, true; blanks count as
    // no digits, and the state changes only when the field is left.
    std::vector<bool> enabled;
    FRecorder.Then([&](QDialog& form) {
        auto* button = Child<TImgButton>(form, "BtnUebernehmen");
        QLineEdit* ziffern = Edit(form, "EdtKassZiffern");
        enabled.push_back(button->isEnabled());  // a medium with digits
        ziffern->setText(QStringLiteral("   "));
        enabled.push_back(button->isEnabled());  // not before the field is left
        LeaveField(ziffern);
        enabled.push_back(button->isEnabled());
        ziffern->setText(QStringLiteral("8"));
        LeaveField(ziffern);
        enabled.push_back(button->isEnabled());
        Click(form, "BtnVerwerfen");
        return form.result();
    });
    // Discarding makes Execute return false. The 8 typed last must neither reach the medium, which
    // keeps 007, nor create a file.
    EXPECT_FALSE(TDlgDatenEingabe::Execute(nullptr, false));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(MediaContext().Medium.gKassZiffern, QStringLiteral("007"));
    EXPECT_TRUE(QDir(FFolder).isEmpty());
}

TEST_F(DlgDatenEingabeTest, MovingTheThirdOfFiveToTheFrontTakesItsEditsAlong)
{
    SetMedium(5);
    QStringList visible;
    QStringList captions;
    QString shown;
    int tab = -1;
    FRecorder.Then([&](QDialog& form) {
        auto* tabs = Child<QTabBar>(form, "TCAufnahmen");
        EXPECT_EQ(tabs->count(), 5);
        // Tab index 2 is the third recording, the one whose title is "3".
        tabs->setCurrentIndex(2);
        auto* titel = Child<QPlainTextEdit>(form, "MmAufnTitel");
        EXPECT_EQ(titel->toPlainText(), QStringLiteral("3"));
        // The new title is still only in the edit field when the menu item is triggered, so the
        // move has to take over the page before it reorders the recordings.
        titel->setPlainText(QStringLiteral("3 geändert"));
        auto* menu = Child<QMenu>(form, "PMReihenfolge");
        // The menu is never popped up here, so the signal is emitted by hand; the visibility of
        // the items read below is for the third of five recordings.
        emit menu->aboutToShow();
        for (QAction* item : menu->actions()) {
            captions.append(item->text());
            if (item->isVisible()) {
                visible.append(item->text());
            }
        }
        // Moves the recording shown to the first place: 1, 2, 3, 4, 5 becomes 3, 1, 2, 4, 5. The
        // tab bar follows to index 0, so the same recording stays on view.
        Child<QAction>(form, "MIAufn1")->trigger();
        tab = tabs->currentIndex();
        shown = titel->toPlainText();
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, false));
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("3 geändert"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("4"), QStringLiteral("5")}));
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(shown, QStringLiteral("3 geändert"));
    // The full menu has 16 entries: a heading, places 1 to 14 and the last place. Places 1 to 9
    // have their digit as the access key, and from 10 on there is none, hence the two loops.
    QStringList expected{QStringLiteral("Angezeigte Aufnahme wird zur ...")};
    for (int k = 1; k <= 9; ++k) {
        expected.append(QStringLiteral("&%1. Aufnahme").arg(k));
    }
    for (int k = 10; k <= 14; ++k) {
        expected.append(QStringLiteral("%1. Aufnahme").arg(k));
    }
    expected.append(QStringLiteral("&letzten Aufnahme"));
    EXPECT_EQ(captions, expected);
    // With the third of five shown, place 3 is hidden because the recording is already there, and
    // place 5 is hidden because the item for the last place covers it. Places above 5 do not exist
    // for this medium.
    EXPECT_EQ(visible, (QStringList{QStringLiteral("Angezeigte Aufnahme wird zur ..."),
                                    QStringLiteral("&1. Aufnahme"), QStringLiteral("&2. Aufnahme"),
                                    QStringLiteral("&4. Aufnahme"), QStringLiteral("&letzten Aufnahme")}));
}

TEST_F(DlgDatenEingabeTest, RemovingRecordings)
{
    SetMedium(3);
    QStringList shown;
    QStringList tabs;
    FRecorder.Then([&](QDialog& form) {
        auto* titel = Child<QPlainTextEdit>(form, "MmAufnTitel");
        Child<QTabBar>(form, "TCAufnahmen")->setCurrentIndex(1);
        // Removes "2" from the second tab; "3" moves up into its place and stays shown there, and
        // the captions are numbered anew without a gap.
        Click(form, "BtnAufnEntfernen");
        shown.append(titel->toPlainText());  // the former third on the second tab
        tabs = TabCaptions(form);
        // These two clicks remove "3" and then meet the only recording left. That one is emptied
        // instead of removed, so the medium keeps one recording, equal to a default TAufnInfo, and
        // there is nothing left to reorder.
        Click(form, "BtnAufnEntfernen");
        Click(form, "BtnAufnEntfernen");
        shown.append(titel->toPlainText());  // the only one, emptied
        EXPECT_FALSE(Child<TImgButton>(form, "BtnAufnReihenfolge")->isEnabled());
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, false));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("3"), QString()}));
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Aufnahme 1"), QStringLiteral("Aufnahme 2")}));
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 1);
    EXPECT_EQ(MediaContext().Medium.gAufnInfos[0], TAufnInfo());
}

TEST_F(DlgDatenEingabeTest, FifteenTabsDisableAddingAndAMediumOfSixteenKeepsThem)
{
    // Both locals are used by both dialogs of this test; the second reaction overwrites them after
    // the first pair has been checked.
    int tabs = 0;
    bool canAdd = true;
    FRecorder.Then([&](QDialog& form) {
        Edit(form, "EdtKassZiffern")->setText(QStringLiteral("15"));
        LeaveField(Edit(form, "EdtKassZiffern"));
        // A new medium starts with one tab, so 14 additions make 15. The button must still be
        // enabled before each of them. Pass i titles recording i + 2, so the last pass, i = 13,
        // writes "15" into gAufnInfos[14].
        for (int i = 0; i < 14; ++i) {
            EXPECT_TRUE(Child<TImgButton>(form, "BtnAufnNeu")->isEnabled()) << i;
            Click(form, "BtnAufnNeu");
            Child<QPlainTextEdit>(form, "MmAufnTitel")->setPlainText(QString::number(i + 2));
        }
        tabs = Child<QTabBar>(form, "TCAufnahmen")->count();
        canAdd = Child<TImgButton>(form, "BtnAufnNeu")->isEnabled();
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, true));
    EXPECT_EQ(tabs, 15);
    EXPECT_FALSE(canAdd);
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 15);
    EXPECT_EQ(MediaContext().Medium.gAufnInfos[14].Titel, QStringLiteral("15"));

    // Sixteen recordings are one more than the dialog lets the user add up to. Such a medium still
    // shows all its tabs and is written back whole; only adding is disabled.
    SetMedium(16);
    FRecorder.Then([&](QDialog& form) {
        tabs = Child<QTabBar>(form, "TCAufnahmen")->count();
        canAdd = Child<TImgButton>(form, "BtnAufnNeu")->isEnabled();
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, false));
    EXPECT_EQ(tabs, 16);
    EXPECT_FALSE(canAdd);
    // The separator is not part of the file name: A, "-" and 007 give K_A007.kxd.
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_A007.kxd")));
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 16);
    EXPECT_EQ(MediaContext().Medium.gAufnInfos[15].Titel, QStringLiteral("16"));
}

TEST_F(DlgDatenEingabeTest, ANewPrefixAsksFirstAndKeepsTheOldFile)
{
    SetMedium(1);
    // Puts the medium on disk under its old number, so the end of the test can prove that this
    // file is kept with its old title.
    WriteKassFile();
    MediaContext().Shell.gDatKassNr = QStringLiteral("K_A007.kxd");
    QWidget* focus = nullptr;
    QLineEdit* praefix = nullptr;
    int afterCancel = -1;
    // The recorder takes a reaction off the queue before running it, so the questions raised by
    // the clicks in here are answered by the two ThenClick entries queued below: the first click
    // gets Btn2, the second Btn1.
    FRecorder.Then([&](QDialog& form) {
        praefix = Edit(form, "EdtKassPraefix");
        praefix->clear();
        QTest::keyClicks(praefix, QStringLiteral("b"));  // upper case as typed
        Child<QPlainTextEdit>(form, "MmKassTitel")->setPlainText(QStringLiteral("Neue Serie"));
        // Moves the focus away from the prefix, so that finding it there after the cancelled
        // question shows that the dialog put it back.
        Edit(form, "EdtKategorie")->setFocus();
        Click(form, "BtnUebernehmen");  // Cancel
        afterCancel = form.result();
        focus = form.focusWidget();
        Click(form, "BtnUebernehmen");  // OK
        return form.result();
    });
    FRecorder.ThenClick(QStringLiteral("Btn2"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, false));
    // The dialog itself is recorded first, as it is shown before its questions; entries 1 and 2
    // are the same question asked twice.
    ASSERT_EQ(FRecorder.Count(), 3);
    const TShownForm& frage = FRecorder.Shown()[1];
    EXPECT_EQ(frage.Title, QStringLiteral("Neue Kassetten-Nummer?"));
    EXPECT_TRUE(frage.Text.startsWith(QStringLiteral("Die Kassetten-Nummer wurde in \"B-007\" geändert!")))
        << frage.Text.toStdString();
    EXPECT_TRUE(frage.Text.endsWith(QStringLiteral("Kassetten-Nummer \"A-007\" bleiben dabei erhalten.")))
        << frage.Text.toStdString();
    EXPECT_EQ(FRecorder.Shown()[2].Text, frage.Text);
    EXPECT_EQ(afterCancel, 0);  // the dialog stayed open
    EXPECT_EQ(focus, praefix);
    EXPECT_TRUE(Exists("K_B007.kxd"));
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_B007.kxd"));
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_A007.kxd")));
    EXPECT_EQ(MediaContext().Medium.gKassTitel, QStringLiteral("Serie"));
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_B007.kxd")));
    EXPECT_EQ(MediaContext().Medium.gKassTitel, QStringLiteral("Neue Serie"));
}

TEST_F(DlgDatenEingabeTest, AnExistingNumberIsChangedOrOverwrittenAndThenOpen)
{
    SetMedium(1);
    // The file that the new medium will collide with; its title is "Serie", so reading "Ersatz" at
    // the end proves that it was overwritten.
    WriteKassFile();  // K_A007.kxd
    QWidget* focus = nullptr;
    QLineEdit* praefix = nullptr;
    FRecorder.Then([&](QDialog& form) {
        praefix = Edit(form, "EdtKassPraefix");
        praefix->setText(QStringLiteral("A"));
        Edit(form, "EdtKassZiffern")->setText(QStringLiteral("007"));
        // The dialog for a new medium opens with the button disabled, so the digits have to be
        // left before the click below can have an effect.
        LeaveField(Edit(form, "EdtKassZiffern"));
        Child<QPlainTextEdit>(form, "MmKassTitel")->setPlainText(QStringLiteral("Ersatz"));
        Edit(form, "EdtStandort")->setFocus();
        Click(form, "BtnUebernehmen");  // "&Ändern"
        focus = form.focusWidget();
        EXPECT_EQ(form.result(), 0);
        Click(form, "BtnUebernehmen");  // "&Überschreiben"
        return form.result();
    });
    FRecorder.ThenClick(QStringLiteral("Btn2"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    // A different file is made the current one beforehand, so the later check on gDatKassNr can
    // only pass if taking over the dialog switches to K_A007.kxd.
    MediaContext().Shell.gDatKassNr = QStringLiteral("K_B001.kxd");
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, true));
    ASSERT_EQ(FRecorder.Count(), 3);
    EXPECT_EQ(FRecorder.Shown()[1].Title, QStringLiteral("Doppelte Kassetten-Nummer"));
    // The number reads A007 here, without a hyphen, because the new medium's separator field was
    // left empty.
    EXPECT_TRUE(FRecorder.Shown()[1].Text.startsWith(
        QStringLiteral("Daten für eine Kassette mit der Nummer \"A007\" existieren bereits!")));
    EXPECT_EQ(focus, praefix);
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_A007.kxd"));
    ASSERT_TRUE(ReadKassFile(MediaContext().Shell.gDatKassNr));
    EXPECT_EQ(MediaContext().Medium.gKassTitel, QStringLiteral("Ersatz"));
}

// No reaction is queued for the message, so the recorder answers it with its default button. The
// dialog must stay open with result 0 and accept a corrected number.
TEST_F(DlgDatenEingabeTest, ANumberThatMakesNoFileNameIsRefusedWithAMessage)
{
    SetMedium(1);
    FRecorder.Then([&](QDialog& form) {
        Edit(form, "EdtKassZiffern")->setText(QStringLiteral("../1"));
        LeaveField(Edit(form, "EdtKassZiffern"));
        Click(form, "BtnUebernehmen");
        EXPECT_EQ(form.result(), 0);
        // The field need not be left this time: the button was enabled by the first number and is
        // still so.
        Edit(form, "EdtKassZiffern")->setText(QStringLiteral("1"));
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, true));
    // The dialog and one message: the corrected number 1 passes without another. The folder
    // listing then shows that K_1.kxd is the sole file written there.
    ASSERT_EQ(FRecorder.Count(), 2);
    EXPECT_EQ(FRecorder.Shown()[1].Title, QStringLiteral("Ungültige Kassetten-Nummer"));
    EXPECT_TRUE(FRecorder.Shown()[1].Text.contains(QStringLiteral("\"../1\"")))
        << FRecorder.Shown()[1].Text.toStdString();
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files), QStringList{QStringLiteral("K_1.kxd")});
}

// Fills two pages with padded texts and checks how they are stored. Number, titles, length and
// director lose their outer blanks, while the contents text keeps them. Check boxes become summary
// texts: black-and-white plus wide screen gives "S/W Breitbild".
TEST_F(DlgDatenEingabeTest, ThePageIsStoredTrimmedWithItsSummariesAndRating)
{
    FRecorder.Then([&](QDialog& form) {
        Edit(form, "EdtKassPraefix")->setText(QStringLiteral(" C "));
        Edit(form, "EdtKassTrenner")->setText(QStringLiteral("-"));
        Edit(form, "EdtKassZiffern")->setText(QStringLiteral(" 12 "));
        LeaveField(Edit(form, "EdtKassZiffern"));
        Child<QPlainTextEdit>(form, "MmKassTitel")->setPlainText(QStringLiteral(" Urlaub\n1999 "));
        Child<QComboBox>(form, "CBKassLaenge")->setEditText(QStringLiteral(" 240 "));
        Child<QPlainTextEdit>(form, "MmAufnTitel")->setPlainText(QStringLiteral("  Strand  "));
        Edit(form, "EdtRegie")->setText(QStringLiteral(" Jemand "));
        Child<QPlainTextEdit>(form, "MmInhalt")->setPlainText(QStringLiteral(" so wie es ist "));
        Child<QCheckBox>(form, "CBSW")->setChecked(true);
        Child<QCheckBox>(form, "CBBreitbild")->setChecked(true);
        Child<QCheckBox>(form, "CBSurround")->setChecked(true);
        Child<QComboBox>(form, "CBAWertung")->setCurrentIndex(2);
        // Adding a recording switches to its page, so the values entered so far have to be stored
        // in the first recording before the fields are used for the second.
        Click(form, "BtnAufnNeu");  // the first page is taken over here
        Child<QCheckBox>(form, "CBTeilwSW")->setChecked(true);
        Child<QCheckBox>(form, "CBStereo")->setChecked(true);
        Child<QCheckBox>(form, "CBZweikanal")->setChecked(true);
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    ASSERT_TRUE(TDlgDatenEingabe::Execute(nullptr, true));
    const TAktMedium& medium = MediaContext().Medium;
    // The displayed number includes the separator, C-12, while the file name checked at the end
    // leaves it out, K_C12.kxd.
    EXPECT_EQ(FormatKassNummer(medium.gKassPraefix, medium.gKassTrenner, medium.gKassZiffern),
              QStringLiteral("C-12"));
    // The line break inside the title is stored as CR LF, although the edit field delivers a
    // single LF; just the blanks at both ends are cut.
    EXPECT_EQ(medium.gKassTitel, QStringLiteral("Urlaub\r\n1999"));
    EXPECT_EQ(medium.gKassLaenge, QStringLiteral("240"));
    ASSERT_EQ(medium.gAufnCount, 2);
    const TAufnInfo& erste = medium.gAufnInfos[0];
    EXPECT_EQ(erste.Titel, QStringLiteral("Strand"));
    EXPECT_EQ(erste.Regie, QStringLiteral("Jemand"));
    EXPECT_EQ(erste.Inhalt, QStringLiteral(" so wie es ist "));
    EXPECT_EQ(erste.BildInfo, QStringLiteral("S/W Breitbild"));
    EXPECT_EQ(erste.TonInfo, QStringLiteral("Surround"));
    EXPECT_EQ(erste.Wertung, 2);
    EXPECT_EQ(GetAufnInfoStr(0xF232, 0, false, QString()), QStringLiteral("K"));
    // Neither text contains anything ticked on the first page, so the boxes did not carry over to
    // the new recording.
    EXPECT_EQ(medium.gAufnInfos[1].BildInfo, QStringLiteral("Teilw. S/W"));
    EXPECT_EQ(medium.gAufnInfos[1].TonInfo, QStringLiteral("Stereo Zweikanal"));
    EXPECT_TRUE(Exists("K_C12.kxd"));
}

// The main window's commands: "&Neue Datei ..." and "&Bearbeiten ..." in the
// menu "&Daten-Quelle", submenu "&Datei", and the data source's buttons.
class DatenEingabeMainTest : public TMainWindowTest {
protected:
    // Types number 4711 with Title into the dialog and takes it over.
    void ThenTypeMedium(const QString& title)
    {
        // Title is captured by value because the reaction runs later, when the command opens the
        // dialog and this helper has long returned.
        FRecorder.Then([title](QDialog& form) {
            Edit(form, "EdtKassZiffern")->setText(QStringLiteral("4711"));
            LeaveField(Edit(form, "EdtKassZiffern"));
            Child<QPlainTextEdit>(form, "MmKassTitel")->setPlainText(title);
            Click(form, "BtnUebernehmen");
            return form.result();
        });
    }
};

// Follows one medium through the main window: created from the menu, edited from the button, and
// loaded again at the next start. Before a medium exists, the edit and delete commands must be
// disabled.
TEST_F(DatenEingabeMainTest, ANewMediumTypedInIsShownByTheTitleFieldAndCanBeEdited)
{
    WriteQuietOptions();
    Start();
    auto* menu = Control<QMenu>("PMDQ_Datei");
    EXPECT_EQ(Action("MIDQ_Datei")->menu(), menu);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.mid(0, 3), (QList<QAction*>{Action("MIDQ_DateiNeu"), Action("MIDQ_DateiOeffnen"),
                                                Action("MIDQ_DateiBearbeiten")}));
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4], Action("MIDQ_DateiLoeschen"));
    EXPECT_EQ(Action("MIDQ_DateiNeu")->text(), QStringLiteral("&Neue Datei ..."));
    EXPECT_EQ(Action("MIDQ_DateiOeffnen")->text(), QStringLiteral("&Öffnen ..."));
    EXPECT_EQ(Action("MIDQ_DateiBearbeiten")->text(), QStringLiteral("&Bearbeiten ..."));
    EXPECT_EQ(Action("MIDQ_DateiLoeschen")->text(), QStringLiteral("&Löschen"));
    EXPECT_FALSE(Action("MIDQ_DateiLoeschen")->isEnabled());
    EXPECT_FALSE(Action("MIDQ_DateiBearbeiten")->isEnabled());
    EXPECT_FALSE(Control<TImgSpeedBtn>("BtnDQBearbeiten")->isEnabled());
    TFeldText& title = AddTitleField();
    // Counted after the start, so that forms shown until then do not matter; the checks below
    // compare with this base.
    const int shownBefore = FRecorder.Count();

    // The reaction must be queued before the command is triggered, because trigger() opens the
    // dialog and runs it to its end before returning.
    ThenTypeMedium(QStringLiteral("Urlaub"));
    Action("MIDQ_DateiNeu")->trigger();
    ASSERT_EQ(FRecorder.Count(), shownBefore + 1);
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("DlgDatenEingabe"));
    // The title field already returns the new text here, so the main window has taken over the
    // medium without a further command.
    EXPECT_EQ(title.GetText(0), QStringLiteral("Urlaub"));
    EXPECT_EQ(Control<QLabel>("TxtKassette")->text(), QStringLiteral("4711"));
    EXPECT_TRUE(QFile::exists(MediaContext().Shell.gKassPfad + QStringLiteral("K_4711.kxd")));
    EXPECT_TRUE(Action("MIDQ_DateiBearbeiten")->isEnabled());
    EXPECT_TRUE(Control<TImgSpeedBtn>("BtnDQBearbeiten")->isEnabled());

    // Edited from the data source's button, the same file is written again.
    FRecorder.Then([](QDialog& form) {
        EXPECT_EQ(Edit(form, "EdtKassZiffern")->text(), QStringLiteral("4711"));
        Child<QPlainTextEdit>(form, "MmKassTitel")->setPlainText(QStringLiteral("Urlaub 2"));
        Click(form, "BtnUebernehmen");
        return form.result();
    });
    QTest::mouseClick(Control<TImgSpeedBtn>("BtnDQBearbeiten"), Qt::LeftButton);
    // Just one more form than before: saving under the unchanged number 4711 asks no question,
    // although its file exists.
    EXPECT_EQ(FRecorder.Count(), shownBefore + 2);
    EXPECT_EQ(title.GetText(0), QStringLiteral("Urlaub 2"));
    End();

    // The file is the medium of the next start.
    Start();
    EXPECT_EQ(Control<QLabel>("TxtKassette")->text(), QStringLiteral("4711"));
    // The field is added anew for the second start; the reference from the first start is not used
    // after End(). The edited title can now come only from what was saved.
    EXPECT_EQ(AddTitleField().GetText(0), QStringLiteral("Urlaub 2"));
    EXPECT_TRUE(Action("MIDQ_DateiBearbeiten")->isEnabled());
}

}  // namespace
