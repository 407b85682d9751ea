// The program with a ZMD 2 database installed: found at start, chosen as
// the data source with its radio button, its medium shown by a text field.

#include "lib/gui/DataFolders.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "media/DataID.h"
#include "media/Zmd2Import.h"
#include "media/ZmdImport.h"
#include "media/tests/fixtures/ZmdDatabase.h"
#include "model/FeldFactory.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"

#include "shell/tests/MainWindowTestBase.h"
#include "shell/tests/TitleField.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test starts with a ZMD 2 database in FHome but no running program. Start is left to the
// test because the database is looked for at start, and the options have to be written before it
// as well: WriteQuietOptions first, then Start.
class ZmdDatenQuelleTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        InitBasics();
        SetDataRoot();
        ResetZmd();
        ResetZmd2();
        ZmdFixture::WriteZmd2(FHome);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base fixture is torn down first, and the database readers are
        // reset and the tables closed after it.
        TMainWindowTest::TearDown();
        ResetZmd2();
        ResetZmd();
        CloseAllTables();
    }
};

TEST_F(ZmdDatenQuelleTest, TheUserPicksTheDatabaseAndSeesItsMedium)
{
    WriteQuietOptions();
    Start();
    const TVerbindungen& v = MediaContext().Verbindung;
    EXPECT_TRUE(v.gZMD2Aktiv);
    EXPECT_TRUE(v.gZMD2Geladen);
    EXPECT_TRUE(v.gZMDVorhanden);
    EXPECT_FALSE(v.gZMD1Aktiv);
    QRadioButton* zmd = Control<QRadioButton>("RBDQ_ZMD");
    ASSERT_TRUE(zmd->isEnabled());
    // Finding a database does not choose it; the file stays the source until the click. The title
    // field is added before that click, so its text below shows that a change of source reaches a
    // field already in the layout.
    EXPECT_EQ(MediaContext().Medium.gDatenQuelle, dqKassFile);
    TFeldText& title = AddTitleField();

    QTest::mouseClick(zmd, Qt::LeftButton);
    EXPECT_TRUE(zmd->isChecked());
    EXPECT_EQ(MediaContext().Medium.gDatenQuelle, dqZmd);
    ASSERT_NE(MediaContext().Medium.gAktKass, nullptr);
    EXPECT_EQ(ZmdKassText(MediaContext().Medium.gAktKass), QStringLiteral("A-007"));
    EXPECT_EQ(title.GetText(0), QStringLiteral("Urlaub\n\r1999"));
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 3);
    End();

    // The medium remembered in the options and the source come back at the next start.
    WriteQuietOptions(QStringLiteral("Daten-Quelle=2\r\nZMD-Kass-Nr=4\r\n"));
    Start();
    EXPECT_TRUE(Control<QRadioButton>("RBDQ_ZMD")->isChecked());
    ASSERT_NE(MediaContext().Medium.gAktKass, nullptr);
    // The options keep LfdNr, not the number a user sees: ZMD-Kass-Nr=4 brings back the medium
    // titled Tatort, shown as A-008 in the navigation tests.
    EXPECT_EQ(MediaContext().Medium.gAktKass->LfdNr, 4);
    EXPECT_EQ(AddTitleField().GetText(0), QStringLiteral("Tatort"));
}

// Works the navigation controls as a user would. The database holds A-007, A-008, A-009 and B-001,
// so the tests have one prefix with a middle medium and one with a single medium.
class ZmdNavigationTest : public ZmdDatenQuelleTest {
protected:
    QString Shown() const { return ZmdKassText(MediaContext().Medium.gAktKass); }
    // The six step buttons, enabled or not: first, first of the prefix,
    // prior, next, last of the prefix, last.
    std::string Buttons() const
    {
        // One digit per button in the order above: 000111 means the three backward steps are off
        // and the three forward steps on, as on the first medium.
        std::string state;
        for (const char* name : {"BtnKassNrFirst", "BtnKassPraeFirst", "BtnKassNrPrior", "BtnKassNrNext",
                                 "BtnKassPraeLast", "BtnKassNrLast"}) {
            state += Control<QWidget>(name)->isEnabled() ? '1' : '0';
        }
        return state;
    }
    void Step(const char* button) { QTest::mouseClick(Control<TImgSpeedBtn>(button), Qt::LeftButton); }
    // The prefix is set before the number, as the number is to be looked up within it. Without
    // clear() the typed digits would join the number already shown.
    void Type(const char* prefix, const char* number)
    {
        auto* combo = Control<QComboBox>("CBKassPraefix");
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(prefix)));
        auto* edit = Control<QLineEdit>("EdtKassNr");
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(number));
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

