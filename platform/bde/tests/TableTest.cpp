/*
 * Exercises TTable, its fields and the session locks on real files that the fixture's WriteTable
 * puts into a temporary folder. Most tests write a table, open it through the Open helper and
 * compare rows, order or error codes with the data written. WriteTitles supplies the common table,
 * whose rows cover nulls, a negative key, non-ASCII text and memos of different lengths. The
 * remaining cases damage files, hold locks from a second session or use tables that are closed or
 * do not exist.
 */
#include "platform/bde/BdeErrors.h"
#include "platform/bde/IndexDefs.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/bde/tests/fixtures/ParadoxWriter.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using namespace ParadoxFixture;

namespace {

// Gives a literal the 64-bit integer type in which the tests pass integer columns and keys.
std::int64_t I(std::int64_t v)
{
    return v;
}

class TableTest : public testing::Test {
protected:
    // Each test gets its own folder, so files damaged or locked in one do not reach another.
    void SetUp() override { FFolder = TestEnvironment::makeTempDir(QStringLiteral("bde")); }

    // Titles of a medium: key LfdNr, rows written out of key order.
    void WriteTitles(const QString& password = QString())
    {
        // Several tests rely on these values: sorted by LfdNr the rows are -5, 10, 20, 30, and by
        // MediumNr and Pos they are 20, 10, 30, -5. Row 20 leaves Farbe, Faktor and Inhalt null.
        TTableSpec def;
        def.Folder = FFolder;
        def.Name = QStringLiteral("Titel");
        def.Columns = {"LfdNr:I", "MediumNr:I", "Pos:S", "Titel:A40", "Farbe:L", "Faktor:N", "Inhalt:M20"};
        def.KeyFields = 1;
        def.Password = password;
        def.Rows = {
            {I(30), I(2), I(1), QStringLiteral("Drei"), I(1), 2.5, QStringLiteral("kurz")},
            {I(10), I(1), I(2), QStringLiteral("Eins|Zwei"), I(0), -1.25, QString(300, QChar(u'ä'))},
            {I(20), I(1), I(1), QStringLiteral("Größe"), std::monostate(), std::monostate(),
             std::monostate()},
            {I(-5), I(3), I(1), QStringLiteral("Minus"), I(1), 0.0, QString(5000, QChar('x'))},
        };
        WriteTable(def);
    }

    // Replaces the fixture's table, which closes the former one, so a reference from an earlier
    // call is no longer valid. The index name is only stored here; it is looked up when the table
    // opens.
    TTable& Open(const QString& name, bool exclusive = false, const QString& index = QString())
    {
        FTable = std::make_unique<TTable>();
        FTable->SetDatabaseName(FFolder);
        FTable->SetTableName(name);
        FTable->SetExclusive(exclusive);
        FTable->SetIndexName(index);
        FTable->Open();
        return *FTable;
    }

    // Walks the current range from its first row and leaves the cursor on the last row with Eof
    // set.
    std::vector<int> Column(TTable& table, const QString& name)
    {
        std::vector<int> values;
        for (table.First(); !table.Eof(); table.Next()) {
            values.push_back(table.FieldByName(name).AsInteger());
        }
        return values;
    }

    QString FFolder;
    std::unique_ptr<TTable> FTable;
};

TEST_F(TableTest, RowsComeInKeyOrderAndColumnsReadByNameWithoutCase)
{
    WriteTitles();
    TTable& t = Open(QStringLiteral("titel"));  // the file is Titel.DB
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(Column(t, QStringLiteral("lfdnr")), (std::vector<int>{-5, 10, 20, 30}));
    ASSERT_TRUE(t.FindKey({I(20)}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("TITEL")).AsString(), QStringLiteral("Größe"));
    EXPECT_TRUE(t.FieldByName(QStringLiteral("Farbe")).IsNull());
    EXPECT_FALSE(t.FieldByName(QStringLiteral("Farbe")).AsBoolean());
    EXPECT_EQ(t.FieldByName(QStringLiteral("Inhalt")).AsString(), QString());
    ASSERT_TRUE(t.FindKey({I(10)}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Titel")).AsString(), QStringLiteral("Eins|Zwei"));
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("Faktor")).AsFloat(), -1.25);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Farbe")).AsString(), QStringLiteral("False"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Inhalt")).AsString(), QString(300, QChar(u'ä')));
    // The search for 11 lands on the row with 20, which does not match, so FindKey returns before
    // it changes the position.
    EXPECT_FALSE(t.FindKey({I(11)}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("LfdNr")).AsInteger(), 10);  // the row stays
    EXPECT_EQ(t.FindField(QStringLiteral("Fehlt")), nullptr);
    EXPECT_THROW(t.FieldByName(QStringLiteral("Fehlt")), EDatabaseError);
}

