/*
 * Answers cursor indexes with Qt cursors from one table shared by the whole process. A lookup
 * tries the table first and falls back to a fixed mapping onto Qt's shapes, so an entry put in the
 * table overrides even a standard index. The program's own cursors are drawn from SVG resources
 * into pixmaps and stored in the same table; until that registration has run, their indexes yield
 * the arrow.
 */
#include "lib/gui/ScreenCursors.h"

#include "resources/ZkxResources.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <map>

namespace {

constexpr int kCursorSize = 32;

std::map<int, QCursor>& cursorTable()
{
    static std::map<int, QCursor> table;
    return table;
}

Qt::CursorShape standardShape(int index)
{
    switch (index) {
        case crNone:
            return Qt::BlankCursor;
        case crCross:
            return Qt::CrossCursor;
        case crIBeam:
            return Qt::IBeamCursor;
        case crSizeNESW:
            return Qt::SizeBDiagCursor;
        case crSizeNS:
            return Qt::SizeVerCursor;
        case crSizeNWSE:
            return Qt::SizeFDiagCursor;
        case crSizeWE:
            return Qt::SizeHorCursor;
        case crUpArrow:
            return Qt::UpArrowCursor;
        case crHourGlass:
        case crSQLWait:
            return Qt::WaitCursor;
        case crDrag:
            return Qt::DragMoveCursor;
        case crNoDrop:
        case crNo:
            return Qt::ForbiddenCursor;
        case crHSplit:
            return Qt::SplitHCursor;
        case crVSplit:
            return Qt::SplitVCursor;
        case crMultiDrag:
            return Qt::DragCopyCursor;
        case crAppStart:
            return Qt::BusyCursor;
        case crHelp:
            return Qt::WhatsThisCursor;
        case crHandPoint:
            return Qt::PointingHandCursor;
        case crSizeAll:
            return Qt::SizeAllCursor;
        // crDefault, crArrow and every index without a case end here, so an unknown index gives a
        // usable cursor instead of an error.
        default:
            return Qt::ArrowCursor;
    }
}

// The hot spot written on the picture's root element; the centre when missing.
QPoint hotSpotOf(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    // Only the root element is looked at: the break below ends the loop after the first pass.
    while (reader.readNextStartElement()) {
        const QStringList parts =
            reader.attributes().value(QStringLiteral("data-hotspot")).toString().split(QLatin1Char(' '));
        // "12 5" gives (12, 5); a missing attribute or a second space between the numbers gives
        // another count of parts and so the centre, (16, 16).
        if (parts.size() == 2) {
            return QPoint(parts[0].toInt(), parts[1].toInt());
        }
        break;
    }
    return QPoint(kCursorSize / 2, kCursorSize / 2);
}

}  // namespace

QCursor ScreenCursor(int index)
{
    const auto& table = cursorTable();
    const auto found = table.find(index);
    return found != table.end() ? found->second : QCursor(standardShape(index));
}

void SetScreenCursor(int index, const QCursor& cursor)
{
    cursorTable()[index] = cursor;
}

QCursor LoadCursorResource(const QString& name)
{
    ZkxInitResources();
    QFile file(QStringLiteral(":/cursors/") + name + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QCursor(Qt::ArrowCursor);
    }
    const QByteArray svg = file.readAll();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return QCursor(Qt::ArrowCursor);
    }
    QPixmap picture(kCursorSize, kCursorSize);
    // A new pixmap has undefined content, so it is cleared before the SVG is drawn over it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Scales the drawing to the full 32 x 32 pixmap. The hot spot is not scaled with it and so
    // counts in these pixels, not in SVG units.
    renderer.render(&painter);
    painter.end();
    const QPoint hotSpot = hotSpotOf(svg);
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

// Needs a running QGuiApplication, because the loading paints on pixmaps. A picture that fails to
// load still gets an entry, the arrow.
void RegisterProgramCursors()
{
    static const struct {
        int Index;
        const char* Name;
    } cursors[] = {
        {crHand, "CR_HAND"},       {crMove, "CR_MOVE"},           {crRotate, "CR_ROTATE"},
        {crAddObj, "CR_ADDOBJ"},   {crCenter, "CR_CENTER"},       {crZoomIn, "CR_ZOOMIN"},
        {crZoomOut, "CR_ZOOMOUT"}, {crEditCross, "CR_EDITCROSS"},
    };
    for (const auto& c : cursors) {
        SetScreenCursor(c.Index, LoadCursorResource(QString::fromLatin1(c.Name)));
    }
}
