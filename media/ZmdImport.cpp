/*
 * Holds the one state object that both ZMD importers fill and read, and the steps they have in
 * common. Many functions here only pass the matching lists, tables and settings of that state to
 * the general import routines. Detection must have set the path and number format before the
 * connect, open and text functions are used, and the person function lookup must exist before
 * categories are loaded. ZmdReadAufnBasis and ZmdReadKassHeader then turn stored numbers into
 * display texts.
 */
#include "media/ZmdImport.h"

#include "lib/gui/Basics.h"
#include "lib/gui/MyDate.h"
#include "media/LookupClass.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "platform/bde/Session.h"
#include "platform/rtl/SysUtils.h"

namespace {

QString KassItemText(const TKassInfo* kass)
{
    // Uses the format settings current at the time of the call, so the item text follows a later
    // change of prefix or digit settings.
    return ZmdKassText(kass);
}

std::unique_ptr<TZmdState>& Holder()
{
    static std::unique_ptr<TZmdState> state = std::make_unique<TZmdState>();
    return state;
}

QString Column(TMyTable& t, const char* name)
{
    return t.FieldByName(QString::fromLatin1(name)).AsString();
}

int IntColumn(TMyTable& t, const char* name)
{
    return t.FieldByName(QString::fromLatin1(name)).AsInteger();
}

}  // namespace

TZmdState::TZmdState()
    : gZMDKassList(CompareKassLfdNr, KassItemText, ReleaseKass, true),
      gZMDKassOrder(CompareKassNummer, KassItemText, nullptr, false),
      gZMDKategorien(CompareKategorie, KategorieName, nullptr, true),
      gZMDStandorte(CompareStandort, StandortName, ReleaseStandort, true)
{
}

// Defined here because the header only declares TLookupClass, and destroying the unique_ptr
// members needs the complete type.
TZmdState::~TZmdState() = default;

TZmdState& Zmd()
{
    return *Holder();
}

void ResetZmd()
{
    Holder() = std::make_unique<TZmdState>();
}

QString ZmdNummerText(const QString& praefix, int nummer)
{
    const TZmdState& z = Zmd();
    // Prefix "A", separator "-" and number 7 with three digits and leading zeros give "A-007".
    return PraefixText(praefix, z.gZMDPraefix, z.gZMDTrenner) +
           ZiffernText(nummer, z.gZMDVornullen, z.gZMDZiffern);
}

QString ZmdKassText(const TKassInfo* kass)
{
    return kass == nullptr ? QString() : ZmdNummerText(kass->Praefix, kass->Nummer);
}

TKassInfo* ZmdFindKass(int lfdNr)
{
    return FindKassIn(Zmd().gZMDKassList, lfdNr);
}

TKassInfo* ZmdFirstKass()
{
    const TSortList<TKassInfo>& order = Zmd().gZMDKassOrder;
    return order.Count() > 0 ? order[0] : nullptr;
}

const TKategorie* ZmdFindKategorie(int lfdNr)
{
    return FindKategorieIn(Zmd().gZMDKategorien, lfdNr);
}

QString ZmdStandortName(int lfdNr)
{
    return StandortNameIn(Zmd().gZMDStandorte, lfdNr);
}

void ZmdPersZeile(int aufnNr, int persInfo, const TLookupInfo* persFkt, QString& label, QString& namen)
{
    ImportPersZeile(aufnNr, persInfo, persFkt, label, namen);
}

void ZmdStwZeile(int aufnNr, int stwArt, QString& label, QString& liste)
{
    ImportStwZeile(aufnNr, stwArt, label, liste);
}

void ZmdFreeLookups()
{
    TZmdState& z = Zmd();
    // The list holds addresses because a unique_ptr cannot be copied into it. Once reset, the
    // lookups make ZmdLookupName return empty texts.
    for (std::unique_ptr<TLookupClass>* lookup : {&z.Videonormen, &z.Klassen, &z.BildInfos, &z.TonInfos,
                                                  &z.QualitaetBild, &z.QualitaetTon, &z.PersFkts}) {
        lookup->reset();
    }
}

