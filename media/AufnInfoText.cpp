/*
 * Translates numeric item Ids into what a field shows of the medium held in the media context:
 * text, caption or symbol. Recording functions first fetch the recording by its index, then try
 * the fixed Ids, the numbered ranges for persons and keywords, and last the extra options through
 * DecodeExtraOptId. An Id that nothing recognises becomes a visible diagnostic text, except for
 * symbols, where the answer is just false. A default text is applied at the very end, so it
 * replaces empty results only.
 */
#include "media/AufnInfoText.h"

#include "lib/gui/Basics.h"
#include "media/MediaContext.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>

namespace {

// LF comes before CR, the reverse of the usual pair; code that splits these texts has to look for
// this order.
const QString LineBreak = QStringLiteral("\n\r");

// The value wins whenever it has text. Hints and diagnostics are never empty, so a default cannot
// hide them.
QString withDefault(const QString& value, const QString& Default)
{
    return value.isEmpty() && !Default.isEmpty() ? Default : value;
}

// Only titles, the classification and the Zusatz text pass through here; other fields are returned
// as they are stored.
QString lineForm(const QString& text, bool multiLine)
{
    return multiLine ? BarsToLineBreaks(text) : LineBreaksToSpaces(text);
}

// An option that is off gives an empty text, not a "no", so the field's default can take its
// place.
QString flagText(bool set, const char* word)
{
    return set ? QString::fromUtf8(word) : QString();
}

// The Id is printed in decimal: 0xF201 would read 61953.
QString diagnostic(const char* routine, int Id)
{
    return Format(QStringLiteral("%s: ??? ID = %d ???"), {routine, Id});
}

// Recording Index of the current medium, or nullptr when it is not in use.
const TAufnInfo* recordingAt(int Index)
{
    const TAktMedium& medium = MediaContext().Medium;
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. MaxAufnCount is a second bound, should the count ever be larger than it.
    if (Index < 0 || Index >= medium.gAufnCount || Index >= MaxAufnCount) {
        return nullptr;
    }
    // Points into the shared medium and not to a copy, so the pointer is for immediate use and
    // must not be kept across a change of the medium.
    return &medium.gAufnInfos[static_cast<size_t>(Index)];
}

// The letters run backwards, 1 to 3 giving L, K, J. Any other rating gives an empty text, which
// leaves room for the default.
QString ratingLetter(int wertung)
{
    switch (wertung) {
        case 1:
            return QStringLiteral("L");
        case 2:
            return QStringLiteral("K");
        case 3:
            return QStringLiteral("J");
        default:
            return QString();
    }
}

// The standard person lines "Regie: ..." and so on, those with names only.
QString standardPersons(const TAufnInfo& R)
{
    // The order here is the order of the lines shown. The table holds pointers, so the name texts
    // are not copied, and the labels carry their own colon and blank. The variants with roles are
    // not part of this summary.
    const std::pair<const char*, const QString*> persons[] = {
        {"Regie: ", &R.Regie},         {"Musik: ", &R.Musik},         {"Darsteller: ", &R.Darsteller},
        {"Stamm: ", &R.Stamm},         {"Gast: ", &R.Gast},           {"Moderation: ", &R.Moderation},
        {"Komponist: ", &R.Komponist}, {"Interpret: ", &R.Interpret}, {"Autor: ", &R.Autor},
    };
    QStringList lines;
    for (const auto& [label, names] : persons) {
        if (!names->isEmpty()) {
            lines.append(QString::fromUtf8(label) + *names);
        }
    }
    return lines.join(LineBreak);
}

// "Label: text" for every line whose text is not empty.
template <int Count>
QString labelledLines(const TIndexArray<QString, 1, Count>& labels,
                      const TIndexArray<QString, 1, Count>& texts)
{
    // Both arrays count from 1. Only the text decides whether a line appears: with an empty label
    // the line simply starts with ": ".
    QStringList lines;
    for (int n = 1; n <= Count; ++n) {
        if (!texts[n].isEmpty()) {
            lines.append(labels[n] + QStringLiteral(": ") + texts[n]);
        }
    }
    return lines.join(LineBreak);
}

// The value of an extra option's text item.
bool extraOptionText(int Id, const TAufnInfo& R, QString& value)
{
    TOptionArt art;
    int n = 0;
    bool symbol = false;
    if (!DecodeExtraOptId(Id, art, n, symbol) || symbol) {
        return false;
    }
    // DecodeExtraOptId has filled in art and n by now, so the same n picks the flag here and the
    // name below.
    const bool set = art == TOptionArt::Bild  ? R.BildOpt[n]
                     : art == TOptionArt::Ton ? R.TonOpt[n]
                                              : R.ExtraOpt[n];
    value = set ? AktOptionNamen().Name(art, n) : QString();
    return true;
}

// The three stages must keep their order: the diagnostic is right only after the switch, both
// ranges and the extra options have all declined the Id.
QString aufnInfoValue(int Id, int Index, const TAufnInfo& R, bool multiLine)
{
    switch (Id) {
        case 0xF201:
            return lineForm(R.Titel, multiLine);
        case 0xF202:
            return R.Kategorie;
        case 0xF203:
            return lineForm(R.Klasse, multiLine);
        case 0xF204:
            // Recordings are indexed from 0 but shown from 1, so index 0 reads "1".
            return IntToStr(Index + 1);
        case 0xF205:
            return R.Zeitindex;
        case 0xF206:
            return R.Laenge;
        case 0xF207:
            return flagText(R.LongPlay, "LongPlay");
        case 0xF209:
            return R.Datum;
        case 0xF20A:
            return R.Sender;
        case 0xF20B:
            return R.Uhrzeit;
        case 0xF210:
            return R.BildInfo;
        case 0xF211:
            return flagText(R.SW, "S/W");
        case 0xF213:
            return flagText(R.TeilwSW, "Teilw. S/W");
        case 0xF215:
            return flagText(R.Breitbild, "Breitbild");
        case 0xF220:
            return R.TonInfo;
        case 0xF221:
            return flagText(R.Stereo, "Stereo");
        case 0xF223:
            return flagText(R.Surround, "Surround");
        case 0xF225:
            return flagText(R.Zweikanal, "Zweikanal");
        case 0xF230:
            return flagText(R.Werbung, "Werbung");
        case 0xF232:
            return ratingLetter(R.Wertung);
        case 0xF233:
            return R.Inhalt;
        case 0xF234:
            return R.Kommentar;
        case 0xF301:
        // Two Ids read the same field here, as do 0xF303 and 0xF304; they differ in their captions
        // only.
        case 0xF302:
            return lineForm(R.Zusatz, multiLine);
        case 0xF303:
        case 0xF304:
            return R.Genre;
        case 0xF305:
            return R.Land;
        case 0xF306:
            return R.Jahr;
        case 0xF307:
            return R.FilmLaenge;
        case 0xF308:
            return R.Fassung;
        case 0xF309:
            return R.FSK;
        case 0xF30A:
            return R.Staffel;
        case 0xF30B:
            return R.Folge;
        case 0xF310:
            return standardPersons(R);
        case 0xF311:
            return R.Regie;
        case 0xF312:
            return R.Musik;
        case 0xF313:
            return R.Darsteller;
        case 0xF314:
            return R.Stamm;
        case 0xF315:
            return R.Gast;
        case 0xF316:
            return R.Moderation;
        case 0xF317:
            return R.Komponist;
        case 0xF318:
            return R.Interpret;
        case 0xF319:
            return R.Autor;
        case 0xF335:
            return R.DarstellerRolle;
        case 0xF336:
            return R.StammRolle;
        case 0xF337:
            return R.GastRolle;
        case 0xF320:
            return labelledLines(R.PersLabel, R.PersText);
        case 0xF330:
            return labelledLines(R.StwLabel, R.StwText);
        case 0xF340:
            return QStringLiteral("<? Daten-Quelle ?>");
        default:
            break;
    }
    if (Id >= 0xF321 && Id <= 0xF326) {
        // The low digit is the index into an array that counts from 1: 0xF323 gives PersText[3].
        // Any change to this range has to be made in GetAufnInfoLabel too.
        return R.PersText[Id - 0xF320];
    }
    if (Id >= 0xF331 && Id <= 0xF334) {
        return R.StwText[Id - 0xF330];
    }
    QString value;
    // An extra option's symbol Id also ends in the diagnostic, because extraOptionText declines
    // it.
    return extraOptionText(Id, R, value) ? value : diagnostic("GetAufnInfoStr", Id);
}

// A symbol item's flag in the recording and its bitmap.
struct TSymbolItem {
    // The bitmap is borrowed from the option symbols and must not be deleted through this pointer.
    bool Flag = false;
    TBitmap* Bitmap = nullptr;
};

// True means that Id is a symbol item, whether or not the recording has the flag set; item is
// written only in that case. Each fixed symbol Id follows its text Id, as 0xF208 follows 0xF207.
bool symbolItem(int Id, const TAufnInfo& R, TSymbolItem& item)
{
    TOptionSymbole& s = AktOptionSymbole();
    switch (Id) {
        case 0xF208:
            item = {R.LongPlay, &s.gSymLongPlay};
            return true;
        case 0xF212:
            item = {R.SW, &s.gSymSW};
            return true;
        case 0xF214:
            item = {R.TeilwSW, &s.gSymTeilwSW};
            return true;
        case 0xF216:
            item = {R.Breitbild, &s.gSymBreitbild};
            return true;
        case 0xF222:
            item = {R.Stereo, &s.gSymStereo};
            return true;
        case 0xF224:
            item = {R.Surround, &s.gSymSurround};
            return true;
        case 0xF226:
            item = {R.Zweikanal, &s.gSymZweikanal};
            return true;
        case 0xF231:
            item = {R.Werbung, &s.gSymWerbung};
            return true;
        default:
            break;
    }
    TOptionArt art;
    int n = 0;
    bool symbol = false;
    // The mirror image of the test in extraOptionText: a decoded extra option Id is accepted by
    // exactly one of the two functions.
    if (!DecodeExtraOptId(Id, art, n, symbol) || !symbol) {
        return false;
    }
    switch (art) {
        case TOptionArt::Bild:
            item = {R.BildOpt[n], &s.gSymBildOpt[n]};
            break;
        case TOptionArt::Ton:
            item = {R.TonOpt[n], &s.gSymTonOpt[n]};
            break;
        case TOptionArt::Extra:
            item = {R.ExtraOpt[n], &s.gSymExtraOpt[n]};
            break;
    }
    return true;
}

// An empty Label means "known, but without a caption", which is not the same as an Id missing from
// the table.
struct TLabel {
    int Id;
    const char* Label;
};

// Captions of the items that have one; the flag texts and the summaries
// go with an empty caption.
constexpr TLabel labels[] = {
    {0xF201, "Titel"},
    {0xF202, "Kategorie"},
    {0xF203, "Klassifizierung"},
    {0xF204, "Pos"},
    {0xF205, "Zeit-Index"},
    {0xF206, "Länge"},
    {0xF209, "Datum"},
    {0xF20A, "Sender"},
    {0xF20B, "Uhrzeit"},
    {0xF210, "Bild-Infos"},
    {0xF220, "Ton-Infos"},
    {0xF232, "Wertung"},
    {0xF233, "Inhalt"},
    {0xF234, "Kommentar"},
    {0xF301, "Zusatz"},
    {0xF302, "Orig.-Titel"},
    {0xF303, "Thema"},
    {0xF304, "Genre"},
    {0xF305, "Land"},
    {0xF306, "Jahr"},
    {0xF307, "FilmLaenge"},
    {0xF308, "Fassung"},
    {0xF309, "FSK"},
    {0xF30A, "Staffel"},
    {0xF30B, "Folge-Nr."},
    {0xF311, "Regie"},
    {0xF312, "Musik"},
    {0xF313, "Darsteller"},
    {0xF314, "Stamm"},
    {0xF315, "Gast"},
    {0xF316, "Moderation"},
    {0xF317, "Komponist"},
    {0xF318, "Interpret"},
    {0xF319, "Autor"},
    {0xF335, "Darst. + Rolle"},
    {0xF336, "Stamm + Rolle"},
    {0xF337, "Gast + Rolle"},
    {0xF207, ""},
    {0xF211, ""},
    {0xF213, ""},
    {0xF215, ""},
    {0xF221, ""},
    {0xF223, ""},
    {0xF225, ""},
    {0xF230, ""},
    {0xF310, ""},
    {0xF320, ""},
    {0xF330, ""},
};

// Returns nullptr only for an Id that is not in the table. An empty caption is still a valid
// pointer and ends the search in GetAufnInfoLabel; without those entries the flag texts would go
// on to the later stages.
const char* fixedLabel(int Id)
{
    for (const TLabel& label : labels) {
        if (label.Id == Id) {
            return label.Label;
        }
    }
    return nullptr;
}

}  // namespace

