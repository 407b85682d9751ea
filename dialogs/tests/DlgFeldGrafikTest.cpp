// The graphic field dialog: its controls load and write the field, the
// metafile from the clipboard or from a file (copied into the graphics
// folder under a free name), the external file, and the ways in which
// the graphic stays in the layout file when no file could be written.

#include "dialogs/DlgFeldGrafik.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldGrafik.h"

#include "dialogs/tests/DialogTestFixture.h"
#include "tests/common/TestMetafiles.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <deque>

namespace {

// Opens the graphic field dialog on a live field and drives it by code, with nobody at the screen.
// Run installs a handler for modal forms and then executes the dialog; the handler runs the test's
// steps on the dialog itself, feeds file dialogs from a queue and records message boxes. File
// dialogs and messages that arise from a step pass through the same handler while the step is
// still running. The tests then compare the field, the recorded dialogs and the bytes on disk.
// Since the field, the queue and the records live in the fixture, a test that calls Run several
// times clears what it wants to count afresh.
QByteArray Wmf(int width, quint32 color)
{
    // The height is fixed at 100, so pictures differ by width and colour alone. Tests call this
    // again with the same arguments to get the expected bytes, so the result must depend on
    // nothing else.
    TTestWmf wmf(width, 100);
    wmf.Brush(color);
    wmf.Rect(0, 0, width, 100);
    return wmf.Finish();
}

// ASSERT_TRUE requires a void function and leaves just this helper on failure; the calling test
// goes on. The file is closed when the function returns, so its content is complete before a
// dialog reads it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened gives an empty array, so comparing with a real picture fails for a
// missing file as well as for a wrong one.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One message box as Run saw it. Text begins after the first line break of what MessageText
// returns, so its first line is not part of it.
struct TMessage {
    QString Title;
    QString Text;
    bool Grafik;  // the copy in the graphics folder existed when it was shown
};

// Feld points into the layout's field list, which owns the field. Edits made in one Run are still
// there in the next one of the same test.
class DlgFeldGrafikTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below already use Front() and the
        // document state.
        DialogFixture::SetUp();
        ASSERT_TRUE(FRoot.isValid());
        // Set again for each test, so a test may point it elsewhere, as the one with /proc does.
        DocState().gGrafikPfad = Folder("Grafik");
        Anderswo = Folder("Anderswo");
        // The clipboard is shared by the whole process. A metafile left there by another test
        // would enable the paste button and keep the file dialog from opening by itself.
        QGuiApplication::clipboard()->clear();
        auto feld = std::make_unique<TFeldGrafik>(Front(), Front()->GetRect().Top + 100,
                                                  Front()->GetRect().Left + 100, nullptr);
        feld->Width = 400;
        feld->Height = 300;
        feld->IsNew = false;
        feld->RecalcRect();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        Feld = feld.get();
        Felder().Add(std::move(feld));
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        DialogFixture::TearDown();
    }
    // Creates the folder below the temporary root. The trailing slash is part of the contract:
    // file names are appended directly, and Ordner is compared with Anderswo as a whole string.
    QString Folder(const char* name)
    {
        QDir(FRoot.path()).mkpath(QString::fromLatin1(name));
        return FRoot.path() + QLatin1Char('/') + QString::fromLatin1(name) + QLatin1Char('/');
    }

    // Opens the dialog on the field. Steps drive it; the file dialogs take
    // the next of Files (an empty name cancels), the messages are recorded
    // and answered by Answer.
    bool Run(const std::function<void(TDlgFeldGrafik& dlg)>& steps)
    {
        // Called for each modal form. The dialog under test is recognised first, then file
        // dialogs, and whatever is left counts as a message. The handler keeps its own copy of
        // steps.
        SetModalAnswerer([this, steps](QDialog& form) -> int {
            if (auto* dlg = qobject_cast<TDlgFeldGrafik*>(&form)) {
                form.show();
                steps(*dlg);
                // The steps end by clicking a button of the dialog, which sets this result; it is
                // passed on as if the dialog had been closed by hand.
                const int result = form.result();
                form.hide();
                return result;
            }
            if (auto* files = qobject_cast<QFileDialog*>(&form)) {
                // The object name tells the open dialog from the save dialog in the tests'
                // expectations.
                FileDialogs.append(files->objectName());
                StartFolders.append(files->directory().absolutePath());
                // An exhausted queue cancels just like an empty name. A file dialog the test did
                // not plan for therefore doesn't block the run, but it still shows up in
                // FileDialogs.
                if (Files.empty() || Files.front().isEmpty()) {
                    if (!Files.empty()) {
                        Files.pop_front();
                    }
                    return QDialog::Rejected;
                }
                files->selectFile(Files.front());
                Files.pop_front();
                return QDialog::Accepted;
            }
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a wait cursor over a message";
            // Whether the file exists is looked up here, at the moment of the message, since
            // afterwards the order of copying and announcing could no longer be told.
            Messages.push_back({form.windowTitle(), MessageText(form).section(QLatin1Char('\n'), 1),
                                QFileInfo::exists(DocState().gGrafikPfad + Feld->Datei)});
            return Answer;
        });
        // The result is true when the steps committed and false when they discarded.
        return TDlgFeldGrafik::Execute(*Feld, *Preview, 0);
    }
    static void Commit(TDlgFeldGrafik& dlg) { Click(dlg.FraDlgButtons->BtnUebernehmen); }
    QStringList MessageTitles() const
    {
        QStringList titles;
        for (const TMessage& m : Messages) {
            titles.append(m.Title);
        }
        return titles;
    }

    QTemporaryDir FRoot;
    QString Anderswo;
    TFeldGrafik* Feld = nullptr;
    // The front entry belongs to the next file dialog. Entries are used up, so each Run that
    // chooses a file needs the queue filled again.
    std::deque<QString> Files;
    QStringList FileDialogs;
    QStringList StartFolders;
    std::vector<TMessage> Messages;
    // Given to every message of a run alike; a test can't answer two messages of one run
    // differently.
    int Answer = mrYes;
};

