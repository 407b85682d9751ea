/*
 * Moves fields from the document's list into a group and back, and makes them follow every change
 * of the group's rectangle. The setters and anchor routines adjust the members at once. A drag
 * works differently: MoveBy and ResizeBy note the starting geometry and change the group through
 * the base class, and Normalize then fits the members from start to end in one go, so rounding
 * errors don't add up over many small steps. Nested groups work through the same virtual calls.
 */
#include "model/FeldGruppe.h"

#include "model/DocumentState.h"
#include "model/EditCommands.h"
#include "model/FeldFactory.h"
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/LayoutTail.h"
#include "model/StreamCheck.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The shortest member record: its tag and the base record's eleven values.
constexpr qint64 MinMemberRecordBytes = 12;

int Scaled(double value)
{
    // Rounded first, since a bare cast would cut towards zero and let members drift and shrink.
    return static_cast<int>(Round(value));
}

// The field's left and top edge in its area (its offsets where it has no area yet).
int EdgeX(const TFeldBasis& feld)
{
    return feld.Bereich ? feld.GetRelX() : feld.PosX;
}

int EdgeY(const TFeldBasis& feld)
{
    return feld.Bereich ? feld.GetRelY() : feld.PosY;
}

void WriteMemberBlob(TWriter& writer, const TFeldBasis& member)
{
    // The kinds tested here and in the reading counterpart must be the same, or a blob would be
    // written that is not read back, and the next member's tag would be looked for inside it.
    if (member.FeldTyp == ftGrafik || member.FeldTyp == ftObjekt) {
        if (const auto* data = dynamic_cast<const TEmbeddedData*>(&member)) {
            data->WriteMemberBlob(writer);
        }
    }
}

void ReadMemberBlob(TReader& reader, TFeldBasis& member)
{
    if (member.FeldTyp == ftGrafik || member.FeldTyp == ftObjekt) {
        if (auto* data = dynamic_cast<TEmbeddedData*>(&member)) {
            data->ReadMemberBlob(reader);
        }
    }
}

}  // namespace

TFeldGruppe::TFeldGruppe(TPageView* preview) : TFeldBasis(nullptr, 0, 0, preview)
{
    FeldTyp = ftGruppe;
}

std::unique_ptr<TFeldGruppe> TFeldGruppe::CreateFromList(const std::vector<TFeldBasis*>& felder)
{
    // The selection must hold at least one field; its first one decides the area and the preview.
    TFeldBasis* first = felder.front();
    auto gruppe = std::make_unique<TFeldGruppe>(first->Preview);
    gruppe->TFeldBasis::SetBereich(first->Bereich);
    int left = first->GetRelX();
    int top = first->GetRelY();
    int right = left + first->Width;
    int bottom = top + first->Height;

    TFelder& list = *DocState().gFelder;
    std::vector<TFeldBasis*> taken;
    // Walking the document's list rather than the selection keeps the z-order, whatever order the
    // fields were selected in.
    for (int i = 0; i < list.Count(); ++i) {
        TFeldBasis* feld = list.Items(i);
        if (feld->Bereich != first->Bereich ||
            std::find(felder.begin(), felder.end(), feld) == felder.end()) {
            continue;
        }
        feld->RecalcRect();
        const int x = feld->GetRelX();
        const int y = feld->GetRelY();
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + feld->Width);
        bottom = std::max(bottom, y + feld->Height);
        // The same place, now counted from the area's corner (set directly,
        // so that the members of a group inside stay where they are).
        feld->IsFullWidth = false;
        feld->IsFullHeight = false;
        feld->RelHPos = 0;
        feld->RelVPos = 0;
        feld->PosX = x;
        feld->PosY = y;
        taken.push_back(feld);
    }
    // Taken out only after the walk, since removing an item during it would shift the following
    // ones and the index would skip a field. Ownership passes from the list to the group here.
    for (TFeldBasis* feld : taken) {
        gruppe->Members.push_back(list.Remove(feld));
    }
    gruppe->PosX = left;
    gruppe->PosY = top;
    // Members at 100 with width 200 and at 250 with width 300 give left 100, right 550 and a group
    // width of 450.
    gruppe->Width = right - left;
    gruppe->Height = bottom - top;
    gruppe->RecalcRect();
    return gruppe;
}

TFeldBasis* TFeldGruppe::ReleaseFelder()
{
    TFeldBasis* first = Members.empty() ? nullptr : Members.front().get();
    for (std::unique_ptr<TFeldBasis>& member : Members) {
        // The plain pointer is kept because member is empty once it has been moved into the list,
        // while selection and inspector still need the field.
        TFeldBasis* raw = member.get();
        raw->RecalcRect();
        DocState().gFelder->Add(std::move(member));
        SelectFeld(raw, false);
        AddFeldToInspector(raw);
    }
    Members.clear();
    return first;
}

