/*
 * Drives the real main window through start-up, saving and closing, and checks it by the dialogs
 * it raises and the state it leaves. A test first queues answers on FRecorder in the order the
 * dialogs will appear, then calls Start(), which runs the whole start-up and returns the window.
 * End() finishes a run, and a further Start() on the same home shows what the program remembered.
 * The recorder's list grows across runs, so expected titles cover all starts of a test unless they
 * are cut at FBefore. Derived fixtures add a saved layout or a database to the printerless home.
 */
#include "shell/FrmMain.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/Printer.h"
#include "lib/widgets/tests/NoPrinterScope.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/Zfl5Import.h"
#include "media/ZflImport.h"
#include "media/tests/fixtures/ZflDatabase.h"
#include "model/DocumentStart.h"
#include "model/DocumentState.h"
#include "model/LayoutCover.h"
#include "platform/rtl/CodePage.h"
#include "shell/Optionen.h"
#include "shell/Willkommen.h"
#include "tests/common/TestEnvironment.h"

#include "shell/tests/MainWindowTestBase.h"
#include "tests/common/HeldTable.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Titles by which the tests recognise the dialogs of a first start. They are compared as whole
// strings, so they must match the program's wording exactly.
const QString KeinDrucker = QStringLiteral("Kein Drucker gefunden!");
const QString Hinweis = QStringLiteral("Wichtiger Hinweis!");
const QString DatenVerzeichnis = QStringLiteral("Verzeichnis auswählen");

// A user of the program with a home of their own and no printer: each start
// runs the program's start-up as it does on this home.
class FrmMainTest : public TMainWindowTest {
protected:
    // As a member it is constructed before SetUp() and destroyed after TearDown(), so it covers
    // both, including the clearing of the printer list.
    TNoPrinterScope FNoPrinter;
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // The printer object is reached through a global accessor and is not part of the fixture,
        // so its list is cleared on both sides of a test.
        Printer()->ClearPrinterList();
    }
    void TearDown() override
    {
        TMainWindowTest::TearDown();
        Printer()->ClearPrinterList();
    }

    // A layout saved by the program itself under Name in the layout folder.
    void SaveLayoutNamed(const QString& name)
    {
        TFrmMain& main = Start();
        DocState().gLayoutName = name;
        // The path is given without an extension, and the folder must already end in a separator.
        // For "Kino" the file that appears is "Kino.kxl", which a later test deletes by that name.
        DocState().gLayoutDatei = LayoutPfad() + name;
        EXPECT_TRUE(main.SaveLayout(false));
        // The run is ended so that the next Start() is a separate session, which can offer this
        // layout as the last one.
        End();
    }
};

