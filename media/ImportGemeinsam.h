#pragma once

// What the importers of both database families (ZFL and ZMD) share: the
// orders and item texts of their lists, the connect and open steps, the
// option table, the categories and storage locations, the media lists, the
// medium number and the current medium's head, and the person and keyword
// lines of a recording. Each family keeps its own state and hands it in.

#include "lib/gui/SortList.h"
#include "media/KassInfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TBitmap;
class TLookupClass;
class TMemIniFile;
class TMyTable;
struct TLookupInfo;

// Orders, item texts and release of the families' lists.
void ReleaseKass(TKassInfo* kass);
int CompareKategorie(const TKategorie* a, const TKategorie* b, int);
QString KategorieName(const TKategorie* k);
int CompareStandort(const TStandortInfo* a, const TStandortInfo* b, int);
QString StandortName(const TStandortInfo* s);
void ReleaseStandort(TStandortInfo* s);

// The medium with record number LfdNr; nullptr when none.
TKassInfo* FindKassIn(const TSortList<TKassInfo>& list, int lfdNr);
// The category with number Nr; the default category when none. Never nullptr.
const TKategorie* FindKategorieIn(const TSortList<TKategorie>& list, int nr);
// The name of location Nr; empty when none.
QString StandortNameIn(const TSortList<TStandortInfo>& list, int nr);

// The digits of a medium number: leading zeros to Ziffern digits when Vornullen.
QString ZiffernText(int nummer, bool vornullen, int ziffern);
// Prefix + separator when prefixes are on and Praefix is not empty, else nothing.
QString PraefixText(const QString& praefix, bool mitPraefix, const QString& trenner);

// Folder with a trailing slash; an empty folder stays empty.
QString ImportWithSlash(const QString& folder);
// Whether the product's key (chosen here) exists below HKEY_LOCAL_MACHINE.
bool ImportProductInstalled(int product);
// The product's main file FileName where it is: in our data root, else in the
// product's folder (the key's "Path", kept into ProduktOrdner); empty when none.
QString ImportMainFile(const QString& fileName, QString& produktOrdner);
// Opens the main file into MainIni and takes the first database of its
// section "Datenbanken" (name=folder) into Name and Ordner; false when none.
bool ImportReadDatenbank(const QString& mainFile, std::unique_ptr<TMemIniFile>& mainIni, QString& name,
                         QString& ordner);

// Registers a session password (the setting PasswordSetting, else
// DefaultPassword) and checks the layout of the categories table in Pfad;
// 0 same layout, 1 missing or any error, 2 other layout.
quint8 ImportConnect(const QString& passwordSetting, const char* defaultPassword, const QString& pfad,
                     const QString& kategorien, int erwartet, int& wert);

// A main table: opened exclusive and kept into *Target; all its columns must exist.
struct TImportTabelle {
    const char* Name;
    const char* Index;
    TMyTable** Target;
    std::vector<const char*> Columns;
};
// Opens the main tables in Pfad and test-opens the others; false with TabFehler on an ETabError.
bool ImportOpenTables(const QString& pfad, const std::vector<TImportTabelle>& mainTables,
                      std::initializer_list<const char*> testTables, quint8& tabFehler);
// ETabError kind 3 when a column of a main table is missing.
void ImportCheckColumns(const std::vector<TImportTabelle>& mainTables);

// Where a row of the option table goes: its symbol bitmap and the option
// name kept for it; nullptr where the row has none.
struct TOptionZiel {
    TBitmap* Symbol = nullptr;
    QString* Name = nullptr;
};
// Reads RowCount rows of the option table. A row whose "System" has bit 1
// set names its option ("Text") and brings its symbol ("Symbol"); any other
// row, and every row beyond the table's last one, leaves the option without
// a name and its bitmap as it was.
void ImportReadOptions(const QString& tableName, int rowCount,
                       const std::function<TOptionZiel(int row)>& ziel);

// The column names of a family's categories table.
struct TKategorieSpalten {
    bool Basis;        // the table has a "Basis" column
    const char* Stw;   // "StwArt" or "StwGrp", numbered 1..4
    const char* Pers;  // "PersInfo" or "PersGrp", numbered 1..6
};
// Fills Into from the categories table (kept open into Table); the person
// functions are rows of PersFkt.
void ImportLoadKategorien(TSortList<TKategorie>& into, TMyTable*& table, const QString& tableName,
                          const TKategorieSpalten& spalten, TLookupClass& persFkt);
// Fills Into from the locations table (kept open into Table).
void ImportLoadStandorte(TSortList<TStandortInfo>& into, TMyTable*& table, const QString& tableName);

// A family's media lists while they are built.
struct TKassListen {
    TSortList<TKassInfo>& List;   // by record number, owning
    TSortList<TKassInfo>& Order;  // by medium number
    QStringList& Names;           // distinct prefixes
};
// Empties the prefixes, takes the family's comparison by number and stops sorting.
void BeginKassListen(const TKassListen& listen, bool nurNummern);
// Adds a medium to both lists and its prefix to the prefixes.
void AddKass(const TKassListen& listen, std::unique_ptr<TKassInfo> kass);
// Sorts the prefixes (without regard to case) and both lists.
void EndKassListen(const TKassListen& listen);

// The medium's number, title, video norm and location into the current medium.
void SetKassHeader(const TKassInfo& kass, const QString& trenner, const QString& ziffern,
                   const QString& videonorm, const QString& standort);
// Files every recording of Table (columns LfdNr, MediumNr, Index, Kategorie)
// that has a category under its position in its medium's title list.
void ImportBuildTitelListen(TMyTable& table, const TSortList<TKassInfo>& kassList);
// Ends reading a medium of Count recordings, the last of which ends at
// LastEnd (seconds): the count, the length in minutes (the medium's own, else
// up to that end) and, for a medium titled by class, the first class as title.
void ImportEndKass(const TKassInfo& kass, int count, int lastEnd);
// Clears the recordings from First to the last.
void ClearAufnInfosFrom(int first);

// The names of the persons of kind Art with function Fkt of recording Nr,
// and the function's name as label; both empty for a kind not in use.
void ImportPersZeile(int nr, int art, const TLookupInfo* fkt, QString& label, QString& namen);
// The same with the names' roles.
QString ImportPersRollen(int nr, int art, const TLookupInfo* fkt);
// The keywords of kind Art of recording Nr and the kind's name as label.
void ImportStwZeile(int nr, int art, QString& label, QString& liste);
