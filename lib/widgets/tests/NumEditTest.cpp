/*
 * Checks how TNumEdit and TFloatEdit turn text into numbers and back, which keys and pasted texts
 * they take, and what happens to a value out of range. The integer tests share a window with two
 * edits, because the range check also runs when the focus leaves; Leave moves it and then lets
 * queued events run. Sounds go to a player that the fixture installs for the length of a test and
 * that only records them. TFloatEdit needs no focus here and is tested without a window.
 */
#include "lib/widgets/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown, active window, so that the edits can take and lose the focus.
class NumEditTest : public testing::Test {
protected:
    // Both edits are children of FForm, which deletes them. The window has to be active before the
    // tests start, since without it the focus changes they rely on would not happen.
    void SetUp() override
    {
        FForm.resize(200, 80);
        FEdit = new TNumEdit(&FForm);
        FOther = new QLineEdit(&FForm);
        FOther->move(0, 40);
        FForm.show();
        FForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
        SetBeepPlayer([this](quint32 type) { FBeeps.push_back(type); });
    }
    // The player captures this fixture, so it has to go before the members do. FForm is declared
    // first and is destroyed last, after FBeeps; a sound played at that point would write to a
    // vector that is gone.
    void TearDown() override { SetBeepPlayer(nullptr); }
    void Leave()
    {
        // Focus goes into the edit first, so that moving on really is a loss of focus for it.
        FEdit->setFocus();
        FOther->setFocus();
        QApplication::processEvents();  // a refused value takes the focus back from the queue
    }

    QWidget FForm;
    TNumEdit* FEdit;
    QLineEdit* FOther;
    std::vector<quint32> FBeeps;
};

