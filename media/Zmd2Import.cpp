/*
 * Finds an installed ZMD 2 database through the product's INI files and maps its media and
 * recordings into the shared ZMD state. Detection yields the database name, folder and formats,
 * opening sets the three table pointers, and loading fills the lookups, option names, categories,
 * locations and media list. The recording lists of the media are built later, on the first
 * Zmd2ReadKass, and need the media list to be complete. Reading a medium then fetches its
 * recordings one at a time by record number, and the option bits of each become flags first and
 * summary texts after that.
 */
#include "media/Zmd2Import.h"

#include "lib/gui/Basics.h"
#include "media/LookupClass.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/ProduktRegKey.h"
#include "media/ZmdImport.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/IniFiles.h"

#include <QStringList>

namespace {

constexpr int ZmdProduct2 = 6;
constexpr int MaxAufn = 16;
constexpr int OptionRows = 22;

std::unique_ptr<TZmd2State>& Holder()
{
    // ResetZmd2 replaces the object behind this pointer, so a reference taken from Zmd2() before a
    // reset must not be used after it.
    static std::unique_ptr<TZmd2State> state = std::make_unique<TZmd2State>();
    return state;
}

// The main tables, in the order they are opened.
std::vector<TImportTabelle> MainTables()
{
    // The entries hold addresses inside the current state object, so the list is built anew on
    // each call and must not be kept across ResetZmd2.
    TZmd2State& s = Zmd2();
    return {
        {"ZMD2-Aufnahmen", "", &s.Aufnahmen, {"LfdNr",      "MediumNr",   "Index",         "TimeCode",
                                              "Laenge",     "VonDatum",   "BisDatum",      "Titel",
                                              "Kategorie",  "Klasse",     "AufnGeraet",    "AufnOpts",
                                              "BildInfo",   "TonInfo",    "BildQualitaet", "TonQualitaet",
                                              "TonKanalA",  "TonKanalB",  "ExtraTextA",    "ExtraTextB",
                                              "ExtraTextC", "ExtraTextD", "TechInfos",     "Inhalt",
                                              "Kommentar"}},
        {"ZMD2-Medien",
         "",
         &s.Medien,
         {"LfdNr", "MedienArt", "Praefix", "Nummer", "Titel", "Standort", "SymbolQu", "SymbolNr",
          "KlassenTitel", "ErsterTitel", "Infos"}},
        {"ZMD2-Kassetten", "", &s.Kassetten, {"MediumNr", "Laenge", "Videonorm"}},
    };
}

const std::initializer_list<const char*> TestTables = {
    "ZMD2-Kategorien", "ZMD2-Klassen",       "ZMD2-Standorte",    "ZMD2-Videonormen", "ZMD2-BildInfos",
    "ZMD2-TonInfos",   "ZMD2-QualitaetBild", "ZMD2-QualitaetTon", "ZMD2-Pers_Fkts"};

std::unique_ptr<TLookupClass> Lookup(const char* table)
{
    return std::make_unique<TLookupClass>(QLatin1String(table), 0);
}

bool ReadDescription()
{
    TZmd2State& s = Zmd2();
    // Folder and database name must already be set by ImportReadDatenbank in Zmd2Detect. For a
    // database named "Filme" the file sought is "Filme.zm2db", in whatever letter case it is
    // stored.
    const QString file = FindFileNoCase(s.gZMDDbOrdner, s.gZMDDatenbank + QStringLiteral(".zm2db"));
    if (file.isEmpty()) {
        return false;
    }
    s.DescIni = std::make_unique<TMemIniFile>(file);
    const TMemIniFile& ini = *s.DescIni;
    TZmdState& z = Zmd();
    const QString nummern = QStringLiteral("Medien-Nummern");
    const QString anzeige = QStringLiteral("Anzeige");
    // The last argument of each read is the value used when the entry is missing. With no entries
    // at all prefixes are on and Eindeutig is off, so gZMDNurNummern below becomes false.
    z.gZMDZiffern = ini.ReadInteger(nummern, QStringLiteral("Ziffern"), 3);
    z.gZMDVornullen = ini.ReadBool(nummern, QStringLiteral("Vornullen"), true);
    z.gZMDPraefix = ini.ReadBool(nummern, QStringLiteral("Präfix"), true);
    z.gZMDTrenner = ini.ReadString(nummern, QStringLiteral("Trenner"), QStringLiteral("-"));
    z.gZMDLaenge = ini.ReadInteger(nummern, QStringLiteral("Länge"), 2);
    z.gZMDEindeutig = ini.ReadBool(nummern, QStringLiteral("Eindeutig"), false);
    z.gZMDZeitFormat =
        ZeitFormatOhneFrames(TZeitFormat(ini.ReadInteger(anzeige, QStringLiteral("Aufnahme-TimeCode"), 4)));
    z.gZMDLaengeFormat =
        ZeitFormatOhneFrames(TZeitFormat(ini.ReadInteger(anzeige, QStringLiteral("Aufnahme-Länge"), 3)));
    z.gZMDNurNummern = !z.gZMDPraefix || z.gZMDEindeutig;
    return true;
}

// Where row Row (from 1) of the option table goes, in the ZMD set of names and symbols.
TOptionZiel OptionRow(int row)
{
    // Row n describes bit n - 1 of the AufnOpts column, so this mapping and SetFlags must change
    // together. Row 6, for example, gives BildOpt[1], which SetFlags takes from bit 5.
    TOptionSymbole& sym = MediaContext().ZmdSymbole;
    TOptionNamen& names = MediaContext().ZmdOptionen;
    // The options with a row of their own here take only a symbol from the table, so their name
    // target is null.
    switch (row) {
        case 1:
            return {&sym.gSymLongPlay, nullptr};
        case 3:
            return {&sym.gSymSW, nullptr};
        case 4:
            return {&sym.gSymTeilwSW, nullptr};
        case 5:
            return {&sym.gSymBreitbild, nullptr};
        case 11:
            return {&sym.gSymStereo, nullptr};
        case 12:
            return {&sym.gSymZweikanal, nullptr};
        default:
            break;
    }
    if (row >= 6 && row <= 10) {
        return {&sym.gSymBildOpt[row - 5], &names.gBildOptName[row - 5]};
    }
    // The subtraction makes the index start at 1: row 13 goes to entry 1 and row 18 to entry 6.
    if (row >= 13 && row <= 18) {
        return {&sym.gSymTonOpt[row - 12], &names.gTonOptName[row - 12]};
    }
    if (row >= 19 && row <= 22) {
        return {&sym.gSymExtraOpt[row - 18], &names.gExtraOptName[row - 18]};
    }
    // Row 2 ends up here, as does any row outside 1 to 22: there is no target for its name or
    // symbol.
    return {};
}

void BuildKassList()
{
    TZmd2State& s = Zmd2();
    TMyTable& t = *s.Medien;
    TMyTable& kassetten = *s.Kassetten;
    const TField& lfdNr = t.FieldByName(QStringLiteral("LfdNr"));
    const TField& art = t.FieldByName(QStringLiteral("MedienArt"));
    const TField& praefix = t.FieldByName(QStringLiteral("Praefix"));
    const TField& nummer = t.FieldByName(QStringLiteral("Nummer"));
    const TField& titel = t.FieldByName(QStringLiteral("Titel"));
    const TField& standort = t.FieldByName(QStringLiteral("Standort"));
    const TField& klassenTitel = t.FieldByName(QStringLiteral("KlassenTitel"));
    const TKassListen listen = ZmdKassListen();
    BeginKassListen(listen, Zmd().gZMDNurNummern);
    for (t.First(); !t.Eof(); t.Next()) {
        const int kind = art.AsInteger();
        // Media of other kinds never enter the list, so ZmdFindKass cannot find them either.
        if (kind < 2 || kind > 4) {
            continue;
        }
        auto kass = std::make_unique<TKassInfo>();
        kass->LfdNr = lfdNr.AsInteger();
        kass->Nummer = nummer.AsInteger();
        kass->Praefix = praefix.AsString();
        kass->Titel = titel.AsString();
        kass->Standort = standort.AsInteger();
        kass->KlassenTitel = klassenTitel.AsBoolean();
        // Only kind 2 has its length and video norm in the cassettes table. The search moves the
        // cursor of that table and not the one this loop walks. Without a matching row both
        // members keep their initial values.
        if (kind == 2 && kassetten.FindKey({std::int64_t(kass->LfdNr)})) {
            kass->Videonorm = kassetten.FieldByName(QStringLiteral("Videonorm")).AsInteger();
            // Scaled like the version 1 lengths: 180 in the column is held as 10800.
            kass->Laenge = kassetten.FieldByName(QStringLiteral("Laenge")).AsInteger() * 60;
        }
        // The move hands the medium over, so kass must not be used after this call.
        AddKass(listen, std::move(kass));
    }
    EndKassListen(listen);
}

void BuildTitelListen()
{
    // Assigns the recordings to the media already in gZMDKassList, so BuildKassList has to run
    // first.
    ImportBuildTitelListen(*Zmd2().Aufnahmen, Zmd().gZMDKassList);
    // Set only after the build has returned; if it throws, the next Zmd2ReadKass tries again.
    Zmd2().TitelListen = true;
}

void SetFlags(quint32 opts, TAufnInfo& rec)
{
    // A value of 0x421 has bits 0, 5 and 10 set and so gives LongPlay, BildOpt[1] and Stereo. Bit
    // 1 and the bits from 22 up are not read.
    const auto bit = [&](int n) { return (opts & (quint32(1) << n)) != 0; };
    rec.LongPlay = bit(0);
    rec.SW = bit(2);
    rec.TeilwSW = bit(3);
    rec.Breitbild = bit(4);
    for (int k = 1; k <= 5; ++k) {
        rec.BildOpt[k] = bit(4 + k);
    }
    rec.Stereo = bit(10);
    rec.Zweikanal = bit(11);
    for (int k = 1; k <= 6; ++k) {
        rec.TonOpt[k] = bit(11 + k);
    }
    for (int k = 1; k <= 4; ++k) {
        rec.ExtraOpt[k] = bit(17 + k);
    }
}

// Appends Word to Text, after one blank when Text is not empty.
void Append(QString& text, const QString& word)
{
    text += text.isEmpty() ? word : QChar(' ') + word;
}

// The picture summary goes on from the lookup texts ("S/W" replaces them);
// the sound summary is the set flags alone.
void SetInfoTexts(TAufnInfo& rec)
{
    // Reads the flags that SetFlags stored. A lookup text "Farbe / gut" with TeilwSW and Breitbild
    // set grows to "Farbe / gut Teilw. S/W Breitbild".
    const TOptionNamen& names = MediaContext().ZmdOptionen;
    if (rec.SW) {
        rec.BildInfo = QStringLiteral("S/W");
    }
    if (rec.TeilwSW) {
        Append(rec.BildInfo, QStringLiteral("Teilw. S/W"));
    }
    if (rec.Breitbild) {
        Append(rec.BildInfo, QStringLiteral("Breitbild"));
    }
    for (int n = 1; n <= 5; ++n) {
        // A set option whose name is empty is left out, as Append would otherwise add a lone
        // blank.
        if (rec.BildOpt[n] && !names.gBildOptName[n].isEmpty()) {
            Append(rec.BildInfo, names.gBildOptName[n]);
        }
    }
    rec.TonInfo.clear();
    if (rec.Stereo) {
        Append(rec.TonInfo, QStringLiteral("Stereo"));
    }
    if (rec.Zweikanal) {
        Append(rec.TonInfo, QStringLiteral("Zweikanal"));
    }
    for (int n = 1; n <= 6; ++n) {
        if (rec.TonOpt[n] && !names.gTonOptName[n].isEmpty()) {
            Append(rec.TonInfo, names.gTonOptName[n]);
        }
    }
}

QString LookupPair(const std::unique_ptr<TLookupClass>& first, int firstId,
                   const std::unique_ptr<TLookupClass>& second, int secondId)
{
    return ZmdLookupName(first, firstId) + QStringLiteral(" / ") + ZmdLookupName(second, secondId);
}

}  // namespace

