/*
 * Builds and searches the catalogue of data items that a field can be tied to. BuildDataIDList
 * takes the rows of a fixed table that fit the loaded databases, adds a text and a symbol item for
 * each usable extra option, and enters every item in two lists: one by Id, which owns it, and one
 * by rank, which only points to it. FindDataID uses the first, FillDataIDList the second. The
 * catalogue reflects the moment it was built, so it has to be rebuilt when the connections or
 * option names change, and item pointers from before are then no longer valid.
 */
#include "media/DataID.h"

#include "media/MediaContext.h"

namespace {

// When an item exists.
enum class TAnlage {
    Immer,      // always
    Datenbank,  // any database loaded
    Zfl,        // ZFL 4 or ZFL 5 loaded
    Zfl5,       // ZFL 5 loaded
};

// Holds plain literals so that the table can be constexpr; the names become QString only when an
// item is added.
struct TDataIDZeile {
    int Id;
    // Sets the place in the lists independently of the Id: 0xF335 with rank 104 stands between
    // 0xF313 with 103 and 0xF314 with 105.
    int Rang;
    const char* Name;
    const char* Kurzname;
    // In the table 0 marks items of the medium, 1 those of a recording and 2 the constant text.
    quint8 Gruppe;
    // Symbol marks items shown as a picture. Sammel items pass a list restricted to them, and the
    // last three name the kinds of source for which an item is offered.
    bool Symbol, Sammel, Eigen, Zfl, Zmd;
    // Decides whether the row enters the catalogue at all, whereas the flags above only filter an
    // item that is already there.
    TAnlage Anlage;
};

// Short names keep the five flag columns of the table readable. They stand in the order Symbol,
// Sammel, Eigen, Zfl, Zmd, so "o, o, I, I, I" for 0xF233 means no symbol, not for Sammel lists,
// but offered for all three sources.
constexpr bool o = false;
constexpr bool I = true;
constexpr TAnlage immer = TAnlage::Immer;

// The fixed items; the extra option items are made from the option names.
constexpr TDataIDZeile fixedItems[] = {
    {0xF101, 1, "Kassetten-Nummer (komplett)", "Kass-Nr", 0, o, I, I, I, I, immer},
    {0xF102, 2, "Kassetten-Nummer (nur Ziffern)", "Kass-Ziffern", 0, o, I, I, I, I, immer},
    {0xF103, 3, "Kassetten-Nummer (nur Präfix)", "Kass-Präfix", 0, o, I, I, I, I, immer},
    {0xF104, 4, "Kassetten-Titel", "Kass-Titel", 0, o, I, I, I, I, immer},
    {0xF105, 5, "Länge der Kassette", "Kass-Länge", 0, o, I, I, I, I, immer},
    {0xF106, 6, "Videonorm", "Kass-VNorm", 0, o, I, I, I, I, immer},
    {0xF107, 7, "Standort", "Kass-Stand", 0, o, I, I, I, I, immer},
    {0xF110, 200, "Keine Daten-Quelle!", "???", 0, o, I, o, o, o, immer},
    {0xF201, 10, "Aufnahme-Titel", "Aufn-Titel", 1, o, I, I, I, I, immer},
    {0xF202, 11, "Kategorie", "Kategorie", 1, o, I, I, I, I, immer},
    {0xF203, 12, "Klassifizierung", "Klassifizierung", 1, o, I, I, I, I, immer},
    {0xF204, 13, "Aufnahme-Position", "Aufn-Pos.", 1, o, I, I, I, I, immer},
    {0xF205, 14, "Aufnahme-Zeitindex", "Zeitindex", 1, o, I, I, I, I, immer},
    {0xF206, 15, "Aufnahme-Länge", "Aufn-Länge", 1, o, I, I, I, I, immer},
    {0xF207, 16, "LongPlay (Text)", "LP (T)", 1, o, I, I, I, I, immer},
    {0xF208, 17, "LongPlay (Symbol)", "LP (S)", 1, I, I, I, I, I, immer},
    {0xF209, 18, "Aufnahme-Datum", "Datum", 1, o, I, o, I, o, TAnlage::Datenbank},
    {0xF20A, 19, "Aufnahme-Sender", "Sender", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF20B, 20, "Aufnahme-Uhrzeit", "Uhrzeit", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF210, 30, "Bild-Infos", "Bild-Infos", 1, o, I, I, I, I, immer},
    {0xF211, 31, "Bild-Info: SW (Text)", "BI: SW (T)", 1, o, I, I, I, o, immer},
    {0xF212, 32, "Bild-Info: SW (Symbol)", "BI: SW (S)", 1, I, I, I, I, o, immer},
    {0xF213, 33, "Bild-Info: Teilw. SW (Text)", "BI: TSW (T)", 1, o, I, I, I, o, immer},
    {0xF214, 34, "Bild-Info: Teilw. SW (Symbol)", "BI: TSW (S)", 1, I, I, I, I, o, immer},
    {0xF215, 35, "Bild-Info: Breitbild (Text)", "BI: Breit (T)", 1, o, I, I, I, o, immer},
    {0xF216, 36, "Bild-Info: Breitbild (Symbol)", "BI: Breit (S)", 1, I, I, I, I, o, immer},
    {0xF220, 60, "Ton-Infos", "Ton-Infos", 1, o, I, I, I, o, immer},
    {0xF221, 61, "Ton-Info: Stereo (Text)", "TI: Stereo (T)", 1, o, I, I, I, o, immer},
    {0xF222, 62, "Ton-Info: Stereo (Symbol)", "TI: Stereo (S)", 1, I, I, I, I, o, immer},
    {0xF223, 63, "Ton-Info: Surround (Text)", "TI: Surr (T)", 1, o, I, I, I, o, immer},
    {0xF224, 64, "Ton-Info: Surround (Symbol)", "TI: Surr (S)", 1, I, I, I, I, o, immer},
    {0xF225, 65, "Ton-Info: Zweikanal (Text)", "TI: ZK (T)", 1, o, I, I, I, o, immer},
    {0xF226, 66, "Ton-Info: Zweikanal (Symbol)", "TI: ZK (S)", 1, I, I, I, I, o, immer},
    {0xF230, 90, "Werbung (Text)", "Werbung (T)", 1, o, I, I, I, o, immer},
    {0xF231, 91, "Werbung (Symbol)", "Werbung (S)", 1, I, I, I, I, o, immer},
    {0xF232, 92, "Allgemeine Wertung", "Wertung", 1, o, I, I, I, o, immer},
    {0xF233, 93, "Inhalt", "Inhalt", 1, o, o, I, I, I, immer},
    {0xF234, 94, "Kommentar", "Kommentar", 1, o, o, o, I, I, immer},
    {0xF310, 100, "Personen (Standard)", "Personen (S)", 1, o, o, I, I, o, immer},
    {0xF311, 101, "Regie", "Regie", 1, o, I, I, I, o, immer},
    {0xF312, 102, "Musik", "Musik", 1, o, I, I, I, o, immer},
    {0xF313, 103, "Darsteller", "Darst.", 1, o, I, I, I, o, immer},
    {0xF335, 104, "Darsteller (+Rolle)", "Darst. +(R)", 1, o, I, o, I, o, TAnlage::Zfl5},
    {0xF314, 105, "Stamm-Darsteller", "Stamm", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF336, 106, "Stamm-Darsteller (+Rolle)", "Stamm +(R)", 1, o, I, o, I, o, TAnlage::Zfl5},
    {0xF315, 107, "Gast-Darsteller", "Gast", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF337, 108, "Gast-Darsteller (+Rolle)", "Gast +(R)", 1, o, I, o, I, o, TAnlage::Zfl5},
    {0xF316, 109, "Moderation", "Mod.", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF317, 110, "Komponist", "Komp.", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF318, 111, "Interpret", "Inter.", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF319, 112, "Autor", "Autor", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF320, 120, "Personen (definiert)", "Personen (d)", 1, o, o, I, I, I, immer},
    {0xF321, 121, "Personen1 (def.)", "Pers1 (d)", 1, o, I, I, I, I, immer},
    {0xF322, 122, "Personen2 (def.)", "Pers2 (d)", 1, o, I, I, I, I, immer},
    {0xF323, 123, "Personen3 (def.)", "Pers3 (d)", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF324, 124, "Personen4 (def.)", "Pers4 (d)", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF325, 125, "Personen5 (def.)", "Pers5 (d)", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF326, 126, "Personen6 (def.)", "Pers6 (d)", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF330, 130, "Stichworte", "Stichw.", 1, o, o, o, I, I, TAnlage::Datenbank},
    {0xF331, 131, "Stichworte1", "Stichw.1", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF332, 132, "Stichworte2", "Stichw.2", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF333, 133, "Stichworte3", "Stichw.3", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF334, 134, "Stichworte4", "Stichw.4", 1, o, I, o, I, I, TAnlage::Datenbank},
    {0xF301, 140, "Zusatz-Text", "Zusatz", 1, o, I, I, I, o, immer},
    {0xF302, 141, "Original-Titel", "Org-T", 1, o, I, I, I, o, immer},
    {0xF303, 142, "Thema / Art / Infos", "Genre/Thema", 1, o, I, I, I, o, immer},
    {0xF304, 143, "Genre", "Genre", 1, o, I, I, I, o, immer},
    {0xF305, 144, "Land", "Land", 1, o, I, I, I, o, immer},
    {0xF306, 145, "Jahr(e)", "Jahr", 1, o, I, I, I, o, immer},
    {0xF307, 146, "Film-Länge", "Film-Länge", 1, o, I, I, I, o, immer},
    {0xF308, 147, "Fassung", "Fassung", 1, o, I, I, I, o, immer},
    {0xF309, 150, "FSK / AbJahre", "FSK", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF30A, 151, "Serie: Staffel", "Staffel", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF30B, 152, "Serie: Folge-Nummer", "Folge", 1, o, I, o, I, o, TAnlage::Zfl},
    {0xF340, 200, "Keine Daten-Quelle!", "???", 1, o, I, o, o, o, immer},
    {0xFF00, 200, "Konstanter Text", "Text", 2, o, I, o, o, o, immer},
};

bool exists(TAnlage anlage, const TVerbindungen& verbindung)
{
    switch (anlage) {
        case TAnlage::Immer:
            return true;
        case TAnlage::Datenbank:
            return verbindung.DatenbankGeladen();
        case TAnlage::Zfl:
            return verbindung.ZflGeladen();
        case TAnlage::Zfl5:
            // Leaves the switch for the return below, so that the function also ends in a return
            // for the compiler's eyes; the other cases have returned by then.
            break;
    }
    return verbindung.gZFL5Geladen;
}

// The long and short name prefixes of an option kind's items.
struct TOptionNamensteile {
    // Prefix and suffix surround the option's own name: a picture option called X gives
    // "Bild-Info: X (Text)" and, in short, "BI: X (T)".
    const char* lang;
    const char* kurz;
    const char* symbol;  // the picture options' symbol items are spelled " (Symol)"
};

TOptionNamensteile namensteile(TOptionArt art)
{
    switch (art) {
        case TOptionArt::Bild:
            return {"Bild-Info: ", "BI: ", " (Symol)"};
        case TOptionArt::Ton:
            return {"Ton-Info: ", "TI: ", " (Symbol)"};
        case TOptionArt::Extra:
            break;
    }
    return {"Extra-Info: ", "EI: ", " (Symbol)"};
}

void addExtraOptionItems(const TVerbindungen& verbindung, const TOptionNamen& optionen)
{
    // Extra options come from a ZFL database; without one, no option item is made, whatever names
    // are present.
    if (!verbindung.ZflGeladen()) {
        return;
    }
    for (const TOptionArt art : {TOptionArt::Bild, TOptionArt::Ton, TOptionArt::Extra}) {
        const TOptionNamensteile teile = namensteile(art);
        const QString lang = QString::fromUtf8(teile.lang);
        const QString kurz = QString::fromUtf8(teile.kurz);
        for (int n = 1; n <= ExtraOptCount(art); ++n) {
            const QString& name = optionen.Name(art, n);
            // An option without a name is unused. Skipping it does not shift the others, since Id
            // and rank are worked out from n and not from the number of items added.
            if (name.isEmpty() || (ExtraOptNeedsZfl5(art, n) && !verbindung.gZFL5Geladen)) {
                continue;
            }
            const int id = ExtraOptTextId(art, n);
            const int rang = ExtraOptTextRang(art, n);
            AddDataID(rang, id, lang + name + QStringLiteral(" (Text)"), kurz + name + QStringLiteral(" (T)"),
                      dgAufnahme, false, true, false, true, false);
            // The symbol item takes the Id and the rank right after the text item, so
            // ExtraOptTextId and ExtraOptTextRang must leave room for two per option.
            AddDataID(rang + 1, id + 1, lang + name + QString::fromUtf8(teile.symbol),
                      kurz + name + QStringLiteral(" (S)"), dgAufnahme, true, true, false, true, false);
        }
    }
}

int compareId(const TDataID* a, const TDataID* b, int)
{
    // The difference of two comparisons gives -1, 0 or 1 and cannot overflow as a subtraction of
    // the numbers could.
    return (a->Id > b->Id) - (a->Id < b->Id);
}

int compareRang(const TDataID* a, const TDataID* b, int)
{
    // Ranks may be equal, unlike the Ids of the table: three fixed items share rank 200, one in
    // each group.
    return (a->Rang > b->Rang) - (a->Rang < b->Rang);
}

QString itemName(const TDataID* item)
{
    return item->Name;
}

bool offered(const TDataID& item, quint8 gruppe, bool nurSammel, bool mitEigen, bool mitZfl, bool mitZmd)
{
    // Group and Sammel must both fit, and then one matching source is enough: 0xF20A is refused
    // with mitEigen alone but passes once mitZfl is set. Constant items skip the source test, as
    // their row has no source flag; in another group, such an item is never offered.
    return item.Gruppe == gruppe && (!nurSammel || item.Sammel) &&
           (item.Gruppe == dgKonstant || (mitEigen && item.Eigen) || (mitZfl && item.Zfl) ||
            (mitZmd && item.Zmd));
}

}  // namespace

