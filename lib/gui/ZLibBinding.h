#pragma once

// The library's zlib binding: whole-buffer compression and expansion in the
// zlib format (RFC 1950) and the binding's exceptions.

#include "platform/rtl/Exceptions.h"

#include <QByteArray>

ZKX_DECLARE_EXCEPTION(EZlibError, Exception);
// "Fehler beim Packen [Error-Code: %d]" with zlib's error code.
ZKX_DECLARE_EXCEPTION(ECompressionError, EZlibError);
// "Fehler beim Entpacken [Error-Code: %d]" with zlib's error code.
ZKX_DECLARE_EXCEPTION(EDecompressionError, EZlibError);

// Compresses Size bytes at the level (window 15 bits, memory level 8).
QByteArray ZCompress(const void* data, qint64 size, int level);
// Expands one complete zlib stream. The output grows with what the data
// really give; a result beyond MaxSize, damaged data and data that end
// before the stream does raise EDecompressionError.
QByteArray ZDecompress(const void* data, qint64 size, qint64 maxSize = 0x7FFFFFFF);

[[noreturn]] void RaiseCompressionError(int code);
[[noreturn]] void RaiseDecompressionError(int code);
