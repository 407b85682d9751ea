#include "model/LayoutFile.h"

#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/LayoutTail.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

void WriteLayout(TStream& stream)
{
    TWriter writer(stream);
    WriteLayout(writer);
}

void WriteLayout(TWriter& writer)
{
    TDocumentState& doc = DocState();
    doc.gLayoutCover->Write(writer);
    doc.gFelder->Write(writer);
    // The writer buffers nothing: the tail follows the last value directly.
    WriteEmbeddedData(*doc.gFelder, writer.Stream());
}

bool ReadLayout(TStream& stream)
{
    TReader reader(stream);
    return ReadLayout(reader);
}

bool ReadLayout(TReader& reader)
{
    TDocumentState& doc = DocState();
    TLayoutCover sheet;
    if (!sheet.Read(reader)) {
        return false;
    }
    // The fields find their areas in the open layout, whose areas stay the
    // same objects; only their settings are taken over below.
    TFelder felder(doc.gFelder->Preview);
    felder.Read(reader);
    // The reader reads nothing ahead: the stream stands after the last value.
    ReadEmbeddedData(felder, reader.Stream());

    doc.gSelection.clear();
    doc.gAktFeld = nullptr;
    doc.gHitFeld = nullptr;
    doc.gLayoutCover->Assign(sheet);
    doc.gFelder->Clear();
    doc.gFelder->TakeAll(felder);
    doc.gFelder->RebuildInspector();
    return true;
}
