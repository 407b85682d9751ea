/*
 * Tests the printer object, first with no printers present and then against test queues whose
 * output can be read back as a PDF. The first group covers error messages, named devices and unit
 * changes. The queue tests select a printer, set units and resolution, run whole jobs and then
 * look at the pages. A job goes through StartDocument, drawing, NextPage and EndDocument, and a
 * refused one reports its error only at the end. Some tests use the shared printer object, so its
 * state carries over from one to the next.
 */
#include "lib/widgets/Printer.h"
#include "lib/widgets/PrinterCanvas.h"

#include "lib/widgets/tests/NoPrinterScope.h"
#include "tests/common/TestPrinterQueue.h"

#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// Returns the message of the EPrinter raised by the operation. If nothing is raised, the text
// returned matches no real message, so the comparison fails visibly; other exceptions pass
// through.
template <typename F>
QString PrinterError(F&& operation)
{
    try {
        operation();
    } catch (const EPrinter& e) {
        return e.Message();
    }
    return QStringLiteral("(no EPrinter)");
}

// Gives -1 for a name that is not in the list. SelectPrinter takes -1 as the default printer, so a
// misspelt name would silently select that one.
int QueueIndex(TPrinter& printer, const QString& name)
{
    return int(printer.PrinterList().indexOf(name));
}

// The test queue at 600 dpi.
void Use600Dpi(TPrinter& printer)
{
    std::optional<TDeviceMode> deviceMode = DocumentProperties(TestPrinterQueue::Name());
    // A failed ASSERT leaves only this helper, and the calling test carries on with the device it
    // had.
    ASSERT_TRUE(deviceMode.has_value());
    deviceMode->PrintQuality = 600;
    printer.UseDevice(TestPrinterQueue::Name(), QString(), QString(), deviceMode);
}

// A black quarter of the page at its top-left corner, in tenths of a millimetre.
void DrawCornerBlock(TPrinter& printer)
{
    // The sizes are in the printer's current units, so callers set puTenthsMM first. During a
    // deferred page break, this drawing is also what starts the new page.
    TPrinterCanvas& canvas = *printer.PrintCanvas();
    canvas.Brush().Color = clBlack;
    canvas.FillRect(Rect(0, 0, printer.PaperWidth() / 4, printer.PaperHeight() / 4));
}

}  // namespace

