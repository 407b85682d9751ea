// Backup and restore: the generations of the automatic backup, the reminder,
// the remembered targets and the restore list; backups made and restored
// from the main window on a fresh home, what a restore puts back and what it
// refuses, and the backup dialog's pages.

#include "lib/gui/Basics.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/QomvCompress.h"
#include "lib/widgets/DirTreeView.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/MyIniFile.h"
#include "lib/widgets/Win7Animate.h"
#include "platform/shell/ShellFolders.h"
#include "shell/Datensicherung.h"
#include "shell/DlgDatensicherung.h"
#include "shell/StdFolders.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>

namespace {

// A missing file and an empty one both give an empty array. A test that compares contents before
// and after should first make sure that the earlier content is not empty.
QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the missing folders on the way. The ASSERT leaves only this helper, so after a failure the
// calling test goes on, marked as failed. The bytes are on disk when the helper returns, because
// the file closes with its scope.
void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(bytes);
}

// The names come in the order of the archive, on which the tests rely: the identity is expected at
// index 0 and the options file at index 1.
QStringList StoredNames(const QString& archiveName)
{
    TQomvCompress archive;
    archive.SetCompressedFile(archiveName);
    QStringList names;
    for (int i = 0; i < archive.FileCount(); ++i) {
        names.append(archive.GetFileStats(i).FileName);
    }
    return names;
}

// Extracts one entry and reads it back by its bare file name, so the path stored in the archive
// plays no part in where the result is looked for. The index counts from 0, as in StoredNames.
QByteArray ExtractedBytes(const QString& archiveName, int index, const QString& folder)
{
    TQomvCompress archive;
    archive.SetCompressedFile(archiveName);
    archive.FileSuffix = QStringLiteral("ZKX");
    archive.ExtractDirectory = folder;
    archive.Extract(index, 1);
    return FileBytes(folder + QLatin1Char('/') + QFileInfo(archive.GetFileStats(index).FileName).fileName());
}

void Click(QWidget& form, const char* name)
{
    auto* button = form.findChild<TImgButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    // A real mouse click and not a call of the handler, so the button's own event handling is part
    // of what is tested.
    QTest::mouseClick(button, Qt::LeftButton);
}

template <typename T>
T* Child(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QLatin1String(name));
    // EXPECT and not ASSERT, because ASSERT can stand only in a function that returns void. After
    // a miss the null pointer is handed back, and callers that use it at once will crash after the
    // message.
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Changing the page can bring up a question about unfinished work, so an answer to it must be
// queued in the recorder before this call.
void ShowPage(QDialog& form, const char* page)
{
    auto* tabs = Child<QTabWidget>(form, "Register");
    tabs->setCurrentWidget(Child<QWidget>(form, page));
}

// --- The module's routines ---

class DatensicherungTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The slash at the end is needed, as the tests append file names directly to FFolder.
        FFolder = TestEnvironment::makeTempDir(QStringLiteral("sicherung")) + QLatin1Char('/');
    }
    QString FFolder;
};

TEST_F(DatensicherungTest, AnAutomaticBackupBecomesGenerationOneAndTheOldestGoes)
{
    // The content of each file is its old number, which makes the shift visible: after the
    // rotation Backup_1 holds "0", Backup_2 "1" and Backup_3 "2". The content "3" is gone, as it
    // was already in the last of three places.
    for (int n = 0; n <= 3; ++n) {
        WriteBytes(BackupGenerationName(FFolder, n, QStringLiteral("ZKX")), QByteArray::number(n));
    }
    // Further volumes of a backup carry their number as the extension. They must move with their
    // first volume, or a set would be torn apart: Backup_1.2 becomes Backup_2.2.
    WriteBytes(FFolder + QStringLiteral("Backup_1.2"), "second volume of generation 1");
    RotateBackupGenerations(FFolder, 3, QStringLiteral("ZKX"));
    EXPECT_EQ(FileBytes(FFolder + QStringLiteral("Backup_1.ZKX")), "0");
    EXPECT_EQ(FileBytes(FFolder + QStringLiteral("Backup_2.ZKX")), "1");
    EXPECT_EQ(FileBytes(FFolder + QStringLiteral("Backup_2.2")), "second volume of generation 1");
    EXPECT_EQ(FileBytes(FFolder + QStringLiteral("Backup_3.ZKX")), "2");
    EXPECT_FALSE(QFileInfo::exists(FFolder + QStringLiteral("Backup_0.ZKX")));
    EXPECT_FALSE(QFileInfo::exists(FFolder + QStringLiteral("Backup_1.2")));
    // Three first volumes and the one second volume; a larger number would mean that the rotation
    // left something behind.
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files).size(), 4);
}

