#pragma once

// TFeldFlaeche: the area field (kind 5): a rectangle with an optional
// border ring and a fill. The text, table, graphic and OLE object fields
// derive from it, inherit border, fill, stream part and painting, and draw
// their content into the rectangle left inside the border.

#include "model/Bild.h"
#include "model/FeldBasis.h"
#include "model/Fuellung.h"
#include "platform/gdiplus/GPFillCache.h"

#include <memory>

class TFeldFlaeche : public TFeldBasis {
public:
    TFeldFlaeche(TLayoutBereich* bereich, int y, int x, TPageView* preview);
    ~TFeldFlaeche() override;

    std::unique_ptr<TBild> Bild;  // the fill of kind 3
    quint8 RahmenArt = fkKeine;   // border fill: 0 none, 1 blend, 2 pattern, 4 hatch
    TBlendInfo RahmenBlend;
    int RahmenBreite = 5;  // measured inwards from the field rectangle
    QString RahmenMuster;
    TGPBitmap* RahmenMusterBitmap = nullptr;  // the registry's, belongs to RahmenMuster
    THatchInfo RahmenSchraffur;
    quint8 FuellungArt = fkBlend;  // 0 none, 1 blend, 2 pattern, 3 picture, 4 hatch
    TBlendInfo FuellungBlend;
    QString FuellungMuster;
    TGPBitmap* FuellungMusterBitmap = nullptr;
    THatchInfo FuellungSchraffur;

    void GetName(QString& name) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    // From an area field (or a field derived from it).
    void Assign(const TFeldBasis& source) override;

    void SetRahmenMuster(const QString& name) { ChangeMuster(RahmenMuster, RahmenMusterBitmap, name); }
    void SetFuellungMuster(const QString& name) { ChangeMuster(FuellungMuster, FuellungMusterBitmap, name); }
    // Border and fill into R, given around the field's centre (BeginPaint).
    void PaintFlaeche(TGPGraphics& graphics, const TRect& r);
    // FeldRect without the border (when there is one) and the inner margin.
    TRect GetInnerRect() const;
    int GetInnerWidth() const;

protected:
    // The area field's part of the record, after the base part.
    void ReadFlaeche(TReader& reader);
    void WriteFlaeche(TWriter& writer) const;

private:
    void ReadOldFlaeche(TReader& reader);
    void PaintRing(TGPGraphics& graphics, const TRect& outer, const TRect& inner, bool turned);
    // What a fill of this field is drawn from, besides the graphics.
    QByteArray FillKey(quint8 art, const TBlendInfo& blend, const THatchInfo& hatch, const TRect& r,
                       const TRect& outline) const;

    // The rasters of the fill and of the border at the last paint.
    TGPFillCache FFuellungRaster;
    TGPFillCache FRahmenRaster;
};
