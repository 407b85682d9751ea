#pragma once

// TQtImage: pictures read and written through Qt's image plugins (GIF and
// TIFF files; pattern pictures may be either). The picture is held as a
// bitmap: indexed pictures as 8-bit palette bitmaps (a fully transparent
// palette entry becomes the transparent colour), pictures with alpha as
// 32-bit bitmaps; an animation gives its first frame.

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Graphic.h"

#include <QByteArray>

class TQtImage : public TGraphic {
public:
    // Format: Qt's name of the file format, "gif" or "tiff".
    explicit TQtImage(const QByteArray& format);

    const QByteArray& FileFormat() const { return FFormat; }
    TBitmap& Bitmap() { return FBitmap; }
    const TBitmap& Bitmap() const { return FBitmap; }

    bool Empty() const override { return FBitmap.Empty(); }
    int Width() const override { return FBitmap.Width(); }
    int Height() const override { return FBitmap.Height(); }
    void SetWidth(int width) override { FBitmap.SetWidth(width); }
    void SetHeight(int height) override { FBitmap.SetHeight(height); }
    bool Transparent() const override { return FBitmap.Transparent(); }
    void SetTransparent(bool transparent) override { FBitmap.SetTransparent(transparent); }

    // Reads the rest of the stream; EInvalidGraphic "Die Bilddatei kann
    // nicht gelesen werden (%s)." with Qt's reason, and the picture stays as it was.
    void LoadFromStream(TStream& stream) override;
    // EInvalidGraphic "Die Bilddatei kann nicht geschrieben werden (%s)."
    void SaveToStream(TStream& stream) override;

    void Assign(const TGraphic& source) override;
    void AssignTo(TBitmap& target) const override { target.Assign(FBitmap); }
    void Draw(TCanvas& canvas, const TRect& rect) const override { FBitmap.Draw(canvas, rect); }

    std::unique_ptr<TGraphic> Clone() const override;
    // "TGIFImage", "TTIFFImage".
    QString ClassName() const override;

private:
    QByteArray FFormat;
    TBitmap FBitmap;
};
