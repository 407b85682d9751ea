#pragma once

// The state and the routines that both versions of the ZFL import share: the
// media lists and the prefixes, the medium-number format, the fifteen lookup
// tables, the categories and storage locations, the person kinds and
// functions, the option symbols and names, and the person and keyword lines
// of a recording.

#include "lib/gui/SortList.h"
#include "media/ImportGemeinsam.h"
#include "media/IndexArray.h"
#include "media/KassInfo.h"
#include "media/StwPersInfos.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TLookupClass;
class TMyTable;
struct TLookupInfo;

struct TZflState {
    TZflState();
    ~TZflState();

    QString gZFLPfad;  // table folder of the detected database; empty = not available
    int gZFLKatVersion = 0;
    quint8 gZFLTabFehler = 0;
    TSortList<TKassInfo> gZFLKassList;   // by LfdNr; owns the media
    TSortList<TKassInfo> gZFLKassOrder;  // the same media by number
    QStringList gZFLKassNames;           // distinct prefixes, sorted without regard to case
    TSortList<TKategorie> gZFLKategorien;
    TSortList<TStandortInfo> gZFLStandorte;
    int gZFLZiffern = 0;
    bool gZFLVornullen = false;
    bool gZFLPraefix = false;
    QString gZFLTrenner;
    int gZFLLaenge = 0;
    bool gZFLEindeutig = false;
    bool gZFLNurNummern = false;
    quint8 gZFLZeitFormat = 0;
    quint8 gZFLLaengeFormat = 0;
    TIndexArray<std::unique_ptr<TLookupClass>, 1, 15> gZFLLookup;
    TIndexArray<TPersInfo*, 1, 4> gZFLPersArt{};
    TIndexArray<const TLookupInfo*, 1, 9> gZFLPersFkt{};
    TMyTable* KategorienTable = nullptr;  // kept open until the program ends
    TMyTable* StandorteTable = nullptr;
};
TZflState& Zfl();
// A fresh state, as at program start (tests).
void ResetZfl();

// Prefix + separator (when prefixes are on and Praefix is not empty), the
// number (with leading zeros to gZFLZiffern digits when gZFLVornullen) and
// "." + the sub-number when it is above 0.
QString ZflKassNummerText(const QString& praefix, int nummer, int unternummer);
// ZflKassNummerText of the medium; empty for none.
QString ZflKassText(const TKassInfo* kass);
// The medium with record number LfdNr; nullptr when none.
TKassInfo* ZflFindKass(int lfdNr);
// The first medium in medium-number order; nullptr for an empty list.
TKassInfo* ZflFirstKass();
// The category with number Nr; the default category when none. Never nullptr.
const TKategorie* ZflFindKategorie(int nr);
// The name of location Nr; empty when none.
QString ZflStandortName(int nr);
// "HH:MM" of a time of day in seconds (days cut off); empty for a negative value.
QString ZflUhrzeitText(int sekunden);

// Takes the person kinds 1 to 4 and the person functions 1 to 9.
void ZflLoadPersonKinds();
// The names of the persons of kind Art with function Fkt of title TitelNr,
// and the function's name as label; both empty for a kind not in use.
void ZflPersLine(int titelNr, int art, const TLookupInfo* fkt, QString& label, QString& namen);
// As ZflPersLine, and the names with their roles.
void ZflPersLine2(int titelNr, int art, const TLookupInfo* fkt, QString& label, QString& namen,
                  QString& namenRollen);
// The keywords of kind Art of title TitelNr and the kind's name as label.
void ZflStwLine(int titelNr, int art, QString& label, QString& liste);
void ZflFreeLookups();
// Program end: frees the lookups and removes the session passwords when a ZFL
// database was connected, frees the categories and locations tables and the
// media, and clears the separator and the table folder.
void ZflProgramEnd();

// Steps of both versions.
// Registers the version's session password (the setting PasswordSetting, else
// DefaultPassword) and checks the categories table's layout; any error gives 1.
quint8 ZflConnect(const QString& passwordSetting, const char* defaultPassword, const QString& kategorien,
                  int erwartet);
// Opens the main tables in gZFLPfad and test-opens the others; false with gZFLTabFehler on an ETabError.
bool ZflOpenTables(const std::vector<TImportTabelle>& mainTables,
                   std::initializer_list<const char*> testTables);

// The option names and symbols from the option table (RowCount rows expected).
void ZflReadOptions(const QString& tableName, int rowCount);
// The categories; Zfl5 names the columns Basis, StwGrp1..4 and PersGrp1..6.
void ZflLoadKategorien(const QString& tableName, bool zfl5);
void ZflLoadStandorte(const QString& tableName);
// The media of Table whose Art is one of Arten; SubNumberArt: the kind whose
// SymbolQuelle column is the sub-number (0: none).
void ZflBuildKassList(TMyTable& table, std::initializer_list<int> arten, int subNumberArt);
// The medium's number, title, video norm and location into the current medium.
void ZflReadKassHeader(const TKassInfo& kass);

// What a version adds to the mapping of one recording or title.
struct TZflVersion {
    quint32 OptsMask;           // the bits of the option value that the version uses
    int (*GenreSlot)(int typ);  // the lookup of the Genre column for the type
    // The further fields of the type, from the version's additional tables.
    void (*Further)(int typ, int titelNr, TMyTable& row, TAufnInfo& rec);
};

// The lookup slot of the Genre column for a ZFL 5 base type.
int ZflGenreSlot(int basis);

// Maps the current row of Row (a recording or title with number TitelNr, its
// category Kat and type Typ) into Rec: texts, times, options, broadcast data
// (from Broadcast's row with key TitelNr, or from Row itself when Broadcast is
// Row), genre, the version's further data and the category's person and
// keyword lines.
void ZflMapTitel(TMyTable& row, int titelNr, const TKategorie& kat, int typ, TMyTable& broadcast,
                 const TZflVersion& version, TAufnInfo& rec);

// The additional tables of a version for the further data of a recording.
struct TZflZusatzTabellen {
    TMyTable* Film;      // Land, Jahr1, Jahr2, Laenge, Fassung, FSK
    TMyTable* Serie;     // Land, Jahr, Laenge, Fassung, Staffel, FolgeNr, AbJahre
    TMyTable* OrtDatum;  // Ort, Datum (music)
    TMyTable* Buehne;    // Art, Ort, Datum (stage)
    bool SerienMusik;    // series have a music line
};

// The further data of type Typ (1 film, 2 series, 3 report, 4 sport, 5
// entertainment, 6 children, 8 documentary, 9 music, 11 stage; others have
// none) from the additional tables' rows with key TitelNr and from Row, with
// the persons of the type.
void ZflFurther(int typ, int titelNr, TMyTable& row, const TZflZusatzTabellen& tables, TAufnInfo& rec);
