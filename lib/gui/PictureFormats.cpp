/*
 * Gives the picture registry an extension, a description and a factory for both picture classes;
 * the factory makes a new, empty picture object whenever it is called.
 */
#include "lib/gui/PictureFormats.h"

#include "lib/gui/PNGImage.h"
#include "lib/gui/ZGFImage.h"
#include "platform/vcl/Picture.h"

void RegisterPictureFormats()
{
    TPicture::RegisterFileFormat(QStringLiteral("png"), QStringLiteral("Portable Network Graphics"),
                                 [] { return std::make_unique<TPNGImage>(); });
    TPicture::RegisterFileFormat(QStringLiteral("zgf"), QStringLiteral("Zorbel's Grafik Format"),
                                 [] { return std::make_unique<TZGFImage>(); });
}