TEST(PrinterWithoutPrinters, AnswersAndRaisesTheGermanMessages)
{
    const TNoPrinterScope noPrinter;
    TPrinter printer;
    EXPECT_TRUE(printer.PrinterList().isEmpty());
    EXPECT_FALSE(printer.Usable());  // no exception
    EXPECT_EQ(PrinterError([&] { printer.CurrentIndex(); }),
              QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt"));
    EXPECT_EQ(PrinterError([&] { printer.SelectPrinter(-1); }),
              QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt"));
    // A first selection by index looks up the default printer first.
    EXPECT_EQ(PrinterError([&] { printer.SelectPrinter(0); }),
              QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt"));
    EXPECT_EQ(PrinterError([&] { printer.SetOrientation(1); }),
              QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"));
    EXPECT_EQ(PrinterError([&] { printer.SetCopies(2); }),
              QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"));
    EXPECT_EQ(PrinterError([&] { printer.NextPage(true); }),
              QStringLiteral("Der Drucker druckt aktuell nicht"));
    EXPECT_EQ(PrinterError([&] { printer.EndDocument(); }),
              QStringLiteral("Der Drucker druckt aktuell nicht"));
    EXPECT_EQ(PrinterError([&] { printer.SetFontPoints(10); }),
              QStringLiteral("Der Drucker druckt aktuell nicht"));

    // A device that is not installed can be named, but it has no device mode.
    printer.UseDevice(QStringLiteral("Verschwunden"), QString(), QString(), std::nullopt);
    EXPECT_FALSE(printer.Usable());
    // Naming the device put it in the list at index 0, so 1 is just past the end. With a printer
    // chosen, the range is checked and the default is no longer looked up.
    EXPECT_EQ(PrinterError([&] { printer.SelectPrinter(1); }),
              QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs"));
    EXPECT_EQ(PrinterError([&] { printer.DeviceHandle(); }),
              QStringLiteral("Ausgewählter Drucker ist ungültig"));
}

TEST(PrinterWithoutPrinters, NonFaxSearchKeepsTheChosenPrinter)
{
    const TNoPrinterScope noPrinter;
    TPrinter printer;
    printer.UseDevice(QStringLiteral("Buero-Fax"), QString(), QString(), std::nullopt);
    printer.UseDevice(QStringLiteral("Laser"), QString(), QString(), std::nullopt);
    // Each new name is appended and a known one is reused: the fax gets index 0, the laser 1, and
    // this call returns to 0.
    printer.UseDevice(QStringLiteral("Buero-Fax"), QString(), QString(), std::nullopt);
    ASSERT_EQ(printer.CurrentIndex(), 0);
    // Neither device has a device mode, so the search finds nothing it can use and has to put the
    // old selection back.
    EXPECT_FALSE(printer.SelectNonFaxPrinter());
    EXPECT_EQ(printer.CurrentIndex(), 0);  // not the last one tried
}

TEST(PrinterWithoutPrinters, SharedPrinterForgetsAPrinterThatIsGone)
{
    ZKX_REQUIRE_TEST_QUEUE();
    Printer()->ClearPrinterList();
    Printer()->SelectPrinter(QueueIndex(*Printer(), TestPrinterQueue::Name()));
    ASSERT_TRUE(PrinterUsable());
    const TNoPrinterScope noPrinter;
    // Dropping the list makes the shared object look again, now with no printers present.
    Printer()->ClearPrinterList();
    EXPECT_FALSE(PrinterUsable());
    // Leaves no empty list behind for later tests, which use the same object.
    Printer()->ClearPrinterList();
}

TEST(PrinterUnits, ChangingUnitsKeepsThePhysicalMargins)
{
    const TNoPrinterScope noPrinter;
    TPrinter printer;  // 300 dpi until a printer is read
    // At 300 dpi, 300 pixels are one inch, or 254 tenths of a millimetre, and 150 pixels are 127.
    // Both convert back without loss.
    printer.SetMargins(300, 300, 300, 150);
    printer.SetUnits(puTenthsMM);
    EXPECT_EQ(printer.UnitFactor(), 254);
    EXPECT_EQ(printer.MarginLeft(), 254);
    EXPECT_EQ(printer.MarginTop(), 254);
    EXPECT_EQ(printer.MarginRight(), 254);
    EXPECT_EQ(printer.MarginBottom(), 127);
    printer.SetUnits(puPixels);
    EXPECT_EQ(printer.MarginLeft(), 300);
    EXPECT_EQ(printer.MarginBottom(), 150);
    EXPECT_EQ(printer.MMToPixelsX(25.4), 300);
}

TEST(PrinterQueue, DefaultSelectionAndIndexRange)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TPrinter printer;
    const int queue = QueueIndex(printer, TestPrinterQueue::Name());
    ASSERT_GE(queue, 0);
    EXPECT_TRUE(printer.Usable());
    EXPECT_EQ(printer.CurrentIndex(), queue);
    // Moves away from the default first, so that the following call with -1 has something to
    // change.
    printer.SelectPrinter(QueueIndex(printer, TestPrinterQueue::RejectingName()));
    printer.SelectPrinter(-1);
    EXPECT_EQ(printer.CurrentIndex(), queue);
    // The size of the list is the first index that is not valid.
    const int count = int(printer.PrinterList().size());
    EXPECT_EQ(PrinterError([&] { printer.SelectPrinter(count); }),
              QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs"));
}

TEST(PrinterQueue, DeviceInfoOfA4At600Dpi)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TPrinter printer;
    printer.SetUnits(puTenthsMM);
    Use600Dpi(printer);
    EXPECT_EQ(printer.ResolutionX(), 600);
    EXPECT_EQ(printer.PaperWidth(), 2100);
    EXPECT_EQ(printer.PaperHeight(), 2970);
    EXPECT_EQ(printer.DinClass(), 2);
    EXPECT_FALSE(printer.IsLandscape());
    EXPECT_EQ(printer.PrintableWidth(), 2100);  // the queue prints to the edges
    EXPECT_EQ(printer.Rotation(), 90);

    printer.SetOrientation(1);
    // The paper values are read after this call, which brings them in line with the new
    // orientation.
    printer.UpdateDeviceInfo();
    EXPECT_TRUE(printer.IsLandscape());
    EXPECT_EQ(printer.PaperWidth(), 2970);
    EXPECT_EQ(printer.PaperHeight(), 2100);
    // The class follows the long side, 2970 in both orientations, so turning the paper leaves it
    // alone.
    EXPECT_EQ(printer.DinClass(), 2);
    EXPECT_EQ(printer.PrintableHeight(), 2100);

    QStringList papers;
    for (const TPaperEntry& paper : printer.Papers()) papers << paper.Name;
    // Comparing the lists checks the order of the papers as well as their names.
    EXPECT_EQ(papers, QStringList({"A0", "A1", "A2", "A3", "A4", "A5"}));
}

TEST(PrinterQueue, NonFaxSearchSkipsTheFaxQueue)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TPrinter& printer = *Printer();
    printer.ClearPrinterList();
    // The fax queue has to come first; otherwise a search that simply took the first printer would
    // pass too.
    ASSERT_LT(QueueIndex(printer, TestPrinterQueue::FaxName()),
              QueueIndex(printer, TestPrinterQueue::Name()));
    EXPECT_TRUE(NonFaxPrinterInstalled());
    // NonFaxPrinterInstalled is more than a question: it leaves the printer it found selected in
    // the shared object.
    EXPECT_EQ(printer.CurrentIndex(), QueueIndex(printer, TestPrinterQueue::Name()));
}

TEST(PrinterQueue, TwoPageJobInTenthsOfAMillimetre)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TPrinter printer;
    printer.SetUnits(puTenthsMM);
    Use600Dpi(printer);
    const QString title = TestPrinterQueue::UniqueTitle(QStringLiteral("printer_two"));
    printer.SetJobTitle(title);
    // The size in points is read before the start, because StartDocument converts the font height
    // to the chosen units. The points stay the same and the height becomes the one for 254 units
    // per inch.
    const int points = printer.PrintCanvas()->Font().Size();
    printer.StartDocument();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 1);
    EXPECT_EQ(printer.PrintCanvas()->Font().Height(), FontHeightOfPoints(points, 254));
    printer.SetFontPoints(10);
    // 10 * 254 / 72 is 35.3, truncated to 35; the sign is negative as for the other font heights.
    EXPECT_EQ(printer.PrintCanvas()->Font().Height(), -35);
    // While a job runs, neither the orientation nor the printer can be changed. Both calls raise
    // and the job goes on.
    EXPECT_EQ(PrinterError([&] { printer.SetOrientation(1); }), QStringLiteral("Druckvorgang läuft"));
    EXPECT_EQ(PrinterError([&] { printer.SelectPrinter(0); }), QStringLiteral("Druckvorgang läuft"));
    DrawCornerBlock(printer);
    // With true the page breaks at once, so the second page is printed although nothing is drawn
    // on it.
    printer.NextPage(true);
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDocument();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 0);

    const QString pdf = TestPrinterQueue::WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    TestPrinterQueue::ExpectA4Pages(pdf, 2);
    const QImage first = TestPrinterQueue::RenderPage(pdf, 1, 20);
    EXPECT_TRUE(TestPrinterQueue::IsDark(first, 0.05, 0.05));  // logical (0, 0) is the paper corner
    EXPECT_TRUE(TestPrinterQueue::IsDark(first, 0.2, 0.2));
    EXPECT_FALSE(TestPrinterQueue::IsDark(first, 0.3, 0.3));  // a quarter of the page, no more
    // The block belongs to page one alone; the second page stays blank.
    EXPECT_FALSE(TestPrinterQueue::IsDark(TestPrinterQueue::RenderPage(pdf, 2, 20), 0.1, 0.1));
}

TEST(PrinterQueue, DeferredPageBreaksPrintNoEmptyPage)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TPrinter printer;
    printer.SetUnits(puTenthsMM);
    const QString title = TestPrinterQueue::UniqueTitle(QStringLiteral("printer_deferred"));
    printer.SetJobTitle(title);
    printer.StartDocument();
    DrawCornerBlock(printer);
    // With false the break only waits. The page number already moves to 2, but the page itself
    // starts with the next drawing.
    printer.NextPage(false);
    printer.NextPage(false);
    EXPECT_EQ(printer.PageNumber(), 2);  // twice before drawing counts once
    DrawCornerBlock(printer);            // breaks the page
    printer.NextPage(false);
    printer.EndDocument();  // ended while a break is pending

    const QString pdf = TestPrinterQueue::WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    // The third break was never followed by drawing, so it adds no page.
    EXPECT_EQ(TestPrinterQueue::PdfInfo(pdf).Pages, 2);
    EXPECT_TRUE(TestPrinterQueue::IsDark(TestPrinterQueue::RenderPage(pdf, 2, 20), 0.1, 0.1));
}