TEST_F(NumEditTest, ReadsTheNumberAtTheStartOfItsText)
{
    FEdit->SetMinValue(-3);
    FEdit->SetMaxValue(100000);
    // Dots are skipped as thousands separators, and reading stops at "x". Text that is no number
    // yields the minimum. An allowed blank counts as a number and gives 0, or the minimum when 0
    // lies below it, as with 5. "-7" is returned although it is below -3: reading does not limit
    // the value.
    const struct {
        const char* text;
        bool blankAllowed;
        int min;
        int value;
        bool number;
    } cases[] = {
        {"12.345", false, -3, 12345, true},
        {"12x4", false, -3, 12, true},
        {"abc", false, -3, -3, false},
        {"-", false, -3, -3, false},
        {"1-2", false, -3, -3, false},
        {"", true, -3, 0, true},
        {"", true, 5, 5, true},
        {"-7", false, -3, -7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The minimum changes from row to row, so it is set before the text is read.
        FEdit->SetMinValue(c.min);
        FEdit->SetBlankAllowed(c.blankAllowed);
        FEdit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(FEdit->Value(), c.value);
        EXPECT_EQ(FEdit->IsNumber(), c.number);
    }
}

TEST_F(NumEditTest, TakesDigitsAndAMinusOnlyAtTheStartAndRaisesOneChangePerKey)
{
    FEdit->SetMinValue(-180);
    FEdit->SetMaxValue(360);
    EXPECT_EQ(FEdit->MaxLength(), 4);  // "-180" is the longer bound
    int changes = 0;
    FEdit->OnChange = [&](QObject*) { ++changes; };
    FEdit->setFocus();
    FEdit->clear();
    // One change is counted for three keys. The clear() above ran with the handler in place and
    // added nothing to the count.
    QTest::keyClicks(FEdit, QStringLiteral("1a-"));
    EXPECT_EQ(FEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(changes, 1);  // "a" and "-" after a digit are dropped
    FEdit->setCursorPosition(0);
    // Accepted now because the cursor is at the start. With "8" and "0" typed behind it, that
    // makes three more changes, four in all. The result -801 is below the minimum: keys are
    // limited by kind and length, not by value.
    QTest::keyClick(FEdit, '-');
    EXPECT_EQ(FEdit->text(), QStringLiteral("-1"));
    QTest::keyClicks(FEdit, QStringLiteral("80"));
    EXPECT_EQ(FEdit->text(), QStringLiteral("-801"));  // typed in front of the 1
    EXPECT_EQ(changes, 4);
    FEdit->setText(QString());
    QTest::keyClicks(FEdit, QStringLiteral("-180"));
    EXPECT_EQ(FEdit->Value(), -180);  // the whole minimum can be typed
    // Dropped because "-180" already fills the four characters allowed.
    QTest::keyClick(FEdit, '5');
    EXPECT_EQ(FEdit->text(), QStringLiteral("-180"));  // but no more

    FEdit->SetMaxValue(1000);
    EXPECT_EQ(FEdit->MaxLength(), 4);
    // With the minimum at 0 the maximum decides the length: "1000" also has four characters.
    FEdit->SetMinValue(0);
    EXPECT_EQ(FEdit->MaxLength(), 4);
}

TEST_F(NumEditTest, PastingKeepsANumberAndLeavesGarbageOut)
{
    FEdit->SetMaxValue(1000);
    FEdit->SetThousands(true);
    FEdit->setFocus();
    FEdit->selectAll();
    // The dot is taken out on pasting even though thousands dots are switched on. The result 1234
    // is above the maximum of 1000 and stays, since no range check is asked for.
    QApplication::clipboard()->setText(QStringLiteral("1.234"));
    FEdit->Paste();
    EXPECT_EQ(FEdit->text(), QStringLiteral("1234"));
    FEdit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("Hallo"));
    int changes = 0;
    FEdit->OnChange = [&](QObject*) { ++changes; };
    // Everything is selected, so a plain paste would have replaced the number. With nothing usable
    // in the clipboard, neither the text nor the change count moves.
    FEdit->Paste();
    EXPECT_EQ(FEdit->text(), QStringLiteral("1234"));
    EXPECT_EQ(changes, 0);
}

TEST_F(NumEditTest, AValueOutOfRangeWithoutAHandlerBeepsAndGetsTheNearestBound)
{
    FEdit->SetMaxValue(100);
    FEdit->SetCheckRange(true);
    FEdit->SetSoundOnError(sndError);
    FEdit->setText(QStringLiteral("150"));
    // The result is false although the text has just been corrected to 100: it tells whether the
    // value was in range when the check began.
    EXPECT_FALSE(FEdit->RangeCheck());
    EXPECT_EQ(FEdit->text(), QStringLiteral("100"));
    EXPECT_EQ(FBeeps, std::vector<quint32>{0x10});

    FEdit->setText(QStringLiteral("-"));  // no number: a range error too
    Leave();
    EXPECT_EQ(FEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(FBeeps.size(), 2u);
    // A value corrected without a handler does not hold the focus back, unlike one that a handler
    // has dealt with.
    EXPECT_TRUE(FOther->hasFocus());
}

TEST_F(NumEditTest, AHandlerThatRefusesKeepsTheFocusAndItsNewValueIsShown)
{
    FEdit->SetMaxValue(100);
    FEdit->SetCheckRange(true);
    int reported = 0;
    // newValue comes in as the value found, here 150, and goes out as the one to show. The last
    // argument is left as it came, and the edit then keeps the focus and plays no sound.
    FEdit->OnRangeError = [&](QObject*, int& newValue, bool&) {
        reported = newValue;
        newValue = 100;
    };
    FEdit->setFocus();
    FEdit->setText(QStringLiteral("150"));
    Leave();
    EXPECT_EQ(reported, 150);
    EXPECT_EQ(FEdit->text(), QStringLiteral("100"));
    EXPECT_TRUE(FEdit->hasFocus());
    EXPECT_TRUE(FBeeps.empty());
}

TEST_F(NumEditTest, SetValueLeavesAShownValueAloneAndClampsOnlyWithCheckRange)
{
    FEdit->SetMaxValue(100);
    FEdit->setText(QStringLiteral("150"));
    // Switching the check on does not look at text that is already there; 150 stays until another
    // value is set.
    FEdit->SetCheckRange(true);
    EXPECT_EQ(FEdit->text(), QStringLiteral("150"));  // already shows that value
    FEdit->SetValue(150);
    EXPECT_EQ(FEdit->text(), QStringLiteral("150"));
    FEdit->SetValue(170);
    EXPECT_EQ(FEdit->text(), QStringLiteral("100"));
    // Without the range check SetValue no longer limits anything, which the value of -1234567
    // further down relies on.
    FEdit->SetCheckRange(false);
    FEdit->SetLeadingZeros(true);
    // Filled with zeros to the width of the maximum: 100 has three digits, so 7 becomes "007".
    FEdit->SetValue(7);
    EXPECT_EQ(FEdit->text(), QStringLiteral("007"));
    FEdit->SetThousands(true);
    FEdit->SetValue(-1234567);
    EXPECT_EQ(FEdit->text(), QStringLiteral("-1.234.567"));
    // Nothing here turned leading zeros off directly; switching thousands dots on did, as the two
    // exclude each other.
    EXPECT_FALSE(FEdit->LeadingZeros());
}

TEST(FloatEdit, ShowsItsPrecisionWithTheDecimalCommaAndThousandsDots)
{
    TFloatEdit edit;
    EXPECT_EQ(edit.text(), QStringLiteral("0,00"));
    // The format is written with "." for decimals and "," for thousands, whatever signs the text
    // itself shows.
    EXPECT_EQ(edit.DisplayFormat(), QStringLiteral("#0.00"));
    edit.SetPrecision(1);
    edit.SetThousands(true);
    EXPECT_EQ(edit.DisplayFormat(), QStringLiteral(",#0.0"));
    edit.SetValue(1234.56);
    EXPECT_EQ(edit.text(), QStringLiteral("1.234,6"));
    // The value is read from the text, so what the precision rounded away is lost: 1234.56 comes
    // back as 1234.6.
    EXPECT_DOUBLE_EQ(edit.Value(), 1234.6);
    const struct {
        const char* text;
        double value;
        bool number;
    } cases[] = {{"12,5", 12.5, true}, {"-", 0.0, false}, {"", 0.0, false}, {"1,2,3", 0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit.Value(), c.value);
        EXPECT_EQ(edit.IsNumber(), c.number);
    }
    edit.SetPrecision(0);
    EXPECT_EQ(edit.DisplayFormat(), QStringLiteral(",#0"));
}

}  // namespace
