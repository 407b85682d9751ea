/*
 * Checks the one-line texts of the persons and keywords linked to a title, and the lookup of their
 * kinds. SetUp points the shared table path at a temporary folder, writes Paradox tables there and
 * only then loads both families, since loading fails without its tables. The tests find a kind by
 * number and pass it with a title number to BuildPersLine or BuildStwLine. The families are shared
 * state, so TearDown clears them before it closes the tables.
 */
#include "media/LookupClass.h"
#include "media/MyTable.h"
#include "media/StwPersInfos.h"
#include "platform/bde/tests/fixtures/ParadoxWriter.h"
#include "tests/common/TestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ParadoxFixture;

namespace {

// Gives a literal the type std::int64_t that the rows use for whole numbers.
std::int64_t I(std::int64_t v)
{
    return v;
}

// Keeps the parts of a name together when a line wraps.
const QChar Nbsp(0x00A0);

class StwPersInfosTest : public testing::Test {
protected:
    void SetUp() override
    {
        FFolder = TestEnvironment::makeTempDir(QStringLiteral("kinds"));
        Tabellen().gTablePath = FFolder;
        // Kind 1 has tables named by its number in four digits, T-Pers_P0001 and T-Pers_L0001.
        // Kind 0 gets none.
        Write("T-Pers_Infos", {"LfdNr:I", "Bez:A30", "System:L"}, 1,
              {{I(1), QStringLiteral("Darsteller und Mitwirkende"), I(1)},
               {I(0), QStringLiteral("Leer"), I(0)}});
        Write("T-Pers_P0001", {"Nr:I", "Name:A30", "Vorname:A30"}, 1,
              {{I(1), QStringLiteral("Berg"), QStringLiteral("Anna")},
               {I(2), QStringLiteral("Dorn"), QStringLiteral("Carl")},
               {I(3), QStringLiteral("Eva"), QString()}});
        // Keyed by TitelNr, Fkt and Pos, but given out of order: for title 7, position 2 comes
        // first. Title 8 refers to persons 0 and 9, which T-Pers_P0001 lacks.
        Write("T-Pers_L0001", {"TitelNr:I", "Fkt:I", "Pos:I", "PersNr:I", "Rolle:A30"}, 3,
              {{I(7), I(3), I(2), I(2), QString()},
               {I(7), I(3), I(1), I(1), QStringLiteral("Frau Holle")},
               {I(7), I(3), I(3), I(3), QString()},
               {I(8), I(3), I(1), I(2), QString()},
               {I(8), I(3), I(2), I(0), QString()},
               {I(8), I(3), I(3), I(9), QString()}});
        Write("T-Stw_Infos", {"LfdNr:I", "Bez:A30", "System:L"}, 1, {{I(2), QStringLiteral("Themen"), I(0)}});
        Write("T-Stw_P0002", {"Nr:I", "Stichwort:A30"}, 1,
              {{I(1), QStringLiteral("Wald")},
               {I(2), QStringLiteral("Meer")},
               {I(3), QStringLiteral("Berge")}});
        // Pos sets the order, not the name or number: title 7 lists keywords 2, 1, 3 and so reads
        // Meer, Wald, Berge.
        Write("T-Stw_L0002", {"TitelNr:I", "Pos:I", "StwNr:I"}, 2,
              {{I(7), I(1), I(2)},
               {I(7), I(2), I(1)},
               {I(7), I(3), I(3)},
               {I(5), I(1), I(3)},
               {I(5), I(2), I(1)}});
        Write("Fkts", {"LfdNr:I", "Rang:I", "Name:A20", "Data:I"}, 1,
              {{I(3), I(1), QStringLiteral("Darsteller"), I(1)}});
        InitStichwortInfos(false, QStringLiteral("T-"));
        InitPersonenInfos(false, QStringLiteral("T-"));
    }
    void TearDown() override
    {
        ClearStichwortInfos();
        ClearPersonenInfos();
        CloseAllTables();
    }

    void Write(const char* name, const QStringList& columns, int keys, std::vector<TRow> rows)
    {
        TTableSpec table;
        table.Folder = FFolder;
        table.Name = QString::fromLatin1(name);
        table.Columns = columns;
        table.KeyFields = keys;
        table.Rows = std::move(rows);
        WriteTable(table);
    }

