// Printing the sheet from the main window through the CUPS test queue: one
// centred landscape page or two portrait pages with crop marks and the glue
// flap, batch copies, the split question, printing on another printer; and
// the printer's fit and information arithmetic on made-up device values.

#include "lib/widgets/NumUpDown.h"
#include "lib/widgets/Printer.h"
#include "model/FeldFactory.h"
#include "model/FeldFlaeche.h"
#include "model/Felder.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "shell/DlgMengenDruck.h"
#include "shell/DlgPrinterInfo.h"
#include "shell/PrintFit.h"
#include "tests/common/TestPrinterQueue.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <map>

namespace {

using namespace TestPrinterQueue;

constexpr int Dpi = 150;

// A4 in tenths of a millimetre.
constexpr int A4Short = 2100;
constexpr int A4Long = 2970;

// A point on the paper in tenths of a millimetre, from the corner of a
// portrait page; a landscape page lies turned on it, as a printer prints
// it: its left edge along the bottom of the paper.
using TPaperMap = std::function<TPoint(int x, int y)>;
const TPaperMap Portrait = [](int x, int y) { return TPoint{x, y}; };
const TPaperMap Landscape = [](int x, int y) { return TPoint{y, A4Long - x}; };

// Some pixel within Radius tenths of a millimetre around the page point
// (X, Y) is dark.
bool DarkNear(const QImage& page, const TPaperMap& map, int x, int y, int radius = 5)
{
    const TPoint p = map(x, y);
    const auto pixel = [](int tenths) { return int(tenths * Dpi / 254.0); };
    for (int py = std::max(0, pixel(p.Y - radius)); py <= std::min(page.height() - 1, pixel(p.Y + radius));
         ++py) {
        for (int px = std::max(0, pixel(p.X - radius)); px <= std::min(page.width() - 1, pixel(p.X + radius));
             ++px) {
            if (qGray(page.pixel(px, py)) < 128) {
                return true;
            }
        }
    }
    return false;
}

// The crop marks around R: a cross at each corner, 10 mm each way.
void ExpectCropMarks(const QImage& page, const TPaperMap& map, const TRect& r)
{
    for (const TPoint& corner : {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Left, r.Bottom},
                                 TPoint{r.Right, r.Bottom}}) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.X << ", " << corner.Y);
        EXPECT_TRUE(DarkNear(page, map, corner.X + 50, corner.Y));  // the arm along x ...
        EXPECT_TRUE(DarkNear(page, map, corner.X - 50, corner.Y));
        EXPECT_TRUE(DarkNear(page, map, corner.X, corner.Y + 50));        // ... and along y
        EXPECT_FALSE(DarkNear(page, map, corner.X - 30, corner.Y + 30));  // (the glue flap leaves
        EXPECT_FALSE(DarkNear(page, map, corner.X - 30, corner.Y - 30));  // the right corners)
    }
}

// A black field is printed at R, and nothing just outside it.
void ExpectField(const QImage& page, const TPaperMap& map, const TRect& r)
{
    EXPECT_TRUE(DarkNear(page, map, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, 0));
    EXPECT_TRUE(DarkNear(page, map, r.Left + 10, r.Top + 10, 0));
    EXPECT_TRUE(DarkNear(page, map, r.Right - 10, r.Bottom - 10, 0));
    EXPECT_FALSE(DarkNear(page, map, r.Left - 20, r.Top - 20, 0));
    EXPECT_FALSE(DarkNear(page, map, r.Right + 20, r.Bottom + 20, 0));
}

TRect Offset(const TRect& r, int dx, int dy)
{
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

class PrintSheetTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        ZKX_REQUIRE_TEST_QUEUE();
        TMainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnTestQueue());
        ASSERT_TRUE(FMain->HasPrinter());
        FTitle = UniqueTitle(QStringLiteral("sheet"));
        MediaContext().Produkt.gProduktTitel = FTitle;
        FShownBefore = FRecorder.Count();
        // A black field on the back side and one on the front.
        FBack = AddBlackField(DocState().gLayoutCover->GetRueckseite(), TRect{300, 400, 700, 800});
        FFront = AddBlackField(DocState().gLayoutCover->GetVorderseite(), TRect{1800, 1000, 2200, 1400});
    }
    void TearDown() override
    {
        TMainWindowTest::TearDown();
        Printer()->ClearPrinterList();
    }

    TRect AddBlackField(TLayoutBereich* bereich, const TRect& r)
    {
        std::unique_ptr<TFeldBasis> feld = CreateFeldOfKind(ftFlaeche, bereich, r.Top, r.Left, FPageView());
        auto& flaeche = static_cast<TFeldFlaeche&>(*feld);
        flaeche.SetWidth(r.Right - r.Left);
        flaeche.SetHeight(r.Bottom - r.Top);
        flaeche.FuellungArt = fkBlend;
        flaeche.FuellungBlend.Colour1 = clBlack;
        flaeche.FuellungBlend.BlendType = bfColor1;
        flaeche.IsNew = false;
        DocState().gFelder->Add(std::move(feld));
        return r;
    }
    TPageView* FPageView() const { return DocState().gFelder->Preview; }

    QStringList PrintedPdfs(int count) const
    {
        const QStringList pdfs = WaitForPdfs(FTitle, count);
        EXPECT_EQ(pdfs.size(), count);
        return pdfs;
    }
    QStringList Shown() const { return FRecorder.Titles().mid(FShownBefore); }

    QString FTitle;
    int FShownBefore = 0;
    TRect FBack;
    TRect FFront;
};

