#pragma once

// TRichParaFormat: the ruler above a rich edit. It shows a centimetre scale,
// the first-line, left and right indents of the selection's paragraphs as
// draggable markers and their tab stops, which the mouse adds, moves,
// removes and changes (the right button opens a menu of kinds and leaders).
// Indents and tabs snap to the quarter-centimetre ticks; every change goes
// to the edit at once as the paragraph format of its selection. While
// nothing is dragged, every paint reads the format of the caret's paragraph.
// Mouse positions are those of the window; the scroll offset is added once.

#include "lib/gui/SortList.h"
#include "lib/widgets/ParaAttributes2.h"
#include "lib/widgets/ZorPanel.h"

#include <QImage>
#include <QPointer>
#include <QPolygon>

#include <vector>

class QMenu;
class TMyRichEdit;

struct TTabMarker {
    int X = 0;  // surface x; -1 while a dragged tab is outside the tab area
    quint8 Kind = 0;
    quint8 Leader = 0;
    TRect Rect;  // X - 3 to X + 4, the tab area's top to 6 pixels below
};

class TRichParaFormat : public TCustomZorPanel {
    Q_OBJECT
public:
    // Drag modes.
    enum : quint8 { dmNone = 0, dmFirst = 1, dmLeft = 2, dmLeftBox = 3, dmRight = 4, dmTab = 5 };
    static constexpr int Margin = 6;

    explicit TRichParaFormat(QWidget* parent = nullptr);
    ~TRichParaFormat() override;

    TMyRichEdit* Associate() const;
    void SetAssociate(TMyRichEdit* edit);
    int TextWidth() const { return FSurfaceWidth - 2 * Margin; }
    void SetTextWidth(int pixels);
    int ScrollOffset() const { return FScrollOffset; }
    void SetScrollOffset(int value);

    // What the last paint placed, in surface pixels.
    TRect Band() const { return FBand; }
    TRect TabArea() const { return FTabArea; }
    int FirstX() const { return FFirstX; }
    int LeftX() const { return FLeftX; }
    int RightX() const { return FRightX; }
    const TSortList<TTabMarker>& Markers() const { return FMarkers; }
    const std::vector<int>& Ticks() const { return FTicks; }
    quint8 DragMode() const { return FDragMode; }
    quint8 NewTabKind() const { return FNewTabKind; }
    quint8 NewTabLeader() const { return FNewTabLeader; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Ppi() const;
    int Pixels(int twips) const;
    int Twips(int pixels) const;
    void PlaceAreas();
    void PaintSurface();
    void DrawScale(QPainter& painter, bool enabled);
    void ReadFormat();
    void DrawTabMarkers(QPainter& painter);
    void DrawDefaultTabTicks(QPainter& painter);
    void DrawIndentMarkers(QPainter& painter, bool greyed);
    int Snap(int x) const;
    void AddMarker(int x, quint8 kind, quint8 leader);
    void SetMarkerX(TTabMarker& marker, int x) const;
    void SendTabs();
    void SendFormat(const TParaFormat2& format);
    void ShowTabMenu(int x, int y, quint8 kind, quint8 leader);
    void TabMenuChoice(bool isKind, quint8 value);
    void ShowGuideLine(bool on);

    QPointer<TMyRichEdit> FAssociate;
    QImage FSurface;
    int FSurfaceWidth = 0;
    int FScrollOffset = 0;
    TParaFormat2 FFormat;
    TRect FBand;
    TRect FTabArea;
    int FFirstX = 0;
    int FLeftX = 0;
    int FRightX = 0;
    quint8 FDragMode = dmNone;
    int FDragX = 0;
    int FDragTab = -1;
    quint8 FNewTabKind = 0;
    quint8 FNewTabLeader = 0;
    TSortList<TTabMarker> FMarkers;
    std::vector<int> FTicks;
    QPolygon FFirstRegion;
    QPolygon FLeftRegion;
    QRect FLeftBoxRegion;
    QPolygon FRightRegion;
    QMenu* FTabMenu = nullptr;
};
