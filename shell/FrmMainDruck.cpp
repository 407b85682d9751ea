// Printing the sheet through the printer object: on one landscape page when
// it fits the printable area, otherwise (or when the user asks for it) split
// onto two portrait pages, the back side on the first, spine and front on
// the second; crop marks and the glue flap; batch copies; printing on another
// printer from the drop-down menu; printer setup. Lengths are tenths of a
// millimetre, the page's logical (0, 0) is the corner of the paper.

#include "shell/FrmMain.h"

#include "lib/gui/StatusProgress.h"
#include "lib/gui/WaitCursor.h"
#include "lib/widgets/ControlTag.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/Printer.h"
#include "lib/widgets/ZorPrinterSetup.h"
#include "media/AufnInfoText.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/LayoutCover.h"
#include "platform/rtl/Format.h"
#include "shell/DlgMengenDruck.h"
#include "shell/Optionen.h"
#include "shell/PrintFit.h"
#include "shell/PrinterCheck.h"
#include "shell/SheetPrint.h"
#include "shell/ZkxApplication.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <optional>

namespace {

// The data id of the medium's complete number.
constexpr int IdKassNummer = 0xF101;

// The sheet's size and what a centred sheet may cover on the printer's
// portrait paper, as the device information was read last.
TSize SheetSize()
{
    const TLayoutCover& cover = *DocState().gLayoutCover;
    return TSize{cover.GetBlattWidth(), cover.GetBlattHeight()};
}

TSize PrintableSize(const TPrinter& printer)
{
    return CenteredPrintableSize(printer.Geometry(), printer.ResolutionX(), printer.ResolutionY());
}

// The print job's state, set back when it ends in any way.
class TPrintScope {
public:
    explicit TPrintScope(QWidget& pageView) : FPageView(pageView)
    {
        DocState().gDrucken = true;
        ShowStatus(QString(), false);
    }
    ~TPrintScope()
    {
        DocState().gLayoutCover->Place(0, 0);
        DocState().gDrucken = false;
        HideStatus();
        FPageView.update();
    }
    TPrintScope(const TPrintScope&) = delete;
    TPrintScope& operator=(const TPrintScope&) = delete;

private:
    QWidget& FPageView;
    const TWaitCursor FWait;
};

}  // namespace

void TFrmMain::AcDateiDruckenExecute()
{
    FBatchPrint = false;
    PrintSheet();
}

void TFrmMain::AcDateiMengenDruckExecute()
{
    FBatchPrint = true;
    PrintSheet();
}

void TFrmMain::MIDruLineClick(QAction* item)
{
    TPrinter& printer = *Printer();
    const int remembered = printer.CurrentIndex();
    printer.SelectPrinter(ControlTag(item));
    FBatchPrint = false;
    try {
        PrintSheet();
    } catch (...) {
        printer.SelectPrinter(remembered);
        throw;
    }
    printer.SelectPrinter(remembered);
}

void TFrmMain::AcDruckerEinrichtenExecute()
{
    CheckCurrentPrinter(*MsgPrinterError, true);
    TZorPrinterSetup(this).Execute();
    CheckCurrentPrinter(*MsgPrinterError, false);
    BuildPrinterMenu();
}

void TFrmMain::BuildPrinterMenu()
{
    for (QAction* item : PMDrucken->actions()) {
        if (ControlTag(item) >= 0) {
            PMDrucken->removeAction(item);
            delete item;
        }
    }
    TPrinter& printer = *Printer();
    const QStringList& printers = printer.PrinterList();
    const int current = printers.isEmpty() ? -1 : printer.CurrentIndex();
    AcDateiDrucken->setToolTip(current >= 0 ? printers[current] : QString());
    QAction* before = MIDruLine;
    for (int i = printers.size() - 1; i >= 0; --i) {
        if (i == current) {
            continue;
        }
        auto* item = new QAction(QStringLiteral("Drucken auf ") + printers[i], PMDrucken);
        SetControlTag(item, i);
        ConnectGuarded(item, this, [this, item] { MIDruLineClick(item); });
        PMDrucken->insertAction(before, item);
        before = item;
    }
}

QString TFrmMain::CutOffText() const
{
    return CutOffSentence(SheetSize(), PrintableSize(*Printer()));
}

// The split as the option "Teildruck" decides it; nothing after Cancel in a question.
std::optional<bool> TFrmMain::AskSplit(bool needed)
{
    const auto ask = [](TExtDialog& dialog, const QString& text) -> std::optional<bool> {
        const int answer = text.isNull() ? dialog.Execute() : dialog.ExecuteFmt({text});
        if (answer != mrYes && answer != mrNo) {
            return std::nullopt;
        }
        return answer == mrYes;
    };
    switch (Optionen().gTeildruck) {
        case 0:
            return true;
        case 1:
            return needed;
        case 2:
            return needed ? ask(*DlgTeildruck1, CutOffText()) : false;
        case 3:
            return needed ? ask(*DlgTeildruck1, CutOffText()) : ask(*DlgTeildruck2, QString());
        default:
            return false;
    }
}

void TFrmMain::PrintSheet()
{
    TPrinter& printer = *Printer();
    printer.SetCopies(1);
    printer.SetOrientation(0);
    printer.UpdateDeviceInfo();
    const bool needed = !SheetFitsLandscape(SheetSize(), PrintableSize(printer));
    const std::optional<bool> answer = AskSplit(needed);
    if (!answer) {
        return;  // cancelled: nothing is printed
    }
    const bool split = *answer;
    int documents = 1;
    if (FBatchPrint) {
        if (!TDlgMengenDruck::Execute(this, split, FCopies, FCollate)) {
            return;
        }
        if (FCollate) {
            documents = FCopies;
        } else {
            printer.SetCopies(FCopies);  // the printer repeats each page
        }
    }
    const TRect page{0, 0, printer.PaperWidth(), printer.PaperHeight()};
    printer.SetOrientation(split ? 0 : 1);
    printer.UpdateDeviceInfo();
    const TPrintScope scope(*Preview);
    const TMediaContext& media = MediaContext();
    for (int i = 1; i <= documents; ++i) {
        ShowStatus(Format(QStringLiteral("Druck von Einleger %d ..."), {i}), false);
        printer.SetJobTitle(media.Produkt.gProduktTitel + QStringLiteral(": ") +
                            GetKassInfoStr(IdKassNummer, false, QString()));
        PrintSheetDocument(printer, page, split);
    }
}