TEST_F(PrintSheetTest, AVhsSheetPrintsCentredOnOneLandscapePage)
{
    Optionen().gTeildruck = 1;  // split when needed
    Action("AcDateiDrucken")->trigger();
    EXPECT_TRUE(Shown().isEmpty());  // no question, no batch dialog
    EXPECT_EQ(DocState().gLayoutCover->GetBlattRect(), (TRect{0, 0, 2560, 1980}));  // placed back
    EXPECT_FALSE(DocState().gDrucken);

    const QStringList pdfs = PrintedPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    const TPdfPage info = PdfInfo(pdfs[0]);
    EXPECT_EQ(info.Pages, 1);
    EXPECT_NEAR(info.Width, 595, 1);  // the A4 paper ...
    EXPECT_NEAR(info.Height, 842, 1);
    // ... with the landscape page on it, the sheet at left 205, top 60:
    // (2970 - 2560) / 2 and (2100 - 1980) / 2.
    const QImage page = RenderPage(pdfs[0], 1, Dpi);
    ExpectCropMarks(page, Landscape, TRect{205, 60, 205 + 2560, 60 + 1980});
    for (const TRect& field : {FBack, FFront}) {
        ExpectField(page, Landscape, Offset(field, 205, 60));
    }
}

TEST_F(PrintSheetTest, TheDraftOptionPrintsTheFieldsWithoutBackgroundsAndStripeFills)
{
    // A black spine and a black foot stripe, with the draft option on.
    TLayoutCover& cover = *DocState().gLayoutCover;
    TLayoutBereich& spine = *cover.GetSchmalseite();
    spine.FillKind = fkBlend;
    spine.Blend.Colour1 = clBlack;
    spine.Blend.BlendType = bfColor1;
    cover.RandUntenHoehe = 100;
    cover.RandUntenFarbe = clBlack;
    Action("AcAnzeigeEntwurf")->trigger();
    ASSERT_TRUE(DocState().gEntwurf);
    Optionen().gTeildruck = 1;
    Action("AcDateiDrucken")->trigger();
    const QStringList pdfs = PrintedPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    const QImage page = RenderPage(pdfs[0], 1, Dpi);
    // The sheet lies at left 205, top 60 of the landscape page.
    const TRect r = spine.GetRect();
    EXPECT_FALSE(DarkNear(page, Landscape, 205 + (r.Left + r.Right) / 2, 60 + (r.Top + r.Bottom) / 2, 20));
    const TRect sheet = cover.GetBlattRect();
    EXPECT_FALSE(DarkNear(page, Landscape, 205 + 1000, 60 + sheet.Bottom - 50, 20));
    // The fields print whole, not as the page view's outlines.
    for (const TRect& field : {FBack, FFront}) {
        ExpectField(page, Landscape, Offset(field, 205, 60));
    }
    EXPECT_TRUE(DocState().gEntwurf);
}

