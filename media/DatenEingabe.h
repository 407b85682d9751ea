#pragma once

// The data entry of one medium and its recordings, without its window: a
// working copy of the 16 recordings with the one shown (the selected tab),
// adding, removing and moving recordings, and taking the entry over as the
// current medium, written to its media-information file. The questions the
// take-over asks go to the window through TDatenEingabeFragen.

#include "media/KassInfo.h"

#include <QString>

#include <functional>

// The most recordings the entry adds; a medium read with more keeps them.
inline constexpr int MaxNeueAufnCount = 15;
// The order menu's item that moves the shown recording to the last position.
inline constexpr int ReihenfolgeLetzte = 15;

// The seven texts of a medium as typed.
struct TKassTexte {
    QString Praefix;
    QString Trenner;
    QString Ziffern;
    QString Titel;
    QString Laenge;
    QString Videonorm;
    QString Standort;
};

// What the take-over asks; each answers true to go on.
struct TDatenEingabeFragen {
    // The number was changed: the new and the old complete number.
    std::function<bool(const QString& neu, const QString& alt)> NeueNummer;
    // A file of the new number exists: the complete number; true overwrites it.
    std::function<bool(const QString& nummer)> Ueberschreiben;
    // Prefix and digits make no file name: the complete number (a message only).
    std::function<void(const QString& nummer)> UngueltigeNummer;
};

// "S/W", "Teilw. S/W", "Breitbild" for the set flags, joined by blanks.
QString BildInfoText(const TAufnInfo& A);
// "Stereo", "Surround", "Zweikanal" likewise.
QString TonInfoText(const TAufnInfo& A);

class TDatenEingabe {
public:
    // Neu: an empty medium with one empty recording; otherwise the current
    // medium with one recording at least.
    explicit TDatenEingabe(bool neu);

    bool Neu() const { return FNeu; }
    // The texts of the medium the entry started with (empty for a new one).
    const TKassTexte& Ausgang() const { return FAusgang; }
    int Count() const { return FCount; }
    int Index() const { return FIndex; }
    const TAufnInfo& Aufn(int index) const;
    TAufnInfo& Aufn(int index);

    // Shows recording Index (0-based); outside the recordings nothing changes.
    void Select(int index);
    bool CanAdd() const { return FCount < MaxNeueAufnCount; }
    bool CanReorder() const { return FCount > 1; }
    // An empty recording after the last, shown.
    void Add();
    // Removes the shown recording; the only one is emptied instead.
    void Remove();
    // Item Tag (1..14: that position, 15: the last) of the order menu is offered.
    bool OrderItemVisible(int tag) const;
    // Moves the shown recording to the position of item Tag and shows it there.
    void MoveTo(int tag);

    // The page of the shown recording as typed: its texts without surrounding
    // blanks (the content as it is), with the picture and sound summaries.
    void Uebernehmen(const TAufnInfo& seite);

    // The check of "&Übernehmen" on the texts without surrounding blanks: true
    // when the entry may close.
    bool Pruefen(const TKassTexte& texte, const TDatenEingabeFragen& fragen);
    // The entry becomes the current medium (texts without surrounding blanks)
    // and is written to its file; a number checked as new or changed makes
    // that file the open one.
    void Speichern(const TKassTexte& texte);

private:
    bool FNeu;
    TKassTexte FAusgang;
    TAufnInfos FAufn;
    int FCount = 1;
    int FIndex = 0;
    bool FNeueDatei = false;  // the check found a new or changed number
};
