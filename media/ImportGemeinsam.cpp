/*
 * Holds the steps that imports from product databases share, from finding the main file to filling
 * the current medium. The usual path locates the main file, takes its first database, connects,
 * opens and checks the tables, then loads options, categories, locations and the media list. Later
 * calls fill the current medium's header, recordings and length. Much of the state is global: the
 * selected registry key, the table path and the medium in the media context, so the order of the
 * calls matters. Media are collected between a begin and an end call that switch sorting off and
 * on.
 */
#include "media/ImportGemeinsam.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "media/LookupClass.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/ProduktRegKey.h"
#include "media/StwPersInfos.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Session.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/IniFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace {

constexpr int NoLimit = INT_MAX;

// A Windows bitmap from the Symbol column; a picture stored with the class
// library's 8-byte graphic head is taken behind it. A picture that cannot be
// read leaves the bitmap as it was.
void LoadSymbol(const QByteArray& stored, TBitmap& bitmap)
{
    QByteArray bytes = stored;
    // Offset 8 is tested only when the data does not start with the signature itself; data with
    // neither goes to the loader unchanged and is rejected there if unreadable.
    if (!bytes.startsWith("BM") && bytes.mid(8, 2) == "BM") {
        bytes.remove(0, 8);
    }
    // Loading into a separate bitmap keeps a half-read picture away from the caller's.
    TBitmap loaded;
    try {
        TMemoryStream stream(bytes);
        loaded.LoadFromStream(stream);
    } catch (const Exception&) {
        return;
    }
    bitmap.Assign(loaded);
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(clFuchsia);
}

}  // namespace

// Empties the texts and the title map but does not delete the object; its numbers stay.
void ReleaseKass(TKassInfo* kass)
{
    kass->Praefix.clear();
    kass->Titel.clear();
    kass->TitelListe.clear();
}

int CompareKategorie(const TKategorie* a, const TKategorie* b, int)
{
    // Yields -1, 0 or 1 without the overflow a subtraction of the numbers could cause: 3 against 7
    // gives 0 - 1 = -1.
    return (a->LfdNr > b->LfdNr) - (a->LfdNr < b->LfdNr);
}

QString KategorieName(const TKategorie* k)
{
    return k->Name;
}

int CompareStandort(const TStandortInfo* a, const TStandortInfo* b, int)
{
    return (a->LfdNr > b->LfdNr) - (a->LfdNr < b->LfdNr);
}

QString StandortName(const TStandortInfo* s)
{
    return s->Name;
}

void ReleaseStandort(TStandortInfo* s)
{
    s->Name.clear();
}

TKassInfo* FindKassIn(const TSortList<TKassInfo>& list, int lfdNr)
{
    // The probe carries nothing but the number, so the list's comparison must rest on LfdNr alone.
    TKassInfo probe;
    probe.LfdNr = lfdNr;
    return list.Find(&probe);
}

const TKategorie* FindKategorieIn(const TSortList<TKategorie>& list, int nr)
{
    TKategorie probe;
    probe.LfdNr = nr;
    const TKategorie* found = list.Find(&probe);
    // Callers get an item even for an unknown number, so they need no null check but cannot tell
    // the default from a match here.
    return found != nullptr ? found : &DefaultKategorie();
}

QString StandortNameIn(const TSortList<TStandortInfo>& list, int nr)
{
    TStandortInfo probe;
    probe.LfdNr = nr;
    const TStandortInfo* found = list.Find(&probe);
    // An unknown number and a location without a name both come out as an empty text.
    return found != nullptr ? found->Name : QString();
}

// With leading zeros and a width of 3, 7 becomes "007"; without them it stays "7" and the width is
// ignored.
QString ZiffernText(int nummer, bool vornullen, int ziffern)
{
    return vornullen ? IntToStrZero(nummer, ziffern) : IntToStr(nummer);
}

