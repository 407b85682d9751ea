/*
 * Writes small Paradox tables into a fresh temporary folder and checks how the table layer opens,
 * refuses, reads and frees them, and how lookup objects turn such tables into rows. The fixture
 * points the global table path at that folder, so a test first writes its tables and then opens
 * them by bare name. Expected errors are caught and handed back as values, so that their kind,
 * names and text can be compared one by one. Several tests also count the global list of open
 * tables to see what an operation leaves behind.
 */
#include "media/LookupClass.h"
#include "media/MyTable.h"
#include "platform/bde/IndexDefs.h"
#include "platform/bde/tests/fixtures/ParadoxWriter.h"
#include "tests/common/HeldTable.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ParadoxFixture;

namespace {

// Gives each integer cell the type std::int64_t rather than int, next to the QString cells of the
// same row.
std::int64_t I(std::int64_t v)
{
    return v;
}

class TableLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        FFolder = TestEnvironment::makeTempDir(QStringLiteral("tables"));
        // OpenTable and OpenTableDefault get no folder argument, so this global path is how they
        // find the tables written below.
        Tabellen().gTablePath = FFolder;
    }
    // Some tests leave tables open in the global list; closing them here keeps one test's tables
    // out of the next test's counts.
    void TearDown() override { CloseAllTables(); }

    // Columns are written as name:type, and keys is the number of leading columns that form the
    // primary key. With primaryIndex false the table gets no primary index file, which makes a
    // default open fail.
    void Write(const QString& name, const QStringList& columns, int keys, std::vector<TRow> rows,
               bool primaryIndex = true)
    {
        TTableSpec def;
        def.Folder = FFolder;
        def.Name = name;
        def.Columns = columns;
        def.KeyFields = keys;
        def.Rows = std::move(rows);
        def.PrimaryIndexFile = primaryIndex;
        WriteTable(def);
    }

    // The rows are stored out of key order (3, 1, 2) so that reading 10, 20, 30 later proves the
    // key order. Row 2 has its Geloescht column set.
    void WriteMedien(bool primaryIndex = true)
    {
        Write(QStringLiteral("Medien"), {"LfdNr:I", "Nummer:I", "Geloescht:L"}, 1,
              {{I(3), I(30), I(0)}, {I(1), I(10), I(0)}, {I(2), I(20), I(1)}}, primaryIndex);
    }

    // Returns a copy of the caught error. If the action throws nothing, the test is marked as
    // failed but runs on with a dummy error of kind 99. Exceptions of other types pass through.
    static ETabError Failure(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const ETabError& e) {
            return e;
        }
        ADD_FAILURE() << "no ETabError";
        return ETabError(99, QString(), QString(), QString());
    }

    QString FFolder;
};

TEST_F(TableLayerTest, MissingFilesGiveTheirKinds)
{
    ETabError e = Failure([] { OpenTable(QStringLiteral("Fehlt"), QString(), false, false); });
    EXPECT_EQ(e.Kind, tekFehlt);
    // The error holds the name as it was passed, while its message adds the extension. An error
    // raised by an open table holds the name with .DB.
    EXPECT_EQ(e.TableName, QStringLiteral("Fehlt"));
    EXPECT_EQ(e.Message(), QStringLiteral("Tabelle \"Fehlt.DB\" nicht gefunden!"));

    WriteMedien(false);
    e = Failure([] { OpenTable(QStringLiteral("Medien"), QString(), false, false); });
    EXPECT_EQ(e.Kind, tekIndex);
    EXPECT_EQ(e.Message(), QStringLiteral("Primary-Index nicht gefunden!"));
    // Asking for no index makes the missing index file irrelevant, so the same table now opens.
    EXPECT_NE(OpenTable(QStringLiteral("Medien"), QLatin1String(OhneIndex), false, false), nullptr);
    // A named index has to be registered with its columns before it can be used. The lower-case
    // table name still finds the file.
    RegisterIndexDef(QStringLiteral("IdxNummer"), {QStringLiteral("Nummer")});
    EXPECT_NE(OpenTable(QStringLiteral("medien"), QStringLiteral("IdxNummer"), false, false), nullptr);
    // Only the two successful opens count; the failed ones added nothing.
    EXPECT_EQ(Tabellen().gOpenTables.size(), 2u);
}

