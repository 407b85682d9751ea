// Picture fields from the main window: "&Bild-Eigenschaften" of the field
// menu as one undo step, and a picture field placed with the mouse, its
// picture loaded from a file, cropped and brightened in the picture dialog,
// saved, opened again and printed through the CUPS test queue.

#include "dialogs/DlgBilder.h"
#include "dialogs/DlgFeldBild.h"
#include "dialogs/FraDlgButtons.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "model/FeldBild.h"
#include "model/FeldFactory.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "model/tests/TestPictures.h"
#include "tests/common/TestPrinterQueue.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

using namespace TestPrinterQueue;

// Drives the main window's own view and dialogs. Coordinates in the helpers are page units; the
// view's pixels are worked out only in Pixel(). The print fixture below replaces SetUp() but
// shares Prepare().
class PictureFieldTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteQuietOptions();
        Start();
        Prepare();
    }
    // Needs a started window. The exposure wait matters because the mouse helpers work with the
    // view's laid-out geometry. A fatal assertion here leaves only this function, but googletest
    // then does not run the test body.
    void Prepare()
    {
        FMain->resize(1200, 820);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FMain.get()));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The clipboard belongs to the whole process, so an image put there by one test would
        // still be there for the next.
        QGuiApplication::clipboard()->clear();
        TMainWindowTest::TearDown();
    }

    TPreview& View() { return *Control<TPreview>("Preview"); }
    // Page point to widget pixel: the sheet's corner, less the scroll offset, plus the point's
    // distance on the sheet. With the corner at 20, a scroll of 50 and a distance of 200 the
    // result is 170.
    QPoint Pixel(int x, int y)
    {
        const TPoint p = View().PagePointToPixels(Point(x, y));
        const TRect sheet = View().SheetRect();
        return QPoint(sheet.Left - View().ScrollX() + p.X, sheet.Top - View().ScrollY() + p.Y);
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        QTest::mouseMove(&View(), Pixel(x0, y0));
        QTest::mousePress(&View(), Qt::LeftButton, {}, Pixel(x0, y0));
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing makes the fourth step land exactly on the end point:
            // from 1500 to 2300 the moves go to 1700, 1900, 2100 and 2300.
            QTest::mouseEvent(QTest::MouseMove, &View(), Qt::NoButton, {},
                              Pixel(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4));
            // repaint() paints at once, so each intermediate state of the drag is really drawn.
            View().repaint();
        }
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, Pixel(x1, y1));
    }

    // A picture field on the front side holding a picture, the current field.
    TFeldBild* AddPictureField()
    {
        TLayoutBereich* front = DocState().gLayoutCover->GetVorderseite();
        std::unique_ptr<TFeldBasis> feld =
            CreateFeldOfKind(ftBild, front, front->GetRect().Top + 100, front->GetRect().Left + 100,
                             DocState().gFelder->Preview);
        // Taken before the std::move below; moving the unique_ptr hands over ownership but leaves
        // the object where it is, so this pointer stays usable.
        auto* bild = static_cast<TFeldBild*>(feld.get());
        bild->SetWidth(600);
        bild->SetHeight(400);
        bild->IsNew = false;
        TMemoryStream data(JpegBytes(*SolidBitmap(12, 8, Qt::red)));
        bild->Bild->Daten.LoadFromStream(data);
        // Loading the stream only fills Daten; this step brings Bitmap in line with it, 12 pixels
        // wide.
        bild->Bild->UpdateBitmap();
        DocState().gFelder->Add(std::move(feld));
        DocState().gAktFeld = bild;
        return bild;
    }
};

