/*
 * Draws a ruler into an off-screen image and turns mouse drags on it into paragraph formats for
 * the associated edit. A paint lays out the areas, collects the scale ticks and, while no drag
 * runs, takes indents and tab stops from the edit. Mouse handling depends on that paint: it snaps
 * to its ticks and hit-tests the shapes it stored. A drag changes only the ruler's own positions;
 * the release converts them to twips and sends them, and the next paint reads the result back.
 * Layout and mouse code work in surface pixels, which are window pixels plus the scroll offset.
 */
#include "lib/widgets/RichParaFormat.h"

#include "lib/widgets/MyRichEdit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/SystemColors.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cstdlib>

namespace {

// TColor keeps red in its lowest byte, so 0x0000FF is pure red. ColorToRGB comes first because
// system colours such as clBtnFace are not RGB values themselves.
QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The tab markers, 8 by 6 pixels, black on white ('#' black): left,
// centred, right and decimal.
const QImage& TabMarkerImage(quint8 kind)
{
    static const std::array<std::array<const char*, 6>, 4> patterns{{
        {"...##...", "...##...", "...##...", "...##...", "...#####", "...#####"},
        {"...##...", "...##...", "...##...", "...##...", "########", "########"},
        {"...##...", "...##...", "...##...", "...##...", "#####...", "#####..."},
        {"...##...", "...##.#.", "...##.#.", "...##...", "########", "########"},
    }};
    // Built once, on the first call. The '.' pixels get alpha 0, so the ruler's own background
    // shows around the marker.
    static const std::array<QImage, 4> images = [] {
        std::array<QImage, 4> result;
        for (size_t k = 0; k < 4; ++k) {
            QImage image(8, 6, QImage::Format_ARGB32);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x)
                    image.setPixel(x, y, patterns[k][y][x] == '#' ? qRgb(0, 0, 0) : qRgba(255, 255, 255, 0));
            result[k] = image;
        }
        return result;
    }();
    return images[kind & 3];
}

// Orders markers from left to right by surface x. A marker hidden during a drag has X = -1 and
// would sort to the front.
int CompareMarkers(const TTabMarker* a, const TTabMarker* b, int)
{
    return a->X - b->X;
}

// The index of a caption is the Kind value stored in the tab stop, so the order must match
// TabMarkerImage and the menu loop in ShowTabMenu.
const char* const kKindCaptions[] = {"Tabstop &links", "Tabstop &zentriert", "Tabstop &rechts",
                                     "Tabstop &dezimal"};
// Here too the index is the stored value, the Leader of a tab stop.
const char* const kLeaderCaptions[] = {"Füllzeichen: &Keine",       "Füllzeichen: &Punkte",
                                       "Füllzeichen: &Striche",     "Füllzeichen: L&inie",
                                       "Füllzeichen: Di&cke Linie", "Füllzeichen: D&oppelte Linie"};

}  // namespace

TRichParaFormat::TRichParaFormat(QWidget* parent)
    : TCustomZorPanel(parent), FMarkers(CompareMarkers, nullptr, nullptr, true)
{
    SetBevelOuter(TBevelCut::bvNone);
    // With a height of 30, PlaceAreas puts the band at 7 to 23 and the tab area at 24 to 30, which
    // leaves exactly the 6 pixels a tab marker image needs.
    resize(width(), 30);
    FSurfaceWidth = width();
}

// Detaches from the edit so that it keeps no pointer to a dead ruler. FAssociate is a QPointer and
// is already null if the edit was destroyed first.
TRichParaFormat::~TRichParaFormat()
{
    if (FAssociate)
        FAssociate->SetRuler(nullptr);
}

TMyRichEdit* TRichParaFormat::Associate() const
{
    return FAssociate;
}

// Detaches the old edit before attaching the new one; null only detaches. FAssociate is set before
// SetRuler, so a nested call with the same edit would end at the first test.
void TRichParaFormat::SetAssociate(TMyRichEdit* edit)
{
    if (FAssociate == edit)
        return;
    if (FAssociate)
        FAssociate->SetRuler(nullptr);
    FAssociate = edit;
    if (edit) {
        edit->SetRuler(this);
        FSurfaceWidth = edit->ClientWidth() + 2 * Margin;
    }
    update();
}