TEST_F(DatensicherungTest, TheReminderIsDueAfterTheIntervalInRoundedDays)
{
    const TDateTime now = EncodeDate(2024, 3, 10) + EncodeTime(12, 0, 0, 0);
    // The days are rounded first and must then exceed the interval. 1.4 days become 1, which is
    // not more than 1, so nothing is due; 1.6 become 2 and are due. With an interval of 3, 3.0
    // days are not enough, but 3.6 round to 4. An interval of 0 is due from half a day on, as 0.4
    // and 0.6 show.
    const struct {
        double DaysAgo;
        int Interval;
        bool Due;
    } cases[] = {{1.4, 1, false}, {1.6, 1, true},  {0.4, 0, false},
                 {0.6, 0, true},  {3.0, 3, false}, {3.6, 3, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(AutoBackupDue(now, now - c.DaysAgo, c.Interval), c.Due) << c.DaysAgo << " " << c.Interval;
    }
    // A date of 0 stands for no backup at all and is due however long the interval is.
    EXPECT_TRUE(AutoBackupDue(now, 0, 99));  // never made
}

TEST_F(DatensicherungTest, TheReminderNamesTheLastBackupOrSaysThereWasNone)
{
    const TDateTime now = EncodeDate(2024, 3, 10) + EncodeTime(12, 0, 0, 0);
    // The routine itself breaks its lines with "\r"; in the dialog shown at the program's end the
    // same text is expected with "\n".
    const QString tail = QStringLiteral("\r\rEs wird empfohlen, die Datensicherung\rjetzt durchzuführen.");
    const QString none =
        QStringLiteral("Bisher ist noch keine automatische\rDatensicherung durchgeführt worden.");
    // From 5 March 09:07 to 10 March 12:00 are a little over 5.1 days, told as 5.
    EXPECT_EQ(BackupReminderText(now, EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 0, 0)),
              QStringLiteral(
                  "Seit der letzten automatischen Datensicherung\ram 05.03.2024 um 09:07 Uhr sind 5 Tage "
                  "vergangen.") +
                  tail);
    // A last backup 366 days ago is told like none at all, with the same sentence as the date 0
    // below.
    EXPECT_EQ(BackupReminderText(now, now - 366), none + tail);
    EXPECT_EQ(BackupReminderText(now, 0), none + tail);
}

TEST_F(DatensicherungTest, ANewTargetComesFirstAndFourAreKept)
{
    TMyMemIniFile ini(FFolder + QStringLiteral("ZKX.opt"));
    const QString a = QStringLiteral("/m/a.ZKX"), b = QStringLiteral("/m/b.ZKX"),
                  c = QStringLiteral("/m/c.ZKX"), d = QStringLiteral("/m/d.ZKX"),
                  e = QStringLiteral("/m/e.ZKX");
    // Each new target goes to the front, so the four stand as d, c, b, a afterwards. Adding b
    // again makes it b, d, c, a, and e then pushes out a, the last one: e, b, d, c.
    for (const QString& file : {a, b, c, d}) {
        AddManualTarget(ini, file, 45000);
    }
    AddManualTarget(ini, b, 45001);  // again: it moves to the front, once
    AddManualTarget(ini, e, 45002);
    QStringList files;
    for (const TManualTarget& target : ReadManualTargets(ini)) {
        files.append(target.Datei);
    }
    EXPECT_EQ(files, (QStringList{e, b, d, c}));
    // The list is numbered from 1 in the options file, so Manuell1 is the newest target.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Datensicherung\\Manuell1"), QStringLiteral("Datei"), QString()),
              e);
    // The repeated target took over the date of its second use, not that of its first.
    EXPECT_DOUBLE_EQ(ReadManualTargets(ini)[1].Datum, 45001);
}

