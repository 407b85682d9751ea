/*
 * Builds the list templates from a static table and files the same objects in two sorted pools,
 * one of which owns them. The default template belongs to neither pool and is the only one built
 * here with a font and paragraph style.
 */
#include "helpctl/HtmlListTemplates.h"

namespace HtmlEditor {

namespace {

struct TListStyle {
    int Kind;
    const char* Keyword;
    const char* Description;
};

// Kind 1 is absent because the default template uses it. The texts are decoded as UTF-8, which the
// umlauts need.
const TListStyle ListStyles[] = {
    {2, "decimal", "1.,2.,3.,4. usw."},
    {9, "disc", "gefüllter Kreis"},
    {3, "lower-roman", "i.,ii.,iii.,iv. usw."},
    {4, "upper-roman", "I.,II.,III.,IV. usw."},
    {5, "lower-alpha", "a.,b.,c.,d. usw."},
    {7, "upper-alpha", "A.,B.,C.,D. usw."},
    {10, "circle", "leerer Kreis"},
    {11, "square", "Rechteck"},
};

// Both texts must be empty; a template with just one of them gets no styles.
bool HasOwnStyles(const QString& keyword, const QString& description)
{
    return keyword.isEmpty() && description.isEmpty();
}

int CompareDescriptions(const THtmlListTempl* a, const THtmlListTempl* b)
{
    return a->Description.compare(b->Description, Qt::CaseInsensitive);
}

int CompareKeywords(const THtmlListTempl* a, const THtmlListTempl* b)
{
    return a->Keyword.compare(b->Keyword, Qt::CaseInsensitive);
}

}  // namespace

THtmlListTempl::THtmlListTempl(int kind, const QString& keyword, const QString& description)
    : Kind(kind),
      Keyword(keyword),
      Description(description),
      Font(HasOwnStyles(keyword, description) ? std::make_unique<TFontInfo>() : nullptr),
      ParaStyle(HasOwnStyles(keyword, description) ? std::make_unique<TParaStyle>() : nullptr)
{
}

// The owning pool is declared first and so destroyed last, after the pool that merely points to
// its templates.
THtmlListTemplates::THtmlListTemplates()
    : FByDescription(CompareDescriptions, true), FByKeyword(CompareKeywords, false), FDefaultTempl(1, {}, {})
{
    for (const TListStyle& style : ListStyles) {
        auto templ = std::make_unique<THtmlListTempl>(style.Kind, QString::fromUtf8(style.Keyword),
                                                      QString::fromUtf8(style.Description));
        // The plain pointer has to be filed first: the move in the next step leaves templ empty.
        FByKeyword.Add(templ.get());
        FByDescription.Add(std::move(templ));
    }
}

}  // namespace HtmlEditor
