/*
 * Tests the printer code from the margin arithmetic up to finished PDF pages. The first two tests
 * need no print queue; the others start with ZKX_REQUIRE_TEST_QUEUE and work on the queue that
 * TestPrinterQueue names. Job tests take the queue's device mode, create a context, print through
 * PrintPages and look at the PDF found by the job's title. The cancellation test drives the steps
 * itself, to control when the abort proc says no.
 */
#include "platform/printing/DeviceCapabilities.h"
#include "platform/printing/DeviceMode.h"
#include "platform/printing/PrinterContext.h"
#include "platform/printing/Spooler.h"

#include "tests/common/TestPrinterQueue.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// An unknown queue gives a default device mode with an empty name, for which Create returns
// nothing, so the caller's check of the context fails.
TDeviceMode QueueDeviceMode()
{
    std::optional<TDeviceMode> deviceMode = DocumentProperties(TestPrinterQueue::Name());
    return deviceMode.value_or(TDeviceMode{});
}

// Prints Pages pages; each gets a black block in its top-left quarter.
bool PrintPages(TPrinterContext& context, const QString& title, int pages)
{
    // Stops at the first step that fails and leaves the reason in the context's LastError for the
    // caller to print.
    if (!context.StartDoc(title))
        return false;
    // A quarter of each side, measured from the paper corner. For A4 at 300 dpi, 2480 by 3508
    // pixels, the block is 620 by 877.
    const QRect block(0, 0, context.GetDeviceCaps(PHYSICALWIDTH) / 4,
                      context.GetDeviceCaps(PHYSICALHEIGHT) / 4);
    for (int page = 0; page < pages; ++page) {
        if (!context.StartPage())
            return false;
        // Painter is set here because StartPage has succeeded; outside a page it would be null.
        context.Painter()->fillRect(block, Qt::black);
        if (!context.EndPage())
            return false;
    }
    return context.EndDoc();
}

}  // namespace

TEST(LandscapeMargins, TurnThePortraitStripsWithThePage)
{
    // Four different widths, so that any two strips mixed up would show.
    const QMargins portrait(10, 20, 30, 40);  // left, top, right, bottom
    // At 90 degrees the portrait bottom (40) becomes the left strip, the left (10) the top, the
    // top (20) the right and the right (30) the bottom.
    EXPECT_EQ(LandscapeMargins(portrait, 90), QMargins(40, 10, 20, 30));
    EXPECT_EQ(LandscapeMargins(portrait, 270), QMargins(20, 30, 40, 10));
}

TEST(PrinterContext, UnknownPrinterHasNoDeviceModeAndNoContext)
{
    EXPECT_FALSE(DocumentProperties(QStringLiteral("Kein-solcher-Drucker")).has_value());
    TDeviceMode deviceMode;
    // Only the name is set: Create must refuse because the printer is unknown, whatever the other
    // settings are.
    deviceMode.DeviceName = QStringLiteral("Kein-solcher-Drucker");
    EXPECT_EQ(TPrinterContext::Create(deviceMode), nullptr);
    EXPECT_FALSE(EnumPrinters().contains(deviceMode.DeviceName));
}

TEST(PrinterQueue, IsListedAsDefaultWithItsSettings)
{
    ZKX_REQUIRE_TEST_QUEUE();
    EXPECT_TRUE(EnumPrinters().contains(TestPrinterQueue::Name()));
    EXPECT_EQ(DefaultPrinterName(), TestPrinterQueue::Name());
    const TDeviceMode deviceMode = QueueDeviceMode();
    EXPECT_EQ(deviceMode.DeviceName, TestPrinterQueue::Name());
    EXPECT_EQ(deviceMode.PaperKey, QStringLiteral("A4"));
    EXPECT_EQ(deviceMode.PaperSize, 9);
    // Paper sizes are tenths of a millimetre, so 2100 by 2970 is 210 by 297 mm.
    EXPECT_EQ(deviceMode.PaperWidth, 2100);
    EXPECT_EQ(deviceMode.PaperLength, 2970);
    EXPECT_EQ(deviceMode.PrintQuality, 300);
    EXPECT_EQ(deviceMode.Orientation, DMORIENT_PORTRAIT);
    // The landscape job test below relies on this rotation when it looks for the block on the
    // paper.
    EXPECT_EQ(DeviceOrientation(TestPrinterQueue::Name()), 90);
}

