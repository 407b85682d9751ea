/*
 * Runs one fixture over TIntInput and TFloatInput and checks how a typed value is judged when the
 * focus leaves, when a dialog asks for it and on keys, arrows and drags. Type and MoveTo play the
 * user, and MoveTo also runs the event queue, where refusals are carried out. A test that calls
 * Report collects range errors through a handler; one that does not gets the path with the sound
 * and the automatic correction. Other tests count change events to tell steps by the user from
 * values set by code.
 */
#include "lib/widgets/NumInput.h"

#include "lib/widgets/SpinBtn.h"
#include "lib/widgets/UpDownNum.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps the three texts OnRangeError passes. They are texts, not numbers, so a report can show the
// value as typed even when it is no number, such as "-".
struct TRangeError {
    QString Min, Max, Value;
};

// A shown, active window with an input and a plain button to move to.
template <typename TInput>
class InputFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FForm.resize(300, 100);
        FInput = new TInput(&FForm);
        // The width matters: it leaves a bar of 90 pixels, which the drag test asserts and
        // calculates with.
        FInput->setGeometry(10, 10, 107, 22);
        FOther = new QPushButton(QStringLiteral("Weiter"), &FForm);
        FOther->setGeometry(150, 10, 60, 22);
        FCancel = new QPushButton(QStringLiteral("Abbrechen"), &FForm);
        FCancel->setGeometry(220, 10, 60, 22);
        FForm.show();
        FForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
        SetBeepPlayer([this](quint32 type) { FBeeps.push_back(type); });
    }
    // Removed before the members are destroyed, because the player writes to FBeeps and FForm with
    // its inputs outlives that vector.
    void TearDown() override { SetBeepPlayer(nullptr); }
    // Installing a handler changes the behaviour under test: without one, an error leads to the
    // sound and, with auto range on, to the nearest bound.
    void Report()
    {
        FInput->OnRangeError = [this](QObject*, const QString& min, const QString& max,
                                      const QString& value) {
            FErrors.push_back({min, max, value});
        };
    }
    void Type(const QString& text)
    {
        FInput->Edit()->setFocus();
        // The first key then replaces the old text instead of adding to it.
        FInput->Edit()->selectAll();
        QTest::keyClicks(FInput->Edit(), text);
    }
    void MoveTo(QWidget* target)
    {
        // The input looks at its text when it loses the focus, but reports and takes the focus
        // back from the event queue, so the queue has to run before a test checks either.
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget FForm;
    TInput* FInput;
    QPushButton* FOther;
    QPushButton* FCancel;
    std::vector<TRangeError> FErrors;
    std::vector<quint32> FBeeps;
};

using IntInputTest = InputFixture<TIntInput>;
using FloatInputTest = InputFixture<TFloatInput>;

TEST_F(IntInputTest, AValueOutOfRangeIsReportedWithItsTextsAndKeepsTheFocusSelected)
{
    FInput->SetMin(4);
    FInput->SetMax(72);
    FInput->SetValue(10);
    Report();
    Type(QStringLiteral("99"));
    MoveTo(FOther);
    ASSERT_EQ(FErrors.size(), 1u);
    EXPECT_EQ(FErrors[0].Min, QStringLiteral("4"));
    EXPECT_EQ(FErrors[0].Max, QStringLiteral("72"));
    EXPECT_EQ(FErrors[0].Value, QStringLiteral("99"));
    EXPECT_TRUE(FInput->Edit()->hasFocus());
    // The refused text stays as typed and is selected, so the next key replaces it.
    EXPECT_EQ(FInput->Edit()->selectedText(), QStringLiteral("99"));

    // Leaving for the cancel button checks nothing.
    FInput->SetCancelButton(FCancel);
    MoveTo(FCancel);
    EXPECT_EQ(FErrors.size(), 1u);
    EXPECT_TRUE(FCancel->hasFocus());
}

TEST_F(IntInputTest, WithoutAHandlerTheSoundPlaysAndAutoRangePutsTheNearestBoundIn)
{
    FInput->SetMin(4);
    FInput->SetMax(72);
    FInput->SetSoundOnError(sndWarning);
    FInput->SetAutoRange(true);
    Type(QStringLiteral("99"));
    MoveTo(FOther);
    EXPECT_EQ(FBeeps, std::vector<quint32>{0x30});
    // Corrected to the bound nearest to 99, and the focus may move on because the value is now in
    // range.
    EXPECT_EQ(FInput->GetText(), QStringLiteral("72"));
    EXPECT_TRUE(FOther->hasFocus());

    FInput->SetAutoRange(false);
    Type(QStringLiteral("1"));
    MoveTo(FOther);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("1"));
    EXPECT_TRUE(FInput->Edit()->hasFocus());  // refused: the focus comes back
}