QString PraefixText(const QString& praefix, bool mitPraefix, const QString& trenner)
{
    // The separator depends on the prefix, so a number without one does not begin with a bare
    // separator.
    return mitPraefix && !praefix.isEmpty() ? praefix + trenner : QString();
}

QString ImportWithSlash(const QString& folder)
{
    // An empty folder stays empty: a slash would turn it into the root directory and defeat the
    // emptiness test in ImportMainFile.
    return folder.isEmpty() || folder.endsWith('/') ? folder : folder + QChar('/');
}

bool ImportProductInstalled(int product)
{
    // Must come before gRegistryBaseKey is used below. Neither the product selection nor the root
    // key is put back afterwards.
    SelectProductRegKey(product);
    gRegistry.SetRootKey(HKEY_LOCAL_MACHINE);
    return gRegistry.KeyExists(QStringLiteral("\\") + gRegistryBaseKey);
}

// A file in the program's own data folder wins, and produktOrdner is then left as the caller
// passed it. Otherwise the folder comes from the registry, and an empty result means that no
// folder is recorded there.
QString ImportMainFile(const QString& fileName, QString& produktOrdner)
{
    const QString own = gDataRoot + fileName;
    if (QFileInfo(own).isFile()) {
        return own;
    }
    produktOrdner =
        ImportWithSlash(LocalProductPath(RegReadString(QString(), QStringLiteral("Path"), QString(), true)));
    if (produktOrdner.isEmpty()) {
        return QString();
    }
    return FindFileNoCase(produktOrdner, fileName);
}

bool ImportReadDatenbank(const QString& mainFile, std::unique_ptr<TMemIniFile>& mainIni, QString& name,
                         QString& ordner)
{
    mainIni = std::make_unique<TMemIniFile>(mainFile);
    // Only the first line of the section is used, in the form name=folder. The ini object is
    // handed to the caller even when the section is empty and the result is false.
    const QStringList lines = mainIni->ReadSectionValues(QStringLiteral("Datenbanken"));
    if (lines.isEmpty()) {
        return false;
    }
    const qsizetype eq = lines.first().indexOf('=');
    // Without an equals sign eq is -1, and left(-1) returns the whole line, so the line becomes
    // the name and the folder is looked up from an empty text.
    name = lines.first().left(eq);
    ordner = ImportWithSlash(LocalProductPath(eq >= 0 ? lines.first().mid(eq + 1) : QString()));
    return true;
}

// Password and net directory are set before the version check, the first step here that works on
// the database. Any exception on the way is reported as 1, so the caller handles one kind of
// result.
quint8 ImportConnect(const QString& passwordSetting, const char* defaultPassword, const QString& pfad,
                     const QString& kategorien, int erwartet, int& wert)
{
    try {
        Session().AddPassword(SessionPassword(passwordSetting, QLatin1String(defaultPassword)));
        Session().SetNetFileDir(gDataRoot);
        return quint8(CheckKategorienVersion(pfad, kategorien, erwartet, wert));
    } catch (...) {
        return 1;
    }
}

bool ImportOpenTables(const QString& pfad, const std::vector<TImportTabelle>& mainTables,
                      std::initializer_list<const char*> testTables, quint8& tabFehler)
{
    // Set first because the tables below are opened by name only.
    Tabellen().gTablePath = pfad;
    try {
        for (const TImportTabelle& def : mainTables) {
            *def.Target = OpenTable(QLatin1String(def.Name), QLatin1String(def.Index), false, false);
        }
        for (const char* name : testTables) {
            // The table is not kept; what counts is whether opening it throws.
            OpenTable(QLatin1String(name), QString(), false, true);
        }
    } catch (const ETabError& e) {
        // Only table errors become a result with their kind; other exceptions pass through. Main
        // tables opened before the failure remain in their targets.
        tabFehler = e.Kind;
        return false;
    }
    return true;
}

