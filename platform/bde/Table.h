#pragma once

// TTable: a Paradox table opened read-only by name from a folder, as the
// class library's table component offers it: exclusive or shared, ordered by
// its primary key (rebuilt from the key columns), by a registered secondary
// index (IndexDefs.h) or, with no key, in file order; find by key, restrict
// to a key range, step through the rows, columns by position or by name
// (without regard to case). Failures raise EDatabaseError or EDBEngineError.

#include "platform/bde/Field.h"
#include "platform/bde/FieldValue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TParadoxFile;
class TSession;
class TTableLock;

using TKeyValues = std::vector<TKeyValue>;

class TTable {
public:
    TTable();
    virtual ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // The data file's name, with or without ".DB"; found in the folder without regard to case.
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& name) { FTableName = name; }
    // The folder of the table.
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& folder) { FDatabaseName = folder; }
    bool Exclusive() const { return FExclusive; }
    void SetExclusive(bool exclusive) { FExclusive = exclusive; }
    // Empty: the primary index. Selecting another index of an open table reorders it.
    const QString& IndexName() const { return FIndexName; }
    void SetIndexName(const QString& name);
    TSession& GetSession() const { return *FSession; }
    void SetSession(TSession& session) { FSession = &session; }

    bool Active() const { return FFile != nullptr; }
    virtual void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    int FieldCount() const;
    TField& Fields(int index) const;
    TField* FindField(const QString& name) const;
    // Raises EDatabaseError "Feld 'Name' nicht gefunden" when there is none.
    TField& FieldByName(const QString& name) const;

    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to Distance rows (backwards when negative); the rows moved.
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    // Rows in the range.
    int RecordCount() const;

    // Goes to the first row whose leading index columns equal Keys; false (row unchanged) when none.
    bool FindKey(const TKeyValues& keys);
    // Restricts the rows to those whose leading index columns lie between Start and End
    // (as many columns as the values given) and goes to the first of them.
    void SetRange(const TKeyValues& start, const TKeyValues& end);
    void CancelRange();

    // The current row's record in the data file; -1 when there is none.
    int CurrentRecord() const;
    const TParadoxFile& File() const { return *FFile; }

protected:
    // Raises the class library's error when the table is not open.
    virtual void CheckActive() const;

private:
    void BuildOrder();
    TKeyValue KeyValue(int record, int field) const;
    int CompareRow(int orderPos, const TKeyValues& keys) const;
    int LowerBound(const TKeyValues& keys) const;
    int UpperBound(const TKeyValues& keys) const;

    QString FTableName;
    QString FDatabaseName;
    QString FIndexName;
    bool FExclusive = false;
    TSession* FSession;
    std::unique_ptr<TTableLock> FLock;
    std::unique_ptr<TParadoxFile> FFile;
    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<int> FIndexFields;  // columns of the current index
    std::vector<int> FOrder;        // records in index order
    std::vector<TKeyValues> FKeys;  // index keys, parallel to FOrder
    int FRangeLo = 0;
    int FRangeHi = 0;
    int FPos = 0;
    bool FEof = true;
    bool FBof = true;
};
