/*
 * Supplies the ordering, number text and defaults of the media records. The pointer overloads
 * forward to the reference ones, so sorted lists and direct comparisons follow one rule. The order
 * by medium number depends on gNurNummern in the shared context, so a list sorted under one
 * setting must not be searched under the other.
 */
#include "media/KassInfo.h"

#include "media/MediaContext.h"
#include "platform/bde/Field.h"
#include "platform/rtl/SysUtils.h"

namespace {

int threeWay(int a, int b)
{
    // Comparing instead of subtracting cannot overflow, even for the smallest int against 1; 2
    // against 5 gives 0 - 1 = -1.
    return (a > b) - (a < b);
}

}  // namespace

const TKategorie& DefaultKategorie()
{
    static const TKategorie unknown = [] {
        TKategorie k;
        k.LfdNr = -1;
        k.Name = QStringLiteral("<unbekannt>");
        k.Kurz = QStringLiteral("???");
        k.LbTitel = QStringLiteral("Titel");
        k.LbKlasse = QStringLiteral("Klassifizierung");
        return k;
    }();
    return unknown;
}

void ClearAufnInfo(TAufnInfo& A)
{
    A = TAufnInfo();
}

QString FormatKassNummer(const QString& Praefix, const QString& Trenner, const QString& Ziffern)
{
    // Blanks are trimmed for the test only; a prefix that is used keeps its own.
    if (Trim(Praefix).isEmpty()) {
        return Ziffern;
    }
    return Praefix + Trenner + Ziffern;
}

int CompareKassNummer(const TKassInfo& A, const TKassInfo& B)
{
    if (!MediaContext().Medium.gNurNummern) {
        const int byPrefix = AnsiStrComp(A.Praefix, B.Praefix);
        if (byPrefix != 0) {
            return byPrefix;
        }
    }
    const int byNumber = threeWay(A.Nummer, B.Nummer);
    return byNumber != 0 ? byNumber : threeWay(A.Unternummer, B.Unternummer);
}

int CompareKassLfdNr(const TKassInfo& A, const TKassInfo& B)
{
    return threeWay(A.LfdNr, B.LfdNr);
}

int CompareKassNummer(const TKassInfo* A, const TKassInfo* B, int)
{
    return CompareKassNummer(*A, *B);
}

int CompareKassLfdNr(const TKassInfo* A, const TKassInfo* B, int)
{
    return CompareKassLfdNr(*A, *B);
}

QString PositivFeldText(const TField& Feld)
{
    return Feld.AsInteger() > 0 ? Feld.AsString() : QString();
}
