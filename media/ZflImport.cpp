/*
 * Fills the shared state of a ZFL import and maps single titles from it into TAufnInfo records.
 * Categories and person functions draw on lookup slot 13, so the lookups have to be loaded before
 * them, and the number format has to be set before medium texts are made. ZflMapTitel then reads
 * one title row: texts and option bits first, then the type's further fields through the version's
 * callback, for which ZflFurther holds the common mapping, and last the category's person and
 * keyword lines. Nearly everything goes through the one object behind Zfl().
 */
#include "media/ZflImport.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/MyDate.h"
#include "media/ImportGemeinsam.h"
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

// Text callback of the media lists; each call builds the text from the current prefix and digit
// settings.
QString KassItemText(const TKassInfo* kass)
{
    return ZflKassText(kass);
}

// Holds the state through a pointer so that ResetZfl can swap in a whole new object. It is built
// at the first call, so it does not depend on the initialisation order of other static objects.
std::unique_ptr<TZflState>& ZflHolder()
{
    static std::unique_ptr<TZflState> state = std::make_unique<TZflState>();
    return state;
}

// Where row Row (from 1) of the option table goes: its symbol bitmap and the
// option name kept for it; both nullptr for the rows that are passed over.
TOptionZiel OptionRow(int row)
{
    TOptionSymbole& sym = MediaContext().ZflSymbole;
    TOptionNamen& names = MediaContext().ZflOptionen;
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
    // Picture options lie in two runs of rows: 7 to 9 give the indexes 1 to 3, and 17 to 20 go on
    // with 4 to 7, so row 17 lands at 17 - 13 = 4. Unlike the single rows above, these also return
    // a name slot, from which SetInfoTexts takes its words.
    if (row >= 7 && row <= 9) {
        return {&sym.gSymBildOpt[row - 6], &names.gBildOptName[row - 6]};
    }
    if (row >= 13 && row <= 15) {
        return {&sym.gSymTonOpt[row - 12], &names.gTonOptName[row - 12]};
    }
    if (row >= 17 && row <= 20) {
        return {&sym.gSymBildOpt[row - 13], &names.gBildOptName[row - 13]};
    }
    // Second run of the sound options: rows 13 to 15 gave 1 to 3, so row 21 gives 21 - 17 = 4 and
    // row 24 gives 7.
    if (row >= 21 && row <= 24) {
        return {&sym.gSymTonOpt[row - 17], &names.gTonOptName[row - 17]};
    }
    if (row >= 25 && row <= 28) {
        return {&sym.gSymExtraOpt[row - 24], &names.gExtraOptName[row - 24]};
    }
    // Reached by rows 2 and 16 and by numbers outside 1 to 28.
    return {};
}

// Bundles the three containers of the media, so that the shared list helpers handle them together.
TKassListen Listen()
{
    TZflState& z = Zfl();
    return {z.gZFLKassList, z.gZFLKassOrder, z.gZFLKassNames};
}

}  // namespace

// The last argument decides on ownership. It is false for gZFLKassOrder because that list holds
// the same media as gZFLKassList, which would otherwise be deleted twice.
TZflState::TZflState()
    : gZFLKassList(CompareKassLfdNr, KassItemText, nullptr, true),
      gZFLKassOrder(CompareKassNummer, KassItemText, nullptr, false),
      gZFLKategorien(CompareKategorie, KategorieName, nullptr, true),
      gZFLStandorte(CompareStandort, StandortName, nullptr, true)
{
}

// Defined here because the header only declares TLookupClass, and destroying the unique_ptr slots
// needs the complete type.
TZflState::~TZflState() = default;

TZflState& Zfl()
{
    return *ZflHolder();
}

// References and pointers taken from the old state dangle afterwards, so Zfl() has to be called
// again.
void ResetZfl()
{
    ZflHolder() = std::make_unique<TZflState>();
}

