#pragma once

// The layout stream of the open document, as the shell's save and open and
// the undo snapshots use it: the header and the sheet part (the cover
// layout), the field part (the field list), then, right after the last
// value, the raw tail of embedded metafiles and OLE objects. Every stream is
// written in the newest form (version 12); layouts of versions 1 to 12 are
// read, each record through its version branches.

class TReader;
class TStream;
class TWriter;

// Header, sheet part, field part and tail of the open document at the
// stream's position.
void WriteLayout(TStream& stream);
// The same through Writer, whose stream it writes (an undo snapshot when the
// writer says so).
void WriteLayout(TWriter& writer);

// Reads a layout stream from its position into the open document. The
// sheet and the fields are read aside first and take the document's place
// only when everything has been read, so a failure leaves the document as
// it was: false (and nothing changed) for a header the sheet refuses (wrong
// magic, a version above 12, a damaged sheet part), an exception for a
// damaged field part or tail. On success the selection is emptied and the
// inspector tree is built anew.
bool ReadLayout(TStream& stream);
// The same through Reader, from its stream (an undo snapshot when the reader
// says so).
bool ReadLayout(TReader& reader);