// Two rounds with opposite settings for storage and fitting, so each radio button is seen both on
// and off. The steps check what was loaded, then change a value and look at the field at once,
// before anything is committed.
TEST_F(DlgFeldGrafikTest, EachControlLoadsAndWritesItsFieldValue)
{
    EXPECT_EQ(Feld->FeldTyp, ftGrafik);
    // The field needs a graphic here: a linked field without one asks for a file when the dialog
    // opens.
    Feld->Metafile.LoadFromBytes(Wmf(200, 0xFF));
    struct TCase {
        bool Eingebettet, Strecken;
    };
    for (const TCase c : {TCase{true, false}, TCase{false, true}}) {
        SCOPED_TRACE(c.Eingebettet);
        Feld->Eingebettet = c.Eingebettet;
        Feld->Strecken = c.Strecken;
        // The model holds ten times the number shown, so 20 appears as 2.0. In the other direction
        // 3.5 is stored as 35, a rotation of 15.0 as 150 and a frame width of 2.5 as 25.
        Feld->InnerMargin = 20;
        Feld->MitDrehen = true;
        Feld->Datei = QStringLiteral("da.wmf");
        EXPECT_TRUE(Run([&](TDlgFeldGrafik& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Eigenschaften des Grafik-Feldes:"));
            // Checked with ASSERT because the tab texts below are read by index. It ends the
            // steps, not the whole test.
            ASSERT_EQ(dlg.PageControl1->count(), 3);
            EXPECT_EQ(dlg.PageControl1->tabText(0), QStringLiteral("Eigenschaften der Grafik"));
            EXPECT_EQ(dlg.PageControl1->tabText(1), QStringLiteral("Rahmen + Füllung"));
            EXPECT_EQ(dlg.PageControl1->tabText(2), QStringLiteral("Lage + Größe des Feldes"));
            EXPECT_EQ(dlg.GBSpeicherort->title(), QStringLiteral("Speicherort der Grafik:"));
            EXPECT_EQ(dlg.RBIntern->text(), QStringLiteral("In der Layout-Datei"));
            EXPECT_EQ(dlg.RBExtern->text(), QStringLiteral("In einer externen Grafik-Datei"));
            EXPECT_EQ(dlg.GBAnzeige->title(), QStringLiteral("Anzeige der Grafik:"));
            EXPECT_EQ(dlg.RBScale->text(), QStringLiteral("Seitenverhältnis beibehalten"));
            EXPECT_EQ(dlg.RBStretch->text(), QStringLiteral("Komplett ausfüllend"));
            EXPECT_EQ(dlg.BtnZwischenablage->text(), QStringLiteral("Grafik aus Zwischenablage"));
            EXPECT_EQ(dlg.BtnDatei->text(), QStringLiteral("Grafik aus Datei laden ..."));
            EXPECT_EQ(dlg.RBIntern->isChecked(), c.Eingebettet);
            EXPECT_EQ(dlg.RBExtern->isChecked(), !c.Eingebettet);
            EXPECT_EQ(dlg.RBStretch->isChecked(), c.Strecken);
            EXPECT_EQ(dlg.RBScale->isChecked(), !c.Strecken);
            EXPECT_TRUE(dlg.CBMitDrehen->isChecked());
            EXPECT_FALSE(dlg.FraLageGroesse->PnAbstand->isHidden());  // the inner margin row
            EXPECT_DOUBLE_EQ(dlg.FraLageGroesse->FIAbstand->GetValue(), 2.0);
            EXPECT_FALSE(dlg.BtnZwischenablage->isEnabled());  // the clipboard holds no metafile

            (c.Strecken ? dlg.RBScale : dlg.RBStretch)->click();
            // The field has already changed although nothing is committed yet: the controls write
            // straight into it.
            EXPECT_EQ(Feld->Strecken, !c.Strecken);
            dlg.CBMitDrehen->click();
            EXPECT_FALSE(Feld->MitDrehen);
            dlg.FraLageGroesse->FIAbstand->SetValue(3.5);
            // The test invokes the callback itself after SetValue, in place of a user's entry.
            dlg.FraLageGroesse->FIAbstand->OnChangeValue(dlg.FraLageGroesse->FIAbstand);
            EXPECT_EQ(Feld->InnerMargin, 35);
            dlg.FraLageGroesse->FIDrehung->SetValue(15.0);
            dlg.FraLageGroesse->FIDrehung->OnChangeValue(dlg.FraLageGroesse->FIDrehung);
            EXPECT_EQ(Feld->Drehung, 150);
            dlg.FraRahmen->RBFarbe->click();
            dlg.FraRahmen->FIRahmen->SetValue(2.5);
            // The frame reports through one OnChange for all its controls, so this single call
            // brings both the kind of frame and its width into the field.
            dlg.FraRahmen->OnChange(dlg.FraRahmen);
            EXPECT_EQ(Feld->RahmenArt, fkBlend);
            EXPECT_EQ(Feld->RahmenBreite, 25);
            EXPECT_TRUE(dlg.FraDlgButtons->BtnUebernehmen->isEnabled());
            Commit(dlg);
        }));
        // Checked again after the dialog has closed, because committing must keep the values that
        // were written live.
        EXPECT_EQ(Feld->Strecken, !c.Strecken);
        EXPECT_EQ(Feld->InnerMargin, 35);
        EXPECT_EQ(Feld->Eingebettet, c.Eingebettet);
        EXPECT_TRUE(FileDialogs.isEmpty()) << "a field with a graphic opens no file dialog";
        EXPECT_TRUE(Messages.empty());
    }
}

