// The standard folders on a first start and on later starts: the data root
// with its four folders, the sample files of a new root, the file dialogs in
// the layout folder.

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "model/Bild.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/FeldFlaeche.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "platform/shell/ShellFolders.h"
#include "shell/DatenVerzeichnisDlg.h"
#include "shell/SelectDirDlg.h"
#include "shell/StdFolders.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <functional>

namespace {

const QStringList SubFolders = {QStringLiteral("Daten"), QStringLiteral("Bilder"), QStringLiteral("Grafik"),
                                QStringLiteral("Layouts")};
const QString SampleLayout = QStringLiteral("Beispiel-Layout.kxl");
const QString SamplePicture = QStringLiteral("Beispiel-Bild.png");
const QString SampleMedium = QStringLiteral("K_VHS0001.kxd");
const QString DatenVerzeichnis = QStringLiteral("Verzeichnis auswählen");

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(bytes);
}

class StdFoldersTest : public TMainWindowTest {
protected:
    // The data root a new user gets: the documents folder + "ZKX-Daten/".
    static QString Root() { return SHGetFolderPath(CSIDL_PERSONAL) + QStringLiteral("/ZKX-Daten/"); }

    // The folder the data-folder dialog shows as chosen.
    static QString ShownFolder(const QDialog& dialog)
    {
        return AddBackslash(dialog.findChild<QLabel*>(QStringLiteral("TxtVerz"))->text());
    }
    // The titles of the forms shown since the Before-th one.
    QStringList TitlesSince(int before) const { return FRecorder.Titles().mid(before); }
};

TEST_F(StdFoldersTest, AFirstStartMakesTheDataRootAndCopiesTheSampleFiles)
{
    ASSERT_FALSE(QFileInfo::exists(Root()));
    // The newcomer confirms the data-folder dialog with the root it proposes.
    TFrmMain& main = Start();
    EXPECT_EQ(FRecorder.Titles().count(DatenVerzeichnis), 1);
    EXPECT_EQ(Optionen().gRootPath, Root());
    for (const QString& folder : SubFolders) {
        EXPECT_TRUE(QFileInfo(Root() + folder).isDir()) << folder.toStdString();
    }
    EXPECT_EQ(StdFolders().gDatenPfad, Root() + QStringLiteral("Daten/"));
    EXPECT_EQ(MediaContext().Shell.gKassPfad, Root() + QStringLiteral("Daten/"));
    EXPECT_EQ(DocState().gBilderPfad, Root() + QStringLiteral("Bilder/"));
    EXPECT_EQ(DocState().gGrafikPfad, Root() + QStringLiteral("Grafik/"));
    EXPECT_EQ(LayoutPfad(), Root() + QStringLiteral("Layouts/"));

    // The program folder's samples, each in its folder, as they are shipped.
    const struct {
        QString Name;
        QString Folder;
    } samples[] = {{SamplePicture, QStringLiteral("Bilder/")},
                   {SampleMedium, QStringLiteral("Daten/")},
                   {SampleLayout, QStringLiteral("Layouts/")}};
    for (const auto& sample : samples) {
        const QByteArray shipped = FileBytes(gExePath + sample.Name);
        ASSERT_FALSE(shipped.isEmpty()) << sample.Name.toStdString();
        EXPECT_EQ(FileBytes(Root() + sample.Folder + sample.Name), shipped) << sample.Name.toStdString();
    }
    EXPECT_TRUE(QDir(Root() + QStringLiteral("Grafik")).isEmpty());

    // The sample layout opens with its picture and its media file.
    main.OpenLayout(QStringLiteral("Beispiel-Layout"));
    ASSERT_EQ(DocState().gFelder->Count(), 5);
    const auto* bild = dynamic_cast<TFeldFlaeche*>(DocState().gFelder->Items(2));
    ASSERT_NE(bild, nullptr);
    EXPECT_FALSE(bild->Bild->IsEmpty());
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, SampleMedium);
    EXPECT_EQ(MediaContext().Medium.gKassTitel, QStringLiteral("Beispiel-Kassette"));
    EXPECT_EQ(Control<QLabel>("TxtKassette")->text(), QStringLiteral("VHS-0001"));

    // The root is kept in the options file; the next start asks nothing.
    End();
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("RootPath=") + Root() + QStringLiteral("\r\n")));
    const int shownBefore = FRecorder.Count();
    FRecorder.ThenClick(QStringLiteral("BtnStarten"));  // the start dialog: the last layout
    Start();
    EXPECT_FALSE(TitlesSince(shownBefore).contains(DatenVerzeichnis));
    EXPECT_EQ(Optionen().gRootPath, Root());
}

