/*
 * Checks the product constants, backup names and connection flags that ResetMediaContext puts in
 * place.
 */
#include "lib/gui/DataFolders.h"
#include "media/MediaContext.h"

#include <gtest/gtest.h>

namespace {

TEST(Produkt, ConstantsSetAtStart)
{
    ResetMediaContext();
    const TProduktKonstanten& p = MediaContext().Produkt;
    EXPECT_EQ(p.gLayoutVersion, 12);
    EXPECT_EQ(p.gProduktTitel, QStringLiteral("Zorbel`s Schubera"));
    // Index 6 follows the six letters of Zorbel: the character is a grave accent, not an
    // apostrophe.
    EXPECT_EQ(p.gProduktTitel[6].unicode(), 0x60);
    EXPECT_EQ(p.gProduktKuerzel, QStringLiteral("ZKX"));
    EXPECT_EQ(p.gVersionMajor, 3);
    EXPECT_EQ(p.gVersionMinor, 16);
    EXPECT_EQ(p.gVersionText, QStringLiteral("3.16"));
    EXPECT_EQ(p.gTitelVersion, QStringLiteral("Zorbel`s Schubera 3.16"));
    EXPECT_EQ(p.gProduktNr, 9);
    EXPECT_FALSE(p.gCopyright.isEmpty());
    EXPECT_EQ(p.gOptionsFile, gLocalDataPath + QStringLiteral("ZKX.opt"));
    // The minor number is padded to two digits, so 5 becomes 05 while 16 stays as it is.
    EXPECT_EQ(VersionText(3, 5), QStringLiteral("3.05"));

    const TShellVariablen& shell = MediaContext().Shell;
    EXPECT_EQ(shell.gBackupSuffix, QStringLiteral("ZKX"));
    EXPECT_EQ(shell.gBackupFilter, QStringLiteral("ZKX-Backup-Datei|*.ZKX"));
    EXPECT_FALSE(shell.gBackupFileListProc);
}

TEST(Produkt, ResetClearsTheConnectionFlags)
{
    TVerbindungen& v = MediaContext().Verbindung;
    v.gZFL5Geladen = v.gZMDVorhanden = v.gZMD1Aktiv = true;
    ResetMediaContext();
    // Three flags were raised, and all ten are checked. The context is asked again, so the check
    // does not rest on the reference taken before the reset.
    const TVerbindungen& fresh = MediaContext().Verbindung;
    for (const bool flag :
         {fresh.gZFL4Geladen, fresh.gZFL5Geladen, fresh.gZMD1Geladen, fresh.gZMD2Geladen, fresh.gZFLVorhanden,
          fresh.gZMDVorhanden, fresh.gZFL4Aktiv, fresh.gZFL5Aktiv, fresh.gZMD1Aktiv, fresh.gZMD2Aktiv}) {
        EXPECT_FALSE(flag);
    }
}

}  // namespace
