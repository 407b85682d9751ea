#include "shell/PageViewEditor.h"

#include "dialogs/DlgBilder.h"
#include "dialogs/FeldDialoge.h"
#include "lib/gui/Basics.h"
#include "lib/gui/ScreenCursors.h"
#include "lib/widgets/Preview.h"
#include "model/DocumentState.h"
#include "model/EditCommands.h"
#include "model/FeldBasis.h"
#include "model/FeldBild.h"
#include "model/FeldFactory.h"
#include "model/FeldGrafik.h"
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "platform/metafile/MetafileClipboard.h"
#include "platform/vcl/Canvas.h"
#include "shell/Optionen.h"
#include "shell/PreviewPageView.h"
#include "shell/ZkxApplication.h"

#include <QEvent>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The cursor of a hit code.
int HitCursor(int hitCode)
{
    switch (hitCode) {
        case 1:
        case 9:
            return crSizeNWSE;
        case 2:
        case 8:
            return crSizeNS;
        case 3:
        case 7:
            return crSizeNESW;
        case 4:
        case 6:
            return crSizeWE;
        case HitInside:
            return crSizeAll;
        default:
            return crDefault;
    }
}

// The edges a handle drag resizes.
int HitEdges(int hitCode)
{
    static constexpr int edges[10] = {0,       reLeft | reTop,    reTop,    reTop | reRight,   reLeft, 0,
                                      reRight, reLeft | reBottom, reBottom, reRight | reBottom};
    return hitCode >= 0 && hitCode < 10 ? edges[hitCode] : 0;
}

// A field kind that is placed with the mouse, edited in its property dialog.
struct TFeldRoad {
    int Kind;
    const char* NewCaption;   // the undo step of placing it
    const char* EditCaption;  // the undo step of its dialog
};

constexpr TFeldRoad FeldRoads[] = {
    {ftText, "Neues Text-Feld", "Änderung Text-Feld"},
    {ftSammel, "Neues Sammel-Feld", "Änderung Sammel-Feld"},
    {ftBild, "Neues Bild-Feld", "Änderung Bild-Feld"},
    {ftFlaeche, "Neue Fläche", "Änderung Fläche"},
    {ftForm, "Neue Form", "Änderung Form"},
    {ftLinie, "Neue Linie", "Änderung Linie"},
    {ftGrafik, "Neue Grafik", "Änderung Grafik-Feld"},
    {ftObjekt, "Neues Objekt", "Änderung Objekt-Feld"},
    {ftRahmen, "Neuer Rahmen", "Änderung Rahmen-Feld"},
    {ftTabelle, "Neues Tabellen-Feld", "Änderung Tabellen-Feld"},
};

const TFeldRoad* FeldRoad(int kind)
{
    for (const TFeldRoad& road : FeldRoads) {
        if (road.Kind == kind) {
            return &road;
        }
    }
    return nullptr;
}

QString NameOf(const TFeldBasis& feld)
{
    QString name;
    feld.GetName(name);
    return name;
}

bool ButtonHeld(TShiftState shift)
{
    return (shift & (ssLeft | ssRight | ssMiddle)) != 0;
}

// The dotted frames of the overlays: blue around fields being moved, black
// for the rubber band.
void DrawDottedFrame(TCanvas& canvas, const TRect& pageRect, TColor color)
{
    canvas.Pen() = TPen{color, 1, TPenStyle::psDot, TPenMode::pmNotXor};
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Rectangle(pageRect);
}

void DrawMoveOutline(TCanvas& canvas, const TFeldBasis& feld)
{
    if (!feld.HasDrehung()) {
        DrawDottedFrame(canvas, feld.DisplayRect, clBlue);
        return;
    }
    canvas.Pen() = TPen{clBlue, 1, TPenStyle::psDot, TPenMode::pmNotXor};
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Polygon(feld.Corners);
}

}  // namespace

