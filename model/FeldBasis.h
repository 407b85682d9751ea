#pragma once

// TFeldBasis: the base of every field placed on the sheet: the area it lies
// in, its position as an offset from one of four anchors, its size and
// rotation, the rectangle on the page computed from these, the selection
// handles and hit codes, the base part of its stream record and its node in
// the field inspector. Lengths are tenths of a millimetre, angles tenths of
// a degree.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

#include "lib/gui/Regions.h"

#include <QString>

#include <array>
#include <memory>

class TCanvas;
class TGPGraphics;
class TInspectorNode;
class TLayoutBereich;
class TPageView;
class TReader;
class TWriter;

// Field kinds (FeldTyp); the stream tag of a kind is 0xFF00 + kind - 1.
enum : quint8 {
    ftBasis = 0,
    ftGruppe = 1,
    ftText = 2,
    ftSammel = 3,
    ftBild = 4,
    ftFlaeche = 5,
    ftForm = 6,
    ftLinie = 7,
    ftGrafik = 8,
    ftObjekt = 9,
    ftRahmen = 10,
    ftTabelle = 14,
};

inline constexpr int FeldTag(int kind)
{
    return 0xFF00 + kind - 1;
}

// ResizeBy edges.
enum : int { reLeft = 1, reTop = 2, reRight = 4, reBottom = 8 };

// Hit codes: a numeric keypad read from the top (1 2 3 the top handles, 4
// and 6 the side ones, 7 8 9 the bottom ones, 5 inside), 0 nothing; a
// corner handle of a turned field gives 10 (turn), its middle handles 0.
inline constexpr quint8 HitNone = 0;
inline constexpr quint8 HitInside = 5;
inline constexpr quint8 HitRotate = 10;

class TFeldBasis {
public:
    // X, Y: a page point; the offsets are taken from the area's corner.
    TFeldBasis(TLayoutBereich* bereich, int y, int x, TPageView* preview);
    TFeldBasis(const TFeldBasis&) = delete;
    TFeldBasis& operator=(const TFeldBasis&) = delete;
    virtual ~TFeldBasis();

    bool IsFullWidth = false;          // width follows the margin rectangle
    bool IsFullHeight = false;         // height follows the margin rectangle
    quint8 RelHPos = 0;                // horizontal anchor 0..3
    quint8 RelVPos = 0;                // vertical anchor 0..3
    std::array<TRect, 8> HandleRects;  // 0 top-left, clockwise; (-1,-1,-1,-1) when not shown
    bool IsNew = true;                 // placed by the user, not yet confirmed in its dialog
    bool Selected = false;
    TInspectorNode* TreeNode = nullptr;
    int PosX = 0;  // offsets from the anchors
    int PosY = 0;
    int Width = 0;
    int Height = 0;
    TLayoutBereich* Bereich = nullptr;  // not owned
    quint8 FeldTyp = ftBasis;
    bool KeepSquare = false;
    int InnerMargin = 0;            // used by the kinds that hold text; not in the base record
    TPageView* Preview = nullptr;   // not owned
    TRect FeldRect;                 // on the page, from RecalcRect
    TRect DisplayRect;              // the same; hit tests and the inspector use it
    std::array<TPoint, 4> Corners;  // top-left, top-right, bottom-right, bottom-left, turned
    bool MitDrehen = true;          // border and fill turn with the field
    long double Angle = 0;          // radians; a positive Drehung turns counter-clockwise on the page
    long double SinAngle = 0;       // extended, as stored: a layout read and written again is unchanged
    long double CosAngle = 1;
    int Drehung = 0;  // as the user set it
    int CenterX = 0;  // centre of DisplayRect
    int CenterY = 0;
    bool Rotatable = false;
    bool Resized = true;                 // Normalize must repair the size
    bool Changed = true;                 // moved or resized since the last Normalize
    TRect PaintRect;                     // FeldRect around the origin at the field's centre
    std::unique_ptr<TRegion> RotRegion;  // the turned corners (winding), for hit tests of turned fields

    // --- Virtual operations ---
    virtual void GetName(QString& name) const;
    virtual void SetBereich(TLayoutBereich* bereich);
    virtual void SetHeight(int h);
    virtual void SetLeft(int x);
    virtual void SetTop(int y);
    virtual void SetWidth(int w);
    // The record after its tag; IsNew and Changed false.
    virtual void Read(TReader& reader);
    // The kind writes its tag, then the base part (WriteBase), then its own part.
    virtual void Write(TWriter& writer) const;
    virtual void GetInfoText(int recording, QString& text) const;
    virtual void MoveBy(int dx, int dy);
    virtual void ResizeBy(int dx, int dy, int edges);
    virtual void Normalize();
    virtual void AnchorLeft();
    virtual void AnchorHCenter();
    virtual void AnchorRight();
    virtual void AnchorTop();
    virtual void AnchorVCenter();
    virtual void AnchorBottom();
    // Resets the handles; in outline mode the grey box. The kinds call it
    // right after BeginPaint.
    virtual void Paint(TGPGraphics& graphics);
    virtual void FullWidth();
    virtual void FullHeight();
    virtual bool ContainsOleObject() const { return false; }
    // Copies the kind's settings from a field of the same kind; the base copies its own part.
    virtual void Assign(const TFeldBasis& source) { AssignBase(source); }

    // --- Base operations ---
    void ReadBase(TReader& reader);
    void WriteBase(TWriter& writer) const;
    void AssignBase(const TFeldBasis& source);
    void SetRelHPos(int anchor);
    void SetRelVPos(int anchor);
    void SetSelected(bool selected) { Selected = selected; }
    void SetDrehung(int value);
    // -1799..1800.
    int GetDrehung() const;
    bool HasDrehung() const { return Angle != 0; }
    // Rotatable and the only selected field.
    bool CanRotate() const;
    // The left (top) edge relative to the area's left (top) edge.
    int GetRelX() const;
    int GetRelY() const;
    void RecalcRect();
    // RecalcRect, then the graphics' origin at the field's centre and
    // PaintRect around it; the state to restore when the kind has painted.
    GraphicsState BeginPaint(TGPGraphics& graphics);
    // The caption of outline mode centred in PaintRect with the outline objects.
    void PaintOutlineCaption(TGPGraphics& graphics, const QString& caption) const;

    quint8 HitTest(int x, int y) const;
    // False when Bereich is given and is not the field's area.
    bool ContainsPoint(int x, int y, const TLayoutBereich* bereich = nullptr) const;
    // Both corners of DisplayRect lie in R.
    bool IsInsideRect(const TRect& r) const;
    void Invalidate() const;
    // Places the eight handles around FeldRect (14 device pixels) and draws
    // them inverting, so that drawing twice removes them.
    void DrawHandles(TCanvas& canvas);
    // While the selection is dragged: the turned outline, or the page view's
    // move frame; drawing twice erases it.
    void DrawRotateOutline() const;

    void UpdateTreeNode();
    void SelectTreeNode(bool focus);
    void DeselectTreeNode();
    // 72 front side, 71 spine, 70 back side, -1 otherwise.
    int GetBereichIcon() const;

private:
    std::array<TPoint, 4> FRegionCorners;  // the corners RotRegion was made of

    void UpdateCorners();
    void RotateCorners();
    // PosX (PosY) counted from the anchor again for the left (top) edge of FeldRect.
    void OffsetXFromRect();
    void OffsetYFromRect();
    void SetModified();
    // Offset 0 from the anchor, the document modified.
    void SetAnchorH(int anchor);
    void SetAnchorV(int anchor);
};