// The media of the database in number order, B-001.
TEST_F(ZmdNavigationTest, TheUserStepsThroughTheMediaByNumberAndPrefix)
{
    WriteQuietOptions();
    Start();
    EXPECT_TRUE(Control<QWidget>("PnDQDatei")->isEnabled());
    EXPECT_FALSE(Control<QWidget>("PnDQProgs")->isEnabled());
    TFeldText& title = AddTitleField();
    QTest::mouseClick(Control<QRadioButton>("RBDQ_ZMD"), Qt::LeftButton);
    EXPECT_TRUE(Action("MIDQ_ZMD")->isChecked());
    EXPECT_FALSE(Action("MIDQ_Datei")->isChecked());
    EXPECT_FALSE(Control<QWidget>("PnDQDatei")->isEnabled());
    EXPECT_TRUE(Control<QWidget>("PnDQProgs")->isEnabled());
    auto* combo = Control<QComboBox>("CBKassPraefix");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("B"));
    EXPECT_EQ(Control<QLabel>("LbKassTrenner")->text(), QStringLiteral("-"));
    EXPECT_EQ(Control<QLineEdit>("EdtKassNr")->maxLength(), 7);
    EXPECT_EQ(HelpContextOf(*Control<QWidget>("RGBDatenQuelle")), 111);

    // Each row starts where the row before it ended, so their order matters. The first has no
    // button and checks the state right after the source is chosen. A-009 gives 111101, being the
    // last of its prefix but not of the database. B-001 gives 101000: it is alone in its prefix
    // and last of all, which leaves the steps to the first and the prior medium.
    const struct {
        const char* Button;
        const char* Shown;
        const char* Edit;
        std::string Buttons;
    } steps[] = {
        {nullptr, "A-007", "7", "000111"},           {"BtnKassNrNext", "A-008", "8", "111111"},
        {"BtnKassPraeLast", "A-009", "9", "111101"}, {"BtnKassNrNext", "B-001", "1", "101000"},
        {"BtnKassNrPrior", "A-009", "9", "111101"},  {"BtnKassPraeFirst", "A-007", "7", "000111"},
        {"BtnKassNrLast", "B-001", "1", "101000"},   {"BtnKassNrFirst", "A-007", "7", "000111"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Shown);
        if (step.Button) {
            Step(step.Button);
        }
        EXPECT_EQ(Shown().toStdString(), step.Shown);
        EXPECT_EQ(Control<QLineEdit>("EdtKassNr")->text().toStdString(), step.Edit);
        EXPECT_EQ(combo->currentText(), Shown().left(1));
        EXPECT_EQ(Buttons(), step.Buttons);
        // The layout has to follow each step too, by the medium's LfdNr.
        EXPECT_EQ(DocState().gLayoutCover->DatenQuelleNr, MediaContext().Medium.gAktKass->LfdNr);
    }
    EXPECT_EQ(title.GetText(0), QStringLiteral("Urlaub\n\r1999"));

    // Typed numbers: the nearest medium of the prefix.
    const struct {
        const char* Prefix;
        const char* Number;
        const char* Shown;
    } typed[] = {{"A", "8", "A-008"}, {"A", "99", "A-009"}, {"B", "1", "B-001"}, {"A", "1", "A-007"}};
    // The search stays within the prefix and stops at its ends: 99 gives A-009, not B-001, and 1
    // gives A-007 although B-001 carries that number.
    for (const auto& t : typed) {
        SCOPED_TRACE(std::string(t.Prefix) + t.Number);
        Type(t.Prefix, t.Number);
        EXPECT_EQ(Shown().toStdString(), t.Shown);
    }
    // Leaves A-008 in use. A first choice of the source starts on A-007, so the return to A-008
    // below shows that the medium was remembered.
    Type("A", "8");
    EXPECT_EQ(title.GetText(0), QStringLiteral("Tatort"));

    // The file source and back: the same medium of the database again.
    QTest::mouseClick(Control<QRadioButton>("RBDQDatei"), Qt::LeftButton);
    EXPECT_EQ(MediaContext().Medium.gDatenQuelle, dqKassFile);
    EXPECT_EQ(MediaContext().Medium.gAktKass, nullptr);
    EXPECT_TRUE(Action("MIDQ_Datei")->isChecked());
    EXPECT_TRUE(Control<QWidget>("PnDQDatei")->isEnabled());
    EXPECT_FALSE(Control<QWidget>("PnDQProgs")->isEnabled());
    EXPECT_TRUE(title.GetText(0).isEmpty()) << title.GetText(0).toStdString();  // no file open
    Action("MIDQ_ZMD")->trigger();
    EXPECT_TRUE(Control<QRadioButton>("RBDQ_ZMD")->isChecked());
    EXPECT_EQ(Shown(), QStringLiteral("A-008"));
    EXPECT_EQ(title.GetText(0), QStringLiteral("Tatort"));
}

