#pragma once

// A Paradox table that another program holds open exclusively for as long
// as this object lives, or until Close.

#include "platform/bde/Session.h"
#include "platform/bde/Table.h"

#include <QString>

class THeldTable {
public:
    THeldTable(const QString& folder, const QString& tableName)
    {
        FTable.SetSession(FOtherProgram);
        FTable.SetDatabaseName(folder);
        FTable.SetTableName(tableName);
        FTable.SetExclusive(true);
        FTable.Open();
    }
    THeldTable(const THeldTable&) = delete;
    THeldTable& operator=(const THeldTable&) = delete;

    // The other program lets the table go.
    void Close() { FTable.Close(); }

private:
    TSession FOtherProgram;
    TTable FTable;
};
