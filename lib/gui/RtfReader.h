#pragma once

// Reads the RTF that the rich edit control writes into a TRtfDocument. The
// vocabulary is fixed: fonts, sizes, colours, highlight, bold, italic, single
// and dotted underline, strike-out, super- and subscript, paragraph alignment,
// indents, tab stops with kinds and leaders, bullets and line breaks; every
// other control word and every "\*" group is skipped. Groups do not save or
// restore the format. The reader never fails: damaged input gives what could
// be read.

#include "lib/gui/RtfDocument.h"

#include <QByteArray>

#include <memory>

// Nullptr when the text holds no opening brace.
std::unique_ptr<TRtfDocument> ReadRtf(const QByteArray& rtf);

// The family a font table entry draws with: Name when such a font is
// installed (directly or as a metric-compatible alias), else "Arial".
QString RtfFontFamily(const QString& name);