TEST_F(TableTest, EncryptedTablesAndTheirBlobsReadWithoutPassword)
{
    WriteTitles(QStringLiteral("geheim"));
    QFile mb(FFolder + "/Titel.MB");
    ASSERT_TRUE(mb.open(QIODevice::ReadOnly));
    // The memo of 5000 x would show up as a run of 64 in a plain blob file, so its absence proves
    // that the encryption took place.
    EXPECT_FALSE(mb.readAll().contains(QByteArray(64, 'x')));  // the blob file is enciphered
    TTable& t = Open(QStringLiteral("Titel"));
    ASSERT_TRUE(t.FindKey({I(-5)}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Inhalt")).AsString(), QString(5000, QChar('x')));
    EXPECT_TRUE(t.FieldByName(QStringLiteral("Farbe")).AsBoolean());
    ASSERT_TRUE(t.FindKey({I(10)}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Inhalt")).AsString(), QString(300, QChar(u'ä')));
    ASSERT_TRUE(t.FindKey({I(30)}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Inhalt")).AsString(), QStringLiteral("kurz"));
}

TEST_F(TableTest, GraphicAndBinaryBlobsKeepTheirBytes)
{
    // The explicit length is needed because the bytes contain a zero, at which a plain string
    // constructor would stop.
    const QByteArray small("BM\x01\x02\x00\x03", 6);
    QByteArray large(9000, '\0');
    for (int i = 0; i < large.size(); ++i) {
        // The product wraps at 256 and, 7 being odd, runs through every byte value including zero
        // before it repeats.
        large[i] = char(i * 7);
    }
    // The two rows swap the contents, so both column types are read with a short and a long blob.
    TTableSpec def{FFolder,
                   QStringLiteral("Bilder"),
                   {"Nr:I", "Symbol:G10", "Daten:B20"},
                   1,
                   {{I(1), small, large}, {I(2), large, small}},
                   QStringLiteral("pw"),
                   850};
    WriteTable(def);
    TTable& t = Open(QStringLiteral("Bilder"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Symbol")).AsBytes(), small);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Daten")).AsBytes(), large);
    t.Next();
    EXPECT_EQ(t.FieldByName(QStringLiteral("Symbol")).AsBytes(), large);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Daten")).AsBytes(), small);
}

TEST_F(TableTest, SecondaryIndexOrdersAndRangesRestrict)
{
    WriteTitles();
    RegisterIndexDef(QStringLiteral("IdxMediumPos"), {QStringLiteral("MediumNr"), QStringLiteral("Pos")});
    TTable& t = Open(QStringLiteral("Titel"), false, QStringLiteral("idxmediumpos"));
    EXPECT_EQ(Column(t, QStringLiteral("LfdNr")), (std::vector<int>{20, 10, 30, -5}));
    // One value for a two-column index compares MediumNr alone, which takes in both rows of medium
    // 1 whatever their Pos.
    t.SetRange({I(1)}, {I(1)});
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(Column(t, QStringLiteral("LfdNr")), (std::vector<int>{20, 10}));
    t.Last();
    EXPECT_EQ(t.FieldByName(QStringLiteral("LfdNr")).AsInteger(), 10);
    EXPECT_EQ(t.MoveBy(5), 0);
    EXPECT_TRUE(t.Eof());
    t.First();
    EXPECT_EQ(t.MoveBy(5), 1);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName(QStringLiteral("LfdNr")).AsInteger(), 10);  // the last row stays current
    // The limits compare as whole keys, not column by column: from (1,2) to (2,1) lie records 10
    // and 30, although the Pos of the start is greater than that of the end.
    t.SetRange({I(1), I(2)}, {I(2), I(1)});
    EXPECT_EQ(Column(t, QStringLiteral("LfdNr")), (std::vector<int>{10, 30}));
    // No key reaches 7, so both bounds are 4, the row count, and the range is empty. Fields then
    // read as null or 0 instead of raising.
    t.SetRange({I(7)}, {I(7)});
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.FieldByName(QStringLiteral("Titel")).IsNull());
    EXPECT_EQ(t.FieldByName(QStringLiteral("LfdNr")).AsInteger(), 0);
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 4);
}

TEST_F(TableTest, IndexFailuresAreIndexErrors)
{
    WriteTitles();
    RegisterIndexDef(QStringLiteral("IdxOhneSpalte"), {QStringLiteral("Fehlt")});
    // Yields the engine error code raised while opening, or 0 when the table opens. The index is
    // resolved after the file has been read, so the table itself must be sound.
    const auto codeOf = [&](const QString& index) {
        try {
            Open(QStringLiteral("Titel"), false, index);
        } catch (const EDBEngineError& e) {
            return int(e.ErrorCode());
        }
        return 0;
    };
    EXPECT_EQ(codeOf(QStringLiteral("IdxUnbekannt")), BdeError::NoSuchIndex);
    EXPECT_EQ(codeOf(QStringLiteral("IdxOhneSpalte")), BdeError::IndexUnusable);
}

TEST_F(TableTest, ExclusiveOpensLockOtherSessionsOnly)
{
    WriteTitles();
    // Must be declared before held: the table's lock refers to this session and is released into
    // it when held is destroyed. Two sessions in one process do conflict, since each opens the
    // file for itself.
    TSession other;
    TTable held;
    held.SetSession(other);
    held.SetDatabaseName(FFolder);
    held.SetTableName(QStringLiteral("Titel.DB"));
    held.SetExclusive(true);
    held.Open();
    try {
        Open(QStringLiteral("Titel"), false);
        FAIL() << "opened a table that another session holds";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), BdeError::TableLocked);
    }
    held.Close();
    TTable& mine = Open(QStringLiteral("Titel"), true);
    // The session already holds the file lock exclusively, so this open only raises its count.
    // Both tables must close before the lock goes.
    TTable second;  // the same session may open it again
    second.SetDatabaseName(FFolder);
    second.SetTableName(QStringLiteral("Titel"));
    second.SetExclusive(true);
    EXPECT_NO_THROW(second.Open());
    // Even a shared open from the other session has to fail while the exclusive lock stands.
    held.SetExclusive(false);
    EXPECT_THROW(held.Open(), EDBEngineError);
    second.Close();
    mine.Close();
    EXPECT_NO_THROW(held.Open());
}

