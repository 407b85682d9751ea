/*
 * Moves a font between memory and a stream as face, size, colour and style; the style pair has its
 * own functions, so it can also be stored alone.
 */
#include "model/FontRecord.h"

#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Font.h"

void ReadFont(TReader& reader, TFont& font)
{
    font.SetName(reader.ReadString());
    font.SetSize(reader.ReadInteger());
    font.SetColor(reader.ReadInteger());
    font.SetStyle(ReadFontStyle(reader));
}

void WriteFont(TWriter& writer, const TFont& font)
{
    writer.WriteString(font.Name());
    writer.WriteInteger(font.Size());
    writer.WriteInteger(font.Color());
    WriteFontStyle(writer, font.Style());
}

int ReadFontStyle(TReader& reader)
{
    // Two statements fix the order of the reads, bold first; as operands of one expression they
    // could run in either order.
    const bool bold = reader.ReadBoolean();
    const bool italic = reader.ReadBoolean();
    return (bold ? fsBold : 0) | (italic ? fsItalic : 0);
}

void WriteFontStyle(TWriter& writer, int style)
{
    writer.WriteBoolean((style & fsBold) != 0);
    writer.WriteBoolean((style & fsItalic) != 0);
}
