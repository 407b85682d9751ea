/*
 * Runs TTwain32 against SANE's test backend. A scan starts with Acquire, and the picture arrives
 * later through the event loop, so the tests turn the loop until a callback or an error reports
 * the end. OnImageAcquired stands for a finished picture, OnSourceClosed for a cancelled scan, and
 * a failed transfer raises ETwainError out of ProcessEvent. Replaced library entries produce
 * failures at chosen points. Helper tests cover the condition texts and packed bitmaps.
 */
#include "lib/gui/TwainStuff.h"

#include "platform/twain/PackedDib.h"
#include "platform/twain/tests/SaneTestBackend.h"
#include "platform/vcl/Bitmap.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <functional>

namespace {

// Runs the event loop until Done holds or five seconds have passed.
bool RunUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        // Each turn handles events for at most 20 ms, and the short sleep keeps the wait from
        // spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    // Asked once more at the end, so a timeout gives false unless the condition has just come
    // true.
    return done();
}

// Stands for the application's handler of the event loop: it hands events
// to the scanner first and keeps the error a scan raised.
class TLoopGuard : public QObject {
public:
    explicit TLoopGuard(TTwain32& twain) : FTwain(twain)
    {
        // A filter on the application object sees the events of the objects in its thread, so the
        // scanner's events pass through here whoever receives them.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TLoopGuard() override { QCoreApplication::instance()->removeEventFilter(this); }
    QString Error;

protected:
    // The exception is caught here because it must not travel on through Qt's event loop. The
    // event that raised it counts as handled.
    bool eventFilter(QObject*, QEvent* event) override
    {
        try {
            return FTwain.ProcessEvent(*event);
        } catch (const ETwainError& e) {
            Error = e.Message();
            return true;
        }
    }

private:
    TTwain32& FTwain;
};

SANE_Status FailingInit(SANE_Int*, SANE_Auth_Callback)
{
    return SANE_STATUS_IO_ERROR;
}

// The test backend's reads until 1000 bytes have come, then a device failure.
// (The backend's own failing reads stop its reader thread at random points,
// which can hang the thread; here the reader has long done its work.)
int gBytesBeforeFailure = 0;

SANE_Status FailingRead(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
    if (gBytesBeforeFailure <= 0) {
        *length = 0;
        return SANE_STATUS_IO_ERROR;
    }
    // The request is cut to what is left, so the allowance ends at zero exactly and the next call
    // fails.
    const SANE_Status status = sane_read(handle, data, std::min(maxLength, gBytesBeforeFailure), length);
    gBytesBeforeFailure -= *length;
    return status;
}

// A scan of the test backend at Resolution over 20 x 30 mm (100 x 150
// pixels at 127 dots per inch).
TW_SCANSETTINGS Area(quint16 pixelType, int resolution)
{
    TW_SCANSETTINGS settings;
    settings.PixelType = pixelType;
    settings.Resolution = resolution;
    settings.Left = 10;
    settings.Top = 10;
    settings.Width = 20;
    settings.Height = 30;
    return settings;
}

// What a scan left behind.
struct TScanEnd {
    // A finished scan raises Acquired alone and a cancelled one Closed alone; after a failed
    // transfer both stay at zero.
    int Acquired = 0;
    int Closed = 0;
};

void Watch(TTwain32& twain, TScanEnd& end)
{
    // The callbacks keep a reference to the counters, which must exist as long as a scan can still
    // report.
    twain.OnImageAcquired = [&end](TTwain32&) { ++end.Acquired; };
    twain.OnSourceClosed = [&end](TTwain32&) { ++end.Closed; };
}

}  // namespace

TEST(TwainStuff, ConditionTexts)
{
    EXPECT_EQ(ConditionText(0), QStringLiteral("Operation worked."));
    EXPECT_EQ(ConditionText(1), QStringLiteral("General failure. Unload Source immediately."));
    EXPECT_EQ(ConditionText(5),
              QStringLiteral("Source or Source Manager reported an error to the\r"
                             "user and handled the error; no application action required."));
    EXPECT_EQ(ConditionText(11),
              QStringLiteral("Illegal operation for current Source Manager\rSource state."));
    EXPECT_EQ(ConditionText(15), QStringLiteral("Capability has dependencies on other capabilities and \r"
                                                "cannot be operated upon at this time."));
    EXPECT_EQ(ConditionText(20), QStringLiteral("Transfer failed because of a feeder error"));
    EXPECT_EQ(ConditionText(21), ConditionText(20));
    // Codes without a text are shown as four hexadecimal digits, padded with zeros.
    EXPECT_EQ(ConditionText(7), QStringLiteral("Unknown Condition 0007"));
    EXPECT_EQ(ConditionText(0x1234), QStringLiteral("Unknown Condition 1234"));
}

