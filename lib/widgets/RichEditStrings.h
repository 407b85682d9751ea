#pragma once

// TRichEditStrings: the content of a rich edit as lines (one line a
// paragraph; a line break inside a paragraph is a line feed), and the
// streaming of the whole content as RTF or, with PlainText, as text in code
// page 1252 with CR LF between the lines.
//
// Loading RTF goes through the RTF reader. A text that is not RTF at all is
// loaded as plain text; a damaged RTF is refused with EReadError and the
// content stays as it was, so its markup never becomes text of the edit.

#include <QString>
#include <QStringList>

class TCustomRichEdit2;
class TStream;

namespace RichEditMessages {
inline const char* const LoadFailed = "Das Laden des Streams ist misslungen";
inline const char* const SaveFailed = "Das Speichern des Streams ist misslungen";
}  // namespace RichEditMessages

class TRichEditStrings {
public:
    explicit TRichEditStrings(TCustomRichEdit2& richEdit) : FRichEdit(richEdit) {}

    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool value) { FPlainText = value; }

    // The paragraphs, less a last one that is empty.
    int Count() const;
    // The whole line, whatever its length; "" for a missing one.
    QString Get(int index) const;
    // Replaces the text of line Index; nothing for a missing line.
    void Put(int index, const QString& s);
    // S as a new line before line Index, or after the last line when Index
    // is one past it (nothing when that line is empty).
    void Insert(int index, const QString& s);
    void Add(const QString& s) { Insert(Count(), s); }
    void Delete(int index);
    void Clear();
    QString Text() const;
    // Replaces the content with plain lines, without change notifications.
    void SetText(const QString& text);
    // Adds the lines without selection-change notifications.
    void AddStrings(const QStringList& lines);
    // Repainting stops until the matching EndUpdate, which repaints and
    // reports the change.
    void BeginUpdate();
    void EndUpdate();

    // Reads from the stream's position to its end; EReadError
    // "Das Laden des Streams ist misslungen" leaves the stream where it was.
    void LoadFromStream(TStream& stream);
    // EWriteError "Das Speichern des Streams ist misslungen".
    void SaveToStream(TStream& stream) const;
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

private:
    void LoadPlainText(const QByteArray& bytes);

    TCustomRichEdit2& FRichEdit;
    bool FPlainText = false;
    int FUpdateCount = 0;
};