TEST_F(DatensicherungTest, TheRestoreListHoldsEachBackupOnceNewestFirst)
{
    const QString autoFolder = FFolder + QStringLiteral("auto/");
    const QString manual = FFolder + QStringLiteral("Meine.ZKX");
    WriteBytes(manual, "m");
    WriteBytes(autoFolder + QStringLiteral("Backup_1.ZKX"), "1");
    WriteBytes(autoFolder + QStringLiteral("Backup_2.ZKX"), "2");
    WriteBytes(autoFolder + QStringLiteral("Notiz.txt"), "not a backup");
    const TDateTime old = EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 0, 0);
    QFile(autoFolder + QStringLiteral("Backup_2.ZKX")).open(QIODevice::ReadWrite);
    // Four cases in one list: a backup outside the automatic folder, one that the folder search
    // finds as well, one whose file does not exist, and an empty place. The first counts, the
    // second must not appear twice and the last two are dropped. With Backup_2 from the folder
    // that makes 3 entries.
    const std::vector<TManualTarget> targets{{manual, old},
                                             {autoFolder + QStringLiteral("Backup_1.ZKX"), old},
                                             {FFolder + QStringLiteral("fehlt.ZKX"), old},
                                             {}};
    const QStringList entries = BackupListEntries(targets, autoFolder, QStringLiteral("ZKX"));
    ASSERT_EQ(entries.size(), 3);
    // An entry begins with the time as 12 digits, year first, so that sorting the text sorts by
    // time. The readable date and the path follow. The caption is the entry without the digits.
    EXPECT_EQ(entries.last(), QStringLiteral("200102030405") + QStringLiteral("03.02.2001 04:05 ") + manual);
    EXPECT_EQ(BackupEntryPath(entries.last()), manual);
    EXPECT_EQ(BackupEntryDateText(entries.last()), QStringLiteral("03.02.2001 04:05"));
    EXPECT_EQ(BackupEntryCaption(entries.last()), QStringLiteral("03.02.2001 04:05 ") + manual);
    QStringList paths;
    for (const QString& entry : entries.mid(0, 2)) {
        paths.append(BackupEntryPath(entry));
    }
    // The two files were written moments apart and may carry the same minute, so their order is
    // not part of the test.
    paths.sort();
    EXPECT_EQ(paths, (QStringList{autoFolder + QStringLiteral("Backup_1.ZKX"),
                                  autoFolder + QStringLiteral("Backup_2.ZKX")}));
}

// --- Backups and restores of a user ---

class DatensicherungMainTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // The settings of the module are shared by the whole test process; without the reset a
        // test would start with the folder or the generations set by the one before.
        ResetDatensicherung();
    }
    void TearDown() override
    {
        // The variable belongs to the process and not to the fixture. Left set, it would make
        // later tests treat their folders as removable.
        unsetenv("ZKX_REMOVABLE_FOLDERS");
        TMainWindowTest::TearDown();
    }
    static QString Root() { return SHGetFolderPath(CSIDL_PERSONAL) + QStringLiteral("/ZKX-Daten/"); }
    static QString AutoFolder() { return gLocalAppDataPath + QStringLiteral("Sicherungen/"); }
    static QString SampleLayout() { return Root() + QStringLiteral("Layouts/Beispiel-Layout.kxl"); }

    // Opens the backup dialog from the menu; Drive works it and leaves it.
    void OpenDatensicherung(std::function<void(QDialog&)> drive)
    {
        // Queued before the menu entry is triggered, as the dialog is answered while trigger() is
        // still running. Drive has to close the form itself; its result is merely passed on.
        FRecorder.Then([drive](QDialog& form) {
            drive(form);
            return form.result();
        });
        Action("MIDatensicherung")->trigger();
    }
    // A manual backup into Target from the page "Sicherung".
    void BackupTo(const QString& target)
    {
        OpenDatensicherung([this, target](QDialog& form) {
            // The answer for the file dialog is queued from inside the open backup dialog, right
            // before the click that brings the file dialog up. The cast is unchecked, so the next
            // dialog must really be a QFileDialog.
            FRecorder.Then([target](QDialog& dialog) {
                static_cast<QFileDialog&>(dialog).selectFile(target);
                return int(QDialog::Accepted);
            });
            Click(form, "BtnZiel");
            Click(form, "BtnBackupStart");
        });
    }
    // A complete restore of the newest backup in the list.
    void RestoreNewest()
    {
        OpenDatensicherung([this](QDialog& form) {
            ShowPage(form, "TSWiederherstellen");
            // No entry is picked here: the restore relies on the newest one being selected when
            // the page opens. The answer must be queued before the click, since the question comes
            // up during it.
            FRecorder.ThenClick(QStringLiteral("Btn1"));  // "Ja" to DlgRestore
            Click(form, "BtnRestoreStart");
        });
    }
    // An archive of Files (name below the fixture folder, content), as another program may make one.
    QString CraftArchive(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        const QString folder = FHome + QStringLiteral("/fremd/");
        QStringList lines;
        for (const auto& [name, bytes] : files) {
            // The files really exist below their own folder, and the archive is given their full
            // paths. A restore thus meets paths from outside the program's data folder and has to
            // recognise its own folders in them.
            WriteBytes(folder + name, bytes);
            lines.append(folder + name);
        }
        TQomvCompress archive;
        archive.SetCompressedFile(FHome + QStringLiteral("/fremd.ZKX"));
        archive.SetFilesToProcess(lines);
        archive.Compress(false);
        return archive.CompressedFile();
    }
    bool Restore(const QString& archive, bool data, bool options)
    {
        // DoRestore is called directly, without the page of the dialog where a user would work, so
        // the target of the data files is set here by hand.
        Datensicherung().gRestoreDataFolder = Optionen().gRootPath;
        TDlgDatensicherung dialog(nullptr);
        return dialog.DoRestore(archive, data, options);
    }
};

