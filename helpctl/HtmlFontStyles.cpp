/*
 * Streams the character style record as a bare run of values, with no field names or counts, so
 * the reading and the writing function must keep the same field order. Single bytes travel as
 * integers and are checked on the way in; a size travels as its unit followed by its value.
 * TFontInfo passes its virtual stream methods on to these two functions.
 */
#include "helpctl/HtmlFontStyles.h"

#include "platform/stream/StreamErrors.h"

namespace HtmlEditor {

namespace {

quint8 ReadByte(TReader& reader)
{
    const qint32 value = reader.ReadInteger();
    // Checked before the cast, which would otherwise wrap: 256 would quietly become 0.
    if (value < 0 || value > 255) {
        throw EReadError(StreamMessages::InvalidPropertyValue);
    }
    return static_cast<quint8>(value);
}

TSizeRecord ReadSize(TReader& reader)
{
    TSizeRecord size;
    size.Unit = ReadByte(reader);
    size.Value = static_cast<float>(reader.ReadFloat());
    return size;
}

void WriteSize(TWriter& writer, const TSizeRecord& size)
{
    writer.WriteInteger(size.Unit);
    writer.WriteFloat(size.Value);
}

// The array's length alone decides how many values are taken, 3 for the first group and 7 for the
// second. Changing a length changes the stream format.
template <size_t N>
void ReadBytes(TReader& reader, std::array<quint8, N>& bytes)
{
    for (quint8& byte : bytes) {
        byte = ReadByte(reader);
    }
}

template <size_t N>
void WriteBytes(TWriter& writer, const std::array<quint8, N>& bytes)
{
    for (const quint8 byte : bytes) {
        writer.WriteInteger(byte);
    }
}

}  // namespace

THtmlFontStyles ReadHtmlFontStyles(TReader& reader)
{
    THtmlFontStyles styles;
    styles.FirstText = reader.ReadString();
    styles.FirstSize = ReadSize(reader);
    ReadBytes(reader, styles.FirstBytes);
    styles.FirstColor = reader.ReadString();
    styles.SecondColor = reader.ReadString();
    ReadBytes(reader, styles.SecondBytes);
    styles.SecondSize = ReadSize(reader);
    return styles;
}

void WriteHtmlFontStyles(TWriter& writer, const THtmlFontStyles& styles)
{
    writer.WriteString(styles.FirstText);
    WriteSize(writer, styles.FirstSize);
    WriteBytes(writer, styles.FirstBytes);
    writer.WriteString(styles.FirstColor);
    writer.WriteString(styles.SecondColor);
    WriteBytes(writer, styles.SecondBytes);
    WriteSize(writer, styles.SecondSize);
}

TFontInfo::TFontInfo(bool sized)
{
    // The record's own defaults are 0, so the value 2 for "not set" has to be put in here.
    Styles.FirstBytes = {2, 2, 2};
    Styles.SecondBytes = {2, 2, 2, 2, 2, 2, 0};
    if (sized) {
        Styles.FirstSize = {2, 10};
    }
}

void TFontInfo::ReadFromStream(TReader& reader)
{
    // Assigned only after the whole record is read: an exception midway leaves the old styles as
    // they were.
    Styles = ReadHtmlFontStyles(reader);
}

void TFontInfo::WriteToStream(TWriter& writer) const
{
    WriteHtmlFontStyles(writer, Styles);
}

}  // namespace HtmlEditor