// Constructor and destructor are defined here because the header only declares TMemIniFile, and
// deleting it through unique_ptr needs the complete type.
TZmd2State::TZmd2State() = default;
TZmd2State::~TZmd2State() = default;

TZmd2State& Zmd2()
{
    return *Holder();
}

void ResetZmd2()
{
    // The old state goes away with its two INI objects, and TitelListen is false again, so the
    // recording lists are rebuilt on the next read. The tables are not closed here.
    Holder() = std::make_unique<TZmd2State>();
}

bool Zmd2Detect()
{
    if (!ImportProductInstalled(ZmdProduct2)) {
        return false;
    }
    // The main file stays where it is found.
    TZmd2State& s = Zmd2();
    const QString mainFile = ImportMainFile(QStringLiteral("ZMD2_Main.inf"), s.gZMDProgOrdner);
    // The file is read only when one was found. The call has to succeed before the next steps,
    // which use the database name and folder.
    if (mainFile.isEmpty() || !ImportReadDatenbank(mainFile, s.MainIni, s.gZMDDatenbank, s.gZMDDbOrdner)) {
        return false;
    }
    // The folder already ends in a slash, so "/daten/Filme/" gives "/daten/Filme/DB".
    Zmd().gZMDPfad = s.gZMDDbOrdner + QStringLiteral("DB");
    return ReadDescription();
}