// The first page holds the back side with the glue flap to its right, the
// second spine and front, each centred on a portrait A4 page.
void ExpectSplitPages(const QString& pdf, const TLayoutCover& cover, const TRect& back, const TRect& front)
{
    const TPdfPage info = PdfInfo(pdf);
    EXPECT_EQ(info.Pages, 2);
    EXPECT_NEAR(info.Width, 595, 1);
    EXPECT_NEAR(info.Height, 842, 1);
    const TRect rueckseite = cover.GetRueckseite()->GetRect();
    const TRect spine = cover.GetSchmalseite()->GetRect();
    const TRect vorderseite = cover.GetVorderseite()->GetRect();

    // A width and the sheet's height centred on the portrait A4 page.
    const int height = rueckseite.Bottom - rueckseite.Top;
    const auto centred = [height](int width) {
        return TRect{(A4Short - width) / 2, (A4Long - height) / 2, (A4Short + width) / 2,
                     (A4Long + height) / 2};
    };
    const TRect first = centred(rueckseite.Right - rueckseite.Left);
    const QImage page1 = RenderPage(pdf, 1, Dpi);
    ExpectCropMarks(page1, Portrait, first);
    ExpectField(page1, Portrait, Offset(back, first.Left - rueckseite.Left, first.Top - rueckseite.Top));
    // The glue flap: a dotted line from the right edge 15 mm out and back.
    const int flapX = first.Right + 150;
    bool flap = false;
    for (int y = first.Top + 300; y < first.Bottom - 300 && !flap; y += 20) {
        flap = DarkNear(page1, Portrait, flapX, y, 8);
    }
    EXPECT_TRUE(flap);
    EXPECT_FALSE(DarkNear(page1, Portrait, first.Right + 80, (first.Top + first.Bottom) / 2, 20));

    const TRect second = centred(vorderseite.Right - spine.Left);
    const QImage page2 = RenderPage(pdf, 2, Dpi);
    ExpectCropMarks(page2, Portrait, second);
    ExpectField(page2, Portrait, Offset(front, second.Left - spine.Left, second.Top - vorderseite.Top));
    // The back side's field is not on it.
    EXPECT_FALSE(DarkNear(page2, Portrait, second.Left + 300, second.Top + 600, 50));
}

TEST_F(PrintSheetTest, SplitOptionZeroPrintsBackSideThenSpineAndFront)
{
    Optionen().gTeildruck = 0;
    Action("AcDateiDrucken")->trigger();
    EXPECT_TRUE(Shown().isEmpty());
    const QStringList pdfs = PrintedPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    ExpectSplitPages(pdfs[0], *DocState().gLayoutCover, FBack, FFront);
}