TEST_F(FrmMainTest, ANewcomersFirstStartShowsTheEmptySheet)
{
    TFrmMain& main = Start();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(FrmWillkommen(), nullptr);
    EXPECT_EQ(main.windowTitle(), Caption(QStringLiteral("<Ohne Namen>")));
    // No answers are queued in this test, so the recorder answers these three dialogs by its
    // default. The order is that of the start-up: printer, data folder, notice.
    EXPECT_EQ(FRecorder.Titles(), (QStringList{KeinDrucker, DatenVerzeichnis, Hinweis}));  // no start dialog
    EXPECT_FALSE(main.HasPrinter());
    for (const QAction* action : {Action("AcDateiDrucken"), Action("AcDateiMengenDruck"),
                                  Action("AcDruckerEinrichten"), Action("MIHilfeDruckerInfo")}) {
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    }
    // The cover is measured in units ten times finer than the preview's: 2560 by 1980 here is 256
    // by 198 there.
    EXPECT_EQ(DocState().gLayoutCover->GetBlattWidth(), 2560);
    EXPECT_EQ(DocState().gLayoutCover->GetBlattHeight(), 1980);
    EXPECT_EQ(Control<TPreview>("Preview")->UserWidth(), 256);
    EXPECT_EQ(Control<TPreview>("Preview")->UserHeight(), 198);
    EXPECT_EQ(Control<TPreview>("Preview")->Zoom(), 100);
    // The dialogs' font list and the standard picture folder are there.
    EXPECT_FALSE(DocState().gFontNames.isEmpty());
    EXPECT_EQ(DocState().gBilderPfad, AddBackslash(Optionen().gRootPath) + QStringLiteral("Bilder/"));
    EXPECT_TRUE(Control<QRadioButton>("RBDQDatei")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("RBDQ_ZFL")->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>("RBDQ_ZMD")->isEnabled());

    // The page view shows the white sheet in the middle of its grey ground.
    main.resize(1024, 740);
    // The resize must be worked off before the picture is taken and the sheet's place is asked, or
    // the two could belong to the old layout.
    QCoreApplication::processEvents();
    const QImage view = Control<TPreview>("Preview")->grab().toImage();
    const TRect sheet = Control<TPreview>("Preview")->SheetRect();
    ASSERT_GT(sheet.Right - sheet.Left, 200);
    // 256 / 198 is about 1.293. The tolerance absorbs rounding to whole pixels: a sheet 200 wide
    // and 154 high gives 1.299, which is still within 0.02.
    EXPECT_NEAR(double(sheet.Right - sheet.Left) / (sheet.Bottom - sheet.Top), 256.0 / 198.0, 0.02);
    EXPECT_EQ(view.pixelColor((sheet.Left + sheet.Right) / 2 + 7, (sheet.Top + sheet.Bottom) / 2 + 3),
              QColor(Qt::white));
    EXPECT_NE(view.pixelColor(2, 2), QColor(Qt::white));

    // The options file holds the settings and the eight case formats.
    End();
    // Read after the run has ended, so the text includes what the program writes on its way out.
    const QString options = OptionsText();
    EXPECT_TRUE(options.contains(QStringLiteral("[Status]\r\n")));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(options.contains(QStringLiteral("[Format%1]\r\n").arg(n))) << n;
    }
    EXPECT_TRUE(options.contains(QStringLiteral("WarnKeinDrucker=0\r\n")));
    EXPECT_TRUE(options.contains(QStringLiteral("[FrmMain]\r\nWinState=0\r\n")));

    // The printer warning was ticked off and the data root is there: the next
    // start shows only the notice.
    Start();
    // The list still holds the three titles of the first start, so the second start has added
    // exactly one.
    EXPECT_EQ(FRecorder.Titles(), (QStringList{KeinDrucker, DatenVerzeichnis, Hinweis, Hinweis}));
}

TEST_F(FrmMainTest, ThePrinterWarningStaysWhileItsBoxIsUnticked)
{
    // The queued answer goes to the first dialog, the printer warning. It clears the box before
    // clicking, because the default answer leaves the warning switched off for later starts.
    FRecorder.Then([](QDialog& form) {
        TDialogRecorder::SetChecked(form, false);
        return TDialogRecorder::Click(form, QStringLiteral("Btn1"));
    });
    Start();
    End();
    Start();
    EXPECT_EQ(FRecorder.Titles().count(KeinDrucker), 2);
}

TEST_F(FrmMainTest, TheNewFunctionsNoticeGoesForGoodWhenTicked)
{
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    ThenConfirmDataFolder();
    // Third in the queue because the notice is the third dialog. Out of order, the box would be
    // ticked in another dialog and the notice would return.
    FRecorder.Then([](QDialog& form) {
        TDialogRecorder::SetChecked(form, true);
        return TDialogRecorder::Click(form, QStringLiteral("Btn1"));
    });
    Start();
    End();
    Start();
    // Two starts but three titles: the second start asked nothing at all.
    EXPECT_EQ(FRecorder.Titles(), (QStringList{KeinDrucker, DatenVerzeichnis, Hinweis}));
}

