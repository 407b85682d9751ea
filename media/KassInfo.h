#pragma once

// The records of the media data: a medium of a database source (TKassInfo),
// one recording of the current medium (TAufnInfo), the categories and storage
// locations of the databases, and the current medium itself (TAktMedium),
// with the helpers that number, order and clear them.

#include "media/IndexArray.h"

#include <QMap>
#include <QString>

#include <array>

class TField;
struct TLookupInfo;

// Where the current medium comes from.
enum TDatenQuelle : quint8 {
    dqKassFile = 0,  // a media-information file
    dqZfl = 1,       // a ZFL database
    dqZmd = 2,       // a ZMD database
};

// The most recordings a medium holds.
inline constexpr int MaxAufnCount = 16;

// One recording of the current medium. In titles a vertical bar marks a line break.
struct TAufnInfo {
    QString Titel;
    QString Kategorie;
    QString Klasse;
    QString Zusatz;
    QString Laenge;
    QString Zeitindex;
    bool LongPlay = false;
    bool Werbung = false;
    QString BildInfo;
    bool SW = false;
    bool TeilwSW = false;
    bool Breitbild = false;
    TIndexArray<bool, 1, 7> BildOpt;
    QString TonInfo;
    bool Stereo = false;
    bool Surround = false;
    bool Zweikanal = false;
    TIndexArray<bool, 1, 7> TonOpt;
    TIndexArray<bool, 1, 4> ExtraOpt;
    QString Datum;
    QString Uhrzeit;
    QString Sender;
    QString Genre;
    QString Land;
    QString Jahr;
    QString Fassung;
    QString FilmLaenge;
    int Wertung = 0;
    QString Regie;
    QString Musik;
    QString Darsteller;
    QString DarstellerRolle;
    QString Stamm;
    QString StammRolle;
    QString Gast;
    QString GastRolle;
    QString Moderation;
    QString Komponist;
    QString Interpret;
    QString Autor;
    TIndexArray<QString, 1, 6> PersLabel;
    TIndexArray<QString, 1, 6> PersText;
    TIndexArray<QString, 1, 4> StwLabel;
    TIndexArray<QString, 1, 4> StwText;
    QString Inhalt;
    QString Kommentar;
    QString FSK;
    QString Staffel;
    QString Folge;

    bool operator==(const TAufnInfo&) const = default;
};

// The recordings of a medium, indexed from 0.
using TAufnInfos = std::array<TAufnInfo, MaxAufnCount>;

// One medium of a database source, kept in the importers' media lists.
struct TKassInfo {
    int LfdNr = 0;  // record number in the source database
    QString Praefix;
    int Nummer = 0;
    int Unternummer = 0;  // 0 = none
    QString Titel;
    int Laenge = 0;             // seconds
    int Videonorm = 0;          // video-norm lookup id
    int Standort = 0;           // location id
    bool KlassenTitel = false;  // the first recording's classification is the title
    // The medium's recordings in their order on the medium (ZFL 5 and ZMD 2):
    // the 0-based index as six digits with leading zeros, mapped to the
    // recording's record number. An index is kept once, the first time it is added.
    QMap<QString, int> TitelListe;
};

// One category of recordings of a database.
struct TKategorie {
    int LfdNr = 0;
    int Basis = 0;
    int Rang = 0;
    QString Name;
    QString Kurz;
    QString LbTitel;
    QString LbKlasse;
    int PicNr = 0;
    bool SysBit3 = false;
    bool SysBit1 = false;
    bool SysBit0 = false;
    bool SysBit4 = false;
    TIndexArray<int, 1, 4> StwArt;
    TIndexArray<int, 1, 6> PersInfo;
    TIndexArray<const TLookupInfo*, 1, 6> PersFkt;  // rows of the person-function lookup
};

// The category of a recording whose category does not exist.
const TKategorie& DefaultKategorie();

// One storage location of a database.
struct TStandortInfo {
    int LfdNr = 0;
    QString Name;
};

// The current medium: the medium whose data the cover shows. It changes only
// as a whole (file reader, an importer's read step, the data-entry dialog).
struct TAktMedium {
    TDatenQuelle gDatenQuelle = dqKassFile;
    QString gKassPraefix;
    QString gKassTrenner;
    QString gKassZiffern;  // a database sub-number is appended as "." + number
    QString gKassTitel;
    QString gKassLaenge;
    QString gKassVideonorm;
    QString gKassStandort;
    int gAufnCount = 0;             // recordings in use, 0..16
    TAufnInfos gAufnInfos;          // entries from gAufnCount on are not shown
    TKassInfo* gAktKass = nullptr;  // entry in the active database's media list; none for a file
    TKassInfo* gZFLKass = nullptr;  // the medium each database shows when it becomes the source
    TKassInfo* gZMDKass = nullptr;
    bool gNurNummern = false;  // media are compared by number only
};

void ClearAufnInfo(TAufnInfo& A);

// Praefix + Trenner + Ziffern, or Ziffern alone when Praefix holds only blanks.
QString FormatKassNummer(const QString& Praefix, const QString& Trenner, const QString& Ziffern);

// Order by medium number: the prefixes (unless gNurNummern), then number,
// then sub-number. Negative, zero or positive.
int CompareKassNummer(const TKassInfo& A, const TKassInfo& B);
// Order by record number.
int CompareKassLfdNr(const TKassInfo& A, const TKassInfo& B);
// The same as compare routines of the media lists (TSortList).
int CompareKassNummer(const TKassInfo* A, const TKassInfo* B, int UserData);
int CompareKassLfdNr(const TKassInfo* A, const TKassInfo* B, int UserData);

// The text of a database column when its integer value is above 0, else empty
// (numeric columns such as years, where 0 means none).
QString PositivFeldText(const TField& Feld);