TEST_F(DatensicherungMainTest, ABackupFromTheMenuRestoresLayoutAndOptions)
{
    Start();
    const QByteArray layout = FileBytes(SampleLayout());
    // Without this check an unreadable sample would make the comparison after the restore one of
    // two empty arrays, which passes.
    ASSERT_FALSE(layout.isEmpty());
    // One option serves as a marker: it is 4 when the backup is made, 0 before the restore and has
    // to be 4 again after it.
    Optionen().gTeildruck = 4;
    const QString target = FHome + QStringLiteral("/Sicherung/Meine.ZKX");
    QDir().mkpath(FHome + QStringLiteral("/Sicherung"));  // the user's own folder
    const int shown = FRecorder.Count();
    BackupTo(target);
    EXPECT_EQ(FRecorder.Titles().mid(shown),
              (QStringList{QStringLiteral("Datensicherung"),
                           QStringLiteral("Zieldatei der Datensicherung festlegen"),
                           QStringLiteral("Information")}));
    EXPECT_EQ(FRecorder.Shown().back().Text,
              QStringLiteral("Die Sicherung der Datenbank \nwurde erfolgreich beendet!"));
    ASSERT_TRUE(QFileInfo::exists(target));
    // The target folder holds nothing but the backup, so no temporary file was left beside it.
    EXPECT_EQ(QDir(FHome + QStringLiteral("/Sicherung")).entryList(QDir::Files),
              QStringList{QStringLiteral("Meine.ZKX")});

    // Identity, options, then the data files with their paths.
    const QStringList names = StoredNames(target);
    // Stops the test before names[0] and names[1] are read from a list that is too short.
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(QFileInfo(names[0]).fileName(), QStringLiteral("Backup.txt"));
    EXPECT_EQ(names[1], MediaContext().Produkt.gOptionsFile);
    EXPECT_TRUE(names.contains(SampleLayout()));
    EXPECT_EQ(ExtractedBytes(target, 0, FHome + QStringLiteral("/probe")),
              "Programm=9\r\nMajor=3\r\nMinor=16\r\n");

    // Both the layout and the option are spoiled first; otherwise a restore that did nothing would
    // pass as well.
    WriteBytes(SampleLayout(), "changed");
    Optionen().gTeildruck = 0;
    RestoreNewest();
    EXPECT_EQ(FRecorder.Titles().mid(FRecorder.Count() - 3),
              (QStringList{QStringLiteral("Datensicherung"), QStringLiteral("Wiederherstellen"),
                           QStringLiteral("Information")}));
    EXPECT_EQ(FileBytes(SampleLayout()), layout);
    EXPECT_EQ(Optionen().gTeildruck, 4);

    // The restored options are those the program keeps; the target stays remembered.
    End();
    // The file is looked at after the program's end and the option again after a new start, which
    // proves that the restored value was saved and not just held in memory.
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("Teildruck=4")));
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("[Datensicherung\\Manuell1]\r\nDatei=") + target));
    Start();
    EXPECT_EQ(Optionen().gTeildruck, 4);
}

TEST_F(DatensicherungMainTest, AutomaticBackupsKeepTheGenerationsTheOptionsGive)
{
    Start();
    OpenDatensicherung([this](QDialog& form) {
        ShowPage(form, "TSAutosicherung");
        Child<QSpinBox>(form, "NUDGenerationen")->setValue(2);
        Click(form, "BtnAutoBackup");
        // Written after the first backup and before the second. With two generations the third
        // backup pushes out the first, so Backup_1, the newest, must hold this layout.
        WriteBytes(Root() + QStringLiteral("Layouts/Neu.kxl"), "one more layout");
        Click(form, "BtnAutoBackup");
        Click(form, "BtnAutoBackup");
        EXPECT_FALSE(Child<QLabel>(form, "TxtLetzteSicherung")->text().isEmpty());
        Click(form, "BtnOK");
    });
    EXPECT_EQ(QDir(AutoFolder()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Backup_1.ZKX"), QStringLiteral("Backup_2.ZKX")}));
    EXPECT_TRUE(StoredNames(AutoFolder() + QStringLiteral("Backup_1.ZKX"))
                    .contains(Root() + QStringLiteral("Layouts/Neu.kxl")));
    // Read after "OK" has closed the dialog, when the number set on the page must have reached the
    // settings.
    EXPECT_EQ(Datensicherung().gAutoBackupGenerations, 2);
    EXPECT_NE(Datensicherung().gAutoBackupDate, 0);
    End();
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("Generationen=2")));
}

