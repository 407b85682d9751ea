#include "media/ZflImport.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/MyDate.h"
#include "media/LookupClass.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/ProduktRegKey.h"
#include "media/ZeitFormat.h"
#include "platform/bde/Session.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Graphics.h"

#include <climits>
#include <memory>

namespace {

constexpr int NoLimit = INT_MAX;

QString KassItemText(const TKassInfo* kass)
{
    return ZflKassText(kass);
}

int CompareKategorie(const TKategorie* a, const TKategorie* b, int)
{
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

std::unique_ptr<TZflState>& ZflHolder()
{
    static std::unique_ptr<TZflState> state = std::make_unique<TZflState>();
    return state;
}

// Where row Row (from 1) of the option table goes: its symbol bitmap and the
// option name kept for it; both nullptr for the rows that are passed over.
struct TOptionRow {
    TBitmap* Symbol = nullptr;
    QString* Name = nullptr;
};

TOptionRow OptionRow(int row)
{
    TOptionSymbole& sym = MediaContext().Symbole;
    TOptionNamen& names = MediaContext().Optionen;
    switch (row) {
        case 1:
            return {&sym.gSymLongPlay, nullptr};
        case 3:
            return {&sym.gSymWerbung, nullptr};
        case 4:
            return {&sym.gSymSW, nullptr};
        case 5:
            return {&sym.gSymTeilwSW, nullptr};
        case 6:
            return {&sym.gSymBreitbild, nullptr};
        case 10:
            return {&sym.gSymStereo, nullptr};
        case 11:
            return {&sym.gSymZweikanal, nullptr};
        case 12:
            return {&sym.gSymSurround, nullptr};
        default:
            break;
    }
    if (row >= 7 && row <= 9) {
        return {&sym.gSymBildOpt[row - 6], &names.gBildOptName[row - 6]};
    }
    if (row >= 13 && row <= 15) {
        return {&sym.gSymTonOpt[row - 12], &names.gTonOptName[row - 12]};
    }
    if (row >= 17 && row <= 20) {
        return {&sym.gSymBildOpt[row - 13], &names.gBildOptName[row - 13]};
    }
    if (row >= 21 && row <= 24) {
        return {&sym.gSymTonOpt[row - 17], &names.gTonOptName[row - 17]};
    }
    if (row >= 25 && row <= 28) {
        return {&sym.gSymExtraOpt[row - 24], &names.gExtraOptName[row - 24]};
    }
    return {};
}

// A Windows bitmap from the Symbol column; a picture stored with the class
// library's 8-byte graphic head is taken behind it. A picture that cannot be
// read leaves the bitmap as it was.
void LoadSymbol(const QByteArray& stored, TBitmap& bitmap)
{
    QByteArray bytes = stored;
    if (!bytes.startsWith("BM") && bytes.mid(8, 2) == "BM") {
        bytes.remove(0, 8);
    }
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

TZflState::TZflState()
    : gZFLKassList(CompareKassLfdNr, KassItemText, nullptr, true),
      gZFLKassOrder(CompareKassNummer, KassItemText, nullptr, false),
      gZFLKategorien(CompareKategorie, KategorieName, nullptr, true),
      gZFLStandorte(CompareStandort, StandortName, nullptr, true)
{
}

TZflState::~TZflState() = default;

TZflState& Zfl()
{
    return *ZflHolder();
}

void ResetZfl()
{
    ZflHolder() = std::make_unique<TZflState>();
}

QString ZflKassNummerText(const QString& praefix, int nummer, int unternummer)
{
    const TZflState& z = Zfl();
    QString text = z.gZFLPraefix && !praefix.isEmpty() ? praefix + z.gZFLTrenner : QString();
    text += z.gZFLVornullen ? IntToStrZero(nummer, z.gZFLZiffern) : IntToStr(nummer);
    if (unternummer > 0) {
        text += Format(".%d", {unternummer});
    }
    return text;
}

QString ZflKassText(const TKassInfo* kass)
{
    return kass == nullptr ? QString() : ZflKassNummerText(kass->Praefix, kass->Nummer, kass->Unternummer);
}

TKassInfo* ZflFindKass(int lfdNr)
{
    TKassInfo probe;
    probe.LfdNr = lfdNr;
    return Zfl().gZFLKassList.Find(&probe);
}

TKassInfo* ZflFirstKass()
{
    const TSortList<TKassInfo>& order = Zfl().gZFLKassOrder;
    return order.Count() > 0 ? order[0] : nullptr;
}

const TKategorie* ZflFindKategorie(int nr)
{
    TKategorie probe;
    probe.LfdNr = nr;
    const TKategorie* found = Zfl().gZFLKategorien.Find(&probe);
    return found != nullptr ? found : &DefaultKategorie();
}

QString ZflStandortName(int nr)
{
    TStandortInfo probe;
    probe.LfdNr = nr;
    const TStandortInfo* found = Zfl().gZFLStandorte.Find(&probe);
    return found != nullptr ? found->Name : QString();
}

QString ZflUhrzeitText(int sekunden)
{
    if (sekunden < 0) {
        return QString();
    }
    const int s = sekunden >= 86400 ? sekunden % 86400 : sekunden;
    return IntToStrZero(s / 3600, 2) + QChar(':') + IntToStrZero((s / 60) % 60, 2);
}

void ZflLoadPersonKinds()
{
    TZflState& z = Zfl();
    for (int k = 1; k <= 4; ++k) {
        z.gZFLPersArt[k] = FindPersInfo(k);
    }
    for (int k = 1; k <= 9; ++k) {
        z.gZFLPersFkt[k] = z.gZFLLookup[13] ? z.gZFLLookup[13]->Find(k, false) : nullptr;
    }
}

void ZflPersLine(int titelNr, int art, const TLookupInfo* fkt, QString& label, QString& namen)
{
    const TPersInfo* kind = FindPersInfo(art);
    label.clear();
    namen.clear();
    if (kind == PersFamily().NichtVerwendet || fkt == nullptr) {
        return;
    }
    label = fkt->Name;
    namen = BuildPersLine(kind, titelNr, fkt, false, NoLimit);
}

void ZflPersLine2(int titelNr, int art, const TLookupInfo* fkt, QString& label, QString& namen,
                  QString& namenRollen)
{
    ZflPersLine(titelNr, art, fkt, label, namen);
    const TPersInfo* kind = FindPersInfo(art);
    namenRollen =
        kind == PersFamily().NichtVerwendet ? QString() : BuildPersLine(kind, titelNr, fkt, true, NoLimit);
}

void ZflStwLine(int titelNr, int art, QString& label, QString& liste)
{
    const TStwInfo* kind = FindStwInfo(art);
    label.clear();
    liste.clear();
    if (kind == StwFamily().NichtVerwendet) {
        return;
    }
    label = kind->Bez;
    liste = BuildStwLine(kind, titelNr, NoLimit);
}

void ZflFreeLookups()
{
    for (auto& lookup : Zfl().gZFLLookup) {
        lookup.reset();
    }
}

quint8 ZflConnect(const QString& passwordSetting, const char* defaultPassword, const QString& kategorien,
                  int erwartet)
{
    try {
        Session().AddPassword(SessionPassword(passwordSetting, QLatin1String(defaultPassword)));
        Session().SetNetFileDir(gDataRoot);
        return quint8(CheckKategorienVersion(Zfl().gZFLPfad, kategorien, erwartet, Zfl().gZFLKatVersion));
    } catch (...) {
        return 1;
    }
}

bool ZflOpenTables(const std::vector<TZflMainTable>& mainTables,
                   std::initializer_list<const char*> testTables)
{
    Tabellen().gTablePath = Zfl().gZFLPfad;
    try {
        for (const TZflMainTable& def : mainTables) {
            *def.Target = OpenTable(QLatin1String(def.Name), QLatin1String(def.Index), false, false);
        }
        for (const char* name : testTables) {
            OpenTable(QLatin1String(name), QString(), false, true);
        }
    } catch (const ETabError& e) {
        Zfl().gZFLTabFehler = e.Kind;
        return false;
    }
    return true;
}

void ZflCheckColumns(const std::vector<TZflMainTable>& mainTables)
{
    for (const TZflMainTable& def : mainTables) {
        for (const char* column : def.Columns) {
            (*def.Target)->FieldIndex(QLatin1String(column), true);
        }
    }
}

void ZflProgramEnd()
{
    TZflState& z = Zfl();
    if (MediaContext().Verbindung.gZFLVorhanden) {
        ZflFreeLookups();
        Session().RemoveAllPasswords();
    }
    FreeTable(z.KategorienTable);
    FreeTable(z.StandorteTable);
    z.gZFLKassOrder.Clear();
    z.gZFLKassList.Clear();
    z.gZFLKategorien.Clear();
    z.gZFLStandorte.Clear();
    z.gZFLTrenner.clear();
    z.gZFLPfad.clear();
}

void ZflReadOptions(const QString& tableName, int rowCount)
{
    TMyTable* table = OpenTable(tableName, QString(), false, false);
    const int text = table->FieldIndex(QStringLiteral("Text"), true);
    const int system = table->FieldIndex(QStringLiteral("System"), true);
    const int symbol = table->FieldIndex(QStringLiteral("Symbol"), true);
    const int rows = table->RecordCount();
    table->First();
    for (int row = 1; row <= rowCount; ++row, table->Next()) {
        const TOptionRow target = OptionRow(row);
        // Options beyond the table's last row do not exist.
        const bool used = row <= rows && (table->Fields(system).AsInteger() & 2) != 0;
        if (target.Name != nullptr) {
            *target.Name = used ? table->Fields(text).AsString() : QString();
        }
        if (used && target.Symbol != nullptr) {
            LoadSymbol(table->Fields(symbol).AsBytes(), *target.Symbol);
        }
    }
    FreeTable(table);
}

void ZflLoadKategorien(const QString& tableName, bool zfl5)
{
    TZflState& z = Zfl();
    z.KategorienTable = OpenTable(tableName, QString(), false, false);
    TMyTable& t = *z.KategorienTable;
    const auto col = [&](const QString& name) { return t.FieldIndex(name, true); };
    const int lfdNr = col(QStringLiteral("LfdNr"));
    const int basis = zfl5 ? col(QStringLiteral("Basis")) : -1;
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
        stw[n] = col((zfl5 ? QStringLiteral("StwGrp") : QStringLiteral("StwArt")) + QString::number(n));
    }
    for (int n = 1; n <= 6; ++n) {
        pers[n] = col((zfl5 ? QStringLiteral("PersGrp") : QStringLiteral("PersInfo")) + QString::number(n));
        fkt[n] = col(QStringLiteral("PersFkt") + QString::number(n));
    }
    z.gZFLKategorien.Clear();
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
            k->SysBit3 = (bits & 8) != 0;
            k->SysBit1 = (bits & 2) != 0;
            k->SysBit0 = (bits & 1) != 0;
            k->SysBit4 = (bits & 16) != 0;
            for (int n = 1; n <= 4; ++n) {
                k->StwArt[n] = t.Fields(stw[n]).AsInteger();
            }
            for (int n = 1; n <= 6; ++n) {
                k->PersInfo[n] = t.Fields(pers[n]).AsInteger();
                k->PersFkt[n] = z.gZFLLookup[13]->Find(t.Fields(fkt[n]).AsInteger(), false);
            }
            z.gZFLKategorien.Add(std::move(k));
        }
    } catch (...) {
        t.Close();
        throw;
    }
    t.Close();
}

