/*
 * Tests the picture save dialog without a user: a modal answerer replies wherever a form would
 * wait for one. The chosen file type switches the JPEG group, the track bar sets the quality, and
 * SavePicture writes the file whose bytes are then examined. Accepting the name of an existing
 * file must ask first.
 */
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/ZorPanel.h"
#include "lib/widgets/ZorSaveDialog.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/JPEGImage.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>

#include <QLabel>
#include <QSlider>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Description and pattern alternate. FilterIndex counts the pairs from 1, so 3 is the JPEG type,
// while nameFilters() counts from 0 and has it at 2.
const QString kFilter = QStringLiteral(
    "Portable Network Graphics (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|JPEG-Grafikdatei (*.jpg)|*.jpg");

// A picture with detail, so that the quality shows in the bytes.
std::unique_ptr<TBitmap> Noise()
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
        }
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->FromQImage(image);
    return bitmap;
}

// A file that cannot be opened fails the test and yields empty bytes; EXPECT is used because
// ASSERT cannot return from a function with a result.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class ZorSaveDialogTest : public ::testing::Test {
protected:
    // The answerers capture locals of the tests by reference, so none may stay installed once its
    // test has ended.
    void TearDown() override { SetModalAnswerer({}); }
};

}  // namespace

TEST_F(ZorSaveDialogTest, JpegGroupOnlyForTheJpgPattern)
{
    TZorSaveDialog dialog;
    dialog.SetFilter(kFilter);
    for (const auto& [index, enabled] : {std::pair{1, false}, std::pair{2, false}, std::pair{3, true}}) {
        dialog.SetFilterIndex(index);
        EXPECT_EQ(dialog.FilterIndex(), index);
        EXPECT_EQ(dialog.JpegGroup->Enabled(), enabled) << index;
    }
    // The user's choice of type switches it too.
    dialog.SetFilterIndex(1);
    dialog.selectNameFilter(dialog.nameFilters().value(2));
    // The signal is emitted by hand to stand in for a user picking the type in the list.
    emit dialog.filterSelected(dialog.nameFilters().value(2));
    EXPECT_TRUE(dialog.JpegGroup->Enabled());

    // Letter case counts.
    dialog.SetFilter(QStringLiteral("JPEG (*.JPG)|*.JPG"));
    // The pattern *.JPG in capitals must not count as the JPEG type.
    dialog.SetFilterIndex(1);
    EXPECT_FALSE(dialog.JpegGroup->Enabled());
}

TEST_F(ZorSaveDialogTest, QualityLabelAndTexts)
{
    TZorSaveDialog dialog;
    EXPECT_TRUE(dialog.Filter().endsWith(QStringLiteral("|JPEG-Grafikdatei (*.jpg)|*.jpg")));
    EXPECT_TRUE(dialog.Filter().contains(QStringLiteral("*.bmp")));
    EXPECT_EQ(dialog.JpegGroup->title(), QStringLiteral("JPEG-Datei:"));
    EXPECT_EQ(dialog.QualityTrackBar->minimum(), 1);
    EXPECT_EQ(dialog.QualityTrackBar->maximum(), 100);
    EXPECT_EQ(dialog.QualityTrackBar->pageStep(), 10);
    QStringList texts;
    for (const QLabel* label : dialog.JpegGroup->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Beim Speichern des Bildes als\nJPEG-Grafik kann die Größe\nder Datei und "
                       "damit die Qualität\ndes gespeicherten Bildes\nbeinflusst werden:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Hohe\nQualität\n(Große\nDatei)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Niedrige\nQualität\n(Kleine\nDatei)")));

    QString shown;
    // Runs while Execute waits for an answer, so it reads the caption as the user would first see
    // it; Rejected then makes Execute return false.
    SetModalAnswerer([&shown](QDialog& form) {
        shown = static_cast<TZorSaveDialog&>(form).QualityLabel->Caption();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(shown, QStringLiteral("100 x"));
    // Track bar and quality run in opposite directions and add up to 101: position 100 gives
    // quality 1, position 31 gives 70.
    dialog.QualityTrackBar->setValue(100);
    EXPECT_EQ(dialog.QualityLabel->Caption(), QStringLiteral("1 x"));
    EXPECT_EQ(dialog.Quality(), 1);
    dialog.QualityTrackBar->setValue(31);
    EXPECT_EQ(dialog.QualityLabel->Caption(), QStringLiteral("70 x"));
    EXPECT_EQ(dialog.Quality(), 70);
}

TEST_F(ZorSaveDialogTest, JpegIsWrittenWithTheChosenQuality)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("speichern")) + QLatin1Char('/');
    const std::unique_ptr<TBitmap> noise = Noise();
    const TBitmap& picture = *noise;
    // Saves through a fresh dialog, without Execute, and returns the bytes written. The JPEG type
    // is set for every name, so the BMP case below shows that the file name decides the format.
    const auto saved = [&](int position, const QString& name) {
        TZorSaveDialog dialog;
        dialog.SetFilter(kFilter);
        dialog.SetFilterIndex(3);
        dialog.QualityTrackBar->setValue(position);
        dialog.selectFile(folder + name);
        dialog.SavePicture(picture);
        return FileBytes(folder + name);
    };
    const QByteArray high = saved(1, QStringLiteral("hoch.jpg"));
    const QByteArray low = saved(91, QStringLiteral("niedrig.jpg"));  // quality 10
    EXPECT_GT(high.size(), 2 * low.size());

    // Compressing the same picture directly with quality 10 must give identical bytes, so a
    // quality that is merely low would not pass.
    TJPEGImage expected;
    expected.Assign(picture);
    expected.SetCompressionQuality(10);
    expected.Compress();
    EXPECT_EQ(low, expected.Data());

    // Other types are written in their own class.
    const QByteArray bmp = saved(91, QStringLiteral("bild.bmp"));
    // BMP files begin with the letters BM.
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
}

TEST_F(ZorSaveDialogTest, AnExistingFileIsReplacedOnlyWhenConfirmed)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("ersetzen")) + QLatin1Char('/');
    const QString existing = folder + QStringLiteral("alt.jpg");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alt");
    file.close();

    // Nothing is saved in either pass, so the file is still there to be asked about when the
    // second answer comes.
    for (const auto& [answer, accepted] : {std::pair{int(mrNo), false}, std::pair{int(mrYes), true}}) {
        TZorSaveDialog dialog;
        dialog.SetFilter(kFilter);
        dialog.selectFile(existing);
        QStringList asked;
        // The answer is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        SetModalAnswerer([&asked, answer = answer](QDialog& form) {
            asked << form.windowTitle();
            return answer;
        });
        dialog.accept();
        EXPECT_EQ(asked, QStringList{QStringLiteral("Bild speichern")});
        EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted) << answer;
    }
    // A new name is taken without a question.
    TZorSaveDialog dialog;
    dialog.selectFile(folder + QStringLiteral("neu.jpg"));
    int asked = 0;
    // Counts the call and answers yes, so a needless question would show in the count and not in
    // the result.
    SetModalAnswerer([&asked](QDialog&) { return ++asked, int(mrYes); });
    dialog.accept();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
