/*
 * Sets up a document that has a current paragraph and run from the start, and tests paragraphs for
 * content.
 */
#include "lib/gui/RtfDocument.h"

#include <algorithm>

bool TRtfParagraph::HasContent() const
{
    return !BulletText.isEmpty() ||
           std::any_of(Runs.begin(), Runs.end(), [](const TRtfRun& run) { return !run.Text.isEmpty(); });
}

TRtfDocument::TRtfDocument()
{
    Paragraphs.emplace_back();
    Paragraphs.back().Runs.emplace_back();
}