TEST_F(PictureFieldTest, PicturePropertiesOfTheFieldMenuAreOneUndoStep)
{
    QAction* item = Control<QAction>("MIBildEigenschaften");
    QMenu* menu = Control<QMenu>("PMTxtFeld");
    // Emitted by hand: the item's visibility is brought up to date on this signal, and no popup
    // has to be opened.
    emit menu->aboutToShow();
    EXPECT_FALSE(item->isVisible());  // no picture field
    TFeldBild* feld = AddPictureField();
    emit menu->aboutToShow();
    EXPECT_TRUE(item->isVisible());

    // 30 pixels wide against the field's 12, so the width alone tells which picture the field
    // holds.
    QGuiApplication::clipboard()->setImage(SolidBitmap(30, 20, Qt::green)->ToQImage());
    const int steps = UndoStepCount();
    // Discarding comes first: it must leave 12 pixels and no new step, and accepting then starts
    // from that untouched field.
    for (const bool confirm : {false, true}) {
        // The answer has to be queued before trigger(), since the checks right after it already
        // expect the dialog to be finished.
        FRecorder.Then([confirm](QDialog& form) {
            auto& dlg = static_cast<TDlgBilder&>(form);
            EXPECT_TRUE(dlg.GBRahmen->isEnabled());
            dlg.BtnBQZwAblage->click();
            (confirm ? dlg.BtnUebernehmen : dlg.BtnVerwerfen)->click();
            return form.result();
        });
        item->trigger();
        EXPECT_EQ(UndoStepCount(), steps + (confirm ? 1 : 0));
        EXPECT_EQ(feld->Bild->Bitmap.Width(), confirm ? 30 : 12);
    }
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung Bild-Feld"));
    Action("AcEditUndo")->trigger();
    // Looked up again instead of using feld, so the check does not rely on the old object
    // outliving the undo.
    const auto* restored = dynamic_cast<TFeldBild*>(DocState().gFelder->Items(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Bild->Bitmap.Width(), 12);
    EXPECT_EQ(restored->Bild->Datei, QString());
}

// Calls the base fixture's SetUp() directly, because PictureFieldTest's would start the window
// without the test queue.
class PictureFieldPrintTest : public PictureFieldTest {
protected:
    void SetUp() override
    {
        ZKX_REQUIRE_TEST_QUEUE();
        TMainWindowTest::SetUp();
        // A fatal failure inside the call ends only that call; the wrapper ends SetUp() as well.
        ASSERT_NO_FATAL_FAILURE(StartOnTestQueue());
        Prepare();
        // The title is how WaitForPdf() finds this test's output, so it must be set before
        // printing.
        FTitle = UniqueTitle(QStringLiteral("picture"));
        MediaContext().Produkt.gProduktTitel = FTitle;
    }
    void TearDown() override
    {
        TMainWindowTest::TearDown();
        Printer()->ClearPrinterList();
    }
    QString FTitle;
};

// The images pdfimages lists in a PDF: their widths.
QList<int> PdfImageWidths(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // If the tool cannot be started there is no output and the list stays empty, which the caller
    // reports as a failure.
    process.waitForFinished(30000);
    QList<int> widths;
    const QStringList lines =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines are the table's heading and its rule.
    for (const QString& line : lines.mid(2)) {
        // Collapses the padding so that the width is column 3: "1 0 image 995 695 ..." gives 995.
        // The empty last line has a single column and is dropped.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() > 4) {
            widths << columns[3].toInt();
        }
    }
    return widths;
}

