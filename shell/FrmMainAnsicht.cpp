// The sheet in the page view: painting, zoom and scrolling.

#include "shell/FrmMain.h"

#include "lib/MyGraphics.h"
#include "lib/Preview.h"
#include "lib/ScrollBar95.h"
#include "lib/ZoomTrackBar.h"
#include "model/DocumentState.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "shell/Optionen.h"

#include <QEvent>
#include <QLabel>

void TFrmMain::PreviewPaint()
{
    TDocumentState& doc = DocState();
    if (doc.gDrucken || !doc.gLayoutCover || !doc.gFelder) {
        return;
    }
    TCanvas& canvas = Preview->Canvas();
    {
        const std::unique_ptr<TMyGraphics> graphics = TMyGraphics::CreateForCanvas(canvas, false, true);
        doc.gLayoutCover->Place(0, 0);
        doc.gLayoutCover->PaintKopfFussBereich(*graphics);
        doc.gLayoutCover->PaintBackgrounds(*graphics);
        doc.gFelder->Paint(*graphics);
    }
    doc.gFelder->DrawSelectionMarks(canvas);
    if (Optionen().gMarkInnere) {
        doc.gLayoutCover->PaintMarginMarks(canvas);
    }
    if (Optionen().gMarkRuecken) {
        doc.gLayoutCover->PaintRueckenMarken(canvas);
    }
}

void TFrmMain::UpdatePageSize()
{
    const TDocumentState& doc = DocState();
    if (doc.gLayoutCover) {
        Preview->SetUserPage(doc.gLayoutCover->GetBlattHeight() / 10, doc.gLayoutCover->GetBlattWidth() / 10,
                             0, 0);
    }
    const TRect sheet = Preview->SheetRect();
    const int zoom = Preview->Zoom();
    const auto setBar = [zoom](TScrollBar95& bar, int extent) {
        bar.SetMax(extent);
        const int page = extent * 100 / zoom;
        bar.SetPageSize(page);
        bar.SetSmallChange(page / 10);
        bar.SetLargeChange(page / 2);
    };
    setBar(*SBHorz, sheet.Right - sheet.Left);
    setBar(*SBVert, sheet.Bottom - sheet.Top);
}

void TFrmMain::SetZoom(int percent)
{
    ZTBZoom->SetPosition(percent);
}

void TFrmMain::ZTBZoomScroll(int position)
{
    Preview->SetZoom(position);
    const bool scrolled = position > 100;
    SBHorz->setVisible(scrolled);
    SBVert->setVisible(scrolled);
    if (scrolled) {
        UpdatePageSize();
        Preview->SetScrollX(SBHorz->Position());
        Preview->SetScrollY(SBVert->Position());
    } else {
        Preview->SetScrollX(0);
        Preview->SetScrollY(0);
    }
    TxtZoom->setText(QString::number(position) + QLatin1Char('%'));
}

void TFrmMain::PnPreviewResize()
{
    const int zoom = Preview->Zoom();
    Preview->SetZoom(100);
    UpdatePageSize();
    Preview->SetZoom(zoom);
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PnPreview && event->type() == QEvent::Resize) {
        PnPreviewResize();
    }
    return QMainWindow::eventFilter(watched, event);
}
