#pragma once

// TFeldGruppe: several fields of one area held as one field (kind 1,
// stream tag 0xFF00). The members are moved, resized and anchored with the
// group, drawn together and stored inside the group's record; they are in
// no field list and have no inspector node. Members are anchored
// absolutely in the group's area; the group's rectangle is their bounding
// box. A group may be a member of a group; it cannot be turned.

#include "model/FeldBasis.h"

#include <functional>
#include <memory>
#include <vector>

class TFeldGruppe : public TFeldBasis {
public:
    // An empty group without area (the stream factory and cloning).
    explicit TFeldGruppe(TPageView* preview);
    // The fields of Felder that lie in the area of its first field, taken
    // out of the document's field list in z-order; the others stay there.
    static std::unique_ptr<TFeldGruppe> CreateFromList(const std::vector<TFeldBasis*>& felder);

    std::vector<std::unique_ptr<TFeldBasis>> Members;  // in z-order
    // The group's left and top edge in its area and its size when a move or
    // resize began.
    int X0 = 0;
    int Y0 = 0;
    int W0 = 0;
    int H0 = 0;

    // The members go back to the field list, selected (without deselecting
    // others) and with inspector nodes; the group is left empty. The first
    // member, null for an empty group.
    TFeldBasis* ReleaseFelder();

    void GetName(QString& name) const override;
    void SetBereich(TLayoutBereich* bereich) override;
    void SetHeight(int h) override;
    void SetLeft(int x) override;
    void SetTop(int y) override;
    void SetWidth(int w) override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void GetInfoText(int recording, QString& text) const override;
    void MoveBy(int dx, int dy) override;
    void ResizeBy(int dx, int dy, int edges) override;
    void Normalize() override;
    void AnchorLeft() override;
    void AnchorHCenter() override;
    void AnchorRight() override;
    void AnchorTop() override;
    void AnchorVCenter() override;
    void AnchorBottom() override;
    void Paint(TGPGraphics& graphics) override;
    bool ContainsOleObject() const override;
    void Assign(const TFeldBasis& source) override;

private:
    void ShiftMembers(int dx, int dy);
    // Runs Anchor and moves the members by the change of the group's edge.
    void AnchorWithMembers(const std::function<void()>& anchor);
    void CaptureStart();

    bool FStartTaken = false;  // X0 .. H0 hold the start of the current move or resize
};