void TRichParaFormat::SetTextWidth(int pixels)
{
    FSurfaceWidth = pixels + 2 * Margin;
    update();
}

// Limits the offset to the part of the surface that does not fit: with a surface of 812 and a
// width of 500 pixels, 400 becomes 312. If everything fits, the offset stays as it is.
void TRichParaFormat::SetScrollOffset(int value)
{
    const int most = FSurfaceWidth - width();
    if (most <= 0)
        return;
    value = std::min(value, most);
    if (value != FScrollOffset) {
        FScrollOffset = value;
        update();
    }
}

// Without an edit the surface grows with the window but does not shrink again. With one,
// SetAssociate and SetTextWidth decide its width.
void TRichParaFormat::resizeEvent(QResizeEvent* event)
{
    TCustomZorPanel::resizeEvent(event);
    if (!FAssociate)
        FSurfaceWidth = std::max(FSurfaceWidth, width());
}

int TRichParaFormat::Ppi() const
{
    return FAssociate ? FAssociate->ScreenPPI() : logicalDpiX();
}

// A twip is 1/1440 inch, so 720 twips are 48 pixels at 96 pixels per inch.
int TRichParaFormat::Pixels(int twips) const
{
    return static_cast<int>(Round(twips / 1440.0 * Ppi()));
}

// Inverse of Pixels, but only to the nearest pixel: at 96 pixels per inch 567 twips become 38
// pixels, and those come back as 570 twips.
int TRichParaFormat::Twips(int pixels) const
{
    return static_cast<int>(Round(pixels / static_cast<double>(Ppi()) * 1440));
}

// The band spans the client width of the edit, shifted by Margin, so its left edge stands for twip
// position 0. Everything drawn or hit-tested later is measured from these two rectangles.
void TRichParaFormat::PlaceAreas()
{
    const int bandWidth = FAssociate ? FAssociate->ClientWidth() : width() - 2 * Margin;
    const int top = (height() - 16) / 2;
    FBand = Rect(Margin, top, Margin + bandWidth, top + 16);
    FTabArea = Rect(Margin, FBand.Bottom + 1, Margin + bandWidth, height());
}

void TRichParaFormat::DrawScale(QPainter& painter, bool enabled)
{
    painter.fillRect(FBand.ToQRect(), enabled ? QColor(Qt::white) : ToQColor(clGrayText));
    painter.setPen(QColor(Qt::black));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    // A quarter of a centimetre in pixels, about 9.45 at 96 pixels per inch. It stays a fraction
    // and each tick is rounded from k * step, so rounding errors do not add up along the scale.
    const double step = Ppi() / 2.54 / 4;
    // The band's left edge is the first tick, which lets a marker snap back to position 0.
    FTicks.assign(1, FBand.Left);
    for (int k = 1;; ++k) {
        const int x = static_cast<int>(Round(FBand.Left + k * step));
        // The right edge itself is no tick; mouseMoveEvent handles it separately for the right
        // indent.
        if (x >= FBand.Right)
            break;
        FTicks.push_back(x);
        // Half centimetres get the longer line, quarters the shorter one, and whole centimetres
        // their number: k = 8 draws "2".
        if (k % 4 == 2) {
            painter.drawLine(x, FBand.Top + 5, x, FBand.Bottom - 5);
        } else if (k % 4 != 0) {
            painter.drawLine(x, FBand.Top + 7, x, FBand.Bottom - 7);
        } else {
            const QRect cell(x - 10, FBand.Top, 20, FBand.Bottom - FBand.Top);
            painter.drawText(cell, ::Qt::AlignCenter | ::Qt::TextDontClip, QString::number(k / 4));
        }
    }
}