TEST_F(TableLayerTest, ColumnsLockedTablesAndBadIndexesGiveTheirKinds)
{
    WriteMedien();
    TMyTable* table = OpenTableDefault(QStringLiteral("Medien"));
    // Column names match without regard to case and positions start at 0, so the second column
    // gives 1. For an unknown column the flag decides between -1 and an error.
    EXPECT_EQ(table->FieldIndex(QStringLiteral("nummer"), true), 1);
    EXPECT_EQ(GetFieldIndex(*table, QStringLiteral("Fehlt"), false), -1);
    EXPECT_EQ(table->GeloeschtIndex, 2);
    ETabError e = Failure([&] { table->FieldIndex(QStringLiteral("Fehlt"), true); });
    EXPECT_EQ(e.Kind, tekFeldFehlt);
    EXPECT_EQ(e.TableName, QStringLiteral("Medien.DB"));
    EXPECT_EQ(e.FieldName, QStringLiteral("Fehlt"));
    EXPECT_EQ(e.Message(), QStringLiteral("Feld \"Fehlt\" in Tabelle \"Medien.DB\" nicht gefunden!"));

    // Our own table is released first, so the refusals below come from the other holder alone.
    FreeTable(table);
    THeldTable held(FFolder, QStringLiteral("Medien"));
    EXPECT_EQ(Failure([] { OpenTableDefault(QStringLiteral("Medien")); }).Kind, tekGesperrt);
    EXPECT_EQ(Failure([] { OpenTable(QStringLiteral("Medien"), QString(), true, true); }).Kind, tekGesperrt);
    // Must come before the next open, which expects an index error and not a lock.
    held.Close();

    EXPECT_EQ(Failure([] {
                  OpenTable(QStringLiteral("Medien"), QStringLiteral("IdxUnbekannt"), false, false);
              }).Kind,
              tekIndex);
    EXPECT_TRUE(Tabellen().gOpenTables.empty());  // no table object is left behind
}

TEST_F(TableLayerTest, DamagedTablesAreNoIndexErrors)
{
    WriteMedien();
    QFile db(FFolder + "/Medien.DB");
    ASSERT_TRUE(db.open(QIODevice::ReadWrite));
    // One missing byte makes the file incomplete. The kind is the same as for a missing table, so
    // only the message tells the two apart.
    db.resize(db.size() - 1);
    db.close();
    const ETabError e = Failure([] { OpenTableDefault(QStringLiteral("Medien")); });
    EXPECT_EQ(e.Kind, tekFehlt);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("beschädigt")));
}

TEST_F(TableLayerTest, TestOnlyAndKeepClosedTablesAreNotKept)
{
    WriteMedien();
    // With the last argument true a successful open still returns null and keeps no table;
    // failures are thrown as usual.
    EXPECT_EQ(OpenTable(QStringLiteral("Medien"), QString(), false, true), nullptr);
    std::unique_ptr<TMyTable> closed =
        OpenTableKeepClosed(FFolder, QStringLiteral("Medien"), QString(), true);
    EXPECT_TRUE(Tabellen().gOpenTables.empty());
    ASSERT_FALSE(closed->Active());
    try {
        closed->First();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(
            e.Message(),
            QStringLiteral("Tabelle \"Medien.DB\": Operation bei geschlossener Datenmenge nicht ausführbar"));
    }
    // FreeTable nulls the pointer of a table it frees, as the end of this test shows. This table
    // is not in the global list, so its pointer stays as it was and the unique_ptr remains the
    // owner.
    TMyTable* notKept = closed.get();
    FreeTable(notKept);
    EXPECT_EQ(notKept, closed.get());

    TMyTable* kept = OpenTableDefault(QStringLiteral("Medien"));
    std::vector<int> numbers;
    // Rows come in key order, and the one with Geloescht set (20) is not skipped.
    for (kept->First(); !kept->Eof(); kept->Next()) {
        numbers.push_back(kept->FieldByName(QStringLiteral("Nummer")).AsInteger());
    }
    EXPECT_EQ(numbers, (std::vector<int>{10, 20, 30}));
    FreeTable(kept);
    EXPECT_EQ(kept, nullptr);
    EXPECT_TRUE(Tabellen().gOpenTables.empty());
}

TEST_F(TableLayerTest, CategoryLayoutCheckLeavesTheCurrentFolder)
{
    // The mark comes from the row with LfdNr 1: StwGrp4 gives 3 here, StwArt1 gives 1 in the older
    // layout. The result is 0 if the mark equals the wanted number, 2 if it differs and 1 if the
    // table or folder is missing.
    Write(QStringLiteral("Neu-Kategorien"), {"LfdNr:I", "StwGrp1:I", "StwGrp4:I"}, 1,
          {{I(1), I(0), I(3)}, {I(2), I(7), I(7)}});
    Write(QStringLiteral("Alt-Kategorien"), {"LfdNr:I", "StwArt1:I"}, 1, {{I(1), I(1)}});
    const QString before = QDir::currentPath();
    int wert = -1;
    EXPECT_EQ(CheckKategorienVersion(FFolder, QStringLiteral("Neu-Kategorien"), 3, wert), 0);
    EXPECT_EQ(wert, 3);
    EXPECT_EQ(CheckKategorienVersion(FFolder, QStringLiteral("Alt-Kategorien"), 3, wert), 2);
    EXPECT_EQ(wert, 1);
    EXPECT_EQ(CheckKategorienVersion(FFolder, QStringLiteral("Fehlt"), 3, wert), 1);
    EXPECT_EQ(CheckKategorienVersion(FFolder + "/nichtda", QStringLiteral("Alt-Kategorien"), 1, wert), 1);
    EXPECT_EQ(QDir::currentPath(), before);
}

