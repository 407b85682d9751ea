#pragma once

// TImageList: a list of equally sized pictures, drawn by index. Built from a
// strip of pictures side by side with one colour keyed out, or picture by
// picture. Changed() tells the controls that show its pictures to repaint.

#include "platform/vcl/Graphics.h"

#include <QImage>
#include <QObject>
#include <QVector>

class QPainter;

class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }

    // Cuts Strip into cells of the list's size, left to right; MaskColor
    // (a TColor) becomes transparent. Returns the index of the first one added.
    int AddMasked(const QImage& strip, TColor maskColor);
    // Adds one picture, scaled to the list's size when it differs.
    int Add(const QImage& image);
    // Adds one picture, scaled to the list's size, with MaskColor keyed out
    // (a colour with the high byte set, such as clNone, keys out nothing).
    int AddPicture(const QImage& picture, TColor maskColor);
    // Puts the picture at Index as AddPicture would; nothing for a bad index.
    void ReplacePicture(int index, const QImage& picture, TColor maskColor);
    void Clear();

    // The picture at Index; a null image for an index out of range.
    QImage Image(int index) const;
    // Draws picture Index with its top-left corner at (X, Y); nothing for a bad index.
    void Draw(QPainter& painter, int x, int y, int index) const;

signals:
    void Changed();

private:
    static void KeyOut(QImage& cell, TColor maskColor);
    QImage Cell(const QImage& picture, TColor maskColor) const;

    int FWidth;
    int FHeight;
    QVector<QImage> FImages;
};
