// Writing one page of rich text (about 2,000 characters in three fonts) as
// RTF and reading it back with the RTF reader; the goal is under 5 ms.

#include "bench/BenchMain.h"
#include "lib/gui/RtfReader.h"
#include "lib/gui/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Fills a QTextDocument once before the timed loop; each iteration turns it into RTF bytes and
// parses exactly those bytes again, so the time is the sum of both directions.
void FillPage(QTextDocument& document)
{
    const char* const faces[] = {"Arial", "Times New Roman", "Courier New"};
    const QString words[] = {QStringLiteral("Filme "), QStringLiteral("der "),    QStringLiteral("Woche "),
                             QStringLiteral("mit "),   QStringLiteral("großen "), QStringLiteral("Namen "),
                             QStringLiteral("und "),   QStringLiteral("Musik € ")};
    QTextCursor cursor(&document);
    int count = 0;
    // A paragraph adds 225 characters, so the loop ends after nine paragraphs with count at 2025.
    for (int paragraph = 0; count < 2000; ++paragraph) {
        // A new QTextDocument already holds one empty block, which the first paragraph uses;
        // inserting one here too would leave a blank paragraph on top.
        if (paragraph > 0)
            cursor.insertBlock();
        QTextBlockFormat block;
        block.setAlignment(paragraph % 2 ? Qt::AlignJustify : Qt::AlignLeft);
        cursor.setBlockFormat(block);
        for (int i = 0; i < 40; ++i) {
            QTextCharFormat format;
            format.setFontFamilies(QStringList{QString::fromLatin1(faces[paragraph % 3])});
            format.setFontPointSize(9 + paragraph % 3);
            // Words 3, 10, 17, 24, 31 and 38 are bold, so the character format changes within each
            // paragraph.
            format.setFontWeight(i % 7 == 3 ? QFont::Bold : QFont::Normal);
            const QString& word = words[(paragraph + i) % 8];
            cursor.insertText(word, format);
            count += static_cast<int>(word.size());
        }
    }
}

void WriteAndReadPage(benchmark::State& state)
{
    QTextDocument document;
    FillPage(document);
    for (auto _ : state) {
        const QByteArray rtf = WriteRtf(document, 96);
        // Keeps the result in use, so that the compiler cannot drop the reading.
        benchmark::DoNotOptimize(ReadRtf(rtf));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteAndReadPage)->Unit(benchmark::kMillisecond);

}  // namespace
