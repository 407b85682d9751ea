/*
 * Loads the keyword and person kinds of a database and joins the names linked to one title into a
 * line of text. Both families run through the same templates: InitFamily opens the table of kinds,
 * LoadKinds turns its rows into entries of two lists, and kinds with a positive number get a pool
 * and a link table of their own. The line builders walk the link rows of a title and look up the
 * number in each row in the pool of the same kind. Ranges and key searches move the cursor of the
 * kind's open table, so the builders leave it changed.
 */
#include "media/StwPersInfos.h"

#include "lib/gui/Basics.h"
#include "lib/gui/StatusProgress.h"
#include "media/LookupClass.h"
#include "media/MyTable.h"

namespace {

// Keeps the parts of a name or role together when a line is wrapped.
constexpr QChar NoBreakSpace(0x00A0);
constexpr int MaxBezLength = 20;

// Subtracts two comparisons instead of the numbers, which cannot overflow: 3 against 7 gives 0 - 1
// = -1.
template <class TInfo>
int CompareLfdNr(const TInfo* a, const TInfo* b, int)
{
    return (a->LfdNr > b->LfdNr) - (a->LfdNr < b->LfdNr);
}

template <class TInfo>
int CompareBez(const TInfo* a, const TInfo* b, int)
{
    return QString::localeAwareCompare(a->Bez.toLower(), b->Bez.toLower());
}

template <class TInfo>
QString ItemBez(const TInfo* item)
{
    return item->Bez;
}

// The by-name list only borrows the kinds that Infos owns, so it is emptied first and never holds
// dangling pointers. NichtVerwendet points into the same kinds and has to go with them. The list
// objects themselves stay for the next load.
template <class TInfo>
void ClearFamily(TKindFamily<TInfo>& family)
{
    if (family.Infos) {
        family.InfosByName->Clear();
        family.Infos->Clear();
    }
    family.NichtVerwendet = nullptr;
}

// Appends to both lists without emptying them, so InitFamily clears them first on a reload and
// makes sure that they exist.
template <class TInfo>
void LoadKinds(TKindFamily<TInfo>& family)
{
    TMyTable& table = *family.InfoTable;
    const int lfdNr = table.FieldIndex(QStringLiteral("LfdNr"), true);
    const int bez = table.FieldIndex(QStringLiteral("Bez"), true);
    const int system = table.FieldIndex(QStringLiteral("System"), true);
    // Rows go in unsorted; both lists are switched back to sorted once, after the last row.
    family.Infos->SetSorted(false);
    family.InfosByName->SetSorted(false);
    // The placeholder has number -1 and neither pool nor link table, which is why the line
    // builders test for both.
    auto unused =
        std::make_unique<TInfo>(TInfo{-1, QStringLiteral("<nicht verwendet>"), true, nullptr, nullptr});
    family.NichtVerwendet = unused.get();
    // The plain pointer is stored before the move, because the unique_ptr is null afterwards.
    family.InfosByName->Add(unused.get());
    family.Infos->Add(std::move(unused));
    for (table.First(); !table.Eof(); table.Next()) {
        auto info = std::make_unique<TInfo>();
        info->LfdNr = table.Fields(lfdNr).AsInteger();
        info->Bez = table.Fields(bez).AsString().left(MaxBezLength);
        info->System = table.Fields(system).AsBoolean();
        // With the family prefix "ZFL5-Stw_", kind 7 opens "ZFL5-Stw_P0007" and "ZFL5-Stw_L0007".
        // Kinds numbered 0 or below have no tables to open.
        if (info->LfdNr > 0) {
            const QString number = IntToStrZero(info->LfdNr, 4);
            info->Pool = std::make_unique<typename TInfo::TPoolTable>(family.Prefix + "P" + number);
            info->Link = std::make_unique<typename TInfo::TLinkTable>(family.Prefix + "L" + number);
        }
        family.InfosByName->Add(info.get());
        family.Infos->Add(std::move(info));
    }
    table.Close();
    family.Infos->SetSorted(true);
    family.InfosByName->SetSorted(true);
    StepProgressLine();
}

// The prefix is settled before OpenTable and LoadKinds build table names from it. Lists are
// created only once; later calls reuse them.
template <class TInfo>
void InitFamily(TKindFamily<TInfo>& family, bool created, const QString& prefix, const char* word)
{
    if (!prefix.isEmpty()) {
        family.Prefix = prefix + QLatin1String(word);
    }
    if (created) {
        ClearFamily(family);
    }
    if (!family.Infos) {
        // The last argument makes this list the owner. The by-name list gets false, since two
        // owners would delete each kind twice.
        family.Infos = std::make_unique<TSortList<TInfo>>(CompareLfdNr<TInfo>, ItemBez<TInfo>, nullptr, true);
        family.InfosByName =
            std::make_unique<TSortList<TInfo>>(CompareBez<TInfo>, ItemBez<TInfo>, nullptr, false);
    }
    family.InfoTable = OpenTable(family.Prefix + QStringLiteral("Infos"), QString(), true, false);
    LoadKinds(family);
}

// Searches with a probe on the stack, of which CompareLfdNr reads nothing but LfdNr. The result is
// null before the lists exist, and can be null after ClearFamily because the fallback is gone too,
// so callers have to allow for null.
template <class TInfo>
TInfo* FindKind(const TKindFamily<TInfo>& family, int n)
{
    if (!family.Infos) {
        return nullptr;
    }
    TInfo probe;
    probe.LfdNr = n < 0 ? 0 : n;
    TInfo* found = family.Infos->Find(&probe);
    return found != nullptr ? found : family.NichtVerwendet;
}

// Appends to Text; true when MaxCount names were taken and ", ..." ended the text.
bool CountedDone(QString& text, int& maxCount)
{
    // The count is taken by reference and so carries over from one name to the next within a
    // builder's loop. With a maximum of 2, the names A, B and C become "A, B, ...".
    if (CountDown(maxCount)) {
        text += QStringLiteral(", ...");
        return true;
    }
    return false;
}

// Reads the row the link table stands on. A link table with fewer than five columns has no role
// column and gives no text. Spaces inside the role become non-breaking, while the one before the
// bracket stays a normal space where the line may wrap.
QString RoleText(const TMyTable& link)
{
    if (link.FieldCount() < 5) {
        return QString();
    }
    QString role = link.Fields(4).AsString();
    role.replace(QChar(' '), NoBreakSpace);
    return role.isEmpty() ? QString() : QStringLiteral(" (") + role + QStringLiteral(")");
}

}  // namespace

