#pragma once

// TFeldObjekt: the OLE object field (kind 9, stream tag 0xFF08): an
// embedded object inside an area field's border and fill. The object is
// kept in a container as it was stored and drawn from its presentation into
// a cached bitmap of the inner rectangle's device size, which is put on the
// page; its item travels in the layout's tail (inside a group: in the
// member's blob).

#include "model/FeldFlaeche.h"
#include "model/LayoutTail.h"
#include "platform/ole/OleContainer.h"

#include <memory>

class TGPBitmap;

class TFeldObjekt : public TFeldFlaeche, public TEmbeddedData {
public:
    TFeldObjekt(TLayoutBereich* bereich, int y, int x, TPageView* preview);
    ~TFeldObjekt() override;

    TOleContainer Container;
    bool Strecken = false;   // over the whole inner rectangle (else the object's aspect ratio)
    bool HatObjekt = false;  // as read: the tail holds an object for this field

    void GetName(QString& name) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;
    bool ContainsOleObject() const override { return true; }

    // The next paint renders the object anew (after the object changed).
    void FreeBitmapCache();
    // The object's last rendering; none before the first paint.
    const TGPBitmap* BitmapCache() const { return FBitmapCache.get(); }

    void WriteTailItem(TStream& stream) const override;
    void ReadTailItem(TStream& stream) override;
    void WriteMemberBlob(TWriter& writer) const override;
    void ReadMemberBlob(TReader& reader) override;

private:
    void TakeItem(const std::optional<TOleItem>& item);
    void RenderCache(int width, int height);

    std::unique_ptr<TGPBitmap> FBitmapCache;
};