TEST_F(IntInputTest, TextThatIsNoNumberIsARangeError)
{
    FInput->SetMin(0);
    FInput->SetMax(45);
    Report();
    Type(QStringLiteral("-"));
    MoveTo(FOther);
    ASSERT_EQ(FErrors.size(), 1u);
    EXPECT_EQ(FErrors[0].Value, QStringLiteral("-"));
    EXPECT_EQ(FInput->GetText(), QStringLiteral("-"));  // not 0 in disguise
    // Both ways of asking agree that "-" is not acceptable. Had it been read as 0, it would have
    // passed, since 0 is the minimum here.
    EXPECT_FALSE(FInput->IsValueAcceptable());
    EXPECT_FALSE(ValidateActiveInput(FInput->Edit()));
}

TEST_F(IntInputTest, TheDialogRoutinesWorkOnTheFocusedInput)
{
    FInput->SetMin(0);
    FInput->SetMax(45);
    FInput->SetValue(20);
    Report();
    int changes = 0;
    FInput->OnChangeValue = [&](QObject*) { ++changes; };
    // With no focused widget, or with one that belongs to no input, there is nothing to check and
    // the answer is yes, so a dialog can pass on whatever has the focus.
    EXPECT_TRUE(ValidateActiveInput(nullptr));
    EXPECT_TRUE(ValidateActiveInput(FOther));

    Type(QStringLiteral("30"));
    EXPECT_TRUE(ValidateActiveInput(FInput->Edit()));  // committed at once
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(FErrors.empty());

    Type(QStringLiteral("50"));
    // The answer comes back at once while the report waits in the queue, so the caller can act on
    // it before any handler runs.
    EXPECT_FALSE(ValidateActiveInput(FInput->Edit()));
    EXPECT_TRUE(FErrors.empty());  // reported from the queue
    QApplication::processEvents();
    EXPECT_EQ(FErrors.size(), 1u);

    // Goes back to 20, the value from SetValue, and not to the 30 that ValidateActiveInput
    // accepted in between. The reset text is valid, so no further error is queued.
    ResetActiveInput(FInput->Edit());
    EXPECT_EQ(FInput->GetText(), QStringLiteral("20"));  // the value set last
    QApplication::processEvents();
    EXPECT_EQ(FErrors.size(), 1u);
    // The selection is made from the queue as well, which is why events run before it is checked.
    ReenterActiveInput(FInput->Edit());
    QApplication::processEvents();
    EXPECT_EQ(FInput->Edit()->selectedText(), QStringLiteral("20"));
}

TEST_F(IntInputTest, SetValueAcceptsWhatShowsAndEscAndReturnWorkWithIt)
{
    FInput->SetMax(100);
    // Limited to 100, and 100 also becomes the value Escape returns to; 500 is not kept anywhere.
    FInput->SetValue(500);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("100"));
    EXPECT_FALSE(FInput->IsModified());  // the accepted value is the one shown
    Type(QStringLiteral("42"));
    EXPECT_TRUE(FInput->IsModified());
    QTest::keyClick(FInput->Edit(), Qt::Key_Escape);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("100"));

    int changes = 0;
    int afters = 0;
    FInput->OnChangeValue = [&](QObject*) { ++changes; };
    FInput->OnAfterChanging = [&](QObject*) { ++afters; };
    Type(QStringLiteral("42"));
    // Return accepts the text: it raises the change event and moves the value that Escape restores
    // from 100 to 42.
    QTest::keyClick(FInput->Edit(), Qt::Key_Return);
    EXPECT_EQ(changes, 1);
    Type(QStringLiteral("7"));
    QTest::keyClick(FInput->Edit(), Qt::Key_Escape);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("42"));  // accepted with Return
    // Page Up jumps to the maximum. The count of 2 shows that the Escape before it raised no
    // change event, and the three keys together raise OnAfterChanging once.
    QTest::keyClick(FInput->Edit(), Qt::Key_PageUp);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("100"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(afters, 1);
    QTest::keyClick(FInput->Edit(), Qt::Key_PageUp);  // already there
    EXPECT_EQ(changes, 2);
}