TEST_F(DatensicherungMainTest, ClosingTheProgramOffersTheDueBackup)
{
    TFrmMain& main = Start();
    OpenDatensicherung([](QDialog& form) {
        ShowPage(form, "TSAutosicherung");
        Child<QRadioButton>(form, "RBZeitpunkt2")->setChecked(true);
        Click(form, "BtnOK");
    });
    ASSERT_EQ(Datensicherung().gAutoBackupWhen, 2);
    const int shown = FRecorder.Count();
    main.close();
    // The reminder is followed by the report of success, so the backup really ran between the two
    // while the window was closing.
    ASSERT_EQ(FRecorder.Titles().mid(shown),
              (QStringList{QStringLiteral("Automatische Datensicherung"), QStringLiteral("Information")}));
    EXPECT_EQ(FRecorder.Shown()[shown].Text,
              QStringLiteral("Bisher ist noch keine automatische\nDatensicherung durchgeführt worden.\n\n"
                             "Es wird empfohlen, die Datensicherung\njetzt durchzuführen."));
    EXPECT_TRUE(QFileInfo::exists(AutoFolder() + QStringLiteral("Backup_1.ZKX")));
    End();
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("Aktiviert=2")));

    // Backed up just now: the next end asks nothing.
    TFrmMain& again = Start();
    // Counted after the new start, so that a dialog shown by the start itself does not spoil the
    // comparison.
    const int before = FRecorder.Count();
    again.close();
    EXPECT_EQ(FRecorder.Count(), before);
}

TEST_F(DatensicherungMainTest, ARestorePutsBackOnlyTheFilesOfTheStandardFolders)
{
    Start();
    // Two entries lie in folders that a restore accepts, one in a folder it does not accept and
    // one in no such folder at all. The last two must be passed over without making the whole
    // restore fail.
    const QString archive = CraftArchive({{QStringLiteral("Layouts/Gut.kxl"), "layout"},
                                          {QStringLiteral("Daten/K_X.kxd"), "medium"},
                                          {QStringLiteral("Autostart/Gut.kxl"), "elsewhere"},
                                          {QStringLiteral("Fremd.kxl"), "no folder of ours"}});
    ASSERT_TRUE(Restore(archive, true, true));
    EXPECT_EQ(FileBytes(Root() + QStringLiteral("Layouts/Gut.kxl")), "layout");
    EXPECT_EQ(FileBytes(Root() + QStringLiteral("Daten/K_X.kxd")), "medium");
    // Not even the folder may be created for an entry that is passed over.
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("Autostart")));
    EXPECT_EQ(QDir(Root()).entryList(QDir::Files), QStringList());
}

TEST_F(DatensicherungMainTest, TheOptionsAreTakenByTheirNameOnly)
{
    Start();
    const QString optionsFile = MediaContext().Produkt.gOptionsFile;
    // One full run first, so that the options have been written at its end and there is a content
    // to compare with.
    End();
    Start();
    const QByteArray before = FileBytes(optionsFile);
    // Without an options entry the first entry is data, not options.
    ASSERT_TRUE(Restore(CraftArchive({{QStringLiteral("Layouts/Erst.kxl"), "first"}}), true, true));
    // In a backup made by the program the options are the second entry, but position must not
    // count: here the single entry is a layout, and the options file stays as it was.
    EXPECT_EQ(FileBytes(optionsFile), before);
    EXPECT_EQ(FileBytes(Root() + QStringLiteral("Layouts/Erst.kxl")), "first");
    // An options entry anywhere in the archive is the options.
    ASSERT_TRUE(Restore(CraftArchive({{QStringLiteral("Layouts/Zwei.kxl"), "second"},
                                      {QStringLiteral("ZKX.opt"), "[Status]\r\nTeildruck=3\r\n"}}),
                        false, true));
    // Data is switched off and options are on: the value 3 from the archive arrives, while the
    // layout beside it is not written.
    EXPECT_EQ(Optionen().gTeildruck, 3);
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("Layouts/Zwei.kxl")));
}