TEST_F(TableTest, DamagedFilesRaiseEngineErrors)
{
    WriteTitles();
    {
        // The inner scope closes the file, so the new size is in place before the table is opened.
        QFile mb(FFolder + "/Titel.MB");
        ASSERT_TRUE(mb.open(QIODevice::ReadWrite));
        mb.resize(4096 + 100);  // the big blob's block is cut off
    }
    try {
        Open(QStringLiteral("Titel"));
        FAIL() << "a blob pointer past the end of the blob file was accepted";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), BdeError::BlobCorrupt);
    }
    {
        QFile db(FFolder + "/Titel.DB");
        ASSERT_TRUE(db.open(QIODevice::ReadWrite));
        db.resize(db.size() - 100);
    }
    // The blob file is still cut short here, so the expected code also shows that damage to the
    // data file is reported first.
    try {
        Open(QStringLiteral("Titel"));
        FAIL() << "a truncated data file was accepted";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), BdeError::TableHeaderCorrupt);
    }
}

TEST_F(TableTest, LargeTablesSpanManyBlocks)
{
    TTableSpec def{FFolder, QStringLiteral("Gross"), {"Nr:I", "Text:A200", "Memo:M20"}, 1,
                   {},      QStringLiteral("pw")};
    // 7919 and 600 have no common factor, so the remainders give each number from 0 to 599 once,
    // in scattered order: row 0 gets 0 and row 1 gets 119. The 200-byte text column alone makes
    // 120000 bytes of records.
    for (int i = 0; i < 600; ++i) {
        def.Rows.push_back(
            {I((i * 7919) % 600), QString::number(i), QStringLiteral("Memo ") + QString::number(i)});
    }
    WriteTable(def);
    TTable& t = Open(QStringLiteral("Gross"));
    ASSERT_EQ(t.RecordCount(), 600);
    std::vector<int> numbers = Column(t, QStringLiteral("Nr"));
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    ASSERT_TRUE(t.FindKey({I(599)}));
    // Text holds the row's original counter, which ties the key to the other columns after
    // sorting: 599 belongs to counter 121, as 121 * 7919 = 958199 leaves 599.
    const int i = t.FieldByName(QStringLiteral("Text")).AsString().toInt();
    EXPECT_EQ((i * 7919) % 600, 599);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("Memo ") + QString::number(i));
}

TEST_F(TableTest, ClosedAndMissingTablesRaise)
{
    TTable t;
    // A table that was never opened raises the general database error, whereas a missing file
    // below raises an engine error with its own code.
    EXPECT_THROW(t.First(), EDatabaseError);
    t.SetDatabaseName(FFolder);
    t.SetTableName(QStringLiteral("Fehlt"));
    try {
        t.Open();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), BdeError::NoSuchTable);
    }
}

}  // namespace