// Example: prefix "V", separator "-", four digits with leading zeros, number 7 and sub-number 2
// give "V-0007.2"; with sub-number 0 the text ends after the digits.
QString ZflKassNummerText(const QString& praefix, int nummer, int unternummer)
{
    const TZflState& z = Zfl();
    QString text = PraefixText(praefix, z.gZFLPraefix, z.gZFLTrenner) +
                   ZiffernText(nummer, z.gZFLVornullen, z.gZFLZiffern);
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
    return FindKassIn(Zfl().gZFLKassList, lfdNr);
}

TKassInfo* ZflFirstKass()
{
    const TSortList<TKassInfo>& order = Zfl().gZFLKassOrder;
    return order.Count() > 0 ? order[0] : nullptr;
}

const TKategorie* ZflFindKategorie(int nr)
{
    return FindKategorieIn(Zfl().gZFLKategorien, nr);
}

QString ZflStandortName(int nr)
{
    return StandortNameIn(Zfl().gZFLStandorte, nr);
}

// Seconds are cut off, not rounded. 90061 lies past one day, leaves 3661 and gives "01:01"; 86400
// itself gives "00:00".
QString ZflUhrzeitText(int sekunden)
{
    if (sekunden < 0) {
        return QString();
    }
    const int s = sekunden >= 86400 ? sekunden % 86400 : sekunden;
    return IntToStrZero(s / 3600, 2) + QChar(':') + IntToStrZero((s / 60) % 60, 2);
}

// Call this after lookup 13 is loaded, and again whenever it is replaced: gZFLPersFkt only borrows
// that lookup's entries. Without the lookup all nine functions become nullptr.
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
    ImportPersZeile(titelNr, art, fkt, label, namen);
}

// Fetches the same persons twice, first as plain names with the label, then as names with roles.
void ZflPersLine2(int titelNr, int art, const TLookupInfo* fkt, QString& label, QString& namen,
                  QString& namenRollen)
{
    ImportPersZeile(titelNr, art, fkt, label, namen);
    namenRollen = ImportPersRollen(titelNr, art, fkt);
}

void ZflStwLine(int titelNr, int art, QString& label, QString& liste)
{
    ImportStwZeile(titelNr, art, label, liste);
}

// The emptied slots stay nullptr, which the readers of names test for before they use a lookup.
void ZflFreeLookups()
{
    for (auto& lookup : Zfl().gZFLLookup) {
        lookup.reset();
    }
}

// gZFLPfad has to be set before this call, since it is handed on as the place of the tables.
quint8 ZflConnect(const QString& passwordSetting, const char* defaultPassword, const QString& kategorien,
                  int erwartet)
{
    TZflState& z = Zfl();
    return ImportConnect(passwordSetting, defaultPassword, z.gZFLPfad, kategorien, erwartet,
                         z.gZFLKatVersion);
}

bool ZflOpenTables(const std::vector<TImportTabelle>& mainTables,
                   std::initializer_list<const char*> testTables)
{
    return ImportOpenTables(Zfl().gZFLPfad, mainTables, testTables, Zfl().gZFLTabFehler);
}

// The lookups and session passwords are touched only after a successful detection; the tables,
// lists and texts are cleared in either case.
void ZflProgramEnd()
{
    TZflState& z = Zfl();
    if (MediaContext().Verbindung.gZFLVorhanden) {
        ZflFreeLookups();
        Session().RemoveAllPasswords();
    }
    FreeTable(z.KategorienTable);
    FreeTable(z.StandorteTable);
    // The order list goes first, as it borrows the media that clearing gZFLKassList deletes.
    z.gZFLKassOrder.Clear();
    z.gZFLKassList.Clear();
    z.gZFLKategorien.Clear();
    z.gZFLStandorte.Clear();
    z.gZFLTrenner.clear();
    z.gZFLPfad.clear();
}

void ZflReadOptions(const QString& tableName, int rowCount)
{
    ImportReadOptions(tableName, rowCount, OptionRow);
}

