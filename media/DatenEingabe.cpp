/*
 * Keeps a working copy of the recordings and applies tab selection, adding, removing, reordering
 * and page input to it, so the current medium stays untouched until the entry is saved. The shown
 * index and the count are shared by these steps and move together, with the index kept inside the
 * count. Closing takes two calls in order: the check validates the number, asks its questions and
 * remembers whether a new file is due; saving then copies everything into the media context,
 * writes the file and uses that remembered answer.
 */
#include "media/DatenEingabe.h"

#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

// Keeps the order of the list, not of the setting: S/W and Breitbild set give "S/W Breitbild", and
// no flag set gives an empty text without stray blanks.
QString joinSet(std::initializer_list<std::pair<bool, const char*>> words)
{
    QStringList set;
    for (const auto& [on, word] : words) {
        if (on) {
            set.append(QString::fromUtf8(word));
        }
    }
    return set.join(QLatin1Char(' '));
}

}  // namespace

QString BildInfoText(const TAufnInfo& A)
{
    return joinSet({{A.SW, "S/W"}, {A.TeilwSW, "Teilw. S/W"}, {A.Breitbild, "Breitbild"}});
}

QString TonInfoText(const TAufnInfo& A)
{
    return joinSet({{A.Stereo, "Stereo"}, {A.Surround, "Surround"}, {A.Zweikanal, "Zweikanal"}});
}

// The slots are emptied first because a new entry returns early and starts from them. Otherwise
// the count is raised to at least 1, so a medium stored with 0 recordings still shows one page.
TDatenEingabe::TDatenEingabe(bool neu) : FNeu(neu)
{
    for (TAufnInfo& a : FAufn) {
        ClearAufnInfo(a);
    }
    if (neu) {
        return;
    }
    const TAktMedium& medium = MediaContext().Medium;
    // Filled by position, so the order must match the members of TKassTexte.
    FAusgang = {medium.gKassPraefix, medium.gKassTrenner,   medium.gKassZiffern, medium.gKassTitel,
                medium.gKassLaenge,  medium.gKassVideonorm, medium.gKassStandort};
    FAufn = medium.gAufnInfos;
    FCount = std::clamp(medium.gAufnCount, 1, MaxAufnCount);
}

const TAufnInfo& TDatenEingabe::Aufn(int index) const
{
    return FAufn.at(static_cast<size_t>(index));
}

TAufnInfo& TDatenEingabe::Aufn(int index)
{
    return FAufn.at(static_cast<size_t>(index));
}

void TDatenEingabe::Select(int index)
{
    if (index >= 0 && index < FCount) {
        FIndex = index;
    }
}

void TDatenEingabe::Add()
{
    if (!CanAdd()) {
        return;
    }
    // The slot is emptied before the count grows over it. With 3 recordings, slot 3 is cleared,
    // shown, and the count becomes 4.
    ClearAufnInfo(Aufn(FCount));
    FIndex = FCount;
    ++FCount;
}

void TDatenEingabe::Remove()
{
    if (FCount == 1) {
        ClearAufnInfo(Aufn(0));
        return;
    }
    // Closes the gap by moving the later recordings down one place; the freed last slot is then
    // emptied. With 3 recordings and the last shown, nothing moves, the count drops to 2 and the
    // index falls back from 2 to 1.
    for (int i = FIndex; i < FCount - 1; ++i) {
        Aufn(i) = Aufn(i + 1);
    }
    --FCount;
    ClearAufnInfo(Aufn(FCount));
    FIndex = std::min(FIndex, FCount - 1);
}

// Tags are 1-based positions while FIndex is 0-based, hence the + 1. The last position is offered
// through the final item alone: with 3 recordings and the first shown, only tags 2 and 15 are
// visible.
bool TDatenEingabe::OrderItemVisible(int tag) const
{
    if (tag >= ReihenfolgeLetzte) {
        return FIndex != FCount - 1;
    }
    return tag >= 1 && tag < FCount && tag != FIndex + 1;
}

void TDatenEingabe::MoveTo(int tag)
{
    // Clamping keeps a tag beyond the count inside the list. With 4 recordings, tag 15 gives
    // target 3 and tag 2 gives target 1.
    const int target = std::clamp(tag >= ReihenfolgeLetzte ? FCount - 1 : tag - 1, 0, FCount - 1);
    // A copy is needed because the first shift overwrites this slot. At most one of the two loops
    // runs, so the others keep their relative order: moving index 0 to 2 shifts 1 and 2 down to 0
    // and 1.
    const TAufnInfo moved = Aufn(FIndex);
    for (int i = FIndex; i < target; ++i) {
        Aufn(i) = Aufn(i + 1);
    }
    for (int i = FIndex; i > target; --i) {
        Aufn(i) = Aufn(i - 1);
    }
    Aufn(target) = moved;
    FIndex = target;
}

