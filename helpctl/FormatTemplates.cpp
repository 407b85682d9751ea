/*
 * Builds paragraph templates with defaults chosen by their kind and keeps them in two pools, one
 * that owns them and one that only points to them. The comparisons read number, kind and name, so
 * number and name should be set before Add.
 */
#include "helpctl/FormatTemplates.h"

namespace HtmlEditor {

namespace {

bool HasFramedLayout(quint8 kind)
{
    return kind == 4 || kind == 5;
}

int CompareNumbers(const TFormatTempl* a, const TFormatTempl* b)
{
    return a->Number < b->Number ? -1 : (a->Number > b->Number ? 1 : 0);
}

int CompareKindsAndTexts(const TFormatTempl* a, const TFormatTempl* b)
{
    if (a->Kind != b->Kind) {
        return int(a->Kind) - int(b->Kind);
    }
    // This comparison respects case. "@" comes before the letters in character order, so within a
    // kind built-in templates precede names that start with a letter.
    return FormatTemplDisplayText(*a).compare(FormatTemplDisplayText(*b));
}

}  // namespace

TFormatTempl::TFormatTempl(quint8 kind) : Kind(kind), Font(HasFramedLayout(kind))
{
    if (!HasFramedLayout(kind)) {
        return;
    }
    ParaStyle.Background = 0xFFFFFF;
    TParaBorder border;
    border.Width = {2, 1};
    border.Color = 0;
    border.Style = 5;
    ParaStyle.Border = border;
    ParaStyle.SecondGroup.fill({2, 2});
}

QString FormatTemplDisplayText(const TFormatTempl& templ)
{
    return templ.Number < 0 ? QLatin1Char('@') + templ.Name : templ.Name;
}

TFormatTemplates::TFormatTemplates() : FByNumber(CompareNumbers, true), FByKind(CompareKindsAndTexts, false)
{
}

void TFormatTemplates::Add(std::unique_ptr<TFormatTempl> templ)
{
    // The pointing pool goes first, since templ is null after the move.
    FByKind.Add(templ.get());
    FByNumber.Add(std::move(templ));
}

}  // namespace HtmlEditor
