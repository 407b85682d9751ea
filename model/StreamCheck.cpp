/*
 * Reads or checks values from a stream and throws EReadError when they are out of range, so that
 * callers go on only with usable ones.
 */
#include "model/StreamCheck.h"

#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"

#include <cmath>

void CheckStreamCount(TReader& reader, qint64 count, qint64 bytesEach)
{
    if (count < 0 || count * bytesEach > reader.Stream().Remaining()) {
        throw EReadError(QString::fromUtf8(StreamMessages::ReadError));
    }
}

long double ReadBoundedFloat(TReader& reader, long double limit)
{
    const long double value = reader.ReadFloat();
    // The test for finite numbers is needed because a NaN compares false with the limit.
    if (!std::isfinite(value) || std::fabs(value) > limit) {
        throw EReadError(QString::fromUtf8(StreamMessages::InvalidPropertyValue));
    }
    return value;
}

quint8 ReadByteValue(TReader& reader, int max)
{
    const qint32 value = reader.ReadInteger();
    // Checked before the cast, which would turn 256 into 0.
    if (value < 0 || value > max) {
        throw EReadError(QString::fromUtf8(StreamMessages::InvalidPropertyValue));
    }
    return static_cast<quint8>(value);
}