TEST_F(FrmMainTest, EveryStartShowsThePreviewWithBothMarks)
{
    // The draft view and both marks are set to the opposite of what is expected below, so the
    // checks fail if the stored values are taken over. NewFunc=2 and WarnKeinDrucker=0 keep the
    // notice and the printer warning away, and the case format 9 lies beyond the eight that exist.
    WriteOptions(
        QStringLiteral("[Main]\r\nNewFunc=2\r\n[Status]\r\nEntwurf=1\r\nMark-Innere=0\r\n"
                       "Mark-Rücken=0\r\nWarnKeinDrucker=0\r\nHüllen-Art=9\r\n"));
    TFrmMain& main = Start();
    EXPECT_EQ(FRecorder.Titles(), QStringList{DatenVerzeichnis});  // the first start's only question
    EXPECT_FALSE(DocState().gEntwurf);
    EXPECT_TRUE(Action("AcAnzeigeVorschau")->isChecked());
    EXPECT_FALSE(Action("AcAnzeigeEntwurf")->isChecked());
    EXPECT_TRUE(Action("AcAnzeigeMarkR")->isChecked());
    EXPECT_TRUE(Action("AcAnzeigeMarkI")->isChecked());
    // An unknown case format is taken as the first.
    EXPECT_EQ(Optionen().gHuellenArt, 0);
    EXPECT_EQ(main.windowTitle(),
              MediaContext().Produkt.gTitelVersion + QStringLiteral(" - VHS-Papphülle: <Ohne Namen>"));
}

TEST_F(FrmMainTest, AFailingStartUpStageIsShownAndTheWindowAppearsAllTheSame)
{
    // The viewer throws when the notice's help button calls it, which makes a start-up stage fail
    // from within a dialog. The context number is put in the message so that the test can
    // recognise its own exception.
    SetHelpContextViewer(
        [](int context) { throw EInvalidOperation(QStringLiteral("Hilfe %1").arg(context)); });
    FRecorder.ThenClick(QStringLiteral("Btn1"));  // no printer
    ThenConfirmDataFolder();
    FRecorder.ThenClick(QStringLiteral("Btn2"));  // "Hilfe-Thema anzeigen"
    TFrmMain& main = Start();
    // Taken out before the first ASSERT, since a failing ASSERT leaves the function at once and
    // would leave the throwing viewer installed for later tests.
    SetHelpContextViewer(nullptr);
    ASSERT_EQ(FRecorder.Titles(), (QStringList{KeinDrucker, DatenVerzeichnis, Hinweis,
                                               QStringLiteral("Schwerer Programm-Fehler")}));
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(QStringLiteral("Hilfe 111")));
    EXPECT_TRUE(main.isVisible());
}

// A home on which the program has already run once and saved the layout "Kino". The first-start
// dialogs are settled, so a further start goes straight to the start dialog.
class FrmMainStartDialogTest : public FrmMainTest {
protected:
    void SetUp() override
    {
        FrmMainTest::SetUp();
        // These three answers are used up by the start inside SaveLayoutNamed(), so they must be
        // queued before it. Ticking the notice's box keeps it out of the tests' own starts.
        FRecorder.ThenClick(QStringLiteral("Btn1"));  // no printer
        ThenConfirmDataFolder();
        FRecorder.Then([](QDialog& form) {
            TDialogRecorder::SetChecked(form, true);
            return TDialogRecorder::Click(form, QStringLiteral("Btn1"));
        });
        SaveLayoutNamed(QStringLiteral("Kino"));
        FBefore = FRecorder.Count();
    }
    // Starts with the start dialog answered by choosing Button (and Radio).
    TFrmMain& StartChoosing(const QString& radio, const QString& button)
    {
        // The answer has to be queued before Start(), which runs the dialog before it returns. An
        // empty radio name leaves the dialog's preselected choice as it is.
        FRecorder.Then([=](QDialog& form) {
            if (!radio.isEmpty()) {
                form.findChild<QRadioButton*>(radio)->setChecked(true);
            }
            return TDialogRecorder::Click(form, button);
        });
        return Start();
    }
    // Titles since the last mark. With FBefore at 3 and four dialogs recorded, this gives the
    // fourth alone.
    QStringList Shown() const { return FRecorder.Titles().mid(FBefore); }

    // The recorder's count at the mark. SetUp() sets it, and a test that starts the program twice
    // moves it forward between the runs.
    int FBefore = 0;
};

