/*
 * Steps through and searches the media of the active database in their order by medium number. One
 * of the two Use functions has to point the navigation at a family's lists first, and they stay
 * owned by that family's state. Searches settle for a nearby medium when there is no exact match,
 * so a caller that needs an exact one must compare the result itself.
 */
#include "media/KassNavigation.h"

#include "media/MediaContext.h"
#include "media/ZflImport.h"
#include "media/ZmdImport.h"
#include "platform/rtl/SysUtils.h"

#include <limits>

namespace {

const TSortList<TKassInfo>* order()
{
    return MediaContext().Navigation.gAktKassOrder;
}

int orderCount()
{
    return order() ? order()->Count() : 0;
}

TKassInfo* orderAt(int index)
{
    // Accepts positions outside the list: LastKass on an empty list asks for -1 and gets nullptr.
    return index >= 0 && index < orderCount() ? order()->Items(index) : nullptr;
}

bool samePrefix(const TKassInfo& a, const TKassInfo& b)
{
    return AnsiStrComp(a.Praefix, b.Praefix) == 0;
}

}  // namespace

void UseZflKassListen()
{
    const TZflState& zfl = Zfl();
    TMediaContext& media = MediaContext();
    media.Navigation = {&zfl.gZFLKassList, &zfl.gZFLKassOrder, zfl.gZFLKassNames,
                        zfl.gZFLZiffern,   zfl.gZFLVornullen,  zfl.gZFLPraefix,
                        zfl.gZFLTrenner,   zfl.gZFLLaenge,     zfl.gZFLEindeutig};
    // Searches compare by this flag, so it has to switch together with the order list.
    media.Medium.gNurNummern = zfl.gZFLNurNummern;
}

void UseZmdKassListen()
{
    const TZmdState& zmd = Zmd();
    TMediaContext& media = MediaContext();
    media.Navigation = {&zmd.gZMDKassList, &zmd.gZMDKassOrder, zmd.gZMDKassNames,
                        zmd.gZMDZiffern,   zmd.gZMDVornullen,  zmd.gZMDPraefix,
                        zmd.gZMDTrenner,   zmd.gZMDLaenge,     zmd.gZMDEindeutig};
    media.Medium.gNurNummern = zmd.gZMDNurNummern;
}

TKassInfo* FirstKass()
{
    return orderAt(0);
}

TKassInfo* LastKass()
{
    return orderAt(orderCount() - 1);
}

int KassOrderIndex(const TKassInfo* kass)
{
    for (int i = 0; kass && i < orderCount(); ++i) {
        if (orderAt(i) == kass) {
            return i;
        }
    }
    return -1;
}

TKassInfo* NextKass(TKassInfo* kass)
{
    const int index = KassOrderIndex(kass);
    // At the last medium, or for one not in the list, the caller gets its own pointer back.
    return index >= 0 && index + 1 < orderCount() ? orderAt(index + 1) : kass;
}

TKassInfo* PriorKass(TKassInfo* kass)
{
    const int index = KassOrderIndex(kass);
    return index > 0 ? orderAt(index - 1) : kass;
}

int FindKassIndex(const QString& prefix, const QString& numberText)
{
    TKassInfo key;
    key.Praefix = prefix;
    const int dot = numberText.indexOf(QLatin1Char('.'));
    // Without a dot, left(-1) returns the whole text. "12.3" gives 12 and 3, "12" gives 12 and
    // sub-number 1, and a main part that is no number gives -1.
    key.Nummer = StrToIntDef(numberText.left(dot), -1);
    key.Unternummer = dot < 0 ? 1 : StrToIntDef(numberText.mid(dot + 1), 0);
    return FindKassIndex(key);
}

int FindKassIndex(const TKassInfo& key)
{
    const int count = orderCount();
    if (count == 0) {
        return -1;
    }
    if (count == 1 || CompareKassNummer(key, *orderAt(0)) < 0) {
        return 0;
    }
    const bool byPrefix = !MediaContext().Medium.gNurNummern;
    for (int i = 0; i + 1 < count; ++i) {
        const TKassInfo& medium = *orderAt(i);
        const TKassInfo& next = *orderAt(i + 1);
        if (CompareKassNummer(medium, key) <= 0 && CompareKassNummer(key, next) < 0) {
            // The key falls between two media. The lower one is taken unless only the upper one
            // shares the key's prefix: among A1, A5 and B3, A9 finds A5 but B1 finds B3.
            return byPrefix && !samePrefix(medium, key) && samePrefix(next, key) ? i + 1 : i;
        }
    }
    return count - 1;
}

TKassInfo* FindKass(const QString& prefix, const QString& numberText)
{
    return orderAt(FindKassIndex(prefix, numberText));
}

namespace {

TKassInfo* kassOfPrefixAt(const QString& prefix, int number)
{
    TKassInfo key;
    key.Praefix = prefix;
    key.Nummer = number;
    // Both parts take the extreme value, so the key sorts before or after the prefix's media and
    // the search lands on the first or last of them. For an unknown prefix it lands on a
    // neighbour.
    key.Unternummer = number;
    return orderAt(FindKassIndex(key));
}

}  // namespace

TKassInfo* FirstKassOfPrefix(const QString& prefix)
{
    return kassOfPrefixAt(prefix, std::numeric_limits<int>::min());
}

TKassInfo* LastKassOfPrefix(const QString& prefix)
{
    return kassOfPrefixAt(prefix, std::numeric_limits<int>::max());
}
