#pragma once

// TPageViewEditor: editing the sheet in the main window's page view with the
// mouse. It follows the page view's mouse events: hit tests and cursors,
// selecting by click, Shift-click and rubber band, moving and resizing (a
// drag threshold of 0.5 mm, axis locks), placing new fields with their undo
// steps, and the property dialogs of the field kinds. The handles, the
// rubber band and the move outlines are overlays that the page view's paint
// handler draws from this state (PaintOverlays). Positions are page units
// (tenths of a millimetre).
//
// The main window owns it, hands it the keys of the form, and keeps its
// actions and panels up to date on its signals.

#include "lib/widgets/ControlEvents.h"
#include "platform/rtl/Types.h"

#include <QObject>

#include <memory>

class TCanvas;
class TFeldBasis;
class TPageView;
class TPreview;

class TPageViewEditor : public QObject {
    Q_OBJECT
public:
    // Preview: the page view it edits; PageView: the same as the fields see it.
    TPageViewEditor(TPreview& preview, TPageView& pageView, QObject* parent);
    ~TPageViewEditor() override;

    // Kind: the field kind the next press places.
    void SetNewFieldMode(int kind);
    void SetSelectionMode();
    // The kind of field to place; 0 is the selection mode.
    int NewFieldKind() const { return FNewFieldKind; }
    // Sets the cursor index the page view shows (lib/ScreenCursors.h).
    void SetCursorIndex(int index);

    void SelectNextFeld();
    void SelectPriorFeld();
    // The property dialog of the current field, by its kind.
    void EditAktFeld();
    // The picture dialog on the picture of the current picture field, as one undo step.
    void EditBildPicture();
    // The field the last press or release found (the page view's menu is then the field's one).
    const TFeldBasis* DragFeld() const { return FDragFeld; }
    // The fields are gone (a new or opened layout).
    void ForgetDragFeld() { FDragFeld = nullptr; }
    // The page point of the last press or move.
    int LastX() const { return FLastX; }
    int LastY() const { return FLastY; }
    // Feld becomes the current field, added to the selection or alone in it.
    void SetAktFeld(TFeldBasis* feld, bool deselectOthers);
    // The fields were moved by keys: the key's release normalises and repaints them.
    void SetRepaintPending() { FRepaintPending = true; }

    // The handles of the selected fields (which also places them for the hit
    // tests), or their outlines while they are dragged, and the rubber band.
    void PaintOverlays(TCanvas& canvas) const;

    // The keys of the form, which sees every key first.
    void FormKeyDown(int key, TShiftState shift);
    void FormKeyUp(int key, TShiftState shift);

signals:
    void OnUpdateActions();
    void OnUpdateFeldInfo();
    void OnUpdatePosActions();
    // The pointer is at (X, Y) over the page view, or it left the page view.
    void OnPointerPos(int x, int y);
    void OnPointerLeft();
    // The mode changed: the kind of field to place, 0 for the selection mode.
    void OnModeChanged(int kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PreviewMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void PreviewMouseMove(TShiftState shift, int x, int y);
    void PreviewMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void PreviewDblClick();
    void PreviewMouseLeaving();
    void HoverStep(TShiftState shift, int x, int y);
    void DragStep(TShiftState shift, int x, int y);
    void PressInSelection(TMouseButton button, TShiftState shift, int x, int y, bool isDouble);
    void PressNewField(int x, int y);
    bool ReleaseInSelection(TShiftState shift, int x, int y);
    void SelectInBand(int x, int y);
    void PlaceNewField();
    void UpdateCursor();
    void MakeAktFeld(TFeldBasis* feld, int x, int y);
    void DrawRubberBand(int x, int y);
    bool DragDisplay() const;
    TRect SelectionBounds() const;
    void UpdateDragArea(const TRect& before);
    bool EditFeld(int kind, const QString& caption);

    TPreview& FPreview;
    TPageView& FPageView;

    int FHitCode = 0;
    TFeldBasis* FDragFeld = nullptr;  // not owned
    int FLastX = 0;
    int FLastY = 0;
    int FBandX = 0;
    int FBandY = 0;
    bool FRubberBand = false;
    bool FHitSelected = false;
    bool FDragged = false;
    bool FLockX = false;
    bool FLockY = false;
    bool FRepaintPending = false;
    bool FDoublePress = false;             // the press of a double click; its release does nothing
    bool FPressUndo = false;               // the press opened the undo step of its drag
    std::unique_ptr<TFeldBasis> FNewFeld;  // a new field being placed, until the release adds it
    int FNewFieldKind = 0;
    int FCursor = 0;  // crDefault
};