TEST_F(FrmMainStartDialogTest, TheLastLayoutIsOpened)
{
    TFrmMain& main = StartChoosing(QStringLiteral("RBLastLayout"), QStringLiteral("BtnStarten"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Zorbel`s Schubera")});
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("DlgProgStart"));
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Kino"));
    EXPECT_EQ(main.windowTitle(), Caption(QStringLiteral("Kino")));
    // The choice is remembered as a number: 0 for the last layout, and 2 for a new one in the test
    // further down.
    EXPECT_EQ(Optionen().gProgrammStart, 0);
}

TEST_F(FrmMainStartDialogTest, BeendenEndsTheProgramWithoutTheMainWindow)
{
    TFrmMain& main = StartChoosing(QString(), QStringLiteral("BtnBeenden"));
    // Start() returns the window object even when the program ends during start-up, so its state
    // can still be asked.
    EXPECT_TRUE(main.Terminated());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Zorbel`s Schubera")});  // no notice either
}

TEST_F(FrmMainStartDialogTest, AVanishedLastLayoutIsReportedAndANewOneStarts)
{
    // Deleted between two runs, while the program still remembers "Kino" as its last layout.
    QFile::remove(LayoutPfad() + QStringLiteral("Kino.kxl"));
    TFrmMain& main = StartChoosing(QStringLiteral("RBLastLayout"), QStringLiteral("BtnStarten"));
    ASSERT_EQ(Shown(),
              (QStringList{QStringLiteral("Zorbel`s Schubera"), QStringLiteral("Datei nicht gefunden!"),
                           QStringLiteral("Neues Layout ...")}));  // the new layout asks for its format
    // The message is the middle one of three dialogs, hence the last but one: with six recorded in
    // all, index 4.
    EXPECT_TRUE(FRecorder.Shown()[FRecorder.Count() - 2].Text.contains(QStringLiteral("\"Kino\"")));
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), Caption(QStringLiteral("<Ohne Namen>")));
}

TEST_F(FrmMainStartDialogTest, ANewLayoutOrAnotherOne)
{
    TFrmMain& fresh = StartChoosing(QStringLiteral("RBNewLayout"), QStringLiteral("BtnStarten"));
    EXPECT_EQ(fresh.windowTitle(), Caption(QStringLiteral("<Ohne Namen>")));
    EXPECT_EQ(Optionen().gProgrammStart, 2);
    End();

    // Another layout: the open dialog, here cancelled, leaves the empty sheet.
    FBefore = FRecorder.Count();
    // Two dialogs follow each other here, so both answers are queued by hand. StartChoosing()
    // would already start the program after the first.
    FRecorder.Then([](QDialog& form) {
        form.findChild<QRadioButton*>(QStringLiteral("RBOldLayout"))->setChecked(true);
        return TDialogRecorder::Click(form, QStringLiteral("BtnStarten"));
    });
    FRecorder.Then([](QDialog& form) {
        EXPECT_NE(qobject_cast<QFileDialog*>(&form), nullptr);
        form.reject();
        return int(QDialog::Rejected);
    });
    TFrmMain& other = Start();
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("ODLayout"));
    EXPECT_EQ(other.windowTitle(), Caption(QStringLiteral("<Ohne Namen>")));
    EXPECT_TRUE(other.isVisible());
}

TEST_F(FrmMainStartDialogTest, TheCommandLineNamesTheLayoutAndSwitchesAreNoLayouts)
{
    FRecorder.ThenClick(QStringLiteral("BtnStarten"));
    Start({QStringLiteral("-Debug"), QStringLiteral("/SAVE=/tmp/Sicherung")});
    EXPECT_EQ(Shown(),
              QStringList{QStringLiteral("Zorbel`s Schubera")});  // the start dialog, as without parameters
    End();

    FBefore = FRecorder.Count();
    // The path stands between two switches. An absolute path can begin with a slash just as /SAVE
    // does, so that character alone does not tell a layout from a switch.
    TFrmMain& withLayout = Start(
        {QStringLiteral("-Debug"), LayoutPfad() + QStringLiteral("Kino.kxl"), QStringLiteral("/SAVE=/x")});
    EXPECT_TRUE(Shown().isEmpty());  // no start dialog
    EXPECT_EQ(withLayout.windowTitle(), Caption(QStringLiteral("Kino")));
}