// Needs an associated edit. Offset counts from the first line's indent, not from the margin: at 96
// pixels per inch StartIndent 720 and Offset -360 put the first-line marker 48 and the left marker
// 24 pixels into the band. The markers are created anew, so no marker pointer or index may be kept
// across a paint outside a drag.
void TRichParaFormat::ReadFormat()
{
    FFormat = FAssociate->GetParaFormat();
    FFirstX = FBand.Left + Pixels(FFormat.StartIndent);
    FLeftX = FFirstX + Pixels(FFormat.Offset);
    FRightX = FBand.Right - Pixels(FFormat.RightIndent);
    FMarkers.Clear();
    for (const quint32 entry : FFormat.Tabs) {
        const TRtfTabStop stop = TabStopOf(entry);
        AddMarker(FTabArea.Left + Pixels(stop.Position), stop.Kind, stop.Leader);
    }
}

void TRichParaFormat::AddMarker(int x, quint8 kind, quint8 leader)
{
    auto marker = std::make_unique<TTabMarker>();
    marker->Kind = kind;
    marker->Leader = leader;
    // X must be set before Add, because the list compares markers by it.
    SetMarkerX(*marker, x);
    FDragTab = FMarkers.Add(std::move(marker));
}

// Moves the hit rectangle along with X. For x = -1 it covers -4 to 3 and lies left of the tab
// area, which starts at Margin.
void TRichParaFormat::SetMarkerX(TTabMarker& marker, int x) const
{
    marker.X = x;
    marker.Rect = Rect(x - 3, FTabArea.Top, x + 4, FTabArea.Top + 6);
}

void TRichParaFormat::DrawTabMarkers(QPainter& painter)
{
    for (const TTabMarker* marker : FMarkers)
        if (marker->X >= 0)
            painter.drawImage(marker->X - 3, FTabArea.Top, TabMarkerImage(marker->Kind));
}

// Shows the default stops, one each half inch (720 twips), that follow the paragraph's last own
// stop. With a last stop at 1000 the first tick is (1000 / 720 + 1) * 720 = 1440; a stop at
// exactly 720 also gives 1440. Ticks up to the first-line indent are left out.
void TRichParaFormat::DrawDefaultTabTicks(QPainter& painter)
{
    int last = 0;
    for (const quint32 entry : FFormat.Tabs) last = std::max(last, TabStopOf(entry).Position);
    painter.setPen(ToQColor(clBtnShadow));
    for (int position = (last / 720 + 1) * 720;; position += 720) {
        const int x = FTabArea.Left + Pixels(position);
        if (x >= FRightX)
            break;
        if (x > FFirstX)
            painter.drawLine(x, FTabArea.Top, x, FTabArea.Top + 2);
    }
}

// Besides drawing, this stores the shapes that mousePressEvent tests. The first-line marker points
// down from the top of the band, the left and right ones point up from its bottom, and the box
// hangs below the left one, inside the tab area.
void TRichParaFormat::DrawIndentMarkers(QPainter& painter, bool greyed)
{
    const int t = FBand.Top;
    const int b = FBand.Bottom;
    const int mid = (t + b) / 2;
    const auto upward = [&](int x) {
        return QPolygon({QPoint(x, mid - 1), QPoint(x + 4, b - 4), QPoint(x + 4, b), QPoint(x - 4, b),
                         QPoint(x - 4, b - 4)});
    };
    FFirstRegion = QPolygon({QPoint(FFirstX, mid - 3), QPoint(FFirstX - 4, t), QPoint(FFirstX - 4, t - 4),
                             QPoint(FFirstX + 4, t - 4), QPoint(FFirstX + 4, t)});
    FLeftRegion = upward(FLeftX);
    FLeftBoxRegion = QRect(QPoint(FLeftX - 4, b + 1), QPoint(FLeftX + 4, b + 5));
    FRightRegion = upward(FRightX);
    const auto draw = [&](const QPolygon& shape, bool grey) {
        painter.setBrush(ToQColor(clBtnFace));
        painter.setPen(ToQColor(grey ? clGrayText : clBtnShadow));
        painter.drawPolygon(shape);
        if (!grey) {
            painter.setPen(ToQColor(clBtnHighlight));
            painter.drawLine(shape.boundingRect().topLeft(), shape.boundingRect().bottomLeft());
        }
    };
    // A marker is greyed when the edit's format lacks the mask bit of its indent. During a drag
    // the caller passes false and none is greyed.
    draw(FFirstRegion, greyed && !(FFormat.Mask & PFM_STARTINDENT));
    draw(FLeftRegion, greyed && !(FFormat.Mask & PFM_OFFSET));
    draw(QPolygon(FLeftBoxRegion), greyed && !(FFormat.Mask & PFM_OFFSET));
    draw(FRightRegion, greyed && !(FFormat.Mask & PFM_RIGHTINDENT));
}