QString GetKassInfoStr(int Id, bool MultiLine, const QString& Default)
{
    const TAktMedium& m = MediaContext().Medium;
    QString value;
    switch (Id) {
        case 0xF101:
            // The full number is put together from prefix, separator and digits; the next two
            // items return digits and prefix alone.
            value = FormatKassNummer(m.gKassPraefix, m.gKassTrenner, m.gKassZiffern);
            break;
        case 0xF102:
            value = m.gKassZiffern;
            break;
        case 0xF103:
            value = m.gKassPraefix;
            break;
        case 0xF104:
            value = lineForm(m.gKassTitel, MultiLine);
            break;
        case 0xF105:
            value = m.gKassLaenge;
            break;
        case 0xF106:
            value = m.gKassVideonorm;
            break;
        case 0xF107:
            value = m.gKassStandort;
            break;
        case 0xF110:
            value = QStringLiteral("<? Daten-Quelle ?>");
            break;
        default:
            value = diagnostic("GetKassInfoStr", Id);
            break;
    }
    return withDefault(value, Default);
}

QString GetAufnInfoStr(int Id, int Index, bool MultiLine, const QString& Default)
{
    const TAufnInfo* R = recordingAt(Index);
    // An unused recording counts as an empty value, so the default shows for it as well.
    return withDefault(R ? aufnInfoValue(Id, Index, *R, MultiLine) : QString(), Default);
}

