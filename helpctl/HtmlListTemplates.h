#pragma once

// List styles of the HTML editor units: the eight CSS list styles with their
// German descriptions.

#include "helpctl/HtmlFontStyles.h"
#include "helpctl/ObjPool.h"
#include "helpctl/ParaStyle.h"

#include <QString>

#include <memory>

namespace HtmlEditor {

class THtmlListTempl {
public:
    // Without keyword and description the template has its own font and
    // paragraph style.
    THtmlListTempl(int kind, const QString& keyword, const QString& description);

    const int Kind;
    const QString Keyword;
    const QString Description;
    quint8 Flag = 1;
    const std::unique_ptr<TFontInfo> Font;
    const std::unique_ptr<TParaStyle> ParaStyle;
};

class THtmlListTemplates {
public:
    // With the eight list styles.
    THtmlListTemplates();

    // Owning, sorted by description without regard to case.
    const TObjPool<THtmlListTempl>& ByDescription() const { return FByDescription; }
    // Not owning, sorted by keyword without regard to case.
    const TObjPool<THtmlListTempl>& ByKeyword() const { return FByKeyword; }
    // Kind 1, with its own font and paragraph style.
    const THtmlListTempl& DefaultTempl() const { return FDefaultTempl; }

private:
    TObjPool<THtmlListTempl> FByDescription;
    TObjPool<THtmlListTempl> FByKeyword;
    THtmlListTempl FDefaultTempl;
};

}  // namespace HtmlEditor
