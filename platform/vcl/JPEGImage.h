#pragma once

// TJPEGImage: a JPEG picture on libjpeg. It keeps the JPEG bytes exactly as
// they were loaded or assigned from another JPEG picture until the picture
// is changed (a bitmap assigned); only then are the pixels compressed anew,
// at CompressionQuality, when the bytes are asked for. The pixels are
// decoded on first use into a 24-bit bitmap.

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Graphic.h"

#include <QByteArray>

#include <memory>

// libjpeg's errors: "JPEG-Fehler #%d" with the library's message number.
ZKX_DECLARE_EXCEPTION(EJPEG, EInvalidGraphic);

class TJPEGImage : public TGraphic {
public:
    static constexpr int DefaultCompressionQuality = 90;

    TJPEGImage();
    ~TJPEGImage() override;

    bool Empty() const override;
    int Width() const override;
    int Height() const override;
    // The size of a JPEG picture cannot be set: EInvalidGraphicOperation.
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // 1..100; applies to the next compression, held bytes stay as they are.
    int CompressionQuality() const { return FQuality; }
    void SetCompressionQuality(int quality);

    // Reads the rest of the stream; EJPEG when it holds no readable JPEG
    // header, and the picture stays as it was.
    void LoadFromStream(TStream& stream) override;
    // The held bytes, or the bitmap compressed (nothing for an empty picture).
    void SaveToStream(TStream& stream) override;

    // From a JPEG picture its bytes and quality; from every other picture
    // its pixels, to be compressed when the bytes are needed.
    void Assign(const TGraphic& source) override;
    void AssignTo(TBitmap& target) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // The decoded pixels (EJPEG when the data cannot be decoded).
    const TBitmap& Bitmap() const;
    // The decoded pixels handed over (EJPEG when the data cannot be
    // decoded); the bytes stay, and the pixels are decoded anew when asked for.
    std::unique_ptr<TBitmap> TakeBitmap();
    // The JPEG bytes, compressing the bitmap first when there are none.
    const QByteArray& Data();
    // Compresses the bitmap anew at CompressionQuality.
    void Compress();

    std::unique_ptr<TGraphic> Clone() const override;
    QString ClassName() const override { return QStringLiteral("TJPEGImage"); }

private:
    QByteArray FData;
    mutable std::unique_ptr<TBitmap> FBitmap;
    int FQuality = DefaultCompressionQuality;
    int FWidth = 0;
    int FHeight = 0;
};
