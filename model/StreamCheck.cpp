#include "model/StreamCheck.h"

#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"

void CheckStreamCount(TReader& reader, qint64 count, qint64 bytesEach)
{
    if (count < 0 || count * bytesEach > reader.Stream().Remaining()) {
        throw EReadError(QString::fromUtf8(StreamMessages::ReadError));
    }
}
