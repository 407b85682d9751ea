/*
 * Checks TGPMusterBox against the shared pattern registry: small one-colour images are written to
 * temporary folders, registered or added, and read back through the combo box the widget exposes.
 * The fixture answers the file dialog through a modal handler and keeps the dialog's texts for
 * later checks. Nothing here empties gMusterList, so the tests use pattern names of their own and
 * compare with the registry's current count or with a count taken beforehand. The filter strings
 * and the painting of one list entry need no dialog and are tested without the fixture.
 */
#include "lib/gui/MusterRegistry.h"
#include "lib/widgets/DialogFilter.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "tests/common/TestEnvironment.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

// The folder must end in a slash, because the name is simply appended to it. QImage picks the file
// format from the extension in the name. A failed save is recorded as a test failure, but the path
// is returned all the same.
QString SavePattern(const QString& folder, const QString& name, QRgb color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

class GPMusterBoxTest : public ::testing::Test {
protected:
    // The handler captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { SetModalAnswerer({}); }

    // The file dialog answered with File (empty: cancelled); its texts kept.
    void ChooseFile(const QString& file)
    {
        // The file name is captured by copy because the handler runs later, when the button is
        // clicked and ChooseFile has long returned.
        SetModalAnswerer([this, file](QDialog& form) {
            // The cast is unchecked: it holds only while the form being answered is a QFileDialog,
            // so a test must not open another kind of dialog with this handler installed.
            auto& dialog = static_cast<QFileDialog&>(form);
            FTitle = dialog.windowTitle();
            FAccept = dialog.labelText(QFileDialog::Accept);
            FReject = dialog.labelText(QFileDialog::Reject);
            FFilters = dialog.nameFilters();
            // The texts are taken before this decision, so they are available after a cancelled
            // dialog too.
            if (file.isEmpty()) {
                return int(QDialog::Rejected);
            }
            dialog.selectFile(file);
            return int(QDialog::Accepted);
        });
    }

    QString FTitle;
    QString FAccept;
    QString FReject;
    QStringList FFilters;
};

}  // namespace

TEST_F(GPMusterBoxTest, ListsTheRegistryAndSelectsByName)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("muster1")) + QLatin1Char('/');
    // Registered out of order and with mixed extensions, so that the sorted order checked below
    // cannot come from the order of the calls.
    for (const char* name : {"Zebra.png", "Ahorn.png", "Marmor.bmp"}) {
        RegisterMuster(SavePattern(folder, QString::fromUtf8(name), qRgb(10, 20, 30)));
    }
    TGPMusterBox box;
    int changes = 0;
    box.OnChange = [&changes](QObject*) { ++changes; };
    EXPECT_EQ(box.GetMusterName(), QString());
    box.FillList();
    // Must hold before the loop, which uses one index for both the combo box and the registry.
    ASSERT_EQ(box.ComboBox()->count(), gMusterList.Count());
    for (int i = 0; i < gMusterList.Count(); ++i) {
        EXPECT_EQ(box.ComboBox()->itemText(i), gMusterList[i]->Name);  // registry order: by name
    }
    const int ahorn = box.ComboBox()->findText(QStringLiteral("Ahorn"));
    const int marmor = box.ComboBox()->findText(QStringLiteral("Marmor"));
    const int zebra = box.ComboBox()->findText(QStringLiteral("Zebra"));
    EXPECT_LT(ahorn, marmor);
    EXPECT_LT(marmor, zebra);
    // Filling the list makes its first entry the current one.
    EXPECT_EQ(box.ComboBox()->currentIndex(), 0);

    box.SetMusterName(QStringLiteral("marmor"));  // any case
    EXPECT_EQ(box.GetMusterName(), QStringLiteral("Marmor"));
    box.SetMusterName(QStringLiteral("Gibt es nicht"));  // unknown: unchanged
    EXPECT_EQ(box.GetMusterName(), QStringLiteral("Marmor"));
    // Neither the successful nor the failed selection by name counts as a change; OnChange is left
    // to the user's choices.
    EXPECT_EQ(changes, 0);

    // The user's choice is reported once per new item.
    box.ComboBox()->setCurrentIndex(zebra);
    // Qt emits activated only for a choice made by the user, so the test emits it by hand after
    // moving the index. The second emit names the same item and must leave the count at 1.
    emit box.ComboBox()->activated(zebra);
    emit box.ComboBox()->activated(zebra);
    EXPECT_EQ(changes, 1);
}

