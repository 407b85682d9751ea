/*
 * Database tables are opened through one checked path, OpenChecked, which turns a missing file, a
 * missing index or an engine failure into an ETabError with a kind. OpenTableIn then moves the
 * table into the registry gOpenTables and gives out a plain pointer, while OpenTableKeepClosed
 * passes ownership to the caller. OpenTable and OpenTableDefault fill in the shared folder and
 * sharing mode, so these must be set beforehand. Registered tables live until FreeTable or
 * CloseAllTables.
 */
#include "media/MyTable.h"

#include "lib/gui/StatusProgress.h"
#include "platform/bde/BdeErrors.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/rtl/Format.h"
#include "platform/shell/ShellFolders.h"

#include <QDir>

#include <algorithm>

namespace {

// The kind of an engine error by its code.
quint8 KindOfEngineError(std::uint16_t code)
{
    // Only locks and index faults are told apart; a code not listed here counts as tekFehlt.
    switch (code) {
        case 0x2803:
        case 0x2805:
        case 0x2C06:
            return tekGesperrt;
        case 0x270D:
        case 0x272C:
        case 0x2A0F:
        case 0x2F02:
            return tekIndex;
        default:
            return tekFehlt;
    }
}

QString LocalFolder(const QString& folder)
{
    return ToLocalPath(folder);
}

std::unique_ptr<TMyTable> OpenChecked(const QString& folder, const QString& name, const QString& indexName,
                                      bool shared)
{
    StepProgressLine();
    auto table = std::make_unique<TMyTable>();
    table->SetTableName(name + QStringLiteral(".DB"));
    table->SetDatabaseName(LocalFolder(folder));
    table->SetExclusive(!shared);
    // Looking for the file before the engine opens it gives a missing table its own message and
    // kind.
    if (FindFileNoCase(table->DatabaseName(), name + QStringLiteral(".DB")).isEmpty()) {
        throw ETabError(tekFehlt, name, QString(), Format("Tabelle \"%s\" nicht gefunden!", {name + ".DB"}));
    }
    // Only the primary index is checked as a file. A named index is left to the engine, and
    // OhneIndex, not being empty, skips this check too.
    if (indexName.isEmpty() &&
        FindFileNoCase(table->DatabaseName(), name + QStringLiteral(".PX")).isEmpty()) {
        throw ETabError(tekIndex, name, QString(), QStringLiteral("Primary-Index nicht gefunden!"));
    }
    try {
        if (indexName != QLatin1String(OhneIndex)) {
            table->SetIndexName(indexName);
        }
        table->Open();
    } catch (const EDBEngineError& e) {
        // This handler has to stand before the general one, which would lose the error code and
        // report a lock or index fault as tekFehlt.
        throw ETabError(KindOfEngineError(e.ErrorCode()), name, QString(), e.Message());
    } catch (const ETabError&) {
        // ETabError is itself an Exception, so without this rethrow the last handler would replace
        // its kind and field name.
        throw;
    } catch (const Exception& e) {
        // Failures that have nothing to do with the index are not reported as index errors.
        throw ETabError(tekFehlt, name, QString(), e.Message());
    }
    return table;
}

}  // namespace

TTabellen& Tabellen()
{
    static TTabellen tabellen;
    return tabellen;
}

void TMyTable::SetActive(bool active)
{
    TTable::SetActive(active);
    // The base class must activate first, since the lookup needs the table's columns. 0 means not
    // looked up yet; a result of -1 is kept, so a table without the column is not searched again
    // at the next opening.
    if (active && GeloeschtIndex == 0) {
        GeloeschtIndex = FieldIndex(QStringLiteral("Geloescht"), false);
    }
}

QString TMyTable::FileName() const
{
    const QString name = TableName();
    return name.endsWith(QStringLiteral(".DB"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".DB");
}

void TMyTable::CheckActive() const
{
    if (!Active()) {
        throw EDatabaseError(Format("Tabelle \"%s\": %s",
                                    {FileName(), "Operation bei geschlossener Datenmenge nicht ausführbar"}));
    }
}

int TMyTable::FieldIndex(const QString& name, bool mustExist) const
{
    if (const TField* field = FindField(name)) {
        return field->Index();
    }
    if (!mustExist) {
        return -1;
    }
    throw ETabError(tekFeldFehlt, FileName(), name,
                    Format("Feld \"%s\" in Tabelle \"%s\" nicht gefunden!", {name, FileName()}));
}

int GetFieldIndex(const TMyTable& table, const QString& name, bool mustExist)
{
    return table.FieldIndex(name, mustExist);
}

TMyTable* OpenTableIn(const QString& folder, const QString& name, const QString& indexName, bool shared,
                      bool testOnly)
{
    std::unique_ptr<TMyTable> table = OpenChecked(folder, name, indexName, shared);
    if (testOnly) {
        // The local pointer still owns the table here, so returning releases it and nothing enters
        // the registry.
        return nullptr;
    }
    Tabellen().gOpenTables.push_back(std::move(table));
    // The pointer stays valid when the vector grows, because only the owning pointers move, not
    // the tables.
    return Tabellen().gOpenTables.back().get();
}

std::unique_ptr<TMyTable> OpenTableKeepClosed(const QString& folder, const QString& name,
                                              const QString& indexName, bool shared)
{
    std::unique_ptr<TMyTable> table = OpenChecked(folder, name, indexName, shared);
    table->Close();
    return table;
}

TMyTable* OpenTable(const QString& name, const QString& indexName, bool shared, bool testOnly)
{
    return OpenTableIn(Tabellen().gTablePath, name, indexName, shared, testOnly);
}

TMyTable* OpenTableDefault(const QString& name)
{
    return OpenTable(name, QString(), Tabellen().gTablesShared, false);
}

void FreeTable(TMyTable*& table)
{
    auto& open = Tabellen().gOpenTables;
    const auto it = std::find_if(open.begin(), open.end(), [&](const auto& t) { return t.get() == table; });
    // A table that is not registered, such as one from OpenTableKeepClosed, is neither freed nor
    // set to nullptr.
    if (it == open.end()) {
        return;
    }
    open.erase(it);
    table = nullptr;
}

void CloseAllTables()
{
    // Pointers that callers still hold are invalid after this. The folder is cleared too, so
    // gTablePath must be set again before the next OpenTable.
    Tabellen().gOpenTables.clear();
    Tabellen().gTablePath.clear();
}

int CheckKategorienVersion(const QString& ordner, const QString& tabelle, int erwartet, int& wert)
{
    const QString folder = LocalFolder(ordner);
    if (folder.isEmpty() || !QDir(folder).exists() ||
        FindFileNoCase(folder, tabelle + QStringLiteral(".DB")).isEmpty()) {
        // wert keeps the caller's value on this path.
        return 1;
    }
    // This table stays out of the registry and is released when the function ends, also when an
    // error is thrown.
    TMyTable table;
    table.SetTableName(tabelle + QStringLiteral(".DB"));
    table.SetDatabaseName(folder);
    table.Open();
    table.First();
    if (const TField* grp1 = table.FindField(QStringLiteral("StwGrp1"))) {
        wert = grp1->AsInteger();
        // With StwGrp1 = 0 and StwGrp4 = 5, wert becomes 5, and the result is 0 for erwartet = 5
        // and 2 for anything else.
        if (wert == 0) {
            wert = table.FieldByName(QStringLiteral("StwGrp4")).AsInteger();
        }
    } else {
        wert = table.FieldByName(QStringLiteral("StwArt1")).AsInteger();
    }
    return wert == erwartet ? 0 : 2;
}
