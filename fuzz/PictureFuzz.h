#pragma once

// The shared body of the picture fuzz targets: any input must load or give
// the reader's error, never a crash; a picture that loads must save, and
// what we save must load again with the same size.

#include "platform/rtl/Exceptions.h"
#include "platform/stream/MemoryStream.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

template <class TPictureClass>
int FuzzPicture(const std::uint8_t* data, std::size_t size)
{
    TPictureClass picture;
    try {
        TMemoryStream input(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        picture.LoadFromStream(input);
    } catch (const Exception&) {
        return 0;
    }
    // Run-length bitmaps may be huge yet hold almost nothing; writing them
    // out would only take time.
    if (static_cast<qint64>(picture.Width()) * picture.Height() > (1 << 16)) {
        return 0;
    }
    TMemoryStream saved;
    picture.SaveToStream(saved);
    saved.SetPosition(0);
    TPictureClass again;
    again.LoadFromStream(saved);
    if (again.Width() != picture.Width() || again.Height() != picture.Height()) {
        __builtin_trap();
    }
    return 0;
}
