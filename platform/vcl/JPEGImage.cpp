/*
 * Holds a JPEG picture as compressed bytes in FData, as pixels in FBitmap, or as both, and makes
 * one from the other when it is asked for. Loading parses the header only; Bitmap() decodes on
 * first use and Data() encodes on first use, and both keep the result. Decode and Encode hand
 * libjpeg's failures back as numbers, which RaiseJPEG turns into exceptions in the callers.
 */
#include "platform/vcl/JPEGImage.h"

#include "platform/rtl/Format.h"
#include "platform/stream/Stream.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg reports errors through error_exit, which must not return: it
// jumps back to the call that set the jump buffer. The functions that call
// libjpeg therefore construct every C++ object before setjmp.
struct TErrorManager {
    // Must stay the first member: ErrorExit casts the pointer to it into a pointer to the whole
    // struct.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TErrorManager*>(info->err)->Jump, 1);
}

void NoMessages(j_common_ptr) {}

[[noreturn]] void RaiseJPEG(int code)
{
    throw EJPEG(Format(QStringLiteral("JPEG-Fehler #%d"), {code}));
}

void InitErrors(TErrorManager& errors)
{
    // Fills in all handlers, so the two replacements have to follow it.
    jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = ErrorExit;
    errors.Manager.output_message = NoMessages;
}

struct THeader {
    int Width = 0;
    int Height = 0;
};

// A picture larger than a bitmap may be: Decode's result, with its size in the header.
constexpr int TooLarge = -2;

