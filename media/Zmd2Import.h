#pragma once

// The import of a ZMD 2 database: its media ("ZMD2-Medien", with the
// cassette data of cassettes in "ZMD2-Kassetten") and their recordings
// ("ZMD2-Aufnahmen", ordered by their index on the medium), the recording
// options as bits of one column, and the database's own option names and
// symbols. The database list and its description are INI files of the
// product, which are only read. The shared ZMD state is in ZmdImport.h.

#include <QString>

#include <memory>

class TMemIniFile;
class TMyTable;
struct TAufnInfo;
struct TKassInfo;

struct TZmd2State {
    TZmd2State();
    ~TZmd2State();

    std::unique_ptr<TMemIniFile> MainIni;  // "ZMD2_Main.inf"
    std::unique_ptr<TMemIniFile> DescIni;  // the database's description file
    QString gZMDProgOrdner;                // the product's folder from the registry
    QString gZMDDatenbank;                 // database name
    QString gZMDDbOrdner;                  // database folder, ends in "/"
    bool TitelListen = false;              // the media's recording lists are built
    TMyTable* Aufnahmen = nullptr;
    TMyTable* Medien = nullptr;
    TMyTable* Kassetten = nullptr;
};
TZmd2State& Zmd2();
void ResetZmd2();

// The ZMD 2 session password's default; the setting "ZMD2-Passwort" (SessionPassword) replaces it.
inline const char* const Zmd2PasswortVorgabe = "PLX4-Fintabolue";

// True when ZMD 2 is installed and its first database and description file were read.
bool Zmd2Detect();
// 0 same table layout, 1 missing or any error, 2 other layout.
quint8 Zmd2Connect();
// Opens the main tables and test-opens the lookup tables; false with gZMDTabFehler on an ETabError.
bool Zmd2OpenTables();
// Columns, lookups, options, categories, locations and the media list.
void Zmd2LoadData();
// Makes Kass the current medium with up to 16 recordings by index; nothing for nullptr.
void Zmd2ReadKass(const TKassInfo* kass);
// Maps recording AufnNr into Rec; false (Rec untouched) when it is missing or has no category.
bool Zmd2ReadAufn(int aufnNr, TAufnInfo& rec);
