#include "lib/widgets/NumInput.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class FloatInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        FInput.SetPrecision(1);
        FInput.SetMin(50.0);
        FInput.SetMax(310.0);
        FInput.SetValue(256.0);
    }
    TFloatInput FInput;
};

TEST_F(FloatInputTest, ShowsTheValueWithTheDecimalCommaWithinItsRange)
{
    EXPECT_EQ(FInput.GetText(), QStringLiteral("256,0"));
    FInput.SetValue(400.0);
    EXPECT_EQ(FInput.GetText(), QStringLiteral("310,0"));
    FInput.Edit()->setText(QStringLiteral(""));
    EXPECT_DOUBLE_EQ(FInput.GetValue(), 50.0);  // empty reads as the minimum
    FInput.Edit()->setText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(FInput.GetValue(), 12.5);
    EXPECT_FALSE(FInput.IsValueAcceptable());
}

TEST_F(FloatInputTest, ArrowsAndKeysStepWithinTheRangeAndEscapeRestores)
{
    FInput.SetValue(309.5);
    QSignalSpy changes(&FInput, &TFloatInput::OnChangeValue);
    FInput.findChild<QToolButton*>(QStringLiteral("BtnUp"))->click();
    EXPECT_EQ(FInput.GetText(), QStringLiteral("310,0"));
    FInput.findChild<QToolButton*>(QStringLiteral("BtnUp"))->click();  // at the end: no change
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClick(FInput.Edit(), Qt::Key_Down);
    EXPECT_EQ(FInput.GetText(), QStringLiteral("309,0"));
    QTest::keyClick(FInput.Edit(), Qt::Key_Escape);
    EXPECT_EQ(FInput.GetText(), QStringLiteral("309,5"));  // the value set last
}

TEST_F(FloatInputTest, AValueOutOfRangeIsReportedWithTheTextsTheEditShows)
{
    QSignalSpy errors(&FInput, &TFloatInput::OnRangeError);
    FInput.Edit()->setText(QStringLiteral("49,94"));
    EXPECT_FALSE(FInput.ValidateText());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][1].toString(), QStringLiteral("50,0"));
    EXPECT_EQ(errors[0][2].toString(), QStringLiteral("310,0"));
    EXPECT_EQ(errors[0][3].toString(), QStringLiteral("49,9"));
    EXPECT_FALSE(ValidateActiveInput(FInput.Edit()));
    FInput.Edit()->setText(QStringLiteral("50"));
    EXPECT_TRUE(ValidateActiveInput(FInput.Edit()));
    EXPECT_TRUE(ValidateActiveInput(nullptr));
    QSignalSpy accepted(&FInput, &TFloatInput::OnChangeValue);
    QTest::keyClick(FInput.Edit(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    FInput.Edit()->setText(QStringLiteral("70"));
    QTest::keyClick(FInput.Edit(), Qt::Key_Escape);
    EXPECT_EQ(FInput.GetText(), QStringLiteral("50,0"));  // Return accepted 50
    EXPECT_EQ(errors.count(), 2);
}

}  // namespace
