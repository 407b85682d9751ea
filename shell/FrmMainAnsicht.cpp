// The sheet in the page view: painting with the editing overlays, the view
// settings, the pointer position, zoom and scrolling.

#include "shell/FrmMain.h"

#include "lib/gui/Basics.h"
#include "lib/gui/MyGraphics.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/ScrollBar95.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "platform/rtl/Format.h"
#include "shell/Optionen.h"
#include "shell/PageViewEditor.h"
#include "shell/ZkxApplication.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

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
        // A repaint of part of the sheet paints the fields that reach into it.
        doc.gFelder->Paint(*graphics, [this](const TRect& bounds) { return Preview->PageRectShown(bounds); });
    }
    FEditor->PaintOverlays(canvas);
    if (Optionen().gMarkInnere) {
        doc.gLayoutCover->PaintMarginMarks(canvas);
    }
    if (Optionen().gMarkRuecken) {
        doc.gLayoutCover->PaintRueckenMarken(canvas);
    }
    canvas.Pen().Mode = TPenMode::pmCopy;
}

void TFrmMain::AnzeigeChanged()
{
    DocState().gEntwurf = AcAnzeigeEntwurf->isChecked();
    Optionen().gMarkRuecken = AcAnzeigeMarkR->isChecked();
    Optionen().gMarkInnere = AcAnzeigeMarkI->isChecked();
    Preview->update();
}

// The pointer's position in millimetres.
void TFrmMain::ShowPointerPos(int x, int y)
{
    TxtPosX->setText(Format(QStringLiteral("%.1f"), {x / 10.0}));
    TxtPosY->setText(Format(QStringLiteral("%.1f"), {y / 10.0}));
}

void TFrmMain::ClearPointerPos()
{
    TxtPosX->clear();
    TxtPosY->clear();
}

void TFrmMain::UpdatePageSize()
{
    const TDocumentState& doc = DocState();
    if (doc.gLayoutCover) {
        Preview->SetUserPage(doc.gLayoutCover->GetBlattHeight() / 10, doc.gLayoutCover->GetBlattWidth() / 10,
                             0, 0);
    }
    // The bars count the pixels of the sheet as it is shown; their page is
    // the part of it the view shows, the sheet's size at 100 %.
    const int zoom = Preview->Zoom();
    const TRect sheet = Preview->PrintableRect();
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
    const TDocumentState& doc = DocState();
    bool feldVisible = false;
    if (position > 100 && doc.gAktFeld) {
        const TRect visible{Preview->ClientToPageX(0), Preview->ClientToPageY(0),
                            Preview->ClientToPageX(Preview->width()),
                            Preview->ClientToPageY(Preview->height())};
        const TRect& r = doc.gAktFeld->DisplayRect;
        feldVisible = r.Left < visible.Right && visible.Left < r.Right && r.Top < visible.Bottom &&
                      visible.Top < r.Bottom;
    }
    Preview->SetZoom(position);
    const bool scrolled = position > 100;
    SBHorz->setVisible(scrolled);
    SBVert->setVisible(scrolled);
    if (scrolled) {
        UpdatePageSize();
        if (feldVisible) {
            ScrollToAktFeld();
        }
        ScrollBarsTo(SBHorz->Position(), SBVert->Position());
    } else {
        // At 100 % and below the page view centres the sheet itself.
        Preview->SetScrollX(0);
        Preview->SetScrollY(0);
    }
    for (QAction* action : {AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite}) {
        action->setEnabled(position >= 140);
    }
    AcAnzeigeFeld->setEnabled(position >= 140 && doc.gAktFeld);
    TxtZoom->setText(QString::number(position) + QLatin1Char('%'));
}

// Both bars to a position (kept in their range) and the page view after them.
void TFrmMain::ScrollBarsTo(int x, int y)
{
    SBHorz->SetPosition(x);
    SBVert->SetPosition(y);
    Preview->SetScrollX(SBHorz->Position());
    Preview->SetScrollY(SBVert->Position());
}

void TFrmMain::ScrollToAktFeld()
{
    const TDocumentState& doc = DocState();
    if (!doc.gAktFeld) {
        return;
    }
    const TRect r = Preview->PageRectToPixels(doc.gAktFeld->DisplayRect);
    ScrollBarsTo((r.Left + r.Right - SBHorz->PageSize()) / 2, (r.Top + r.Bottom - SBVert->PageSize()) / 2);
}

// The wheel scrolls by the system's wheel lines of a bar: vertically, with
// Shift (or a sideways wheel) horizontally.
void TFrmMain::PreviewWheel(const QWheelEvent& event)
{
    const QPoint delta = event.angleDelta();
    const bool horizontal = (event.modifiers() & Qt::ShiftModifier) || delta.y() == 0;
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    TScrollBar95& bar = horizontal ? *SBHorz : *SBVert;
    const int distance = turn * QApplication::wheelScrollLines() * bar.SmallChange() / 120;
    if (horizontal) {
        ScrollBarsTo(SBHorz->Position() - distance, SBVert->Position());
    } else {
        ScrollBarsTo(SBHorz->Position(), SBVert->Position() - distance);
    }
}

void TFrmMain::AcAnzeigeRSeiteExecute()
{
    ScrollBarsTo(0, SBVert->Position());
}

void TFrmMain::AcAnzeigeSSeiteExecute()
{
    ScrollBarsTo((SBHorz->Max() - SBHorz->PageSize()) / 2, SBVert->Position());
}

void TFrmMain::AcAnzeigeVSeiteExecute()
{
    ScrollBarsTo(SBHorz->Max() - SBHorz->PageSize(), SBVert->Position());
}

void TFrmMain::PnPreviewResize()
{
    const int zoom = Preview->Zoom();
    Preview->SetZoom(100);
    UpdatePageSize();
    Preview->SetZoom(zoom);
    // Above 100 % the bars follow the sheet as the resized view shows it.
    if (zoom > 100) {
        UpdatePageSize();
        ScrollBarsTo(SBHorz->Position(), SBVert->Position());
    }
}

// The number edit's step keys: also with Shift or Ctrl they go to the edit,
// before any shortcut of the window (Shift+PgUp brings a field to the front),
// and step through the media when released.
bool TFrmMain::EdtKassNrKeyEvent(QEvent& event)
{
    const auto isStepKey = [](int key) {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    };
    if (event.type() == QEvent::ShortcutOverride && isStepKey(static_cast<QKeyEvent&>(event).key())) {
        event.accept();
        return false;
    }
    if (event.type() == QEvent::KeyRelease) {
        const auto& key = static_cast<QKeyEvent&>(event);
        if (!key.isAutoRepeat() && isStepKey(key.key())) {
            GuardedCall([this, &key] { EdtKassNrKeyUp(key.key(), key.modifiers()); });
            return true;
        }
    }
    return false;
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PnPreview && event->type() == QEvent::Resize) {
        PnPreviewResize();
    }
    if (watched == Preview && event->type() == QEvent::Wheel && SBHorz->isVisible()) {
        PreviewWheel(*static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == EdtKassNr && EdtKassNrKeyEvent(*event)) {
        return true;
    }
    const bool keyDown = event->type() == QEvent::KeyPress;
    // The keys of a text input (the medium number) are its own: they never edit fields.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        return QMainWindow::eventFilter(watched, event);
    }
    if ((keyDown || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const TShiftState shift = ShiftStateOf(key->modifiers(), Qt::NoButton);
        if (keyDown) {
            FEditor->FormKeyDown(key->key(), shift);
        } else if (!key->isAutoRepeat()) {
            FEditor->FormKeyUp(key->key(), shift);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