// In the number edit the step keys step through the media, with Shift to
// the ends and with Ctrl to the ends of the prefix; they never move, resize
// or reorder the selected field.
TEST_F(ZmdNavigationTest, TheStepKeysOfTheNumberEditNeverEditFields)
{
    WriteQuietOptions();
    Start();
    QTest::mouseClick(Control<QRadioButton>("RBDQ_ZMD"), Qt::LeftButton);
    TFeldText& selected = AddTitleField();
    // The second field makes a change of order visible: moved up by one, the selected field would
    // go from index 0 to 1.
    AddTitleField();
    DocState().gAktFeld = &selected;
    selected.SetSelected(true);
    DocState().gSelection = {&selected};
    const TRect before = selected.DisplayRect;
    auto* edit = Control<QLineEdit>("EdtKassNr");
    // Keyboard focus takes effect in an active window, so activation is awaited before setFocus.
    FMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMain.get()));
    edit->setFocus();

    // These rows build on each other too, starting from A-007. Up and PageUp go to higher numbers,
    // Down and PageDown to lower ones. PageDown on A-007 stays there, and Left or Right with a
    // modifier leaves the medium as it is.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Shown;
    } keys[] = {{Qt::Key_Up, Qt::NoModifier, "A-008"},
                {Qt::Key_PageUp, Qt::NoModifier, "A-009"},
                {Qt::Key_Down, Qt::NoModifier, "A-008"},
                {Qt::Key_Up, Qt::ShiftModifier, "B-001"},
                {Qt::Key_Down, Qt::ShiftModifier, "A-007"},
                {Qt::Key_PageUp, Qt::ShiftModifier, "B-001"},
                {Qt::Key_PageDown, Qt::ShiftModifier, "A-007"},
                {Qt::Key_Up, Qt::ControlModifier, "A-009"},
                {Qt::Key_PageDown, Qt::ControlModifier, "A-007"},
                {Qt::Key_PageDown, Qt::NoModifier, "A-007"},
                {Qt::Key_Left, Qt::ShiftModifier, "A-007"},
                {Qt::Key_Right, Qt::ControlModifier, "A-007"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(k.Shown) + " " + QKeySequence(k.Key | k.Modifiers).toString().toStdString());
        QTest::keyClick(edit, k.Key, k.Modifiers);
        EXPECT_EQ(Shown().toStdString(), k.Shown);
        EXPECT_EQ(DocState().gFelder->IndexOf(&selected), 0);
        EXPECT_EQ(selected.DisplayRect, before);
        // Checked after each key, so a change that a later key takes back is still noticed.
        EXPECT_FALSE(DocState().gModified);
    }
    EXPECT_EQ(UndoStepCount(), 0);
}

}  // namespace