TEST(PrinterQueue, RefusedJobRaisesThePrinterError)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TPrinter printer;
    printer.SelectPrinter(QueueIndex(printer, TestPrinterQueue::RejectingName()));
    printer.SetJobTitle(TestPrinterQueue::UniqueTitle(QStringLiteral("printer_refused")));
    // Starting and drawing succeed even on the queue that refuses jobs; the refusal shows when the
    // job is handed over in EndDocument.
    printer.StartDocument();
    DrawCornerBlock(printer);
    // Only the beginning is compared, since the message may go on with details of the failure.
    EXPECT_TRUE(
        PrinterError([&] {
            printer.EndDocument();
        }).startsWith(QStringLiteral("Der Druckauftrag konnte nicht an den Drucker übergeben werden")));
    // The job has to count as finished although EndDocument raised, or the selection below would
    // be refused as during printing.
    EXPECT_FALSE(printer.Printing());
    // The object is ready for the next job.
    printer.SelectPrinter(QueueIndex(printer, TestPrinterQueue::Name()));
    EXPECT_TRUE(printer.Usable());
}

TEST(PrinterQueue, SetupDialogPrinterRoundTrip)
{
    ZKX_REQUIRE_TEST_QUEUE();
    TPrinter printer;
    printer.SetUnits(puTenthsMM);
    // Starts from the queue that is not the default, so the name in the dialog printer must come
    // from the selection.
    printer.SelectPrinter(QueueIndex(printer, TestPrinterQueue::RejectingName()));
    QPrinter dialogPrinter(QPrinter::HighResolution);
    printer.SyncPlatformPrinter(dialogPrinter);
    EXPECT_EQ(dialogPrinter.printerName(), TestPrinterQueue::RejectingName());

    // What the user picks in the dialog: the other queue, landscape A5, three collated copies.
    dialogPrinter.setPrinterName(TestPrinterQueue::Name());
    dialogPrinter.setPageSize(QPageSize(QPageSize::A5));
    dialogPrinter.setPageOrientation(QPageLayout::Landscape);
    dialogPrinter.setCopyCount(3);
    dialogPrinter.setCollateCopies(true);
    // Takes over the queue, paper, orientation and copies in one step; the checks below read them
    // back from the printer object.
    printer.AdoptPlatformPrinter(dialogPrinter);

    EXPECT_EQ(printer.CurrentIndex(), QueueIndex(printer, TestPrinterQueue::Name()));
    EXPECT_TRUE(printer.IsLandscape());
    // A5 is 148 x 210 mm, so landscape makes it 2100 wide and 1480 high. Its long side of 2100
    // gives class 1.
    EXPECT_EQ(printer.PaperWidth(), 2100);
    EXPECT_EQ(printer.PaperHeight(), 1480);
    EXPECT_EQ(printer.DinClass(), 1);
    QString device, driver, port;
    std::optional<TDeviceMode> deviceMode;
    // Copies and collation are checked in the device mode, which is what would be passed on to
    // UseDevice.
    printer.QueryDevice(device, driver, port, deviceMode);
    ASSERT_TRUE(deviceMode.has_value());
    EXPECT_EQ(deviceMode->Copies, 3);
    EXPECT_TRUE(deviceMode->Collate);
    EXPECT_EQ(deviceMode->PaperKey, QStringLiteral("A5"));
}
