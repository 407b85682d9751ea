#pragma once

// Counts and lengths read from a layout stream are believed only as far as
// the rest of the stream can hold them: checked before anything is allocated.

#include <QtGlobal>

class TReader;

// EReadError "Stream-Lesefehler" unless Count items of at least BytesEach
// bytes fit into what remains of the reader's stream (a negative count fails).
void CheckStreamCount(TReader& reader, qint64 count, qint64 bytesEach);

// A float value that must be a finite number no larger than Limit either way
// (an angle): EReadError "Ungültiger Eigenschaftswert" otherwise.
long double ReadBoundedFloat(TReader& reader, long double limit);

// An integer value stored for a byte field: EReadError "Ungültiger
// Eigenschaftswert" unless it lies in 0..Max.
quint8 ReadByteValue(TReader& reader, int max = 255);