// The data-folder dialog proposes the new user's root, made so that its
// tree can show it but still empty. The newcomer makes a folder with
// "&Neues Verzeichnis anlegen ...", which the tree then shows as chosen, and
// leaves the dialog with Escape: the dialog cannot be cancelled, so the
// proposed root is taken with its folders and samples, and the folder made
// in the dialog goes again.
TEST_F(StdFoldersTest, LeavingTheDataFolderDialogWithEscapeTakesTheProposedRoot)
{
    WriteQuietOptions();
    const QString made = FHome + QStringLiteral("/Eigene Daten");
    FRecorder.Then([&](QDialog& form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("DlgDatenVerzeichnis"));
        EXPECT_EQ(ShownFolder(form), Root());
        EXPECT_TRUE(QFileInfo(Root()).isDir());
        EXPECT_TRUE(QDir(Root()).isEmpty());
        FRecorder.Then([&](QDialog& input) {
            input.findChild<QLineEdit*>(QStringLiteral("EdtValue"))->setText(made);
            return TDialogRecorder::Click(input, QStringLiteral("BtnOK"));
        });
        TDialogRecorder::Click(form, QStringLiteral("BtnNewDir"));
        EXPECT_TRUE(QFileInfo(made).isDir());
        EXPECT_EQ(ShownFolder(form), made + QLatin1Char('/'));
        QTest::keyClick(&form, Qt::Key_Escape);
        return form.result();
    });
    Start();
    EXPECT_EQ(FRecorder.Titles(), (QStringList{DatenVerzeichnis, QStringLiteral("Neues Dateiverzeichnis")}));
    EXPECT_EQ(Optionen().gRootPath, Root());
    for (const QString& folder : SubFolders) {
        EXPECT_TRUE(QFileInfo(Root() + folder).isDir()) << folder.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("Layouts/") + SampleLayout));
    EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("Daten/") + SampleMedium));
    EXPECT_FALSE(QFileInfo::exists(made));
    End();
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("RootPath=") + Root() + QStringLiteral("\r\n")));
}

// The whole data root was deleted: the next start asks for it again, whether
// the options name the root or leave it to the default, and confirming the
// proposal makes it anew with the samples.
TEST_F(StdFoldersTest, ADeletedDataRootIsAskedForAgain)
{
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "root in the options" : "no root in the options");
        TearDown();
        SetUp();
        Start();
        End();
        if (!stored) {
            WriteQuietOptions();  // options of a user whose root is the default one
        }
        ASSERT_TRUE(QDir(Root()).removeRecursively());
        const int shownBefore = FRecorder.Count();

        Start();
        EXPECT_EQ(TitlesSince(shownBefore).count(DatenVerzeichnis), 1);
        EXPECT_EQ(Optionen().gRootPath, Root());
        EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("Layouts/") + SampleLayout));
        EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("Bilder/") + SamplePicture));
    }
}

// A layout names a media file that is damaged: the user is told which, and
// no medium is open afterwards.
TEST_F(StdFoldersTest, ADamagedMediaFileNamedByALayoutIsReported)
{
    TFrmMain& main = Start();
    const QString medium = Root() + QStringLiteral("Daten/") + SampleMedium;
    QByteArray damaged = FileBytes(medium);
    ASSERT_GT(damaged.size(), 40);
    damaged.truncate(damaged.size() / 2);
    WriteBytes(medium, damaged);
    const int shownBefore = FRecorder.Count();

    main.OpenLayout(QStringLiteral("Beispiel-Layout"));
    ASSERT_EQ(FRecorder.Count(), shownBefore + 1);
    const TShownForm& shown = FRecorder.Shown().back();
    EXPECT_EQ(shown.Title, QStringLiteral("Fehler in Medien-Datei!"));
    EXPECT_TRUE(shown.Text.contains(medium)) << shown.Text.toStdString();
    EXPECT_TRUE(MediaContext().Shell.gDatKassNr.isEmpty());
    EXPECT_TRUE(Control<QLabel>("TxtKassette")->text().isEmpty());

    // A file that is not there at all is no damage: nothing is shown.
    ASSERT_TRUE(QFile::remove(medium));
    main.OpenLayout(QStringLiteral("Beispiel-Layout"));
    EXPECT_EQ(FRecorder.Count(), shownBefore + 1);
}