void TRichParaFormat::PaintSurface()
{
    // At least 1 by 1 pixel, since a QPainter cannot work on a null image.
    FSurface = QImage(std::max(FSurfaceWidth, 1), std::max(height(), 1), QImage::Format_RGB32);
    FSurface.fill(ToQColor(Color()));
    PlaceAreas();
    QPainter painter(&FSurface);
    const bool active = FAssociate && Enabled();
    DrawScale(painter, active);
    if (!active)
        return;
    // Reading the format during a drag would throw the marker back to its old place, because the
    // edit learns the new one only on release. Outside a drag the markers were just rebuilt, so an
    // old FDragTab is dropped.
    if (FDragMode == dmNone) {
        ReadFormat();
        FDragTab = -1;
        DrawTabMarkers(painter);
        DrawDefaultTabTicks(painter);
        DrawIndentMarkers(painter, true);
    } else {
        DrawTabMarkers(painter);
        DrawIndentMarkers(painter, false);
    }
}

void TRichParaFormat::paintEvent(QPaintEvent* event)
{
    TCustomZorPanel::paintEvent(event);
    PaintSurface();
    QPainter painter(this);
    // The offset is the source x in the surface: window x 0 shows surface x FScrollOffset.
    painter.drawImage(0, 0, FSurface, FScrollOffset, 0);
}

// Returns the nearest tick. Because of <=, a tie goes to the right: between ticks 15 and 25, x =
// 20 gives 25.
int TRichParaFormat::Snap(int x) const
{
    if (FTicks.empty() || x < 0)
        return FBand.Left;
    int best = FTicks.front();
    for (const int tick : FTicks)
        if (std::abs(tick - x) <= std::abs(best - x))
            best = tick;
    return best;
}

void TRichParaFormat::SendFormat(const TParaFormat2& format)
{
    if (FAssociate)
        FAssociate->SetParaFormat(format);
}

// Sends the whole list of stops, not just the changed one. Sorting comes first because a dragged
// marker may have passed others; it can also change indexes, so callers reset FDragTab afterwards.
void TRichParaFormat::SendTabs()
{
    FMarkers.Sort();
    TParaFormat2 format;
    format.Mask = PFM_TABSTOPS;
    for (const TTabMarker* marker : FMarkers)
        format.Tabs.push_back(TabEntry(Twips(marker->X - FTabArea.Left), marker->Kind, marker->Leader));
    SendFormat(format);
}

// Without a current marker the choice becomes the default for new tabs. Otherwise FDragTab also
// serves as index into the edit's Tabs, which relies on both lists having the same order.
void TRichParaFormat::TabMenuChoice(bool isKind, quint8 value)
{
    if (FDragTab < 0) {
        (isKind ? FNewTabKind : FNewTabLeader) = value;
        return;
    }
    TParaFormat2 format = FAssociate->GetParaFormat();
    if (FDragTab >= static_cast<int>(format.Tabs.size()))
        return;
    // The stop is taken from the edit, not from the marker, so its position in twips survives
    // without a detour over pixels.
    TRtfTabStop stop = TabStopOf(format.Tabs[static_cast<size_t>(FDragTab)]);
    (isKind ? stop.Kind : stop.Leader) = value;
    format.Tabs[static_cast<size_t>(FDragTab)] = TabEntry(stop.Position, stop.Kind, stop.Leader);
    format.Mask = PFM_TABSTOPS;
    SendFormat(format);
}