// Needs the main tables open, since it goes through the targets that ImportOpenTables fills. The
// indices are dropped; the lookups serve as the test for required columns.
void ImportCheckColumns(const std::vector<TImportTabelle>& mainTables)
{
    for (const TImportTabelle& def : mainTables) {
        for (const char* column : def.Columns) {
            (*def.Target)->FieldIndex(QLatin1String(column), true);
        }
    }
}

void ImportReadOptions(const QString& tableName, int rowCount,
                       const std::function<TOptionZiel(int row)>& ziel)
{
    TMyTable* table = OpenTable(tableName, QString(), false, false);
    const int text = table->FieldIndex(QStringLiteral("Text"), true);
    const int system = table->FieldIndex(QStringLiteral("System"), true);
    const int symbol = table->FieldIndex(QStringLiteral("Symbol"), true);
    const int rows = table->RecordCount();
    table->First();
    // Runs to rowCount and not to the table's end, so that surplus options are emptied too: with
    // 10 rows and 12 options, the names 11 and 12 become empty.
    for (int row = 1; row <= rowCount; ++row, table->Next()) {
        const TOptionZiel target = ziel(row);
        // Options beyond the table's last row do not exist.
        const bool used = row <= rows && (table->Fields(system).AsInteger() & 2) != 0;
        // Either target may be null when the caller has no place for it. An unused option loses
        // its name, while its symbol is left alone.
        if (target.Name != nullptr) {
            *target.Name = used ? table->Fields(text).AsString() : QString();
        }
        if (used && target.Symbol != nullptr) {
            LoadSymbol(table->Fields(symbol).AsBytes(), *target.Symbol);
        }
    }
    FreeTable(table);
}

void ImportLoadKategorien(TSortList<TKategorie>& into, TMyTable*& table, const QString& tableName,
                          const TKategorieSpalten& spalten, TLookupClass& persFkt)
{
    table = OpenTable(tableName, QString(), false, false);
    TMyTable& t = *table;
    const auto col = [&](const QString& name) { return t.FieldIndex(name, true); };
    const int lfdNr = col(QStringLiteral("LfdNr"));
    // -1 stands for a table without this column; the loop then stores 0 as Basis.
    const int basis = spalten.Basis ? col(QStringLiteral("Basis")) : -1;
    const int rang = col(QStringLiteral("Rang"));
    const int name = col(QStringLiteral("Name"));
    const int kurz = col(QStringLiteral("Kurz"));
    const int lbTitel = col(QStringLiteral("LbTitel"));
    const int lbKlasse = col(QStringLiteral("LbKlasse"));
    const int picNr = col(QStringLiteral("PicNr"));
    const int system = col(QStringLiteral("System"));
    TIndexArray<int, 1, 4> stw;
    TIndexArray<int, 1, 6> pers;
    TIndexArray<int, 1, 6> fkt;
    for (int n = 1; n <= 4; ++n) {
        // Column names are a base name plus a number from 1, the same numbers that index the
        // arrays.
        stw[n] = col(QLatin1String(spalten.Stw) + QString::number(n));
    }
    for (int n = 1; n <= 6; ++n) {
        pers[n] = col(QLatin1String(spalten.Pers) + QString::number(n));
        fkt[n] = col(QStringLiteral("PersFkt") + QString::number(n));
    }
    // Emptied only after the column lookups, so an exception from one of them leaves the old list
    // intact.
    into.Clear();
    try {
        for (t.First(); !t.Eof(); t.Next()) {
            auto k = std::make_unique<TKategorie>();
            k->LfdNr = t.Fields(lfdNr).AsInteger();
            k->Basis = basis >= 0 ? t.Fields(basis).AsInteger() : 0;
            k->Rang = t.Fields(rang).AsInteger();
            k->Name = t.Fields(name).AsString();
            k->Kurz = t.Fields(kurz).AsString();
            k->LbTitel = t.Fields(lbTitel).AsString();
            k->LbKlasse = t.Fields(lbKlasse).AsString();
            k->PicNr = t.Fields(picNr).AsInteger();
            const int bits = t.Fields(system).AsInteger();
            // Bits are tested one by one: a value of 10 is 8 + 2 and sets SysBit3 and SysBit1
            // only.
            k->SysBit3 = (bits & 8) != 0;
            k->SysBit1 = (bits & 2) != 0;
            k->SysBit0 = (bits & 1) != 0;
            k->SysBit4 = (bits & 16) != 0;
            for (int n = 1; n <= 4; ++n) {
                k->StwArt[n] = t.Fields(stw[n]).AsInteger();
            }
            for (int n = 1; n <= 6; ++n) {
                k->PersInfo[n] = t.Fields(pers[n]).AsInteger();
                // Resolved while loading, so persFkt has to be filled before the categories.
                k->PersFkt[n] = persFkt.Find(t.Fields(fkt[n]).AsInteger(), false);
            }
            into.Add(std::move(k));
        }
    } catch (...) {
        // Closes the table on the error path as well and passes the exception on; the list then
        // holds the rows read so far.
        t.Close();
        throw;
    }
    t.Close();
}