void ZflLoadStandorte(const QString& tableName)
{
    TZflState& z = Zfl();
    z.StandorteTable = OpenTable(tableName, QString(), false, false);
    TMyTable& t = *z.StandorteTable;
    const int lfdNr = t.FieldIndex(QStringLiteral("LfdNr"), true);
    const int name = t.FieldIndex(QStringLiteral("Name"), true);
    z.gZFLStandorte.SetSorted(false);
    for (t.First(); !t.Eof(); t.Next()) {
        z.gZFLStandorte.Add(std::make_unique<TStandortInfo>(
            TStandortInfo{t.Fields(lfdNr).AsInteger(), t.Fields(name).AsString()}));
    }
    t.Close();
    z.gZFLStandorte.SetSorted(true);
}

void ZflBuildKassList(TMyTable& t, std::initializer_list<int> arten, int subNumberArt)
{
    TZflState& z = Zfl();
    const auto col = [&](const char* name) { return t.FieldIndex(QString::fromLatin1(name), true); };
    const int lfdNr = col("LfdNr");
    const int art = col("Art");
    const int praefix = col("Praefix");
    const int nummer = col("Nummer");
    const int titel = col("Titel");
    const int laenge = col("Laenge");
    const int videonorm = col("Videonorm");
    const int standort = col("Standort");
    const int symbolQuelle = col("SymbolQuelle");
    const int klassenTitel = col("KlassenTitel");
    MediaContext().Medium.gNurNummern = z.gZFLNurNummern;
    z.gZFLKassNames.clear();
    z.gZFLKassList.SetSorted(false);
    z.gZFLKassOrder.SetSorted(false);
    for (t.First(); !t.Eof(); t.Next()) {
        const int kind = t.Fields(art).AsInteger();
        if (std::find(arten.begin(), arten.end(), kind) == arten.end()) {
            continue;
        }
        auto kass = std::make_unique<TKassInfo>();
        kass->LfdNr = t.Fields(lfdNr).AsInteger();
        kass->Nummer = t.Fields(nummer).AsInteger();
        kass->Praefix = t.Fields(praefix).AsString();
        kass->Titel = t.Fields(titel).AsString();
        kass->Laenge = t.Fields(laenge).AsInteger() * 60;
        kass->Videonorm = t.Fields(videonorm).AsInteger();
        kass->Standort = t.Fields(standort).AsInteger();
        kass->KlassenTitel = t.Fields(klassenTitel).AsBoolean();
        kass->Unternummer =
            subNumberArt != 0 && kind == subNumberArt ? t.Fields(symbolQuelle).AsInteger() : 0;
        const bool known = std::any_of(z.gZFLKassNames.begin(), z.gZFLKassNames.end(), [&](const QString& p) {
            return p.compare(kass->Praefix, Qt::CaseInsensitive) == 0;
        });
        if (!known) {
            z.gZFLKassNames.append(kass->Praefix);
        }
        z.gZFLKassOrder.Add(kass.get());
        z.gZFLKassList.Add(std::move(kass));
    }
    std::sort(z.gZFLKassNames.begin(), z.gZFLKassNames.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    z.gZFLKassList.SetSorted(true);
    z.gZFLKassOrder.SetSorted(true);
}

void ZflReadKassHeader(const TKassInfo& kass)
{
    const TZflState& z = Zfl();
    TAktMedium& m = MediaContext().Medium;
    m.gKassPraefix = kass.Praefix;
    m.gKassTrenner = z.gZFLTrenner;
    m.gKassZiffern = z.gZFLVornullen ? IntToStrZero(kass.Nummer, z.gZFLZiffern) : IntToStr(kass.Nummer);
    if (kass.Unternummer > 0) {
        m.gKassZiffern += QChar('.') + IntToStr(kass.Unternummer);
    }
    m.gKassTitel = kass.Titel;
    m.gKassVideonorm = z.gZFLLookup[15] ? z.gZFLLookup[15]->GetName(kass.Videonorm) : QString();
    m.gKassStandort = ZflStandortName(kass.Standort);
}

namespace {

QString Column(TMyTable& t, const char* name)
{
    return t.FieldByName(QString::fromLatin1(name)).AsString();
}

int IntColumn(TMyTable& t, const char* name)
{
    return t.FieldByName(QString::fromLatin1(name)).AsInteger();
}

QString Positive(TMyTable& t, const char* name)
{
    return PositivFeldText(t.FieldByName(QString::fromLatin1(name)));
}

bool FindRow(TMyTable& t, int titelNr)
{
    return t.FindKey({std::int64_t(titelNr)});
}

QString LookupName(int slot, int id)
{
    TLookupClass* lookup = Zfl().gZFLLookup[slot].get();
    return lookup != nullptr ? lookup->GetName(id) : QString();
}

// The name of the row, a single blank when the number is unknown.
QString LookupNameOrBlank(int slot, int id)
{
    TLookupClass* lookup = Zfl().gZFLLookup[slot].get();
    return lookup != nullptr ? lookup->Find(id, false)->Name : QStringLiteral(" ");
}

void SetFlags(quint32 opts, TAufnInfo& rec)
{
    const auto bit = [&](int n) { return (opts & (quint32(1) << n)) != 0; };
    rec.LongPlay = bit(0);
    rec.Werbung = bit(2);
    rec.SW = bit(3);
    rec.TeilwSW = bit(4);
    rec.Breitbild = bit(5);
    for (int k = 1; k <= 3; ++k) {
        rec.BildOpt[k] = bit(5 + k);
        rec.TonOpt[k] = bit(11 + k);
    }
    rec.Stereo = bit(9);
    rec.Surround = bit(10);
    rec.Zweikanal = bit(11);
    for (int k = 4; k <= 7; ++k) {
        rec.BildOpt[k] = bit(12 + k);
        rec.TonOpt[k] = bit(16 + k);
    }
    for (int k = 1; k <= 4; ++k) {
        rec.ExtraOpt[k] = bit(23 + k);
    }
}

void SetInfoTexts(TAufnInfo& rec)
{
    const TOptionNamen& names = MediaContext().Optionen;
    QStringList bild;
    if (rec.SW) {
        bild << QStringLiteral("S/W");
    }
    if (rec.TeilwSW) {
        bild << QStringLiteral("Teilw. S/W");
    }
    if (rec.Breitbild) {
        bild << QStringLiteral("Breitbild");
    }
    QStringList ton;
    if (rec.Stereo) {
        ton << QStringLiteral("Stereo");
    }
    if (rec.Surround) {
        ton << QStringLiteral("Surround");
    }
    if (rec.Zweikanal) {
        ton << QStringLiteral("Zweikanal");
    }
    for (int k = 1; k <= 7; ++k) {
        if (rec.BildOpt[k] && !names.gBildOptName[k].isEmpty()) {
            bild << names.gBildOptName[k];
        }
        if (rec.TonOpt[k] && !names.gTonOptName[k].isEmpty()) {
            ton << names.gTonOptName[k];
        }
    }
    rec.BildInfo = bild.join(QChar(' '));
    rec.TonInfo = ton.join(QChar(' '));
}

}  // namespace

int ZflGenreSlot(int basis)
{
    switch (basis) {
        case 1:
        case 2:
        case 12:
        case 13:
            return 2;
        case 3:
            return 5;
        case 4:
            return 6;
        case 5:
            return 8;
        case 6:
            return 4;
        case 8:
            return 3;
        case 9:
        case 10:
            return 12;
        case 11:
            return 1;
        default:
            return 7;
    }
}

void ZflMapTitel(TMyTable& row, int titelNr, const TKategorie& kat, int typ, TMyTable& broadcast,
                 const TZflVersion& version, TAufnInfo& rec)
{
    const TZflState& z = Zfl();
    const quint32 opts = quint32(IntColumn(row, "AufnOpts")) & version.OptsMask;
    rec.Titel = Column(row, "Titel");
    rec.Kategorie = kat.Name;
    rec.Klasse = LookupName(11, IntColumn(row, "Klasse"));
    rec.Zusatz = Column(row, "ZusText");
    rec.Laenge = ZeitText(IntColumn(row, "Laenge"), TZeitFormat(z.gZFLLaengeFormat), 0);
    rec.Zeitindex = ZeitText(IntColumn(row, "TimeCode"), TZeitFormat(z.gZFLZeitFormat), 4);
    if (&broadcast == &row || FindRow(broadcast, titelNr)) {
        rec.Datum = PackedDateToStr(IntColumn(broadcast, "Datum"), true);
        rec.Uhrzeit = ZflUhrzeitText(IntColumn(broadcast, "Uhrzeit"));
        rec.Sender = LookupName(14, IntColumn(broadcast, "Sender"));
    }
    rec.Inhalt = Column(row, "Inhalt");
    rec.Kommentar = Column(row, "Kommentar");
    rec.Wertung = IntColumn(row, "AWertung");
    SetFlags(opts, rec);
    SetInfoTexts(rec);
    rec.Genre = LookupName(version.GenreSlot(typ), IntColumn(row, "Genre"));
    version.Further(typ, titelNr, row, rec);
    for (int n = 1; n <= 6; ++n) {
        ZflPersLine(titelNr, kat.PersInfo[n], kat.PersFkt[n], rec.PersLabel[n], rec.PersText[n]);
    }
    for (int n = 1; n <= 4; ++n) {
        ZflStwLine(titelNr, kat.StwArt[n], rec.StwLabel[n], rec.StwText[n]);
    }
}

void ZflPersField(int titelNr, int art, int fkt, QString& namen)
{
    const TZflState& z = Zfl();
    const TPersInfo* kind = z.gZFLPersArt[art];
    QString label;
    ZflPersLine(titelNr, kind != nullptr ? kind->LfdNr : -1, z.gZFLPersFkt[fkt], label, namen);
}

void ZflPersField2(int titelNr, int art, int fkt, QString& namen, QString& namenRollen)
{
    const TZflState& z = Zfl();
    const TPersInfo* kind = z.gZFLPersArt[art];
    QString label;
    ZflPersLine2(titelNr, kind != nullptr ? kind->LfdNr : -1, z.gZFLPersFkt[fkt], label, namen, namenRollen);
}

namespace {

void FilmZusatz(TMyTable& t, int titelNr, TAufnInfo& rec)
{
    if (!FindRow(t, titelNr)) {
        return;
    }
    rec.Land = Column(t, "Land");
    rec.Jahr = Positive(t, "Jahr1");
    if (IntColumn(t, "Jahr2") > 0) {
        rec.Jahr += QChar('/') + Positive(t, "Jahr2");
    }
    rec.FilmLaenge = IntToStr(IntColumn(t, "Laenge") / 60);
    rec.Fassung = LookupNameOrBlank(10, IntColumn(t, "Fassung"));
    rec.FSK = Positive(t, "FSK");
}

void SerienZusatz(TMyTable& t, int titelNr, TAufnInfo& rec)
{
    if (!FindRow(t, titelNr)) {
        return;
    }
    rec.Land = Column(t, "Land");
    rec.Jahr = Positive(t, "Jahr");
    rec.FilmLaenge = IntToStr(IntColumn(t, "Laenge") / 60);
    rec.Fassung = LookupName(10, IntColumn(t, "Fassung"));
    rec.Staffel = Positive(t, "Staffel");
    rec.Folge = Positive(t, "FolgeNr");
    rec.FSK = Positive(t, "AbJahre");
}

void OrtDatumZusatz(TMyTable& t, int titelNr, TAufnInfo& rec)
{
    if (!FindRow(t, titelNr)) {
        return;
    }
    rec.Land = Column(t, "Ort");
    rec.Jahr = PackedDateToStr(IntColumn(t, "Datum"), true);
}

void BuehnenZusatz(TMyTable& t, int titelNr, TAufnInfo& rec)
{
    if (!FindRow(t, titelNr)) {
        return;
    }
    rec.Fassung = LookupNameOrBlank(9, IntColumn(t, "Art"));
    rec.Land = Column(t, "Ort");
    rec.Jahr = PackedDateToStr(IntColumn(t, "Datum"), true);
}

void FilmPersonen(int titelNr, TAufnInfo& rec)
{
    ZflPersField(titelNr, 1, 1, rec.Regie);
    ZflPersField2(titelNr, 1, 3, rec.Darsteller, rec.DarstellerRolle);
    ZflPersField(titelNr, 2, 2, rec.Musik);
}

void SerienPersonen(int titelNr, TAufnInfo& rec, bool withMusik)
{
    ZflPersField(titelNr, 1, 1, rec.Regie);
    ZflPersField2(titelNr, 1, 5, rec.Stamm, rec.StammRolle);
    ZflPersField2(titelNr, 1, 4, rec.Gast, rec.GastRolle);
    if (withMusik) {
        ZflPersField(titelNr, 2, 2, rec.Musik);
    }
}

void BuehnenPersonen(int titelNr, TAufnInfo& rec)
{
    ZflPersField(titelNr, 1, 1, rec.Regie);
    ZflPersField2(titelNr, 1, 3, rec.Darsteller, rec.DarstellerRolle);
    ZflPersField(titelNr, 4, 8, rec.Autor);
    ZflPersField(titelNr, 2, 7, rec.Komponist);
}

void KurzZusatz(int typ, int titelNr, TMyTable& row, TAufnInfo& rec)
{
    if (typ == 3 || typ == 8) {
        rec.Jahr = Positive(row, "ZusInfo");
    }
    if (typ == 6) {
        rec.FSK = Positive(row, "ZusInfo");
    } else {
        ZflPersField(titelNr, 3, 9, rec.Moderation);
    }
}

}  // namespace

void ZflFurther(int typ, int titelNr, TMyTable& row, const TZflZusatzTabellen& tables, TAufnInfo& rec)
{
    switch (typ) {
        case 1:
            FilmZusatz(*tables.Film, titelNr, rec);
            FilmPersonen(titelNr, rec);
            break;
        case 2:
            SerienZusatz(*tables.Serie, titelNr, rec);
            SerienPersonen(titelNr, rec, tables.SerienMusik);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
            KurzZusatz(typ, titelNr, row, rec);
            break;
        case 9:
            OrtDatumZusatz(*tables.OrtDatum, titelNr, rec);
            break;
        case 11:
            BuehnenZusatz(*tables.Buehne, titelNr, rec);
            BuehnenPersonen(titelNr, rec);
            break;
        default:
            break;
    }
}
