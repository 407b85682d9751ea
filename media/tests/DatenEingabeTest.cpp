/*
 * Drives the data entry for a medium without its window: the tests fill MediaContext(), create a
 * TDatenEingabe, edit recordings and save. The constructor's flag chooses between a new medium
 * with one empty recording and the recordings of the current medium. Select picks the shown
 * record, and Uebernehmen writes an edited page back to it. Saving takes two calls with the same
 * texts: Pruefen checks the number and puts the questions, and Speichern follows only after it has
 * returned true.
 */
#include "media/AufnInfoText.h"
#include "media/DatenEingabe.h"
#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

class DatenEingabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMediaContext();
        folder = TestEnvironment::makeTempDir(QStringLiteral("eingabe")) + QLatin1Char('/');
        MediaContext().Shell.gKassPfad = folder;
    }

    // The current medium A-007 with Count recordings titled "1", "2", ...
    static void setMedium(int count)
    {
        TAktMedium& medium = MediaContext().Medium;
        medium.gKassPraefix = QStringLiteral("A");
        medium.gKassTrenner = QStringLiteral("-");
        medium.gKassZiffern = QStringLiteral("007");
        medium.gAufnCount = count;
        // Runs over all slots and not just the first count, so titles of an earlier, longer medium
        // are cleared when a test calls this in a loop. Fields other than the title keep their
        // values.
        for (int i = 0; i < MaxAufnCount; ++i) {
            medium.gAufnInfos[i].Titel = i < count ? QString::number(i + 1) : QString();
        }
    }

    static std::vector<QString> titles(const TDatenEingabe& eingabe)
    {
        std::vector<QString> shown;
        for (int i = 0; i < eingabe.Count(); ++i) {
            shown.push_back(eingabe.Aufn(i).Titel);
        }
        return shown;
    }

    // The separator is a dash even with an empty prefix, but it then does not show in the number:
    // "" and "../1" make "../1", while "A/" and "1" make "A/-1".
    static TKassTexte number(const char* praefix, const char* ziffern)
    {
        TKassTexte texte;
        texte.Praefix = QString::fromUtf8(praefix);
        texte.Trenner = QStringLiteral("-");
        texte.Ziffern = QString::fromUtf8(ziffern);
        return texte;
    }

    bool exists(const char* name) const { return QFile::exists(folder + QString::fromUtf8(name)); }

    // Questions that record what was asked and answer as told.
    struct TAntworten {
        bool NeueNummer = true;
        bool Ueberschreiben = true;
        std::vector<QStringList> Gefragt;

        // The callbacks point to this object, so it has to outlive them; a temporary lasts just
        // long enough for the one Pruefen call it is passed to. Answers are read when the question
        // is put, so a test can change them between two calls. A record starts with the name of
        // the question, followed by its arguments.
        TDatenEingabeFragen Fragen()
        {
            return {[this](const QString& neu, const QString& alt) {
                        Gefragt.push_back({QStringLiteral("NeueNummer"), neu, alt});
                        return NeueNummer;
                    },
                    [this](const QString& nummer) {
                        Gefragt.push_back({QStringLiteral("Ueberschreiben"), nummer});
                        return Ueberschreiben;
                    },
                    [this](const QString& nummer) {
                        Gefragt.push_back({QStringLiteral("UngueltigeNummer"), nummer});
                    }};
        }
    };

    QString folder;
};

TEST_F(DatenEingabe, ANewMediumWithOnlyDigitsWritesItsFileWithOneRecording)
{
    setMedium(3);  // what was shown before plays no part
    TDatenEingabe eingabe(true);
    EXPECT_EQ(eingabe.Count(), 1);
    EXPECT_EQ(eingabe.Aufn(0), TAufnInfo());
    TAntworten antworten;
    ASSERT_TRUE(eingabe.Pruefen(number("", "7"), antworten.Fragen()));
    EXPECT_TRUE(antworten.Gefragt.empty());
    eingabe.Speichern(number("", "7"));

    // The file name is made of K_, prefix, digits and .kxd without the separator: K_7.kxd here,
    // K_A007.kxd for A-007.
    EXPECT_TRUE(exists("K_7.kxd"));
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_7.kxd"));
    // After the reset the values below can only come from the file, not from memory. The folder
    // path is part of the context and has to be set again.
    ResetMediaContext();
    MediaContext().Shell.gKassPfad = folder;
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_7.kxd")));
    EXPECT_EQ(MediaContext().Medium.gKassZiffern, QStringLiteral("7"));
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 1);
}

