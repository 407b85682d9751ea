/*
 * Each lookup keeps one code list in memory, opening its table at construction and reading the
 * rows at the first Find. Load builds every row once and enters it in four lists, of which
 * FByLfdNr owns the rows while the others hold plain pointers. Find searches FByLfdNr and falls
 * back to FNotFound, and GetName relies on that row's address to recognise a miss. The table
 * belongs to the registry of open tables, so the first Find must come before CloseAllTables.
 */
#include "media/LookupClass.h"

#include "media/MyTable.h"

#include <QCoreApplication>

namespace {

// Comparing instead of subtracting cannot overflow: 3 and 5 give 0 - 1 = -1, equal values give 0.
int ThreeWay(int a, int b)
{
    return (a > b) - (a < b);
}

int CompareLfdNr(const TLookupInfo* a, const TLookupInfo* b, int)
{
    return ThreeWay(a->LfdNr, b->LfdNr);
}

int CompareName(const TLookupInfo* a, const TLookupInfo* b, int)
{
    return a->Name.compare(b->Name, Qt::CaseInsensitive);
}

int CompareRang(const TLookupInfo* a, const TLookupInfo* b, int)
{
    return ThreeWay(a->Rang, b->Rang);
}

QString ItemName(const TLookupInfo* item)
{
    return item->Name;
}

}  // namespace

TLookupClass::TLookupClass(const QString& name, int data, const QString& defaultName)
    : TLookupClass(name, qint16(-1), defaultName, data)
{
}

std::unique_ptr<TLookupClass> TLookupClass::CreateFiltered(const QString& name, int idFilter,
                                                           const QString& defaultName, int data)
{
    // The cast keeps the low 16 bits: 70000 would filter on 4464.
    return std::unique_ptr<TLookupClass>(new TLookupClass(name, qint16(idFilter), defaultName, data));
}

TLookupClass::TLookupClass(const QString& name, qint16 idFilter, const QString& defaultName, int data)
    : FByLfdNr(CompareLfdNr, ItemName, nullptr, true),
      FByName(CompareName, ItemName, nullptr, false),
      FByRang(CompareRang, ItemName, nullptr, false),
      FByCount(nullptr, ItemName, nullptr, false),
      FTableName(name),
      FIdFilter(idFilter)
{
    FTable = OpenTableDefault(name);
    FIdIndex = FTable->FieldIndex(QStringLiteral("ID"), false);
    FDataIndex = FTable->FieldIndex(QStringLiteral("Data"), false);
    FLfdNrIndex = FTable->FieldIndex(QStringLiteral("LfdNr"), true);
    FRangIndex = FTable->FieldIndex(QStringLiteral("Rang"), true);
    FNameIndex = FTable->FieldIndex(QStringLiteral("Name"), true);
    // A data argument of 0 or more is the constant for all rows; a negative one asks for the Data
    // column and stays the constant if that is not used.
    FDataFromColumn = data < 0 && FDataIndex > 0;
    FDataConst = FDataFromColumn ? 0 : data;
    FNotFound = TLookupInfo{-1, -1, defaultName.isEmpty() ? QStringLiteral(" ") : defaultName, 0, FDataConst};
}

TLookupClass::~TLookupClass()
{
    FreeTable(FTable);
}

void TLookupClass::Load()
{
    FTable->Open();
    if (FIdIndex >= 0) {
        // Equal bounds leave just the rows of one ID; a table without that column is read whole.
        FTable->SetRange({std::int64_t(FIdFilter)}, {std::int64_t(FIdFilter)});
    }
    FByLfdNr.SetSorted(false);
    FByName.SetSorted(false);
    FByRang.SetSorted(false);
    for (FTable->First(); !FTable->Eof(); FTable->Next()) {
        auto row = std::make_unique<TLookupInfo>(
            TLookupInfo{FTable->Fields(FLfdNrIndex).AsInteger(), FTable->Fields(FRangIndex).AsInteger(),
                        FTable->Fields(FNameIndex).AsString(), 0,
                        FDataFromColumn ? FTable->Fields(FDataIndex).AsInteger() : FDataConst});
        // The plain pointers must be entered before the move below, which leaves row empty.
        FByName.Add(row.get());
        FByRang.Add(row.get());
        FByCount.Add(row.get());
        FByLfdNr.Add(std::move(row));
    }
    QCoreApplication::processEvents();
    FTable->Close();
    FByLfdNr.SetSorted(true);
    FByName.SetSorted(true);
    FByRang.SetSorted(true);
    FLoaded = true;
}

TLookupInfo* TLookupClass::Find(int id, bool countUse)
{
    if (!FLoaded) {
        Load();
    }
    // Misses share this one row, so a counting Find adds up all unknown numbers in its Count.
    TLookupInfo* row = &FNotFound;
    if (id >= 0) {
        TLookupInfo probe;
        probe.LfdNr = id;
        if (TLookupInfo* found = FByLfdNr.Find(&probe)) {
            row = found;
        }
    }
    if (countUse) {
        ++row->Count;
    }
    return row;
}

QString TLookupClass::GetName(int id)
{
    const TLookupInfo* row = Find(id, false);
    // A miss gives an empty string here, even when the lookup has a default name.
    return row == &FNotFound ? QString() : row->Name;
}