TEST_F(DatensicherungMainTest, TheIdentityDecidesWhetherABackupIsRestored)
{
    Start();
    // The expected behaviour by identity: 265, which is 256 + 9, and 0 pass without a message,
    // while 7 is refused. A higher major version, 4 against 3, is refused too. A higher minor
    // version, 17 against 16, is left to the user, so that identity stands twice, once for each
    // answer: button 2 stops and button 1 restores.
    const struct {
        QByteArray Identity;
        QString Message;  // the message shown, empty for none
        int Answer;       // the answer to it
        bool Restored;
    } cases[] = {
        {"Programm=265\r\nMajor=3\r\nMinor=16\r\n", QString(), 0, true},
        {"Programm=0\r\n", QString(), 0, true},
        {"Programm=7\r\nMajor=3\r\nMinor=16\r\n", QStringLiteral("MsgProgIdentError"), 1, false},
        {"Programm=9\r\nMajor=4\r\nMinor=1\r\n", QStringLiteral("MsgMajorError"), 1, false},
        {"Programm=9\r\nMajor=3\r\nMinor=17\r\n", QStringLiteral("DlgMinorError"), 2, false},
        {"Programm=9\r\nMajor=3\r\nMinor=17\r\n", QStringLiteral("DlgMinorError"), 1, true},
    };
    for (const auto& c : cases) {
        const QString layout = Root() + QStringLiteral("Layouts/Versuch.kxl");
        // The file's existence is the measure of a restore, so the one left by the case before has
        // to go.
        QFile::remove(layout);
        const QString archive = CraftArchive(
            {{QStringLiteral("Backup.txt"), c.Identity}, {QStringLiteral("Layouts/Versuch.kxl"), "x"}});
        const int shown = FRecorder.Count();
        // An answer is queued only where a message is expected. One left over would be given to
        // the first dialog of a later case.
        if (!c.Message.isEmpty()) {
            FRecorder.ThenClick(QStringLiteral("Btn%1").arg(c.Answer));
        }
        EXPECT_EQ(Restore(archive, true, true), c.Restored) << c.Identity.toStdString();
        EXPECT_EQ(QFileInfo::exists(layout), c.Restored) << c.Identity.toStdString();
        EXPECT_EQ(FRecorder.Count() - shown, c.Message.isEmpty() ? 0 : 1) << c.Identity.toStdString();
    }
}

TEST_F(DatensicherungMainTest, AFailedBackupLeavesTheOldTargetAndNoTemporaryFile)
{
    Start();
    const QString folder = FHome + QStringLiteral("/Ziel/");
    // The old backup has the very name the new one is to get, so a failed run that wrote straight
    // to the target would destroy it.
    WriteBytes(folder + QStringLiteral("Alt.ZKX"), "the old backup");
    // A file whose path the archive cannot hold ends the backup.
    WriteBytes(Root() + QStringLiteral("Layouts/") + QString(100, QLatin1Char('x')) + QStringLiteral(".kxl"),
               "long");
    {
        // The dialog has its own block and is gone before the folder is examined, so that files it
        // removes on closing do not count as left behind.
        TDlgDatensicherung dialog(nullptr);
        EXPECT_ANY_THROW(
            dialog.DoBackup(folder + QStringLiteral("Alt.ZKX"), folder + QStringLiteral("Alt.ZKX"), 1));
    }
    EXPECT_EQ(FileBytes(folder + QStringLiteral("Alt.ZKX")), "the old backup");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Alt.ZKX")});
}

TEST_F(DatensicherungMainTest, TemporaryFilesOfOthersInTheSharedFolderAreLeftAlone)
{
    Start();
    // Two files in the shared temporary folder with names a backup could want for itself. The
    // content of the first would also pass for an identity, that of program 7.
    const QString foreignIdentity = gTempPath + QStringLiteral("Backup.txt");
    const QString foreignArchive = gTempPath + QStringLiteral("~bkup.~zjx");
    WriteBytes(foreignIdentity, "Programm=7\r\n");
    WriteBytes(foreignArchive, "someone else's");
    const QString stick = FHome + QStringLiteral("/Stick/");
    QDir().mkpath(stick);
    // One backup goes to the removable folder and one to a plain folder, so both ways of writing
    // are tried against the foreign files. The last argument replaces a value that is already set.
    setenv("ZKX_REMOVABLE_FOLDERS", QFile::encodeName(stick).constData(), 1);
    {
        TDlgDatensicherung dialog(nullptr);
        ASSERT_TRUE(dialog.DoBackup(stick + QStringLiteral("A.ZKX"), stick + QStringLiteral("A.ZKX"), 0));
        ASSERT_TRUE(dialog.DoBackup(FHome + QStringLiteral("/B.ZKX"), FHome + QStringLiteral("/B.ZKX"), 0));
    }
    EXPECT_EQ(FileBytes(foreignIdentity), "Programm=7\r\n");
    EXPECT_EQ(FileBytes(foreignArchive), "someone else's");
    // The identity in the archive is the program's own, which shows that the planted file was
    // neither overwritten nor packed in its place.
    EXPECT_EQ(ExtractedBytes(FHome + QStringLiteral("/B.ZKX"), 0, FHome + QStringLiteral("/probe")),
              "Programm=9\r\nMajor=3\r\nMinor=16\r\n");
    // The temporary folder lies outside the fixture's home, so the planted files have to be
    // removed by hand.
    QFile::remove(foreignIdentity);
    QFile::remove(foreignArchive);
}

