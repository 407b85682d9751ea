// Opening and saving layouts from the main window: the temporary file and
// the backup copy, the layout folder rule, failing saves, the recent files.

#include "lib/gui/FileStuff.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

// A file that cannot be opened gives empty bytes, just like an empty file. Two missing files would
// compare equal, which is why some tests first assert that the saved bytes are not empty.
QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goes through Qt's own file name encoding, so that the standard library and QFile mean the same
// file for names beyond ASCII.
std::filesystem::path FsName(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

// Where the symbolic link FileName points, as it is written in the link.
QString LinkTarget(const QString& fileName)
{
    // With the error argument read_symlink does not throw. For a name that is no link the path is
    // empty and so is the result, which fails the comparisons with a target.
    std::error_code error;
    return QFile::decodeName(
        QByteArray::fromStdString(std::filesystem::read_symlink(FsName(fileName), error)));
}

// Writes FileName until the file system refuses: the disk is full then.
bool FillUp(const QString& fileName)
{
    QFile file(fileName);
    // Unbuffered, so each write reaches the file system at once and its refusal shows in the
    // return value instead of at a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray block(4096, 'x');
    // Ends with the first block that is not taken whole. On a disk of 64 KiB that is after at most
    // 65536 / 4096 = 16 full blocks.
    while (file.write(block) == block.size()) {
    }
    // Other errors count as failure, so the caller does not take some different trouble for a full
    // disk.
    return file.error() == QFileDevice::ResourceError;
}

// A file system of 64 KiB of its own on Folder, mounted in a mount namespace
// of this thread, so that no other process sees it and it cannot outlive the
// test. Mounting needs root; without it the disk is not mounted.
class TSmallDisk {
public:
    explicit TSmallDisk(const QString& folder) : FFolder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        // The order counts, and && stops at the first step that fails. The new namespace comes
        // first; then its mounts are made private, because on a shared root the new mount would
        // spread back to the other namespaces; last comes the tmpfs. The thread stays in its
        // namespace after the test, as the destructor takes down the mount alone.
        FMounted = unshare(CLONE_NEWNS) == 0 &&
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("tmpfs", FFolder.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TSmallDisk()
    {
        if (FMounted) {
            // MNT_DETACH takes the mount out of the tree even if something on it is still in use,
            // where a plain unmount would be refused.
            umount2(FFolder.constData(), MNT_DETACH);
        }
    }
    // A copy would unmount the same folder a second time.
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return FMounted; }

private:
    // Kept in encoded form because mounting and unmounting both take the raw path.
    QByteArray FFolder;
    bool FMounted = false;
};

// A folder the program may read but not write: its mode forbids writing, and
// a test run as root writes as an ordinary user meanwhile (root would write
// there all the same).
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& folder) : FFolder(folder)
    {
        // The mode is changed while the process still has its first user, as another one may not
        // change it. The read and enter rights for others let the switched user still reach the
        // files inside.
        QFile::setPermissions(folder,
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        FAsRoot = geteuid() == 0;
        // If the switch fails, the flag is cleared and the destructor switches nothing back. The
        // folder then does not hold against root, which Holds reveals.
        if (FAsRoot && seteuid(65534) != 0) {
            FAsRoot = false;
        }
    }
    ~TReadOnlyFolder()
    {
        if (FAsRoot) {
            // Back to root before the mode is restored, since the switched user does not own the
            // folder. The result is stored because the C library may ask for it to be used.
            [[maybe_unused]] const int back = seteuid(0);
        }
        QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    // Writing there fails indeed.
    bool Holds() const { return !QFile(FFolder + QStringLiteral("/probe")).open(QIODevice::WriteOnly); }

private:
    QString FFolder;
    // True while the effective user is switched away from root, so the destructor knows that it
    // must switch back.
    bool FAsRoot = false;
};

class LayoutFilesTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // Between the base set-up and Start, so that the program already finds these options when
        // it comes up.
        WriteQuietOptions();
        Start();
    }

    TFrmMain& Main() { return *FMain; }
    TFelder& Felder() { return *DocState().gFelder; }

    // Puts a filled area of 300 by 200 on the front side without going through a command. That
    // leaves no undo step, but it changes what a save writes, and this is what the tests need it
    // for.
    void AddFlaeche(int x, int y)
    {
        // The position is handed over as y, then x, the reverse of this helper's own order.
        std::unique_ptr<TFeldBasis> feld =
            CreateFeldOfKind(ftFlaeche, DocState().gLayoutCover->GetVorderseite(), y, x, Felder().Preview);
        feld->SetWidth(300);
        feld->SetHeight(200);
        feld->IsNew = false;
        // The field list takes over ownership; feld is empty afterwards, so everything is set
        // before this.
        Felder().Add(std::move(feld));
        // Adding to the list directly bypasses the commands, so the flag is set here by hand.
        DocState().gModified = true;
    }
    // The next file dialog chooses FileName; Preset receives the name it offered.
    void ThenChoose(const QString& fileName, QString* preset = nullptr)
    {
        // FileName is copied into the lambda, but Preset is kept as a pointer, so the caller's
        // string must live until the dialog has been shown.
        FRecorder.Then([fileName, preset](QDialog& form) {
            // This cast is not checked at run time: queue this answer only where the next form
            // really is a file dialog.
            auto& dialog = static_cast<QFileDialog&>(form);
            if (preset) {
                *preset = dialog.selectedFiles().value(0);
            }
            // The choice as the dialog hands it over (its own overwrite
            // question is Qt's, outside the program's forms).
            dialog.selectFile(fileName);
            return int(QDialog::Accepted);
        });
    }
    // Saves the open layout under a name in the layout folder.
    void SaveAs(const QString& name)
    {
        ThenChoose(LayoutPfad() + name + QStringLiteral(".kxl"));
        // True makes the save ask for a name even if the layout has one. A failing ASSERT leaves
        // just this helper; the calling test goes on.
        ASSERT_TRUE(Main().SaveLayout(true));
    }
    QString InLayouts(const QString& file) const { return LayoutPfad() + file; }
};