    QString FFolder;
};

TEST_F(StwPersInfosTest, PersonLinesJoinNamesAndRoles)
{
    TLookupClass functions(QStringLiteral("Fkts"), -1);
    const TLookupInfo* actors = functions.Find(3, false);
    const TPersInfo* kind = FindPersInfo(1);
    ASSERT_EQ(kind->LfdNr, 1);
    EXPECT_EQ(kind->Bez, QStringLiteral("Darsteller und Mitwi"));  // cut after 20 characters
    const QString anna = QStringLiteral("Anna") + Nbsp + QStringLiteral("Berg");
    const QString carl = QStringLiteral("Carl") + Nbsp + QStringLiteral("Dorn");
    // The blank inside the role becomes a non-breaking one too, while the one before the bracket
    // stays plain. Carl has no role and gets no brackets; Eva has no first name and so no joining
    // blank.
    EXPECT_EQ(
        BuildPersLine(kind, 7, actors, true, INT_MAX),
        anna + QStringLiteral(" (Frau") + Nbsp + QStringLiteral("Holle), ") + carl + QStringLiteral(", Eva"));
    EXPECT_EQ(BuildPersLine(kind, 7, actors, false, INT_MAX), anna + QStringLiteral(", ") + carl + ", Eva");
    EXPECT_EQ(BuildPersLine(kind, 7, actors, false, 1), anna + QStringLiteral(", ..."));
    EXPECT_EQ(BuildPersLine(kind, 6, actors, false, INT_MAX), QString());
    EXPECT_EQ(BuildPersLine(kind, 7, functions.Find(-1, false), false, INT_MAX), QString());
    EXPECT_EQ(BuildPersLine(kind, 7, nullptr, false, INT_MAX), QString());
}

TEST_F(StwPersInfosTest, MissingPersonsGiveEmptyNamesNotThePreviousOne)
{
    TLookupClass functions(QStringLiteral("Fkts"), -1);
    // Person 0 and the unknown person 9 follow Carl Dorn.
    EXPECT_EQ(BuildPersLine(FindPersInfo(1), 8, functions.Find(3, false), false, INT_MAX),
              QStringLiteral("Carl") + Nbsp + QStringLiteral("Dorn, , "));
    // The old text is there to show that GetName replaces it even when there is no such person.
    QString text = QStringLiteral("alt");
    FindPersInfo(1)->Pool->GetName(0, true, text);
    EXPECT_EQ(text, QString());
    FindPersInfo(1)->Pool->GetName(1, true, text);
    EXPECT_EQ(text, QStringLiteral("Berg,") + Nbsp + QStringLiteral("Anna"));
    FindStwInfo(2)->Pool->GetName(-3, text);
    EXPECT_EQ(text, QString());
}

TEST_F(StwPersInfosTest, KeywordLinesStopAfterMaxCount)
{
    const TStwInfo* themes = FindStwInfo(2);
    EXPECT_EQ(BuildStwLine(themes, 7, INT_MAX), QStringLiteral("Meer, Wald, Berge"));
    EXPECT_EQ(BuildStwLine(themes, 7, 2), QStringLiteral("Meer, Wald, ..."));
    EXPECT_EQ(BuildStwLine(themes, 5, 2), QStringLiteral("Berge, Wald, ..."));  // exactly two
    EXPECT_EQ(BuildStwLine(themes, 4, 2), QString());
    EXPECT_EQ(BuildStwLine(nullptr, 7, 2), QString());
}

TEST_F(StwPersInfosTest, KindsWithoutTablesAndTheNotUsedKind)
{
    // An unknown number gives the family's not-used kind instead of null.
    const TPersInfo* unused = FindPersInfo(9);
    EXPECT_EQ(unused, PersFamily().NichtVerwendet);
    EXPECT_EQ(unused->LfdNr, -1);
    EXPECT_EQ(unused->Bez, QStringLiteral("<nicht verwendet>"));
    EXPECT_TRUE(unused->System);
    const TPersInfo* empty = FindPersInfo(0);  // a kind with number 0 exists and has no tables
    EXPECT_EQ(empty->Bez, QStringLiteral("Leer"));
    // -5 ends at kind 0 because one was loaded; the keyword family has no kind 0 and falls back to
    // its not-used kind.
    EXPECT_EQ(FindPersInfo(-5), empty);
    // A kind without tables has no pool, so test Pool before using it. BuildPersLine returns an
    // empty text for such a kind.
    EXPECT_FALSE(empty->Pool);
    TLookupClass functions(QStringLiteral("Fkts"), -1);
    EXPECT_EQ(BuildPersLine(empty, 7, functions.Find(3, false), true, INT_MAX), QString());
    EXPECT_EQ(BuildPersLine(unused, 7, functions.Find(3, false), true, INT_MAX), QString());
    EXPECT_EQ(FindStwInfo(0), StwFamily().NichtVerwendet);
    EXPECT_EQ(FindStwInfo(-5), StwFamily().NichtVerwendet);
    EXPECT_EQ(FindStwInfo(9)->Bez, QStringLiteral("<nicht verwendet>"));
    EXPECT_EQ(StwFamily().Prefix, QStringLiteral("T-Stw_"));
    // T-Stw_Infos holds one row, so the list also counts an entry that has no row. Loading again
    // below replaces the entries and leaves the count at 2.
    EXPECT_EQ(StwFamily().Infos->Count(), 2);

    InitStichwortInfos(true, QString());  // again, with the prefix kept
    EXPECT_EQ(StwFamily().Infos->Count(), 2);
    EXPECT_EQ(BuildStwLine(FindStwInfo(2), 7, INT_MAX), QStringLiteral("Meer, Wald, Berge"));
}

TEST_F(StwPersInfosTest, MissingTablesRaise)
{
    // SetUp wrote no tables with the prefix X-. TearDown clears once more after the failed load,
    // so clearing has to work in that state too.
    ClearStichwortInfos();
    EXPECT_THROW(InitStichwortInfos(true, QStringLiteral("X-")), ETabError);
}

}  // namespace
