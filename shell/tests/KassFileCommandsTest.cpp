// The file source's commands as a newcomer meets them after the first
// start: the media files of the data folder listed and opened, the shown
// medium's file deleted after asking.

#include "lib/widgets/ImgSpeedBtn.h"
#include "media/KassFile.h"
#include "model/LayoutCover.h"
#include "platform/shell/ShellFolders.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

class KassFileCommandsTest : public TMainWindowTest {
protected:
    // The folder is asked for at each call and ends in a slash, so file names can be appended
    // directly.
    static QString Daten() { return SHGetFolderPath(CSIDL_PERSONAL) + QStringLiteral("/ZKX-Daten/Daten/"); }
    // The captions of the open dialog's list, top to bottom.
    static QStringList Captions(QDialog& form)
    {
        QStringList captions;
        auto* list = form.findChild<QListWidget*>(QStringLiteral("LVKassetten"));
        for (int i = 0; i < list->count(); ++i) {
            captions.append(list->item(i)->text());
        }
        return captions;
    }
    // Opens the file listed as Caption through the data source's button.
    void OpenListed(const QString& caption)
    {
        // The answer is queued before the click, since the dialog opens and is answered while the
        // click is being handled. The caption is captured by value because the lambda runs later,
        // from within the recorder.
        FRecorder.Then([caption](QDialog& form) {
            auto* list = form.findChild<QListWidget*>(QStringLiteral("LVKassetten"));
            const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << caption.toStdString();
            // A missing caption has already been reported as a failure; the check keeps first()
            // from being called on an empty list.
            if (!found.isEmpty()) {
                list->setCurrentItem(found.first());
            }
            return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
        });
        QTest::mouseClick(Control<TImgSpeedBtn>("BtnDQOeffnen"), Qt::LeftButton);
    }
};