// The paste button has to follow the clipboard in both directions while the dialog is open:
// metafile, then plain text, then metafile again.
TEST_F(DlgFeldGrafikTest, TheClipboardIsWatchedWhileTheDialogIsOpen)
{
    const QByteArray rot = Wmf(200, 0xFF);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/x-wmf"), rot);
    // The clipboard takes ownership of the QMimeData. Setting new content discards the old object,
    // which is why a second one is built below instead of using this one again.
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(Run([&](TDlgFeldGrafik& dlg) {
        EXPECT_TRUE(dlg.BtnZwischenablage->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("nur Text"));
        // There is no waiting in between, so the dialog has to react within the clipboard's own
        // change signal.
        EXPECT_FALSE(dlg.BtnZwischenablage->isEnabled());
        auto* again = new QMimeData;
        again->setData(QStringLiteral("image/x-wmf"), rot);
        QGuiApplication::clipboard()->setMimeData(again);
        // A click on a disabled button does nothing, so the steps stop here rather than fail later
        // with a misleading message.
        ASSERT_TRUE(dlg.BtnZwischenablage->isEnabled());
        EXPECT_TRUE(dlg.RBExtern->isChecked());
        dlg.BtnZwischenablage->click();
        EXPECT_EQ(Feld->Metafile.Bytes(), rot);
        // The field was linked before. Pasting makes it embedded, and the radio button has to
        // follow without a click.
        EXPECT_TRUE(Feld->Eingebettet);
        EXPECT_TRUE(dlg.RBIntern->isChecked());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        Commit(dlg);
    }));
    EXPECT_TRUE(Feld->Eingebettet);
    EXPECT_TRUE(FileDialogs.isEmpty()) << "the clipboard offered a metafile";
}

