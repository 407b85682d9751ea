#pragma once

// The shared body of the metafile fuzz targets: any input must load or give
// the reader's error, never a crash; a metafile that loads is played onto a
// small picture, and saving it gives back the bytes it was loaded from.

#include "fuzz/FuzzApplication.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/metafile/Metafile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/stream/MemoryStream.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

inline int FuzzMetafile(const QByteArray& bytes)
{
    TMetafile metafile;
    try {
        metafile.LoadFromBytes(bytes);
    } catch (const Exception&) {
        return 0;
    }
    TGPBitmap picture(64, 48);
    TGPGraphics graphics(picture);
    metafile.Play(graphics, TGPRectF{0, 0, 64, 48});
    TMemoryStream saved;
    metafile.SaveToStream(saved);
    if (saved.Bytes() != metafile.Bytes()) {
        __builtin_trap();
    }
    return 0;
}
