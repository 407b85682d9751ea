#pragma once

// The import of a ZFL 5 database: its media ("ZFL5-Medien") with their titles
// ("ZFL5-Titel"), the broadcast data of the titles, the additional tables by
// the categories' base types, and the title pictures, which are files in the
// database's picture folder. The shared ZFL state is in ZflImport.h.

#include <QString>

#include <memory>

class TBitmap;
class TMemIniFile;
class TMyTable;
struct TKassInfo;

struct TZfl5State {
    TZfl5State();
    ~TZfl5State();

    std::unique_ptr<TMemIniFile> MainIni;  // "ZFL5_Main.inf"
    std::unique_ptr<TMemIniFile> DescIni;  // the database's description file
    QString gZFL5Datenbank;                // database name
    QString gZFL5DbOrdner;                 // database folder, ends in "/"
    QString gZFL5Bilder;                   // picture folder, ends in "/"
    QString ProduktOrdner;                 // the product's folder from the registry
    bool gZFL5TitelListen = false;
    TMyTable* Aufnahmen = nullptr;
    TMyTable* Titel = nullptr;
    TMyTable* TitelBilder = nullptr;
    TMyTable* TitelZus01 = nullptr;
    TMyTable* TitelZus02 = nullptr;
    TMyTable* TitelZus09 = nullptr;
    TMyTable* TitelZus11 = nullptr;
    TMyTable* TitelZus12 = nullptr;
    TMyTable* TitelZus13 = nullptr;
    TMyTable* Medien = nullptr;
};
TZfl5State& Zfl5();
void ResetZfl5();

// The ZFL 5 session password's default; the setting "ZFL5-Passwort" (SessionPassword) replaces it.
inline const char* const Zfl5PasswortVorgabe = "QWM7-Trabuskelo";

// True when ZFL 5 is installed and its first database and description file were read.
bool Zfl5Detect();
// 0 same table layout, 1 missing or any error, 2 other layout.
quint8 Zfl5Connect();
// Opens the main tables and test-opens the lookup tables; false with gZFLTabFehler on an ETabError.
bool Zfl5OpenTables();
// Columns, lookups, options, categories, locations and the media list.
void Zfl5LoadData();
// Makes Kass the current medium; nothing for nullptr.
void Zfl5ReadKass(const TKassInfo* kass);
// The LfdNr of the N-th title (from 1) of Kass; -1 when there is none.
int Zfl5GetTitelNr(const TKassInfo* kass, int n);
// Loads the K-th picture (from 1) of title TitelNr; false when it has none or it cannot be read.
bool Zfl5LoadTitelBild(int titelNr, int k, TBitmap& bitmap);
