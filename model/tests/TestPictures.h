#pragma once

// Pictures for the tests, made on the spot.

#include "platform/stream/Writer.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/JPEGImage.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

// A picture of Width x Height drawn by Paint on white.
inline std::unique_ptr<TBitmap> MakeBitmap(int width, int height, const std::function<void(QPainter&)>& paint)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter);
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->FromQImage(image);
    return bitmap;
}

inline std::unique_ptr<TBitmap> SolidBitmap(int width, int height, const QColor& color)
{
    return MakeBitmap(width, height, [&](QPainter& p) { p.fillRect(0, 0, width, height, color); });
}

// The JPEG bytes of a bitmap at quality 90.
inline QByteArray JpegBytes(const TBitmap& bitmap)
{
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    return jpeg.Data();
}

// The start of a picture record of a layout before version 8, as far as
// version 2 has it: source, recording and picture numbers, no embedded data,
// folder, file and the fitting, frame and fill settings.
inline void WriteOldPictureRecord(TWriter& w, const QString& pfad = QString(),
                                  const QString& datei = QString())
{
    for (const int v : {0, 0, 0}) {
        w.WriteInteger(v);
    }
    w.WriteString(pfad);
    w.WriteString(datei);
    w.WriteInteger(3);  // optimal size
    w.WriteBoolean(false);
    w.WriteInteger(0);
    w.WriteBoolean(false);
    w.WriteInteger(0);
    w.WriteInteger(0);
    w.WriteBoolean(false);
    w.WriteInteger(0);
}

// Channels within Tolerance of each other.
inline bool Near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