// Covers both outcomes of the file dialog that comes up by itself: first cancelled, then answered
// with a picture that already lies in the graphics folder.
TEST_F(DlgFeldGrafikTest, ALinkedFieldWithoutGraphicOpensTheFileDialogAtOnce)
{
    Feld->IsNew = true;
    // One empty entry, which the handler in Run takes as a cancelled dialog.
    Files = {QString()};  // cancelled
    EXPECT_FALSE(Run([&](TDlgFeldGrafik& dlg) {
        // The file dialog is already on record when the steps begin, so it was opened by opening
        // the dialog and not by a click.
        EXPECT_EQ(FileDialogs, QStringList{QStringLiteral("OpenPictureDialog1")});
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    }));
    // absolutePath drops the trailing slash on the recorded side, so the expected folder goes
    // through QDir as well.
    EXPECT_EQ(StartFolders, QStringList{QDir(DocState().gGrafikPfad).absolutePath()});
    EXPECT_TRUE(Feld->Metafile.Empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "inserting was cancelled";

    // From the graphics folder itself: linked with an empty folder, nothing asked.
    WriteFile(DocState().gGrafikPfad + QStringLiteral("Rot.WMF"), Wmf(200, 0xFF));
    Files = {DocState().gGrafikPfad + QStringLiteral("Rot.WMF")};
    // The records pile up over several runs; without clearing, the count below would include the
    // cancelled dialog.
    FileDialogs.clear();
    // The steps do nothing but commit, since the file was chosen while the dialog was opening.
    EXPECT_TRUE(Run([&](TDlgFeldGrafik& dlg) { Commit(dlg); }));
    EXPECT_EQ(FileDialogs.size(), 1);
    EXPECT_EQ(Feld->Datei, QStringLiteral("Rot.WMF"));
    EXPECT_TRUE(Feld->Ordner.isEmpty());
    EXPECT_FALSE(Feld->Eingebettet);
    EXPECT_EQ(Feld->Metafile.Bytes(), Wmf(200, 0xFF));
    EXPECT_TRUE(Messages.empty());
}

// The same file is chosen twice. With "No" the field links to it where it lies; with "Yes" it is
// copied into the graphics folder and the field links to the copy, with an empty Ordner.
TEST_F(DlgFeldGrafikTest, AGraphicFromElsewhereIsCopiedUnderAFreeName)
{
    const QByteArray bild = Wmf(300, 0xFF00);
    WriteFile(Anderswo + QStringLiteral("logo.wmf"), bild);
    // Both names are taken by other pictures, so the search for a free name has to go past
    // logo.wmf and logo1.wmf and arrives at logo2.wmf.
    WriteFile(DocState().gGrafikPfad + QStringLiteral("logo.wmf"), Wmf(100, 0xFF));
    WriteFile(DocState().gGrafikPfad + QStringLiteral("logo1.wmf"), Wmf(100, 0xFF));
    struct TCase {
        int Answer;
        QString Datei, Ordner;
        QStringList Titles;
    };
    // "Yes" has to come last: the checks after the loop read the messages of the last round and
    // the copy it made.
    const TCase cases[] = {
        {mrNo, QStringLiteral("logo.wmf"), Anderswo, {QStringLiteral("Bild kopieren?")}},
        {mrYes,
         QStringLiteral("logo2.wmf"),
         QString(),
         {QStringLiteral("Bild kopieren?"), QStringLiteral("Anderer Name")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        Messages.clear();
        Answer = c.Answer;
        // A single name is queued, so one file dialog of the run is answered with it and a further
        // one would be cancelled.
        Files = {Anderswo + QStringLiteral("logo.wmf")};
        EXPECT_TRUE(Run([&](TDlgFeldGrafik& dlg) {
            dlg.BtnDatei->click();
            Commit(dlg);
        }));
        EXPECT_EQ(Feld->Datei, c.Datei);
        EXPECT_EQ(Feld->Ordner, c.Ordner);
        // The graphic comes out the same whether it was copied or linked.
        EXPECT_EQ(Feld->Metafile.Bytes(), bild);
        EXPECT_EQ(MessageTitles(), c.Titles);
        ASSERT_FALSE(Messages.empty());
        EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("Soll die ausgewählte Grafik \"logo.wmf\"")));
        EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("aus dem Ordner \"") + Anderswo +
                                              QStringLiteral("\" in den")));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(FileBytes(DocState().gGrafikPfad + QStringLiteral("logo2.wmf")), bild);
    EXPECT_TRUE(Messages[1].Text.contains(QStringLiteral("\"logo2.wmf\" umbenannt")));
    EXPECT_TRUE(Messages[1].Grafik) << "the new name is announced once the copy is there";
    // The picture that already had the name must keep its content; the copy may not overwrite it.
    EXPECT_EQ(FileBytes(DocState().gGrafikPfad + QStringLiteral("logo1.wmf")), Wmf(100, 0xFF));
}

