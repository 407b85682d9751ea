/*
 * Opens a Paradox file as a cursor over rows that are sorted in memory. SetActive locks and reads
 * the file, then BuildOrder sorts the record numbers into FOrder with their index keys in FKeys at
 * the same positions. Navigation and searching work on positions in FOrder, and the half-open
 * range FRangeLo to FRangeHi limits what the cursor can reach. CurrentRecord turns the position
 * back into a record number of the file, or -1 when the range is empty.
 */
#include "platform/bde/Table.h"

#include "platform/bde/BdeErrors.h"
#include "platform/bde/IndexDefs.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Session.h"
#include "platform/rtl/Format.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

TTable::TTable() : FSession(&Session()) {}

// Defined here because the header only forward-declares TParadoxFile and TTableLock, whose
// unique_ptr members need the complete types. Members are destroyed in reverse order, so the file
// goes before its lock.
TTable::~TTable() = default;

void TTable::CheckActive() const
{
    if (!Active()) {
        throw EDatabaseError(QStringLiteral("Operation bei geschlossener Datenmenge nicht ausführbar"));
    }
}

void TTable::SetIndexName(const QString& name)
{
    FIndexName = name;
    if (Active()) {
        BuildOrder();
        First();
    }
}

// Does nothing when the state already matches. Opening either completes or leaves the table
// closed, and closing drops the file before the lock.
void TTable::SetActive(bool active)
{
    if (active == Active()) {
        return;
    }
    if (!active) {
        FFields.clear();
        FOrder.clear();
        FKeys.clear();
        FFile.reset();
        FLock.reset();
        return;
    }
    QString name = FTableName;
    if (!name.endsWith(QStringLiteral(".DB"), Qt::CaseInsensitive)) {
        name += QStringLiteral(".DB");
    }
    const QString path = FindFileNoCase(FDatabaseName, name);
    if (path.isEmpty()) {
        throw EDBEngineError(BdeError::NoSuchTable, Format("Die Tabelle \"%s\" existiert nicht.", {name}));
    }
    // Held in a local until everything below has succeeded, so an exception from reading the file
    // or building the order releases the lock by itself.
    std::unique_ptr<TTableLock> lock = FSession->Lock(path, FExclusive);
    FFile = TParadoxFile::Open(path);
    try {
        for (int i = 0; i < int(FFile->Fields().size()); ++i) {
            FFields.push_back(std::make_unique<TField>(*this, i));
        }
        BuildOrder();
    } catch (...) {
        FFields.clear();
        FFile.reset();
        throw;
    }
    FLock = std::move(lock);
    FRangeLo = 0;
    FRangeHi = int(FOrder.size());
    First();
}

// Returns std::monostate for a number column without a value, so an empty field stays distinct
// from 0 in the sort keys.
TKeyValue TTable::KeyValue(int record, int field) const
{
    const TFieldDef& def = FFile->Fields()[std::size_t(field)];
    const char* data = FFile->Record(record);
    switch (def.DataType) {
        case TFieldType::ftString:
            return FFile->Text(record, field);
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftDateTime:
            if (const auto value = DecodeFloat(data, def)) {
                return *value;
            }
            return std::monostate();
        default:
            if (const auto value = DecodeInteger(data, def)) {
                return *value;
            }
            return std::monostate();
    }
}

// Works in locals and assigns the members only at the end, so an unknown or unsuitable index
// raises before the present order is touched. The key columns are the first KeyFieldCount columns
// of the table. The range is reset because its old positions mean nothing in a new order.
void TTable::BuildOrder()
{
    const auto& defs = FFile->Fields();
    std::vector<int> primary(std::size_t(FFile->KeyFieldCount()));
    std::iota(primary.begin(), primary.end(), 0);
    std::vector<int> fields = primary;
    if (!FIndexName.isEmpty()) {
        const auto names = IndexDefFields(FIndexName);
        if (!names) {
            throw EDBEngineError(BdeError::NoSuchIndex,
                                 Format("Der Index \"%s\" existiert nicht.", {FIndexName}));
        }
        fields.clear();
        for (const QString& name : *names) {
            const auto it = std::find_if(defs.begin(), defs.end(), [&](const TFieldDef& def) {
                return def.Name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == defs.end()) {
                throw EDBEngineError(BdeError::IndexUnusable,
                                     Format("Der Index \"%s\" passt nicht zur Tabelle \"%s\".",
                                            {FIndexName, QFileInfo(FFile->FileName()).fileName()}));
            }
            fields.push_back(int(it - defs.begin()));
        }
    }
    const int count = FFile->RecordCount();
    const auto keysOf = [&](const std::vector<int>& columns) {
        std::vector<TKeyValues> keys(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) {
            for (const int column : columns) {
                keys[std::size_t(r)].push_back(KeyValue(r, column));
            }
        }
        return keys;
    };
    const auto less = [](const TKeyValues& a, const TKeyValues& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int c = CompareKeyValues(a[i], b[i]);
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    };
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const std::vector<TKeyValues> primaryKeys = keysOf(primary);
    // Two stable sorts: this one puts the records in primary key order, and the next keeps that
    // order among equal secondary keys. Without key columns less is false for every pair, so the
    // file order survives.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return less(primaryKeys[std::size_t(a)], primaryKeys[std::size_t(b)]);
    });
    std::vector<TKeyValues> keys = fields == primary ? primaryKeys : keysOf(fields);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return less(keys[std::size_t(a)], keys[std::size_t(b)]); });
    FKeys.clear();
    FKeys.reserve(order.size());
    // Each record number occurs once in order, so its keys can be moved out rather than copied.
    for (const int r : order) {
        FKeys.push_back(std::move(keys[std::size_t(r)]));
    }
    FOrder = std::move(order);
    FIndexFields = std::move(fields);
    FRangeLo = 0;
    FRangeHi = count;
}