void ZmdProgramEnd()
{
    TZmdState& z = Zmd();
    if (MediaContext().Verbindung.gZMDVorhanden) {
        ZmdFreeLookups();
        Session().RemoveAllPasswords();
    }
    FreeTable(z.KategorienTable);
    FreeTable(z.StandorteTable);
    // The order list goes first, since its pointers would dangle once gZMDKassList has released
    // the media.
    z.gZMDKassOrder.Clear();
    z.gZMDKassList.Clear();
    z.gZMDKategorien.Clear();
    z.gZMDStandorte.Clear();
}

quint8 ZmdConnect(const QString& passwordSetting, const char* defaultPassword, const QString& kategorien,
                  int erwartet)
{
    TZmdState& z = Zmd();
    return ImportConnect(passwordSetting, defaultPassword, z.gZMDPfad, kategorien, erwartet,
                         z.gZMDKatVersion);
}

bool ZmdOpenTables(const std::vector<TImportTabelle>& mainTables,
                   std::initializer_list<const char*> testTables)
{
    return ImportOpenTables(Zmd().gZMDPfad, mainTables, testTables, Zmd().gZMDTabFehler);
}

void ZmdLoadKategorien(const QString& tableName, bool zmd2)
{
    TZmdState& z = Zmd();
    // The keyword and person columns have different names in the two versions; the flag tells the
    // loader whether version 2 columns are present.
    const TKategorieSpalten spalten =
        zmd2 ? TKategorieSpalten{true, "StwGrp", "PersGrp"} : TKategorieSpalten{false, "StwArt", "PersInfo"};
    ImportLoadKategorien(z.gZMDKategorien, z.KategorienTable, tableName, spalten, *z.PersFkts);
}

void ZmdLoadStandorte(const QString& tableName)
{
    TZmdState& z = Zmd();
    ImportLoadStandorte(z.gZMDStandorte, z.StandorteTable, tableName);
}

TKassListen ZmdKassListen()
{
    TZmdState& z = Zmd();
    // AddKass on the result fills the lists of the current state, so the result must not be kept
    // across ResetZmd.
    return {z.gZMDKassList, z.gZMDKassOrder, z.gZMDKassNames};
}

QString ZmdLookupName(const std::unique_ptr<TLookupClass>& lookup, int id)
{
    // The lookup is null for BildInfos in version 1, and for all lookups after ZmdFreeLookups.
    return lookup ? lookup->GetName(id) : QString();
}

void ZmdReadKassHeader(const TKassInfo& kass)
{
    const TZmdState& z = Zmd();
    SetKassHeader(kass, z.gZMDTrenner, ZiffernText(kass.Nummer, z.gZMDVornullen, z.gZMDZiffern),
                  ZmdLookupName(z.Videonormen, kass.Videonorm), ZmdStandortName(kass.Standort));
}

void ZmdReadAufnBasis(TMyTable& row, int aufnNr, const TKategorie& kat, TAufnInfo& rec)
{
    // Leaves the long play flag and the picture and sound texts to the caller, as the versions
    // store them differently. The cursor of row must stand on recording aufnNr, because the person
    // and keyword lines are fetched by that number and not from the row.
    const TZmdState& z = Zmd();
    rec.Titel = Column(row, "Titel");
    rec.Kategorie = kat.Name;
    rec.Klasse = ZmdLookupName(z.Klassen, IntColumn(row, "Klasse"));
    // Length and start time each have a display format of their own.
    rec.Laenge = ZeitText(IntColumn(row, "Laenge"), z.gZMDLaengeFormat, 0);
    rec.Zeitindex = ZeitText(IntColumn(row, "TimeCode"), z.gZMDZeitFormat, 4);
    rec.Inhalt = Column(row, "Inhalt");
    rec.Kommentar = Column(row, "Kommentar");
    rec.Datum = PackedDateRangeToStr(IntColumn(row, "VonDatum"), IntColumn(row, "BisDatum"), true);
    // The person and keyword arrays are used from index 1; entry 0 is not touched here.
    for (int n = 1; n <= 6; ++n) {
        ZmdPersZeile(aufnNr, kat.PersInfo[n], kat.PersFkt[n], rec.PersLabel[n], rec.PersText[n]);
    }
    for (int n = 1; n <= 4; ++n) {
        ZmdStwZeile(aufnNr, kat.StwArt[n], rec.StwLabel[n], rec.StwText[n]);
    }
}