TEST_F(DatensicherungMainTest, ABackupOntoARemovableFolderCountsAsAnyOther)
{
    Start();
    const QString stick = FHome + QStringLiteral("/Stick/");
    QDir().mkpath(stick);
    setenv("ZKX_REMOVABLE_FOLDERS", QFile::encodeName(stick).constData(), 1);
    Datensicherung().gAutoBackupFolder = stick;
    Datensicherung().gAutoBackupGenerations = 2;
    const QByteArray layout = FileBytes(SampleLayout());
    {
        TDlgDatensicherung dialog(nullptr);
        const int shown = FRecorder.Count();
        // Two runs with two generations: the first backup has to move to Backup_2 on the removable
        // folder just as it would on a fixed disk.
        ASSERT_TRUE(dialog.AutoBackup());
        ASSERT_TRUE(dialog.AutoBackup());
        // The first disk is asked for, then the success is reported.
        EXPECT_EQ(FRecorder.Titles().mid(shown),
                  (QStringList{QStringLiteral("Diskettenwechsel!"), QStringLiteral("Information"),
                               QStringLiteral("Diskettenwechsel!"), QStringLiteral("Information")}));
        EXPECT_EQ(FRecorder.Shown()[shown].Text,
                  QStringLiteral("Bitte legen Sie die Diskette #1\nin das Laufwerk ") +
                      RemoveBackslash(stick) + QStringLiteral(" ein!"));
    }
    EXPECT_EQ(QDir(stick).entryList(QDir::Files),
              (QStringList{QStringLiteral("Backup_1.ZKX"), QStringLiteral("Backup_2.ZKX")}));
    EXPECT_EQ(FileBytes(stick + QStringLiteral("Backup_1.ZKX")).at(4), 1);  // a volume set
    EXPECT_NE(Datensicherung().gAutoBackupDate, 0);

    // The set restores as any archive.
    WriteBytes(SampleLayout(), "changed");
    // Data only, so the comparison depends on the layout coming back from the set and the options
    // stay untouched.
    ASSERT_TRUE(Restore(stick + QStringLiteral("Backup_1.ZKX"), true, false));
    EXPECT_EQ(FileBytes(SampleLayout()), layout);

    // A manual backup there is remembered.
    BackupTo(stick + QStringLiteral("Hand.ZKX"));
    EXPECT_EQ(ReadManualTargets(*Optionen().gIniFile).front().Datei, stick + QStringLiteral("Hand.ZKX"));
}

TEST_F(DatensicherungMainTest, TheProgressWindowPlaysTheCopyAnimationButNotWhileADiskIsAsked)
{
    Start();
    const QString stick = FHome + QStringLiteral("/Stick/");
    QDir().mkpath(stick);
    setenv("ZKX_REMOVABLE_FOLDERS", QFile::encodeName(stick).constData(), 1);
    Datensicherung().gAutoBackupFolder = stick;
    TDlgDatensicherung dialog(nullptr);
    auto* animate = dialog.findChild<TWin7Animate*>(QStringLiteral("Animate"));
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->CommonAVI(), aviCopyFiles);
    EXPECT_EQ(animate->StopFrame(), 31);
    EXPECT_FALSE(animate->Active());

    // Has to be connected before the backup runs, or the first start of the animation would be
    // missed.
    QSignalSpy started(animate, &TWin7Animate::OnStart);
    std::vector<bool> playing;  // whether the animation plays while a message is shown
    // Two answers for the two messages of the run, the request for the disk and the report of
    // success. Each notes whether the animation plays at that moment: it is paused for the first
    // and over by the second, hence twice false.
    for (int message = 0; message < 2; ++message) {
        FRecorder.Then([&playing, animate](QDialog&) {
            playing.push_back(animate->Active());
            return int(mrOk);
        });
    }
    ASSERT_TRUE(dialog.AutoBackup());
    EXPECT_EQ(FRecorder.Titles().mid(FRecorder.Count() - 2),
              (QStringList{QStringLiteral("Diskettenwechsel!"), QStringLiteral("Information")}));
    EXPECT_EQ(playing, (std::vector<bool>{false, false}));
    EXPECT_EQ(started.count(), 2);  // when the backup starts and again after the disk prompt
    EXPECT_FALSE(animate->Active());
}

