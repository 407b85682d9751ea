#pragma once

// TLookupClass: one code list of a database (genres, kinds, versions,
// classifications, person functions, channels, video norms...), a table of
// the columns LfdNr, Rang, Name and optionally ID (group) and Data. The rows
// are read into memory the first time a value is asked for; afterwards the
// lookup answers the name and the row of a number.

#include "lib/gui/SortList.h"

#include <QString>

#include <memory>

class TMyTable;

// One cached row.
struct TLookupInfo {
    int LfdNr = 0;
    int Rang = 0;
    QString Name;
    int Count = 0;  // use count, raised by a counting Find
    int Data = 0;   // the row's Data column, or the lookup's Data constant
};

class TLookupClass {
public:
    // A lookup over the whole table Name.
    TLookupClass(const QString& name, int data, const QString& defaultName = QString());
    // A lookup over the rows of table Name whose column ID equals IdFilter (a 16-bit value).
    static std::unique_ptr<TLookupClass> CreateFiltered(const QString& name, int idFilter,
                                                        const QString& defaultName, int data);
    ~TLookupClass();
    TLookupClass(const TLookupClass&) = delete;
    TLookupClass& operator=(const TLookupClass&) = delete;

    // The row with LfdNr Id; the not-found row for a negative or unknown Id. Never nullptr.
    // CountUse raises the returned row's Count.
    TLookupInfo* Find(int id, bool countUse);
    // The Name of the row with LfdNr Id; empty when there is none.
    QString GetName(int id);

    bool Loaded() const { return FLoaded; }
    const QString& TableName() const { return FTableName; }
    const TSortList<TLookupInfo>& ByLfdNr() const { return FByLfdNr; }
    const TSortList<TLookupInfo>& ByName() const { return FByName; }
    const TSortList<TLookupInfo>& ByRang() const { return FByRang; }
    const TSortList<TLookupInfo>& ByCount() const { return FByCount; }

private:
    TLookupClass(const QString& name, qint16 idFilter, const QString& defaultName, int data);
    void Load();

    TSortList<TLookupInfo> FByLfdNr;
    TSortList<TLookupInfo> FByName;
    TSortList<TLookupInfo> FByRang;
    TSortList<TLookupInfo> FByCount;
    QString FTableName;
    bool FLoaded = false;
    TMyTable* FTable = nullptr;
    qint16 FIdFilter;
    int FIdIndex = -1;
    int FLfdNrIndex = -1;
    int FNameIndex = -1;
    int FRangIndex = -1;
    int FDataIndex = -1;
    int FDataConst = 0;
    bool FDataFromColumn = false;
    TLookupInfo FNotFound;
};
