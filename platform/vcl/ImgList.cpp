/*
 * Holds pictures as ARGB32 images and can turn one colour into transparency on the way in.
 * AddPicture and ReplacePicture share Cell, which scales before KeyOut runs, while Add scales
 * without keying and AddMasked cuts cells without scaling. A change to the list ends in Changed(),
 * and indexes are checked before access.
 */
#include "platform/vcl/ImgList.h"

#include <QPainter>

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent), FWidth(width), FHeight(height)
{
}

int TImageList::AddMasked(const QImage& strip, TColor maskColor)
{
    const int first = Count();
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    // Only whole cells are taken: a strip 50 wide in cells of 16 gives cells at 0, 16 and 32, and
    // the last 2 columns are dropped.
    for (int x = 0; x + FWidth <= source.width(); x += FWidth) {
        QImage cell = source.copy(x, 0, FWidth, std::min(FHeight, source.height()));
        KeyOut(cell, maskColor);
        FImages.append(cell);
    }
    emit Changed();
    return first;
}

void TImageList::KeyOut(QImage& cell, TColor maskColor)
{
    if ((maskColor & 0xFF000000) != 0) {
        return;
    }
    const QRgb key = qRgb(GetRValue(maskColor), GetGValue(maskColor), GetBValue(maskColor));
    for (int row = 0; row < cell.height(); ++row) {
        QRgb* pixel = reinterpret_cast<QRgb*>(cell.scanLine(row));
        for (int col = 0; col < cell.width(); ++col) {
            // Alpha is left out of the comparison, so a pixel of the key colour matches whatever
            // its opacity; 0 is fully transparent.
            if ((pixel[col] & 0x00FFFFFF) == (key & 0x00FFFFFF)) {
                pixel[col] = 0;
            }
        }
    }
}

QImage TImageList::Cell(const QImage& picture, TColor maskColor) const
{
    QImage cell = picture.convertToFormat(QImage::Format_ARGB32);
    if (cell.width() != FWidth || cell.height() != FHeight) {
        // Unblended scaling keeps the mask colour exact; smoothing would mix it into the edges and
        // KeyOut would miss those pixels.
        cell = cell.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    KeyOut(cell, maskColor);
    return cell;
}

int TImageList::AddPicture(const QImage& picture, TColor maskColor)
{
    FImages.append(Cell(picture, maskColor));
    emit Changed();
    return Count() - 1;
}

void TImageList::ReplacePicture(int index, const QImage& picture, TColor maskColor)
{
    if (index >= 0 && index < Count()) {
        FImages[index] = Cell(picture, maskColor);
        emit Changed();
    }
}

int TImageList::Add(const QImage& image)
{
    QImage cell = image.convertToFormat(QImage::Format_ARGB32);
    if (cell.width() != FWidth || cell.height() != FHeight) {
        cell = cell.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    FImages.append(cell);
    emit Changed();
    return Count() - 1;
}

void TImageList::Clear()
{
    FImages.clear();
    emit Changed();
}

QImage TImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? FImages[index] : QImage();
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const
{
    if (index >= 0 && index < Count()) {
        painter.drawImage(x, y, FImages[index]);
    }
}