TEST_F(PictureFieldPrintTest, FromAJpegFileThroughTheDialogsToThePrintedPdf)
{
    const QString datei = DocState().gBilderPfad + QStringLiteral("gross.jpg");
    {
        // The inner block closes the file, so its content is written out before the dialog reads
        // it.
        QFile file(datei);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << datei.toStdString();
        file.write(JpegBytes(*MakeBitmap(2000, 1500, [](QPainter& p) {
            p.fillRect(0, 0, 2000, 1500, QColor(0, 0, 90));
            p.fillRect(500, 400, 1000, 700, QColor(90, 0, 0));
        })));
    }
    TColor original = 0;
    // The new field's picture dialog: the file, a crop frame drawn with the
    // right button, the brightness raised.
    FRecorder.Then([&](QDialog& form) {
        auto& dlg = static_cast<TDlgBilder&>(form);
        dlg.BtnBQDatei->click();
        EXPECT_EQ(dlg.LoadedBitmap().Width(), 2000);
        original = dlg.LoadedBitmap().PixelColor(1000, 750);
        dlg.PCBild->setCurrentWidget(dlg.TSOriginal);
        dlg.RBBildAusschnitt->click();
        TPaintBox* view = dlg.PBOriginalBild;
        view->repaint();
        // Picture to view coordinates: at a scale of 0.25 column 500 becomes 125. Rounding to
        // whole view pixels is why the crop is compared with a tolerance.
        const auto px = [&](int x) { return int(std::lround(x * dlg.ScaleX())); };
        const auto py = [&](int y) { return int(std::lround(y * dlg.ScaleY())); };
        view->OnMouseDown(px(500), py(400), Qt::RightButton);
        view->OnMouseMove(px(1500), py(1100), Qt::RightButton);
        view->OnMouseUp(px(1500), py(1100), Qt::RightButton);
        dlg.TBHelligkeit->SetPosition(40);
        dlg.BtnUebernehmen->click();
        return form.result();
    });
    // Answers are queued in the order the dialogs open: this one opens while the first handler is
    // still running, from its click on BtnBQDatei.
    FRecorder.Then([datei](QDialog& form) {
        static_cast<QFileDialog&>(form).selectFile(datei);
        return int(QDialog::Accepted);
    });
    FRecorder.Then([](QDialog& form) {
        QTest::mouseClick(static_cast<TDlgFeldBild&>(form).FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {},
                          QPoint(5, 5));
        return form.result();
    });
    Action("AcFelderBild")->trigger();
    // Releasing the button runs the queued dialogs before Drag() returns.
    Drag(1500, 300, 2300, 900);
    ASSERT_EQ(DocState().gFelder->Count(), 1);
    auto* feld = dynamic_cast<TFeldBild*>(DocState().gFelder->Items(0));
    ASSERT_NE(feld, nullptr);
    EXPECT_FALSE(feld->IsNew);
    EXPECT_EQ(feld->Bild->Datei, QStringLiteral("gross.jpg"));
    EXPECT_TRUE(feld->Bild->Pfad.isEmpty());
    const TRect crop = feld->Bild->Crop;
    EXPECT_NEAR(crop.Left, 500, 3);
    EXPECT_NEAR(crop.Right, 1500 - 5, 3);
    EXPECT_EQ(feld->Bild->Bitmap.Width(), crop.Right - crop.Left);
    // The middle of the crop shows the same red area as the pixel sampled at (1000, 750); the low
    // byte of a TColor is red.
    const TColor shown =
        feld->Bild->Bitmap.PixelColor(feld->Bild->Bitmap.Width() / 2, feld->Bild->Bitmap.Height() / 2);
    EXPECT_GT(shown & 0xFF, original & 0xFF) << "brightened";

    FRecorder.Then([](QDialog& form) {
        static_cast<QFileDialog&>(form).selectFile(LayoutPfad() + QStringLiteral("Bildfeld.kxl"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(FMain->SaveLayout(true));
    // Emptying the document first proves that the field checked below comes from the file; feld
    // must not be used from here on.
    Action("AcDateiNeu")->trigger();
    ASSERT_EQ(DocState().gFelder->Count(), 0);
    FMain->OpenLayout(QStringLiteral("Bildfeld"));
    ASSERT_EQ(DocState().gFelder->Count(), 1);
    const auto* read = dynamic_cast<TFeldBild*>(DocState().gFelder->Items(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Bild->Crop, crop);
    EXPECT_EQ(read->Bild->Bitmap.Width(), crop.Right - crop.Left);

    Optionen().gTeildruck = 1;
    Action("AcDateiDrucken")->trigger();
    const QString pdf = WaitForPdf(FTitle);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfInfo(pdf).Pages, 1);
    const QList<int> widths = PdfImageWidths(pdf);
    EXPECT_FALSE(widths.isEmpty()) << "the PDF holds the picture";
    // Other images may be listed too, so one of at least 100 pixels is enough.
    EXPECT_TRUE(std::any_of(widths.begin(), widths.end(), [](int w) { return w >= 100; }));
}

}  // namespace
