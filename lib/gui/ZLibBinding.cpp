/*
 * Packs and unpacks whole memory buffers with zlib. Packing is one call into a buffer of
 * worst-case size; unpacking repeats inflate while the output grows towards a limit. Failures
 * leave as exceptions that carry a zlib error code.
 */
#include "lib/gui/ZLibBinding.h"

#include "platform/rtl/Format.h"

#include <zlib.h>

#include <algorithm>

void RaiseCompressionError(int code)
{
    throw ECompressionError(Format(QStringLiteral("Fehler beim Packen [Error-Code: %d]"), {code}));
}

void RaiseDecompressionError(int code)
{
    throw EDecompressionError(Format(QStringLiteral("Fehler beim Entpacken [Error-Code: %d]"), {code}));
}

QByteArray ZCompress(const void* data, qint64 size, int level)
{
    if (size < 0 || size > 0x7FFFFFFF) {
        RaiseCompressionError(Z_BUF_ERROR);
    }
    // The upper bound for this input size, so compress2 has room enough; it then writes the real
    // length back into length.
    uLongf length = compressBound(static_cast<uLong>(size));
    QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &length, static_cast<const Bytef*>(data),
                             static_cast<uLong>(size), level);
    if (rc != Z_OK) {
        RaiseCompressionError(rc);
    }
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

QByteArray ZDecompress(const void* data, qint64 size, qint64 maxSize)
{
    if (size < 0 || size > 0x7FFFFFFF) {
        RaiseDecompressionError(Z_BUF_ERROR);
    }
    z_stream z{};
    int rc = inflateInit(&z);
    if (rc != Z_OK) {
        RaiseDecompressionError(rc);
    }
    z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(data));
    z.avail_in = static_cast<uInt>(size);
    // Starts at the input's size and doubles, so a large result costs few copies.
    QByteArray out(
        static_cast<qsizetype>(std::min<qint64>(std::max<qint64>(256, (size + 255) / 256 * 256), maxSize)),
        Qt::Uninitialized);
    qint64 produced = 0;
    do {
        if (produced == out.size()) {
            if (out.size() >= maxSize) {
                // The exception leaves the function, so zlib's state is freed first.
                inflateEnd(&z);
                RaiseDecompressionError(Z_MEM_ERROR);
            }
            // With 1000 bytes of input the buffer starts at 1024 and goes to 2048, 4096 and on,
            // the last step cut to maxSize.
            out.resize(static_cast<qsizetype>(std::min<qint64>(qint64(out.size()) * 2, maxSize)));
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        z.avail_out = static_cast<uInt>(out.size() - produced);
        rc = inflate(&z, Z_NO_FLUSH);
        // avail_out is now the unused tail, so this is the running total and the next write
        // position.
        produced = out.size() - z.avail_out;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) {
            break;  // the data end before the stream does
        }
    } while (rc == Z_OK || (rc == Z_BUF_ERROR && z.avail_out == 0));
    inflateEnd(&z);
    // Only a finished stream counts; a partial result is dropped and the code raised.
    if (rc != Z_STREAM_END) {
        RaiseDecompressionError(rc == Z_OK ? Z_BUF_ERROR : rc);
    }
    out.truncate(static_cast<qsizetype>(produced));
    return out;
}