// A machine with printers always has a default one, as the program expects:
// without a chosen default the first printer stands in.
TEST(PrinterQueue, WithoutAChosenDefaultTheFirstPrinterIsTheDefault)
{
    ZKX_REQUIRE_TEST_QUEUE();
    const QByteArray previous = qgetenv("LPDEST");
    // CUPS takes its default destination from LPDEST; naming a queue that does not exist leaves it
    // without one.
    qputenv("LPDEST", "ZKX-No-Such-Queue");
    const QString name = DefaultPrinterName();
    const QStringList printers = EnumPrinters();
    // The variable is put back before the first ASSERT, which would leave the test at once and
    // pass the changed environment on to later tests. A variable that was unset is removed again
    // instead of being set to nothing.
    if (previous.isNull())
        qunsetenv("LPDEST");
    else
        qputenv("LPDEST", previous);
    ASSERT_FALSE(printers.isEmpty());
    EXPECT_EQ(name, printers.first());
}

TEST(PrinterQueue, PapersCarryNamesIdsAndSizes)
{
    ZKX_REQUIRE_TEST_QUEUE();
    const std::vector<TDevicePaper> papers = DevicePapers(TestPrinterQueue::Name());
    const auto a4 =
        std::find_if(papers.begin(), papers.end(), [](const TDevicePaper& p) { return p.Id == 9; });
    // Must stop the test when nothing is found, since the lines below dereference the iterator.
    ASSERT_NE(a4, papers.end());
    EXPECT_EQ(a4->Name, QStringLiteral("A4"));
    EXPECT_EQ(a4->Width, 2100);
    EXPECT_EQ(a4->Height, 2970);
}

TEST(PrinterQueue, DeviceCapsFollowResolutionAndOrientation)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TDeviceMode deviceMode = QueueDeviceMode();
    // Differs from the queue's own 300 dpi, which shows that the context measures with the device
    // mode's resolution.
    deviceMode.PrintQuality = 600;
    const std::unique_ptr<TPrinterContext> portrait = TPrinterContext::Create(deviceMode);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(portrait->GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(portrait->GetDeviceCaps(PHYSICALWIDTH), 4961);   // 210 mm
    EXPECT_EQ(portrait->GetDeviceCaps(PHYSICALHEIGHT), 7016);  // 297 mm
    EXPECT_EQ(portrait->GetDeviceCaps(PHYSICALOFFSETX), 0);    // the queue prints to the edges
    // Without unprintable strips the printable width equals the paper width.
    EXPECT_EQ(portrait->GetDeviceCaps(HORZRES), 4961);
    EXPECT_EQ(portrait->GetDeviceCaps(HORZSIZE), 210);
    EXPECT_EQ(portrait->GetDeviceCaps(VERTSIZE), 297);
    EXPECT_EQ(portrait->GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);

    // Only the orientation changes, so the paper's sides must swap while the resolution stays.
    deviceMode.Orientation = DMORIENT_LANDSCAPE;
    const std::unique_ptr<TPrinterContext> landscape = TPrinterContext::Create(deviceMode);
    ASSERT_NE(landscape, nullptr);
    EXPECT_EQ(landscape->GetDeviceCaps(PHYSICALWIDTH), 7016);
    EXPECT_EQ(landscape->GetDeviceCaps(PHYSICALHEIGHT), 4961);
    EXPECT_EQ(landscape->GetDeviceCaps(VERTRES), 4961);
}

