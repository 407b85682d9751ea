// A data-bound table over a medium of 14 recordings read from its
// media-information file: edited in its property dialog, saved with the
// layout, opened again with the medium read again from its file, and printed
// through the CUPS test queue with a row for every recording.

#include "dialogs/DlgFeldTabelle.h"
#include "dialogs/FeldDialoge.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/Printer.h"
#include "media/DataID.h"
#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldFactory.h"
#include "model/Felder.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "model/ZKX_FeldTabelle.h"
#include "shell/FrmMain.h"
#include "shell/Optionen.h"
#include "tests/common/TestPrinterQueue.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

using namespace TestPrinterQueue;

constexpr int Recordings = 14;

QString Titel(int i)
{
    return QStringLiteral("Folge%1 Aufbruch").arg(i + 1, 2, 10, QLatin1Char('0'));
}

QString Laenge(int i)
{
    return QStringLiteral("%1min").arg(20 + i);
}

class TablePrintTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        ZKX_REQUIRE_TEST_QUEUE();
        TMainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnTestQueue());
        FTitle = UniqueTitle(QStringLiteral("table"));
        MediaContext().Produkt.gProduktTitel = FTitle;
    }
    void TearDown() override
    {
        TMainWindowTest::TearDown();
        Printer()->ClearPrinterList();
    }

    QString FTitle;
};

TEST_F(TablePrintTest, EveryRecordingOfTheMediumIsPrintedInItsRow)
{
    const int shownBefore = FRecorder.Count();
    // The medium, written to its file and read from there as the user opens it.
    TAktMedium& medium = MediaContext().Medium;
    medium.gKassPraefix = QStringLiteral("TAB");
    medium.gKassZiffern = QStringLiteral("0014");
    medium.gKassTitel = QStringLiteral("Vierzehn Folgen");
    medium.gAufnCount = Recordings;
    for (int i = 0; i < Recordings; ++i) {
        medium.gAufnInfos[i].Titel = Titel(i);
        medium.gAufnInfos[i].Laenge = Laenge(i);
    }
    WriteKassFile();
    const QString file = KassFileName();
    medium.gAufnCount = 0;
    ASSERT_TRUE(ReadKassFile(file));
    MediaContext().Shell.gDatKassNr = file;
    ASSERT_EQ(medium.gAufnCount, Recordings);

    // A table of title and length on the front side.
    TLayoutBereich* front = DocState().gLayoutCover->GetVorderseite();
    const TRect& area = front->GetRect();
    auto feld =
        CreateFeldOfKind(ftTabelle, front, area.Top + 100, area.Left + 100, DocState().gFelder->Preview);
    auto& tabelle = static_cast<TZKX_FeldTabelle&>(*feld);
    tabelle.SetWidth(1000);
    tabelle.SetHeight(1800);
    tabelle.AddColumn();
    tabelle.GetSpalte(0)->SetDatenID(FindDataID(0xF201));
    tabelle.GetSpalte(0)->BreiteArt = baAuto;
    tabelle.GetSpalte(0)->Titel = QStringLiteral("Titel");
    tabelle.GetSpalte(1)->SetDatenID(FindDataID(0xF206));
    tabelle.GetSpalte(1)->BreiteArt = baAuto;
    tabelle.GetSpalte(1)->Titel = QStringLiteral("Länge");
    tabelle.IsNew = false;
    DocState().gFelder->Add(std::move(feld));

    // Its dialog, as the main window opens it: the first column retitled and
    // the table kept 2 mm from the field's edges.
    FRecorder.Then([](QDialog& form) {
        auto& dlg = static_cast<TDlgFeldTabelle&>(form);
        form.show();
        dlg.PageControl1->setCurrentWidget(dlg.TSSpalten);
        dlg.EdtTitel->setFocus();
        QTest::keyClicks(dlg.EdtTitel, QStringLiteral(" der Folge"));
        dlg.IIHorzFeldAbst->SetValue(2);
        dlg.IIHorzFeldAbst->OnChangeValue(dlg.IIHorzFeldAbst);
        QTest::mouseClick(dlg.FraDlgButtons->BtnUebernehmen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    ASSERT_TRUE(FeldDialog(ftTabelle)(tabelle, *Control<TPreview>("Preview"), -1).Uebernommen);
    ASSERT_EQ(FRecorder.Count(), shownBefore + 1);
    EXPECT_EQ(tabelle.GetSpalte(0)->Titel, QStringLiteral("Titel der Folge"));

    FRecorder.Then([](QDialog& form) {
        static_cast<QFileDialog&>(form).selectFile(LayoutPfad() + QStringLiteral("Folgen.kxl"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(FMain->SaveLayout(true));
    Action("AcDateiNeu")->trigger();
    medium.gAufnCount = 0;
    FMain->OpenLayout(QStringLiteral("Folgen"));
    ASSERT_EQ(DocState().gFelder->Count(), 1);
    // The medium chosen again from its file, as the user does.
    ASSERT_TRUE(ReadKassFile(file));
    ASSERT_EQ(medium.gAufnCount, Recordings);
    const auto* read = dynamic_cast<TZKX_FeldTabelle*>(DocState().gFelder->Items(0));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetSpaltenCount(), 2);
    EXPECT_EQ(read->GetSpalte(1)->GetDatenIDNr(), 0xF206);
    EXPECT_EQ(read->GetSpalte(0)->Titel, QStringLiteral("Titel der Folge"));
    EXPECT_EQ(read->FeldAbstH, 20);

    Optionen().gTeildruck = 1;
    Action("AcDateiDrucken")->trigger();
    const QString pdf = WaitForPdf(FTitle);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfInfo(pdf).Pages, 1);
    // The print measured the table for the printer: a row for every recording.
    EXPECT_EQ(read->Layout().Hoehen.size(), static_cast<size_t>(Recordings));
    EXPECT_GT(read->Layout().Breiten[0], read->Layout().Breiten[1]);
    // What the program printed: every recording in its own row, title and
    // length side by side, in the order of the recordings.
    const QString document = JobDocument(FTitle);
    ASSERT_FALSE(document.isEmpty());
    const QStringList lines = PdfText(document).split(QLatin1Char('\n'));
    int previous = -1;
    for (int i = 0; i < Recordings; ++i) {
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [&](const QString& line) { return line.contains(Titel(i)); });
        ASSERT_NE(row, lines.end()) << qPrintable(Titel(i));
        EXPECT_TRUE(row->contains(Laenge(i))) << qPrintable(*row);
        const int index = int(row - lines.begin());
        EXPECT_GT(index, previous) << qPrintable(Titel(i));
        previous = index;
    }
}

}  // namespace