void TFeldGruppe::GetName(QString& name) const
{
    name = Format(QStringLiteral("Gruppe (%d Objekte)"), {static_cast<int>(Members.size())});
}

void TFeldGruppe::GetInfoText(int, QString& text) const
{
    GetName(text);
}

void TFeldGruppe::SetBereich(TLayoutBereich* bereich)
{
    if (bereich == Bereich) {
        return;
    }
    for (const auto& member : Members) {
        member->SetBereich(bereich);
    }
    TFeldBasis::SetBereich(bereich);
}

// Goes through the virtual setters, so a member that is itself a group hands the shift on to its
// own members. A direction without change is left out.
void TFeldGruppe::ShiftMembers(int dx, int dy)
{
    for (const auto& member : Members) {
        if (dx != 0) {
            member->SetLeft(member->PosX + dx);
        }
        if (dy != 0) {
            member->SetTop(member->PosY + dy);
        }
    }
}

// The members are absolute in the area, the group may be anchored to a
// margin mark: they follow the change of the group's edge in the area.
void TFeldGruppe::SetLeft(int x)
{
    if (x == PosX) {
        return;
    }
    const int before = EdgeX(*this);
    TFeldBasis::SetLeft(x);
    ShiftMembers(EdgeX(*this) - before, 0);
}

void TFeldGruppe::SetTop(int y)
{
    if (y == PosY) {
        return;
    }
    const int before = EdgeY(*this);
    TFeldBasis::SetTop(y);
    ShiftMembers(0, EdgeY(*this) - before);
}

void TFeldGruppe::SetWidth(int w)
{
    if (w == Width) {
        return;
    }
    const int oldWidth = Width;
    const int before = EdgeX(*this);
    TFeldBasis::SetWidth(w);
    // A group of no width (only a damaged layout holds one) has no scale.
    if (oldWidth <= 0) {
        return;
    }
    // Read again because the new width may have moved the edge of an anchored group.
    const int after = EdgeX(*this);
    for (const auto& member : Members) {
        // Distance from the edge and width grow by the same factor. For a group at 100 widened
        // from 200 to 400, a member at 150 with width 50 goes to 100 + 50 / 200 * 400 = 200 and
        // gets width 100.
        member->SetLeft(after + Scaled(static_cast<double>(member->PosX - before) / oldWidth * w));
        member->SetWidth(Scaled(static_cast<double>(w) * member->Width / oldWidth));
    }
}

void TFeldGruppe::SetHeight(int h)
{
    if (h == Height) {
        return;
    }
    const int oldHeight = Height;
    const int before = EdgeY(*this);
    TFeldBasis::SetHeight(h);
    // Same rule as in SetWidth: without an old height there is nothing to divide by, and the
    // members stay as they are.
    if (oldHeight <= 0) {
        return;
    }
    const int after = EdgeY(*this);
    for (const auto& member : Members) {
        member->SetTop(after + Scaled(static_cast<double>(member->PosY - before) / oldHeight * h));
        member->SetHeight(Scaled(static_cast<double>(h) * member->Height / oldHeight));
    }
}

// The geometry the members are fitted from when the drag ends. Taken at
// the first step after the last Normalize, also for a group that was never
// normalised (just made, pasted or duplicated).
void TFeldGruppe::CaptureStart()
{
    if (!FStartTaken) {
        X0 = EdgeX(*this);
        Y0 = EdgeY(*this);
        W0 = Width;
        H0 = Height;
        FStartTaken = true;
    }
}

void TFeldGruppe::MoveBy(int dx, int dy)
{
    // An empty step must not count as the start of a drag.
    if (dx == 0 && dy == 0) {
        return;
    }
    CaptureStart();
    TFeldBasis::MoveBy(dx, dy);
}

void TFeldGruppe::ResizeBy(int dx, int dy, int edges)
{
    if (dx == 0 && dy == 0) {
        return;
    }
    CaptureStart();
    TFeldBasis::ResizeBy(dx, dy, edges);
}

