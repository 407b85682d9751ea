// Decoding and encoding a 3000 x 2000 picture as PNG and as JPEG; our PNG
// decoding side by side with Qt's own PNG reader on the same file. Ours
// must reach at least half Qt's speed: BM_PngDecodeOursAgainstQt reports
// the ratio of Qt's time to ours ("speed_vs_qt", at least 0.5).

#include "bench/BenchMain.h"
#include "lib/gui/PNGImage.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/JPEGImage.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace {

constexpr int Width = 3000;
constexpr int Height = 2000;

// A photograph-like picture: smooth colour gradients with a little noise.
const TBitmap& Photo()
{
    static const auto photo = [] {
        auto picture = std::make_unique<TBitmap>();
        TBitmap& b = *picture;
        b.SetSize(Width, Height);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> noise(-6, 6);
        for (int y = 0; y < Height; ++y) {
            quint8* row = b.ScanLine(y);
            for (int x = 0; x < Width; ++x) {
                const auto clamp = [](int v) { return static_cast<quint8>(std::clamp(v, 0, 255)); };
                row[3 * x] = clamp(x * 255 / Width + noise(random));
                row[3 * x + 1] = clamp(y * 255 / Height + noise(random));
                row[3 * x + 2] = clamp(128 + (x - y) / 40 + noise(random));
            }
        }
        return picture;
    }();
    return *photo;
}

// The picture as Qt writes it (libpng, its own filter choice): the file both readers decode.
const QByteArray& QtPngFile()
{
    static const QByteArray file = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Photo().ToQImage().save(&buffer, "PNG");
        return bytes;
    }();
    return file;
}

const QByteArray& JpegFile()
{
    static const QByteArray file = [] {
        TJPEGImage jpeg;
        jpeg.Assign(Photo());
        return jpeg.Data();
    }();
    return file;
}

double DecodeOurs(const QByteArray& file)
{
    const auto start = std::chrono::steady_clock::now();
    TMemoryStream stream(file);
    TPNGImage png;
    png.LoadFromStream(stream);
    benchmark::DoNotOptimize(png.ScanLine(Height - 1));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DecodeQt(const QByteArray& file)
{
    const auto start = std::chrono::steady_clock::now();
    const QImage image = QImage::fromData(file, "PNG");
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PngDecodeOurs(benchmark::State& state)
{
    QtPngFile();  // made before the timing
    for (auto _ : state) {
        DecodeOurs(QtPngFile());
    }
    state.SetBytesProcessed(state.iterations() * QtPngFile().size());
}

void BM_PngDecodeQt(benchmark::State& state)
{
    QtPngFile();
    for (auto _ : state) {
        DecodeQt(QtPngFile());
    }
    state.SetBytesProcessed(state.iterations() * QtPngFile().size());
}

// Both readers in turn on the same file, so that both see the same machine load.
void BM_PngDecodeOursAgainstQt(benchmark::State& state)
{
    QtPngFile();
    double ours = 0;
    double qt = 0;
    for (auto _ : state) {
        ours += DecodeOurs(QtPngFile());
        qt += DecodeQt(QtPngFile());
    }
    state.counters["speed_vs_qt"] = qt / ours;
}

void BM_PngEncode(benchmark::State& state)
{
    TPNGImage png;
    png.Assign(Photo());
    for (auto _ : state) {
        TMemoryStream stream;
        png.SaveToStream(stream);
        state.counters["file_mb"] = static_cast<double>(stream.Size()) / 1e6;
    }
}

void BM_JpegDecode(benchmark::State& state)
{
    JpegFile();
    for (auto _ : state) {
        TMemoryStream stream(JpegFile());
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        benchmark::DoNotOptimize(jpeg.Bitmap().ScanLine(Height - 1));
    }
}

void BM_JpegEncode(benchmark::State& state)
{
    Photo();
    for (auto _ : state) {
        TJPEGImage jpeg;
        jpeg.Assign(Photo());
        jpeg.Compress();
        state.counters["file_mb"] = static_cast<double>(jpeg.Data().size()) / 1e6;
    }
}

}  // namespace

BENCHMARK(BM_PngDecodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeQt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeOursAgainstQt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);
