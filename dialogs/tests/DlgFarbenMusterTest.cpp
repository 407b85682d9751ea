// The colour gradient dialog: the colour list with its limits of two and
// eight colours, moving a colour, the preview, and that only "Übernehmen"
// writes back.

#include "dialogs/DlgFarbenMuster.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/ZorColorBox.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Checks the gradient dialog TDlgFarbenMuster by letting it edit three values of the fixture: a
// colour list, a step length in tenths and the oscillation switch. Run passes them to Execute and
// lets a callback act as the user, so a test sets the values first, works the open dialog, then
// looks at what came back. Colour picking is replaced by a fixed answer, and the preview is drawn
// at a fixed size so that single pixels can be tested. The out-of-range test goes round Run,
// because a message opens over the dialog there.
class DlgFarbenMusterTest : public DialogFixture {
protected:
    bool Run(const std::function<void(TDlgFarbenMuster& dlg)>& steps)
    {
        Answer([&](QDialog& form) { steps(static_cast<TDlgFarbenMuster&>(form)); });
        return TDlgFarbenMuster::Execute(Farben, Abstand, Oszillierend);
    }
    // The colour dialog of the colour box answers Color.
    static void Answers(TDlgFarbenMuster& d, TColor color)
    {
        // The handler stays in place until the next call of Answers, so several colours can be
        // added with one answer. The colour is captured by value because the handler runs after
        // this method has returned.
        d.CBFarbe->OnBtnClick = [color](QObject*, TColor& c, quint8&, bool& changed) {
            c = color;
            changed = true;
        };
    }
    static QImage Vorschau(TDlgFarbenMuster& d)
    {
        d.PBVorschau->resize(200, 40);
        return d.PBVorschau->grab().toImage();
    }

    TColors Farben{clRed, clLime, clBlue};
    int Abstand = 100;
    bool Oszillierend = false;
};