void ImportLoadStandorte(TSortList<TStandortInfo>& into, TMyTable*& table, const QString& tableName)
{
    table = OpenTable(tableName, QString(), false, false);
    TMyTable& t = *table;
    const int lfdNr = t.FieldIndex(QStringLiteral("LfdNr"), true);
    const int name = t.FieldIndex(QStringLiteral("Name"), true);
    // Sorting is off while the rows come in and back on at the end, so the list is ordered once
    // and not per insertion. Lookups by number belong after that.
    into.SetSorted(false);
    for (t.First(); !t.Eof(); t.Next()) {
        into.Add(std::make_unique<TStandortInfo>(
            TStandortInfo{t.Fields(lfdNr).AsInteger(), t.Fields(name).AsString()}));
    }
    t.Close();
    into.SetSorted(true);
}

// First of three calls: this one, AddKass for the media, then EndKassListen. Only the prefix names
// are emptied here; the two lists just stop sorting.
void BeginKassListen(const TKassListen& listen, bool nurNummern)
{
    MediaContext().Medium.gNurNummern = nurNummern;
    listen.Names.clear();
    listen.List.SetSorted(false);
    listen.Order.SetSorted(false);
}

void AddKass(const TKassListen& listen, std::unique_ptr<TKassInfo> kass)
{
    // Prefixes that differ only in case count as one, and the first spelling stays: "ab" after
    // "AB" adds nothing.
    const bool known = std::any_of(listen.Names.begin(), listen.Names.end(), [&](const QString& p) {
        return p.compare(kass->Praefix, Qt::CaseInsensitive) == 0;
    });
    if (!known) {
        listen.Names.append(kass->Praefix);
    }
    // Order receives the plain pointer and List the ownership. The order of the two lines matters,
    // because kass is null after the move; entries in Order are valid only as long as List keeps
    // the objects.
    listen.Order.Add(kass.get());
    listen.List.Add(std::move(kass));
}

