/*
 * Holds a single graphic behind TPicture and keeps the list of file formats that decides which
 * class opens a file. Loading looks up the extension, has the entry's factory create an empty
 * graphic, fills it and only then makes it the held one. The dialog filter is built from the same
 * list, so a format added with RegisterFileFormat can be opened and appears in the filter as well.
 */
#include "platform/vcl/Picture.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/JPEGImage.h"
#include "platform/vcl/QtImage.h"

#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace {

struct TFileFormat {
    QString Extension;
    QString Description;
    TGraphicFactory Create;
};

std::vector<TFileFormat>& FileFormats()
{
    // Filled on the first call, so a registration made during another file's static initialisation
    // already finds the built-in formats.
    static std::vector<TFileFormat> formats = [] {
        const TGraphicFactory bitmap = [] { return std::make_unique<TBitmap>(); };
        const TGraphicFactory jpeg = [] { return std::make_unique<TJPEGImage>(); };
        const TGraphicFactory gif = [] { return std::make_unique<TQtImage>("gif"); };
        const TGraphicFactory tiff = [] { return std::make_unique<TQtImage>("tiff"); };
        return std::vector<TFileFormat>{
            {QStringLiteral("bmp"), QStringLiteral("Bitmaps"), bitmap},
            {QStringLiteral("jpg"), QStringLiteral("JPEG-Grafikdatei"), jpeg},
            {QStringLiteral("jpeg"), QStringLiteral("JPEG-Grafikdatei"), jpeg},
            {QStringLiteral("gif"), QStringLiteral("GIF-Grafikdatei"), gif},
            {QStringLiteral("tif"), QStringLiteral("TIFF-Grafikdatei"), tiff},
            {QStringLiteral("tiff"), QStringLiteral("TIFF-Grafikdatei"), tiff},
        };
    }();
    return formats;
}

// The result points into the vector, so it must not be kept across a registration: push_back may
// move the entries.
TFileFormat* FindFormat(const QString& extension)
{
    for (TFileFormat& format : FileFormats()) {
        if (format.Extension.compare(extension, Qt::CaseInsensitive) == 0) {
            return &format;
        }
    }
    return nullptr;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(const TGraphic* graphic)
{
    // The clone is finished before the old graphic is released, so passing the picture's own
    // graphic works.
    FGraphic = graphic ? graphic->Clone() : nullptr;
}

TBitmap& TPicture::Bitmap()
{
    auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get());
    if (!bitmap) {
        auto fresh = std::make_unique<TBitmap>();
        // Taken before the move, which leaves fresh empty. The reference returned ends with the
        // held graphic, that is at the next SetGraphic or successful LoadFromFile.
        bitmap = fresh.get();
        FGraphic = std::move(fresh);
    }
    return *bitmap;
}

void TPicture::LoadFromFile(const QString& fileName)
{
    std::unique_ptr<TGraphic> graphic = CreateGraphicForFile(fileName);
    if (!graphic) {
        throw EInvalidGraphic(
            Format(QStringLiteral("Unbekannte Bilddatei-Erweiterung (.%s)"), {QFileInfo(fileName).suffix()}));
    }
    // Loads into the new object first; if this throws, FGraphic has not been touched.
    graphic->LoadFromFile(fileName);
    FGraphic = std::move(graphic);
}

void TPicture::SaveToFile(const QString& fileName)
{
    if (FGraphic) {
        FGraphic->SaveToFile(fileName);
    }
}

void TPicture::RegisterFileFormat(const QString& extension, const QString& description,
                                  const TGraphicFactory& factory)
{
    // A known extension is overwritten in place and keeps its position in the dialog filter; a new
    // one goes to the end.
    if (TFileFormat* format = FindFormat(extension)) {
        *format = TFileFormat{extension.toLower(), description, factory};
    } else {
        FileFormats().push_back(TFileFormat{extension.toLower(), description, factory});
    }
}

std::unique_ptr<TGraphic> TPicture::CreateGraphicForFile(const QString& fileName)
{
    const TFileFormat* format = FindFormat(QFileInfo(fileName).suffix());
    return format ? format->Create() : nullptr;
}

QString TPicture::GraphicFilter(const std::function<bool(const TGraphic&)>& accept)
{
    QStringList entries;
    QStringList masks;
    for (const TFileFormat& format : FileFormats()) {
        // Accept judges an object, not an entry, so each format's factory is run for a throwaway
        // graphic. With a filter function given, a factory must therefore not return nullptr.
        if (accept && !accept(*format.Create())) {
            continue;
        }
        const QString mask = QStringLiteral("*.") + format.Extension;
        entries << Format(QStringLiteral("%s (%s)|%s"), {format.Description, mask, mask});
        masks << mask;
    }
    QString filter = entries.join(QLatin1Char('|'));
    // With a single format the combined entry would only repeat it, and with none accepted the
    // filter stays empty.
    if (masks.size() > 1) {
        const QString all = masks.join(QLatin1Char(';'));
        filter = Format(QStringLiteral("Alle (%s)|%s|"), {all, all}) + filter;
    }
    return filter;
}