// After the first start the user has changed the sample picture and deleted
// the media file; then one folder goes. Only a missing "Daten" or "Layouts"
// folder makes the root new again: the data-folder dialog asks for it (OK
// takes a root that still has its "Layouts" folder; without it the root is
// no longer one, OK is refused and the user leaves with Escape), the samples
// come back, but a file that is there is never overwritten.
TEST_F(StdFoldersTest, OnlyAMissingDataOrLayoutFolderBringsTheSamplesBack)
{
    const QString notEmpty = QStringLiteral("Verzeichnis nicht leer!");
    const struct {
        QString Removed;
        bool NewRoot;
        QStringList Shown;
    } cases[] = {{QString(), false, {}},
                 {QStringLiteral("Grafik"), false, {}},
                 {QStringLiteral("Daten"), true, {DatenVerzeichnis}},
                 {QStringLiteral("Layouts"), true, {DatenVerzeichnis, notEmpty}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Removed.toStdString());
        TearDown();
        SetUp();
        Start();
        End();
        WriteBytes(Root() + QStringLiteral("Bilder/") + SamplePicture, "mein Bild");
        ASSERT_TRUE(QFile::remove(Root() + QStringLiteral("Daten/") + SampleMedium));
        ASSERT_TRUE(QFile::remove(Root() + QStringLiteral("Layouts/") + SampleLayout));
        if (!c.Removed.isEmpty()) {
            ASSERT_TRUE(QDir(Root() + c.Removed).removeRecursively());
        }
        const int shownBefore = FRecorder.Count();
        if (c.NewRoot) {
            FRecorder.Then([](QDialog& form) {
                EXPECT_EQ(ShownFolder(form), Root());
                if (TDialogRecorder::Click(form, QStringLiteral("BtnOK")) != mrOk) {
                    QTest::keyClick(&form, Qt::Key_Escape);
                }
                return form.result();
            });
        }

        Start();
        // Then the notice, which the first start did not tick off.
        EXPECT_EQ(TitlesSince(shownBefore), c.Shown + QStringList{QStringLiteral("Wichtiger Hinweis!")});
        EXPECT_EQ(Optionen().gRootPath, Root());
        for (const QString& folder : SubFolders) {
            EXPECT_TRUE(QFileInfo(Root() + folder).isDir()) << folder.toStdString();
        }
        EXPECT_EQ(FileBytes(Root() + QStringLiteral("Bilder/") + SamplePicture), QByteArray("mein Bild"));
        EXPECT_EQ(QFileInfo::exists(Root() + QStringLiteral("Daten/") + SampleMedium), c.NewRoot);
        EXPECT_EQ(QFileInfo::exists(Root() + QStringLiteral("Layouts/") + SampleLayout), c.NewRoot);
    }
}

// A newcomer places an area field and saves it from the menu: the save
// dialog opens in the layout folder and the layout is written there.
TEST_F(StdFoldersTest, ANewcomersFirstSaveGoesIntoTheLayoutFolder)
{
    TFrmMain& main = Start();
    TFelder& felder = *DocState().gFelder;
    std::unique_ptr<TFeldBasis> feld =
        CreateFeldOfKind(ftFlaeche, DocState().gLayoutCover->GetVorderseite(), 500, 2000, felder.Preview);
    feld->SetWidth(300);
    feld->SetHeight(200);
    feld->IsNew = false;
    felder.Add(std::move(feld));
    DocState().gModified = true;

    QString folder;
    FRecorder.Then([&folder](QDialog& form) {
        auto& dialog = static_cast<QFileDialog&>(form);
        folder = dialog.directory().absolutePath();
        dialog.selectFile(QStringLiteral("Mein Cover.kxl"));
        return int(QDialog::Accepted);
    });
    const int shownBefore = FRecorder.Titles().size();
    Action("AcDateiSpeichern")->trigger();
    EXPECT_EQ(folder + QLatin1Char('/'), Root() + QStringLiteral("Layouts/"));
    EXPECT_EQ(FRecorder.Titles().mid(shownBefore), QStringList{QStringLiteral("Speichern unter ...")});
    EXPECT_EQ(DocState().gLayoutDatei, Root() + QStringLiteral("Layouts/Mein Cover"));
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(main.windowTitle(), Caption(QStringLiteral("Mein Cover")));

    // The layout reads back with its field.
    Action("AcDateiNeu")->trigger();
    main.OpenLayout(QStringLiteral("Mein Cover"));
    EXPECT_EQ(felder.Count(), 1);
    EXPECT_EQ(Optionen().gHistory.value(0), QStringLiteral("Mein Cover"));
}