TEST_F(DatensicherungMainTest, TheBackupFolderIsChosenInTheFolderTree)
{
    Start();
    const QString chosen = FHome + QStringLiteral("/Sicherungen/Woche/");
    QDir().mkpath(chosen);
    OpenDatensicherung([chosen](QDialog& form) {
        ShowPage(form, "TSAutosicherung");
        auto* tree = Child<TDirTreeView>(form, "Verzeichnis");
        // The folder of the settings, or the deepest part of it that exists, is selected.
        EXPECT_TRUE(Datensicherung().gAutoBackupFolder.startsWith(tree->Directory()));
        EXPECT_FALSE(tree->Directory().isEmpty());
        QTest::mouseClick(Child<QRadioButton>(form, "RBZeitpunkt1"), Qt::LeftButton);
        tree->SetDirectory(chosen);
        // The click on the selected item does what a user would do; after it the label shows the
        // chosen folder, and "OK" takes it into the settings.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->currentItem()).center());
        EXPECT_EQ(Child<TInfoLabel>(form, "TxtDBPath")->Caption(), chosen);
        Click(form, "BtnOK");
    });
    EXPECT_EQ(Datensicherung().gAutoBackupFolder, chosen);
    EXPECT_EQ(Datensicherung().gAutoBackupWhen, 1);
}

TEST_F(DatensicherungMainTest, LeavingAPageWithPendingWorkAsks)
{
    Start();
    const QString target = FHome + QStringLiteral("/Offen.ZKX");
    OpenDatensicherung([this, target](QDialog& form) {
        EXPECT_EQ(Child<QTabWidget>(form, "Register")->currentWidget(), Child<QWidget>(form, "TSSicherung"));
        // There is nothing to start before a target is chosen; the same button is checked again
        // after the file dialog.
        EXPECT_FALSE(Child<TImgButton>(form, "BtnBackupStart")->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(form, "RB_Komplett")->isChecked());
        FRecorder.Then([target](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(target);
            return int(QDialog::Accepted);
        });
        Click(form, "BtnZiel");
        EXPECT_TRUE(Child<TImgButton>(form, "BtnBackupStart")->isEnabled());
        // Queued ahead of the page change, which raises the question because a target is chosen
        // but no backup has been made. "Nein" leaves the page and keeps the target.
        FRecorder.ThenClick(QStringLiteral("Btn2"));  // "Nein" to DlgNoBackup
        ShowPage(form, "TSAutosicherung");
        // The automatic settings: a change is dropped with "&Verwerfen".
        Child<QSpinBox>(form, "NUDIntervall")->setValue(7);
        // Setting the value from code works on a disabled box too, so the page counts as changed
        // although a user could not type here.
        EXPECT_FALSE(Child<QSpinBox>(form, "NUDIntervall")->isEnabled());  // automatic backup off
        FRecorder.ThenClick(QStringLiteral("Btn2"));
        ShowPage(form, "TSWiederherstellen");
        EXPECT_FALSE(Child<QGroupBox>(form, "RG_Teilweise")->isEnabled());
        QTest::mouseClick(Child<QRadioButton>(form, "RB_Teilweise"), Qt::LeftButton);
        EXPECT_TRUE(Child<QGroupBox>(form, "RG_Teilweise")->isEnabled());
        EXPECT_FALSE(Child<TImgButton>(form, "BtnRestoreStart")->isEnabled());
        ShowPage(form, "TSSicherung");
        // Back on the first page the target from the beginning is still waiting, so closing asks
        // once more. This time the backup is made, which the existing file proves at the end.
        FRecorder.ThenClick(QStringLiteral("Btn1"));  // "Ja": the backup runs
        Click(form, "BtnClose_S");
    });
    EXPECT_TRUE(FRecorder.Titles().contains(QStringLiteral("Bestätigung")));
    EXPECT_TRUE(FRecorder.Titles().contains(QStringLiteral("Automatische Sicherung")));
    // The 7 typed on the page was dropped, and the interval is still 1.
    EXPECT_EQ(Datensicherung().gAutoBackupInterval, 1);
    EXPECT_TRUE(QFileInfo::exists(target));
}

}  // namespace
