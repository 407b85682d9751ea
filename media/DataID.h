#pragma once

// The data-item catalogue: every value of the current medium or of one of
// its recordings that a field can show, plus the constant text. Layouts store
// an item's Id; the catalogue turns it back into the item.

#include "lib/gui/SortList.h"

#include <QList>
#include <QString>

// One catalogue item.
struct TDataID {
    int Id = 0;           // 0xF101..0xFF00, the value stored in layout files
    int Rang = 0;         // display order in selection lists
    QString Name;         // long name in the dialogs' lists
    QString Kurzname;     // short name in draft mode
    quint8 Gruppe = 0;    // 0 medium item, 1 recording item, 2 constant text
    bool Symbol = false;  // drawn as a symbol bitmap, not as text
    bool Sammel = false;  // may be a line of a collection field
    bool Eigen = false;   // offered with the program's own media data
    bool Zfl = false;     // offered while a ZFL database is connected
    bool Zmd = false;     // offered while a ZMD database is connected
};

enum : quint8 { dgMedium = 0, dgAufnahme = 1, dgKonstant = 2 };

inline constexpr int DataIDKeineKass = 0xF110;
inline constexpr int DataIDKeineAufn = 0xF340;
inline constexpr int DataIDKonstant = 0xFF00;

// The catalogue's lists and its three special items.
struct TDataIDKatalog {
    TDataIDKatalog();

    TSortList<TDataID> gDataIDList;   // by Id; owns the items
    TSortList<TDataID> gDataIDOrder;  // the same items by Rang
    TDataID* gDataIDKeineKass = nullptr;
    TDataID* gDataIDKeineAufn = nullptr;
    TDataID* gDataIDKonstant = nullptr;
};

// Adds a new item to both lists and returns it.
TDataID* AddDataID(int Rang, int Id, const QString& Name, const QString& Kurzname, quint8 Gruppe, bool Symbol,
                   bool Sammel, bool Eigen, bool Zfl, bool Zmd);

// Fills the catalogue with every item that exists for the databases loaded
// now and the current extra option names. Starts from an empty catalogue.
void BuildDataIDList();

// The item with this id; nullptr when the catalogue has none.
TDataID* FindDataID(int Id);

// The items of Gruppe in Rang order that a dialog offers: with NurSammel only
// collection items; the constant text always, other items when they are
// offered with the own data (MitEigen), with ZFL (MitZfl) or with ZMD (MitZmd).
void FillDataIDList(QList<TDataID*>& Strings, quint8 Gruppe, bool NurSammel, bool MitEigen, bool MitZfl,
                    bool MitZmd);