TPageViewEditor::TPageViewEditor(TPreview& preview, TPageView& pageView, QObject* parent)
    : QObject(parent), FPreview(preview), FPageView(pageView)
{
    setObjectName(QStringLiteral("PageViewEditor"));
    connect(&FPreview, &TPreview::OnMouseDown, this,
            [this](TMouseButton button, TShiftState shift, int x, int y) {
                GuardedCall([&] { PreviewMouseDown(button, shift, x, y); });
            });
    connect(&FPreview, &TPreview::OnMouseMove, this,
            [this](TShiftState shift, int x, int y) { GuardedCall([&] { PreviewMouseMove(shift, x, y); }); });
    connect(&FPreview, &TPreview::OnMouseUp, this,
            [this](TMouseButton button, TShiftState shift, int x, int y) {
                GuardedCall([&] { PreviewMouseUp(button, shift, x, y); });
            });
    connect(&FPreview, &TPreview::OnDblClick, this, [this] { GuardedCall([this] { PreviewDblClick(); }); });
    connect(&FPreview, &TPreview::OnMouseLeaving, this, &TPageViewEditor::PreviewMouseLeaving);
    FPreview.installEventFilter(this);
}

TPageViewEditor::~TPageViewEditor() = default;

bool TPageViewEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &FPreview && event->type() == QEvent::Leave) {
        PreviewMouseLeaving();
    }
    return QObject::eventFilter(watched, event);
}

// --- Cursors and modes --------------------------------------------------------

void TPageViewEditor::SetCursorIndex(int index)
{
    FCursor = index;
    FPreview.setCursor(ScreenCursor(index));
}

void TPageViewEditor::UpdateCursor()
{
    if (FHitCode == HitNone && FCursor == crDrag) {
        return;  // the new-field mode keeps its cursor
    }
    SetCursorIndex(HitCursor(FHitCode));
}

void TPageViewEditor::SetNewFieldMode(int kind)
{
    SetCursorIndex(crDrag);
    FNewFieldKind = kind;
    emit OnModeChanged(kind);
}

void TPageViewEditor::SetSelectionMode()
{
    SetCursorIndex(crDefault);
    FNewFieldKind = 0;
    emit OnModeChanged(0);
}

// --- Selection ------------------------------------------------------------------

void TPageViewEditor::MakeAktFeld(TFeldBasis* feld, int x, int y)
{
    TDocumentState& doc = DocState();
    if (doc.gAktFeld) {
        doc.gAktFeld->SetSelected(false);
        doc.gAktFeld->DeselectTreeNode();
    }
    SelectFeld(feld, true);
    doc.gAktFeld = feld;
    feld->SetSelected(true);
    feld->SelectTreeNode(true);
    FHitCode = feld->HitTest(x, y);
    UpdateCursor();
    FPreview.update();
}

void TPageViewEditor::SetAktFeld(TFeldBasis* feld, bool deselectOthers)
{
    TDocumentState& doc = DocState();
    if (!feld || feld == doc.gAktFeld) {
        return;
    }
    SelectFeld(feld, deselectOthers);
    doc.gAktFeld = feld;
    feld->SetSelected(true);
    feld->SelectTreeNode(deselectOthers);
    FPreview.update();
    emit OnUpdateFeldInfo();
    emit OnUpdateActions();
}

void TPageViewEditor::SelectNextFeld()
{
    SetAktFeld(DocState().gFelder->NextFeld(DocState().gAktFeld), true);
}

void TPageViewEditor::SelectPriorFeld()
{
    SetAktFeld(DocState().gFelder->PriorFeld(DocState().gAktFeld), true);
}

void TPageViewEditor::DrawRubberBand(int x, int y)
{
    FLastX = x;
    FLastY = y;
    FPreview.update();
}

// --- Mouse ------------------------------------------------------------------------

void TPageViewEditor::PreviewMouseMove(TShiftState shift, int x, int y)
{
    if (FRubberBand) {
        DrawRubberBand(x, y);
        return;
    }
    emit OnPointerPos(x, y);
    TDocumentState& doc = DocState();
    if (!doc.gAktFeld) {
        return;
    }
    if (shift & ssLeft) {
        DragStep(shift, x, y);
        return;
    }
    if (!ButtonHeld(shift)) {
        HoverStep(shift, x, y);
    }
}

