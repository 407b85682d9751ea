/*
 * Drives the start dialog through TDlgProgStart::Execute and checks how MinimizeName shortens a
 * layout path to a pixel width. Each dialog test first queues a handler on a TDialogRecorder; the
 * handler works on the form that Execute opens and ends it by a button or a double click. The
 * choice travels through the int handed to Execute: it goes in as the preset and comes back as the
 * selection, with 0 for RBLastLayout, 1 for RBOldLayout and 2 for RBNewLayout.
 */
#include "shell/ProgStartDlg.h"

#include "lib/widgets/ImgButton.h"
#include "lib/widgets/MyButtonControls.h"

#include "shell/tests/DialogRecorder.h"

#include <QFontMetrics>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TStartCase {
    int Preset;
    const char* Preselected;  // the radio button checked when the dialog opens
    const char* Chosen;       // the radio button the user picks
    int Choice;
};

class ProgStartDlgTest : public testing::TestWithParam<TStartCase> {};

TEST_P(ProgStartDlgTest, PreselectsThePresetAndReturnsTheChoice)
{
    const TStartCase c = GetParam();
    TDialogRecorder recorder;
    bool preselected = false;
    recorder.Then([&](QDialog& form) {
        preselected = form.findChild<QRadioButton*>(QString::fromLatin1(c.Preselected))->isChecked();
        form.findChild<QRadioButton*>(QString::fromLatin1(c.Chosen))->setChecked(true);
        return TDialogRecorder::Click(form, QStringLiteral("BtnStarten"));
    });
    int choice = c.Preset;
    EXPECT_TRUE(
        TDlgProgStart::Execute(nullptr, QStringLiteral("Zorbel`s Schubera"), QStringLiteral("Kino"), choice));
    EXPECT_TRUE(preselected);
    EXPECT_EQ(choice, c.Choice);
    EXPECT_EQ(recorder.Shown()[0].Title, QStringLiteral("Zorbel`s Schubera"));
}

// The second case, for example, opens with preset 1, must find RBOldLayout checked, picks
// RBLastLayout and expects 0. The first one keeps its preset, so starting without a change is
// covered too.
INSTANTIATE_TEST_SUITE_P(Choices, ProgStartDlgTest,
                         testing::Values(TStartCase{0, "RBLastLayout", "RBLastLayout", 0},
                                         TStartCase{1, "RBOldLayout", "RBLastLayout", 0},
                                         TStartCase{2, "RBNewLayout", "RBOldLayout", 1},
                                         TStartCase{0, "RBLastLayout", "RBNewLayout", 2}));

TEST(ProgStartDlg, BeendenLeavesTheChoiceAlone)
{
    TDialogRecorder recorder;
    recorder.Then([](QDialog& form) {
        form.findChild<QRadioButton*>(QStringLiteral("RBNewLayout"))->setChecked(true);
        return TDialogRecorder::Click(form, QStringLiteral("BtnBeenden"));
    });
    // Differs from the 2 of RBNewLayout, so a selection written back in spite of BtnBeenden would
    // be noticed.
    int choice = 0;
    EXPECT_FALSE(TDlgProgStart::Execute(nullptr, QString(), QStringLiteral("Kino"), choice));
    EXPECT_EQ(choice, 0);
}

TEST(ProgStartDlg, DoubleClickOnAChoiceStarts)
{
    TDialogRecorder recorder;
    recorder.Then([](QDialog& form) {
        auto* old = form.findChild<QRadioButton*>(QStringLiteral("RBOldLayout"));
        old->setChecked(true);
        // The double click itself has to end the dialog with success; the handler clicks no button
        // and only passes on the result the form already has.
        QTest::mouseDClick(old, Qt::LeftButton);
        return form.result();
    });
    // Starts at 2 so that the expected 1 can only come from the button checked in the handler.
    int choice = 2;
    EXPECT_TRUE(TDlgProgStart::Execute(nullptr, QString(), QStringLiteral("Kino"), choice));
    EXPECT_EQ(choice, 1);
}

TEST(ProgStartDlg, TheLastLayoutIsNamedOnTheSecondLineShortenedToFit)
{
    const QString longPath = QStringLiteral(
        "/home/anwender/Dokumente/ZKX-Daten/Layouts/Archiv/Sammlungen/Spielfilme/Kino-Klassiker");
    TDialogRecorder recorder;
    QString caption;
    // QFontMetrics has no default constructor, so this is a placeholder until the handler stores
    // the metrics of the form, whose font decides the width.
    QFontMetrics metrics{QFont()};
    recorder.Then([&](QDialog& form) {
        caption = form.findChild<TMultilineRadioButton*>(QStringLiteral("RBLastLayout"))->text();
        metrics = form.fontMetrics();
        return TDialogRecorder::Click(form, QStringLiteral("BtnBeenden"));
    });
    int choice = 0;
    TDlgProgStart::Execute(nullptr, QString(), longPath, choice);
    const QStringList lines = caption.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("... mit der zuletzt gespeicherten Layout-Datei"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"/.../"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/Kino-Klassiker\" starten?")));
    // Takes the path out of its quotes. In "/.../a" with quotes the closing one is at index 7, so
    // mid(1, 6) yields /.../a.
    const QString shown = lines[1].mid(1, lines[1].indexOf(QLatin1Char('"'), 1) - 1);
    // The limit of 200 pixels is checked for the path alone, without the quotes and the words
    // after it.
    EXPECT_LE(metrics.horizontalAdvance(shown), 200);
}

TEST(MinimizeName, DropsFoldersFromTheFrontThenTheFolderPart)
{
    const QFontMetrics metrics{QFont()};
    const QString path = QStringLiteral("/daten/layouts/kino.kxl");
    EXPECT_EQ(MinimizeName(path, metrics, 1000), path);
    // A name without folders has nothing to drop and comes back whole, even where it is wider than
    // the limit.
    EXPECT_EQ(MinimizeName(QStringLiteral("kino"), metrics, 1), QStringLiteral("kino"));
    // The limits are measured, not fixed, so the steps are hit exactly with whatever font the
    // machine has. A text exactly as wide as the limit still fits; one pixel less drops the next
    // folder.
    const int withoutFirst = metrics.horizontalAdvance(QStringLiteral("/.../layouts/kino.kxl"));
    EXPECT_EQ(MinimizeName(path, metrics, withoutFirst), QStringLiteral("/.../layouts/kino.kxl"));
    EXPECT_EQ(MinimizeName(path, metrics, withoutFirst - 1), QStringLiteral("/.../kino.kxl"));
    EXPECT_EQ(MinimizeName(path, metrics, metrics.horizontalAdvance(QStringLiteral(".../kino.kxl"))),
              QStringLiteral(".../kino.kxl"));
    // The bare file name is the last step and is returned although it does not fit into 5 pixels.
    EXPECT_EQ(MinimizeName(path, metrics, 5), QStringLiteral("kino.kxl"));
}

}  // namespace
