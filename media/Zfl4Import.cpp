/*
 * Reads a ZFL 4 database into the shared ZFL state and the current medium. Zfl4Detect takes the
 * folder and the number settings from the registry, Zfl4Connect connects, Zfl4OpenTables fills the
 * table pointers, and Zfl4LoadData builds the lookups and the cassette list; the calls depend on
 * each other in that order. After that Zfl4ReadKass, Zfl4GetAufnNr and Zfl4LoadAufnBild work on
 * the open tables by setting a range and walking it, which moves the cursors they share.
 */
#include "media/Zfl4Import.h"

#include "lib/gui/MyRegistry.h"
#include "media/LookupClass.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/ProduktRegKey.h"
#include "media/ZflImport.h"
#include "media/ZflPictures.h"
#include "platform/bde/IndexDefs.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr int ZflProduct4 = 3;
// Zfl4ReadKass fills this many entries at most, so gAufnInfos must not be shorter.
constexpr int MaxAufn = 14;

// The object stays at one address for the whole run, so the member addresses that MainTables hands
// out remain valid even after ResetZfl4.
TZfl4State& State()
{
    static TZfl4State state;
    return state;
}

// The main tables, in the order they are opened.
std::vector<TImportTabelle> MainTables()
{
    // Each entry joins a table name and an index name to the state pointer that receives the table
    // and to the columns that ImportCheckColumns is given. The same list serves for opening and
    // for checking, so a new column belongs here.
    return {
        {"ZFL_Aufnahmen",
         "IdxKassNr",
         &State().Aufnahmen,
         {"LfdNr", "KassNr", "Position", "TimeCode", "Laenge", "Sender", "Datum", "Uhrzeit", "AufnOpts",
          "Titel", "Kategorie", "Klasse", "Genre", "AWertung", "SymbolNr", "ZusText", "ZusInfo", "Inhalt",
          "Kommentar"}},
        {"ZFL_AufnBilder", "IdxAufnPos", &State().AufnBilder, {"LfdNr", "AufnNr", "Pos", "Name", "Bitmap"}},
        {"ZFL_AufnZusatz1",
         "",
         &State().AufnZusatz1,
         {"AufnNr", "Land", "Jahr1", "Jahr2", "Laenge", "Fassung", "FSK"}},
        {"ZFL_AufnZusatz2",
         "",
         &State().AufnZusatz2,
         {"AufnNr", "Land", "Jahr", "Laenge", "Fassung", "Staffel", "FolgeNr", "AbJahre"}},
        {"ZFL_AufnZusatz9", "", &State().AufnZusatz9, {"AufnNr", "Ort", "Datum"}},
        {"ZFL_AufnZusatzB", "", &State().AufnZusatzB, {"AufnNr", "Art", "Ort", "Datum"}},
        {"ZFL_Kassetten",
         "",
         &State().Kassetten,
         {"LfdNr", "Art", "Praefix", "Nummer", "Titel", "Laenge", "Videonorm", "Standort", "SymbolQuelle",
          "SymbolNr", "KlassenTitel"}},
    };
}

const std::initializer_list<const char*> TestTables = {
    "ZFL_GenresB",  "ZFL_GenresS",    "ZFL_ArtDoku",         "ZFL_ArtKinder", "ZFL_ArtReport",
    "ZFL_ArtSport", "ZFL_ArtSonst",   "ZFL_ArtUnterhaltung", "ZFL_ArtBuehne", "ZFL_AufnOpts",
    "ZFL_Fassung",  "ZFL_Kategorien", "ZFL_Klassen",         "ZFL_Pers_Fkts", "ZFL_Standorte",
    "ZFL_TVSender", "ZFL_Videonorm"};

// The position decides the slot: entry 0 fills gZFLLookup[1], entry 14 fills gZFLLookup[15]. The
// ZFL 5 import fills the same slots in the same order, so entries must not be moved.
const std::pair<const char*, int> Lookups[15] = {
    {"ZFL_GenresB", 0},    {"ZFL_GenresS", 0},  {"ZFL_ArtDoku", 8},   {"ZFL_ArtKinder", 6},
    {"ZFL_ArtReport", 3},  {"ZFL_ArtSport", 4}, {"ZFL_ArtSonst", 7},  {"ZFL_ArtUnterhaltung", 5},
    {"ZFL_ArtBuehne", 11}, {"ZFL_Fassung", 0},  {"ZFL_Klassen", 0},   {"ZFL_MusikStil", 10},
    {"ZFL_Pers_Fkts", -1}, {"ZFL_TVSender", 0}, {"ZFL_Videonorm", 0},
};

