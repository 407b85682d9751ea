#pragma once

// Windows bitmap files, our own reader and writer.
//
// The reader takes the file header and an info header of 12 (OS/2), 40, 52,
// 56, 108 or 124 bytes; 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed,
// RLE4, RLE8 and bit-field data; rows bottom up or top down. 16-bit pictures
// become pf24bit, 32-bit ones pf32bit (with alpha when a mask names it).
// Everything it reads is checked against the stream: a damaged or truncated
// file raises EInvalidGraphic "Bitmap ist ungültig", never reads or writes
// outside its buffers. It stops right after the pixel data.
//
// The writer writes what the class library's bitmap wrote: file header,
// 40-byte info header (no compression, resolution 0, colours used = the
// palette's entries), the palette as blue, green, red, 0 and the rows bottom up.

class TBitmap;
class TStream;

void ReadBmp(TStream& stream, TBitmap& bitmap);
void WriteBmp(const TBitmap& bitmap, TStream& stream);