void TRichParaFormat::ShowTabMenu(int x, int y, quint8 kind, quint8 leader)
{
    if (!FTabMenu) {
        FTabMenu = new QMenu(this);
        FTabMenu->setObjectName(QStringLiteral("RichParaFormatTabPopup"));
        auto* kinds = new QActionGroup(FTabMenu);
        for (quint8 k = 0; k < 4; ++k) {
            QAction* item = FTabMenu->addAction(QString::fromUtf8(kKindCaptions[k]));
            item->setCheckable(true);
            item->setActionGroup(kinds);
            connect(item, &QAction::triggered, this, [this, k] { TabMenuChoice(true, k); });
        }
        FTabMenu->addSeparator();
        auto* leaders = new QActionGroup(FTabMenu);
        for (quint8 l = 0; l < 6; ++l) {
            QAction* item = FTabMenu->addAction(QString::fromUtf8(kLeaderCaptions[l]));
            item->setCheckable(true);
            item->setActionGroup(leaders);
            connect(item, &QAction::triggered, this, [this, l] { TabMenuChoice(false, l); });
        }
    }
    const QList<QAction*> items = FTabMenu->actions();
    // Menu entries 0 to 3 are the kinds, 4 is the separator and the leaders start at 5; a leader
    // above 5 checks the last entry.
    items[kind & 3]->setChecked(true);
    items[5 + std::min<int>(leader, 5)]->setChecked(true);
    FTabMenu->exec(mapToGlobal(QPoint(x - FScrollOffset, y)));
}

void TRichParaFormat::ShowGuideLine(bool on)
{
    if (FAssociate)
        FAssociate->SetGuideLine(on ? FDragX - FBand.Left : -1);
}

// Finds what lies under the mouse and starts the matching drag. The box is tested before the tab
// area because it lies within it; otherwise a click on it would add a tab.
void TRichParaFormat::mousePressEvent(QMouseEvent* event)
{
    if (!FAssociate || !Enabled())
        return;
    const QPoint p(event->position().toPoint().x() + FScrollOffset, event->position().toPoint().y());
    const bool right = event->button() == ::Qt::RightButton;
    if (FLeftBoxRegion.contains(p)) {
        FDragMode = dmLeftBox;
        FDragX = FLeftX;
    } else if (FFirstRegion.containsPoint(p, ::Qt::OddEvenFill) || QRegion(FFirstRegion).contains(p)) {
        FDragMode = dmFirst;
        FDragX = FFirstX;
    } else if (FLeftRegion.containsPoint(p, ::Qt::OddEvenFill) || QRegion(FLeftRegion).contains(p)) {
        FDragMode = dmLeft;
        FDragX = FLeftX;
    } else if (FRightRegion.containsPoint(p, ::Qt::OddEvenFill) || QRegion(FRightRegion).contains(p)) {
        FDragMode = dmRight;
        FDragX = FRightX;
    } else if (FTabArea.ToQRect().contains(p)) {
        FDragTab = -1;
        for (int i = 0; i < FMarkers.Count(); ++i)
            if (FMarkers[i]->Rect.ToQRect().contains(p)) {
                FDragTab = i;
                break;
            }
        if (FDragTab < 0) {
            FDragX = Snap(p.x());
            // exec returns only when the menu is closed, so AddMarker below already uses a kind or
            // leader chosen there.
            if (right)
                ShowTabMenu(FDragX + 5, FTabArea.Bottom + 2, FNewTabKind, FNewTabLeader);
            AddMarker(FDragX, FNewTabKind, FNewTabLeader);
            if (right) {
                // No drag follows a right click, so the new stop is sent here and not on release.
                SendTabs();
                FDragTab = -1;
                update();
                return;
            }
            FDragMode = dmTab;
            update();
        } else if (right) {
            const TTabMarker* marker = FMarkers[FDragTab];
            ShowTabMenu(marker->X + 5, FTabArea.Bottom + 2, marker->Kind, marker->Leader);
            FDragTab = -1;
            update();
            return;
        } else {
            TTabMarker* marker = FMarkers[FDragTab];
            FDragX = marker->X;
            // The middle button steps through the kinds, 3 going back to 0. The release sends the
            // new kind along with the position.
            if (event->button() == ::Qt::MiddleButton)
                marker->Kind = (marker->Kind + 1) % 4;
            FDragMode = dmTab;
        }
    }
    if (FDragMode != dmNone)
        ShowGuideLine(true);
}

