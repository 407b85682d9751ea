#pragma once

// Paragraph templates of the HTML editor units and their registry.

#include "helpctl/HtmlFontStyles.h"
#include "helpctl/ObjPool.h"
#include "helpctl/ParaStyle.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace HtmlEditor {

class TFormatTempl {
public:
    // Kinds 4 and 5: a sized font, a white background, a border (kind 1,
    // width 1 of unit 2, black, style 5) and the second size group at 2 of
    // unit 2; other kinds: an unsized font and no border.
    explicit TFormatTempl(quint8 kind = 0);

    int Number = 0;
    QString Name;
    const quint8 Kind;
    TFontInfo Font;
    TParaStyle ParaStyle;
};

// The name, "@" in front of a built-in one (negative number).
QString FormatTemplDisplayText(const TFormatTempl& templ);

class TFormatTemplates {
public:
    TFormatTemplates();

    // Takes Templ into both pools.
    void Add(std::unique_ptr<TFormatTempl> templ);

    // Owning, sorted by number.
    const TObjPool<TFormatTempl>& ByNumber() const { return FByNumber; }
    // Not owning, sorted by kind, then by display text.
    const TObjPool<TFormatTempl>& ByKind() const { return FByKind; }
    const TFormatTempl& DefaultTempl() const { return FDefaultTempl; }

    const QString FileName = QStringLiteral("FormatTempls.zmkg");

private:
    TObjPool<TFormatTempl> FByNumber;
    TObjPool<TFormatTempl> FByKind;
    TFormatTempl FDefaultTempl;
};

}  // namespace HtmlEditor