TEST_F(KassFileCommandsTest, MediaFilesAreListedOpenedAndDeletedAfterAsking)
{
    Start();
    const QString sample = Daten() + QStringLiteral("K_VHS0001.kxd");
    ASSERT_TRUE(QFile::exists(sample));
    // With 110 characters this name is longer than the 99 that a caption shows, so the list has to
    // cut it and still remember the whole file name.
    const QString longName = QString(110, QLatin1Char('X'));
    for (const QString& name :
         {QStringLiteral("K_A-001.kxd"), QStringLiteral("K_B-002.KXD"), QStringLiteral("K_A-010.kxd"),
          QStringLiteral("K_") + longName + QStringLiteral(".kxd")}) {
        // The copies share the sample's content and differ in name alone, so what differs in the
        // list comes from the file names.
        ASSERT_TRUE(QFile::copy(sample, Daten() + name));
    }

    const int shownBefore = FRecorder.Count();
    FRecorder.Then([&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Daten einer vorhandenen Kassette öffnen ..."));
        // Nothing is selected yet, so there is nothing that OK could open.
        EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("BtnOK"))->isEnabled());
        const QString cut = longName.left(99);
        // Captions lack the "K_" and the extension, in either case of letters. By name, A-001
        // comes before A-010, then B-002, VHS0001 and the row of X.
        EXPECT_EQ(Captions(form), (QStringList{QStringLiteral("A-001"), QStringLiteral("A-010"),
                                               QStringLiteral("B-002"), QStringLiteral("VHS0001"), cut}));
        form.findChild<QRadioButton*>(QStringLiteral("RBSortZiffern"))->click();
        // Sorted by digits: the name without digits leads, then 1 (A-001), 1 (VHS0001), 2 (B-002)
        // and 10 (A-010). The two names with the number 1 stand in alphabetical order.
        EXPECT_EQ(Captions(form), (QStringList{cut, QStringLiteral("A-001"), QStringLiteral("VHS0001"),
                                               QStringLiteral("B-002"), QStringLiteral("A-010")}));
        return TDialogRecorder::Click(form, QStringLiteral("BtnCancel"));
    });
    QTest::mouseClick(Control<TImgSpeedBtn>("BtnDQOeffnen"), Qt::LeftButton);
    // Exactly one form means that cancelling brought up no message; the empty name below shows
    // that it opened nothing.
    ASSERT_EQ(FRecorder.Count(), shownBefore + 1);
    EXPECT_TRUE(MediaContext().Shell.gDatKassNr.isEmpty());

    // A caption cut short still opens its own file, and so does the upper-case extension.
    OpenListed(longName.left(99));
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_") + longName + QStringLiteral(".kxd"));
    // The label shows VHS-0001 although the file has another name: it comes from the copied
    // content, not from the file name.
    EXPECT_EQ(Control<QLabel>("TxtKassette")->text(), QStringLiteral("VHS-0001"));
    OpenListed(QStringLiteral("B-002"));
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_B-002.KXD"));
    // The layout keeps the file name too, with the extension's upper case as it is on disk.
    EXPECT_EQ(DocState().gLayoutCover->DatenQuelleName, QStringLiteral("K_B-002.KXD"));
    EXPECT_TRUE(Control<TImgSpeedBtn>("BtnDQLoeschen")->isEnabled());
    EXPECT_TRUE(Action("MIDQ_DateiLoeschen")->isEnabled());

    // Deleting asks first; "No" keeps the file.
    FRecorder.ThenClick(QStringLiteral("Btn2"));
    QTest::mouseClick(Control<TImgSpeedBtn>("BtnDQLoeschen"), Qt::LeftButton);
    const TShownForm& asked = FRecorder.Shown().back();
    EXPECT_EQ(asked.Title, QStringLiteral("Bestätigung?"));
    EXPECT_TRUE(asked.Text.contains(QStringLiteral("Soll die Datei der angezeigten Kassette (VHS-0001)")))
        << asked.Text.toStdString();
    EXPECT_TRUE(QFile::exists(Daten() + QStringLiteral("K_B-002.KXD")));
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_B-002.KXD"));

    // "Btn1" is the yes. This time the menu action is used, so button and menu are both tried.
    FRecorder.ThenClick(QStringLiteral("Btn1"));
    Action("MIDQ_DateiLoeschen")->trigger();
    EXPECT_FALSE(QFile::exists(Daten() + QStringLiteral("K_B-002.KXD")));
    EXPECT_TRUE(MediaContext().Shell.gDatKassNr.isEmpty());
    EXPECT_TRUE(Control<QLabel>("TxtKassette")->text().isEmpty());
    // With no medium shown, the commands that act on its file must be off again.
    EXPECT_FALSE(Control<TImgSpeedBtn>("BtnDQLoeschen")->isEnabled());
    EXPECT_FALSE(Control<TImgSpeedBtn>("BtnDQBearbeiten")->isEnabled());
    EXPECT_FALSE(Action("MIDQ_DateiLoeschen")->isEnabled());
    // The sample carries the same number VHS-0001 as the deleted copy, so this shows that deleting
    // goes by file name.
    EXPECT_TRUE(QFile::exists(sample));
}

// A layout whose media file name points out of the data folder opens no
// file there, says nothing and keeps no such name.
TEST_F(KassFileCommandsTest, ALayoutsMediaFileNameMustBeABareName)
{
    TFrmMain& main = Start();
    const QString outside = SHGetFolderPath(CSIDL_PERSONAL) + QStringLiteral("/ZKX-Daten/K_Fremd.kxd");
    // The file outside is a whole copy of a good medium. If it stays closed, the reason is its
    // name and not damaged content.
    ASSERT_TRUE(QFile::copy(Daten() + QStringLiteral("K_VHS0001.kxd"), outside));
    TDocumentState& doc = DocState();
    doc.gLayoutName = QStringLiteral("Fremd");
    doc.gLayoutDatei = LayoutPfad() + doc.gLayoutName;
    // Seen from the data folder, "../K_Fremd.kxd" leads to the copy just made, so the name would
    // resolve to a real file.
    MediaContext().Shell.gDatKassNr = QStringLiteral("../K_Fremd.kxd");
    ASSERT_TRUE(main.SaveLayout(false));
    const int shownBefore = FRecorder.Count();

    main.OpenLayout(QStringLiteral("Fremd"));
    EXPECT_EQ(DocState().gLayoutName, QStringLiteral("Fremd"));
    // An unchanged count proves that no dialog or message came up while opening.
    EXPECT_EQ(FRecorder.Count(), shownBefore);
    EXPECT_TRUE(MediaContext().Shell.gDatKassNr.isEmpty());
    EXPECT_TRUE(MediaContext().Medium.gKassTitel.isEmpty());
    EXPECT_TRUE(Control<QLabel>("TxtKassette")->text().isEmpty());
}

}  // namespace
