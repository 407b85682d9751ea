/*
 * Checks where forms are put on the screen: centred on the main form, placed by a position kind
 * with its fallbacks, and restored from saved values. The main form is set for the whole program
 * through SetMainForm, so the fixture clears it after each test. The registry test stands apart
 * from the fixture and sets up its own store before it writes and reads a placement.
 */
#include "lib/widgets/FormPlace.h"

#include "lib/gui/MyRegistry.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class FormPlaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The main form and FForm's 200 by 100 give the position expected below: 100 + (400 - 200)
        // / 2 = 200 and 120 + (300 - 100) / 2 = 220.
        FMain.setGeometry(100, 120, 400, 300);
        FForm.resize(200, 100);
    }
    void TearDown() override { SetMainForm(nullptr); }

    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }
    // Written for a form of 200 by 100; a test must give the form that size before it compares.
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

    // The call above enlarged the form to the screen, so its size has to be set back first.
    FForm.resize(200, 100);
    SetMainForm(&FMain);
    CenterFormOnMainForm(FForm);
    EXPECT_EQ(FForm.pos(), QPoint(200, 220));
    EXPECT_EQ(FForm.size(), QSize(200, 100));

    SetMainForm(nullptr);
    // A fixed size makes the form not sizeable; it then keeps its size and is centred on the
    // screen.
    FForm.setFixedSize(200, 100);
    CenterFormOnMainForm(FForm);
    EXPECT_EQ(FForm.size(), QSize(200, 100));
    EXPECT_EQ(FForm.pos(), CentredOn(Screen()));
}

TEST_F(FormPlaceTest, PlaceFormAndItsFallbacks)
{
    // A spot that no centring yields, so a call that moves nothing can be told from one that
    // centres.
    FForm.move(7, 8);
    PlaceForm(FForm, poDefault);
    EXPECT_EQ(FForm.pos(), QPoint(7, 8));
    PlaceForm(FForm, poScreenCenter);
    EXPECT_EQ(FForm.pos(), CentredOn(Screen()));

    // Without owner, active form and main form every kind ends on the screen.
    for (TDlgPos pos : {poAppCenter, poParentCenter, poActiveCenter}) {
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
    // The owner now wins over the main form, which is still set: y is (500 - 100) / 2 = 200, where
    // the main form would give 220.
    PlaceForm(dialog, poParentCenter);
    EXPECT_EQ(dialog.pos(), QPoint(200, 200));
}

TEST(RegFormPlacementTest, RestoresFromTheStatusKey)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("registry"));
    // Set before InitMyRegistry, so that the registry is started on the temporary folder.
    setenv("ZKX_REGISTRY_DIR", QFile::encodeName(folder).constData(), 1);
    InitMyRegistry();
    gRegistry.SetRootKey(HKEY_CURRENT_USER);
    gRegistryBaseKey = QStringLiteral("Software\\K+M Zorbel\\ZKX3");
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(gRegistryBaseKey + QStringLiteral("\\Status\\FrmMain"), true));
        reg.WriteInteger(QStringLiteral("WinState"), 1);
        reg.WriteInteger(QStringLiteral("WinLeft"), 20);
        reg.WriteInteger(QStringLiteral("WinTop"), 30);
        reg.WriteInteger(QStringLiteral("WinHeight"), 250);
        reg.WriteInteger(QStringLiteral("WinWidth"), 400);
    }
    QWidget form;
    // The object name matches the last part of the key written above; that is how the form's
    // values are found.
    form.setObjectName(QStringLiteral("FrmMain"));
    form.resize(300, 200);
    RegRestoreFormPlacement(form);
    unsetenv("ZKX_REGISTRY_DIR");
    // The saved values replace the size of 300 by 200. QRect takes the width before the height,
    // the other way round from the order of writing.
    EXPECT_EQ(form.geometry(), QRect(20, 30, 400, 250));
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);  // minimised opens normal
}