TEST_F(LayoutFilesTest, SaveWritesThroughTheTemporaryFileAndKeepsTheBackup)
{
    const int shownBefore = FRecorder.Count();
    AddFlaeche(1500, 300);
    ThenChoose(InLayouts(QStringLiteral("Kino.kxl")));
    Action("AcDateiSpeichern")->trigger();  // a new layout asks for its name
    // One form in all: the file dialog. A question about the folder would have raised the count to
    // two.
    ASSERT_EQ(FRecorder.Count(), shownBefore + 1);
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("SDLayout"));
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Kino.kxl"))));
    // The temporary file has become the layout by renaming, so nothing of it may remain.
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Kino.~kxl"))));
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Kino.kxbak"))));  // there was no older file
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("Kino")));
    EXPECT_EQ(DocState().gLayoutDatei, InLayouts(QStringLiteral("Kino")));
    const QByteArray first = FileBytes(InLayouts(QStringLiteral("Kino.kxl")));
    // The length is given explicitly: two bytes, the eleven characters from @@ to @@, and two more
    // bytes make 15.
    EXPECT_TRUE(first.startsWith(QByteArray("\x06\x0B@@ZKX-KXL@@\x02\x0C", 15)));

    // The second save asks nothing and keeps the first file as the backup.
    AddFlaeche(1500, 900);
    Action("AcDateiSpeichern")->trigger();
    EXPECT_EQ(FRecorder.Count(), shownBefore + 1);
    // The backup must equal the previous file byte for byte, while the layout itself has to differ
    // because of the added field.
    EXPECT_EQ(FileBytes(InLayouts(QStringLiteral("Kino.kxbak"))), first);
    EXPECT_NE(FileBytes(InLayouts(QStringLiteral("Kino.kxl"))), first);
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Kino.~kxl"))));

    // Without the backup option only the layout remains.
    Optionen().gBackupFileOption = false;
    SaveAs(QStringLiteral("Ohne"));
    AddFlaeche(300, 300);
    // This is the second save of "Ohne", the one that would make a backup if the option were still
    // on.
    Action("AcDateiSpeichern")->trigger();
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Ohne.kxl"))));
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Ohne.kxbak"))));
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Ohne.~kxl"))));
    // Newest first, one entry for each layout although both were saved twice, and without a folder
    // because they lie in the layout folder.
    EXPECT_EQ(Optionen().gHistory, (QStringList{QStringLiteral("Ohne"), QStringLiteral("Kino")}));
}