// Both versions share one loader and differ only in column names. Slot 13 is dereferenced without
// a test, so the person functions must be loaded by now.
void ZflLoadKategorien(const QString& tableName, bool zfl5)
{
    TZflState& z = Zfl();
    const TKategorieSpalten spalten =
        zfl5 ? TKategorieSpalten{true, "StwGrp", "PersGrp"} : TKategorieSpalten{false, "StwArt", "PersInfo"};
    ImportLoadKategorien(z.gZFLKategorien, z.KategorienTable, tableName, spalten, *z.gZFLLookup[13]);
}

void ZflLoadStandorte(const QString& tableName)
{
    TZflState& z = Zfl();
    ImportLoadStandorte(z.gZFLStandorte, z.StandorteTable, tableName);
}

// Column positions are looked up once before the loop, so the rows are read by index. The table
// must be open; its cursor stands at the end afterwards.
void ZflBuildKassList(TMyTable& t, std::initializer_list<int> arten, int subNumberArt)
{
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
    const TKassListen listen = Listen();
    // gZFLNurNummern is handed over here, so it has to be set before the list is built.
    BeginKassListen(listen, Zfl().gZFLNurNummern);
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
        // The column's value is multiplied by 60, so 240 is kept as 14400.
        kass->Laenge = t.Fields(laenge).AsInteger() * 60;
        kass->Videonorm = t.Fields(videonorm).AsInteger();
        kass->Standort = t.Fields(standort).AsInteger();
        kass->KlassenTitel = t.Fields(klassenTitel).AsBoolean();
        // Other kinds get 0, which keeps the "." part out of their number text. The test for 0
        // stops media of kind 0 from getting a sub-number when the caller wants none.
        kass->Unternummer =
            subNumberArt != 0 && kind == subNumberArt ? t.Fields(symbolQuelle).AsInteger() : 0;
        // Ownership moves into the lists; kass is empty from here on.
        AddKass(listen, std::move(kass));
    }
    EndKassListen(listen);
}

