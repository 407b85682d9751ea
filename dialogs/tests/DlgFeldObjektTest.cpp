// The OLE object field dialog: a new object of a file, edited through the
// desktop's default application (a stand-in opener here), pasted, removed
// and given back by "Verwerfen"; showing the dialog changes nothing.

#include "dialogs/DlgFeldObjekt.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "model/FeldObjekt.h"
#include "model/tests/RenderSurface.h"
#include "platform/ole/OleEditSession.h"
#include "platform/ole/tests/OleTestData.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Tests the object field dialog from inserting to discarding without starting a real program. The
// fixture replaces the opener of the edit session by one that just notes the URL, and tests that
// insert a file also replace the file chooser. The steps given to Run then play both the user and
// the outside program, for instance by overwriting the opened copy and waiting until the change
// arrives in the field. Both replacements are static, so TearDown has to take them out again.
QByteArray Png(QRgb color)
{
    // PNG is lossless, so a solid colour comes back exactly and one pixel is enough to recognise
    // the picture.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class DlgFeldObjektTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        ASSERT_TRUE(FFolder.isValid());
        QGuiApplication::clipboard()->clear();
        const TRect& area = Front()->GetRect();
        auto feld = std::make_unique<TFeldObjekt>(Front(), area.Top + 100, area.Left + 100, nullptr);
        feld->Width = 600;
        feld->Height = 600;
        feld->IsNew = false;
        feld->RecalcRect();
        // Borrowed: after the move below, the layout's list owns the field.
        Feld = feld.get();
        Felder().Add(std::move(feld));
        // Returning true reports that the object was opened. The URL is kept so that tests can
        // find the working copy and write to it.
        TOleEditSession::SetOpener([this](const QUrl& url) {
            Opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener refers to this fixture and the file chooser to variables of the test, so
        // neither may outlive the test.
        TOleEditSession::SetOpener({});
        TDlgFeldObjekt::SetDateiWahl({});
        QGuiApplication::clipboard()->clear();
        DialogFixture::TearDown();
    }

    // The cast is unchecked, so just the object dialog may come up during the steps.
    bool Run(const std::function<void(TDlgFeldObjekt& dlg)>& steps)
    {
        Answer([&](QDialog& form) { steps(static_cast<TDlgFeldObjekt&>(form)); });
        return TDlgFeldObjekt::Execute(*Feld, *Preview, 0);
    }
    // Writes a file into the temporary folder and returns its full path. It is closed on return,
    // so the content is complete when the dialog reads it.
    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = FFolder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // True as soon as one of the two buttons for taking over changes is enabled, which is how the
    // tests see that the dialog has noticed a change.
    static bool ColumnEnabled(const TDlgFeldObjekt& dlg)
    {
        return dlg.FraDlgButtons->BtnZuweisen->isEnabled() || dlg.FraDlgButtons->BtnUebernehmen->isEnabled();
    }

    QTemporaryDir FFolder;
    TFeldObjekt* Feld = nullptr;
    QList<QUrl> Opened;
};

}  // namespace

// Runs once with an empty field and once with an object that isn't a package. Its stored bytes
// must stay the same through showing, painting and discarding.
TEST_F(DlgFeldObjektTest, ShowingTheDialogChangesNothing)
{
    for (const bool withObject : {false, true}) {
        SCOPED_TRACE(withObject);
        if (withObject) {
            Feld->Container.LoadObject(1,
                                       OleTestData::ForeignStorage(OleTestData::PresStream(
                                           8, 1, 4000, 2000, OleTestData::SolidDib(4, 2, qRgb(0, 0, 255)))));
        }
        // Taken before the dialog opens; it is the reference for both comparisons below.
        const QByteArray storage = Feld->Container.Storage();
        const bool uebernommen = Run([&](TDlgFeldObjekt& dlg) {
            dlg.repaint();
            // Lets the event loop run for a moment, so that anything the dialog does with a delay
            // after being shown has its chance before the checks.
            QTest::qWait(50);
            dlg.repaint();
            EXPECT_EQ(dlg.windowTitle(), withObject
                                             ? QStringLiteral("Informationen zum Objekt: Zeichner.Dokument.3")
                                             : QStringLiteral("Informationen zum Objekt: "));
            EXPECT_FALSE(dlg.BtnBearbeiten->isEnabled());  // no package: no program here to edit it
            EXPECT_EQ(dlg.BtnLoeschen->isEnabled(), withObject);
            EXPECT_FALSE(dlg.BtnZwischenablage->isEnabled());
            EXPECT_TRUE(dlg.RBScale->isChecked());
            EXPECT_FALSE(ColumnEnabled(dlg));
            EXPECT_EQ(Feld->Container.Storage(), storage);
            EXPECT_EQ(dlg.PageControl1->tabText(0), QStringLiteral("Eigenschaften des Objektes"));
            Click(dlg.FraDlgButtons->BtnVerwerfen);
        });
        EXPECT_FALSE(uebernommen);
        EXPECT_EQ(Feld->Container.Storage(), storage);
    }
}