void TFeldGruppe::Normalize()
{
    if (!Changed) {
        return;
    }
    // Comes first so that the members are fitted to the group's final rectangle.
    TFeldBasis::Normalize();
    // Tests and clears the flag in one step, so the next drag captures a new start. When no drag
    // took place the members have already followed through the setters and must not be scaled
    // again.
    if (!std::exchange(FStartTaken, false)) {
        return;
    }
    const int left = EdgeX(*this);
    const int top = EdgeY(*this);
    for (const auto& member : Members) {
        if (W0 > 0) {
            // Say a drag took the group from left 100 and width 200 to left 300 and width 100. A
            // member at 150 with width 60 then gets width 30 and left 50 / 200 * 100 + 300 = 325.
            // After a plain move the factor is 1 and only the offset changes.
            member->SetWidth(Scaled(static_cast<double>(member->Width) / W0 * Width));
            member->SetLeft(Scaled(static_cast<double>(member->PosX - X0) / W0 * Width) + left);
        }
        if (H0 > 0) {
            member->SetHeight(Scaled(static_cast<double>(member->Height) / H0 * Height));
            member->SetTop(Scaled(static_cast<double>(member->PosY - Y0) / H0 * Height) + top);
        }
    }
}

void TFeldGruppe::AnchorWithMembers(const std::function<void()>& anchor)
{
    // The edges are compared in the area, not by PosX and PosY, because anchoring may change what
    // those two are counted from. An edge going from 120 to 0 shifts every member by -120.
    const int x = EdgeX(*this);
    const int y = EdgeY(*this);
    anchor();
    ShiftMembers(EdgeX(*this) - x, EdgeY(*this) - y);
}

void TFeldGruppe::AnchorLeft()
{
    // The qualified name picks the base version; a plain AnchorLeft() would call this override
    // again without end. The same holds for the other five anchors.
    AnchorWithMembers([this] { TFeldBasis::AnchorLeft(); });
}

void TFeldGruppe::AnchorHCenter()
{
    AnchorWithMembers([this] { TFeldBasis::AnchorHCenter(); });
}

void TFeldGruppe::AnchorRight()
{
    AnchorWithMembers([this] { TFeldBasis::AnchorRight(); });
}

void TFeldGruppe::AnchorTop()
{
    AnchorWithMembers([this] { TFeldBasis::AnchorTop(); });
}

void TFeldGruppe::AnchorVCenter()
{
    AnchorWithMembers([this] { TFeldBasis::AnchorVCenter(); });
}

void TFeldGruppe::AnchorBottom()
{
    AnchorWithMembers([this] { TFeldBasis::AnchorBottom(); });
}

void TFeldGruppe::Paint(TGPGraphics& graphics)
{
    // Later members cover earlier ones; the group itself draws nothing.
    for (const auto& member : Members) {
        member->Paint(graphics);
    }
}

bool TFeldGruppe::ContainsOleObject() const
{
    // A nested group answers for its own members, so an object is found at any depth. An empty
    // group gives false.
    return std::any_of(Members.begin(), Members.end(), [](const auto& m) { return m->ContainsOleObject(); });
}

void TFeldGruppe::Assign(const TFeldBasis& source)
{
    AssignBase(source);
    // The old members go before the source is looked at, so the source must be a different group.
    // A source of another kind leaves this one empty.
    Members.clear();
    if (const auto* gruppe = dynamic_cast<const TFeldGruppe*>(&source)) {
        for (const auto& member : gruppe->Members) {
            // The clones belong to this group alone; a member that yields no clone is left out.
            if (std::unique_ptr<TFeldBasis> clone = CloneFeld(member.get())) {
                Members.push_back(std::move(clone));
            }
        }
    }
}

void TFeldGruppe::Write(TWriter& writer) const
{
    writer.WriteInteger(FeldTag(ftGruppe));
    WriteBase(writer);
    writer.WriteInteger(static_cast<int>(Members.size()));
    for (const auto& member : Members) {
        member->Write(writer);
        // Each blob directly follows its member's record, and Read takes them in the same
        // alternation.
        WriteMemberBlob(writer, *member);
    }
}

void TFeldGruppe::Read(TReader& reader)
{
    TFeldBasis::Read(reader);
    const int count = reader.ReadInteger();
    // Must precede the reserve, which would otherwise ask for memory on the word of a damaged
    // count. Ten members, for instance, need at least 120 bytes.
    CheckStreamCount(reader, count, MinMemberRecordBytes);
    Members.clear();
    Members.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The tag is consumed here to choose the class, so the member's Read starts right behind
        // it. A nested group comes back into this routine.
        std::unique_ptr<TFeldBasis> member = CreateFeldByTag(reader.ReadInteger(), Preview);
        member->Read(reader);
        // Only now does the member know from its record whether embedded data follows.
        ReadMemberBlob(reader, *member);
        Members.push_back(std::move(member));
    }
}