// The ZFL 4 categories 1 to 11 choose their genre lookup as the ZFL 5 base types do.
int GenreSlot(int typ)
{
    // Numbers above 11 are treated as type 0, because 12 and 13 are base types of ZFL 5 only.
    return typ > 11 ? ZflGenreSlot(0) : ZflGenreSlot(typ);
}

// Series of ZFL 4 have no music line.
void Further(int typ, int aufnNr, TMyTable& row, TAufnInfo& rec)
{
    const TZfl4State& s = State();
    ZflFurther(typ, aufnNr, row, {s.AufnZusatz1, s.AufnZusatz2, s.AufnZusatz9, s.AufnZusatzB, false}, rec);
}

// Gives the shared ZflMapTitel the two functions in which ZFL 4 differs: the choice of the genre
// slot and the additional data.
const TZflVersion Zfl4Version{0x7FFFu, GenreSlot, Further};

// KassNr is the first column of IdxKassNr and Position the second, so the rows of the cassette
// come in the order of their position. Callers start reading at once and rely on the cursor being
// on the first row.
void RestrictToKass(const TKassInfo& kass)
{
    State().Aufnahmen->SetRange({std::int64_t(kass.LfdNr)}, {std::int64_t(kass.LfdNr)});
}

}  // namespace

TZfl4State& Zfl4()
{
    return State();
}

// Only the pointers are dropped; no table is closed here.
void ResetZfl4()
{
    State() = TZfl4State();
}

// The same key is needed under both roots: the local machine gives the table folder, the current
// user the display and number settings. If the second key is missing, the result is false although
// gZFLPfad is already set.
bool Zfl4Detect()
{
    SelectProductRegKey(ZflProduct4);
    const QString key = QStringLiteral("\\") + gRegistryBaseKey;
    gRegistry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!gRegistry.KeyExists(key)) {
        return false;
    }
    TZflState& z = Zfl();
    z.gZFLPfad = LocalProductPath(RegReadString(QString(), QStringLiteral("Datenbank"), QString(), true));
    gRegistry.SetRootKey(HKEY_CURRENT_USER);
    if (!gRegistry.KeyExists(key)) {
        return false;
    }
    const QString anzeige = QStringLiteral("Anzeige");
    const QString nummern = QStringLiteral("Kassetten-Nummern");
    z.gZFLZeitFormat = quint8(RegReadInteger(anzeige, QStringLiteral("Aufnahme-TimeCode"), 4, true));
    z.gZFLLaengeFormat = quint8(RegReadInteger(anzeige, QStringLiteral("Aufnahme-Länge"), 3, true));
    z.gZFLZiffern = RegReadInteger(nummern, QStringLiteral("Ziffern"), 3, true);
    z.gZFLVornullen = RegReadBool(nummern, QStringLiteral("Vornullen"), true);
    z.gZFLPraefix = RegReadBool(nummern, QStringLiteral("Präfix"), true);
    z.gZFLTrenner = RegReadString(nummern, QStringLiteral("Trenner"), QStringLiteral("-"), true);
    z.gZFLLaenge = RegReadInteger(nummern, QStringLiteral("Länge"), 2, true);
    z.gZFLEindeutig = RegReadBool(nummern, QStringLiteral("Eindeutig"), true);
    // The number alone is enough when no prefix is in use or when numbers are unique without it;
    // only a prefix with non-unique numbers gives false.
    z.gZFLNurNummern = !z.gZFLPraefix || z.gZFLEindeutig;
    return true;
}

quint8 Zfl4Connect()
{
    return ZflConnect(QStringLiteral("ZFL4-Passwort"), Zfl4PasswortVorgabe, QStringLiteral("ZFL_Kategorien"),
                      1);
}

bool Zfl4OpenTables()
{
    // The indexes are registered before the opening because MainTables refers to them by name.
    RegisterIndexDef(QStringLiteral("IdxKassNr"), {QStringLiteral("KassNr"), QStringLiteral("Position")});
    RegisterIndexDef(QStringLiteral("IdxAufnPos"), {QStringLiteral("AufnNr"), QStringLiteral("Pos")});
    return ZflOpenTables(MainTables(), TestTables);
}

