#pragma once

// TOlePresentation: the picture an embedded object keeps of itself in its
// storage (a stream "\002OlePres000" and so on): the clipboard format, the
// target device, the aspect, the extent in 0.01 mm and the data, a Windows
// metafile, an enhanced metafile or a device-independent bitmap. It is
// drawn through the metafile player or as a bitmap.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/metafile/Metafile.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class TGPGraphics;

class TOlePresentation {
public:
    // Clipboard formats a presentation is drawn from.
    static constexpr quint32 CfMetafilePict = 3;
    static constexpr quint32 CfDib = 8;
    static constexpr quint32 CfEnhMetafile = 14;

    bool Empty() const { return FMetafile.Empty() && FImage.isNull(); }
    quint32 Format() const { return FFormat; }
    qint32 Aspect() const { return FAspect; }
    // The object's extent in 0.01 mm.
    QSize Extent() const { return FExtent; }
    const QImage& Image() const { return FImage; }

    // The picture stretched into Dest (world units of the graphics).
    void Draw(TGPGraphics& graphics, const TGPRectF& dest) const;

    // A presentation stream; EOleError "Ungültige Objekt-Darstellung: <reason>"
    // when it is cut short or its data is no picture of its format. A format
    // without a player here gives an empty presentation.
    static TOlePresentation FromStream(const QByteArray& stream);
    // The presentation stream of Image as a bitmap of the content aspect.
    static QByteArray DibStream(const QImage& image, const QSize& extent);

private:
    quint32 FFormat = 0;
    qint32 FAspect = 1;
    QSize FExtent;
    TMetafile FMetafile;
    QImage FImage;
};