TEST_F(DatenEingabe, MovingTheShownRecordShiftsTheOthersAndKeepsItsEdits)
{
    // The menu tag counts positions from 1, Select and Index count from 0. In the second case
    // record 0 is taken out, which leaves 2 3 4 5, and put back at index 3 - 1 = 2, which gives 2
    // 3 1 4 5. ReihenfolgeLetzte stands for the end whatever the count.
    const struct {
        int from;  // 0-based
        int tag;   // the order menu's item
        std::vector<const char*> order;
    } cases[] = {
        {2, 1, {"3 neu", "1", "2", "4", "5"}},
        {0, 3, {"2", "3", "1 neu", "4", "5"}},
        {1, ReihenfolgeLetzte, {"1", "3", "4", "5", "2 neu"}},
        {4, 2, {"1", "5 neu", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        setMedium(5);
        TDatenEingabe eingabe(false);
        eingabe.Select(c.from);
        TAufnInfo seite = eingabe.Aufn(c.from);
        seite.Titel += QStringLiteral(" neu");
        // The edit has to be taken over before the move: seite is only a copy, and MoveTo shifts
        // the record held by the entry.
        eingabe.Uebernehmen(seite);
        eingabe.MoveTo(c.tag);
        std::vector<QString> expected;
        for (const char* title : c.order) {
            expected.push_back(QString::fromUtf8(title));
        }
        EXPECT_EQ(titles(eingabe), expected) << c.from << " to " << c.tag;
        const int target = c.tag == ReihenfolgeLetzte ? 4 : c.tag - 1;
        EXPECT_EQ(eingabe.Index(), target);
    }
}

TEST_F(DatenEingabe, RemovingRecordings)
{
    setMedium(3);
    TDatenEingabe eingabe(false);
    eingabe.Select(1);
    eingabe.Remove();
    EXPECT_EQ(titles(eingabe), (std::vector<QString>{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(eingabe.Index(), 1);  // the former third recording on the second tab
    eingabe.Remove();               // the last: the one before it is shown
    EXPECT_EQ(titles(eingabe), (std::vector<QString>{QStringLiteral("1")}));
    EXPECT_EQ(eingabe.Index(), 0);
    eingabe.Remove();  // the only one stays, emptied
    EXPECT_EQ(eingabe.Count(), 1);
    EXPECT_EQ(eingabe.Aufn(0), TAufnInfo());
    eingabe.Add();  // a removed record does not come back
    EXPECT_EQ(eingabe.Aufn(1), TAufnInfo());
}

TEST_F(DatenEingabe, AddingStopsAtFifteenWhileAMediumOfSixteenKeepsThem)
{
    TDatenEingabe neu(true);
    // Before pass i the entry holds i recordings, so pass 14 adds the fifteenth. From i = 15 on
    // CanAdd is false and Add does nothing, even though it is still called.
    for (int i = 1; i < 20; ++i) {
        EXPECT_EQ(neu.CanAdd(), i < 15) << i;
        neu.Add();
    }
    EXPECT_EQ(neu.Count(), 15);
    EXPECT_EQ(neu.Index(), 14);

    setMedium(16);
    // Fifteen limits adding, not loading: a medium that already has sixteen recordings is taken
    // over and saved whole, down to the last one.
    TDatenEingabe voll(false);
    EXPECT_EQ(voll.Count(), 16);
    EXPECT_FALSE(voll.CanAdd());
    voll.Add();
    EXPECT_EQ(voll.Count(), 16);
    ASSERT_TRUE(voll.Pruefen(number("A", "007"), TAntworten().Fragen()));
    voll.Speichern(number("A", "007"));
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_A007.kxd")));
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 16);
    EXPECT_EQ(MediaContext().Medium.gAufnInfos[15].Titel, QStringLiteral("16"));
}

TEST_F(DatenEingabe, TheOrderMenuOffersThePositionsBeforeTheLastButNotTheShownOne)
{
    // Numbers stand for positions before the last, ReihenfolgeLetzte for the last, and the shown
    // record's own position is left out. With five recordings and the third shown, this leaves 1,
    // 2, 4 and the last. With sixteen the numbers end at 14, so position 15 has no entry of its
    // own.
    const struct {
        int count;
        int shown;
        std::vector<int> visible;
    } cases[] = {
        {5, 2, {1, 2, 4, ReihenfolgeLetzte}},
        {5, 4, {1, 2, 3, 4}},
        {5, 0, {2, 3, 4, ReihenfolgeLetzte}},
        {16, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, ReihenfolgeLetzte}},
        {1, 0, {}},
    };
    for (const auto& c : cases) {
        setMedium(c.count);
        TDatenEingabe eingabe(false);
        eingabe.Select(c.shown);
        EXPECT_EQ(eingabe.CanReorder(), c.count > 1);
        std::vector<int> visible;
        for (int tag = 1; tag <= ReihenfolgeLetzte; ++tag) {
            if (eingabe.OrderItemVisible(tag)) {
                visible.push_back(tag);
            }
        }
        EXPECT_EQ(visible, c.visible) << c.count << " " << c.shown;
    }
}

TEST_F(DatenEingabe, ANewPrefixAsksAndWritesANewFileBesideTheOldOne)
{
    setMedium(2);
    WriteKassFile();
    MediaContext().Shell.gDatKassNr = QStringLiteral("K_A007.kxd");
    // The lambda returns a value, so it has to use EXPECT; ASSERT returns without one and would
    // not compile there. The bytes are kept to show after saving that the old file is untouched.
    const QByteArray old = [&] {
        QFile file(folder + QStringLiteral("K_A007.kxd"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();

    TDatenEingabe eingabe(false);
    TAntworten antworten;
    antworten.NeueNummer = false;
    EXPECT_FALSE(eingabe.Pruefen(number("B", "007"), antworten.Fragen()));
    ASSERT_EQ(antworten.Gefragt.size(), 1u);
    EXPECT_EQ(antworten.Gefragt[0],
              (QStringList{QStringLiteral("NeueNummer"), QStringLiteral("B-007"), QStringLiteral("A-007")}));
    EXPECT_FALSE(exists("K_B007.kxd"));

    antworten.NeueNummer = true;
    ASSERT_TRUE(eingabe.Pruefen(number("B", "007"), antworten.Fragen()));
    eingabe.Speichern(number("B", "007"));
    EXPECT_TRUE(exists("K_B007.kxd"));
    QFile kept(folder + QStringLiteral("K_A007.kxd"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_B007.kxd"));
    EXPECT_EQ(MediaContext().Medium.gKassPraefix, QStringLiteral("B"));
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 2);
}

TEST_F(DatenEingabe, AnUnchangedNumberRewritesItsFileWithoutAsking)
{
    setMedium(1);
    WriteKassFile();
    MediaContext().Shell.gDatKassNr = QStringLiteral("Umbenannt.kxd");
    TDatenEingabe eingabe(false);
    TAntworten antworten;
    // Blanks around prefix and digits do not change the number.
    ASSERT_TRUE(eingabe.Pruefen(number(" A", "007 "), antworten.Fragen()));
    // K_A007.kxd already exists, yet no question about overwriting may come, because the medium
    // would merely replace its own file.
    EXPECT_TRUE(antworten.Gefragt.empty());
    TKassTexte texte = number("A", "007");
    texte.Titel = QStringLiteral("Neu");
    eingabe.Speichern(texte);
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("Umbenannt.kxd"));
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_A007.kxd")));
    EXPECT_EQ(MediaContext().Medium.gKassTitel, QStringLiteral("Neu"));
}

// Overwriting the file of another medium makes it the open file, for a new
// medium and for a renumbered one alike; "&Ändern" keeps the entry open.
TEST_F(DatenEingabe, AnOverwrittenFileBecomesTheOpenOne)
{
    for (const bool neu : {true, false}) {
        setMedium(1);
        // Writes A-008 first and A-007 last, so the context ends with A-007 as the current medium
        // while a file for A-008 is already in the way.
        MediaContext().Medium.gKassZiffern = QStringLiteral("008");
        WriteKassFile();
        MediaContext().Medium.gKassZiffern = QStringLiteral("007");
        WriteKassFile();
        MediaContext().Shell.gDatKassNr = QStringLiteral("K_A007.kxd");

        TDatenEingabe eingabe(neu);
        TAntworten antworten;
        antworten.Ueberschreiben = false;
        EXPECT_FALSE(eingabe.Pruefen(number("A", "008"), antworten.Fragen()));
        ASSERT_FALSE(antworten.Gefragt.empty());
        // Looks at the last question, because a renumbered medium is asked about its new number
        // first.
        EXPECT_EQ(antworten.Gefragt.back(),
                  (QStringList{QStringLiteral("Ueberschreiben"), QStringLiteral("A-008")}));
        antworten.Ueberschreiben = true;
        ASSERT_TRUE(eingabe.Pruefen(number("A", "008"), antworten.Fragen()));
        TKassTexte texte = number("A", "008");
        texte.Titel = QStringLiteral("Ersetzt");
        eingabe.Speichern(texte);
        EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_A008.kxd")) << neu;
        ASSERT_TRUE(ReadKassFile(MediaContext().Shell.gDatKassNr));
        EXPECT_EQ(MediaContext().Medium.gKassTitel, QStringLiteral("Ersetzt"));
    }
}

TEST_F(DatenEingabe, NumbersThatMakeNoBareFileNameAreRefusedWithAMessage)
{
    // In "A." and ".7" neither part holds two dots, but the file name leaves out the separator, so
    // K_A..7.kxd would hold them. The check therefore has to cover the joined name and not just
    // the parts. The message shows the number with its separator.
    const struct {
        const char* praefix;
        const char* ziffern;
        const char* nummer;
    } cases[] = {
        {"A/", "1", "A/-1"}, {"", "../1", "../1"},  {"A", "..\\1", "A-..\\1"},
        {"..", "7", "..-7"}, {"A.", ".7", "A.-.7"}, {"A", "7\t8", "A-7\t8"},
    };
    for (const bool neu : {true, false}) {
        for (const auto& c : cases) {
            setMedium(1);
            TDatenEingabe eingabe(neu);
            TAntworten antworten;
            EXPECT_FALSE(eingabe.Pruefen(number(c.praefix, c.ziffern), antworten.Fragen())) << c.nummer;
            // A refused number gives the message alone; neither of the two questions may come with
            // it.
            ASSERT_EQ(antworten.Gefragt.size(), 1u) << c.nummer;
            EXPECT_EQ(antworten.Gefragt[0],
                      (QStringList{QStringLiteral("UngueltigeNummer"), QString::fromUtf8(c.nummer)}));
        }
    }
    EXPECT_TRUE(QDir(folder).isEmpty());
    // Writing refuses such a number, too.
    MediaContext().Medium.gKassPraefix = QStringLiteral("..");
    EXPECT_THROW(WriteKassFile(), EKassFileError);
}

TEST_F(DatenEingabe, ThePageIsTakenOverTrimmedWithItsSummaries)
{
    setMedium(1);
    // The page leaves Stamm empty. Uebernehmen must not assign the page as a whole, since that
    // would wipe this value.
    MediaContext().Medium.gAufnInfos[0].Stamm = QStringLiteral("aus der Datenbank");
    TDatenEingabe eingabe(false);
    TAufnInfo seite;
    seite.Titel = QStringLiteral("  Titel\t");
    seite.PersText[2] = QStringLiteral(" Namen ");
    seite.Inhalt = QStringLiteral(" Inhalt \r\n");
    seite.Wertung = 2;
    eingabe.Uebernehmen(seite);
    const TAufnInfo& a = eingabe.Aufn(0);
    // Short fields lose blanks and tabs at both ends, while Inhalt keeps its blanks and its line
    // end exactly.
    EXPECT_EQ(a.Titel, QStringLiteral("Titel"));
    EXPECT_EQ(a.PersText[2], QStringLiteral("Namen"));
    EXPECT_EQ(a.Inhalt, QStringLiteral(" Inhalt \r\n"));
    EXPECT_EQ(a.Wertung, 2);
    EXPECT_EQ(a.Stamm, QStringLiteral("aus der Datenbank"));  // not on the page

    const struct {
        bool sw, teilw, breit;
        const char* bild;
        bool stereo, surround, zweikanal;
        const char* ton;
    } cases[] = {
        {false, false, false, "", false, false, false, ""},
        {true, false, true, "S/W Breitbild", true, false, true, "Stereo Zweikanal"},
        {false, true, false, "Teilw. S/W", false, true, false, "Surround"},
        {true, true, true, "S/W Teilw. S/W Breitbild", true, true, true, "Stereo Surround Zweikanal"},
    };
    // BildInfo and TonInfo are derived from the flags on each takeover: the words of the set flags
    // in a fixed order, joined by one blank. The same record is reused, so words of the former
    // case must vanish: after "S/W Breitbild" the third case leaves just "Teilw. S/W".
    for (const auto& c : cases) {
        seite.SW = c.sw;
        seite.TeilwSW = c.teilw;
        seite.Breitbild = c.breit;
        seite.Stereo = c.stereo;
        seite.Surround = c.surround;
        seite.Zweikanal = c.zweikanal;
        eingabe.Uebernehmen(seite);
        EXPECT_EQ(eingabe.Aufn(0).BildInfo, QString::fromUtf8(c.bild));
        EXPECT_EQ(eingabe.Aufn(0).TonInfo, QString::fromUtf8(c.ton));
    }

    TKassTexte texte = number(" A ", " 007 ");
    texte.Trenner = QStringLiteral(" - ");
    texte.Titel = QStringLiteral(" Urlaub\r\n1999 ");
    texte.Standort = QStringLiteral("\tRegal ");
    // Number, separator and location are trimmed as well, so " A ", " - " and " 007 " still make
    // A-007. In the title the line break between the words survives the trimming.
    ASSERT_TRUE(eingabe.Pruefen(texte, TAntworten().Fragen()));
    eingabe.Speichern(texte);
    const TAktMedium& medium = MediaContext().Medium;
    EXPECT_EQ(FormatKassNummer(medium.gKassPraefix, medium.gKassTrenner, medium.gKassZiffern),
              QStringLiteral("A-007"));
    EXPECT_EQ(medium.gKassTitel, QStringLiteral("Urlaub\r\n1999"));
    EXPECT_EQ(medium.gKassStandort, QStringLiteral("Regal"));
    EXPECT_EQ(GetAufnInfoStr(0xF232, 0, false, QString()), QStringLiteral("K"));
}

}  // namespace