TEST_F(LayoutFilesTest, ReopenAndSaveAs)
{
    AddFlaeche(1500, 300);
    AddFlaeche(1500, 900);
    SaveAs(QStringLiteral("Kino"));
    const QByteArray saved = FileBytes(InLayouts(QStringLiteral("Kino.kxl")));
    Action("AcDateiNeu")->trigger();
    // The sheet is emptied first, so the two fields counted after opening can only come from the
    // file.
    EXPECT_EQ(Felder().Count(), 0);
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("<Ohne Namen>")));

    Main().OpenLayout(QStringLiteral("Kino"));
    EXPECT_EQ(Felder().Count(), 2);
    EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Kino"));
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("Kino")));
    // Loading is no change by the user: neither the flag nor an undo step may be left by it.
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(UndoStepCount(), 0);

    // Under a new name: the dialog offers the old one; both files hold the same layout.
    QString preset;
    ThenChoose(InLayouts(QStringLiteral("Kino 2.kxl")), &preset);
    Action("AcDateiSpeichernUnter")->trigger();
    EXPECT_EQ(preset, InLayouts(QStringLiteral("Kino.kxl")));
    // The bytes have gone through a load and a second save, so equality also shows that this round
    // trip alters nothing in the file.
    EXPECT_EQ(FileBytes(InLayouts(QStringLiteral("Kino 2.kxl"))), saved);
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("Kino 2")));
}

