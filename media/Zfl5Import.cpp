/*
 * Reads a ZFL 5 database into the same shared state and current medium as the ZFL 4 import.
 * Zfl5Detect finds the database through the product's files and reads its description file,
 * Zfl5Connect and Zfl5OpenTables give access to the tables, and Zfl5LoadData builds the lookups
 * and the list of media. Titles are reached through a list per medium, which the first
 * Zfl5ReadKass builds for all media at once. TitelToAufnInfo then finds a title by its number, and
 * its caller goes on reading from the row found.
 */
#include "media/Zfl5Import.h"

#include "lib/gui/Basics.h"
#include "media/LookupClass.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/ProduktRegKey.h"
#include "media/ZflImport.h"
#include "media/ZflPictures.h"
#include "platform/bde/IndexDefs.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/IniFiles.h"

namespace {

constexpr int ZflProduct5 = 4;
// Zfl5ReadKass fills this many entries at most, so gAufnInfos must not be shorter.
constexpr int MaxTitel = 16;

// The state sits behind a pointer, so ResetZfl5 can exchange it as a whole. A reference taken from
// Zfl5() earlier is invalid after that.
std::unique_ptr<TZfl5State>& Holder()
{
    static std::unique_ptr<TZfl5State> state = std::make_unique<TZfl5State>();
    return state;
}

// The main tables, in the order they are opened.
std::vector<TImportTabelle> MainTables()
{
    // The addresses belong to the state that exists at the time of the call. The list is therefore
    // built anew for each use and must not be kept across ResetZfl5.
    return {
        {"ZFL5-Aufnahmen",
         "",
         &Zfl5().Aufnahmen,
         {"TitelNr", "Sender", "Datum", "Uhrzeit", "AufnGeraet", "BildQualitaet", "TonQualitaet"}},
        {"ZFL5-Titel", "", &Zfl5().Titel, {"LfdNr",      "MediumNr",   "Index",      "TimeCode", "Laenge",
                                           "AufnOpts",   "Titel",      "Kategorie",  "Klasse",   "Genre",
                                           "AWertung",   "SymbolNr",   "ZusText",    "ZusInfo",  "ExtraText1",
                                           "ExtraText2", "ExtraText3", "ExtraText4", "Wertung1", "Wertung2",
                                           "TonKanalA",  "TonKanalB",  "ZRVNummer",  "EWertung", "Inhalt",
                                           "Kommentar"}},
        {"ZFL5-TitelBilder",
         "IdxTitelPos",
         &Zfl5().TitelBilder,
         {"LfdNr", "TitelNr", "Pos", "Name", "Datei"}},
        {"ZFL5-TitelZus01",
         "",
         &Zfl5().TitelZus01,
         {"TitelNr", "Land", "Jahr1", "Jahr2", "Laenge", "Fassung", "NeueFassung", "DirectorsCut", "Humor",
          "Anspruch", "Action", "Spannung", "Erotik", "Musik", "FSK", "Oscars"}},
        {"ZFL5-TitelZus02",
         "",
         &Zfl5().TitelZus02,
         {"TitelNr", "Land", "Jahr", "Laenge", "Fassung", "Humor", "Anspruch", "Action", "Spannung", "Erotik",
          "Musik", "Staffel", "FolgeNr", "AbJahre"}},
        {"ZFL5-TitelZus09", "", &Zfl5().TitelZus09, {"TitelNr", "Ort", "Datum"}},
        {"ZFL5-TitelZus11", "", &Zfl5().TitelZus11, {"TitelNr", "Art", "Ort", "Datum"}},
        {"ZFL5-TitelZus12",
         "",
         &Zfl5().TitelZus12,
         {"TitelNr", "Art", "Land", "Jahr1", "Jahr2", "Laenge", "Fassung", "NeueFassung", "DirectorsCut",
          "Humor", "Anspruch", "Action", "Spannung", "Erotik", "Musik", "FSK", "Oscars"}},
        {"ZFL5-TitelZus13",
         "",
         &Zfl5().TitelZus13,
         {"TitelNr", "Art", "Land", "Jahr", "Laenge", "Fassung", "Humor", "Anspruch", "Action", "Spannung",
          "Erotik", "Musik", "Staffel", "FolgeNr", "AbJahre"}},
        {"ZFL5-Medien",
         "",
         &Zfl5().Medien,
         {"LfdNr", "Art", "Praefix", "Nummer", "Titel", "Laenge", "Videonorm", "Standort", "SymbolQuelle",
          "SymbolNr", "KlassenTitel", "ErsterTitel", "Bild", "Infos"}},
    };
}

const std::initializer_list<const char*> TestTables = {
    "ZFL5-GenresB", "ZFL5-GenresS",   "ZFL5-Arten",     "ZFL5-AufnOpts", "ZFL5-Fassungen",  "ZFL5-Kategorien",
    "ZFL5-Klassen", "ZFL5-Pers_Fkts", "ZFL5-Standorte", "ZFL5-TVSender", "ZFL5-Videonormen"};

// Describes one lookup: the table it reads, the filter value that selects part of that table, and
// the number passed on to TLookupClass.
struct TLookupDef {
    const char* Table;
    int Filter;  // -1: none
    int Data;
};

// Slots and data numbers follow the ZFL 4 list. What ZFL 4 spreads over seven tables is here a
// single one, "ZFL5-Arten", split by the filter: entry 2 takes filter 3 with data number 8, the
// number that "ZFL_ArtDoku" has there.
const TLookupDef Lookups[15] = {
    {"ZFL5-GenresB", -1, 0},    {"ZFL5-GenresS", -1, 0},  {"ZFL5-Arten", 3, 8},
    {"ZFL5-Arten", 4, 6},       {"ZFL5-Arten", 5, 3},     {"ZFL5-Arten", 6, 4},
    {"ZFL5-Arten", 1, 7},       {"ZFL5-Arten", 8, 5},     {"ZFL5-Arten", 2, 11},
    {"ZFL5-Fassungen", -1, 0},  {"ZFL5-Klassen", -1, 0},  {"ZFL5-MusikStil", -1, 10},
    {"ZFL5-Pers_Fkts", -1, -1}, {"ZFL5-TVSender", -1, 0}, {"ZFL5-Videonormen", -1, 0},
};

// Needs the folder and the database name that Zfl5Detect has stored before. Only a missing file
// gives false; a missing entry takes the default named in its call. The ini object is kept in the
// state after reading.
bool ReadDescription()
{
    TZfl5State& s = Zfl5();
    const QString file = FindFileNoCase(s.gZFL5DbOrdner, s.gZFL5Datenbank + QStringLiteral(".zf5db"));
    if (file.isEmpty()) {
        return false;
    }
    s.DescIni = std::make_unique<TMemIniFile>(file);
    const TMemIniFile& ini = *s.DescIni;
    TZflState& z = Zfl();
    const QString nummern = QStringLiteral("Medien-Nummern");
    z.gZFLZiffern = ini.ReadInteger(nummern, QStringLiteral("Ziffern"), 3);
    z.gZFLVornullen = ini.ReadBool(nummern, QStringLiteral("Vornullen"), true);
    z.gZFLPraefix = ini.ReadBool(nummern, QStringLiteral("Präfix"), true);
    z.gZFLTrenner = ini.ReadString(nummern, QStringLiteral("Trenner"), QStringLiteral("-"));
    z.gZFLLaenge = ini.ReadInteger(nummern, QStringLiteral("Länge"), 2);
    z.gZFLEindeutig = ini.ReadBool(nummern, QStringLiteral("Eindeutig"), false);
    z.gZFLZeitFormat =
        quint8(ini.ReadInteger(QStringLiteral("Anzeige"), QStringLiteral("Aufnahme-TimeCode"), 4));
    z.gZFLLaengeFormat =
        quint8(ini.ReadInteger(QStringLiteral("Anzeige"), QStringLiteral("Aufnahme-Länge"), 3));
    // Same rule as for ZFL 4: with a prefix in use and numbers not unique, the number alone does
    // not identify a medium.
    z.gZFLNurNummern = !z.gZFLPraefix || z.gZFLEindeutig;
    return true;
}

// Base types 12 and 13 are films and series with tables of their own.
void Further(int basis, int titelNr, TMyTable& row, TAufnInfo& rec)
{
    const TZfl5State& s = Zfl5();
    // Chooses the tables first, so that type 12 can run as film type 1 on TitelZus12 and type 13
    // as series type 2 on TitelZus13. The shared ZflFurther then needs no types of its own for
    // them.
    const TZflZusatzTabellen tables{basis == 12 ? s.TitelZus12 : s.TitelZus01,
                                    basis == 13 ? s.TitelZus13 : s.TitelZus02, s.TitelZus09, s.TitelZus11,
                                    true};
    ZflFurther(basis == 12 ? 1 : (basis == 13 ? 2 : basis), titelNr, row, tables, rec);
}

// The base type goes to ZflGenreSlot unchanged, without the limit of 11 that ZFL 4 puts before it.
const TZflVersion Zfl5Version{0xFFFFFFFFu, ZflGenreSlot, Further};

// Maps title TitelNr into Rec; false (Rec untouched) when it is missing or has no category.
bool TitelToAufnInfo(int titelNr, TAufnInfo& rec, bool& found)
{
    TMyTable& titel = *Zfl5().Titel;
    // Reported apart from the result, because a title without a category gives false and yet the
    // cursor is on its row. Zfl5ReadKass uses that row for the running time.
    found = titel.FindKey({std::int64_t(titelNr)});
    if (!found) {
        return false;
    }
    const int kategorie = titel.FieldByName(QStringLiteral("Kategorie")).AsInteger();
    if (kategorie < 1) {
        return false;
    }
    const TKategorie* kat = ZflFindKategorie(kategorie);
    // The broadcast data comes from a table of its own here, while ZFL 4 passes the recordings
    // table for both. The mapping must leave the cursor of Titel where it is, as the caller reads
    // TimeCode and Laenge from it next.
    ZflMapTitel(titel, titelNr, *kat, kat->Basis, *Zfl5().Aufnahmen, Zfl5Version, rec);
    return true;
}

// Fills the title lists of the media in gZFLKassList, so Zfl5LoadData must have built that list.
// The flag keeps Zfl5ReadKass from repeating the pass over the table for every medium.
void BuildTitelListen()
{
    ImportBuildTitelListen(*Zfl5().Titel, Zfl().gZFLKassList);
    Zfl5().gZFL5TitelListen = true;
}

}  // namespace