QString GetAufnInfoLabel(int Id, int Index)
{
    // Needed even for fixed captions: an unused recording shows none, and the captions of persons
    // and keywords are stored in the recording itself.
    const TAufnInfo* R = recordingAt(Index);
    if (!R) {
        return QString();
    }
    if (const char* label = fixedLabel(Id)) {
        return QString::fromUtf8(label);
    }
    if (Id >= 0xF321 && Id <= 0xF326) {
        return R->PersLabel[Id - 0xF320];
    }
    if (Id >= 0xF331 && Id <= 0xF334) {
        return R->StwLabel[Id - 0xF330];
    }
    // Symbols, and the extra options' texts, go without a caption.
    TOptionArt art;
    int n = 0;
    bool symbol = false;
    TSymbolItem item;
    // Only the yes or no of the two calls matters here; what they write to item, art, n and symbol
    // is not used.
    if (symbolItem(Id, *R, item) || DecodeExtraOptId(Id, art, n, symbol)) {
        return QString();
    }
    return diagnostic("GetAufnInfoLabel", Id);
}

bool GetAufnInfoBitmap(int Id, int Index, TBitmap*& Bitmap)
{
    const TAufnInfo* R = recordingAt(Index);
    TSymbolItem item;
    if (!R || !symbolItem(Id, *R, item)) {
        return false;
    }
    // Set even when the flag is off, so a false result alone does not tell the caller whether
    // Bitmap was changed.
    Bitmap = item.Bitmap;
    return item.Flag;
}