TDataIDKatalog::TDataIDKatalog()
    : gDataIDList(compareId, itemName, nullptr, true), gDataIDOrder(compareRang, itemName, nullptr, false)
{
}

// Rang comes before Id here but after it in TDataID and in the table. Both are int, so swapped
// arguments would compile without a word.
TDataID* AddDataID(int Rang, int Id, const QString& Name, const QString& Kurzname, quint8 Gruppe, bool Symbol,
                   bool Sammel, bool Eigen, bool Zfl, bool Zmd)
{
    TDataIDKatalog& katalog = MediaContext().Katalog;
    auto item =
        std::make_unique<TDataID>(TDataID{Id, Rang, Name, Kurzname, Gruppe, Symbol, Sammel, Eigen, Zfl, Zmd});
    // The plain pointer has to be taken before the move below empties item. It stays good until
    // the catalogue is built again.
    TDataID* added = item.get();
    katalog.gDataIDOrder.Add(added);
    katalog.gDataIDList.Add(std::move(item));
    return added;
}

void BuildDataIDList()
{
    TMediaContext& context = MediaContext();
    TDataIDKatalog& katalog = context.Katalog;
    // The order list goes first because it only borrows the items; the other way round it would
    // for a moment hold pointers to items already gone.
    katalog.gDataIDOrder.Clear();
    katalog.gDataIDList.Clear();
    for (const TDataIDZeile& z : fixedItems) {
        if (exists(z.Anlage, context.Verbindung)) {
            // The names contain umlauts, as in "Länge", and so need the conversion from UTF-8.
            AddDataID(z.Rang, z.Id, QString::fromUtf8(z.Name), QString::fromUtf8(z.Kurzname), z.Gruppe,
                      z.Symbol, z.Sammel, z.Eigen, z.Zfl, z.Zmd);
        }
    }
    addExtraOptionItems(context.Verbindung, context.ZflOptionen);
    // The three shortcuts pointed to items dropped above, so they are looked up again, and only
    // after all items have been added.
    katalog.gDataIDKeineKass = FindDataID(DataIDKeineKass);
    katalog.gDataIDKeineAufn = FindDataID(DataIDKeineAufn);
    katalog.gDataIDKonstant = FindDataID(DataIDKonstant);
}

TDataID* FindDataID(int Id)
{
    TDataID probe;
    // An Id is all the probe needs, because compareId looks at nothing else; a comparison that
    // read more fields would break this search.
    probe.Id = Id;
    return MediaContext().Katalog.gDataIDList.Find(&probe);
}

void FillDataIDList(QList<TDataID*>& Strings, quint8 Gruppe, bool NurSammel, bool MitEigen, bool MitZfl,
                    bool MitZmd)
{
    // Earlier contents are dropped, not added to. The list then receives borrowed pointers in
    // order of rank, so it must be filled anew after each BuildDataIDList.
    Strings.clear();
    for (TDataID* item : MediaContext().Katalog.gDataIDOrder) {
        // With the recording group and only MitZmd set, 0xF234 "Kommentar" is included as long as
        // NurSammel is false; with NurSammel it drops out, since its Sammel flag is off.
        if (offered(*item, Gruppe, NurSammel, MitEigen, MitZfl, MitZmd)) {
            Strings.append(item);
        }
    }
}
