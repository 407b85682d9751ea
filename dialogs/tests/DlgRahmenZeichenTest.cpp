// The characters dialog of the symbol frame: what it loads, the grid of the
// font's characters, choosing by a click, the size range, and that only
// "Übernehmen" writes back.

#include "dialogs/DlgRahmenZeichen.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "model/FeldRahmen.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Checks the characters dialog with a known font, size, colour and character, set up anew before
// each test. Run opens the dialog and plays the steps on it, while the text of any other dialog
// that appears meanwhile is kept for later comparison. The steps look into the character grid,
// click cells and change the size or colour, then press a button. Afterwards the tests compare the
// fixture's character with what should have been written back or left alone.
class DlgRahmenZeichenTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Zeichen.Name = QStringLiteral("Liberation Sans");
        Zeichen.Size = 14;
        Zeichen.Color = 0x0000FF;
        Zeichen.Zeichen = QLatin1Char('A');
    }
    // The answer can meet two kinds of dialog: the characters dialog gets the steps, and a message
    // opened on top of it only leaves its text in Meldung. The checked cast tells them apart, so
    // the steps never run on a message.
    bool Run(const std::function<void(TDlgRahmenZeichen& dlg)>& steps)
    {
        Answer([&](QDialog& form) {
            if (auto* dlg = qobject_cast<TDlgRahmenZeichen*>(&form)) {
                steps(*dlg);
            } else {
                Meldung = MessageText(form);
            }
        });
        return TDlgRahmenZeichen::Execute(Zeichen);
    }
    // Searches row by row and returns the first match, or nullptr if the character is not in the
    // grid. Cells without an item are skipped, since the last row may be only partly filled.
    static QTableWidgetItem* CellOf(const TDlgRahmenZeichen& dlg, QChar zeichen)
    {
        for (int row = 0; row < dlg.SGZeichen->rowCount(); ++row) {
            for (int column = 0; column < dlg.SGZeichen->columnCount(); ++column) {
                QTableWidgetItem* item = dlg.SGZeichen->item(row, column);
                if (item && item->text() == QString(zeichen)) {
                    return item;
                }
            }
        }
        return nullptr;
    }
    // Setting the current cell from code does not emit cellClicked, so the signal is sent by hand,
    // after the cell has become current as with a real click.
    static void ClickCell(TDlgRahmenZeichen& dlg, int row, int column)
    {
        dlg.SGZeichen->setCurrentCell(row, column);
        emit dlg.SGZeichen->cellClicked(row, column);
    }

    TRSymbolFont Zeichen;
    QString Meldung;
};

TEST_F(DlgRahmenZeichenTest, LoadsTheFontAndFillsTheGridTenToARow)
{
    EXPECT_FALSE(Run([](TDlgRahmenZeichen& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rahmen-Zeichen festlegen ..."));
        EXPECT_EQ(d.IIFontSize->GetValue(), 14);
        EXPECT_EQ(d.CBFontColor->InnerColor(), 0x0000FF);
        EXPECT_EQ(d.SGZeichen->columnCount(), 10);
        // The codes from 33 on, in order: "!" first, "A" (65) the 33rd cell.
        EXPECT_EQ(d.SGZeichen->item(0, 0)->text(), QStringLiteral("!"));
        // "A" lies 65 - 33 = 32 places after "!", and with ten to a row that is row 3, column 2.
        EXPECT_EQ(d.SGZeichen->item(3, 2)->text(), QStringLiteral("A"));
        EXPECT_EQ(d.SGZeichen->currentRow(), 3);
        EXPECT_EQ(d.SGZeichen->currentColumn(), 2);
        EXPECT_EQ(d.PnFontPreview->text(), QStringLiteral("AAAAAAAA"));
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
}

TEST_F(DlgRahmenZeichenTest, AClickChoosesTheCellsCharacterAndUebernehmenWritesItBack)
{
    EXPECT_TRUE(Run([](TDlgRahmenZeichen& d) {
        QTableWidgetItem* item = CellOf(d, QLatin1Char('#'));
        ASSERT_NE(item, nullptr);
        ClickCell(d, item->row(), item->column());
        EXPECT_EQ(d.PnFontPreview->text(), QStringLiteral("########"));
        // SetValue is followed by a call of the change handler, so that the dialog takes over the
        // new size as it would an entry.
        d.IIFontSize->SetValue(30);
        d.IIFontSize->OnChangeValue(d.IIFontSize);
        // The handler answers the button click in place of a colour choice: it returns the colour
        // through its reference and reports the change by its flag. It must be set before
        // ClickButton.
        d.CBFontColor->OnBtnClick = [](QObject*, TColor& c, quint8&, bool& changed) {
            c = clRed;
            changed = true;
        };
        d.CBFontColor->ClickButton();
        QTest::mouseClick(d.BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_EQ(Zeichen.Zeichen, QLatin1Char('#'));
    EXPECT_EQ(Zeichen.Size, 30);
    EXPECT_EQ(Zeichen.Color, clRed);
    EXPECT_EQ(Zeichen.Name, QStringLiteral("Liberation Sans"));
}

TEST_F(DlgRahmenZeichenTest, AnEmptyCellOfTheLastRowChoosesNothing)
{
    EXPECT_TRUE(Run([](TDlgRahmenZeichen& d) {
        const int last = d.SGZeichen->rowCount() - 1;
        // The last column is the first to stay empty when the characters do not fill the row. The
        // test needs such a gap, so it stops if the font leaves none.
        int empty = d.SGZeichen->columnCount() - 1;
        ASSERT_EQ(d.SGZeichen->item(last, empty), nullptr) << "the last row is full";
        ClickCell(d, last, empty);
        EXPECT_EQ(d.PnFontPreview->text(), QStringLiteral("AAAAAAAA"));
        QTest::mouseClick(d.BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_EQ(Zeichen.Zeichen, QLatin1Char('A'));
}

TEST_F(DlgRahmenZeichenTest, VerwerfenLeavesTheCharacterAsItWas)
{
    const TRSymbolFont before = Zeichen;
    EXPECT_FALSE(Run([](TDlgRahmenZeichen& d) {
        ClickCell(d, 0, 0);
        d.IIFontSize->SetValue(40);
        d.IIFontSize->OnChangeValue(d.IIFontSize);
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
    EXPECT_EQ(Zeichen, before);
}

TEST_F(DlgRahmenZeichenTest, SizesStartAtOnePoint)
{
    EXPECT_FALSE(Run([](TDlgRahmenZeichen& d) {
        EXPECT_EQ(d.IIFontSize->Min(), 1);
        d.IIFontSize->Edit()->setFocus();
        // With the old text selected, the typed 0 replaces the 14 instead of being added to it.
        d.IIFontSize->Edit()->selectAll();
        QTest::keyClicks(d.IIFontSize->Edit(), QStringLiteral("0"));
        // The 0 is below the minimum of 1, so validation fails and a message opens; Run stores its
        // text while the characters dialog is still open.
        EXPECT_FALSE(ValidateActiveInput(d.IIFontSize->Edit()));
        QApplication::processEvents();
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
    EXPECT_TRUE(Meldung.contains(QStringLiteral("Fehlerhafter Wert!"))) << Meldung.toStdString();
    // Only the lower limit is compared; the upper one is left open.
    EXPECT_TRUE(Meldung.contains(QStringLiteral("zwischen 1 und"))) << Meldung.toStdString();
}

}  // namespace