// Constructor and destructor are defined here, where IniFiles.h is included, because deleting the
// ini object held by the state needs its complete type.
TZfl5State::TZfl5State() = default;
TZfl5State::~TZfl5State() = default;

TZfl5State& Zfl5()
{
    return *Holder();
}

// Destroys the old state together with its ini objects; tables known only by plain pointers are
// not closed by this.
void ResetZfl5()
{
    Holder() = std::make_unique<TZfl5State>();
}

// Each step supplies what the next one needs: the installed product, its main file, the database
// name and folder from that file, and last the description. The first failure ends the search and
// leaves the values stored up to then.
bool Zfl5Detect()
{
    if (!ImportProductInstalled(ZflProduct5)) {
        return false;
    }
    TZfl5State& s = Zfl5();
    const QString mainFile = ImportMainFile(QStringLiteral("ZFL5_Main.inf"), s.ProduktOrdner);
    if (mainFile.isEmpty() || !ImportReadDatenbank(mainFile, s.MainIni, s.gZFL5Datenbank, s.gZFL5DbOrdner)) {
        return false;
    }
    // The names are appended directly, so gZFL5DbOrdner has to end in a slash.
    s.gZFL5Bilder = s.gZFL5DbOrdner + QStringLiteral("Bilder/");
    Zfl().gZFLPfad = s.gZFL5DbOrdner + QStringLiteral("DB");
    return ReadDescription();
}

