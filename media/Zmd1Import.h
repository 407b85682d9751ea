#pragma once

// The import of a ZMD 1 database: its cassettes ("ZMD_Kassetten") and their
// recordings ("ZMD_Aufnahme", walked by cassette and position). Settings come
// from the registry. The shared ZMD state is in ZmdImport.h.

#include <QtGlobal>

class TMyTable;
struct TKassInfo;

struct TZmd1State {
    TMyTable* Aufnahme = nullptr;
    TMyTable* Kassetten = nullptr;
};
TZmd1State& Zmd1();
void ResetZmd1();

// The ZMD 1 session password's default; the setting "ZMD1-Passwort" (SessionPassword) replaces it.
inline const char* const Zmd1PasswortVorgabe = "PLX_Wondermast";

// True when the product keys exist; an empty table folder still gives true.
bool Zmd1Detect();
// 0 same table layout, 1 missing or any error, 2 other layout.
quint8 Zmd1Connect();
// Opens the main tables and test-opens the others; false with gZMDTabFehler on an ETabError.
bool Zmd1OpenTables();
// Columns, lookups, categories, locations and the media list.
void Zmd1LoadData();
// Makes Kass the current medium with up to 14 recordings; nothing for nullptr.
void Zmd1ReadKass(const TKassInfo* kass);