int TTable::FieldCount() const
{
    CheckActive();
    return int(FFields.size());
}

TField& TTable::Fields(int index) const
{
    CheckActive();
    if (index < 0 || index >= int(FFields.size())) {
        throw EDatabaseError(Format("Feldindex %d außerhalb des gültigen Bereichs", {index}));
    }
    return *FFields[std::size_t(index)];
}

TField* TTable::FindField(const QString& name) const
{
    CheckActive();
    for (const auto& field : FFields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
            return field.get();
        }
    }
    return nullptr;
}

TField& TTable::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (field == nullptr) {
        throw EDatabaseError(Format("Feld '%s' nicht gefunden", {name}));
    }
    return *field;
}

void TTable::First()
{
    CheckActive();
    FPos = FRangeLo;
    FBof = true;
    FEof = FRangeLo >= FRangeHi;
}

void TTable::Last()
{
    CheckActive();
    // An empty range would give FRangeHi - 1 below FRangeLo; the position then stays at FRangeLo.
    FPos = std::max(FRangeLo, FRangeHi - 1);
    FEof = true;
    FBof = FRangeLo >= FRangeHi;
}

void TTable::Next()
{
    MoveBy(1);
}

void TTable::Prior()
{
    MoveBy(-1);
}

// Stops at the edge of the range and sets Eof or Bof only when the full distance was not possible.
// With two rows and the cursor on the first, MoveBy(5) clamps to position 1, returns 1 and sets
// Eof, while the last row stays current. Landing exactly on the last row does not set Eof.
int TTable::MoveBy(int distance)
{
    CheckActive();
    if (FRangeLo >= FRangeHi) {
        FEof = FBof = true;
        return 0;
    }
    const int target = std::clamp(FPos + distance, FRangeLo, FRangeHi - 1);
    const int moved = target - FPos;
    FPos = target;
    FEof = distance > 0 && moved < distance;
    FBof = distance < 0 && moved > distance;
    if (distance > 0 && moved > 0) {
        FBof = false;
    }
    if (distance < 0 && moved < 0) {
        FEof = false;
    }
    return moved;
}

bool TTable::Eof() const
{
    CheckActive();
    return FEof;
}

bool TTable::Bof() const
{
    CheckActive();
    return FBof;
}

bool TTable::IsEmpty() const
{
    return RecordCount() == 0;
}

int TTable::RecordCount() const
{
    CheckActive();
    return FRangeHi - FRangeLo;
}

int TTable::CurrentRecord() const
{
    CheckActive();
    return FRangeLo >= FRangeHi ? -1 : FOrder[std::size_t(FPos)];
}

// Compares only as many columns as both sides have, so a partial key equals every row that begins
// with it, and an empty key equals all rows.
int TTable::CompareRow(int orderPos, const TKeyValues& keys) const
{
    const TKeyValues& row = FKeys[std::size_t(orderPos)];
    const std::size_t n = std::min(keys.size(), row.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int c = CompareKeyValues(row[i], keys[i]);
        if (c != 0) {
            return c;
        }
    }
    return 0;
}

// First position whose row is not below Keys, or the row count when all are below. It searches the
// whole order, not just the range.
int TTable::LowerBound(const TKeyValues& keys) const
{
    int lo = 0;
    int hi = int(FOrder.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (CompareRow(mid, keys) < 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

// First position whose row is above Keys, so together with LowerBound it encloses the rows equal
// to a full or partial key.
int TTable::UpperBound(const TKeyValues& keys) const
{
    int lo = 0;
    int hi = int(FOrder.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (CompareRow(mid, keys) <= 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

bool TTable::FindKey(const TKeyValues& keys)
{
    CheckActive();
    // Matches may begin before the range. With keys (1,1), (1,2), (2,1) and a range from position
    // 1, searching for {1} gives 0, is raised to 1 and still finds (1,2).
    const int pos = std::max(LowerBound(keys), FRangeLo);
    if (pos >= FRangeHi || CompareRow(pos, keys) != 0) {
        return false;
    }
    FPos = pos;
    FEof = FBof = false;
    return true;
}

void TTable::SetRange(const TKeyValues& start, const TKeyValues& end)
{
    CheckActive();
    FRangeLo = LowerBound(start);
    // When End lies below Start the upper bound can fall before the lower one; the maximum makes
    // that an empty range instead of a negative row count.
    FRangeHi = std::max(FRangeLo, UpperBound(end));
    First();
}

void TTable::CancelRange()
{
    CheckActive();
    FRangeLo = 0;
    FRangeHi = int(FOrder.size());
    First();
}