TEST_F(DlgFarbenMusterTest, LoadsTheGradientAndWritesItBackOnUebernehmen)
{
    EXPECT_TRUE(Run([](TDlgFarbenMuster& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Verlaufs-Farbmuster bearbeiten ..."));
        EXPECT_EQ(d.DGFarben->columnCount(), 3);
        EXPECT_EQ(d.DGFarben->horizontalHeaderItem(1)->text(), QStringLiteral("2."));
        EXPECT_EQ(d.DGFarben->currentColumn(), 0);
        EXPECT_EQ(d.CBFarbe->InnerColor(), clRed);
        EXPECT_DOUBLE_EQ(d.FIAbstand->GetValue(), 10.0);
        EXPECT_FALSE(d.CBOszilierend->isChecked());
        d.DGFarben->setCurrentCell(0, 2);
        EXPECT_EQ(d.CBFarbe->InnerColor(), clBlue);
        Answers(d, clYellow);
        d.CBFarbe->ClickButton();
        d.FIAbstand->SetValue(12.5);
        d.CBOszilierend->click();
        QTest::mouseClick(d.BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_EQ(Farben, (TColors{clRed, clLime, clYellow}));
    EXPECT_EQ(Abstand, 125);
    EXPECT_TRUE(Oszillierend);
}

TEST_F(DlgFarbenMusterTest, ColoursAreAddedInsertedAndRemovedBetweenTwoAndEight)
{
    Farben = {clRed, clBlue};
    EXPECT_TRUE(Run([](TDlgFarbenMuster& d) {
        // Two colours cannot lose one.
        EXPECT_FALSE(d.BtnEntfernen->isEnabled());
        // Adding asks for the new colour at once.
        Answers(d, clYellow);
        d.BtnHinzufuegen->click();
        EXPECT_EQ(d.DGFarben->columnCount(), 3);
        EXPECT_EQ(d.DGFarben->currentColumn(), 2);
        EXPECT_TRUE(d.BtnEntfernen->isEnabled());
        // Inserting puts the new colour at the selected column.
        d.DGFarben->setCurrentCell(0, 1);
        Answers(d, clLime);
        d.BtnEinfuegen->click();
        // Red, lime, blue and yellow are there by now; four more, each answered with lime, reach
        // the limit of eight.
        for (int i = 0; i < 4; ++i) {
            d.BtnHinzufuegen->click();
        }
        // Eight colours cannot gain one.
        EXPECT_EQ(d.DGFarben->columnCount(), 8);
        EXPECT_FALSE(d.BtnHinzufuegen->isEnabled());
        EXPECT_FALSE(d.BtnEinfuegen->isEnabled());
        d.DGFarben->setCurrentCell(0, 0);
        d.BtnEntfernen->click();
        EXPECT_EQ(d.CBFarbe->InnerColor(), clLime);
        EXPECT_TRUE(d.BtnHinzufuegen->isEnabled());
        QTest::mouseClick(d.BtnUebernehmen, Qt::LeftButton);
    }));
    // Red was removed from column 0, so seven colours remain: the inserted lime, blue, the yellow
    // added first and the four limes.
    EXPECT_EQ(Farben, (TColors{clLime, clBlue, clYellow, clLime, clLime, clLime, clLime}));
}

TEST_F(DlgFarbenMusterTest, MovingAColumnMovesItsColour)
{
    Farben = {clRed, clLime, clBlue, clYellow};
    EXPECT_TRUE(Run([](TDlgFarbenMuster& d) {
        // moveSection acts like dragging a header: red goes from column 0 to column 2, lime and
        // blue each move one place to the left, and yellow stays. The selection goes with the
        // moved colour.
        d.DGFarben->horizontalHeader()->moveSection(0, 2);
        EXPECT_EQ(d.DGFarben->currentColumn(), 2);
        EXPECT_EQ(d.CBFarbe->InnerColor(), clRed);
        QTest::mouseClick(d.BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_EQ(Farben, (TColors{clLime, clBlue, clRed, clYellow}));
}

TEST_F(DlgFarbenMusterTest, VerwerfenLeavesTheGradientAsItWas)
{
    EXPECT_FALSE(Run([](TDlgFarbenMuster& d) {
        Answers(d, clYellow);
        d.BtnHinzufuegen->click();
        d.FIAbstand->SetValue(40.0);
        d.CBOszilierend->click();
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
    EXPECT_EQ(Farben, (TColors{clRed, clLime, clBlue}));
    EXPECT_EQ(Abstand, 100);
    EXPECT_FALSE(Oszillierend);
}

TEST_F(DlgFarbenMusterTest, PreviewRunsTheSequenceTwiceAndOscillatesFromThreeColours)
{
    Farben = {clRed, clBlue};
    EXPECT_FALSE(Run([](TDlgFarbenMuster& d) {
        const QImage zwei = Vorschau(d);
        d.CBOszilierend->click();
        // Oscillating two colours looks as it does without.
        EXPECT_EQ(Vorschau(d), zwei);
        // Inside the box inset by 5: 2 x 2 steps of 40 pixels, centred in
        // the 190 left, so the strip runs from 20 to 180.
        const int mitte = 20;
        // The points lie two pixels off an edge: 18 and 182 just outside the strip, 22 just inside
        // the first step and 62 just inside the second, which starts at 20 + 40 = 60.
        EXPECT_EQ(zwei.pixelColor(18, mitte), QColor(Qt::white));
        EXPECT_EQ(zwei.pixelColor(182, mitte), QColor(Qt::white));
        const QColor start = zwei.pixelColor(22, mitte);
        EXPECT_GT(start.red(), 200);
        EXPECT_LT(start.blue(), 60);
        const QColor zweiterStart = zwei.pixelColor(62, mitte);
        EXPECT_GT(zweiterStart.blue(), 200);
        EXPECT_LT(zweiterStart.red(), 60);
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
    Farben = {clRed, clLime, clBlue};
    Oszillierend = true;
    EXPECT_FALSE(Run([](TDlgFarbenMuster& d) {
        // Oscillation adds the inner colours in reverse order without repeating the two ends, so
        // the next run starts at red again without a jump. Two colours have no inner one, which is
        // why the switch changes nothing there.
        EXPECT_EQ(d.Sequenz(), (TColors{clRed, clLime, clBlue, clLime}));
        d.CBOszilierend->click();
        EXPECT_EQ(d.Sequenz(), (TColors{clRed, clLime, clBlue}));
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
}

TEST_F(DlgFarbenMusterTest, AStepLengthOutOfRangeKeepsTheDialogOpen)
{
    QString meldung;
    bool offen = false;
    // Both forms come through this answerer: the cast fails for the message, whose text is kept
    // and which is answered with mrOk, while the dialog itself goes on below.
    SetModalAnswerer([&](QDialog& form) {
        auto* dlg = qobject_cast<TDlgFarbenMuster*>(&form);
        if (!dlg) {
            meldung = MessageText(form);
            return static_cast<int>(mrOk);
        }
        form.show();
        dlg->FIAbstand->Edit()->setFocus();
        dlg->FIAbstand->Edit()->selectAll();
        // The old text is selected before, so 60 replaces it instead of being added to it. The
        // value is over the upper limit of 50.0.
        QTest::keyClicks(dlg->FIAbstand->Edit(), QStringLiteral("60"));
        QTest::mouseClick(dlg->BtnUebernehmen, Qt::LeftButton);
        // Lets queued events run first, so that a pending close would already show in isVisible.
        QApplication::processEvents();
        offen = form.isVisible();
        QTest::mouseClick(dlg->BtnVerwerfen, Qt::LeftButton);
        return form.result();
    });
    EXPECT_FALSE(TDlgFarbenMuster::Execute(Farben, Abstand, Oszillierend));
    EXPECT_TRUE(offen);
    EXPECT_EQ(Abstand, 100);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Fehlerhafter Wert!"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("zwischen 1,0 und 50,0 liegen!"))) << meldung.toStdString();
}

}  // namespace