TEST(TwainStuff, ColourTableOfAPackedBitmap)
{
    // Builds just the header fields that matter here. A size of 12 marks the old core header, with
    // the bit depth at offset 10; the 40 byte header has it at 14 and the number of used colours
    // at 32.
    const auto header = [](int size, int bits, quint32 used) {
        QByteArray dib(40, '\0');
        qToLittleEndian<quint32>(size, dib.data());
        if (size == 12) {
            qToLittleEndian<quint16>(bits, dib.data() + 10);
        } else {
            qToLittleEndian<quint16>(bits, dib.data() + 14);
            qToLittleEndian<quint32>(used, dib.data() + 32);
        }
        return dib;
    };
    // With no used count the table is full, two to the power of the depth: 256 for 8 bits, 16 for
    // 4, 2 for 1. At 24 bits there is no table, and a given count such as 17 wins over the depth.
    EXPECT_EQ(DibColorCount(header(40, 8, 0)), 256);
    EXPECT_EQ(DibColorCount(header(40, 24, 0)), 0);
    EXPECT_EQ(DibColorCount(header(40, 1, 0)), 2);
    EXPECT_EQ(DibColorCount(header(40, 8, 17)), 17);
    EXPECT_EQ(DibColorCount(header(12, 4, 0)), 16);
    EXPECT_EQ(DibColorCount(header(12, 24, 0)), 0);
}

TEST(TwainStuff, PackedBitmapReadsTopRowFirst)
{
    SANE_Parameters params{};
    params.format = SANE_FRAME_GRAY;
    params.depth = 8;
    params.pixels_per_line = 2;
    params.bytes_per_line = 2;
    TBitmap bitmap;
    // Two bytes a line make the four bytes two rows, 00 40 above FF 80. The length is given
    // because the data starts with a zero byte, where a plain string would end.
    ASSERT_TRUE(ReadPackedDib(MakePackedDib(params, QByteArray("\x00\x40\xFF\x80", 4), 100), bitmap));
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap.PixelColor(0, 0), TColor{0x000000});
    EXPECT_EQ(bitmap.PixelColor(1, 0), TColor{0x404040});
    EXPECT_EQ(bitmap.PixelColor(0, 1), TColor{0xFFFFFF});
    // Eight bytes cannot hold a header, so reading is refused.
    EXPECT_FALSE(ReadPackedDib(QByteArray(8, '\0'), bitmap));
}

TEST(TwainStuff, IdentityOfTheProgram)
{
    const TSaneTestBackend backend;
    const TTwain32 twain(QStringLiteral("Ein Programmname, der länger als zweiunddreißig Zeichen ist"));
    const TW_IDENTITY& id = twain.AppIdentity();
    // TWAIN's name field takes 32 characters, and the name is cut right after the 32nd.
    EXPECT_EQ(id.ProductName, QStringLiteral("Ein Programmname, der länger als"));
    EXPECT_EQ(id.Manufacturer, QStringLiteral("Kelmo & Mirta Zorbel"));
    EXPECT_EQ(id.ProductFamily, QStringLiteral("Zorbel's Druckprogramme"));
    EXPECT_EQ(id.Version.Info, QStringLiteral("TwainStuff 1.0"));
    EXPECT_EQ(id.ProtocolMajor, 1);
    EXPECT_EQ(id.ProtocolMinor, 7);
    // Bits 1 and 2 are TWAIN's control and image groups.
    EXPECT_EQ(id.SupportedGroups, 3u);
}

// A library that does not start, or no scanner at all: the object is made,
// there is nothing to choose and no scan starts.
TEST(TwainStuff, NoScannerNeverStopsTheProgram)
{
    // A copy of the entry table with one function replaced; the other entries still lead to the
    // real library.
    TSaneEntries failing = SaneLibrary();
    failing.Init = FailingInit;
    const TSaneTestBackend none({}, false);
    struct Case {
        const char* Name;
        const TSaneEntries& Entries;
        bool Loaded;
    };
    for (const Case& c :
         {Case{"library fails to start", failing, false}, Case{"no devices", SaneLibrary(), true}}) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TTwain32> twain;
        ASSERT_NO_THROW(twain = std::make_unique<TTwain32>(QStringLiteral("ZKX"), c.Entries));
        // A library that starts but finds no device still counts as loaded. The list of sources is
        // empty in both cases, so IsDSMLoaded tells them apart.
        EXPECT_EQ(twain->IsDSMLoaded(), c.Loaded);
        EXPECT_TRUE(twain->GetSources().isEmpty());
        EXPECT_EQ(twain->GetSourceIndex(), -1);
        TBitmap bitmap;
        // The size of 3 x 3 shows afterwards whether the refused scan touched the bitmap.
        bitmap.SetSize(3, 3);
        EXPECT_FALSE(twain->Acquire(bitmap));
        EXPECT_FALSE(twain->SourceOpen());
        EXPECT_FALSE(twain->SourceEnabled());
        EXPECT_EQ(bitmap.Width(), 3);
    }
}