// The pointer over the sheet with no button held: the cursor of what lies below it.
void TPageViewEditor::HoverStep(TShiftState shift, int x, int y)
{
    if (FNewFieldKind != 0) {
        if (FCursor == crHandPoint) {
            SetCursorIndex(crDrag);
        }
        return;
    }
    FHitCode = HitTestSelection(x, y);
    if (FCursor != crHandPoint) {
        if (FHitCode == HitInside && (shift & ssCtrl)) {
            SetCursorIndex(crHandPoint);
        } else {
            UpdateCursor();
        }
    } else if (FHitCode == HitNone) {
        UpdateCursor();
    }
}

// One step of a drag with the left button: the current field alone along an
// axis with Ctrl, otherwise the selection moved or resized by its handle.
void TPageViewEditor::DragStep(TShiftState shift, int x, int y)
{
    TDocumentState& doc = DocState();
    TFeldBasis* akt = doc.gAktFeld;
    const TRect before = SelectionBounds();
    if ((shift & ssCtrl) && FHitCode == HitInside) {
        if (!FLockX && !FLockY) {
            if (std::abs(x - FLastX) > 10) {
                FLockX = true;
            } else if (std::abs(y - FLastY) > 10) {
                FLockY = true;
            } else {
                return;
            }
        }
        const int dx = FLockX ? x - FLastX : 0;
        const int dy = FLockY ? y - FLastY : 0;
        if (dx != 0 || dy != 0) {
            akt->MoveBy(dx, dy);
            FDragged = true;
        }
        FLastX = x;
        FLastY = y;
        FRepaintPending = true;
        UpdateDragArea(before);
        return;
    }
    int dx = x - FLastX;
    int dy = y - FLastY;
    if (!FDragged && std::abs(dx) <= 5 && std::abs(dy) <= 5) {
        return;
    }
    FDragged = true;
    if (akt->KeepSquare && !akt->HasDrehung() && !FLockX && !FLockY) {
        (std::abs(dx) > std::abs(dy) ? FLockX : FLockY) = true;
    }
    if (FHitCode != HitNone) {
        FDragFeld = akt;
    }
    const int edges = HitEdges(FHitCode);
    switch (FHitCode) {
        case HitInside:
            MoveSelection(dx, dy, true, FRepaintPending);
            break;
        case 2:
        case 8:
            DragResizeSelection(0, dy, edges, FRepaintPending);
            break;
        case 4:
        case 6:
            DragResizeSelection(dx, 0, edges, FRepaintPending);
            break;
        case 1:
        case 9:
            if (FLockX) {
                dy = dx;
            } else if (FLockY) {
                dx = dy;
            }
            DragResizeSelection(dx, dy, edges, FRepaintPending);
            break;
        case 3:
        case 7:
            if (FLockX) {
                dy = -dx;
            } else if (FLockY) {
                dx = -dy;
            }
            DragResizeSelection(dx, dy, edges, FRepaintPending);
            break;
        default:
            break;
    }
    FLastX = x;
    FLastY = y;
    FRepaintPending = true;
    emit OnUpdateFeldInfo();
    UpdateDragArea(before);
}

// The page rectangle the selected fields paint in, their handles and move
// outlines around it.
TRect TPageViewEditor::SelectionBounds() const
{
    std::optional<TRect> bounds;
    for (const TFeldBasis* feld : DocState().gSelection) {
        const TRect r = TFelder::PaintBounds(*feld);
        bounds = bounds ? TRect{std::min(bounds->Left, r.Left), std::min(bounds->Top, r.Top),
                                std::max(bounds->Right, r.Right), std::max(bounds->Bottom, r.Bottom)}
                        : r;
    }
    return bounds.value_or(TRect{});
}

// What a drag step changed is repainted: the selection where it was and
// where it is, with the handles and outlines of both.
void TPageViewEditor::UpdateDragArea(const TRect& before)
{
    FPreview.UpdatePageRect(before, kOverlayMargin);
    FPreview.UpdatePageRect(SelectionBounds(), kOverlayMargin);
}