// Reads width and height from the header and, given a bitmap, decodes the
// pixels into it as 24 bits: grey pictures as grey pixels, CMYK pictures
// (inverted as most writers store them) as their RGB. Returns the message
// number on failure, else 0.
int Decode(const QByteArray& data, TBitmap* bitmap, THeader& header)
{
    jpeg_decompress_struct info{};
    TErrorManager errors{};
    std::vector<JSAMPLE> cmyk;
    InitErrors(errors);
    info.err = &errors.Manager;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_decompress(&info);
        // Number 0 would read as success, so it becomes -1.
        return errors.Manager.msg_code == 0 ? -1 : errors.Manager.msg_code;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    header.Width = static_cast<int>(info.image_width);
    header.Height = static_cast<int>(info.image_height);
    // Header-only call from LoadFromStream: pixel data is not looked at, so damage there shows
    // only when Bitmap() decodes.
    if (!bitmap) {
        jpeg_destroy_decompress(&info);
        return 0;
    }
    // Multiplied in 64 bits and tested before memory for the pixels is requested.
    if (qint64(header.Width) * header.Height > TBitmap::MaxPixels) {
        jpeg_destroy_decompress(&info);
        return TooLarge;
    }
    const bool isCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but not into RGB, so the last step is done by hand below; BGR
    // is the byte order of the bitmap's lines.
    info.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    bool sizeRefused = false;
    try {
        bitmap->SetPixelFormat(pf24bit);
        bitmap->SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        if (isCmyk) {
            cmyk.resize(size_t(info.output_width) * 4);
        }
    } catch (...) {
        // The exception stops here so that info is destroyed first; the caller gets a number.
        sizeRefused = true;
    }
    if (sizeRefused) {
        jpeg_destroy_decompress(&info);
        return TooLarge;
    }
    while (info.output_scanline < info.output_height) {
        quint8* line = bitmap->ScanLine(static_cast<int>(info.output_scanline));
        // Other pictures are decoded straight into the bitmap's line; CMYK needs a buffer, as it
        // has four bytes a pixel against three.
        JSAMPROW row = isCmyk ? cmyk.data() : line;
        jpeg_read_scanlines(&info, &row, 1);
        if (isCmyk) {
            // Both cases are brought to 255 for no ink. With the Adobe marker, cyan 200 and black
            // 128 give 200 * 128 / 255 = 100; without it, 55 and 127 give the same. Cyan's result
            // goes to red, the last byte of BGR.
            const bool inverted = info.saw_Adobe_marker;
            for (JDIMENSION x = 0; x < info.output_width; ++x) {
                const JSAMPLE* p = cmyk.data() + 4 * x;
                const int k = inverted ? p[3] : 255 - p[3];
                for (int c = 0; c < 3; ++c) {
                    const int v = inverted ? p[c] : 255 - p[c];
                    line[3 * x + 2 - c] = static_cast<quint8>(v * k / 255);
                }
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

// Compresses a 24- or 32-bit bitmap; the message number on failure, else 0.
int Encode(const TBitmap& bitmap, int quality, QByteArray& out)
{
    jpeg_compress_struct info{};
    TErrorManager errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    InitErrors(errors);
    info.err = &errors.Manager;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return errors.Manager.msg_code == 0 ? -1 : errors.Manager.msg_code;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(bitmap.Width());
    info.image_height = static_cast<JDIMENSION>(bitmap.Height());
    info.input_components = bitmap.PixelFormat() == pf32bit ? 4 : 3;
    info.in_color_space = bitmap.PixelFormat() == pf32bit ? JCS_EXT_BGRX : JCS_EXT_BGR;
    // The defaults depend on in_color_space and overwrite the quality tables, so this stands
    // between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bitmap.ScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copied first: jpeg_mem_dest leaves its malloc buffer to the caller to free.
    out = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return 0;
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

bool TJPEGImage::Empty() const
{
    return FData.isEmpty() && (!FBitmap || FBitmap->Empty());
}

int TJPEGImage::Width() const
{
    return FBitmap ? FBitmap->Width() : FWidth;
}

int TJPEGImage::Height() const
{
    return FBitmap ? FBitmap->Height() : FHeight;
}

void TJPEGImage::SetWidth(int)
{
    throw EInvalidGraphicOperation(QStringLiteral("Die Größe eines JPEG-Bildes kann nicht geändert werden"));
}

void TJPEGImage::SetHeight(int height)
{
    SetWidth(height);
}

void TJPEGImage::SetCompressionQuality(int quality)
{
    // Used at the next Compress; bytes already in FData are not encoded again.
    FQuality = std::clamp(quality, 1, 100);
}

void TJPEGImage::LoadFromStream(TStream& stream)
{
    const QByteArray data = ReadRest(stream);
    THeader header;
    if (const int code = Decode(data, nullptr, header)) {
        RaiseJPEG(code);
    }
    // Members change only once the header has been read, so a failed load keeps the old picture.
    // The old pixels go, as Bitmap() would otherwise return them.
    FData = data;
    FBitmap.reset();
    FWidth = header.Width;
    FHeight = header.Height;
}

void TJPEGImage::SaveToStream(TStream& stream)
{
    if (Empty()) {
        return;
    }
    const QByteArray& data = Data();
    stream.WriteBuffer(data.constData(), data.size());
}

void TJPEGImage::Assign(const TGraphic& source)
{
    if (&source == this) {
        return;
    }
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
        FData = jpeg->FData;
        // Pixels are copied only when the source has no bytes; otherwise this object decodes them
        // on demand.
        FBitmap = jpeg->FBitmap && FData.isEmpty() ? std::make_unique<TBitmap>() : nullptr;
        if (FBitmap) {
            FBitmap->Assign(*jpeg->FBitmap);
        }
        FQuality = jpeg->FQuality;
        FWidth = jpeg->FWidth;
        FHeight = jpeg->FHeight;
        return;
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(source);
    // Set only after the conversion succeeded. FData is cleared so that Data() encodes the new
    // pixels instead of returning the old bytes.
    FBitmap = std::move(bitmap);
    FData.clear();
}

const TBitmap& TJPEGImage::Bitmap() const
{
    if (!FBitmap) {
        auto bitmap = std::make_unique<TBitmap>();
        THeader header;
        if (const int code = FData.isEmpty() ? 0 : Decode(FData, bitmap.get(), header)) {
            if (code == TooLarge) {
                // Gets the size that Decode left in the header; should it return, RaiseJPEG still
                // throws.
                TBitmap::CheckSize(header.Width, header.Height);
            }
            RaiseJPEG(code);
        }
        FBitmap = std::move(bitmap);
    }
    return *FBitmap;
}

std::unique_ptr<TBitmap> TJPEGImage::TakeBitmap()
{
    Data();  // pixels assigned from another picture are kept as bytes first
    Bitmap();
    // The move empties FBitmap; the next Bitmap() decodes again from FData.
    return std::move(FBitmap);
}

void TJPEGImage::AssignTo(TBitmap& target) const
{
    target.Assign(Bitmap());
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) const
{
    Bitmap().Draw(canvas, rect);
}

const QByteArray& TJPEGImage::Data()
{
    if (FData.isEmpty() && FBitmap && !FBitmap->Empty()) {
        Compress();
    }
    return FData;
}

void TJPEGImage::Compress()
{
    const TBitmap& pixels = Bitmap();
    if (pixels.Empty()) {
        FData.clear();
        return;
    }
    TBitmap converted;
    const TBitmap* source = &pixels;
    // Encode takes three or four bytes a pixel, so a palette picture is converted in a copy and
    // FBitmap keeps its format.
    if (pixels.HasPalette()) {
        converted.Assign(pixels);
        converted.SetPixelFormat(pf24bit);
        source = &converted;
    }
    QByteArray data;
    if (const int code = Encode(*source, FQuality, data)) {
        RaiseJPEG(code);
    }
    FData = data;
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto copy = std::make_unique<TJPEGImage>();
    copy->Assign(*this);
    return copy;
}
