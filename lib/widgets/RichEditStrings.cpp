/*
 * Presents the blocks of the rich edit's document as a list of lines and loads or saves them as
 * RTF or plain text. The lines live only in the document, so an edit here is a cursor operation on
 * its blocks. Loading reads the rest of the stream and judges its form before it touches the
 * document; data found damaged therefore leaves the text, the undo history and the stream position
 * as they were.
 */
#include "lib/widgets/RichEditStrings.h"

#include "lib/gui/RtfReader.h"
#include "lib/gui/RtfWriter.h"
#include "lib/widgets/MyRichEdit.h"
#include "lib/widgets/RtfLoading.h"
#include "platform/rtl/CodePage.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/StreamErrors.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

namespace {

QString LineText(const QTextBlock& block)
{
    QString text = block.text();
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text;
}

// Reads the stream from its position to its end; the position is left
// where it was.
QByteArray PeekRest(TStream& stream)
{
    const qint64 start = stream.Position();
    QByteArray bytes(static_cast<qsizetype>(std::max<qint64>(stream.Size() - start, 0)), Qt::Uninitialized);
    const qint64 read = stream.Read(bytes.data(), bytes.size());
    stream.SetPosition(start);
    // A read may deliver less than was asked for; cutting the array drops the bytes that were
    // never filled.
    bytes.truncate(static_cast<qsizetype>(std::max<qint64>(read, 0)));
    return bytes;
}

// Undo stops at a load: the loaded text is where it begins.
class TLoadScope {
public:
    // Switching undo off also clears the undo history. The destructor switches it on again even
    // when the load throws.
    explicit TLoadScope(QTextDocument& document) : FDocument(document) { document.setUndoRedoEnabled(false); }
    ~TLoadScope()
    {
        FDocument.setUndoRedoEnabled(true);
        FDocument.setModified(false);
    }
    TLoadScope(const TLoadScope&) = delete;
    TLoadScope& operator=(const TLoadScope&) = delete;

private:
    QTextDocument& FDocument;
};

}  // namespace

int TRichEditStrings::Count() const
{
    const QTextDocument* document = FRichEdit.document();
    const int count = document->blockCount();
    // A block's length includes its paragraph mark, so 1 means empty. An empty last block is no
    // line: "a" and "a" with a line break after it both count 1, an empty document 0.
    return document->lastBlock().length() <= 1 ? count - 1 : count;
}

QString TRichEditStrings::Get(int index) const
{
    const QTextBlock block = FRichEdit.document()->findBlockByNumber(index);
    return block.isValid() ? LineText(block) : QString();
}

void TRichEditStrings::Put(int index, const QString& s)
{
    const QTextBlock block = FRichEdit.document()->findBlockByNumber(index);
    if (index < 0 || !block.isValid())
        return;
    QTextCursor cursor(block);
    // The selection stops before the paragraph mark, so the line is replaced without joining the
    // next one.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(s);
}

void TRichEditStrings::Insert(int index, const QString& s)
{
    QTextDocument* document = FRichEdit.document();
    if (index < 0)
        return;
    const QTextBlock block = document->findBlockByNumber(index);
    if (block.isValid()) {
        // The text goes in front of the old line and the new block parts them, which moves the old
        // line to index + 1.
        QTextCursor cursor(block);
        cursor.insertText(s);
        cursor.insertBlock();
        return;
    }
    const QTextBlock previous = document->findBlockByNumber(index - 1);
    // Appending needs a filled block right before the index. When the last block is empty, the
    // index after the last line names that block, and the branch above has filled it.
    if (!previous.isValid() || previous.length() <= 1)
        return;
    QTextCursor cursor(previous);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock();
    cursor.insertText(s);
}

void TRichEditStrings::Delete(int index)
{
    const QTextBlock block = FRichEdit.document()->findBlockByNumber(index);
    if (index < 0 || !block.isValid())
        return;
    QTextCursor cursor(block);
    if (block.next().isValid()) {
        // Selecting up to the start of the next block removes the line's own paragraph mark with
        // it.
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else if (block.previous().isValid()) {
        // The last line goes with the paragraph mark before it.
        cursor.setPosition(block.previous().position() + block.previous().length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

void TRichEditStrings::Clear()
{
    FRichEdit.Clear();
}

QString TRichEditStrings::Text() const
{
    QStringList lines;
    for (int i = 0; i < Count(); ++i) lines.append(Get(i) + QStringLiteral("\r\n"));
    return lines.join(QString());
}

void TRichEditStrings::SetText(const QString& text)
{
    // The edit's textChanged stays silent until the method returns.
    const QSignalBlocker quiet(FRichEdit);
    QString plain = text;
    // The pairs are replaced first; otherwise each would turn into two line breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    // Text ends its last line with a break too, so one is dropped to avoid an extra empty block.
    if (plain.endsWith(QChar('\n')))
        plain.chop(1);
    FRichEdit.setPlainText(plain);
}

void TRichEditStrings::AddStrings(const QStringList& lines)
{
    const QSignalBlocker quiet(FRichEdit);
    for (const QString& line : lines) Add(line);
}

void TRichEditStrings::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        FRichEdit.setUpdatesEnabled(false);
}

void TRichEditStrings::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored, and inner calls just count down. The
    // outermost one repaints and sends textChanged once.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    FRichEdit.setUpdatesEnabled(true);
    FRichEdit.viewport()->update();
    emit FRichEdit.textChanged();
}

void TRichEditStrings::LoadPlainText(const QByteArray& bytes)
{
    QByteArray text = bytes;
    // Only a lone carriage return at the end is dropped. A final CR LF leaves an empty last block,
    // which Count leaves out.
    if (text.endsWith('\r'))
        text.chop(1);
    text.replace("\r\n", "\n").replace('\r', '\n');
    FRichEdit.setPlainText(AnsiToUnicode(text));
}

void TRichEditStrings::LoadFromStream(TStream& stream)
{
    QByteArray bytes;
    try {
        bytes = PeekRest(stream);
    } catch (const EStreamError&) {
        throw EReadError(QString::fromUtf8(RichEditMessages::LoadFailed));
    }
    // In plain-text mode RTF is not interpreted; its source is loaded as text.
    const TRtfShape shape = FPlainText ? TRtfShape::PlainText : RtfShape(bytes);
    if (shape == TRtfShape::Damaged)
        throw EReadError(QString::fromUtf8(RichEditMessages::LoadFailed));
    const TLoadScope scope(*FRichEdit.document());
    if (shape == TRtfShape::PlainText)
        LoadPlainText(bytes);
    else
        LoadRtfDocument(*FRichEdit.document(), *ReadRtf(bytes), FRichEdit.ScreenPPI());
    // PeekRest put the position back, so the stream moves past the data only after the load has
    // succeeded.
    stream.Seek(bytes.size(), soCurrent);
}

void TRichEditStrings::SaveToStream(TStream& stream) const
{
    // The whole output is built before the first byte is written.
    QByteArray bytes;
    if (FPlainText) {
        for (int i = 0; i < Count(); ++i) bytes += UnicodeToAnsi(Get(i)) + "\r\n";
    } else {
        bytes = WriteRtf(*FRichEdit.document(), FRichEdit.ScreenPPI());
    }
    try {
        stream.WriteBuffer(bytes.constData(), bytes.size());
    } catch (const EStreamError&) {
        throw EWriteError(QString::fromUtf8(RichEditMessages::SaveFailed));
    }
}

void TRichEditStrings::LoadFromFile(const QString& fileName)
{
    // Others may read the file during the load but not write to it.
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TRichEditStrings::SaveToFile(const QString& fileName) const
{
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}
