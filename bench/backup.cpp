// Backing up and restoring a data folder of 500 files (200 MB: layouts and
// JPEG pictures) as the program does it: the identity file, the options and
// the data files into one archive beside its target, and the data files
// back into the standard folders. Backups at each compression choice of the
// dialog (0 none, 1 fastest, 2 the default and the automatic backup's, 3
// maximum); the goal is at least 50 MB/s each way on one core with the
// choice the automatic backup uses. BACKUP_BENCH_MB makes the folder smaller.

#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "lib/widgets/ModalRun.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "shell/DlgDatensicherung.h"
#include "shell/Optionen.h"
#include "shell/StdFolders.h"

#include "bench/BenchMain.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kFiles = 500;

qint64 TotalBytes()
{
    const char* mb = std::getenv("BACKUP_BENCH_MB");
    return qint64(mb != nullptr ? std::max(1, std::atoi(mb)) : 200) * 1024 * 1024;
}

// A photograph-like picture (smooth gradients with grain) as JPEG at quality 90,
// grown to a little over Size by its edge length.
QByteArray JpegOfSize(qint64 size, quint32 seed)
{
    QByteArray bytes;
    for (int edge = 256; bytes.size() < size && edge < 8192; edge = edge * 21 / 20) {
        QImage image(edge, edge * 3 / 4, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = int(seed >> 26);  // 0 to 63, as the noise of a camera
                line[x] = qRgb(std::min(255, x * 160 / edge + grain), std::min(255, y * 200 / edge + grain),
                               std::min(255, 96 + grain * 2));
            }
        }
        QByteArray encoded;
        {
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG", 90);
        }
        bytes = encoded;
    }
    return bytes;
}

// Lines of a layout's strings and numbers, as layout files hold them.
QByteArray LayoutLike(qint64 size, quint32 seed)
{
    static const char* const words[] = {"TFeldText",        "Titel",   "Darsteller",     "Arial",
                                        "Rahmen",           "Hülle",   "VHS-Plastikbox", "Einleger",
                                        "\x01\x02\x00\x10", "\xFF\x01"};
    QByteArray bytes = "@@ZKX-KXL@@";
    while (bytes.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        bytes += words[(seed >> 16) % std::size(words)];
        bytes += char(seed & 0x3F);
    }
    bytes.truncate(size);
    return bytes;
}

class TBackupFixture {
public:
    TBackupFixture()
    {
        for (const char* variable :
             {"ZKX_APPDATA", "ZKX_LOCAL_APPDATA", "ZKX_DOCUMENTS", "ZKX_COMMON_DATA"}) {
            setenv(variable, QFile::encodeName(FHome.filePath(QLatin1String(variable))).constData(), 1);
        }
        setenv("ZKX_REGISTRY_DIR", QFile::encodeName(FHome.filePath(QStringLiteral("Registry"))).constData(),
               1);
        InitBasics();
        InitMyRegistry();
        ResetMediaContext();
        ResetOptionen();
        ResetDocumentState();
        InitOptionen();
        OpenOptionsFile(MediaContext().Produkt.gOptionsFile);
        Optionen().gRootPath = FHome.filePath(QStringLiteral("Daten-Root")) + QLatin1Char('/');
        // A new root: the start-up check asks for it in the data-folder
        // dialog, which is confirmed with the root it proposes.
        SetModalAnswerer([](QDialog& form) {
            form.findChild<QAbstractButton*>(QStringLiteral("BtnOK"))->click();
            return form.result();
        });
        CheckStdFolders(nullptr);
        SetModalAnswerer(nullptr);
        for (const QString& folder :
             {StdFolders().gLayoutPfad, DocState().gBilderPfad, MediaContext().Shell.gKassPfad}) {
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                QFile::remove(folder + name);  // the sample files
            }
        }
        // A quarter of the files are layouts, the rest pictures of four sizes.
        const qint64 average = TotalBytes() / kFiles;
        qint64 layoutBytes = 0;
        for (int i = 0; i < kFiles; i += 4) {
            layoutBytes += Write(StdFolders().gLayoutPfad + QStringLiteral("Layout%1.kxl").arg(i),
                                 LayoutLike(average / 2 + (average * (i % 7)) / 6, i));
        }
        const qint64 pictureAverage = (TotalBytes() - layoutBytes) / (kFiles - kFiles / 4);
        QByteArray pictures[4];
        for (int k = 0; k < 4; ++k) {
            pictures[k] = JpegOfSize(pictureAverage * (7 + 2 * k) / 10, 17u + k);
        }
        for (int i = 0; i < kFiles; ++i) {
            if (i % 4 != 0) {
                Write(DocState().gBilderPfad + QStringLiteral("Bild%1.jpg").arg(i), pictures[i % 4]);
            }
        }
    }

    QString Target() const { return FHome.filePath(QStringLiteral("Sicherung.ZKX")); }
    qint64 Bytes() const { return FBytes; }

private:
    qint64 Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        FBytes += bytes.size();
        return bytes.size();
    }

    QTemporaryDir FHome;
    qint64 FBytes = 0;
};

TBackupFixture& Fixture()
{
    static TBackupFixture fixture;
    return fixture;
}

void BM_Backup(benchmark::State& state)
{
    TBackupFixture& f = Fixture();
    TDlgDatensicherung dialog(nullptr);
    for (auto _ : state) {
        if (!dialog.DoBackup(f.Target(), f.Target(), static_cast<int>(state.range(0)))) {
            state.SkipWithError("the backup failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
    state.counters["ratio_percent"] = 100.0 * double(QFileInfo(f.Target()).size()) / double(f.Bytes());
}

void BM_Restore(benchmark::State& state)
{
    TBackupFixture& f = Fixture();
    TDlgDatensicherung dialog(nullptr);
    if (!QFile::exists(f.Target())) {
        dialog.DoBackup(f.Target(), f.Target(), 2);
    }
    Datensicherung().gRestoreDataFolder = Optionen().gRootPath;
    Datensicherung().gRestorePathLevels = 1;
    for (auto _ : state) {
        if (!dialog.DoRestore(f.Target(), true, false)) {
            state.SkipWithError("the restore failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
}

}  // namespace

BENCHMARK(BM_Backup)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_Restore)->Unit(benchmark::kSecond)->Iterations(3);