TEST_F(PrintSheetTest, BatchCopiesSortedAreDocumentsUnsortedThePrintersCopies)
{
    Optionen().gTeildruck = 0;
    const auto answer = [this](int copies, bool sorted) {
        FRecorder.Then([copies, sorted](QDialog& form) {
            auto& dialog = static_cast<TDlgMengenDruck&>(form);
            EXPECT_TRUE(dialog.GBSortierung->isEnabled());  // two pages
            EXPECT_EQ(dialog.TxtDrucker->text(), Name());
            dialog.NUDKopien->SetValue(copies);
            (sorted ? dialog.RBSortiert : dialog.RBUnsortiert)->setChecked(true);
            return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
        });
    };
    answer(3, true);
    const QString sortedTitle = FTitle;
    Action("AcDateiMengenDruck")->trigger();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Mengendruck:")});
    const QStringList sorted = PrintedPdfs(3);
    for (const QString& pdf : sorted) {
        EXPECT_EQ(PdfInfo(pdf).Pages, 2) << pdf.toStdString();
    }

    // The next batch offers the choice of the last one; unsorted, the printer repeats the pages.
    FTitle = UniqueTitle(QStringLiteral("unsorted"));
    MediaContext().Produkt.gProduktTitel = FTitle;
    FRecorder.Then([](QDialog& form) {
        auto& dialog = static_cast<TDlgMengenDruck&>(form);
        EXPECT_EQ(dialog.NUDKopien->GetValue(), 3);
        EXPECT_TRUE(dialog.RBSortiert->isChecked());
        dialog.RBUnsortiert->setChecked(true);
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    Action("AcDateiMengenDruck")->trigger();
    const QStringList unsorted = PrintedPdfs(1);
    ASSERT_EQ(unsorted.size(), 1);
    EXPECT_EQ(PdfInfo(unsorted[0]).Pages, 2);  // one document ...
    EXPECT_EQ(JobCopies(FTitle), 3);           // ... that the printer prints three times
    EXPECT_EQ(JobCopies(sortedTitle), 1);
}

TEST_F(PrintSheetTest, CancelInTheQuestionOrTheBatchDialogPrintsNothing)
{
    // 300 mm do not fit the 297 mm of the landscape A4 page.
    DocState().gLayoutCover->SetFormat(2, 3000, 2100, 300);
    Optionen().gTeildruck = 2;
    FRecorder.ThenClick(QStringLiteral("Btn3"));  // "Abbrechen"
    Action("AcDateiDrucken")->trigger();
    ASSERT_EQ(Shown(), QStringList{QStringLiteral("Druck auf 2 Blätter aufteilen?")});
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(
        QStringLiteral("Es werden ca. 3,0 mm in der Breite abgeschnitten.")));

    FRecorder.ThenClick(QStringLiteral("Btn1"));       // split ...
    FRecorder.ThenClick(QStringLiteral("BtnCancel"));  // ... but no batch after all
    Action("AcDateiMengenDruck")->trigger();
    EXPECT_EQ(Shown().size(), 3);
    EXPECT_EQ(Shown().back(), QStringLiteral("Mengendruck:"));

    // Option 3 asks also for a sheet that fits; "Nein" prints it on one page.
    DocState().gLayoutCover->SetFormat(10, 2560, 1980, 300);
    Optionen().gTeildruck = 3;
    FRecorder.ThenClick(QStringLiteral("Btn2"));
    Action("AcDateiDrucken")->trigger();
    ASSERT_EQ(Shown().size(), 4);
    EXPECT_TRUE(FRecorder.Shown().back().Text.contains(
        QStringLiteral("Soll der Druck auf zwei Blätter aufgeteilt werden?")));
    // Only this print reached the queue.
    const QStringList pdfs = PrintedPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(PdfInfo(pdfs[0]).Pages, 1);
}

TEST_F(PrintSheetTest, ThePrinterMenuPrintsOnceOnAnotherPrinter)
{
    TPrinter& printer = *Printer();
    const int current = printer.CurrentIndex();
    QStringList items;
    QAction* fax = nullptr;
    for (QAction* item : Control<QMenu>("PMDrucken")->actions()) {
        items.append(item->text());
        if (item->text() == QStringLiteral("Drucken auf ") + FaxName()) {
            fax = item;
        }
    }
    EXPECT_FALSE(items.contains(QStringLiteral("Drucken auf ") + Name()));  // never the current one
    EXPECT_EQ(items.size(), printer.PrinterList().size() - 1 + 2);
    EXPECT_EQ(items.back(), Action("AcDruckerEinrichten")->text());
    ASSERT_NE(fax, nullptr);
    Optionen().gTeildruck = 1;
    fax->trigger();
    EXPECT_TRUE(Shown().isEmpty());  // no batch dialog
    EXPECT_EQ(printer.CurrentIndex(), current);
    const QStringList pdfs = PrintedPdfs(1);  // the fax queue writes into the same folder
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(PdfInfo(pdfs[0]).Pages, 1);
}

TEST_F(PrintSheetTest, ThePrinterInformationShowsBothOrientationsOfThePrinter)
{
    TPrinter& printer = *Printer();
    printer.SetOrientation(1);
    FRecorder.Then([](QDialog& form) {
        const auto text = [&form](const char* name) {
            return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Informationen des aktuellen Druckers"));
        EXPECT_EQ(text("TxtType"), QStringLiteral("Raster-Drucker"));
        EXPECT_EQ(text("TxtBreiteHoch"), QStringLiteral("210 mm"));
        EXPECT_EQ(text("TxtHoeheHoch"), QStringLiteral("297 mm"));
        EXPECT_EQ(text("TxtBreiteQuer"), QStringLiteral("297 mm"));
        EXPECT_EQ(text("TxtHoeheQuer"), QStringLiteral("210 mm"));
        EXPECT_TRUE(text("TxtAufloesungHHoch").endsWith(QStringLiteral(" Px/mm")));
        EXPECT_EQ(text("TxtObenQuer"), QStringLiteral(" 0,00 mm"));  // the PDF queue prints to the edges
        return TDialogRecorder::Click(form, QStringLiteral("BntOK"));
    });
    Action("MIHilfeDruckerInfo")->trigger();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Informationen des aktuellen Druckers")});
    EXPECT_TRUE(printer.IsLandscape());  // as it was
}

TEST(DlgMengenDruckTest, TheOrderIsChosenOnlyForTwoPages)
{
    TDialogRecorder recorder;
    int copies = 2;
    bool collate = true;
    recorder.Then([](QDialog& form) {
        auto& dialog = static_cast<TDlgMengenDruck&>(form);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mengendruck:"));
        EXPECT_EQ(dialog.NUDKopien->GetValue(), 2);
        EXPECT_EQ(dialog.NUDKopien->Min(), 1);
        EXPECT_FALSE(dialog.GBSortierung->isEnabled());
        EXPECT_TRUE(dialog.RBUnsortiert->isChecked());
        dialog.NUDKopien->SetValue(5);
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    ASSERT_TRUE(TDlgMengenDruck::Execute(nullptr, false, copies, collate));
    EXPECT_EQ(copies, 5);
    EXPECT_FALSE(collate);

    collate = true;
    recorder.Then([](QDialog& form) {
        auto& dialog = static_cast<TDlgMengenDruck&>(form);
        EXPECT_TRUE(dialog.GBSortierung->isEnabled());
        EXPECT_TRUE(dialog.RBSortiert->isChecked());
        dialog.NUDKopien->SetValue(9);
        return TDialogRecorder::Click(form, QStringLiteral("BtnCancel"));
    });
    EXPECT_FALSE(TDlgMengenDruck::Execute(nullptr, true, copies, collate));
    EXPECT_EQ(copies, 5);  // unchanged
    EXPECT_TRUE(collate);
}

TEST(PrintFitTest, TheSheetMustKeepOutOfTheUnprintableStrips)
{
    // A4 at 600 dpi with strips of 4 mm left, 6 mm right, 3 mm top, 5 mm bottom.
    TPaperGeometry a4;
    a4.PaperWidth = A4Short;
    a4.PaperHeight = A4Long;
    a4.NonPrintableLeft = 94;     // 4 mm
    a4.NonPrintableRight = 142;   // 6 mm
    a4.NonPrintableTop = 71;      // 3 mm
    a4.NonPrintableBottom = 118;  // 5 mm
    const TSize printable = CenteredPrintableSize(a4, 600, 600);
    EXPECT_EQ(printable, (TSize{A4Short - 120, A4Long - 100}));

    EXPECT_TRUE(SheetFitsLandscape(TSize{2560, 1980}, printable));   // VHS
    EXPECT_FALSE(SheetFitsLandscape(TSize{2880, 1980}, printable));  // fits the paper, not the strips
    EXPECT_FALSE(SheetFitsLandscape(TSize{2560, 1990}, printable));
    EXPECT_TRUE(SheetFitsLandscape(TSize{2560, 1990},
                                   CenteredPrintableSize(TPaperGeometry{A4Short, A4Long}, 600, 600)));

    EXPECT_EQ(CutOffSentence(TSize{2920, 1980}, printable),
              QStringLiteral("Es werden ca. 5,0 mm in der Breite abgeschnitten."));
    EXPECT_EQ(CutOffSentence(TSize{2560, 2000}, printable),
              QStringLiteral("Es werden ca. 2,0 mm in der Höhe abgeschnitten."));
    EXPECT_EQ(CutOffSentence(TSize{2885, 2006}, printable),
              QStringLiteral("Es werden ca. 1,5 mm in der Breite und ca. 3 mm in der Höhe abgeschnitten."));
}

TEST(PrinterInfoTest, EachStripIsShownOnItsOwnAxisWithTwoDecimals)
{
    // A4 portrait, 600 x 300 dpi: strips 4 mm left, 6 mm right, 3 mm top, 5 mm bottom.
    const std::map<TDeviceCap, int> caps{
        {LOGPIXELSX, 600},     {LOGPIXELSY, 300},     {PHYSICALWIDTH, 4961}, {PHYSICALHEIGHT, 3508},
        {PHYSICALOFFSETX, 94}, {PHYSICALOFFSETY, 35}, {HORZRES, 4724},       {VERTRES, 3413},
        {HORZSIZE, 200},       {VERTSIZE, 289},
    };
    const TPrinterInfoTexts texts = PrinterInfoTexts([&caps](TDeviceCap cap) { return caps.at(cap); });
    EXPECT_EQ(texts.Breite, QStringLiteral("210 mm"));
    EXPECT_EQ(texts.Hoehe, QStringLiteral("297 mm"));
    EXPECT_EQ(texts.BreiteDruck, QStringLiteral("200 mm"));
    EXPECT_EQ(texts.HoeheDruck, QStringLiteral("289 mm"));
    EXPECT_EQ(texts.AufloesungH, QStringLiteral("600 DPI / 23,62 Px/mm"));
    EXPECT_EQ(texts.AufloesungV, QStringLiteral("300 DPI / 11,81 Px/mm"));
    // 94 / 600 dpi, 35 / 300 dpi, and what the printable area leaves of the paper.
    EXPECT_EQ(texts.Links, QStringLiteral(" 3,98 mm"));
    EXPECT_EQ(texts.Oben, QStringLiteral(" 2,96 mm"));
    EXPECT_EQ(texts.Rechts, QStringLiteral(" 6,05 mm"));
    EXPECT_EQ(texts.Unten, QStringLiteral(" 5,08 mm"));
}

}  // namespace