TEST_F(IntInputTest, ArrowsStepWrapAndRaiseOnWrap)
{
    FInput->SetMin(0);
    FInput->SetMax(3);
    FInput->SetWrap(true);
    FInput->SetValue(2);
    std::vector<int> wraps;
    int changes = 0;
    FInput->OnWrap = [&](QObject*, int value) { wraps.push_back(value); };
    FInput->OnChangeValue = [&](QObject*) { ++changes; };
    TSpinBtn* up = FInput->Spin()->UpButton();
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(FInput->GetValue(), 3);
    EXPECT_TRUE(wraps.empty());
    // At the maximum, one more step goes round to the minimum. OnWrap gets the value arrived at,
    // 0, not the 3 that was left; stepping down from 0 reports 3 in the same way.
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(FInput->GetValue(), 0);
    EXPECT_EQ(wraps, std::vector<int>{0});
    QTest::keyClick(FInput->Edit(), Qt::Key_Down);
    EXPECT_EQ(FInput->GetValue(), 3);
    EXPECT_EQ(wraps, (std::vector<int>{0, 3}));
    // A step that wraps still counts as one change: two clicks and one key make three.
    EXPECT_EQ(changes, 3);
    FInput->SetValue(1);  // from code: no event
    EXPECT_EQ(changes, 3);
}

TEST_F(IntInputTest, TheBarShowsTheShareOfTheRangeInTheBlendOfItsColours)
{
    FInput->SetMin(0);
    FInput->SetMax(400);
    FInput->SetValue(100);
    // (100 - 0) of a range of 400 is 25 percent.
    EXPECT_EQ(FInput->GetPercent(), 25);
    const QRect bar = FInput->BarRect();
    ASSERT_FALSE(bar.isEmpty());
    const QImage image = FInput->grab().toImage();
    const int y = bar.center().y();
    // The same quarter in pixels: 90 / 4 gives 22. One sample is taken in the middle of that part
    // and one 3 pixels past its end, clear of the edge.
    const int filled = bar.width() / 4;
    // 25 % of the way from teal (0, 128, 128) to red (255, 0, 0).
    EXPECT_EQ(image.pixelColor(bar.left() + filled / 2, y), QColor(64, 96, 96));
    EXPECT_EQ(image.pixelColor(bar.left() + filled + 3, y), FInput->palette().color(QPalette::Button));

    FInput->SetMax(0);  // becomes 1: no division by an empty range
    // The minimum is now above the maximum of 1, and the percentage still must not go below 0.
    FInput->SetMin(5);
    EXPECT_GE(FInput->GetPercent(), 0);
    TIntInput flat;
    // Both bounds lie near the top of the int range, so adding them in 32 bits would overflow.
    flat.SetMin(2147483600);
    flat.SetMax(2147483647);
    flat.SetValue(2147483647);
    EXPECT_EQ(flat.GetPercent(), 100);  // 64-bit sums
}

