#pragma once

// The device-independent bitmaps inside metafile records: a bitmap info
// (a 40-byte or larger info header or a 12-byte core header, then the colour
// table) and the rows, bottom up unless the height is negative, each padded
// to four bytes. Uncompressed 1, 4, 8, 16, 24 and 32 bits a pixel.

#include <QByteArrayView>
#include <QImage>

// The picture, or a null image when the bytes are no such bitmap or are cut
// short.
QImage DibToImage(QByteArrayView info, QByteArrayView bits);