quint8 Zmd2Connect()
{
    return ZmdConnect(QStringLiteral("ZMD2-Passwort"), Zmd2PasswortVorgabe, QStringLiteral("ZMD2-Kategorien"),
                      2);
}

bool Zmd2OpenTables()
{
    return ZmdOpenTables(MainTables(), TestTables);
}

void Zmd2LoadData()
{
    ImportCheckColumns(MainTables());
    TZmdState& z = Zmd();
    z.Videonormen = Lookup("ZMD2-Videonormen");
    z.Klassen = Lookup("ZMD2-Klassen");
    z.BildInfos = Lookup("ZMD2-BildInfos");
    z.TonInfos = Lookup("ZMD2-TonInfos");
    z.QualitaetTon = Lookup("ZMD2-QualitaetTon");
    z.QualitaetBild = Lookup("ZMD2-QualitaetBild");
    // Must precede ZmdLoadKategorien, which dereferences this lookup.
    z.PersFkts = Lookup("ZMD2-Pers_Fkts");
    // Fills the ZMD option names that SetInfoTexts later puts into the picture and sound texts.
    ImportReadOptions(QStringLiteral("ZMD2-AufnOpts"), OptionRows, OptionRow);
    ZmdLoadKategorien(QStringLiteral("ZMD2-Kategorien"), true);
    ZmdLoadStandorte(QStringLiteral("ZMD2-Standorte"));
    BuildKassList();
}