void TRichParaFormat::mouseMoveEvent(QMouseEvent* event)
{
    if (FDragMode == dmNone)
        return;
    const QPoint p(event->position().toPoint().x() + FScrollOffset, event->position().toPoint().y());
    int a = Snap(p.x());
    const int halfInch = Ppi() / 2;
    // Covers dmFirst, dmLeft and dmLeftBox, relying on the order of the enum. The dragged marker
    // must stay more than half an inch left of the right one, 48 pixels at 96 pixels per inch;
    // otherwise it keeps its last position.
    if (FDragMode <= dmLeftBox) {
        if (a + halfInch >= FRightX)
            a = FDragX;
    } else if (FDragMode == dmRight) {
        if (p.x() > FBand.Right)
            a = FBand.Right;
        else if (std::max(FFirstX, FLeftX) >= a - halfInch)
            a = FDragX;
    }
    // Tabs go on even at the same tick, since moving up or down out of the tab area must hide the
    // marker.
    if (a == FDragX && FDragMode != dmTab)
        return;
    FDragX = a;
    switch (FDragMode) {
        case dmFirst:
            FFirstX = a;
            break;
        case dmLeft:
            FLeftX = a;
            break;
        case dmLeftBox:
            // The first line moves by the same distance as the left indent; this needs the old
            // FLeftX and so comes before its update.
            FFirstX += a - FLeftX;
            FLeftX = a;
            break;
        case dmRight:
            FRightX = a;
            break;
        default:
            // The list is not sorted during the drag, so FDragTab stays valid even when the marker
            // passes others.
            SetMarkerX(*FMarkers[FDragTab], FTabArea.ToQRect().contains(p) ? a : -1);
            break;
    }
    update();
    ShowGuideLine(true);
}

void TRichParaFormat::mouseReleaseEvent(QMouseEvent* event)
{
    if (FDragMode == dmNone)
        return;
    ShowGuideLine(false);
    // The position already holds the scroll offset.
    const QPoint p(event->position().toPoint().x() + FScrollOffset, event->position().toPoint().y());
    TParaFormat2 format;
    switch (FDragMode) {
        case dmFirst:
            // The left marker stays put, but Offset counts from the first line and must be sent
            // too. With the band at 6, FDragX 54 and FLeftX 30 at 96 pixels per inch, StartIndent
            // is 720 and Offset 360 - 720 = -360.
            format.Mask = PFM_STARTINDENT | PFM_OFFSET;
            format.StartIndent = Twips(FDragX - FBand.Left);
            format.Offset = Twips(FLeftX - FBand.Left) - format.StartIndent;
            SendFormat(format);
            break;
        case dmLeft:
            format.Mask = PFM_OFFSET;
            format.Offset = Twips(FDragX - FFirstX);
            SendFormat(format);
            break;
        case dmLeftBox:
            format.Mask = PFM_STARTINDENT | PFM_OFFSET;
            // FDragX equals FLeftX here, so this is the distance of the first-line marker from the
            // band's left edge.
            format.StartIndent = Twips(FDragX + FFirstX - FBand.Left - FLeftX);
            format.Offset = Twips(FDragX - FBand.Left) - format.StartIndent;
            SendFormat(format);
            break;
        case dmRight:
            format.Mask = PFM_RIGHTINDENT;
            // ClientWidth plus FBand.Left is the right edge of the band, so a marker 48 pixels
            // before it gives 720 twips at 96 pixels per inch.
            format.RightIndent = Twips(FAssociate->ClientWidth() + FBand.Left - FDragX);
            SendFormat(format);
            break;
        default: {
            bool taken = false;
            for (int i = 0; i < FMarkers.Count(); ++i)
                taken = taken || (i != FDragTab && FMarkers[i]->X == FDragX);
            // Dropping a tab outside the area, or on a tick another stop holds, removes it. This
            // must precede SendTabs, whose sorting could change the index.
            if (!FTabArea.ToQRect().contains(p) || taken)
                FMarkers.Delete(FDragTab);
            SendTabs();
            break;
        }
    }
    FDragMode = dmNone;
    FDragTab = -1;
    update();
}
