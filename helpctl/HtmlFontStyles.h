#pragma once

// The character style record of the HTML editor units and its owner
// TFontInfo. The record is streamed as values of the component value stream,
// field by field in the order below.

#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace HtmlEditor {

// A size: its unit (0 = not set) and its value.
struct TSizeRecord {
    quint8 Unit = 0;
    float Value = 0;

    bool operator==(const TSizeRecord&) const = default;
};

// The bytes hold 2 for "not set"; the colour texts use the colour syntax of
// the HTML utilities, "*" meaning no colour.
struct THtmlFontStyles {
    QString FirstText;
    TSizeRecord FirstSize;
    std::array<quint8, 3> FirstBytes{};
    QString FirstColor;
    QString SecondColor;
    std::array<quint8, 7> SecondBytes{};
    TSizeRecord SecondSize;

    bool operator==(const THtmlFontStyles&) const = default;
};

// EReadError on a truncated stream, a wrong value tag or a byte value
// outside 0..255.
THtmlFontStyles ReadHtmlFontStyles(TReader& reader);
void WriteHtmlFontStyles(TWriter& writer, const THtmlFontStyles& styles);

// The help control's own character style object.
class TFontInfo {
public:
    // All bytes at "not set"; sized: the first size is unit 2, value 10.
    explicit TFontInfo(bool sized = false);
    virtual ~TFontInfo() = default;
    TFontInfo(const TFontInfo&) = delete;
    TFontInfo& operator=(const TFontInfo&) = delete;

    virtual void ReadFromStream(TReader& reader);
    virtual void WriteToStream(TWriter& writer) const;

    THtmlFontStyles Styles;
};

}  // namespace HtmlEditor