void Zfl4LoadData()
{
    ImportCheckColumns(MainTables());
    TZflState& z = Zfl();
    for (int slot = 1; slot <= 15; ++slot) {
        z.gZFLLookup[slot] =
            std::make_unique<TLookupClass>(QLatin1String(Lookups[slot - 1].first), Lookups[slot - 1].second);
    }
    ZflReadOptions(QStringLiteral("ZFL_AufnOpts"), 16);
    ZflLoadKategorien(QStringLiteral("ZFL_Kategorien"), false);
    ZflLoadStandorte(QStringLiteral("ZFL_Standorte"));
    ZflBuildKassList(*State().Kassetten, {1}, 0);
}

// Walks the recordings of the cassette in order and maps those with a category into consecutive
// entries. The field references are fetched once before the loop and give the values of whichever
// row the cursor is on.
void Zfl4ReadKass(const TKassInfo* kass)
{
    if (kass == nullptr) {
        return;
    }
    ZflReadKassHeader(*kass);
    TAktMedium& m = MediaContext().Medium;
    TMyTable& aufn = *State().Aufnahmen;
    const TField& lfdNr = aufn.FieldByName(QStringLiteral("LfdNr"));
    const TField& kategorie = aufn.FieldByName(QStringLiteral("Kategorie"));
    const TField& timeCode = aufn.FieldByName(QStringLiteral("TimeCode"));
    const TField& laenge = aufn.FieldByName(QStringLiteral("Laenge"));
    int count = 0;
    int lastEnd = 0;
    RestrictToKass(*kass);
    for (; !aufn.Eof() && count < MaxAufn; aufn.Next()) {
        // Recordings without a category are passed over before the count rises, so they leave no
        // gap.
        if (kategorie.AsInteger() <= 0) {
            continue;
        }
        TAufnInfo& rec = m.gAufnInfos[std::size_t(count++)];
        ClearAufnInfo(rec);
        const TKategorie* kat = ZflFindKategorie(kategorie.AsInteger());
        ZflMapTitel(aufn, lfdNr.AsInteger(), *kat, kat->LfdNr, aufn, Zfl4Version, rec);
        // Overwritten by each recording shown, so the last one counts: a start at 3600 and a
        // length of 5400 give 9000, which becomes 150 minutes below if the cassette has no length
        // of its own.
        lastEnd = timeCode.AsInteger() + laenge.AsInteger();
    }
    m.gAufnCount = count;
    // The length comes from the end of the last recording shown.
    m.gKassLaenge = IntToStr(kass->Laenge > 0 ? kass->Laenge / 60 : lastEnd / 60);
    // Removes what a cassette read earlier may have left in the unused entries.
    for (int i = count; i < int(m.gAufnInfos.size()); ++i) {
        ClearAufnInfo(m.gAufnInfos[std::size_t(i)]);
    }
    if (kass->KlassenTitel && count > 0) {
        m.gKassTitel = m.gAufnInfos[0].Klasse;
    }
}

// Counts as Zfl4ReadKass does, passing over recordings without a category, so N = 1 is the
// recording in gAufnInfos[0]. The limit of 14 does not apply here.
int Zfl4GetAufnNr(const TKassInfo* kass, int n)
{
    if (kass == nullptr || n < 1) {
        return -1;
    }
    TMyTable& aufn = *State().Aufnahmen;
    const TField& kategorie = aufn.FieldByName(QStringLiteral("Kategorie"));
    RestrictToKass(*kass);
    for (int found = 0; !aufn.Eof(); aufn.Next()) {
        if (kategorie.AsInteger() > 0 && ++found == n) {
            return aufn.FieldByName(QStringLiteral("LfdNr")).AsInteger();
        }
    }
    return -1;
}

// IdxAufnPos orders the pictures of a recording by Pos. MoveBy returns the number of rows really
// moved: for K = 3 with two pictures it falls short of 2, and the result is false.
bool Zfl4LoadAufnBild(int aufnNr, int k, TBitmap& bitmap)
{
    TMyTable& bilder = *State().AufnBilder;
    bilder.SetRange({std::int64_t(aufnNr)}, {std::int64_t(aufnNr)});
    if (bilder.Eof() || (k > 1 && bilder.MoveBy(k - 1) != k - 1)) {
        return false;
    }
    return LoadJpegData(bilder.FieldByName(QStringLiteral("Bitmap")).AsBytes(), bitmap);
}
