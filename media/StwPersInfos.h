#pragma once

// The keyword and person kinds of a database. Each family (keywords, persons)
// has a table of kinds (prefix + "Infos"), and for every kind n a pool table
// (prefix + "P" + n in four digits) with the keywords or persons of that kind
// and a link table (prefix + "L" + n) that says which recording or title has
// which of them. The kinds' tables stay open while the kinds exist; the line
// builders join the keywords or persons of one recording into one text.

#include "lib/gui/SortList.h"

#include <QString>

#include <memory>

class TMyTable;
struct TLookupInfo;

// One table of a kind, opened shared with its primary index and kept registered.
class TKindTable {
public:
    explicit TKindTable(const QString& name);
    ~TKindTable();
    TKindTable(const TKindTable&) = delete;
    TKindTable& operator=(const TKindTable&) = delete;
    TMyTable& Table() const { return *FTable; }

private:
    TMyTable* FTable;
};

// Pool of keywords: column 1 the keyword number (key), column 2 the keyword.
class TStwPool : public TKindTable {
public:
    using TKindTable::TKindTable;
    // The keyword with number Nr; empty when there is none or Nr is 0 or below.
    void GetName(int nr, QString& text) const;
};

// Keyword links: column 1 the recording/title number (first key), column 3 the keyword number.
class TStwLink : public TKindTable {
public:
    using TKindTable::TKindTable;
};

// Pool of persons: column 1 the person number (key), column 2 surname, column 3 first name.
class TPersPool : public TKindTable {
public:
    using TKindTable::TKindTable;
    // "First Surname" (or "Surname, First" Reversed) joined by a non-breaking space;
    // the surname alone without first name; empty when there is none or Nr is 0 or below.
    void GetName(int nr, bool reversed, QString& text) const;
};

// Person links: column 1 recording/title number, column 2 person function (the
// first two key columns), column 4 person number, column 5 the role (optional).
class TPersLink : public TKindTable {
public:
    using TKindTable::TKindTable;
    bool OwnsTable = true;
};

// One kind of keywords or persons.
template <class TPool, class TLink>
struct TKindInfo {
    using TPoolTable = TPool;
    using TLinkTable = TLink;
    int LfdNr = 0;
    QString Bez;  // at most 20 characters
    bool System = false;
    std::unique_ptr<TPool> Pool;  // none when LfdNr is 0 or below
    std::unique_ptr<TLink> Link;
};
using TStwInfo = TKindInfo<TStwPool, TStwLink>;
using TPersInfo = TKindInfo<TPersPool, TPersLink>;

// The kinds of one family with their lists.
template <class TInfo>
struct TKindFamily {
    QString Prefix;                                 // version prefix + "Stw_" or "Pers_"
    std::unique_ptr<TSortList<TInfo>> Infos;        // by LfdNr, owns the kinds
    std::unique_ptr<TSortList<TInfo>> InfosByName;  // by Bez, without regard to case
    TInfo* NichtVerwendet = nullptr;                // "<nicht verwendet>", in both lists
    TMyTable* InfoTable = nullptr;
};
TKindFamily<TStwInfo>& StwFamily();
TKindFamily<TPersInfo>& PersFamily();

// Opens the kinds of the database whose tables begin with Prefix ("ZFL5-",
// "ZFL_", ...; empty keeps the family's prefix) and loads them. Created: the
// lists exist already and are emptied first. Missing tables raise ETabError.
void InitStichwortInfos(bool created, const QString& prefix);
void InitPersonenInfos(bool created, const QString& prefix);
// Empties both lists of the family.
void ClearStichwortInfos();
void ClearPersonenInfos();

// The kind with LfdNr N (negative N as 0); the not-used kind when there is none.
TStwInfo* FindStwInfo(int n);
TPersInfo* FindPersInfo(int n);

// The keywords of kind Kind of recording/title TitelNr, joined by ", " in the
// link table's order; after MaxCount of them ", ..." ends the text.
QString BuildStwLine(const TStwInfo* kind, int titelNr, int maxCount);
// The persons of kind Kind with the person function Fkt of recording/title
// TitelNr; WithRoles appends " (role)" to each that has a role.
QString BuildPersLine(const TPersInfo* kind, int titelNr, const TLookupInfo* fkt, bool withRoles,
                      int maxCount);
