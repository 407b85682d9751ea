/*
 * Turns an SVG film strip into separate frame images. Load reads the frame count and time from the
 * root element, renders the whole strip once and cuts it into pieces of equal width. A failure at
 * any checked step gives an empty clip.
 */
#include "lib/widgets/AnimationClip.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

const QString ClipNamespace = QStringLiteral("urn:zkx:clip");
constexpr int MaxFrames = 0xFFFF;              // frame numbers are 16 bits wide
// At 4 bytes per pixel this allows an image of 64 MB.
constexpr qint64 MaxStripPixels = 16'000'000;  // a strip larger than this is refused

struct TStripHeader {
    int Frames = 0;
    int FrameTime = 0;
};

TStripHeader ReadHeader(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("svg")) {
        return {};
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    bool framesOk = false;
    bool timeOk = false;
    // Looked up by namespace, so the prefix used in the SVG doesn't matter. A missing attribute is
    // an empty string, which toInt reports as not ok.
    const int frames = attributes.value(ClipNamespace, QStringLiteral("frames")).toInt(&framesOk);
    const int frameTime = attributes.value(ClipNamespace, QStringLiteral("frametime")).toInt(&timeOk);
    if (!framesOk || !timeOk || frames < 1 || frames > MaxFrames || frameTime < 1) {
        return {};
    }
    return {frames, frameTime};
}

}  // namespace

TAnimationClip TAnimationClip::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray svg = file.readAll();
    const TStripHeader header = ReadHeader(svg);
    if (header.Frames == 0) {
        return {};
    }
    QSvgRenderer renderer(svg);
    const QSize strip = renderer.defaultSize();
    // The header check guarantees at least one frame here. The division rounds down: a strip 100
    // wide with 3 frames gives 33 each, and the last column is dropped.
    const int frameWidth = strip.width() / header.Frames;
    if (!renderer.isValid() || frameWidth < 1 || strip.height() < 1 ||
        qint64(strip.width()) * strip.height() > MaxStripPixels) {
        return {};
    }
    QImage image(strip, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and rendering doesn't cover transparent areas.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before frames are copied from the image.
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), strip));
    }
    TAnimationClip clip;
    clip.FrameTime = header.FrameTime;
    clip.Frames.reserve(header.Frames);
    for (int i = 0; i < header.Frames; ++i) {
        clip.Frames.push_back(image.copy(i * frameWidth, 0, frameWidth, strip.height()));
    }
    return clip;
}