TEST_F(GPMusterBoxTest, AddButtonCopiesIntoThePatternFolderUnderAFreeName)
{
    const QString muster = TestEnvironment::makeTempDir(QStringLiteral("muster2")) + QLatin1Char('/');
    const QString elsewhere = TestEnvironment::makeTempDir(QStringLiteral("anderswo")) + QLatin1Char('/');
    // This takes the name Holz in the registry and in the folder. The file of the same name
    // elsewhere has another colour and can only come in under a new name.
    RegisterMuster(SavePattern(muster, QStringLiteral("Holz.bmp"), qRgb(200, 100, 0)));
    SavePattern(elsewhere, QStringLiteral("Holz.bmp"), qRgb(0, 100, 200));
    // Lies in the pattern folder but is not registered yet, so choosing it later has to add an
    // entry without copying a file.
    const QString inFolder = SavePattern(muster, QStringLiteral("Kacheln.png"), qRgb(1, 1, 1));

    TGPMusterBox box;
    box.MusterPfad = muster;
    box.FillList();
    QStringList events;
    // The handler reads the name from the box, so the recorded text also shows that the new entry
    // is already selected when OnChange runs.
    box.OnChange = [&events, &box](QObject*) { events << QStringLiteral("change ") + box.GetMusterName(); };
    box.OnBtnClick = [&events](QObject*) { events << QStringLiteral("button"); };

    // Without AutoLoad the button only reports.
    ChooseFile(elsewhere + QStringLiteral("Holz.bmp"));
    box.Button()->click();
    EXPECT_EQ(events, QStringList{QStringLiteral("button")});
    // Only the answerer writes FTitle, so an empty title means that no file dialog was opened.
    EXPECT_TRUE(FTitle.isEmpty());

    box.SetAutoLoad(true);
    events.clear();
    box.Button()->click();
    // Holz is taken, so the copy becomes Holz1. The order counts as well: the change is reported
    // before the button.
    EXPECT_EQ(events, (QStringList{QStringLiteral("change Holz1"), QStringLiteral("button")}));
    EXPECT_TRUE(QFile::exists(muster + QStringLiteral("Holz1.bmp")));
    EXPECT_NE(FindMuster(QStringLiteral("Holz1")), nullptr);
    EXPECT_EQ(FTitle, QStringLiteral("Musterdatei hinzufügen:"));
    EXPECT_EQ(FAccept, QStringLiteral("&Hinzufügen"));
    EXPECT_EQ(FReject, QStringLiteral("&Abbrechen"));
    EXPECT_EQ(FFilters.value(0),
              QStringLiteral("Alle Dateien (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff)"));

    // A file of the pattern folder itself is taken as it is.
    const QStringList before = QDir(muster).entryList(QDir::Files);
    // The file list taken just before is compared after the click; a needless copy such as
    // Kacheln1.png would show up as an extra entry.
    ChooseFile(inFolder);
    events.clear();
    box.Button()->click();
    EXPECT_EQ(events, (QStringList{QStringLiteral("change Kacheln"), QStringLiteral("button")}));
    EXPECT_EQ(QDir(muster).entryList(QDir::Files), before);

    // Cancelled: nothing changes, the button still reports.
    ChooseFile(QString());
    events.clear();
    box.Button()->click();
    EXPECT_EQ(events, QStringList{QStringLiteral("button")});
    // The selection of the previous step survives the cancelled dialog.
    EXPECT_EQ(box.GetMusterName(), QStringLiteral("Kacheln"));
}

TEST_F(GPMusterBoxTest, EachPatternIsListedOnce)
{
    const QString muster = TestEnvironment::makeTempDir(QStringLiteral("muster3")) + QLatin1Char('/');
    const QString file = SavePattern(muster, QStringLiteral("Streifen.png"), qRgb(0, 200, 0));
    TGPMusterBox box;
    box.MusterPfad = muster;
    box.FillList();
    // Counted before the additions, because patterns registered by other tests may be in the list
    // too.
    const int count = box.ComboBox()->count();
    box.AddMuster(file);
    box.AddMuster(file);
    // Two additions of the same file give one entry, and the next check expects that entry to be
    // the current one.
    EXPECT_EQ(box.ComboBox()->count(), count + 1);
    EXPECT_EQ(box.ComboBox()->findText(QStringLiteral("Streifen")), box.ComboBox()->currentIndex());
    EXPECT_EQ(box.ComboBox()->itemText(box.ComboBox()->currentIndex()), QStringLiteral("Streifen"));
}

TEST(DialogFilter, GifFilesByTheirRealExtension)
{
    const QStringList filters = FilterToNameFilters(TGPMusterBox::kAddFilter);
    ASSERT_EQ(filters.size(), 6);
    // The list counts from 0 while FilterPattern counts from 1: filters[5] is the sixth entry,
    // TIFF, and FilterPattern with 5 gives the fifth, GIF.
    EXPECT_EQ(filters[5], QStringLiteral("TIFF Bilddateien (*.tif *.tiff)"));
    const QStringList all = FilterPattern(TGPMusterBox::kAddFilter, 1).split(QLatin1Char(';'));
    EXPECT_TRUE(QDir::match(all, QStringLiteral("Stoff.gif")));
    // A name that merely ends in the letters gif must not match; the pattern needs the dot.
    EXPECT_FALSE(QDir::match(all, QStringLiteral("Stoffgif")));
    EXPECT_EQ(FilterPattern(TGPMusterBox::kAddFilter, 5), QStringLiteral("*.gif"));
}

TEST(GPMusterBox, EachItemShowsItsPatternBesideItsName)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("muster4")) + QLatin1Char('/');
    RegisterMuster(SavePattern(folder, QStringLiteral("Rotton.png"), qRgb(220, 0, 0)));
    TGPMusterBox box;
    box.FillList();
    const int index = box.ComboBox()->findText(QStringLiteral("Rotton"));
    ASSERT_GE(index, 0);
    QImage image(200, 19, QImage::Format_RGB32);
    // Magenta is neither the pattern nor the window colour, so a pixel the delegate leaves
    // unpainted fails the checks below.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    // The delegate is called directly, which paints one entry without opening the list.
    box.ComboBox()->view()->itemDelegate()->paint(&painter, option, box.ComboBox()->model()->index(index, 0));
    painter.end();
    // The swatch starts in the top left corner and reaches at least to column 56 in row 18, the
    // last row of the 19.
    EXPECT_EQ(image.pixel(0, 0), qRgb(220, 0, 0));
    EXPECT_EQ(image.pixel(56, 18), qRgb(220, 0, 0));
    EXPECT_EQ(image.pixel(58, 2), qRgb(255, 255, 255));  // the window colour beside the swatch
    int dark = 0;
    for (int y = 0; y < 19; ++y) {
        for (int x = 60; x < 200; ++x) {
            // Each dark pixel adds 1. The exact shapes depend on the font, so only a small minimum
            // is asked for.
            dark += qGray(image.pixel(x, y)) < 100;
        }
    }
    EXPECT_GT(dark, 10);  // the name
}