class LookupTest : public TableLayerTest {};

TEST_F(LookupTest, RowsNamesAndTheNotFoundRow)
{
    Write(QStringLiteral("Genres"), {"LfdNr:I", "Rang:I", "Name:A30"}, 1,
          {{I(2), I(1), QStringLiteral("Krimi")}, {I(1), I(2), QStringLiteral("Abenteuer")}});
    TLookupClass lookup(QStringLiteral("Genres"), 4);
    // The constructor already checks the columns, as the last test shows, but the rows are read
    // only at the first lookup.
    EXPECT_FALSE(lookup.Loaded());
    const TLookupInfo* none = lookup.Find(-1, false);
    EXPECT_TRUE(lookup.Loaded());
    EXPECT_EQ(none->LfdNr, -1);
    EXPECT_EQ(none->Rang, -1);
    EXPECT_EQ(none->Name, QStringLiteral(" "));
    EXPECT_EQ(none->Data, 4);
    EXPECT_EQ(lookup.GetName(-1), QString());
    // Every miss here returns the same shared row, so pointers can be compared. Its name is a
    // blank, yet GetName gives an empty string for it.
    EXPECT_EQ(lookup.Find(9, false), none);
    EXPECT_EQ(lookup.GetName(9), QString());
    EXPECT_EQ(lookup.GetName(2), QStringLiteral("Krimi"));
    TLookupInfo* row = lookup.Find(1, true);
    EXPECT_EQ(row->Name, QStringLiteral("Abenteuer"));
    EXPECT_EQ(row->Data, 4);
    EXPECT_EQ(row->Count, 1);
    // Both lists hold the same rows in different order: Krimi has rank 1, Abenteuer comes first in
    // the alphabet.
    EXPECT_EQ(lookup.ByRang()[0]->Name, QStringLiteral("Krimi"));
    EXPECT_EQ(lookup.ByName()[0]->Name, QStringLiteral("Abenteuer"));
    EXPECT_FALSE(lookup.ByLfdNr().Count() == 0);

    TLookupClass named(QStringLiteral("Genres"), 0, QStringLiteral("<keins>"));
    EXPECT_EQ(named.Find(7, false)->Name, QStringLiteral("<keins>"));
}

TEST_F(LookupTest, GroupFilterAndDataColumn)
{
    // The key is ID plus LfdNr, so LfdNr 1 exists in both groups and only the filter tells Natur
    // from Zeichentrick.
    Write(QStringLiteral("Arten"), {"ID:S", "LfdNr:I", "Rang:I", "Name:A30", "Data:I"}, 2,
          {{I(3), I(1), I(1), QStringLiteral("Natur"), I(30)},
           {I(4), I(1), I(1), QStringLiteral("Zeichentrick"), I(40)},
           {I(3), I(2), I(2), QStringLiteral("Geschichte"), I(31)}});
    const auto docs = TLookupClass::CreateFiltered(QStringLiteral("Arten"), 3, QString(), -1);
    EXPECT_EQ(docs->GetName(1), QStringLiteral("Natur"));
    // A data argument of -1 takes each row's value from the Data column, and a miss gives 0. The 6
    // passed below overrides the stored 40.
    EXPECT_EQ(docs->Find(2, false)->Data, 31);
    EXPECT_EQ(docs->Find(5, false)->Data, 0);
    const auto kids = TLookupClass::CreateFiltered(QStringLiteral("Arten"), 4, QString(), 6);
    EXPECT_EQ(kids->GetName(1), QStringLiteral("Zeichentrick"));
    EXPECT_EQ(kids->Find(1, false)->Data, 6);
    TLookupClass whole(QStringLiteral("Arten"), 0);  // no filter: only the rows of group -1
    EXPECT_EQ(whole.ByLfdNr().Count(), 0);

    Write(QStringLiteral("Normen"), {"LfdNr:I", "Rang:I", "Name:A10"}, 1,
          {{I(1), I(1), QStringLiteral("PAL")}});
    // Without a Data column the -1 itself stays as the value, for found and missing rows alike.
    TLookupClass normen(QStringLiteral("Normen"), -1);
    EXPECT_EQ(normen.Find(1, false)->Data, -1);
    EXPECT_EQ(normen.Find(2, false)->Data, -1);
}

TEST_F(LookupTest, MissingColumnsRaiseKindThree)
{
    // The table needs no rows, because the missing Rang column is already reported by the
    // constructor.
    Write(QStringLiteral("Kaputt"), {"LfdNr:I", "Name:A10"}, 1, {});
    try {
        TLookupClass lookup(QStringLiteral("Kaputt"), 0);
        FAIL();
    } catch (const ETabError& e) {
        EXPECT_EQ(e.Kind, tekFeldFehlt);
        EXPECT_EQ(e.FieldName, QStringLiteral("Rang"));
    }
}

}  // namespace