// Builds the digits without the prefix, unlike ZflKassNummerText, because the header receives the
// medium and the separator as separate arguments. Without lookup 15 the video norm stays empty.
void ZflReadKassHeader(const TKassInfo& kass)
{
    const TZflState& z = Zfl();
    QString ziffern = ZiffernText(kass.Nummer, z.gZFLVornullen, z.gZFLZiffern);
    if (kass.Unternummer > 0) {
        ziffern += QChar('.') + IntToStr(kass.Unternummer);
    }
    SetKassHeader(kass, z.gZFLTrenner, ziffern,
                  z.gZFLLookup[15] ? z.gZFLLookup[15]->GetName(kass.Videonorm) : QString(),
                  ZflStandortName(kass.Standort));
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

// On success the table's cursor stands on the title's row, and the column helpers then read from
// there.
bool FindRow(TMyTable& t, int titelNr)
{
    return t.FindKey({std::int64_t(titelNr)});
}

// Slot must be 1 to 15. A lookup that is not loaded gives an empty name.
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

// Takes the bits after the version's mask has been applied. Bits 1, 15 and 28 to 31 are not read.
void SetFlags(quint32 opts, TAufnInfo& rec)
{
    const auto bit = [&](int n) { return (opts & (quint32(1) << n)) != 0; };
    rec.LongPlay = bit(0);
    rec.Werbung = bit(2);
    rec.SW = bit(3);
    rec.TeilwSW = bit(4);
    rec.Breitbild = bit(5);
    // Puts bits 6 to 8 into picture options 1 to 3 and bits 12 to 14 into sound options 1 to 3.
    for (int k = 1; k <= 3; ++k) {
        rec.BildOpt[k] = bit(5 + k);
        rec.TonOpt[k] = bit(11 + k);
    }
    rec.Stereo = bit(9);
    rec.Surround = bit(10);
    rec.Zweikanal = bit(11);
    // Picture options 4 to 7 come from bits 16 to 19, sound options 4 to 7 from bits 20 to 23; k =
    // 4 reads bits 16 and 20.
    for (int k = 4; k <= 7; ++k) {
        rec.BildOpt[k] = bit(12 + k);
        rec.TonOpt[k] = bit(16 + k);
    }
    for (int k = 1; k <= 4; ++k) {
        rec.ExtraOpt[k] = bit(23 + k);
    }
}

// Needs the flags from SetFlags. Fixed words come before the named options, so black and white
// with widescreen gives "S/W Breitbild". Long play, advertising and the extra options add no text.
void SetInfoTexts(TAufnInfo& rec)
{
    const TOptionNamen& names = MediaContext().ZflOptionen;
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
        // An option without a name is left out, as an empty entry would put a doubled blank into
        // the joined text.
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

// Several types share a genre list: 1, 2, 12 and 13 use slot 2, while 9 and 10 use slot 12. Types
// not listed, 7 among them, fall back to slot 7, so the result is a valid slot for any input.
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

// Row must already stand on the title and stay there, since the version's callback may read it
// too. Rec should come in fresh: fields whose source row is missing are not reset.
void ZflMapTitel(TMyTable& row, int titelNr, const TKategorie& kat, int typ, TMyTable& broadcast,
                 const TZflVersion& version, TAufnInfo& rec)
{
    const TZflState& z = Zfl();
    // Bits the version does not use are cleared first, so their flags come out false.
    const quint32 opts = quint32(IntColumn(row, "AufnOpts")) & version.OptsMask;
    rec.Titel = Column(row, "Titel");
    rec.Kategorie = kat.Name;
    rec.Klasse = LookupName(11, IntColumn(row, "Klasse"));
    rec.Zusatz = Column(row, "ZusText");
    rec.Laenge = ZeitText(IntColumn(row, "Laenge"), TZeitFormat(z.gZFLLaengeFormat), 0);
    rec.Zeitindex = ZeitText(IntColumn(row, "TimeCode"), TZeitFormat(z.gZFLZeitFormat), 4);
    // When both are the same table no search is made, because the cursor is already on the right
    // row. Otherwise a title without a broadcast row leaves date, time and station untouched.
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

// Art is 1 to 4 and Fkt 1 to 9, as indexes into the arrays that ZflLoadPersonKinds fills. A
// missing kind is passed on as -1, and the label is dropped because the target field has a fixed
// meaning.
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
    // A second year above 0 makes a span: 1994 and 1996 give "1994/1996".
    if (IntColumn(t, "Jahr2") > 0) {
        rec.Jahr += QChar('/') + Positive(t, "Jahr2");
    }
    // Whole minutes, with the rest cut off: 5430 gives "90".
    rec.FilmLaenge = IntToStr(IntColumn(t, "Laenge") / 60);
    rec.Fassung = LookupNameOrBlank(10, IntColumn(t, "Fassung"));
    rec.FSK = Positive(t, "FSK");
}

// Fills the same result fields as a film where it can, but from other columns: the age limit comes
// from AbJahre, and there is one year only.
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

// Rec has no fields of its own for place and date here, so Land carries the place and Jahr the
// full date.
void OrtDatumZusatz(TMyTable& t, int titelNr, TAufnInfo& rec)
{
    if (!FindRow(t, titelNr)) {
        return;
    }
    rec.Land = Column(t, "Ort");
    rec.Jahr = PackedDateToStr(IntColumn(t, "Datum"), true);
}

// As for music, Land and Jahr take place and date; Fassung takes the name of the stage kind from
// slot 9.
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

// Regular cast and guests are the same person kind 1 and differ only by function, 5 and 4.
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

// ZusInfo changes its meaning with the type: a year for 3 and 8, an age limit for 6, unused for 4
// and 5. Type 6 is the one without a presenter line.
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

// Only the table of the given type is dereferenced, so that pointer must be valid. For film,
// series and stage the persons are read even if the additional row is missing. Types without a
// case leave Rec unchanged.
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