// Traces a copy that can't be written: "status" is taken, "status1" can't be created, the failure
// is reported and the field becomes embedded with both names empty.
TEST_F(DlgFeldGrafikTest, AFailedCopyIsReportedAndTheGraphicStaysInTheLayout)
{
    // /proc takes no new files, not even from root; "status" is there, so
    // the copy would be named "status1".
    DocState().gGrafikPfad = QStringLiteral("/proc/self/");
    const QByteArray bild = Wmf(300, 0xFF00);
    // The file has to bear a name that exists in /proc/self, or no other name would be tried.
    WriteFile(Anderswo + QStringLiteral("status"), bild);
    Files = {Anderswo + QStringLiteral("status")};
    EXPECT_TRUE(Run([&](TDlgFeldGrafik& dlg) {
        dlg.BtnDatei->click();
        // The switch to the layout file happens during the click on the file button, before
        // anything is committed.
        EXPECT_TRUE(dlg.RBIntern->isChecked());
        Commit(dlg);
    }));
    // "Anderer Name" must be absent, because the new name is announced only for a copy that was
    // really written.
    EXPECT_EQ(MessageTitles(),
              (QStringList{QStringLiteral("Bild kopieren?"), QStringLiteral("Fehler beim Schreiben ...")}));
    EXPECT_TRUE(Messages[1].Text.contains(QStringLiteral("Die Grafik-Datei \"status1\" konnte nicht")));
    EXPECT_TRUE(Messages[1].Text.contains(QStringLiteral("in das Verzeichnis \"/proc/self/\"")));
    EXPECT_TRUE(Feld->Eingebettet);
    EXPECT_EQ(Feld->Metafile.Bytes(), bild);
    EXPECT_TRUE(Feld->Datei.isEmpty());
    EXPECT_TRUE(Feld->Ordner.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Moves an embedded graphic out into a file. The field becomes external only if the file was
// written; otherwise the radio button jumps back and the graphic stays embedded.
TEST_F(DlgFeldGrafikTest, AnExternalFileIsWrittenOrTheGraphicStaysInTheLayout)
{
    const QByteArray bild = Wmf(200, 0xFF);
    struct TCase {
        const char* What;
        QString Chosen;  // empty: the save dialog is cancelled
        bool Eingebettet;
        QString Datei, Ordner;
        QStringList Titles;
    };
    const QString grafik = DocState().gGrafikPfad;
    // Cancelling leaves the old names untouched, while a failed write empties them. The unwritable
    // case has to stay last, since the checks after the loop read its message.
    const TCase cases[] = {
        {"cancelled", QString(), true, QStringLiteral("alt.wmf"), QStringLiteral("/alt/"), {}},
        {"into the graphics folder",
         grafik + QStringLiteral("neu.wmf"),
         false,
         QStringLiteral("neu.wmf"),
         QString(),
         {}},
        {"elsewhere", Anderswo + QStringLiteral("neu.emf"), false, QStringLiteral("neu.emf"), Anderswo, {}},
        {"unwritable",
         QStringLiteral("/proc/self/neu.wmf"),
         true,
         QString(),
         QString(),
         {QStringLiteral("Fehler beim Schreiben ...")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The rounds share one field, and an earlier one may have linked it, so the embedded
        // starting state is set up each time.
        Feld->Metafile.LoadFromBytes(bild);
        Feld->Eingebettet = true;
        Feld->Datei = QStringLiteral("alt.wmf");
        Feld->Ordner = QStringLiteral("/alt/");
        Messages.clear();
        Files = {c.Chosen};
        FileDialogs.clear();
        EXPECT_TRUE(Run([&](TDlgFeldGrafik& dlg) {
            dlg.RBStretch->click();  // a change, so that the dialog can be committed
            dlg.RBExtern->click();
            // The save dialog has come and gone within the click, so the radio button already
            // shows the outcome.
            EXPECT_EQ(dlg.RBIntern->isChecked(), c.Eingebettet);
            Commit(dlg);
        }));
        EXPECT_EQ(FileDialogs, QStringList{QStringLiteral("SavePictureDialog1")});
        EXPECT_EQ(Feld->Eingebettet, c.Eingebettet);
        EXPECT_EQ(Feld->Datei, c.Datei);
        EXPECT_EQ(Feld->Ordner, c.Ordner);
        EXPECT_EQ(Feld->Metafile.Bytes(), bild);
        EXPECT_EQ(MessageTitles(), c.Titles);
        if (!c.Eingebettet) {
            // Applies to the .emf name too: the bytes are written as they are, without conversion
            // to match the suffix.
            EXPECT_EQ(FileBytes(c.Chosen), bild);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("Die Grafik-Datei \"neu.wmf\" konnte nicht")));
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("in das Verzeichnis \"/proc/self/\"")));
    EXPECT_TRUE(Messages[0].Text.contains(
        QStringLiteral("Die Grafik-Datei wird weiterhin in der Layout-Datei gespeichert.")));
}

// Runs for an embedded and a linked field. The linked one is the delicate case: pasting makes it
// embedded, so putting it back has to select the external button by code, which must not open the
// save dialog as a click would.
TEST_F(DlgFeldGrafikTest, ResettingAndDiscardingPutTheFieldBackWithoutAskingForAFile)
{
    auto* data = new QMimeData;
    // The width differs from that of the field's own graphic (300 against 200), so the bytes show
    // which of the two the field holds.
    data->setData(QStringLiteral("image/x-wmf"), Wmf(300, 0xFF0000));
    QGuiApplication::clipboard()->setMimeData(data);
    for (const bool eingebettet : {true, false}) {
        SCOPED_TRACE(eingebettet);
        Feld->Metafile.LoadFromBytes(Wmf(200, 0xFF));
        Feld->Eingebettet = eingebettet;
        EXPECT_FALSE(Run([&](TDlgFeldGrafik& dlg) {
            dlg.BtnZwischenablage->click();
            dlg.RBStretch->click();
            // Reset puts everything back while the dialog stays open, so field and controls are
            // both checked here.
            Click(dlg.FraDlgButtons->BtnReset);
            EXPECT_EQ(Feld->Metafile.Bytes(), Wmf(200, 0xFF));
            EXPECT_EQ(Feld->Eingebettet, eingebettet);
            EXPECT_EQ(dlg.RBExtern->isChecked(), !eingebettet);
            EXPECT_TRUE(dlg.RBScale->isChecked());
            // Pasted a second time, because after the reset there would be nothing left for
            // discarding to undo.
            dlg.BtnZwischenablage->click();
            Click(dlg.FraDlgButtons->BtnVerwerfen);
        }));
        EXPECT_EQ(Feld->Metafile.Bytes(), Wmf(200, 0xFF));
        EXPECT_EQ(Feld->Eingebettet, eingebettet);
        EXPECT_FALSE(Feld->Strecken);
        // The list isn't cleared between the rounds, so this covers opening, resetting and
        // discarding in both of them.
        EXPECT_TRUE(FileDialogs.isEmpty()) << "loading the controls is no choice of the user";
    }
}

}  // namespace
