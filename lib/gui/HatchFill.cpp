/*
 * Leads each fill to HatchFillRectARGB, which alone chooses the brush; the other two only convert
 * colours or prepare the graphics first. ReadHatchFill and WriteHatchFill must keep the same field
 * order, since the stream carries bare integers and a change on one side would shift the values
 * after it.
 */
#include "lib/gui/HatchFill.h"

#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPHatchBrush.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

void HatchFillRect(TGPGraphics& graphics, const TGPRectF& rect, const THatchInfo& info)
{
    HatchFillRectARGB(graphics, rect, info.Style, MakeARGB(info.Alpha1, info.Colour1),
                      MakeARGB(info.Alpha2, info.Colour2));
}

void HatchFillRectARGB(TGPGraphics& graphics, const TGPRectF& rect, int style, ARGB fore, ARGB back)
{
    // Solid is tested before the cast because 53 lies just past the hatch styles 0 to 52. The back
    // colour is not used in this case.
    if (style == kHatchStyleSolid) {
        graphics.FillRectangle(TGPSolidBrush(fore), rect);
    } else {
        graphics.FillRectangle(TGPHatchBrush(static_cast<HatchStyle>(style), fore, back), rect);
    }
}

void HatchFillCanvas(TCanvas& canvas, const TRect& r, int style, ARGB fore, ARGB back)
{
    TGPGraphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    HatchFillRectARGB(graphics, RectToGPRectF(r), style, fore, back);
}

void ReadHatchFill(TReader& reader, THatchInfo& info)
{
    info.Style = reader.ReadInteger();
    info.Colour1 = reader.ReadInteger();
    info.Alpha1 = static_cast<quint8>(reader.ReadInteger() & 0xFF);
    info.Colour2 = reader.ReadInteger();
    info.Alpha2 = static_cast<quint8>(reader.ReadInteger() & 0xFF);
}

void WriteHatchFill(TWriter& writer, const THatchInfo& info)
{
    // Narrowing to a signed byte leaves values up to 127 unchanged, so styles 0 to 53 read back as
    // written.
    writer.WriteInteger(static_cast<qint8>(info.Style & 0xFF));
    writer.WriteInteger(info.Colour1);
    writer.WriteInteger(info.Alpha1);
    writer.WriteInteger(info.Colour2);
    writer.WriteInteger(info.Alpha2);
}