// Follows one object through its life: chosen as a file, opened as a copy, changed from outside,
// taken over into the field and opened again.
TEST_F(DlgFeldObjektTest, ANewObjectOfAFileIsOpenedAndItsEditsReachTheField)
{
    const QString path = File(QStringLiteral("Titel.png"), Png(qRgb(255, 0, 0)));
    Qt::CursorShape whileChoosing = Qt::ArrowCursor;
    TDlgFeldObjekt::SetDateiWahl([&](QWidget*) {
        // Noted inside the chooser, because the wait cursor is gone again by the time the click
        // returns.
        whileChoosing =
            QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        return path;
    });
    const bool uebernommen = Run([&](TDlgFeldObjekt& dlg) {
        dlg.BtnDatei->click();
        EXPECT_EQ(whileChoosing, Qt::WaitCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The package is read in the next lines, so the steps must stop here if there is none.
        ASSERT_TRUE(Feld->Container.IsPackage());
        EXPECT_EQ(Feld->Container.Package()->FileName, QStringLiteral("Titel.png"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Informationen zum Objekt: Package"));
        EXPECT_TRUE(dlg.BtnBearbeiten->isEnabled());
        EXPECT_TRUE(dlg.BtnLoeschen->isEnabled());
        EXPECT_TRUE(ColumnEnabled(dlg));

        // Inserting opens the object in its program at once.
        ASSERT_EQ(Opened.size(), 1);
        const QString copy = Opened.front().toLocalFile();
        EXPECT_TRUE(copy.endsWith(QStringLiteral("/Titel.png")));
        // The working copy bears the same name but lies elsewhere, so editing it doesn't touch the
        // chosen file.
        EXPECT_NE(copy, path);

        // Saved there, the change reaches the field, also without "Vorschau".
        RenderSurface page(0, 0, 3000, 2000);
        // Painting fills the bitmap cache. Without it, the later check that the cache has been
        // dropped would hold from the start.
        Feld->Paint(page.Graphics());
        EXPECT_NE(Feld->BitmapCache(), nullptr);
        const QByteArray blue = Png(qRgb(0, 0, 255));
        {
            QFile file(copy);
            // The inner block closes the file before the waiting begins, so the whole picture is
            // on disk by then.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(blue);
        }
        // The change arrives through the event loop, hence the wait of up to five seconds, which
        // ends as soon as the field holds the new bytes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Feld->Container.Package()->Data == blue; }, 5000));
        // The old picture must not stay in the cache, or the field would go on being painted red.
        EXPECT_EQ(Feld->BitmapCache(), nullptr);
        EXPECT_EQ(Feld->Container.Presentation().Image().pixel(5, 5), qRgb(0, 0, 255));

        // Editing again opens a fresh copy of the edited file.
        dlg.BtnBearbeiten->click();
        ASSERT_EQ(Opened.size(), 2);
        QFile again(Opened.back().toLocalFile());
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        // The file handed out has to hold the blue picture from the field, not the red one that
        // was first inserted.
        EXPECT_EQ(again.readAll(), blue);
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_TRUE(uebernommen);
    EXPECT_TRUE(Feld->Container.IsPackage());
}

// An empty path stands for a cancelled choice; the other names a file that was never created. Both
// must leave the field empty, nothing opened and the cursor restored.
TEST_F(DlgFeldObjektTest, TheCursorComesBackWhenInsertingIsCancelledOrFails)
{
    const QString missing = FFolder.filePath(QStringLiteral("weg.png"));
    for (const QString& chosen : {QString(), missing}) {
        SCOPED_TRACE(chosen.toStdString());
        TDlgFeldObjekt::SetDateiWahl([&](QWidget*) { return chosen; });
        Run([&](TDlgFeldObjekt& dlg) {
            if (chosen.isEmpty()) {
                dlg.BtnDatei->click();
            } else {
                // The exception leaves through click() itself, so the cursor has to be restored on
                // that way out as well.
                EXPECT_THROW(dlg.BtnDatei->click(), Exception);
            }
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_FALSE(Feld->Container.HasObject());
            EXPECT_FALSE(dlg.BtnBearbeiten->isEnabled());
            EXPECT_FALSE(ColumnEnabled(dlg));
            EXPECT_TRUE(Opened.isEmpty());
            Click(dlg.FraDlgButtons->BtnVerwerfen);
        });
    }
}

// Removing acts on the live field at once, so discarding has to rebuild the object. Comparing the
// stored bytes shows that it comes back complete.
TEST_F(DlgFeldObjektTest, RemovingAndThenDiscardingGivesTheObjectBack)
{
    Feld->Container.CreatePackage(QStringLiteral("Brief.txt"), "Text");
    const QByteArray storage = Feld->Container.Storage();
    const bool uebernommen = Run([&](TDlgFeldObjekt& dlg) {
        EXPECT_TRUE(dlg.BtnBearbeiten->isEnabled());
        dlg.BtnLoeschen->click();
        EXPECT_FALSE(Feld->Container.HasObject());
        EXPECT_FALSE(dlg.BtnBearbeiten->isEnabled());
        EXPECT_FALSE(dlg.BtnLoeschen->isEnabled());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Informationen zum Objekt: "));
        Click(dlg.FraDlgButtons->BtnVerwerfen);
    });
    EXPECT_FALSE(uebernommen);
    EXPECT_EQ(Feld->Container.Storage(), storage);
}

// Pastes a file and then a picture into the same field; the second replaces the first. Finally the
// button has to go off when the clipboard is emptied.
TEST_F(DlgFeldObjektTest, AFileOrPictureOnTheClipboardCanBePastedAtOnce)
{
    const QString path = File(QStringLiteral("Notiz.txt"), "Notiz");
    Run([&](TDlgFeldObjekt& dlg) {
        EXPECT_FALSE(dlg.BtnZwischenablage->isEnabled());
        auto* data = new QMimeData;
        // The clipboard holds just the file's URL. Pasting has to read the file and make a package
        // with its name and content.
        data->setUrls({QUrl::fromLocalFile(path)});
        QGuiApplication::clipboard()->setMimeData(data);
        // The button follows the clipboard through the event loop, so the test waits for it, at
        // most two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.BtnZwischenablage->isEnabled(); }, 2000));
        dlg.BtnZwischenablage->click();
        ASSERT_TRUE(Feld->Container.IsPackage());
        EXPECT_EQ(Feld->Container.Package()->FileName, QStringLiteral("Notiz.txt"));
        EXPECT_EQ(Feld->Container.Package()->Data, QByteArray("Notiz"));

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(qRgb(0, 255, 0));
        QGuiApplication::clipboard()->setImage(picture);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.BtnZwischenablage->isEnabled(); }, 2000));
        dlg.BtnZwischenablage->click();
        // A bare picture brings no file name, so the package gets a fixed one.
        EXPECT_EQ(Feld->Container.Package()->FileName, QStringLiteral("Zwischenablage.png"));
        EXPECT_EQ(Feld->Container.Presentation().Image().pixel(2, 2), qRgb(0, 255, 0));

        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.BtnZwischenablage->isEnabled(); }, 2000));
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
}

// Goes to stretching and back, so the field is seen to follow both buttons directly, before
// anything is committed.
TEST_F(DlgFeldObjektTest, FittingIsChosenByTheRadioButtons)
{
    Run([&](TDlgFeldObjekt& dlg) {
        dlg.RBStretch->click();
        EXPECT_TRUE(Feld->Strecken);
        EXPECT_TRUE(ColumnEnabled(dlg));
        dlg.RBScale->click();
        EXPECT_FALSE(Feld->Strecken);
        Click(dlg.FraDlgButtons->BtnUebernehmen);
    });
}
