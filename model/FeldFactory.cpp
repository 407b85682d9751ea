/*
 * Keeps one table of the eleven field kinds and builds, loads and copies fields by kind number.
 * Loading turns a stream tag into a kind, checks it against the table and builds an empty field
 * without an area; cloning builds a field of the source's kind and then lets Assign fill it. A new
 * kind needs both a table row and a case in the switch, since loading depends on both.
 */
#include "model/FeldFactory.h"

#include "model/FeldBasis.h"
#include "model/FeldBild.h"
#include "model/FeldFlaeche.h"
#include "model/FeldForm.h"
#include "model/FeldGrafik.h"
#include "model/FeldGruppe.h"
#include "model/FeldLinie.h"
#include "model/FeldObjekt.h"
#include "model/FeldRahmen.h"
#include "model/FeldSammel.h"
#include "model/FeldText.h"
#include "model/ZKX_FeldTabelle.h"
#include "platform/stream/StreamErrors.h"

const std::array<TFeldKindInfo, 11>& FeldKinds()
{
    // A row's position is the kind's slot, so rows cannot be reordered on their own. SortKey is
    // separate from it: tables sit in slot 10 but have key 3.
    static const std::array<TFeldKindInfo, 11> kinds{{
        {ftGruppe, "Gruppen", 10, 120},
        {ftText, "Texte", 1, 53},
        {ftSammel, "Sammeltexte", 2, 54},
        {ftBild, "Bilder", 4, 55},
        {ftFlaeche, "Flächen", 5, 65},
        {ftForm, "Formen", 7, 66},
        {ftLinie, "Linien", 8, 67},
        {ftGrafik, "Grafiken", 9, 68},
        {ftObjekt, "Objekte", 10, 69},
        {ftRahmen, "Rahmen", 6, 81},
        {ftTabelle, "Tabellen", 3, 149},
    }};
    return kinds;
}

int FeldKindSlot(int kind)
{
    const auto& kinds = FeldKinds();
    for (int slot = 0; slot < static_cast<int>(kinds.size()); ++slot) {
        if (kinds[slot].Kind == kind) {
            return slot;
        }
    }
    return -1;
}

std::unique_ptr<TFeldBasis> CreateFeldOfKind(int kind, TLayoutBereich* bereich, int y, int x,
                                             TPageView* preview)
{
    switch (kind) {
        case ftGruppe:
            // A group takes only the preview; the area and the position passed in are dropped.
            return std::make_unique<TFeldGruppe>(preview);
        case ftText:
            return std::make_unique<TFeldText>(bereich, y, x, preview);
        case ftSammel:
            return std::make_unique<TFeldSammel>(bereich, y, x, preview);
        case ftBild:
            return std::make_unique<TFeldBild>(bereich, y, x, preview);
        case ftFlaeche:
            return std::make_unique<TFeldFlaeche>(bereich, y, x, preview);
        case ftForm:
            return std::make_unique<TFeldForm>(bereich, y, x, preview);
        case ftLinie:
            return std::make_unique<TFeldLinie>(bereich, y, x, preview);
        case ftRahmen:
            return std::make_unique<TFeldRahmen>(bereich, y, x, preview);
        case ftTabelle:
            return std::make_unique<TZKX_FeldTabelle>(bereich, y, x, preview);
        case ftGrafik:
            return std::make_unique<TFeldGrafik>(bereich, y, x, preview);
        case ftObjekt:
            return std::make_unique<TFeldObjekt>(bereich, y, x, preview);
        default:
            return nullptr;
    }
}

std::unique_ptr<TFeldBasis> CreateFeldByTag(int tag, TPageView* preview)
{
    // Tags far from the field range come from damaged files; they must not
    // overflow on the way to a kind.
    const qint64 kind = qint64{tag} - 0xFF00 + 1;
    std::unique_ptr<TFeldBasis> feld;
    // Tag 0xFF05 gives 0xFF05 - 0xFF00 + 1 = 6, the shape. The range test comes before the
    // narrowing to int, so a far-off value cannot wrap round into a valid kind.
    if (kind >= 0 && kind <= 0xFF && FeldKindSlot(static_cast<int>(kind)) >= 0) {
        feld = CreateFeldOfKind(static_cast<int>(kind), nullptr, 0, 0, preview);
    }
    if (!feld) {
        throw EReadError(QStringLiteral("Unbekannter Feld-Typ!"));
    }
    return feld;
}

std::unique_ptr<TFeldBasis> CloneFeld(const TFeldBasis* feld)
{
    if (!feld) {
        return nullptr;
    }
    // FeldTyp picks the class, so Assign meets an object of the matching type; the area and shape
    // fields cast their source by reference, which throws std::bad_cast on a mismatch.
    std::unique_ptr<TFeldBasis> clone =
        CreateFeldOfKind(feld->FeldTyp, feld->Bereich, feld->PosY, feld->PosX, feld->Preview);
    if (clone) {
        clone->Assign(*feld);
    }
    return clone;
}

std::unique_ptr<TFeldBasis> CloneFeldOffset(const TFeldBasis* feld, int dx, int dy)
{
    std::unique_ptr<TFeldBasis> clone = CloneFeld(feld);
    if (clone) {
        // With dx -1 and a width of 101 the copy moves by 50, as the integer division drops the
        // half. A clone exists only for a non-null feld, so reading feld here needs no further
        // test.
        clone->SetLeft(feld->PosX + (dx == -1 ? feld->Width / 2 : dx));
        clone->SetTop(feld->PosY + (dy == -1 ? feld->Height / 2 : dy));
    }
    return clone;
}
