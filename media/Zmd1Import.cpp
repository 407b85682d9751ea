/*
 * Locates a ZMD 1 database through the registry and maps its cassettes and recordings into the
 * state that both ZMD versions share. Detection stores the table path and number format in Zmd(),
 * connecting and opening use that path, and loading then fills the lookups, categories, locations
 * and cassette list. Loading and Zmd1ReadKass dereference the table pointers in State() directly,
 * so the tables must be open before either runs.
 */
#include "media/Zmd1Import.h"

#include "lib/gui/MyRegistry.h"
#include "media/LookupClass.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/ProduktRegKey.h"
#include "media/ZmdImport.h"
#include "platform/bde/IndexDefs.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr int ZmdProduct1 = 5;
constexpr int MaxAufn = 14;

TZmd1State& State()
{
    // ResetZmd1 assigns into this one object, so the pointer addresses that MainTables hands out
    // stay valid across a reset.
    static TZmd1State state;
    return state;
}

// The main tables, in the order they are opened.
std::vector<TImportTabelle> MainTables()
{
    return {
        {"ZMD_Aufnahme",
         "IdxKassNr",
         &State().Aufnahme,
         {"LfdNr", "KassNr", "Position", "Loeschen", "TimeCode", "VonDatum", "BisDatum", "Laenge", "LongPlay",
          "TonInfo", "AufnGeraet", "Titel", "Kategorie", "Klasse", "BildQualitaet", "TonQualitaet",
          "Generation", "Inhalt", "Kommentar"}},
        {"ZMD_Kassetten",
         "",
         &State().Kassetten,
         {"LfdNr", "Praefix", "Nummer", "Titel", "Laenge", "Videonorm", "Standort"}},
    };
}

const std::initializer_list<const char*> TestTables = {
    "ZMD_Kategorien", "ZMD_Klassifizierung", "ZMD_Standorte",    "ZMD_Videonorm",
    "ZMD_TonInfo",    "ZMD_QualitaetBild",   "ZMD_QualitaetTon", "ZMD_Pers_Fkts"};

std::unique_ptr<TLookupClass> Lookup(const char* table)
{
    return std::make_unique<TLookupClass>(QLatin1String(table), 0);
}

void BuildKassList()
{
    TMyTable& t = *State().Kassetten;
    const TField& lfdNr = t.FieldByName(QStringLiteral("LfdNr"));
    const TField& praefix = t.FieldByName(QStringLiteral("Praefix"));
    const TField& nummer = t.FieldByName(QStringLiteral("Nummer"));
    const TField& titel = t.FieldByName(QStringLiteral("Titel"));
    const TField& laenge = t.FieldByName(QStringLiteral("Laenge"));
    const TField& videonorm = t.FieldByName(QStringLiteral("Videonorm"));
    const TField& standort = t.FieldByName(QStringLiteral("Standort"));
    const TKassListen listen = ZmdKassListen();
    // gZMDNurNummern is set by Zmd1Detect, so detection must come before this.
    BeginKassListen(listen, Zmd().gZMDNurNummern);
    for (t.First(); !t.Eof(); t.Next()) {
        auto kass = std::make_unique<TKassInfo>();
        kass->LfdNr = lfdNr.AsInteger();
        kass->Nummer = nummer.AsInteger();
        kass->Praefix = praefix.AsString();
        kass->Titel = titel.AsString();
        // Held times 60: a column value of 240 becomes 14400, and Zmd1ReadKass divides by 60 to
        // show 240 again.
        kass->Laenge = laenge.AsInteger() * 60;
        kass->Videonorm = videonorm.AsInteger();
        kass->Standort = standort.AsInteger();
        AddKass(listen, std::move(kass));
    }
    EndKassListen(listen);
}

void ReadAufn(TMyTable& aufn, const TKategorie& kat, TAufnInfo& rec)
{
    const TZmdState& z = Zmd();
    // The slot may still hold a recording of the previous cassette, and the steps below fill only
    // some of its members.
    ClearAufnInfo(rec);
    ZmdReadAufnBasis(aufn, aufn.FieldByName(QStringLiteral("LfdNr")).AsInteger(), kat, rec);
    rec.LongPlay = aufn.FieldByName(QStringLiteral("LongPlay")).AsBoolean();
    // Version 1 creates no BildInfos lookup, so the picture text is the quality name alone.
    rec.BildInfo =
        ZmdLookupName(z.QualitaetBild, aufn.FieldByName(QStringLiteral("BildQualitaet")).AsInteger());
    rec.TonInfo = ZmdLookupName(z.TonInfos, aufn.FieldByName(QStringLiteral("TonInfo")).AsInteger()) +
                  QStringLiteral(" / ") +
                  ZmdLookupName(z.QualitaetTon, aufn.FieldByName(QStringLiteral("TonQualitaet")).AsInteger());
}

}  // namespace