void TPageViewEditor::PreviewMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FRubberBand = false;
    FLastX = x;
    FLastY = y;
    FDragFeld = nullptr;
    FPressUndo = false;
    const bool isDouble = (shift & ssDouble) != 0;
    FDoublePress = isDouble;
    if (FNewFieldKind == 0 || isDouble) {
        PressInSelection(button, shift, x, y, isDouble);
    } else {
        PressNewField(x, y);
    }
    // Qt keeps the pointer with the page view until the release: that is the
    // cursor confinement of the press.
    emit OnUpdateActions();
}

void TPageViewEditor::PressInSelection(TMouseButton button, TShiftState shift, int x, int y, bool isDouble)
{
    FDragged = false;
    if (FCursor != crDefault && FCursor != crSizeAll && FCursor != crHandPoint) {
        return;  // a press on a size handle leaves everything to the drag
    }
    TDocumentState& doc = DocState();
    TFeldBasis* akt = doc.gAktFeld;
    const bool ctrl = (shift & ssCtrl) != 0;
    if (button != mbMiddle && akt && (!ctrl || isDouble || button == mbRight) && akt->ContainsPoint(x, y)) {
        FDragFeld = akt;
        FHitSelected = true;
    } else {
        FDragFeld = doc.gFelder->FindAt(x, y, akt);
        FHitSelected = FDragFeld && FDragFeld->Selected;
    }
    if (!FDragFeld) {
        DeselectAll();
        doc.gAktFeld = nullptr;
        emit OnUpdateActions();
        FRubberBand = true;
        FBandX = x;
        FBandY = y;
        FHitCode = HitNone;
        UpdateCursor();
        FPreview.update();
        return;
    }
    FLockX = false;
    FLockY = false;
    if (button == mbRight) {
        if (!FDragFeld->Selected && FDragFeld != akt) {
            MakeAktFeld(FDragFeld, x, y);
        }
        UpdateCursor();
    } else if (!isDouble && FHitCode != HitNone) {
        // The drag to come is one undo step, captioned with the field's name.
        const bool move = FHitCode == HitInside;
        PushUndoStep(NameOf(*FDragFeld) +
                     (move ? QStringLiteral(" - Position verändert") : QStringLiteral(" - Größe verändert")));
        (move ? UndoState().gMoveUndoOpen : UndoState().gResizeUndoOpen) = true;
        FPressUndo = true;
    }
}

// A press in new-field mode makes the field at the press point; dragging
// sizes it from its bottom-right corner, the release places it.
void TPageViewEditor::PressNewField(int x, int y)
{
    const TFeldRoad* road = FeldRoad(FNewFieldKind);
    TDocumentState& doc = DocState();
    std::unique_ptr<TFeldBasis> feld =
        road ? CreateFeldOfKind(road->Kind, doc.gLayoutCover->BereichAt(x, y), y, x, &FPageView) : nullptr;
    if (!feld) {
        return;  // a kind this program does not build
    }
    // A new graphic takes the metafile on the clipboard and keeps it in the layout.
    if (auto* grafik = dynamic_cast<TFeldGrafik*>(feld.get());
        grafik && MetafileFromClipboard(grafik->Metafile)) {
        grafik->Eingebettet = true;
    }
    if (doc.gAktFeld) {
        doc.gAktFeld->SetSelected(false);
    }
    PushUndoStep(QString::fromUtf8(road->NewCaption));
    // The sizing drag belongs to the same step: undo removes the field at once.
    UndoState().gResizeUndoOpen = true;
    FNewFeld = std::move(feld);
    doc.gAktFeld = FNewFeld.get();
    FNewFeld->RecalcRect();
    SelectFeld(doc.gAktFeld, true);
    FDragged = false;
    FHitCode = 9;
    FRepaintPending = true;
    emit OnUpdateFeldInfo();
    FPreview.update();
}

void TPageViewEditor::PreviewMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    FPreview.SetMouseCapture(false);
    const bool afterDouble = FDoublePress;
    FDoublePress = false;
    if (button == mbRight || afterDouble) {
        return;
    }
    TDocumentState& doc = DocState();
    if (!FDragged && FPressUndo) {
        DropLastUndoStep();  // a click changes nothing
        UndoState().gMoveUndoOpen = false;
        UndoState().gResizeUndoOpen = false;
    }
    FPressUndo = false;
    if (FNewFieldKind == 0 && ReleaseInSelection(shift, x, y)) {
        return;
    }
    if (doc.gAktFeld) {
        NormalizeSelection();
        emit OnUpdateFeldInfo();
        if (FNewFeld) {
            PlaceNewField();
        } else if (FDragged) {
            UndoState().gMoveUndoOpen = false;
            UndoState().gResizeUndoOpen = false;
            doc.gModified = true;
        }
        emit OnUpdateActions();
    }
    FDragged = false;
    if (FRepaintPending) {
        FRepaintPending = false;
        FPreview.update();
    }
    emit OnUpdatePosActions();
}