TEST_F(IntInputTest, DraggingOnTheBarFollowsThePointer)
{
    FInput->SetMin(0);
    FInput->SetMax(45);
    FInput->SetValue(0);
    int afters = 0;
    FInput->OnAfterChanging = [&](QObject*) { ++afters; };
    const QRect bar = FInput->BarRect();
    // 90 pixels for a range of 45 make 2 pixels per unit, so 30 pixels in gives 15 and 60 gives
    // 30.
    ASSERT_EQ(bar.width(), 90);
    const int y = bar.center().y();
    QTest::mousePress(FInput, Qt::LeftButton, {}, QPoint(bar.left() + 30, y));
    EXPECT_EQ(FInput->GetValue(), 15);
    // Built by hand so that it carries the left button as held; a move counts as part of the drag
    // only with the button down.
    QMouseEvent move(QEvent::MouseMove, QPoint(bar.left() + 60, y),
                     FInput->mapToGlobal(QPoint(bar.left() + 60, y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(FInput, &move);
    EXPECT_EQ(FInput->GetValue(), 30);
    // Beyond the right end the value stops at the maximum.
    QMouseEvent beyond(QEvent::MouseMove, QPoint(bar.right() + 40, y),
                       FInput->mapToGlobal(QPoint(bar.right() + 40, y)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(FInput, &beyond);
    EXPECT_EQ(FInput->GetValue(), 45);
    // The value has changed three times by now, but OnAfterChanging waits for the button to be
    // released and then comes once for the whole drag.
    EXPECT_EQ(afters, 0);
    QTest::mouseRelease(FInput, Qt::LeftButton, {}, QPoint(bar.right() + 40, y));
    EXPECT_EQ(afters, 1);
    EXPECT_TRUE(FInput->Edit()->hasFocus());
}

// A dialog closed while one of its inputs has the focus frees that input
// with the focus still in it.
TEST_F(FloatInputTest, AnInputFreedWhileItHasTheFocusGoesQuietly)
{
    FInput->SetMin(0);
    FInput->SetMax(10);
    Report();
    Type(QStringLiteral("5"));
    ASSERT_TRUE(FInput->Edit()->hasFocus());
    // Deleting the input also takes it out of FForm's children, so the form does not delete it
    // again. It loses the focus on the way out, and that must not lead to a check.
    delete FInput;
    FInput = nullptr;
    // Anything the input had put in the queue would run here, after it is gone.
    QApplication::processEvents();
    EXPECT_TRUE(FErrors.empty());
}

TEST_F(FloatInputTest, ShowsTheValueWithTheDecimalCommaAndReportsTheTextsTheEditShows)
{
    FInput->SetPrecision(1);
    FInput->SetMin(50.0);
    FInput->SetMax(310.0);
    FInput->SetValue(256.0);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("256,0"));
    FInput->SetValue(400.0);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("310,0"));
    // Text set directly on the inner edit is not limited the way SetValue limits it, so 12.5 stays
    // and is merely not acceptable.
    FInput->Edit()->setText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(FInput->GetValue(), 12.5);
    EXPECT_FALSE(FInput->IsValueAcceptable());

    Report();
    Type(QStringLiteral("49,94"));
    // Unlike ValidateActiveInput, this reports at once, without the queue. The bounds and the
    // value come with the one decimal of the precision, so 49,94 is reported as "49,9".
    EXPECT_FALSE(FInput->ValidateText());
    ASSERT_EQ(FErrors.size(), 1u);
    EXPECT_EQ(FErrors[0].Min, QStringLiteral("50,0"));
    EXPECT_EQ(FErrors[0].Max, QStringLiteral("310,0"));
    EXPECT_EQ(FErrors[0].Value, QStringLiteral("49,9"));
    Type(QStringLiteral("50"));
    EXPECT_TRUE(ValidateActiveInput(FInput->Edit()));
    Type(QStringLiteral("70"));
    QTest::keyClick(FInput->Edit(), Qt::Key_Escape);
    // The accepted 50 is not what Escape returns to; as in the dialog test, the value from
    // SetValue counts, here 400 limited to 310.
    EXPECT_EQ(FInput->GetText(), QStringLiteral("310,0"));  // the value set last
}

TEST_F(FloatInputTest, ArrowsAndKeysStepWithinTheRange)
{
    FInput->SetPrecision(1);
    FInput->SetMin(50.0);
    FInput->SetMax(310.0);
    FInput->SetValue(309.5);
    int changes = 0;
    FInput->OnChangeValue = [&](QObject*) { ++changes; };
    TSpinBtn* up = FInput->Spin()->UpButton();
    // A step is 1, so 309.5 would become 310.5 and is limited to 310. The next click finds the
    // value at the end and raises nothing.
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(FInput->GetText(), QStringLiteral("310,0"));
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(3, 3));  // at the end: no change
    EXPECT_EQ(changes, 1);
    QTest::keyClick(FInput->Edit(), Qt::Key_Down);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("309,0"));
    // Steps do not move the value that Escape restores: it is still the 309.5 from SetValue.
    QTest::keyClick(FInput->Edit(), Qt::Key_Escape);
    EXPECT_EQ(FInput->GetText(), QStringLiteral("309,5"));
    FInput->SetText(QStringLiteral("12.5"));
    EXPECT_EQ(FInput->GetText(), QStringLiteral("50,0"));  // read with "." and limited
    // An empty text is taken as it is and not raised to the minimum, unlike the 12.5 before it.
    FInput->SetText(QString());
    EXPECT_EQ(FInput->GetText(), QString());
}

}  // namespace
