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

#include <unistd.h>

namespace {

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder the program may read but not write: its mode forbids writing, and
// a test run as root writes as an ordinary user meanwhile (root would write
// there all the same).
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& folder) : FFolder(folder)
    {
        QFile::setPermissions(folder,
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        FAsRoot = geteuid() == 0;
        if (FAsRoot && seteuid(65534) != 0) {
            FAsRoot = false;
        }
    }
    ~TReadOnlyFolder()
    {
        if (FAsRoot) {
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
    bool FAsRoot = false;
};

class LayoutFilesTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteQuietOptions();
        Start();
    }

    TFrmMain& Main() { return *FMain; }
    TFelder& Felder() { return *DocState().gFelder; }

    void AddFlaeche(int x, int y)
    {
        std::unique_ptr<TFeldBasis> feld =
            CreateFeldOfKind(ftFlaeche, DocState().gLayoutCover->GetVorderseite(), y, x, Felder().Preview);
        feld->SetWidth(300);
        feld->SetHeight(200);
        feld->IsNew = false;
        Felder().Add(std::move(feld));
        DocState().gModified = true;
    }
    // The next file dialog chooses FileName; Preset receives the name it offered.
    void ThenChoose(const QString& fileName, QString* preset = nullptr)
    {
        FRecorder.Then([fileName, preset](QDialog& form) {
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
        ASSERT_TRUE(Main().SaveLayout(true));
    }
    QString InLayouts(const QString& file) const { return LayoutPfad() + file; }
};

TEST_F(LayoutFilesTest, SaveWritesThroughTheTemporaryFileAndKeepsTheBackup)
{
    AddFlaeche(1500, 300);
    ThenChoose(InLayouts(QStringLiteral("Kino.kxl")));
    Action("AcDateiSpeichern")->trigger();  // a new layout asks for its name
    ASSERT_EQ(FRecorder.Count(), 1);
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("SDLayout"));
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Kino.kxl"))));
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Kino.~kxl"))));
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Kino.kxbak"))));  // there was no older file
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("Kino")));
    EXPECT_EQ(DocState().gLayoutDatei, InLayouts(QStringLiteral("Kino")));
    const QByteArray first = FileBytes(InLayouts(QStringLiteral("Kino.kxl")));
    EXPECT_TRUE(first.startsWith(QByteArray("\x06\x0B@@ZKX-KXL@@\x02\x0C", 15)));

    // The second save asks nothing and keeps the first file as the backup.
    AddFlaeche(1500, 900);
    Action("AcDateiSpeichern")->trigger();
    EXPECT_EQ(FRecorder.Count(), 1);
    EXPECT_EQ(FileBytes(InLayouts(QStringLiteral("Kino.kxbak"))), first);
    EXPECT_NE(FileBytes(InLayouts(QStringLiteral("Kino.kxl"))), first);
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Kino.~kxl"))));

    // Without the backup option only the layout remains.
    Optionen().gBackupFileOption = false;
    SaveAs(QStringLiteral("Ohne"));
    AddFlaeche(300, 300);
    Action("AcDateiSpeichern")->trigger();
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Ohne.kxl"))));
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Ohne.kxbak"))));
    EXPECT_FALSE(QFile::exists(InLayouts(QStringLiteral("Ohne.~kxl"))));
    EXPECT_EQ(Optionen().gHistory, (QStringList{QStringLiteral("Ohne"), QStringLiteral("Kino")}));
}

TEST_F(LayoutFilesTest, ReopenAndSaveAs)
{
    AddFlaeche(1500, 300);
    AddFlaeche(1500, 900);
    SaveAs(QStringLiteral("Kino"));
    const QByteArray saved = FileBytes(InLayouts(QStringLiteral("Kino.kxl")));
    Action("AcDateiNeu")->trigger();
    EXPECT_EQ(Felder().Count(), 0);
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("<Ohne Namen>")));

    Main().OpenLayout(QStringLiteral("Kino"));
    EXPECT_EQ(Felder().Count(), 2);
    EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Kino"));
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("Kino")));
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(UndoStepCount(), 0);

    // Under a new name: the dialog offers the old one; both files hold the same layout.
    QString preset;
    ThenChoose(InLayouts(QStringLiteral("Kino 2.kxl")), &preset);
    Action("AcDateiSpeichernUnter")->trigger();
    EXPECT_EQ(preset, InLayouts(QStringLiteral("Kino.kxl")));
    EXPECT_EQ(FileBytes(InLayouts(QStringLiteral("Kino 2.kxl"))), saved);
    EXPECT_EQ(Main().windowTitle(), Caption(QStringLiteral("Kino 2")));
}