// True when the release ends with a Shift-click toggle.
bool TPageViewEditor::ReleaseInSelection(TShiftState shift, int x, int y)
{
    TDocumentState& doc = DocState();
    if (FDragged) {
        return false;
    }
    FDragFeld = doc.gFelder->FindAt(x, y, doc.gAktFeld);
    FHitSelected = FDragFeld && FDragFeld->Selected;
    if (FDragFeld) {
        if (shift & ssShift) {
            if (FDragFeld->Selected) {
                DeselectFeld(FDragFeld);
            } else {
                SelectFeld(FDragFeld, !doc.gAktFeld);
                if (!doc.gAktFeld) {
                    doc.gAktFeld = FDragFeld;
                }
            }
            emit OnUpdateFeldInfo();
            emit OnUpdateActions();
            FPreview.update();
            return true;
        }
        if (!FDragFeld->Selected && FDragFeld != doc.gAktFeld) {
            MakeAktFeld(FDragFeld, x, y);
        }
        UpdateCursor();
    } else if (FRubberBand) {
        SelectInBand(x, y);
    }
    return false;
}

// The rubber band ends at (X, Y): the fields wholly inside it join the selection.
void TPageViewEditor::SelectInBand(int x, int y)
{
    TDocumentState& doc = DocState();
    const TRect band = NormalizeRect(Rect(FBandX, FBandY, x, y));
    for (int i = 0; i < doc.gFelder->Count(); ++i) {
        TFeldBasis* feld = doc.gFelder->Items(i);
        if (feld->IsInsideRect(band)) {
            SelectFeld(feld, false);
        }
    }
    if (!doc.gSelection.empty()) {
        doc.gAktFeld = doc.gSelection.front();
    }
    FRubberBand = false;
    emit OnUpdateActions();
    FPreview.update();
}

// The new field joins the list and opens its dialog; cancelling it there
// takes it away again.
void TPageViewEditor::PlaceNewField()
{
    TDocumentState& doc = DocState();
    TFeldBasis* feld = FNewFeld.get();
    doc.gFelder->Add(std::move(FNewFeld));
    AddFeldToInspector(feld);
    UndoState().gMoveUndoOpen = false;
    UndoState().gResizeUndoOpen = false;
    if (!Optionen().gDlgAutoUpdate) {
        FPreview.update();
    }
    doc.gModified = true;
    EditAktFeld();
    SetSelectionMode();
}

void TPageViewEditor::PreviewDblClick()
{
    if (FHitCode == HitNone) {
        return;
    }
    TDocumentState& doc = DocState();
    if (doc.gHitFeld && doc.gHitFeld != doc.gAktFeld) {
        if (doc.gAktFeld) {
            doc.gAktFeld->SetSelected(false);
            doc.gAktFeld->DeselectTreeNode();
        }
        SelectFeld(doc.gHitFeld, true);
        doc.gAktFeld = doc.gHitFeld;
        doc.gAktFeld->SetSelected(true);
        doc.gAktFeld->SelectTreeNode(true);
    }
    EditAktFeld();
}

void TPageViewEditor::PreviewMouseLeaving()
{
    if (FCursor != crDrag) {
        SetCursorIndex(crDefault);
    }
    emit OnPointerLeft();
}

// --- Keys of the form -------------------------------------------------------------

// Delete, Ctrl+Tab and Ctrl+Shift+Tab are shortcuts of the window, so that a
// text box with the focus keeps its keys; here only what follows Ctrl.
void TPageViewEditor::FormKeyDown(int key, TShiftState shift)
{
    if (key == Qt::Key_Control || (shift & ssCtrl)) {
        if (FCursor == crSizeAll) {
            SetCursorIndex(crHandPoint);
        }
    }
}