// The user moved the data root by hand: the next start asks for it, refuses
// a full folder that is no data root, takes the moved root with its files
// and removes the proposal it made for the tree again.
TEST_F(StdFoldersTest, AMovedDataRootIsAskedForAndKeepsItsFiles)
{
    WriteQuietOptions();
    Start();
    End();
    WriteOptions(QStringLiteral("[Main]\r\nNewFunc=2\r\nRootPath=") + Root() +
                 QStringLiteral("\r\n[Status]\r\nWarnKeinDrucker=0\r\n"));
    const QString moved = FHome + QStringLiteral("/Verschoben/ZKX-Daten");
    QDir().mkpath(FHome + QStringLiteral("/Verschoben"));
    ASSERT_TRUE(QDir().rename(RemoveBackslash(Root()), moved));
    const QString full = FHome + QStringLiteral("/Voll");
    QDir().mkpath(full);
    WriteBytes(full + QStringLiteral("/Brief.txt"), "Inhalt");

    QStringList told;
    FRecorder.Then([&](QDialog& form) {
        auto& dialog = static_cast<TDlgDatenVerzeichnis&>(form);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verzeichnis auswählen"));
        EXPECT_EQ(AddBackslash(dialog.findChild<QLabel*>(QStringLiteral("TxtVerz"))->text()), Root());
        const int shown = FRecorder.Count();
        dialog.SetFolder(full);
        TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
        EXPECT_EQ(FRecorder.Count(), shown + 1);
        told = FRecorder.Titles().mid(shown);
        EXPECT_NE(form.result(), int(QDialog::Accepted));
        dialog.SetFolder(moved);
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    Start();
    EXPECT_EQ(told, QStringList{QStringLiteral("Verzeichnis nicht leer!")});
    EXPECT_EQ(Optionen().gRootPath, moved + QLatin1Char('/'));
    EXPECT_EQ(LayoutPfad(), moved + QStringLiteral("/Layouts/"));
    EXPECT_TRUE(QFileInfo::exists(moved + QStringLiteral("/Layouts/") + SampleLayout));
    EXPECT_TRUE(QFileInfo::exists(moved + QStringLiteral("/Daten/") + SampleMedium));
    EXPECT_FALSE(QFileInfo::exists(Root()));
    EXPECT_TRUE(QFileInfo::exists(full + QStringLiteral("/Brief.txt")));
    End();
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("RootPath=") + moved + QStringLiteral("/\r\n")));
}

// The files of Folder (below the data root Root), sorted.
QStringList FilesIn(const QString& root, const QString& folder)
{
    return QDir(root + folder).entryList(QDir::Files, QDir::Name);
}

class StdFolderMoveTest : public StdFoldersTest {
protected:
    // The folder chooser is answered with Folder (made first, as the user
    // would with its create button) and OK.
    void ChooseFolder(const QString& folder)
    {
        QDir().mkpath(folder);
        FRecorder.Then([folder](QDialog& form) {
            auto& chooser = static_cast<TDlgSelectDirectory&>(form);
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Verzeichnis auswählen ..."));
            EXPECT_EQ(chooser.Folder() + QLatin1Char('/'), Root());
            chooser.SetFolder(folder);
            return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
        });
        Action("MIStdVerzVerschieben")->trigger();
    }
};