TEST_F(LayoutFilesTest, OutsideTheLayoutFolderTheFolderIsConfirmed)
{
    const QString elsewhere = FHome + QStringLiteral("/Anderswo");
    QDir().mkpath(elsewhere);
    AddFlaeche(1500, 300);
    // Refused: the dialog comes again with the same name in the layout folder.
    ThenChoose(elsewhere + QStringLiteral("/Kino.kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn2"));
    QString preset;
    ThenChoose(InLayouts(QStringLiteral("Kino.kxl")), &preset);
    ASSERT_TRUE(Main().SaveLayout(false));
    ASSERT_EQ(FRecorder.Count(), 3);
    EXPECT_EQ(FRecorder.Shown()[1].Title, QStringLiteral("Bestätigung?"));
    EXPECT_TRUE(FRecorder.Shown()[1].Text.contains(QStringLiteral("\"") + elsewhere + QStringLiteral("/\"")));
    EXPECT_TRUE(
        FRecorder.Shown()[1].Text.contains(QStringLiteral("\"") + LayoutPfad() + QStringLiteral("\".")));
    EXPECT_EQ(preset, InLayouts(QStringLiteral("Kino.kxl")));
    EXPECT_TRUE(QFile::exists(InLayouts(QStringLiteral("Kino.kxl"))));
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/Kino.kxl")));

    // Confirmed: saved there, and kept in the recent files with its folder.
    ThenChoose(elsewhere + QStringLiteral("/Kino.kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    ASSERT_TRUE(Main().SaveLayout(true));
    EXPECT_TRUE(QFile::exists(elsewhere + QStringLiteral("/Kino.kxl")));
    EXPECT_EQ(Optionen().gHistory.first(), elsewhere + QStringLiteral("/Kino"));
}

TEST_F(LayoutFilesTest, AFailingSaveKeepsTheOldFileAndTheChanges)
{
    const QString folder = FHome + QStringLiteral("/Geschuetzt");
    QDir().mkpath(folder);
    AddFlaeche(1500, 300);
    ThenChoose(folder + QStringLiteral("/Kino.kxl"));
    FRecorder.ThenClick(QStringLiteral("Btn1"));  // another folder, yes
    ASSERT_TRUE(Main().SaveLayout(false));
    const QByteArray saved = FileBytes(folder + QStringLiteral("/Kino.kxl"));
    ASSERT_FALSE(saved.isEmpty());
    const int shown = FRecorder.Count();

    AddFlaeche(1500, 900);
    {
        const TReadOnlyFolder readOnly(folder);
        ASSERT_TRUE(readOnly.Holds());
        Action("AcDateiSpeichern")->trigger();
    }
    ASSERT_EQ(FRecorder.Count(), shown + 1);
    EXPECT_EQ(FRecorder.Shown().back().Title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Kino.kxl")), saved);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Kino.~kxl")));
    EXPECT_TRUE(DocState().gModified);

    // A backup copy that cannot be made fails the save the same way.
    QDir().mkpath(folder + QStringLiteral("/Kino.kxbak/besetzt"));
    Action("AcDateiSpeichern")->trigger();
    EXPECT_EQ(FRecorder.Shown().back().Title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Kino.kxl")), saved);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Kino.~kxl")));
    EXPECT_TRUE(DocState().gModified);

    // The layout is written to ".~kxl" first: where that cannot be made, nothing changes.
    QDir(folder + QStringLiteral("/Kino.kxbak")).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/Kino.~kxl/besetzt"));
    Action("AcDateiSpeichern")->trigger();
    EXPECT_EQ(FRecorder.Shown().back().Title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Kino.kxl")), saved);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Kino.kxbak")));
    EXPECT_TRUE(DocState().gModified);

    // Once the way is free the save goes through.
    QDir(folder + QStringLiteral("/Kino.~kxl")).removeRecursively();
    Action("AcDateiSpeichern")->trigger();
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Kino.kxbak")), saved);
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
    SaveAs(QStringLiteral("Drei"));  // again: moves to the top, no second entry
    End();

    FRecorder.Then([](QDialog& form) {  // the start dialog: a new layout
        form.findChild<QRadioButton*>(QStringLiteral("RBNewLayout"))->setChecked(true);
        return TDialogRecorder::Click(form, QStringLiteral("BtnStarten"));
    });
    Start();
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("DlgProgStart"));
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
    EXPECT_EQ(Action("MIHistory1")->text(), QStringLiteral("&1 ") + elsewhere + QStringLiteral("/Fuenf"));
    Action("MIHistory4")->trigger();
    EXPECT_EQ(DocState().gLayoutDatei, InLayouts(QStringLiteral("Zwei")));

    // An item whose entry has gone hides itself.
    Optionen().gHistory = QStringList{QStringLiteral("Zwei")};
    Action("MIHistory3")->trigger();
    EXPECT_FALSE(Action("MIHistory3")->isVisible());
    EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Zwei"));
}

TEST_F(LayoutFilesTest, ABackupOpenedThroughTheDialogIsSavedBesideIt)
{
    AddFlaeche(1500, 300);
    SaveAs(QStringLiteral("Kino"));
    AddFlaeche(1500, 900);
    Action("AcDateiSpeichern")->trigger();
    QFile::remove(InLayouts(QStringLiteral("Kino.kxl")));
    ThenChoose(InLayouts(QStringLiteral("Kino.kxbak")));
    Action("AcDateiOeffnen")->trigger();
    EXPECT_EQ(FRecorder.Shown().back().Name, QStringLiteral("ODLayout"));
    EXPECT_EQ(Felder().Count(), 1);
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
        AddFlaeche(1500, 300);
        DocState().gModified = false;
        QFile file(InLayouts(QStringLiteral("Kaputt.kxl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(entry.Bytes);
        file.close();
        Main().OpenLayout(QStringLiteral("Kaputt"));
        EXPECT_EQ(FRecorder.Shown().back().Title, QString::fromUtf8(entry.Title));
        EXPECT_EQ(Felder().Count(), 0);
        EXPECT_TRUE(DocState().gLayoutName.isEmpty());
        EXPECT_EQ(DocState().gLayoutCover->GetBlattWidth(), 2820);  // the remembered format
        EXPECT_EQ(DocState().gLayoutCover->HuellenArt, 2);
        EXPECT_FALSE(Optionen().gHistory.contains(QStringLiteral("Kaputt")));
    }
    // A file that is not there gives the empty sheet without a message.
    const int shown = FRecorder.Count();
    Main().OpenLayout(QStringLiteral("Gibtsnicht"));
    EXPECT_EQ(FRecorder.Count(), shown);
    EXPECT_EQ(Main().windowTitle(),
              MediaContext().Produkt.gTitelVersion + QStringLiteral(" - VHS-Buchhülle: <Ohne Namen>"));
}

}  // namespace