TEST(TwainStuff, SourcesAreAskedAfreshAndChosenByIndex)
{
    auto backend = std::make_unique<TSaneTestBackend>(QStringList{QStringLiteral("number_of_devices 2")});
    TTwain32 twain(QStringLiteral("ZKX"));
    ASSERT_TRUE(twain.IsDSMLoaded());
    EXPECT_EQ(twain.GetSources(), (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1")}));
    EXPECT_EQ(twain.GetSourceIndex(), 0);  // without a named default the first one
    twain.SetSourceIndex(1);
    EXPECT_EQ(twain.GetSourceIndex(), 1);
    EXPECT_EQ(twain.SourceIdentity().ProductName, QStringLiteral("test:1"));
    // The valid indexes are 0 and 1, so both values lie just outside or well outside the range and
    // are ignored.
    for (const int outOfRange : {-5, 2}) {
        twain.SetSourceIndex(outOfRange);
        EXPECT_EQ(twain.GetSourceIndex(), 1);  // the source stays, its index is looked up again
    }
    // Assigning directly would construct the new backend while the old one still exists, so the
    // old one is destroyed first.
    backend.reset();
    backend = std::make_unique<TSaneTestBackend>(QStringList{QStringLiteral("number_of_devices 1")});
    EXPECT_EQ(twain.GetSources(), QStringList{QStringLiteral("test:0")});
    // There is no silent change to the remaining "test:0": the caller sees -1 and has to choose
    // again.
    EXPECT_EQ(twain.GetSourceIndex(), -1);  // the chosen scanner is gone
    // Asking for the sources does not leave the manager open.
    EXPECT_FALSE(twain.ManagerOpen());
}

TEST(TwainStuff, ScanFollowsModeAndResolution)
{
    const TSaneTestBackend backend(
        {QStringLiteral("number_of_devices 1"), QStringLiteral("test-picture \"Color pattern\"")});
    struct Case {
        quint16 PixelType;
        int Resolution;
    };
    for (const Case c :
         {Case{TWPT_GRAY, 127}, Case{TWPT_RGB, 127}, Case{TWPT_RGB, 254}, Case{TWPT_BW, 381}}) {
        SCOPED_TRACE(testing::Message() << "pixel type " << c.PixelType << ", " << c.Resolution << " dpi");
        TTwain32 twain(QStringLiteral("ZKX"));
        ASSERT_EQ(twain.GetSources().size(), 1);
        ASSERT_EQ(twain.GetSourceIndex(), 0);
        TScanEnd end;
        Watch(twain, end);
        twain.ScanSettings = Area(c.PixelType, c.Resolution);
        TBitmap bitmap;
        // Acquire gives false here although the scan has started, so SourceEnabled is what tells a
        // running scan from a refused one. The bitmap is filled later and must live until then.
        EXPECT_FALSE(twain.Acquire(bitmap));  // the picture comes through the event loop
        EXPECT_TRUE(twain.SourceEnabled());
        // Waiting for either callback makes a scan that ends without a picture fail at once
        // instead of after five seconds.
        ASSERT_TRUE(RunUntil([&] { return end.Acquired + end.Closed > 0; }));
        EXPECT_EQ(end.Acquired, 1);
        EXPECT_EQ(end.Closed, 0);
        // 127 dots per inch are 5 per millimetre, so the 20 mm give 100 pixels at 127, 200 at 254
        // and 300 at 381.
        EXPECT_EQ(bitmap.Width(), 100 * c.Resolution / 127);
        EXPECT_EQ(bitmap.Height(), 150 * c.Resolution / 127);
        // Grey and black and white scans also arrive as 24 bit bitmaps.
        EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
        // The manager stays open between scans, the source is closed.
        EXPECT_TRUE(twain.ManagerOpen());
        EXPECT_FALSE(twain.SourceOpen());
        EXPECT_FALSE(twain.SourceEnabled());
    }
}

// The device's failure in the middle of a transfer reaches the event loop
// with the device's own words; the scan is closed and the bitmap untouched.
TEST(TwainStuff, FailedTransferClosesTheScan)
{
    const TSaneTestBackend backend({QStringLiteral("number_of_devices 1")});
    TSaneEntries failing = SaneLibrary();
    failing.Read = FailingRead;
    // The grey scan has 100 x 150 = 15000 bytes, so the failure comes well inside the transfer.
    gBytesBeforeFailure = 1000;
    TTwain32 twain(QStringLiteral("ZKX"), failing);
    twain.GetSources();
    ASSERT_EQ(twain.GetSourceIndex(), 0);
    TScanEnd end;
    Watch(twain, end);
    twain.ScanSettings = Area(TWPT_GRAY, 127);
    TBitmap bitmap;
    twain.Acquire(bitmap);
    // Qt asks the filter installed last first, which is why the guard is made after the scan has
    // started.
    const TLoopGuard guard(twain);  // comes before the scanner's own hook
    ASSERT_TRUE(RunUntil([&] { return !guard.Error.isEmpty(); }));
    // The message has three parts: the failed operation, the text of condition 1 and the library's
    // own words for the I/O error.
    EXPECT_EQ(guard.Error, QStringLiteral("DSM Fehler in Native Transfer:\r"
                                          "General failure. Unload Source immediately.\r"
                                          "Error during device I/O"));
    EXPECT_FALSE(twain.SourceEnabled());
    EXPECT_FALSE(twain.SourceOpen());
    // Neither callback runs after a failure; the exception is the one report of it.
    EXPECT_EQ(end.Acquired + end.Closed, 0);
    EXPECT_TRUE(bitmap.Empty());
    // The next scan starts afresh.
    gBytesBeforeFailure = 1 << 20;
    EXPECT_NO_THROW(twain.Acquire(bitmap));
    EXPECT_TRUE(twain.SourceEnabled());
    ASSERT_TRUE(RunUntil([&] { return end.Acquired > 0; }));
    EXPECT_EQ(bitmap.Width(), 100);
}

TEST(TwainStuff, CancelledScanLeavesTheBitmap)
{
    // One byte a read: the scan takes many turns of the event loop.
    const TSaneTestBackend backend({QStringLiteral("number_of_devices 1"), QStringLiteral("read-limit true"),
                                    QStringLiteral("read-limit-size 1")});
    TTwain32 twain(QStringLiteral("ZKX"));
    twain.GetSources();
    ASSERT_EQ(twain.GetSourceIndex(), 0);
    TScanEnd end;
    Watch(twain, end);
    twain.ScanSettings = Area(TWPT_RGB, 127);  // 45000 bytes
    TBitmap bitmap;
    bitmap.SetSize(7, 5);
    twain.Acquire(bitmap);
    // A condition that never holds turns this into a plain 30 ms run of the loop, enough to get
    // the scan going.
    RunUntil([] { return false; }, 30);
    ASSERT_EQ(end.Acquired + end.Closed, 0);  // still scanning
    twain.CancelAcquire();
    // A cancelled scan is reported through OnSourceClosed, and the state below is checked after
    // that.
    ASSERT_TRUE(RunUntil([&] { return end.Closed > 0; }));
    EXPECT_EQ(end.Acquired, 0);
    // The size set before the scan is still there, so no part of a picture was written.
    EXPECT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_FALSE(twain.SourceOpen());
    EXPECT_FALSE(twain.SourceEnabled());
}

// Events that are not the source's pass on to their receivers.
TEST(TwainStuff, OtherEventsPassTheHook)
{
    const TSaneTestBackend backend({QStringLiteral("number_of_devices 1"), QStringLiteral("read-limit true"),
                                    QStringLiteral("read-limit-size 1")});
    TTwain32 twain(QStringLiteral("ZKX"));
    twain.GetSources();
    ASSERT_EQ(twain.GetSourceIndex(), 0);
    twain.ScanSettings = Area(TWPT_GRAY, 50);
    TBitmap bitmap;
    twain.Acquire(bitmap);
    ASSERT_TRUE(twain.SourceOpen());
    QEvent other(QEvent::User);
    // False means the event was not taken; true would stop its delivery when returned from an
    // event filter.
    EXPECT_FALSE(twain.ProcessEvent(other));
    bool delivered = false;
    QObject receiver;
    // The queued call is posted as an event to the receiver, so it has to pass through the loop
    // while the slow scan is under way.
    QMetaObject::invokeMethod(
        &receiver, [&] { delivered = true; }, Qt::QueuedConnection);
    RunUntil([&] { return delivered; });
    EXPECT_TRUE(delivered);
}