TEST_F(StdFolderMoveTest, TheStandardFolderMovesWithAllItsFiles)
{
    TFrmMain& main = Start();
    main.OpenLayout(QStringLiteral("Beispiel-Layout"));
    QMap<QString, QStringList> files;
    for (const QString& folder : SubFolders) {
        files[folder] = FilesIn(Root(), folder);
    }
    ASSERT_FALSE(files[QStringLiteral("Daten")].isEmpty());
    const QString newRoot = FHome + QStringLiteral("/Anderswo/Meine Daten/");
    const int shownBefore = FRecorder.Count();

    ChooseFolder(newRoot);
    ASSERT_EQ(FRecorder.Count(), shownBefore + 2);
    const TShownForm& done = FRecorder.Shown().back();
    EXPECT_EQ(done.Title, QStringLiteral("Standard-Verzeichnis verschieben ..."));
    EXPECT_TRUE(done.Text.contains(QStringLiteral("Standard-Verzeichnis \"") + newRoot +
                                   QStringLiteral("\" ist beendet.")))
        << done.Text.toStdString();
    for (const QString& folder : SubFolders) {
        EXPECT_EQ(FilesIn(newRoot, folder), files[folder]) << folder.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Root()));
    EXPECT_EQ(Optionen().gRootPath, newRoot);
    EXPECT_EQ(MediaContext().Shell.gKassPfad, newRoot + QStringLiteral("Daten/"));
    EXPECT_EQ(DocState().gBilderPfad, newRoot + QStringLiteral("Bilder/"));
    EXPECT_EQ(LayoutPfad(), newRoot + QStringLiteral("Layouts/"));
    EXPECT_EQ(DocState().gLayoutDatei, newRoot + QStringLiteral("Layouts/Beispiel-Layout"));

    // The open layout saves into the new folder; the next start knows the root.
    DocState().gModified = true;
    ASSERT_TRUE(main.SaveLayout(false));
    EXPECT_TRUE(QFileInfo::exists(newRoot + QStringLiteral("Layouts/Beispiel-Layout.kxl")));
    End();
    EXPECT_TRUE(OptionsText().contains(QStringLiteral("RootPath=") + newRoot + QStringLiteral("\r\n")));
    FRecorder.ThenClick(QStringLiteral("BtnStarten"));
    Start();
    EXPECT_EQ(Optionen().gRootPath, newRoot);
    EXPECT_FALSE(QFileInfo::exists(Root()));
}

// The same root, one root inside the other, or a file that cannot move: the
// user is told, the root stays, every file stays where the root says.
TEST_F(StdFolderMoveTest, AMoveThatCannotBeDoneLeavesEverythingAtTheOldRoot)
{
    // Each case runs in a home of its own: the targets follow the data root of that run.
    const struct {
        std::function<QString(const QString& home)> Target;
        const char* Title;
        const char* Line;
    } cases[] = {
        {[](const QString&) { return Root(); }, "Hinweis!", "entspricht dem aktuellen Standard-Verzeichnis!"},
        {[](const QString&) { return Root() + QStringLiteral("Unter/"); }, "Hinweis!", "liegen ineinander!"},
        {[](const QString&) { return SHGetFolderPath(CSIDL_PERSONAL) + QLatin1Char('/'); }, "Hinweis!",
         "liegen ineinander!"},
        {[](const QString& home) { return home + QStringLiteral("/Besetzt/"); },
         "Standard-Verzeichnis verschieben ...", "Nicht alle Dateien konnten in das neue"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const QString target = c.Target(FHome);
        SCOPED_TRACE(target.toStdString());
        Start();
        QMap<QString, QStringList> files;
        for (const QString& folder : SubFolders) {
            files[folder] = FilesIn(Root(), folder);
        }
        const bool blocked = target.endsWith(QStringLiteral("/Besetzt/"));
        if (blocked) {
            // A file of that name waits in the new media folder: the sample cannot move there.
            QDir().mkpath(target + QStringLiteral("Daten"));
            WriteBytes(target + QStringLiteral("Daten/") + SampleMedium, "schon da");
        }
        const int shownBefore = FRecorder.Count();

        ChooseFolder(target);
        ASSERT_EQ(FRecorder.Count(), shownBefore + 2);
        const TShownForm& told = FRecorder.Shown().back();
        EXPECT_EQ(told.Title, QString::fromUtf8(c.Title)) << told.Text.toStdString();
        EXPECT_TRUE(told.Text.contains(QString::fromUtf8(c.Line))) << told.Text.toStdString();
        EXPECT_EQ(Optionen().gRootPath, Root());
        EXPECT_EQ(MediaContext().Shell.gKassPfad, Root() + QStringLiteral("Daten/"));
        EXPECT_EQ(LayoutPfad(), Root() + QStringLiteral("Layouts/"));
        for (const QString& folder : SubFolders) {
            EXPECT_EQ(FilesIn(Root(), folder), files[folder]) << folder.toStdString();
        }
        if (blocked) {
            EXPECT_TRUE(told.Text.contains(Root() + QStringLiteral("Daten/") + SampleMedium))
                << told.Text.toStdString();
            EXPECT_EQ(FilesIn(target, QStringLiteral("Layouts")), QStringList());
            EXPECT_EQ(FileBytes(target + QStringLiteral("Daten/") + SampleMedium), QByteArray("schon da"));
        }
        End();
        EXPECT_TRUE(OptionsText().contains(QStringLiteral("RootPath=") + Root() + QStringLiteral("\r\n")));
    }
}

}  // namespace