quint8 Zfl5Connect()
{
    return ZflConnect(QStringLiteral("ZFL5-Passwort"), Zfl5PasswortVorgabe, QStringLiteral("ZFL5-Kategorien"),
                      3);
}

bool Zfl5OpenTables()
{
    // Must come before the opening, since the entry for "ZFL5-TitelBilder" asks for this index by
    // name.
    RegisterIndexDef(QStringLiteral("IdxTitelPos"), {QStringLiteral("TitelNr"), QStringLiteral("Pos")});
    return ZflOpenTables(MainTables(), TestTables);
}

void Zfl5LoadData()
{
    ImportCheckColumns(MainTables());
    TZflState& z = Zfl();
    for (int slot = 1; slot <= 15; ++slot) {
        const TLookupDef& def = Lookups[slot - 1];
        // A negative filter means the whole table; otherwise the lookup takes only the part with
        // that filter value.
        z.gZFLLookup[slot] =
            def.Filter < 0
                ? std::make_unique<TLookupClass>(QLatin1String(def.Table), def.Data)
                : TLookupClass::CreateFiltered(QLatin1String(def.Table), def.Filter, QString(), def.Data);
    }
    ZflReadOptions(QStringLiteral("ZFL5-AufnOpts"), 28);
    ZflLoadKategorien(QStringLiteral("ZFL5-Kategorien"), true);
    ZflLoadStandorte(QStringLiteral("ZFL5-Standorte"));
    ZflBuildKassList(*Zfl5().Medien, {1, 5, 7}, 7);
}