void TPageViewEditor::FormKeyUp(int key, TShiftState shift)
{
    const bool ctrlHeld = key != Qt::Key_Control && (shift & ssCtrl);
    if (FCursor == crHandPoint && !ctrlHeld) {
        if (FNewFieldKind != 0) {
            SetCursorIndex(crDefault);
        } else {
            UpdateCursor();
        }
        return;
    }
    const bool modifier =
        key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
    if (modifier) {
        return;
    }
    // A key ends a burst of moves or size changes: the next one is a new undo step.
    UndoState().gMoveUndoOpen = false;
    UndoState().gResizeUndoOpen = false;
    if (FRepaintPending) {
        NormalizeSelection();
        FRepaintPending = false;
        FPreview.update();
    }
}

// --- Property dialogs ---------------------------------------------------------------

void TPageViewEditor::EditAktFeld()
{
    const TFeldBasis* akt = DocState().gAktFeld;
    if (const TFeldRoad* road = akt ? FeldRoad(akt->FeldTyp) : nullptr) {
        EditFeld(road->Kind, QString::fromUtf8(road->EditCaption));
    }
}

void TPageViewEditor::EditBildPicture()
{
    auto* feld = dynamic_cast<TFeldBild*>(DocState().gAktFeld);
    if (!feld) {
        return;
    }
    SetCursorIndex(crDefault);
    FPreview.SetMouseCapture(false);
    PushUndoStep(QString::fromUtf8(FeldRoad(ftBild)->EditCaption));
    if (TDlgBilder::Execute(*feld->Bild, true, false)) {
        emit OnUpdateActions();  // the undo command offers the step
    } else {
        DropLastUndoStep();
    }
    FPreview.update();
}

// The dialog of the current field when it is of Kind; true when confirmed.
// A field just placed opens no step of its own: cancelled, it goes again
// with the step of its placing, and the undo stack is as before the press.
bool TPageViewEditor::EditFeld(int kind, const QString& caption)
{
    TDocumentState& doc = DocState();
    TFeldBasis* feld = doc.gAktFeld;
    if (!feld || feld->FeldTyp != kind) {
        return false;
    }
    SetCursorIndex(crDefault);
    FPreview.SetMouseCapture(false);
    const TFeldDialog& dialog = FeldDialog(kind);
    if (!dialog) {
        feld->IsNew = false;  // no dialog for the kind: the field stays as it was placed
        return true;
    }
    if (!feld->IsNew) {
        PushUndoStep(caption);
    }
    const TFeldDialogErgebnis ergebnis = dialog(*feld, FPreview, -1);
    const bool confirmed = ergebnis.Uebernommen;
    if (ergebnis.Zugewiesen) {
        // A change kept with "Zuweisen" stays, and so does its undo step (for
        // a new field the step of its placing), even after "Verwerfen".
        feld->IsNew = false;
        emit OnUpdatePosActions();
        emit OnUpdateActions();  // the undo command offers the step
    } else {
        DropLastUndoStep();
        if (feld->IsNew) {
            DeselectAll();
            doc.gAktFeld = nullptr;
            doc.gFelder->Remove(feld);
            emit OnUpdateActions();
        }
    }
    FPreview.update();
    return confirmed;
}

// --- Overlays -------------------------------------------------------------------------

// Fields are dragged, or a new field is being placed (not yet in the list):
// the selection shows its outlines instead of its handles.
bool TPageViewEditor::DragDisplay() const
{
    return FDragged || (FNewFeld && DocState().gAktFeld == FNewFeld.get());
}

void TPageViewEditor::PaintOverlays(TCanvas& canvas) const
{
    const TDocumentState& doc = DocState();
    if (DragDisplay()) {
        for (const TFeldBasis* feld : doc.gSelection) {
            DrawMoveOutline(canvas, *feld);
        }
    } else {
        doc.gFelder->DrawSelectionMarks(canvas);
    }
    if (FRubberBand) {
        DrawDottedFrame(canvas, NormalizeRect(Rect(FBandX, FBandY, FLastX, FLastY)), clBlack);
    }
}