TEST_F(FrmMainTest, TheSavePromptHasThreeAnswers)
{
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    ThenConfirmDataFolder();
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    TFrmMain& main = Start();
    TDocumentState& doc = DocState();

    // Setting the flag directly stands in for an edit. AskSaveChanges() returns true when the
    // caller may go on and false when it must stop with the changes still pending.
    doc.gModified = true;
    FRecorder.ThenClick(QStringLiteral("Btn3"));  // Cancel
    EXPECT_FALSE(main.AskSaveChanges());
    EXPECT_TRUE(doc.gModified);
    EXPECT_EQ(FRecorder.Shown().back().Title, QStringLiteral("Änderungen speichern?"));
    EXPECT_EQ(FRecorder.Shown().back().Text,
              QStringLiteral("Möchten Sie die Änderungen in \"<ohne Namen>\" speichern?"));

    // A cancelled save dialog counts like Cancel in the prompt, so agreeing to save without naming
    // a file loses nothing.
    FRecorder.ThenClick(QStringLiteral("Btn1"));  // Yes, and the save dialog is cancelled
    FRecorder.Then([](QDialog& form) {
        form.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(main.AskSaveChanges());
    EXPECT_TRUE(doc.gModified);

    FRecorder.ThenClick(QStringLiteral("Btn1"));  // Yes, saved under a name
    const QString fileName = FHome + QStringLiteral("/Neu.kxl");
    FRecorder.Then([&](QDialog& form) {
        auto& dialog = static_cast<QFileDialog&>(form);
        dialog.selectFile(fileName);
        // QFileDialog declares accept() as protected while it is public in QDialog, so the call
        // goes through the base. It is virtual, so the file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(main.AskSaveChanges());
    EXPECT_FALSE(doc.gModified);
    EXPECT_TRUE(QFile::exists(fileName));
    EXPECT_EQ(main.windowTitle(), Caption(QStringLiteral("Neu")));

    doc.gModified = true;
    FRecorder.ThenClick(QStringLiteral("Btn2"));  // No
    EXPECT_TRUE(main.AskSaveChanges());
    EXPECT_FALSE(doc.gModified);
    EXPECT_TRUE(main.AskSaveChanges());  // nothing changed: no question
    // Cancel, Yes with a cancelled save, Yes with a save, and No make four prompts; the last call
    // added none.
    EXPECT_EQ(FRecorder.Titles().count(QStringLiteral("Änderungen speichern?")), 4);
}

TEST_F(FrmMainTest, ClosingWithUnsavedChangesAsksFirst)
{
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    ThenConfirmDataFolder();
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    TFrmMain& main = Start();
    DocState().gModified = true;
    // Cancel in the prompt must make close() fail and leave the program running; the second
    // attempt answers No and goes through.
    FRecorder.ThenClick(QStringLiteral("Btn3"));
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.Terminated());
    FRecorder.ThenClick(QStringLiteral("Btn2"));
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(main.Terminated());
}

// A home with a database written into it. The shared database state is reset beforehand, so the
// start has to find this database by itself.
class FrmMainDatabaseTest : public FrmMainTest {
protected:
    void SetUp() override
    {
        FrmMainTest::SetUp();
        InitBasics();
        SetDataRoot();
        ResetZfl();
        ResetZfl5();
        ZflFixture::WriteZfl5(FHome);
    }
};

TEST_F(FrmMainDatabaseTest, AConnectedDatabaseIsOfferedAndItsMediumRestored)
{
    WriteOptions(
        QStringLiteral("[Main]\r\nNewFunc=2\r\n[Status]\r\nWarnKeinDrucker=0\r\nDaten-Quelle=1\r\n"));
    Start();
    const TVerbindungen& v = MediaContext().Verbindung;
    EXPECT_TRUE(v.gZFL5Aktiv);
    EXPECT_TRUE(v.gZFLVorhanden);
    EXPECT_FALSE(v.gZMDVorhanden);
    EXPECT_TRUE(Control<QRadioButton>("RBDQ_ZFL")->isEnabled());
    EXPECT_TRUE(Action("MIDQ_ZFL")->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>("RBDQ_ZMD")->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>("RBDQ_ZFL")->isChecked());
    EXPECT_EQ(MediaContext().Medium.gDatenQuelle, dqZfl);
    ASSERT_NE(MediaContext().Medium.gAktKass, nullptr);
    EXPECT_EQ(MediaContext().Medium.gAktKass, Zfl().gZFLKassOrder[0]);
    // The number is copied rather than the pointer, because it has to identify the medium after
    // this run has ended and another has begun.
    const int second = Zfl().gZFLKassOrder[1]->LfdNr;
    End();

    // The same options plus a stored medium number. Without it the first medium in the order was
    // taken above, so asking for the second shows that the number is used.
    WriteOptions(QStringLiteral("[Main]\r\nNewFunc=2\r\n[Status]\r\nWarnKeinDrucker=0\r\nDaten-Quelle=1\r\n"
                                "ZFL-Kass-Nr=%1\r\n")
                     .arg(second));
    Start();
    ASSERT_NE(MediaContext().Medium.gAktKass, nullptr);
    EXPECT_EQ(MediaContext().Medium.gAktKass->LfdNr, second);
}

// Each database keeps its medium while another source is active.
TEST_F(FrmMainDatabaseTest, SwitchingFromTheDatabaseToTheFileAndBackShowsTheSameMedium)
{
    WriteOptions(
        QStringLiteral("[Main]\r\nNewFunc=2\r\n[Status]\r\nWarnKeinDrucker=0\r\nDaten-Quelle=1\r\n"));
    Start();
    // The second entry is read by index below, so at least two media must exist.
    ASSERT_GE(Zfl().gZFLKassOrder.Count(), 2);
    EXPECT_TRUE(Control<QWidget>("PnDQProgs")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("CBKassPraefix")->count(), Zfl().gZFLKassNames.size());
    QTest::mouseClick(Control<TImgSpeedBtn>("BtnKassNrNext"), Qt::LeftButton);
    TKassInfo* second = Zfl().gZFLKassOrder[1];
    ASSERT_EQ(MediaContext().Medium.gAktKass, second);

    QTest::mouseClick(Control<QRadioButton>("RBDQDatei"), Qt::LeftButton);
    EXPECT_EQ(MediaContext().Medium.gDatenQuelle, dqKassFile);
    EXPECT_FALSE(Control<QWidget>("PnDQProgs")->isEnabled());
    EXPECT_EQ(DocState().gLayoutCover->DatenQuelle, dqKassFile);
    QTest::mouseClick(Control<QRadioButton>("RBDQ_ZFL"), Qt::LeftButton);
    EXPECT_EQ(MediaContext().Medium.gDatenQuelle, dqZfl);
    EXPECT_TRUE(Action("MIDQ_ZFL")->isChecked());
    // Pointers are compared: after the detour through the file, the very same medium object is
    // current, not merely one with the same number.
    EXPECT_EQ(MediaContext().Medium.gAktKass, second);
    EXPECT_EQ(DocState().gLayoutCover->DatenQuelle, dqZfl);
    EXPECT_EQ(DocState().gLayoutCover->DatenQuelleNr, second->LfdNr);
}

TEST_F(FrmMainDatabaseTest, EndingTheProgramAtALockedDatabaseShowsNoMainWindow)
{
    // Detection runs first because it supplies the path of the table to be held. The state is then
    // reset, so that the start detects again and meets the lock.
    ASSERT_TRUE(Zfl5Detect());
    THeldTable held(Zfl().gZFLPfad, QStringLiteral("ZFL5-Titel"));
    ResetZfl();
    ResetZfl5();
    FRecorder.ThenClick(QStringLiteral("Btn3"));  // "&Programm beenden"
    TFrmMain& main = Start();
    // The printer warning and the folder question are missing although this is a first start, so
    // the locked database is met before them and ending there skips them.
    EXPECT_EQ(FRecorder.Titles(), QStringList{QStringLiteral("Datenbank gesperrt!")});
    EXPECT_TRUE(main.Terminated());
    EXPECT_FALSE(main.isVisible());
    held.Close();
}

}  // namespace