// The title lists are built before the test for nullptr, so even a call without a medium prepares
// them for Zfl5GetTitelNr.
void Zfl5ReadKass(const TKassInfo* kass)
{
    if (!Zfl5().gZFL5TitelListen) {
        BuildTitelListen();
    }
    if (kass == nullptr) {
        return;
    }
    ZflReadKassHeader(*kass);
    TAktMedium& m = MediaContext().Medium;
    // All entries are emptied beforehand, because TitelToAufnInfo does not touch its target when a
    // title cannot be shown.
    ClearAufnInfosFrom(0);
    int count = 0;
    int lastEnd = 0;
    TMyTable& titel = *Zfl5().Titel;
    for (auto it = kass->TitelListe.cbegin(); it != kass->TitelListe.cend() && count < MaxTitel; ++it) {
        bool found = false;
        // The count rises only on success, so the next title takes the entry that a skipped one
        // left free.
        if (TitelToAufnInfo(it.value(), m.gAufnInfos[std::size_t(count)], found)) {
            ++count;
        }
        if (found) {
            // Titles without a category count towards the end too, unlike in ZFL 4. A title
            // missing from the table leaves the previous value: after one at 3600 with length 1800
            // it stays 5400.
            lastEnd = titel.FieldByName(QStringLiteral("TimeCode")).AsInteger() +
                      titel.FieldByName(QStringLiteral("Laenge")).AsInteger();
        }
    }
    ImportEndKass(*kass, count, lastEnd);
}

// Counts the entries of TitelListe itself, including titles that Zfl5ReadKass skips, so N need not
// match the position in gAufnInfos. For the titles 40, 41 and 42, N = 2 gives 41 and N = 4 gives
// -1.
int Zfl5GetTitelNr(const TKassInfo* kass, int n)
{
    if (kass == nullptr || n < 1 || n > kass->TitelListe.size()) {
        return -1;
    }
    return std::next(kass->TitelListe.cbegin(), n - 1).value();
}

// IdxTitelPos orders the pictures of a title by Pos, and MoveBy must manage all K - 1 steps or
// there is no such picture. The row holds only a file name, looked up below the picture folder
// that Zfl5Detect has set; ZFL 4 keeps the picture data in the table instead.
bool Zfl5LoadTitelBild(int titelNr, int k, TBitmap& bitmap)
{
    TMyTable& bilder = *Zfl5().TitelBilder;
    bilder.SetRange({std::int64_t(titelNr)}, {std::int64_t(titelNr)});
    if (bilder.Eof() || (k > 1 && bilder.MoveBy(k - 1) != k - 1)) {
        return false;
    }
    return LoadPictureBelow(Zfl5().gZFL5Bilder, bilder.FieldByName(QStringLiteral("Datei")).AsString(),
                            bitmap);
}
