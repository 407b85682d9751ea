#pragma once

// The table layer of the database import: TMyTable, the table object of every
// importer, the routines that open, find and free tables, the registry of
// tables kept open, and ETabError, the one error of the layer. Tables are
// only read; nothing here writes to a database.

#include "platform/bde/Table.h"
#include "platform/rtl/Exceptions.h"

#include <QString>

#include <memory>
#include <vector>

// Kinds of ETabError.
enum : quint8 {
    tekFehlt = 0,      // table missing, or another engine error
    tekGesperrt = 1,   // table locked
    tekIndex = 2,      // index missing or unusable
    tekFeldFehlt = 3,  // column missing
};

class ETabError : public Exception {
public:
    ETabError(quint8 kind, const QString& tableName, const QString& fieldName, const QString& message)
        : Exception(message), Kind(kind), TableName(tableName), FieldName(fieldName)
    {
    }
    quint8 Kind;
    QString TableName;  // base name for failures while opening; file name with ".DB" for a column
    QString FieldName;  // the column concerned, empty when none
};

class TMyTable : public TTable {
public:
    // Column index of "Geloescht", -1 when the table has none; looked up when the
    // table is activated while the value is still 0.
    int GeloeschtIndex = 0;

    void SetActive(bool active) override;
    // The column's index; -1 when missing and not MustExist, else ETabError kind 3.
    int FieldIndex(const QString& name, bool mustExist) const;
    // The data file's name: the table name with ".DB".
    QString FileName() const;

protected:
    void CheckActive() const override;
};

// The state of the table layer.
struct TTabellen {
    QString gTablePath;                                  // folder in which OpenTable opens tables
    bool gTablesShared = false;                          // sharing of OpenTableDefault; false = exclusive
    std::vector<std::unique_ptr<TMyTable>> gOpenTables;  // tables opened and kept by OpenTableIn
};
TTabellen& Tabellen();

// The index name that opens a table without selecting an index.
inline const char* const OhneIndex = "Ohne Index";

// Opens Folder/Name.DB with the index IndexName (empty: the primary index).
// TestOnly: the table is opened, closed and released, and nullptr returned.
// Otherwise it is returned open and kept in gOpenTables. Failures raise ETabError.
TMyTable* OpenTableIn(const QString& folder, const QString& name, const QString& indexName, bool shared,
                      bool testOnly);
// As OpenTableIn, but the table is closed again and handed to the caller, not kept.
std::unique_ptr<TMyTable> OpenTableKeepClosed(const QString& folder, const QString& name,
                                              const QString& indexName, bool shared);
// OpenTableIn with the folder gTablePath.
TMyTable* OpenTable(const QString& name, const QString& indexName, bool shared, bool testOnly);
// OpenTable(Name, primary index, gTablesShared, kept).
TMyTable* OpenTableDefault(const QString& name);
// Frees a table kept in gOpenTables and sets Table to nullptr; does nothing otherwise.
void FreeTable(TMyTable*& table);
// Frees every kept table (program end).
void CloseAllTables();

// The index of column Name of Table (see TMyTable::FieldIndex).
int GetFieldIndex(const TMyTable& table, const QString& name, bool mustExist);

// Layout check of a database's category table: 0 when its first row's
// StwGrp1 (StwGrp4 when that is 0; StwArt1 in tables without StwGrp1) equals
// Erwartet, 2 when not, 1 when the folder or the table is missing. Wert gets
// the value found. Engine errors while opening the table propagate.
int CheckKategorienVersion(const QString& ordner, const QString& tabelle, int erwartet, int& wert);
