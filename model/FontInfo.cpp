/*
 * Keeps a font description whose four parts each have their own flag, and lays it over a given
 * font. SetFont fills in the values but leaves the flags alone, so GetFont still returns the given
 * font's parts until a flag is set. Read and Write must keep the same order.
 */
#include "model/FontInfo.h"

#include "model/FontRecord.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Font.h"

TFontInfo::TFontInfo(const TFont& font)
{
    SetFont(font);
}

void TFontInfo::SetFont(const TFont& font)
{
    FontName = font.Name();
    FontSize = font.Size();
    FontStyle = font.Style();
    FontColor = font.Color();
}

void TFontInfo::GetFont(const TFont& font, QString& name, int& size, int& style, TColor& color) const
{
    // With only UseSize set and FontSize 12, a bold 9 point font comes out at 12 points, still
    // bold.
    name = UseName ? FontName : font.Name();
    size = UseSize ? FontSize : font.Size();
    style = UseStyle ? FontStyle : font.Style();
    color = UseColor ? FontColor : font.Color();
}

void TFontInfo::Read(TReader& reader)
{
    FontName = reader.ReadString();
    FontSize = reader.ReadInteger();
    FontStyle = ReadFontStyle(reader);
    FontColor = reader.ReadInteger();
    UseName = reader.ReadBoolean();
    UseSize = reader.ReadBoolean();
    UseStyle = reader.ReadBoolean();
    UseColor = reader.ReadBoolean();
}

void TFontInfo::Write(TWriter& writer) const
{
    writer.WriteString(FontName);
    writer.WriteInteger(FontSize);
    WriteFontStyle(writer, FontStyle);
    writer.WriteInteger(FontColor);
    writer.WriteBoolean(UseName);
    writer.WriteBoolean(UseSize);
    writer.WriteBoolean(UseStyle);
    writer.WriteBoolean(UseColor);
}