bool Zmd2ReadAufn(int aufnNr, TAufnInfo& rec)
{
    TMyTable& aufn = *Zmd2().Aufnahmen;
    // On success the cursor stays on this row, and Zmd2ReadKass relies on that to read the times.
    // Rec is not cleared here, so a caller that reuses one must clear it first.
    if (!aufn.FindKey({std::int64_t(aufnNr)})) {
        return false;
    }
    const int kategorie = aufn.FieldByName(QStringLiteral("Kategorie")).AsInteger();
    if (kategorie < 1) {
        return false;
    }
    const TZmdState& z = Zmd();
    const auto col = [&](const char* name) { return aufn.FieldByName(QLatin1String(name)).AsInteger(); };
    ZmdReadAufnBasis(aufn, aufnNr, *ZmdFindKategorie(kategorie), rec);
    rec.BildInfo = LookupPair(z.BildInfos, col("BildInfo"), z.QualitaetBild, col("BildQualitaet"));
    rec.TonInfo = LookupPair(z.TonInfos, col("TonInfo"), z.QualitaetTon, col("TonQualitaet"));
    // The flags must be set before SetInfoTexts, which builds its texts from them.
    SetFlags(quint32(col("AufnOpts")), rec);
    SetInfoTexts(rec);
    return true;
}

void Zmd2ReadKass(const TKassInfo* kass)
{
    // Comes before the null check, so a call without a medium still builds the lists.
    if (!Zmd2().TitelListen) {
        BuildTitelListen();
    }
    if (kass == nullptr) {
        return;
    }
    ZmdReadKassHeader(*kass);
    TAktMedium& m = MediaContext().Medium;
    // All slots are emptied up front because Zmd2ReadAufn neither clears its target nor touches it
    // when it refuses a recording.
    ClearAufnInfosFrom(0);
    TMyTable& aufn = *Zmd2().Aufnahmen;
    int count = 0;
    int lastEnd = 0;
    for (auto it = kass->TitelListe.cbegin(); it != kass->TitelListe.cend() && count < MaxAufn; ++it) {
        // A refused recording does not advance count, so the slots in use have no gaps: if the
        // second of three is refused, the third goes into slot 1.
        if (Zmd2ReadAufn(it.value(), m.gAufnInfos[std::size_t(count)])) {
            ++count;
            // End of the last accepted recording, not the latest end of all: TimeCode 3600 and
            // Laenge 5400 give 9000. It stays 0 when none is accepted.
            lastEnd = aufn.FieldByName(QStringLiteral("TimeCode")).AsInteger() +
                      aufn.FieldByName(QStringLiteral("Laenge")).AsInteger();
        }
    }
    ImportEndKass(*kass, count, lastEnd);
}
