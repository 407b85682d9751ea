/*
 * Checks where forms are placed relative to the screen, the main form and an owner. The fixture
 * gives each test a main form of 400 x 300 at (100, 120) and a form of 200 x 100, but a test has
 * to register the main form itself.
 */
#include "lib/FormPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class FormPlaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        FMain.setGeometry(100, 120, 400, 300);
        FForm.resize(200, 100);
    }
    // The registered main form is a member of the fixture, so it is unregistered before that
    // member is destroyed.
    void TearDown() override { SetMainForm(nullptr); }

    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }
    QPoint CentredOn(const QRect& other) const
    {
        return QPoint(other.left() + (other.width() - 200) / 2, other.top() + (other.height() - 100) / 2);
    }

    QWidget FMain;
    QWidget FForm;
};

}  // namespace

TEST_F(FormPlaceTest, CenterFormOnMainForm)
{
    ASSERT_GE(Screen().width(), 700);
    CenterFormOnMainForm(FForm);  // no main form: on the screen, a sizeable form at the screen's size
    EXPECT_EQ(FForm.size(), Screen().size());
    EXPECT_EQ(FForm.pos(), Screen().topLeft());

    // The call above enlarged the form to the screen, so its size is set back.
    FForm.resize(200, 100);
    SetMainForm(&FMain);
    CenterFormOnMainForm(FForm);
    // 100 + (400 - 200) / 2 = 200 and 120 + (300 - 100) / 2 = 220.
    EXPECT_EQ(FForm.pos(), QPoint(200, 220));
    EXPECT_EQ(FForm.size(), QSize(200, 100));

    SetMainForm(nullptr);
    // A fixed size makes the form not sizeable, so it is centred and keeps its size.
    FForm.setFixedSize(200, 100);
    CenterFormOnMainForm(FForm);
    EXPECT_EQ(FForm.size(), QSize(200, 100));
    EXPECT_EQ(FForm.pos(), CentredOn(Screen()));
}

TEST_F(FormPlaceTest, PlaceFormAndItsFallbacks)
{
    FForm.move(7, 8);
    PlaceForm(FForm, poDefault);
    EXPECT_EQ(FForm.pos(), QPoint(7, 8));
    PlaceForm(FForm, poScreenCenter);
    EXPECT_EQ(FForm.pos(), CentredOn(Screen()));

    // Without owner, active form and main form every kind ends on the screen.
    for (TDlgPos pos : {poAppCenter, poParentCenter, poActiveCenter}) {
        // Moved away each time, so that a call which does nothing can't pass on the position left
        // by the previous one.
        FForm.move(7, 8);
        PlaceForm(FForm, pos);
        EXPECT_EQ(FForm.pos(), CentredOn(Screen())) << pos;
    }
    SetMainForm(&FMain);
    for (TDlgPos pos : {poAppCenter, poParentCenter, poActiveCenter}) {
        FForm.move(7, 8);
        PlaceForm(FForm, pos);
        EXPECT_EQ(FForm.pos(), QPoint(200, 220)) << pos;
    }
    QWidget owner;
    owner.setGeometry(0, 0, 600, 500);
    QWidget dialog(&owner, Qt::Dialog);
    dialog.resize(200, 100);
    PlaceForm(dialog, poParentCenter);
    // The main form is still registered and would give (200, 220), so the y value shows that the
    // owner comes first.
    EXPECT_EQ(dialog.pos(), QPoint(200, 200));
}
