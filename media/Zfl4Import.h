#pragma once

// The import of a ZFL 4 database: its cassettes ("ZFL_Kassetten") and their
// recordings ("ZFL_Aufnahmen", which holds the broadcast data itself), the
// additional tables by the fixed category numbers, and the recording pictures
// stored as JPEG data in "ZFL_AufnBilder". Settings come from the registry.
// The shared ZFL state is in ZflImport.h.

#include <QtGlobal>

class TBitmap;
class TMyTable;
struct TKassInfo;

struct TZfl4State {
    TMyTable* Aufnahmen = nullptr;
    TMyTable* AufnBilder = nullptr;
    TMyTable* AufnZusatz1 = nullptr;
    TMyTable* AufnZusatz2 = nullptr;
    TMyTable* AufnZusatz9 = nullptr;
    TMyTable* AufnZusatzB = nullptr;
    TMyTable* Kassetten = nullptr;
};
TZfl4State& Zfl4();
void ResetZfl4();

// The ZFL 4 session password's default; the setting "ZFL4-Passwort" (SessionPassword) replaces it.
inline const char* const Zfl4PasswortVorgabe = "QWM_Pendulovar";

// True when the product keys exist; an empty table folder still gives true.
bool Zfl4Detect();
quint8 Zfl4Connect();
bool Zfl4OpenTables();
void Zfl4LoadData();
// Makes Kass the current medium with up to 14 recordings; nothing for nullptr.
void Zfl4ReadKass(const TKassInfo* kass);
// The LfdNr of the N-th (from 1) recording with a category of Kass; -1 when there are fewer.
int Zfl4GetAufnNr(const TKassInfo* kass, int n);
// The K-th (from 1) picture of recording AufnNr; false when it has none or it is no JPEG picture.
bool Zfl4LoadAufnBild(int aufnNr, int k, TBitmap& bitmap);
