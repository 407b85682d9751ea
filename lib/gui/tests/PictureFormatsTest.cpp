/*
 * Writes one small bitmap as PNG and as ZGF, then loads both through TPicture, which must pick the
 * graphic class from the file name. A single lime pixel is followed through both formats.
 */
#include "lib/gui/PNGImage.h"
#include "lib/gui/PictureFormats.h"
#include "lib/gui/ZGFImage.h"
#include "platform/vcl/Picture.h"
#include "tests/common/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFormats, PngAndZgfOpenByName)
{
    RegisterPictureFormats();
    RegisterPictureFormats();  // once is enough; twice changes nothing
    EXPECT_EQ(TPicture::GraphicFilter<TBitmap>(),
              QStringLiteral("Alle (*.bmp;*.png;*.zgf)|*.bmp;*.png;*.zgf|Bitmaps (*.bmp)|*.bmp|"
                             "Portable Network Graphics (*.png)|*.png|Zorbel's Grafik Format (*.zgf)|*.zgf"));

    const QString folder = TestEnvironment::makeTempDir();
    TPNGImage png;
    png.SetSize(4, 3);
    png.SetPixelColor(1, 1, clLime);
    // Upper case on purpose: the filter lists *.png, so the lookup has to ignore case.
    png.SaveToFile(folder + "/a.PNG");
    TZGFImage zgf;
    zgf.Assign(png);
    zgf.SetInfoText(QStringLiteral("Muster"));
    zgf.SaveToFile(folder + "/b.zgf");

    TPicture picture;
    picture.LoadFromFile(folder + "/a.PNG");
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TPNGImage"));
    EXPECT_EQ(picture.Bitmap().PixelColor(1, 1), clLime);
    picture.LoadFromFile(folder + "/b.zgf");
    // Fatal if it fails, because the static_cast below is valid only for a real TZGFImage.
    ASSERT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TZGFImage"));
    EXPECT_EQ(static_cast<TZGFImage*>(picture.Graphic())->InfoText(), QStringLiteral("Muster"));
    EXPECT_EQ(picture.Bitmap().PixelColor(1, 1), clLime);
}

}  // namespace
