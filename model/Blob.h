#pragma once

// Raw data inside the value stream (members of groups, frame pattern
// pictures): one raw byte 0x0A (the binary value tag), a raw 4-byte
// little-endian length, then that many raw bytes.

#include <functional>

class TReader;
class TStream;
class TWriter;

using TBlobSave = std::function<void(TStream& stream)>;
using TBlobLoad = std::function<void(TStream& stream)>;

// Save puts the data into a memory stream, which is written in blob form.
void WriteBlob(TWriter& writer, const TBlobSave& save);
// False, with nothing consumed, when the next byte is not the blob tag (so
// a missing blob does not shift the values after it). Otherwise the bytes
// are read into a memory stream, which Load reads from its start; true.
// A length beyond the end of the stream is a read error.
bool ReadBlob(TReader& reader, const TBlobLoad& load);
