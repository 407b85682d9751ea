/*
 * Renders the seven handle pictures from SVG resources and sets up the brushes, font and caption
 * format of the outline mode, all in one constructor. FeldResources() holds the single static
 * instance: the first call builds it, later calls share it read-only.
 */
#include "model/FeldResources.h"

#include "platform/vcl/ScreenMetrics.h"
#include "resources/ZkxResources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

QImage LoadMark(const char* name)
{
    ZkxInitResources();
    QImage image(15, 15, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before rendering: what the SVG
    // leaves open stays black.
    image.fill(Qt::black);
    QSvgRenderer renderer(QStringLiteral(":/marks/%1.svg").arg(QLatin1String(name)));
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

TFeldResources::TFeldResources()
    : ScreenPixelsPerInchX(ScreenPixelsPerInch()),
      ScreenPixelsPerInchY(ScreenPixelsPerInch()),
      NormMark(LoadMark("NORM_MARK")),
      GroupMark(LoadMark("GROUP_MARK")),
      RotMark(LoadMark("ROT_MARK")),
      RotMarkTL(LoadMark("ROT_MARK_TL")),
      RotMarkTR(LoadMark("ROT_MARK_TR")),
      RotMarkBL(LoadMark("ROT_MARK_BL")),
      RotMarkBR(LoadMark("ROT_MARK_BR")),
      OutlineBoxBrush(0xFFC0C0C0),
      OutlineFont(QStringLiteral("Arial"), 12.0f * 254.0f / 72.0f, FontStyleRegular, UnitWorld),
      OutlineBrush(0xFF0000FF)
{
    OutlineFormat.SetAlignment(StringAlignmentCenter);
    OutlineFormat.SetLineAlignment(StringAlignmentCenter);
}

const TFeldResources& FeldResources()
{
    static const TFeldResources resources;
    return resources;
}