TEST(PrinterQueue, TwoPageJobGivesTwoA4Pages)
{
    ZKX_REQUIRE_TEST_QUEUE();
    const std::unique_ptr<TPrinterContext> context = TPrinterContext::Create(QueueDeviceMode());
    ASSERT_NE(context, nullptr);
    const QString title = TestPrinterQueue::UniqueTitle(QStringLiteral("context_two"));
    // Two pages take both ways through StartPage: the painter's begin for the first and newPage
    // for the second.
    ASSERT_TRUE(PrintPages(*context, title, 2)) << qPrintable(context->LastError());
    const QString pdf = TestPrinterQueue::WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    TestPrinterQueue::ExpectA4Pages(pdf, 2);
    // Looks at the second page, to prove that painting goes on after newPage.
    const QImage page = TestPrinterQueue::RenderPage(pdf, 2, 20);
    // The block covers 0 to 0.25 of each side, so 0.1 lies inside it and 0.6 outside.
    EXPECT_TRUE(TestPrinterQueue::IsDark(page, 0.1, 0.1));
    EXPECT_FALSE(TestPrinterQueue::IsDark(page, 0.6, 0.6));
}

TEST(PrinterQueue, LandscapeJobTurnsThePage)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TDeviceMode deviceMode = QueueDeviceMode();
    deviceMode.Orientation = DMORIENT_LANDSCAPE;
    const std::unique_ptr<TPrinterContext> context = TPrinterContext::Create(deviceMode);
    ASSERT_NE(context, nullptr);
    const QString title = TestPrinterQueue::UniqueTitle(QStringLiteral("context_landscape"));
    ASSERT_TRUE(PrintPages(*context, title, 1)) << qPrintable(context->LastError());
    const QString pdf = TestPrinterQueue::WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    // The queue feeds portrait paper and turns the landscape page by 90 degrees:
    // its top-left corner lies at the bottom-left corner of the paper.
    TestPrinterQueue::ExpectA4Pages(pdf, 1);
    const QImage page = TestPrinterQueue::RenderPage(pdf, 1, 20);
    // On the portrait paper the turned block covers 0 to 0.25 across and 0.75 to 1 down. The point
    // at 0.1, 0.9 is inside; the next two lie to its right and above it, and the last is where an
    // unturned block would be.
    EXPECT_TRUE(TestPrinterQueue::IsDark(page, 0.1, 0.9));
    EXPECT_FALSE(TestPrinterQueue::IsDark(page, 0.4, 0.9));
    EXPECT_FALSE(TestPrinterQueue::IsDark(page, 0.1, 0.6));
    EXPECT_FALSE(TestPrinterQueue::IsDark(page, 0.1, 0.1));
}

TEST(PrinterQueue, RejectedJobFailsAtTheEnd)
{
    ZKX_REQUIRE_TEST_QUEUE();
    std::optional<TDeviceMode> deviceMode = DocumentProperties(TestPrinterQueue::RejectingName());
    // The queue itself is known, so its settings and its context can be had; the refusal comes
    // only when EndDoc submits the file.
    ASSERT_TRUE(deviceMode.has_value());
    const std::unique_ptr<TPrinterContext> context = TPrinterContext::Create(*deviceMode);
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(PrintPages(*context, TestPrinterQueue::UniqueTitle(QStringLiteral("rejected")), 1));
    EXPECT_FALSE(context->LastError().isEmpty());
    // EndDoc drops the job after a refused submission too, so the context is free for a new one.
    EXPECT_FALSE(context->Printing());
}

TEST(PrinterQueue, AbortProcCancelsTheJob)
{
    ZKX_REQUIRE_TEST_QUEUE();
    const std::unique_ptr<TPrinterContext> context = TPrinterContext::Create(QueueDeviceMode());
    ASSERT_NE(context, nullptr);
    int calls = 0;
    // The first call, from StartPage, returns true; the second, from EndPage, returns false and
    // cancels the job before EndDoc could submit it.
    context->SetAbortProc([&calls] { return ++calls < 2; });
    ASSERT_TRUE(context->StartDoc(TestPrinterQueue::UniqueTitle(QStringLiteral("aborted"))));
    EXPECT_TRUE(context->StartPage());
    EXPECT_FALSE(context->EndPage());
    EXPECT_FALSE(context->Printing());
    EXPECT_EQ(context->Painter(), nullptr);
}