TEST_F(LayoutFilesTest, OutsideTheLayoutFolderTheFolderIsConfirmed)
{
    const QString elsewhere = FHome + QStringLiteral("/Anderswo");
    QDir().mkpath(elsewhere);
    AddFlaeche(1500, 300);
    const int shownBefore = FRecorder.Count();
    // Refused: the dialog comes again with the same name in the layout folder.
    ThenChoose(elsewhere + QStringLiteral("/Kino.kxl"));
    // "Btn2" is the no. The three answers are used up in the order they are queued: file dialog,
    // question, file dialog.
    FRecorder.ThenClick(QStringLiteral("Btn2"));
    QString preset;
    ThenChoose(InLayouts(QStringLiteral("Kino.kxl")), &preset);
    ASSERT_TRUE(Main().SaveLayout(false));
    // The count is asserted because the next line reaches into the list by index: shownBefore is
    // the first file dialog, shownBefore + 1 the question.
    ASSERT_EQ(FRecorder.Count(), shownBefore + 3);
    const TShownForm& asked = FRecorder.Shown()[shownBefore + 1];
    EXPECT_EQ(asked.Title, QStringLiteral("Bestätigung?"));
    EXPECT_TRUE(asked.Text.contains(QStringLiteral("\"") + elsewhere + QStringLiteral("/\"")));
    EXPECT_TRUE(asked.Text.contains(QStringLiteral("\"") + LayoutPfad() + QStringLiteral("\".")));
    EXPECT_EQ(preset, InLayouts(QStringLiteral("Kino.kxl")));
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Kino.kxl"))));
    // Refusing the folder must leave no file there, although it was chosen in the dialog.
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/Kino.kxl")));

    // Confirmed: saved there, and kept in the recent files with its folder.
    ThenChoose(elsewhere + QStringLiteral("/Kino.kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    ASSERT_TRUE(Main().SaveLayout(true));
    EXPECT_TRUE(QFile::exists(elsewhere + QStringLiteral("/Kino.kxl")));
    // Outside the layout folder the whole path is kept, without the extension; the bare name would
    // lead to the other Kino in the layout folder.
    EXPECT_EQ(Optionen().gHistory.first(), elsewhere + QStringLiteral("/Kino"));
}

TEST_F(LayoutFilesTest, AFailingSaveSaysWhatFailedAndKeepsTheOldFileAndTheChanges)
{
    const QString folder = FHome + QStringLiteral("/Geschuetzt");
    const QString kino = folder + QStringLiteral("/Kino");
    QDir().mkpath(folder);
    AddFlaeche(1500, 300);
    ThenChoose(kino + QStringLiteral(".kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));  // another folder, yes
    ASSERT_TRUE(Main().SaveLayout(false));
    const QByteArray saved = FileBytes(kino + QStringLiteral(".kxl"));
    // Without this check an unreadable file would give empty bytes, and the later comparisons with
    // it could hold for no good reason.
    ASSERT_FALSE(saved.isEmpty());

    // An optional, so that Make can set the write protection up and Lift can end it at a chosen
    // moment. If the test stops early, its destructor still lifts the protection.
    std::optional<TReadOnlyFolder> readOnly;
    // Makes a folder where a file is expected. The subfolder keeps it from being empty, so it
    // cannot be removed as an empty folder either.
    const auto inTheWay = [](const QString& file) { QDir().mkpath(file + QStringLiteral("/besetzt")); };
    const auto clear = [](const QString& file) { QDir(file).removeRecursively(); };
    // Each fault is a pair of Make and Lift with the message it must cause. The cases follow the
    // steps of a save: creating the temporary file, making the backup, renaming. The functions
    // capture the test's locals by reference and are used within this test alone.
    const struct {
        const char* Fault;
        std::function<void()> Make;
        std::function<void()> Lift;
        QString Failed;  // the step named in the message
        QString Reason;
    } faults[] = {
        {"read-only folder", [&] { readOnly.emplace(folder); }, [&] { readOnly.reset(); },
         QStringLiteral("Die temporäre Datei \"") + kino +
             QStringLiteral(".~kxl\" kann nicht angelegt werden."),
         QStringLiteral("Grund: Keine Berechtigung für den Zugriff auf die Datei bzw. das Verzeichnis.")},
        {"folder in the way of the temporary file", [&] { inTheWay(kino + QStringLiteral(".~kxl")); },
         [&] { clear(kino + QStringLiteral(".~kxl")); },
         QStringLiteral("Die temporäre Datei \"") + kino +
             QStringLiteral(".~kxl\" kann nicht angelegt werden."),
         QStringLiteral("Grund: An Stelle der Datei befindet sich ein Verzeichnis.")},
        {"folder in the way of the backup copy", [&] { inTheWay(kino + QStringLiteral(".kxbak")); },
         [&] { clear(kino + QStringLiteral(".kxbak")); },
         QStringLiteral("Die Sicherungskopie \"") + kino +
             QStringLiteral(".kxbak\" kann nicht angelegt werden."),
         QStringLiteral("Grund: An Stelle der Datei befindet sich ein Verzeichnis.")},
        {"folder in the way of the layout file",
         [&] {
             // The good file is set aside first, because the folder needs its name. Lift clears
             // the folder and then moves the file back, so the content check after the loop's save
             // still applies.
             QFile::rename(kino + QStringLiteral(".kxl"), kino + QStringLiteral(".alt"));
             inTheWay(kino + QStringLiteral(".kxl"));
         },
         [&] {
             clear(kino + QStringLiteral(".kxl"));
             QFile::rename(kino + QStringLiteral(".alt"), kino + QStringLiteral(".kxl"));
         },
         QStringLiteral("Die Datei \"") + kino + QStringLiteral(".~kxl\" kann nicht in \"") + kino +
             QStringLiteral(".kxl\" umbenannt werden."),
         QStringLiteral("Grund: An Stelle der Datei befindet sich ein Verzeichnis.")},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.Fault);
        // A new change in every round, so that the document differs from the file and the flag has
        // something to keep.
        AddFlaeche(1500, 900);
        const int shown = FRecorder.Count();
        fault.Make();
        // Set in the first case alone. If the folder still lets writing through, the save would
        // succeed and the case would say nothing.
        if (readOnly) {
            ASSERT_TRUE(readOnly->Holds());
        }
        Action("AcDateiSpeichern")->trigger();
        // Lifted before the checks, as in the last case the saved file is back under its own name
        // only then.
        fault.Lift();
        ASSERT_EQ(FRecorder.Count(), shown + 1);
        const TShownForm& message = FRecorder.Shown().back();
        EXPECT_EQ(message.Title, QStringLiteral("Fehler beim Speichern!"));
        EXPECT_TRUE(message.Text.contains(QStringLiteral("\"") + kino + QStringLiteral(".kxl\"")))
            << message.Text.toStdString();
        EXPECT_TRUE(message.Text.contains(fault.Failed)) << message.Text.toStdString();
        EXPECT_TRUE(message.Text.contains(fault.Reason)) << message.Text.toStdString();
        // The failed save must leave the old content whole, even where it broke off at the last
        // step, the renaming.
        EXPECT_EQ(FileBytes(kino + QStringLiteral(".kxl")), saved);
        EXPECT_FALSE(QFile::exists(kino + QStringLiteral(".~kxl")));
        // The first save had no older file to back up, so a backup found here would be a leftover
        // of the failed one.
        EXPECT_FALSE(QFile::exists(kino + QStringLiteral(".kxbak")));
        EXPECT_TRUE(DocState().gModified);
        EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Kino"));
    }

    // Under a new name that cannot be written the document keeps its old name.
    ThenChoose(FHome + QStringLiteral("/Fehlt/Kino 2.kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    EXPECT_FALSE(Main().SaveLayout(true));
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(
        QStringLiteral("Grund: Das Verzeichnis ist nicht vorhanden.")));
    // The new name may be taken over only after a successful save; otherwise the next plain save
    // would go to a place that does not exist.
    EXPECT_EQ(DocState().gLayoutDatei, kino);
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("Kino")));
    EXPECT_TRUE(DocState().gModified);

    // Once the way is free the save goes through.
    Action("AcDateiSpeichern")->trigger();
    EXPECT_FALSE(DocState().gModified);
    // The backup equals the very first save, so none of the failures in between touched that file.
    EXPECT_EQ(FileBytes(kino + QStringLiteral(".kxbak")), saved);
    EXPECT_NE(FileBytes(kino + QStringLiteral(".kxl")), saved);
}

TEST_F(LayoutFilesTest, AFullDiskFailsTheSaveWithItsReason)
{
    const QString folder = FHome + QStringLiteral("/Platte");
    // Lives until the end of the test, so the folder stays mounted for all the saves below.
    const TSmallDisk disk(folder);
    if (!disk.Mounted()) {
        // On the build server a missing mount is a failure, so the case cannot drop out of the
        // runs unnoticed; elsewhere it is skipped.
        if (qEnvironmentVariable("CI") == QLatin1String("true")) {
            FAIL() << "no file system of 64 KiB could be mounted (the test needs root)";
        }
        GTEST_SKIP() << "no file system of 64 KiB could be mounted (the test needs root)";
    }
    const QString kino = folder + QStringLiteral("/Kino");
    AddFlaeche(1500, 300);
    ThenChoose(kino + QStringLiteral(".kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));  // another folder, yes
    // The first save takes place while there is still room, so that there is an old file to
    // protect.
    ASSERT_TRUE(Main().SaveLayout(false));
    const QByteArray saved = FileBytes(kino + QStringLiteral(".kxl"));
    ASSERT_FALSE(saved.isEmpty());
    const QString filler = folder + QStringLiteral("/Fuellung");
    // The rest of the disk is filled after that save, which leaves no room for the temporary
    // file's content.
    ASSERT_TRUE(FillUp(filler));

    AddFlaeche(1500, 900);
    const int shown = FRecorder.Count();
    Action("AcDateiSpeichern")->trigger();
    ASSERT_EQ(FRecorder.Count(), shown + 1);
    const TShownForm& message = FRecorder.Shown().back();
    EXPECT_EQ(message.Title, QStringLiteral("Fehler beim Speichern!"));
    EXPECT_TRUE(message.Text.contains(QStringLiteral("\"") + kino + QStringLiteral(".kxl\"")));
    // The message speaks of writing, not of creating as for the read-only folder: the file itself
    // can still be made, but its content finds no room.
    EXPECT_TRUE(message.Text.contains(QStringLiteral("Die temporäre Datei \"") + kino +
                                      QStringLiteral(".~kxl\" kann nicht geschrieben werden.")))
        << message.Text.toStdString();
    EXPECT_TRUE(message.Text.contains(
        QStringLiteral("Grund: Der Datenträger ist voll (kein freier Speicherplatz mehr).")))
        << message.Text.toStdString();
    EXPECT_EQ(FileBytes(kino + QStringLiteral(".kxl")), saved);
    // The partly written temporary file must be removed, or it would go on taking up room on the
    // full disk.
    EXPECT_FALSE(QFile::exists(kino + QStringLiteral(".~kxl")));
    EXPECT_TRUE(DocState().gModified);

    // With room again the save goes through.
    QFile::remove(filler);
    Action("AcDateiSpeichern")->trigger();
    EXPECT_FALSE(DocState().gModified);
    // With the filler gone the same command succeeds, and the backup shows that the old file had
    // stayed whole.
    EXPECT_EQ(FileBytes(kino + QStringLiteral(".kxbak")), saved);
}

TEST_F(LayoutFilesTest, ASaveThroughASymbolicLinkWritesTheFileItPointsTo)
{
    namespace fs = std::filesystem;
    // A live link, relative: the file it points to takes the layout, the old one its backup.
    AddFlaeche(1500, 300);
    SaveAs(QStringLiteral("Echt"));
    const QByteArray old = FileBytes(InLayouts(QStringLiteral("Echt.kxl")));
    // The target is written without a folder, so it is looked up from the folder of the link and
    // not from the working folder.
    fs::create_symlink("Echt.kxl", FsName(InLayouts(QStringLiteral("Verweis.kxl"))));
    Main().OpenLayout(QStringLiteral("Verweis"));
    ASSERT_EQ(Felder().Count(), 1);
    AddFlaeche(1500, 900);
    Action("AcDateiSpeichern")->trigger();
    EXPECT_FALSE(DocState().gModified);
    // The link still has its old text. A save that renamed its temporary file onto the link would
    // have replaced it with a plain file.
    EXPECT_EQ(LinkTarget(InLayouts(QStringLiteral("Verweis.kxl"))), QStringLiteral("Echt.kxl"));
    // The backup takes its name from the real file, not from the link through which the layout was
    // opened.
    EXPECT_EQ(FileBytes(InLayouts(QStringLiteral("Echt.kxbak"))), old);
    EXPECT_NE(FileBytes(InLayouts(QStringLiteral("Echt.kxl"))), old);
    // Names that would show the temporary file left behind, or a backup made beside the link under
    // the link's name.
    for (const char* leftOver : {"Verweis.~kxl", "Echt.~kxl", "Verweis.kxbak"}) {
        EXPECT_FALSE(QFileInfo::exists(InLayouts(QString::fromLatin1(leftOver)))) << leftOver;
    }
    // Opened under its real name, the file has both fields: the save arrived there.
    Main().OpenLayout(QStringLiteral("Echt"));
    EXPECT_EQ(Felder().Count(), 2);

    // A dangling link: the file it points to is made.
    const QString ablage = FHome + QStringLiteral("/Ablage/Neu.kxl");
    QDir().mkpath(FHome + QStringLiteral("/Ablage"));
    fs::create_symlink(FsName(ablage), FsName(InLayouts(QStringLiteral("Neu.kxl"))));
    SaveAs(QStringLiteral("Neu"));
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(LinkTarget(InLayouts(QStringLiteral("Neu.kxl"))), ablage);
    // The document is still the one with two fields last read from Echt, so both files must hold
    // the same bytes.
    EXPECT_EQ(FileBytes(ablage), FileBytes(InLayouts(QStringLiteral("Echt.kxl"))));

    // A dangling link into a folder that is not there: the save fails, the link stays.
    const QString fehlt = FHome + QStringLiteral("/Fehlt/Weg.kxl");
    fs::create_symlink(FsName(fehlt), FsName(InLayouts(QStringLiteral("Weg.kxl"))));
    // A further change, so that the failing save has a modified flag to keep.
    AddFlaeche(300, 300);
    const int shown = FRecorder.Count();
    ThenChoose(InLayouts(QStringLiteral("Weg.kxl")));
    EXPECT_FALSE(Main().SaveLayout(true));
    // The file dialog and the error message. No question about the folder comes, because the link
    // itself lies in the layout folder even though its target does not.
    ASSERT_EQ(FRecorder.Count(), shown + 2);
    EXPECT_EQ(FRecorder.Shown().back().Title, QStringLiteral("Fehler beim Speichern!"));
    // The temporary file is meant to stand beside the target, which is why the message names the
    // folder that does not exist.
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(QStringLiteral("Die temporäre Datei \"") + FHome +
                                                       QStringLiteral("/Fehlt/Weg.~kxl\"")));
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(
        QStringLiteral("Grund: Das Verzeichnis ist nicht vorhanden.")));
    EXPECT_EQ(LinkTarget(InLayouts(QStringLiteral("Weg.kxl"))), fehlt);
    EXPECT_TRUE(DocState().gModified);
    EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Neu"));

    // A link that points to itself is no file to save into.
    fs::create_symlink("Kreis.kxl", FsName(InLayouts(QStringLiteral("Kreis.kxl"))));
    ThenChoose(InLayouts(QStringLiteral("Kreis.kxl")));
    EXPECT_FALSE(Main().SaveLayout(true));
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(
        QStringLiteral("Grund: Die Verknüpfung verweist im Kreis auf sich selbst.")));
    // Read as text, the link shows its own name again: the failed save has neither followed nor
    // replaced it.
    EXPECT_EQ(LinkTarget(InLayouts(QStringLiteral("Kreis.kxl"))), QStringLiteral("Kreis.kxl"));
    EXPECT_TRUE(DocState().gModified);
}

TEST_F(LayoutFilesTest, ClosingWithASaveThatFailsKeepsTheWindowOpen)
{
    const QString folder = FHome + QStringLiteral("/Geschuetzt");
    QDir().mkpath(folder);
    AddFlaeche(1500, 300);
    ThenChoose(folder + QStringLiteral("/Kino.kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));  // another folder, yes
    ASSERT_TRUE(Main().SaveLayout(false));
    const QByteArray saved = FileBytes(folder + QStringLiteral("/Kino.kxl"));
    AddFlaeche(1500, 900);
    const int shown = FRecorder.Count();
    {
        // The block ends the write protection right after the attempt to close, so the checks
        // below and the clean-up run with the usual rights.
        const TReadOnlyFolder readOnly(folder);
        ASSERT_TRUE(readOnly.Holds());
        FRecorder.ThenClick(QStringLiteral("Btn1"));  // save the changes: yes
        // close() returns false when the window refuses to close.
        EXPECT_FALSE(Main().close());
    }
    // First the question whether to save, then the error. ASSERT comes before the access by index.
    ASSERT_EQ(FRecorder.Count(), shown + 2);
    EXPECT_EQ(FRecorder.Shown()[shown].Title, QStringLiteral("Änderungen speichern?"));
    EXPECT_EQ(FRecorder.Shown().back().Title, QStringLiteral("Fehler beim Speichern!"));
    EXPECT_TRUE(Main().isVisible());
    // The program itself must go on too, not just the window, or the unsaved change would be lost.
    EXPECT_FALSE(Main().Terminated());
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Kino.kxl")), saved);
    EXPECT_TRUE(DocState().gModified);
}

TEST_F(LayoutFilesTest, TheLastFourLayoutsAreInTheMenuAfterARestart)
{
    EXPECT_EQ(Control<QToolButton>("BtnOpen")->menu(), nullptr);  // no recent files yet: a plain button
    const QString elsewhere = FHome + QStringLiteral("/Anderswo");
    QDir().mkpath(elsewhere);
    for (const char* name : {"Eins", "Zwei", "Drei", "Vier"}) {
        SaveAs(QString::fromLatin1(name));
    }
    ThenChoose(elsewhere + QStringLiteral("/Fuenf.kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    ASSERT_TRUE(Main().SaveLayout(true));
    // The order of saving is Eins, Zwei, Drei, Vier, Fuenf, Drei. Newest first that gives Drei,
    // Fuenf, Vier, Zwei, and Eins falls outside the four menu items.
    SaveAs(QStringLiteral("Drei"));  // again: moves to the top, no second entry
    End();

    // Queued before Start, because the dialog comes up while Start is still running.
    FRecorder.Then([](QDialog& form) {  // the start dialog: a new layout
        form.findChild<QRadioButton*>(QStringLiteral("RBNewLayout"))->setChecked(true);
        return TDialogRecorder::Click(form, QStringLiteral("BtnStarten"));
    });
    Start();
    // Guards the access to the last but one form below.
    ASSERT_GE(FRecorder.Count(), 2);
    EXPECT_EQ(FRecorder.Shown()[FRecorder.Count() - 2].Name, QStringLiteral("DlgProgStart"));
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("DlgLayout"));  // the new layout's format
    // With entries present the button carries the same menu object as the main window, not a copy
    // of it.
    ASSERT_EQ(Control<QToolButton>("BtnOpen")->menu(), Control<QMenu>("PMHistory"));
    QStringList captions;
    for (QAction* item :
         {Action("MIHistory1"), Action("MIHistory2"), Action("MIHistory3"), Action("MIHistory4")}) {
        EXPECT_TRUE(item->isVisible());
        captions.append(item->text());
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&1 Drei"),
                                     QStringLiteral("&2 ") + elsewhere + QStringLiteral("/Fuenf"),
                                     QStringLiteral("&3 Vier"), QStringLiteral("&4 Zwei")}));

    // Both kinds of entry open the right file.
    Action("MIHistory2")->trigger();
    EXPECT_EQ(DocState().gLayoutDatei, elsewhere + QStringLiteral("/Fuenf"));
    // Opening an entry moves it to the top: the order is now Fuenf, Drei, Vier, Zwei, so the
    // fourth item still stands for Zwei.
    EXPECT_EQ(Action("MIHistory1")->text(), QStringLiteral("&1 ") + elsewhere + QStringLiteral("/Fuenf"));
    Action("MIHistory4")->trigger();
    EXPECT_EQ(DocState().gLayoutDatei, InLayouts(QStringLiteral("Zwei")));

    // An item whose entry has gone hides itself.
    Optionen().gHistory = QStringList{QStringLiteral("Zwei")};
    // The list has a single entry now but the menu still shows the old items, so the third one
    // points past its end. It must open nothing.
    Action("MIHistory3")->trigger();
    EXPECT_FALSE(Action("MIHistory3")->isVisible());
    EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Zwei"));
}

TEST_F(LayoutFilesTest, ABackupOpenedThroughTheDialogIsSavedBesideIt)
{
    AddFlaeche(1500, 300);
    SaveAs(QStringLiteral("Kino"));
    AddFlaeche(1500, 900);
    // The second save puts the state with one field into the backup and the one with two fields
    // into the layout file.
    Action("AcDateiSpeichern")->trigger();
    // Removed, so that the file found at the end can only come from the last save.
    QFile::remove(InLayouts(QStringLiteral("Kino.kxl")));
    ThenChoose(InLayouts(QStringLiteral("Kino.kxbak")));
    Action("AcDateiOeffnen")->trigger();
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("ODLayout"));
    // One field and not two: the content really comes from the backup.
    EXPECT_EQ(Felder().Count(), 1);
    // The name is kept without ".kxbak", so the next save writes the layout file and not the
    // backup.
    EXPECT_EQ(DocState().gLayoutDatei, InLayouts(QStringLiteral("Kino")));
    Action("AcDateiSpeichern")->trigger();
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Kino.kxl"))));
}

TEST_F(LayoutFilesTest, AFileThatIsNoLayoutGivesItsMessageAndAnEmptySheet)
{
    // A whole layout whose field part breaks off.
    AddFlaeche(1500, 300);
    AddFlaeche(1500, 900);
    SaveAs(QStringLiteral("Ganz"));
    // Taken from a good file, so that the third case breaks off 12 bytes before the end while all
    // before it is right.
    const QByteArray whole = FileBytes(InLayouts(QStringLiteral("Ganz.kxl")));
    const struct {
        QByteArray Bytes;
        const char* Title;
    } files[] = {
        {QByteArray("kein Layout"), "Falsche Layout-Version"},
        {QByteArray("\x06\x0B@@ZKX-KXL@@\x02\x0C", 15), "Falsche Layout-Version"},  // no sheet part
        {whole.left(whole.size() - 12), "Fehler in Layout-Datei!"},
    };
    Optionen().gHuellenArt = 2;  // "VHS-Buchhülle", 282 x 210 mm
    for (const auto& entry : files) {
        SCOPED_TRACE(entry.Title);
        // A field is put on the sheet in every round, so that the count of 0 below proves the
        // failed open has cleared it.
        AddFlaeche(1500, 300);
        // Reset, since the helper has set the flag and opening would otherwise have unsaved
        // changes to deal with.
        DocState().gModified = false;
        QFile file(InLayouts(QStringLiteral("Kaputt.kxl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(entry.Bytes);
        // Closed before opening, so that the bytes are on disk and not still in the buffer of this
        // object.
        file.close();
        Main().OpenLayout(QStringLiteral("Kaputt"));
        EXPECT_EQ(FRecorder.Shown().back().Title, QString::fromUtf8(entry.Title));
        EXPECT_EQ(Felder().Count(), 0);
        EXPECT_TRUE(DocState().gLayoutName.isEmpty());
        EXPECT_TRUE(DocState().gLayoutDatei.isEmpty());
        // The 282 mm of the remembered format are 2820 in tenths of a millimetre.
        EXPECT_EQ(DocState().gLayoutCover->GetBlattWidth(), 2820);  // the remembered format
        EXPECT_EQ(DocState().gLayoutCover->HuellenArt, 2);
        // A file that could not be opened must not take a place among the recent ones.
        EXPECT_FALSE(Optionen().gHistory.contains(QStringLiteral("Kaputt")));
    }
    // A save after a failed open asks for a name and leaves the damaged file alone.
    const QByteArray damaged = FileBytes(InLayouts(QStringLiteral("Kaputt.kxl")));
    AddFlaeche(1500, 300);
    ThenChoose(InLayouts(QStringLiteral("Neu.kxl")));
    Action("AcDateiSpeichern")->trigger();
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("SDLayout"));
    // Because the name was cleared after the failed open, the plain save had to ask, and the
    // damaged file keeps its bytes.
    EXPECT_EQ(FileBytes(InLayouts(QStringLiteral("Kaputt.kxl"))), damaged);
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Neu.kxl"))));

    // A file that is not there says so and gives the empty, unnamed sheet.
    const int shown = FRecorder.Count();
    Main().OpenLayout(QStringLiteral("Gibtsnicht"));
    // One message and nothing else: no file dialog is offered in place of the missing file.
    ASSERT_EQ(FRecorder.Count(), shown + 1);
    EXPECT_EQ(FRecorder.Shown().back().Title, QStringLiteral("Datei nicht gefunden!"));
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(
        QStringLiteral("\"") + InLayouts(QStringLiteral("Gibtsnicht.kxl")) + QStringLiteral("\"")));
    EXPECT_EQ(Felder().Count(), 0);
    // The name of the missing file is not taken over either, so a later save asks for one.
    EXPECT_TRUE(DocState().gLayoutDatei.isEmpty());
    EXPECT_EQ(Main().windowTitle(),
              MediaContext().Produkt.gTitelVersion + QStringLiteral(" - VHS-Buchhülle: <Ohne Namen>"));
}

}  // namespace
