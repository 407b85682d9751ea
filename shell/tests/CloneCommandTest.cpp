// "&Klonen" of the menu "&Bearbeiten": the clone dialog's entries make the
// copies, a row that reaches the area's edge is told, and the dialog offers
// its last entries again.

#include "lib/widgets/NumInput.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "shell/PageViewEditor.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QLayout>
#include <QRadioButton>

namespace {

class CloneCommandTest : public TMainWindowTest {
protected:
    // An area field of 30 x 20 mm on the front at X, Y, made current.
    TFeldBasis& PlaceField(int x, int y)
    {
        TFelder& felder = *DocState().gFelder;
        std::unique_ptr<TFeldBasis> feld =
            CreateFeldOfKind(ftFlaeche, DocState().gLayoutCover->GetVorderseite(), x, y, felder.Preview);
        feld->SetWidth(300);
        feld->SetHeight(200);
        feld->IsNew = false;
        TFeldBasis& placed = *feld;
        felder.Add(std::move(feld));
        for (int i = 0; i < felder.Count() && DocState().gAktFeld != &placed; ++i) {
            Control<TPageViewEditor>("PageViewEditor")->SelectNextFeld();
        }
        EXPECT_EQ(DocState().gAktFeld, &placed);
        return placed;
    }
};

TEST_F(CloneCommandTest, TheDialogsEntriesMakeTheCopiesAndComeBackNextTime)
{
    WriteQuietOptions();
    Start();
    PlaceField(100, 100);
    ASSERT_TRUE(Action("AcEditClone")->isEnabled());
    EXPECT_EQ(Action("AcEditClone")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));

    FRecorder.Then([](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Klonen ..."));
        auto* kopien = form.findChild<TIntInput*>(QStringLiteral("IIKopien"));
        auto* abstand = form.findChild<TFloatInput*>(QStringLiteral("FIAbstand"));
        EXPECT_EQ(kopien->GetValue(), 1);
        EXPECT_EQ(abstand->GetValue(), 0.0);
        EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RBHorizontal"))->isChecked());
        kopien->SetValue(2);
        abstand->SetValue(2.5);
        form.findChild<QRadioButton*>(QStringLiteral("RBVertikal"))->setChecked(true);
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    const int shownBefore = FRecorder.Count();
    Action("AcEditClone")->trigger();
    EXPECT_EQ(FRecorder.Count(), shownBefore + 1);
    ASSERT_EQ(DocState().gFelder->Count(), 3);
    const TFeldBasis& first = *DocState().gFelder->Items(0);
    const TFeldBasis& second = *DocState().gFelder->Items(1);
    EXPECT_EQ(second.DisplayRect.Left, first.DisplayRect.Left);
    EXPECT_EQ(second.DisplayRect.Top - first.DisplayRect.Bottom, 25);

    // The next use offers the same entries; a field near the edge gets fewer copies.
    const TFeldBasis& low = PlaceField(100, 1700);
    const int count = DocState().gFelder->Count();
    FRecorder.Then([](QDialog& form) {
        EXPECT_EQ(form.findChild<TIntInput*>(QStringLiteral("IIKopien"))->GetValue(), 2);
        EXPECT_EQ(form.findChild<TFloatInput*>(QStringLiteral("FIAbstand"))->GetValue(), 2.5);
        EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RBVertikal"))->isChecked());
        form.findChild<TIntInput*>(QStringLiteral("IIKopien"))->SetValue(9);
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    ASSERT_EQ(DocState().gAktFeld, &low);
    ASSERT_EQ(DocState().gSelection.size(), 1u);
    Action("AcEditClone")->trigger();
    const int made = DocState().gFelder->Count() - count;
    EXPECT_LT(made, 9);
    const TShownForm& told = FRecorder.Shown().back();
    EXPECT_EQ(told.Title, QStringLiteral("Hinweis zum Klonen:"));
    EXPECT_TRUE(told.Text.contains(QStringLiteral("Es wurden nur %1 Kopien erstellt,").arg(made)))
        << told.Text.toStdString();
}

// The two number entries of the sentence are wide enough to read and type
// their largest values.
TEST_F(CloneCommandTest, TheDialogsNumbersCanBeRead)
{
    WriteQuietOptions();
    Start();
    PlaceField(100, 100);
    FRecorder.Then([](QDialog& form) {
        form.show();  // laid out as on the screen
        for (const char* name : {"IIKopien", "FIAbstand"}) {
            SCOPED_TRACE(name);
            const TCustomNumEdit& edit = *form.findChild<TCustomInput*>(QLatin1String(name))->Edit();
            EXPECT_GT(edit.width(), edit.fontMetrics().horizontalAdvance(QStringLiteral("50,0")));
        }
        return TDialogRecorder::Click(form, QStringLiteral("BtnCancel"));
    });
    Action("AcEditClone")->trigger();
    EXPECT_EQ(DocState().gFelder->Count(), 1);
}

}  // namespace
