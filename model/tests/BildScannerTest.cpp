/*
 * Runs picture scans against SANE's test backend and checks what ends up in the picture field. A
 * scan goes on after Start returns and reports through a callback, so the tests pump the Qt event
 * loop with RunUntil until the callback has set a flag. They cover a finished scan, one cancelled
 * midway and a library whose start fails.
 */
#include "ModelFixture.h"
#include "TestPictures.h"

#include "model/BildScanner.h"
#include "model/FeldBild.h"
#include "platform/twain/tests/SaneTestBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <optional>

namespace {

// Pumps events in slices of up to 20 ms until done holds or the time is up. The condition is asked
// once more at the end, so one that comes true in the last slice still counts.
bool RunUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

SANE_Status FailingInit(SANE_Int*, SANE_Auth_Callback)
{
    return SANE_STATUS_IO_ERROR;
}

// A picture field and the scanner on SANE's test backend; scans of
// 20 x 30 mm (100 x 150 pixels at 127 dots per inch).
class BildScannerTest : public ModelFixture {
protected:
    void Scanner(const QStringList& testConf = {})
    {
        // The backend is configured before the scanner object is created, with a single device to
        // match the one source expected below. Further lines in testConf are added to its
        // configuration.
        Backend.emplace(QStringList{QStringLiteral("number_of_devices 1")} + testConf);
        CreateTwain();
        ASSERT_EQ(Twain()->GetSources().size(), 1);
        TW_SCANSETTINGS& s = Twain()->ScanSettings;
        s.PixelType = TWPT_RGB;
        s.Width = 20;
        s.Height = 30;
    }

    TFeldBild Feld{nullptr, 0, 0, nullptr};
    std::optional<TSaneTestBackend> Backend;
};

TEST_F(BildScannerTest, ScanIntoAPictureField)
{
    Scanner();
    struct Case {
        int Resolution, Width, Height;
    };
    // At 25.4 mm to the inch, 127 dots per inch are 5 pixels per mm and 254 are 10, so 20 x 30 mm
    // give 100 x 150 and 200 x 300 pixels.
    for (const Case c : {Case{127, 100, 150}, Case{254, 200, 300}}) {
        Twain()->ScanSettings.Resolution = c.Resolution;
        // The optional tells a callback that has not come yet from one that reported false.
        std::optional<bool> done;
        TBildScan scan(*Twain(), *Feld.Bild, [&](bool acquired) { done = acquired; });
        ASSERT_TRUE(scan.Start());
        EXPECT_TRUE(scan.Running());
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
        EXPECT_TRUE(*done);
        EXPECT_FALSE(scan.Running());
        EXPECT_EQ(Feld.Bild->Bitmap.Width(), c.Width);
        EXPECT_EQ(Feld.Bild->Bitmap.Height(), c.Height);
        EXPECT_EQ(Feld.Bild->Datei, QStringLiteral("(über Scanner/Twain)"));
        EXPECT_TRUE(Feld.Bild->Pfad.isEmpty());
        EXPECT_TRUE(Feld.Bild->Eingebettet);
        EXPECT_EQ(Feld.Bild->Quelle, bqDatei);
        EXPECT_TRUE(Feld.Bild->Daten.Bytes().startsWith("\xFF\xD8"));  // held as JPEG
    }
}

// Cancelled midway, the scan leaves an empty picture empty and an old one as it was.
TEST_F(BildScannerTest, CancelledScanChangesNothing)
{
    // One byte per read makes the scan slow enough to be caught running: 100 x 150 pixels at three
    // bytes each are 45000 bytes.
    Scanner({QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 1")});
    Twain()->ScanSettings.Resolution = 127;
    const QByteArray old = JpegBytes(*SolidBitmap(8, 6, QColor(0, 160, 0)));
    for (const bool withOld : {false, true}) {
        // Each pass has its own field, so the empty case and the one with an old picture do not
        // affect each other.
        TFeldBild feld(nullptr, 0, 0, nullptr);
        if (withOld) {
            TMemoryStream data(old);
            feld.Bild->Daten.LoadFromStream(data);
            feld.Bild->Datei = QStringLiteral("alt.jpg");
            feld.Bild->Pfad = QStringLiteral("/bilder/");
            feld.Bild->UpdateBitmap();
        }
        std::optional<bool> done;
        TBildScan scan(*Twain(), *feld.Bild, [&](bool acquired) { done = acquired; });
        ASSERT_TRUE(scan.Start());
        // The condition never holds, so this just lets the scan run for about 30 ms before it is
        // cancelled.
        RunUntil([] { return false; }, 30);
        ASSERT_FALSE(done.has_value()) << "still scanning";
        scan.Cancel();
        // Cancel does not have to report at once, so the events are pumped until the callback
        // comes.
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
        EXPECT_FALSE(*done);
        EXPECT_EQ(feld.Bild->Datei, withOld ? QStringLiteral("alt.jpg") : QString());
        EXPECT_EQ(feld.Bild->Pfad, withOld ? QStringLiteral("/bilder/") : QString());
        EXPECT_EQ(feld.Bild->Daten.Bytes(), withOld ? old : QByteArray());
        EXPECT_EQ(feld.Bild->Bitmap.Width(), withOld ? 8 : 0);
        // The source must be closed again, or the next pass could not open it afresh.
        EXPECT_FALSE(Twain()->SourceOpen());
    }
}

// A scanner library that does not start: the scanner exists, without
// source manager, and no scan starts.
TEST_F(BildScannerTest, BrokenScannerLibrary)
{
    // The entries are a copy of the real library's with Init alone replaced, so the failure comes
    // from the very first step.
    TSaneEntries failing = SaneLibrary();
    failing.Init = FailingInit;
    ASSERT_NO_THROW(CreateTwain(failing));
    ASSERT_NE(Twain(), nullptr);
    EXPECT_FALSE(Twain()->IsDSMLoaded());
    bool called = false;
    TBildScan scan(*Twain(), *Feld.Bild, [&](bool) { called = true; });
    EXPECT_FALSE(scan.Start());
    // The false from Start is the whole report, and the callback stays silent.
    EXPECT_FALSE(called);
    EXPECT_TRUE(Feld.Bild->IsEmpty());
}

}  // namespace