TZmd1State& Zmd1()
{
    return State();
}

void ResetZmd1()
{
    // Clears the table pointers only; the tables themselves are not closed here.
    State() = TZmd1State();
}

bool Zmd1Detect()
{
    SelectProductRegKey(ZmdProduct1);
    const QString key = QStringLiteral("\\") + gRegistryBaseKey;
    gRegistry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!gRegistry.KeyExists(key)) {
        return false;
    }
    TZmdState& z = Zmd();
    z.gZMDPfad = LocalProductPath(RegReadString(QString(), QStringLiteral("Datenbank"), QString(), true));
    // The root key is state of the shared gRegistry object: the path above came from the machine's
    // key, the settings below come from the current user's key of the same name.
    gRegistry.SetRootKey(HKEY_CURRENT_USER);
    if (!gRegistry.KeyExists(key)) {
        return false;
    }
    const QString anzeige = QStringLiteral("Anzeige");
    const QString nummern = QStringLiteral("Kassetten-Nummern");
    z.gZMDZeitFormat = TZeitFormat(RegReadInteger(anzeige, QStringLiteral("Aufnahme-TimeCode"), 4, true));
    z.gZMDLaengeFormat = TZeitFormat(RegReadInteger(anzeige, QStringLiteral("Aufnahme-Länge"), 3, true));
    z.gZMDZiffern = RegReadInteger(nummern, QStringLiteral("Ziffern"), 3, true);
    z.gZMDVornullen = RegReadBool(nummern, QStringLiteral("Vornullen"), true);
    z.gZMDPraefix = RegReadBool(nummern, QStringLiteral("Präfix"), true);
    z.gZMDTrenner = RegReadString(nummern, QStringLiteral("Trenner"), QStringLiteral("-"), true);
    z.gZMDLaenge = RegReadInteger(nummern, QStringLiteral("Länge"), 2, true);
    z.gZMDEindeutig = RegReadBool(nummern, QStringLiteral("Eindeutig"), true);
    // False only when prefixes are on and Eindeutig is off.
    z.gZMDNurNummern = !z.gZMDPraefix || z.gZMDEindeutig;
    return true;
}

quint8 Zmd1Connect()
{
    return ZmdConnect(QStringLiteral("ZMD1-Passwort"), Zmd1PasswortVorgabe, QStringLiteral("ZMD_Kategorien"),
                      1);
}

bool Zmd1OpenTables()
{
    // Sorting by KassNr and then Position lets Zmd1ReadKass set a range on the cassette number
    // alone and get the recordings in position order. MainTables names this index, so it is
    // registered before the tables are opened.
    RegisterIndexDef(QStringLiteral("IdxKassNr"), {QStringLiteral("KassNr"), QStringLiteral("Position")});
    return ZmdOpenTables(MainTables(), TestTables);
}

void Zmd1LoadData()
{
    ImportCheckColumns(MainTables());
    TZmdState& z = Zmd();
    z.Videonormen = Lookup("ZMD_Videonorm");
    z.Klassen = Lookup("ZMD_Klassifizierung");
    z.TonInfos = Lookup("ZMD_TonInfo");
    z.QualitaetTon = Lookup("ZMD_QualitaetTon");
    z.QualitaetBild = Lookup("ZMD_QualitaetBild");
    // ZmdLoadKategorien dereferences this lookup, so it must exist before the categories are
    // loaded.
    z.PersFkts = Lookup("ZMD_Pers_Fkts");
    ZmdLoadKategorien(QStringLiteral("ZMD_Kategorien"), false);
    ZmdLoadStandorte(QStringLiteral("ZMD_Standorte"));
    BuildKassList();
}

void Zmd1ReadKass(const TKassInfo* kass)
{
    if (kass == nullptr) {
        return;
    }
    ZmdReadKassHeader(*kass);
    TAktMedium& m = MediaContext().Medium;
    m.gKassLaenge = IntToStr(kass->Laenge / 60);
    TMyTable& aufn = *State().Aufnahme;
    const TField& kategorie = aufn.FieldByName(QStringLiteral("Kategorie"));
    int count = 0;
    // SetRange also puts the cursor on the first row of the range, which is why the loop starts
    // without First().
    aufn.SetRange({std::int64_t(kass->LfdNr)}, {std::int64_t(kass->LfdNr)});
    for (; !aufn.Eof() && count < MaxAufn; aufn.Next()) {
        // Rows without a category take no slot: if 2 of a cassette's 16 rows have none, the other
        // 14 are all shown.
        if (kategorie.AsInteger() > 0) {
            ReadAufn(aufn, *ZmdFindKategorie(kategorie.AsInteger()), m.gAufnInfos[std::size_t(count++)]);
        }
    }
    m.gAufnCount = count;
    // Empties what a cassette with more recordings left behind; after 5 recordings, clearing
    // starts at slot 5.
    ClearAufnInfosFrom(count);
}
