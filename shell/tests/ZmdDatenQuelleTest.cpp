// The program with a ZMD 2 database installed: found at start, chosen as
// the data source with its radio button, its medium shown by a text field.

#include "lib/gui/DataFolders.h"
#include "media/DataID.h"
#include "media/Zmd2Import.h"
#include "media/ZmdImport.h"
#include "media/tests/fixtures/ZmdDatabase.h"
#include "model/FeldFactory.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"

#include "shell/tests/MainWindowTestBase.h"
#include "shell/tests/TitleField.h"

#include <QRadioButton>
#include <QTest>

namespace {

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
    EXPECT_EQ(MediaContext().Medium.gAktKass->LfdNr, 4);
    EXPECT_EQ(AddTitleField().GetText(0), QStringLiteral("Tatort"));
}

}  // namespace
