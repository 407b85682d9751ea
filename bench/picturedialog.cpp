// Opening the picture dialog on a picture holding a 2000 x 1500 JPEG and
// leaving it with "Verwerfen": decoding the picture for the dialog, its
// working bitmap and its views should take under 300 ms. The first open
// also makes the form; every further one reuses it, as in the program. The
// wall time of each open and close is the iteration time.

#include "bench/BenchMain.h"
#include "dialogs/DlgBilder.h"
#include "lib/widgets/ModalRun.h"
#include "media/MediaContext.h"
#include "model/Bild.h"
#include "model/DocumentState.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/JPEGImage.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// A picture with some detail, so that the JPEG is of a usual size.
QByteArray PictureJpeg()
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < 1500; y += 50) {
        for (int x = 0; x < 2000; x += 50) {
            painter.fillRect(x, y, 50, 50, QColor((x / 8) % 256, (y / 6) % 256, ((x + y) / 14) % 256));
        }
    }
    painter.end();
    TBitmap bitmap;
    bitmap.FromQImage(image);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    return jpeg.Data();
}

void BM_PictureDialogOpenClose(benchmark::State& state)
{
    ResetMediaContext();
    ResetDocumentState();
    TBild bild;
    TMemoryStream data(PictureJpeg());
    bild.Daten.LoadFromStream(data);
    bild.UpdateBitmap();
    SetModalAnswerer([](QDialog& form) {
        form.show();
        static_cast<TDlgBilder&>(form).BtnVerwerfen->click();
        return form.result();
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(TDlgBilder::Execute(bild, true, false));
    }
    SetModalAnswerer(nullptr);
    ResetDocumentState();
}

}  // namespace

// The first iteration is the first open of the run.
BENCHMARK(BM_PictureDialogOpenClose)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("first_open");
BENCHMARK(BM_PictureDialogOpenClose)->Unit(benchmark::kMillisecond)->Iterations(10)->Name("open_close");
