#pragma once

// The state and the routines that both versions of the ZMD import share: the
// media lists and the prefixes, the categories and storage locations, the
// medium-number format and the display formats, the seven lookup tables, the
// medium-number text, and the person and keyword lines of a recording.

#include "lib/gui/SortList.h"
#include "media/ImportGemeinsam.h"
#include "media/KassInfo.h"
#include "media/ZeitFormat.h"

#include <QString>
#include <QStringList>

#include <memory>

class TLookupClass;
class TMyTable;
struct TLookupInfo;

struct TZmdState {
    TZmdState();
    ~TZmdState();

    QString gZMDPfad;                    // folder of the database tables; empty = no ZMD database
    TSortList<TKassInfo> gZMDKassList;   // by LfdNr; owns the media
    TSortList<TKassInfo> gZMDKassOrder;  // the same media by number
    QStringList gZMDKassNames;           // distinct prefixes, sorted without regard to case
    TSortList<TKategorie> gZMDKategorien;
    TSortList<TStandortInfo> gZMDStandorte;
    int gZMDZiffern = 0;
    bool gZMDVornullen = false;
    bool gZMDPraefix = false;
    QString gZMDTrenner;
    int gZMDLaenge = 0;
    bool gZMDEindeutig = false;
    bool gZMDNurNummern = false;
    TZeitFormat gZMDZeitFormat = zfUmdrehungen;
    TZeitFormat gZMDLaengeFormat = zfUmdrehungen;
    quint8 gZMDTabFehler = 0;
    int gZMDKatVersion = 0;  // the layout number Connect found
    // The lookups.
    std::unique_ptr<TLookupClass> Videonormen;
    std::unique_ptr<TLookupClass> Klassen;
    std::unique_ptr<TLookupClass> BildInfos;  // version 2 only
    std::unique_ptr<TLookupClass> TonInfos;
    std::unique_ptr<TLookupClass> QualitaetBild;
    std::unique_ptr<TLookupClass> QualitaetTon;
    std::unique_ptr<TLookupClass> PersFkts;
    TMyTable* KategorienTable = nullptr;  // kept open until the program ends
    TMyTable* StandorteTable = nullptr;
};
TZmdState& Zmd();
// A fresh state, as at program start (tests).
void ResetZmd();

// Prefix + separator (when prefixes are on and Praefix is not empty) and the
// number, with leading zeros to gZMDZiffern digits when gZMDVornullen.
QString ZmdNummerText(const QString& praefix, int nummer);
// ZmdNummerText of the medium; empty for none.
QString ZmdKassText(const TKassInfo* kass);
// The medium with record number LfdNr; nullptr when none.
TKassInfo* ZmdFindKass(int lfdNr);
// The first medium in medium-number order; nullptr for an empty list.
TKassInfo* ZmdFirstKass();
// The category with this id; the default category when none. Never nullptr.
const TKategorie* ZmdFindKategorie(int lfdNr);
// The location's name; empty when the id is unknown.
QString ZmdStandortName(int lfdNr);
// The persons of kind PersInfo with function PersFkt of recording AufnNr and
// the function's name as label (a single blank for an unknown function);
// both empty for a kind not in use.
void ZmdPersZeile(int aufnNr, int persInfo, const TLookupInfo* persFkt, QString& label, QString& namen);
// The keywords of kind StwArt of recording AufnNr and the kind's name as label.
void ZmdStwZeile(int aufnNr, int stwArt, QString& label, QString& liste);
void ZmdFreeLookups();
// Program end: frees the lookups and removes the session passwords when a
// ZMD database was connected, frees the categories and locations tables and
// the media.
void ZmdProgramEnd();

// Steps of both versions.
// Registers the session password (the setting PasswordSetting, else
// DefaultPassword) and checks the categories table's layout; any error gives 1.
quint8 ZmdConnect(const QString& passwordSetting, const char* defaultPassword, const QString& kategorien,
                  int erwartet);
// Opens the main tables in gZMDPfad and test-opens the others; false with gZMDTabFehler on an ETabError.
bool ZmdOpenTables(const std::vector<TImportTabelle>& mainTables,
                   std::initializer_list<const char*> testTables);
// The categories (Basis and StwGrp/PersGrp columns with version 2) and the locations.
void ZmdLoadKategorien(const QString& tableName, bool zmd2);
void ZmdLoadStandorte(const QString& tableName);
// The family's media lists while they are built.
TKassListen ZmdKassListen();
// The medium's number, title, video norm and location into the current medium.
void ZmdReadKassHeader(const TKassInfo& kass);
// The texts that both versions read alike from the current row of a
// recordings table: title, category, class, times, date, content, comment,
// and the person and keyword lines of the category.
void ZmdReadAufnBasis(TMyTable& row, int aufnNr, const TKategorie& kat, TAufnInfo& rec);
// GetName of Id in Lookup; empty without the lookup.
QString ZmdLookupName(const std::unique_ptr<TLookupClass>& lookup, int id);