void EndKassListen(const TKassListen& listen)
{
    // Ignores case like the duplicate test in AddKass.
    std::sort(listen.Names.begin(), listen.Names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    listen.List.SetSorted(true);
    listen.Order.SetSorted(true);
}

// Leaves the length to ImportEndKass, which may also replace the title and so has to run later.
void SetKassHeader(const TKassInfo& kass, const QString& trenner, const QString& ziffern,
                   const QString& videonorm, const QString& standort)
{
    TAktMedium& m = MediaContext().Medium;
    m.gKassPraefix = kass.Praefix;
    m.gKassTrenner = trenner;
    m.gKassZiffern = ziffern;
    m.gKassTitel = kass.Titel;
    m.gKassVideonorm = videonorm;
    m.gKassStandort = standort;
}

void ImportBuildTitelListen(TMyTable& table, const TSortList<TKassInfo>& kassList)
{
    // The fields are fetched once; their values follow the table's current row.
    const TField& lfdNr = table.FieldByName(QStringLiteral("LfdNr"));
    const TField& mediumNr = table.FieldByName(QStringLiteral("MediumNr"));
    const TField& index = table.FieldByName(QStringLiteral("Index"));
    const TField& kategorie = table.FieldByName(QStringLiteral("Kategorie"));
    for (table.First(); !table.Eof(); table.Next()) {
        // Rows without a positive category are left out, as are rows whose medium is not in the
        // list.
        if (kategorie.AsInteger() <= 0) {
            continue;
        }
        if (TKassInfo* kass = FindKassIn(kassList, mediumNr.AsInteger())) {
            // The index becomes 0-based and is padded to six digits so that text order equals
            // number order: 3 gives "000002", which sorts before "000010".
            const QString key = IntToStrZero(index.AsInteger() - 1, 6);
            // The first row for a position wins; later duplicates are ignored.
            if (!kass->TitelListe.contains(key)) {
                kass->TitelListe.insert(key, lfdNr.AsInteger());
            }
        }
    }
}

void ImportEndKass(const TKassInfo& kass, int count, int lastEnd)
{
    TAktMedium& m = MediaContext().Medium;
    m.gAufnCount = count;
    // A known length has priority over the end of the last recording. Both are divided by 60 with
    // the rest dropped, so 7230 gives "120". Without a length and without recordings the text
    // stays empty.
    if (kass.Laenge > 0) {
        m.gKassLaenge = IntToStr(kass.Laenge / 60);
    } else {
        m.gKassLaenge = count == 0 ? QString() : IntToStr(lastEnd / 60);
    }
    // Takes the first recording's class as the title, so the recordings must be filled by now; the
    // count test keeps a leftover entry from being used.
    if (kass.KlassenTitel && count > 0) {
        m.gKassTitel = m.gAufnInfos[0].Klasse;
    }
}

// Called with the number of recordings read, it removes what an earlier medium left behind them. A
// negative start counts as 0, and one past the end clears nothing.
void ClearAufnInfosFrom(int first)
{
    TAufnInfos& infos = MediaContext().Medium.gAufnInfos;
    for (int i = std::max(first, 0); i < int(infos.size()); ++i) {
        ClearAufnInfo(infos[std::size_t(i)]);
    }
}

void ImportPersZeile(int nr, int art, const TLookupInfo* fkt, QString& label, QString& namen)
{
    const TPersInfo* kind = FindPersInfo(art);
    // Emptied before the test, so an unused kind or a missing function leaves no text from the
    // previous recording.
    label.clear();
    namen.clear();
    // Compares addresses: the family's own entry for "not used" is the marker, not a number or
    // name.
    if (kind == PersFamily().NichtVerwendet || fkt == nullptr) {
        return;
    }
    label = fkt->Name;
    namen = BuildPersLine(kind, nr, fkt, false, NoLimit);
}

QString ImportPersRollen(int nr, int art, const TLookupInfo* fkt)
{
    const TPersInfo* kind = FindPersInfo(art);
    // Differs from ImportPersZeile in the fourth argument and in passing a null function on
    // instead of returning early.
    return kind == PersFamily().NichtVerwendet ? QString() : BuildPersLine(kind, nr, fkt, true, NoLimit);
}

void ImportStwZeile(int nr, int art, QString& label, QString& liste)
{
    const TStwInfo* kind = FindStwInfo(art);
    label.clear();
    liste.clear();
    if (kind == StwFamily().NichtVerwendet) {
        return;
    }
    // The label comes from the keyword kind itself, not from a separate function as with persons.
    label = kind->Bez;
    liste = BuildStwLine(kind, nr, NoLimit);
}
