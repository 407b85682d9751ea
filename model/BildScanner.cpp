#include "model/BildScanner.h"

#include "model/Bild.h"

#include <QCoreApplication>

#include <memory>

namespace {

std::unique_ptr<TTwain32>& TwainObject()
{
    static std::unique_ptr<TTwain32> twain;
    return twain;
}

// The scanner closes its source and SANE while the application object still exists.
void FreeTwain()
{
    TwainObject().reset();
}

}  // namespace

TTwain32* Twain()
{
    return TwainObject().get();
}

void CreateTwain(const TSaneEntries& entries)
{
    TwainObject().reset();
    TwainObject() = std::make_unique<TTwain32>(QCoreApplication::applicationName(), entries);
    static const bool routine = (qAddPostRoutine(FreeTwain), true);
    Q_UNUSED(routine);
}

QString ScannerDatei()
{
    return QStringLiteral("(über Scanner/Twain)");
}

TBildScan::TBildScan(TTwain32& twain, TBild& bild, TDoneEvent onDone)
    : FTwain(twain), FBild(bild), FOnDone(std::move(onDone))
{
}

TBildScan::~TBildScan()
{
    FTwain.OnImageAcquired = nullptr;
    FTwain.OnSourceClosed = nullptr;
    if (FRunning) {
        FTwain.CancelAcquire();
        // The source closes when its answer comes through the event loop;
        // without this object nobody waits for it.
        QCoreApplication::sendPostedEvents();
    }
}

bool TBildScan::Start()
{
    if (FRunning || !FTwain.IsDSMLoaded() || FTwain.GetSourceIndex() < 0) {
        return false;
    }
    FTwain.OnImageAcquired = [this](TTwain32&) { ImageAcquired(); };
    FTwain.OnSourceClosed = [this](TTwain32&) { Finish(false); };
    FRunning = true;
    bool started = false;
    try {
        started = FTwain.Acquire(FBitmap) || FTwain.SourceEnabled();
    } catch (...) {
        FRunning = false;
        throw;
    }
    FRunning = FRunning && FTwain.SourceEnabled();
    return started;
}

void TBildScan::Cancel()
{
    if (FRunning) {
        FTwain.CancelAcquire();
    }
}

void TBildScan::ImageAcquired()
{
    // The picture keeps its settings and takes the image as a whole picture
    // of its own; it stays as it was when the image cannot be stored.
    TBild scanned;
    scanned.Assign(FBild);
    scanned.Quelle = bqDatei;
    scanned.AufnNr = 0;
    scanned.BildNr = 0;
    scanned.Komplett = true;
    scanned.Eingebettet = true;
    scanned.Crop = TRect{0, 0, FBitmap.Width(), FBitmap.Height()};
    const bool stored = scanned.SetBitmap(FBitmap);
    if (stored) {
        scanned.Pfad.clear();
        scanned.Datei = ScannerDatei();
        FBild.Assign(scanned);
    }
    Finish(stored);
}

void TBildScan::Finish(bool acquired)
{
    FRunning = false;
    if (FOnDone) {
        FOnDone(acquired);
    }
}
