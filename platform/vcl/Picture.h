#pragma once

// TPicture: holds one picture of any class, and the process-wide registry
// that opens a picture file by its extension. Bitmaps ("bmp"), JPEG
// pictures ("jpg", "jpeg") and the pictures of Qt's plugins ("gif", "tif",
// "tiff") are registered from the start; the library registers its own
// classes (PNG, ZGF) with RegisterFileFormat.

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Graphic.h"

#include <QString>

#include <functional>
#include <memory>

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The picture held, or nullptr.
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Holds a copy of Graphic (of its class); nullptr empties the picture.
    void SetGraphic(const TGraphic* graphic);
    // The picture as a bitmap; a picture of another class (or none) is
    // replaced by an empty bitmap first, as the class library did.
    TBitmap& Bitmap();

    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Opens the file with the class registered for its extension (any case).
    // EInvalidGraphic "Unbekannte Bilddatei-Erweiterung (.%s)" for another
    // extension; a file that cannot be read raises its class's error. Either
    // way the picture stays as it was.
    void LoadFromFile(const QString& fileName);
    // Writes the picture in its own class's format; nothing for an empty picture.
    void SaveToFile(const QString& fileName);

    void Assign(const TPicture& source) { SetGraphic(source.Graphic()); }

    // Registers (or replaces) the class of an extension (without dot).
    static void RegisterFileFormat(const QString& extension, const QString& description,
                                   const TGraphicFactory& factory);
    // A new, empty picture of the class registered for the file's
    // extension; nullptr when none is.
    static std::unique_ptr<TGraphic> CreateGraphicForFile(const QString& fileName);
    // The file-dialog filter of every registered format for which Accept
    // is true (all when it is empty): "Alle (*.a;*.b)|*.a;*.b|" before the
    // entries "Description (*.ext)|*.ext" when there is more than one.
    static QString GraphicFilter(const std::function<bool(const TGraphic&)>& accept = {});
    // The filter of the formats whose classes derive from T.
    template <class T>
    static QString GraphicFilter()
    {
        return GraphicFilter([](const TGraphic& g) { return dynamic_cast<const T*>(&g) != nullptr; });
    }

private:
    std::unique_ptr<TGraphic> FGraphic;
};