TKindTable::TKindTable(const QString& name) : FTable(OpenTable(name, QString(), true, false)) {}

TKindTable::~TKindTable()
{
    FreeTable(FTable);
}

// Fields counts from 0, so Fields(1) is column 2. Clearing the text first makes a failed search
// give an empty name.
void TStwPool::GetName(int nr, QString& text) const
{
    text.clear();
    if (nr > 0 && Table().FindKey({std::int64_t(nr)})) {
        text = Table().Fields(1).AsString();
    }
}

// "Anna" and "Berg" give "Anna Berg", or "Berg, Anna" when reversed.
void TPersPool::GetName(int nr, bool reversed, QString& text) const
{
    text.clear();
    if (nr <= 0 || !Table().FindKey({std::int64_t(nr)})) {
        return;
    }
    const QString surname = Table().Fields(1).AsString();
    const QString first = Table().Fields(2).AsString();
    if (first.isEmpty()) {
        text = surname;
    } else if (reversed) {
        text = surname + QChar(',') + NoBreakSpace + first;
    } else {
        text = first + NoBreakSpace + surname;
    }
}

TKindFamily<TStwInfo>& StwFamily()
{
    static TKindFamily<TStwInfo> family;
    return family;
}

TKindFamily<TPersInfo>& PersFamily()
{
    static TKindFamily<TPersInfo> family;
    return family;
}

void InitStichwortInfos(bool created, const QString& prefix)
{
    InitFamily(StwFamily(), created, prefix, "Stw_");
}

void InitPersonenInfos(bool created, const QString& prefix)
{
    InitFamily(PersFamily(), created, prefix, "Pers_");
}

void ClearStichwortInfos()
{
    ClearFamily(StwFamily());
}

void ClearPersonenInfos()
{
    ClearFamily(PersFamily());
}

TStwInfo* FindStwInfo(int n)
{
    return FindKind(StwFamily(), n);
}

TPersInfo* FindPersInfo(int n)
{
    return FindKind(PersFamily(), n);
}

// The range on the first key column limits the walk to one title; the loop relies on SetRange
// leaving the cursor on the first row of the range.
QString BuildStwLine(const TStwInfo* kind, int titelNr, int maxCount)
{
    if (kind == nullptr || kind == StwFamily().NichtVerwendet || !kind->Link || !kind->Pool) {
        return QString();
    }
    TMyTable& link = kind->Link->Table();
    link.SetRange({std::int64_t(titelNr)}, {std::int64_t(titelNr)});
    QString text;
    for (bool firstRow = true; !link.Eof(); link.Next(), firstRow = false) {
        QString name;
        kind->Pool->GetName(link.Fields(2).AsInteger(), name);
        text += firstRow ? name : QStringLiteral(", ") + name;
        if (CountedDone(text, maxCount)) {
            break;
        }
    }
    return text;
}

QString BuildPersLine(const TPersInfo* kind, int titelNr, const TLookupInfo* fkt, bool withRoles,
                      int maxCount)
{
    if (fkt == nullptr || fkt->LfdNr < 0 || kind == nullptr || kind == PersFamily().NichtVerwendet ||
        !kind->Link || !kind->Pool) {
        return QString();
    }
    TMyTable& link = kind->Link->Table();
    // Used as both ends of the range, the two-column key admits only rows with this title and this
    // person function.
    const TKeyValues key{std::int64_t(titelNr), std::int64_t(fkt->LfdNr)};
    link.SetRange(key, key);
    QString text;
    for (bool firstRow = true; !link.Eof(); link.Next(), firstRow = false) {
        QString name;
        kind->Pool->GetName(link.Fields(3).AsInteger(), false, name);
        if (withRoles) {
            name += RoleText(link);
        }
        text += firstRow ? name : QStringLiteral(", ") + name;
        if (CountedDone(text, maxCount)) {
            break;
        }
    }
    return text;
}