// Fields of the recording that are not copied here keep their values, so a new input on the page
// has to be added to one of the lists.
void TDatenEingabe::Uebernehmen(const TAufnInfo& seite)
{
    TAufnInfo& a = Aufn(FIndex);
    const std::pair<QString*, const QString*> texte[] = {{&a.Titel, &seite.Titel},
                                                         {&a.Kategorie, &seite.Kategorie},
                                                         {&a.Klasse, &seite.Klasse},
                                                         {&a.Zusatz, &seite.Zusatz},
                                                         {&a.Laenge, &seite.Laenge},
                                                         {&a.Zeitindex, &seite.Zeitindex},
                                                         {&a.Genre, &seite.Genre},
                                                         {&a.Land, &seite.Land},
                                                         {&a.Jahr, &seite.Jahr},
                                                         {&a.FilmLaenge, &seite.FilmLaenge},
                                                         {&a.Fassung, &seite.Fassung},
                                                         {&a.Regie, &seite.Regie},
                                                         {&a.Musik, &seite.Musik},
                                                         {&a.Darsteller, &seite.Darsteller},
                                                         {&a.Moderation, &seite.Moderation},
                                                         {&a.PersLabel[1], &seite.PersLabel[1]},
                                                         {&a.PersText[1], &seite.PersText[1]},
                                                         {&a.PersLabel[2], &seite.PersLabel[2]},
                                                         {&a.PersText[2], &seite.PersText[2]}};
    for (const auto& [into, from] : texte) {
        *into = Trim(*from);
    }
    a.Inhalt = seite.Inhalt;
    const std::pair<bool*, const bool*> flags[] = {
        {&a.LongPlay, &seite.LongPlay}, {&a.Werbung, &seite.Werbung},     {&a.SW, &seite.SW},
        {&a.TeilwSW, &seite.TeilwSW},   {&a.Breitbild, &seite.Breitbild}, {&a.Stereo, &seite.Stereo},
        {&a.Surround, &seite.Surround}, {&a.Zweikanal, &seite.Zweikanal}};
    for (const auto& [into, from] : flags) {
        *into = *from;
    }
    a.Wertung = seite.Wertung;
    // Built from the flags just copied, so both summaries must follow the loop above.
    a.BildInfo = BildInfoText(a);
    a.TonInfo = TonInfoText(a);
}

bool TDatenEingabe::Pruefen(const TKassTexte& texte, const TDatenEingabeFragen& fragen)
{
    const QString praefix = Trim(texte.Praefix);
    const QString ziffern = Trim(texte.Ziffern);
    const QString nummer = FormatKassNummer(praefix, Trim(texte.Trenner), ziffern);
    // Reset before any return, so that a refused or unchanged number does not inherit the result
    // of an earlier check.
    FNeueDatei = false;
    if (!ValidKassNummer(praefix, ziffern)) {
        fragen.UngueltigeNummer(nummer);
        return false;
    }
    if (!FNeu) {
        // Only prefix and digits count as the number; a changed separator alone passes without a
        // question.
        if (praefix == FAusgang.Praefix && ziffern == FAusgang.Ziffern) {
            return true;
        }
        const QString alt = FormatKassNummer(FAusgang.Praefix, FAusgang.Trenner, FAusgang.Ziffern);
        if (!fragen.NeueNummer(nummer, alt)) {
            return false;
        }
    }
    // Reached for a new entry or a confirmed change. The overwrite question is put only when the
    // file exists, and a refusal leaves FNeueDatei false.
    if (QFile::exists(MediaContext().Shell.gKassPfad + KassFileName(praefix, ziffern)) &&
        !fragen.Ueberschreiben(nummer)) {
        return false;
    }
    FNeueDatei = true;
    return true;
}

void TDatenEingabe::Speichern(const TKassTexte& texte)
{
    TMediaContext& context = MediaContext();
    TAktMedium& medium = context.Medium;
    medium.gKassPraefix = Trim(texte.Praefix);
    medium.gKassTrenner = Trim(texte.Trenner);
    medium.gKassZiffern = Trim(texte.Ziffern);
    medium.gKassTitel = Trim(texte.Titel);
    medium.gKassLaenge = Trim(texte.Laenge);
    medium.gKassVideonorm = Trim(texte.Videonorm);
    medium.gKassStandort = Trim(texte.Standort);
    medium.gAufnCount = FCount;
    medium.gAufnInfos = FAufn;
    // The write takes no arguments, so the medium has to be complete by now.
    WriteKassFile();
    if (FNeueDatei) {
        context.Shell.gDatKassNr = KassFileName();
    }
}
