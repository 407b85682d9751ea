#pragma once

// Stepping through the media of the active database: its lists and number
// format, copied from the database family when it becomes the source, and
// the routines that find the first, last, neighbouring or typed medium in
// medium-number order.

#include "lib/gui/SortList.h"
#include "media/KassInfo.h"

#include <QString>
#include <QStringList>

struct TAktKassListen {
    const TSortList<TKassInfo>* gAktKassList = nullptr;   // media by record number
    const TSortList<TKassInfo>* gAktKassOrder = nullptr;  // media by number: the navigation list
    QStringList gAktKassNames;                            // the prefixes
    int gAktZiffern = 0;
    bool gAktVornullen = false;
    bool gAktPraefix = false;  // the numbers have a prefix
    QString gAktTrenner;       // between prefix and number
    int gAktLaenge = 0;
    bool gAktEindeutig = false;
};

// The lists and number format of the connected ZFL or ZMD database become
// the active ones (gNurNummern of the current medium included).
void UseZflKassListen();
void UseZmdKassListen();

// The first and last medium in number order; nullptr for an empty list.
TKassInfo* FirstKass();
TKassInfo* LastKass();
// The neighbour of Kass in number order, or Kass itself at either end.
TKassInfo* NextKass(TKassInfo* kass);
TKassInfo* PriorKass(TKassInfo* kass);
// The position of Kass in number order; -1 when it is not there.
int KassOrderIndex(const TKassInfo* kass);

// The index of the medium a typed number selects: Prefix and NumberText
// ("12", "12.3") give the key; the answer is the last medium not above it
// (the first of the key's prefix when the medium before has another one),
// 0 below the first medium, the last index above the last; -1 for an empty
// list.
int FindKassIndex(const QString& prefix, const QString& numberText);
// The same for a key medium (prefix, number, sub-number).
int FindKassIndex(const TKassInfo& key);
// The medium of FindKassIndex; nullptr for an empty list.
TKassInfo* FindKass(const QString& prefix, const QString& numberText);
// The first and the last medium of Prefix (the nearest when it has none),
// whatever the size of the numbers.
TKassInfo* FirstKassOfPrefix(const QString& prefix);
TKassInfo* LastKassOfPrefix(const QString& prefix);
