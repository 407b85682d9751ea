/*
 * Keeps an INI file as a list of sections, each with its "name=value" lines as text, and reads and
 * writes keys on those lines. The typed methods of the base class turn values into text and back
 * and go through ReadString and WriteString. LoadValues feeds the file through SetText to
 * SetStrings, which normalises the lines; the write methods change memory only, until UpdateFile
 * puts the result of GetStrings on disk. Lookups run from the front, so the first match counts.
 */
#include "platform/vcl/IniFiles.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/StreamErrors.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Reading cuts blanks and control characters off both ends of a value, so a
// value with one at an end is written in double quotes, and so is a value
// that is itself in double quotes; reading takes one pair of quotes off.
bool isQuoted(const QString& value)
{
    // The size test keeps a lone quote from counting as a pair.
    return value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"');
}

QString storedValue(const QString& value)
{
    // A leading blank would be lost to Trim in SetStrings. The value "x" with its quotes is stored
    // with two pairs, so that valueOf gives one back.
    const bool cut =
        !value.isEmpty() && (value.front() <= QLatin1Char(' ') || value.back() <= QLatin1Char(' '));
    return cut || isQuoted(value) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString valueOf(const QString& stored)
{
    return isQuoted(stored) ? stored.mid(1, stored.size() - 2) : stored;
}

// The index of the line "Ident=..." in Lines, -1 when there is none.
qsizetype indexOfName(const QStringList& lines, const QString& ident)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        // The name ends at the first "="; lines without one are passed over.
        if (equals >= 0 && QStringView(lines[i]).left(equals).compare(ident, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// The name part of a line; empty for a line without "=".
QString nameOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals >= 0 ? line.left(equals) : QString();
}

}  // namespace

int TCustomIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    // A missing key reads as an empty string, which is no number, so both cases end in the
    // default.
    return StrToIntDef(ReadString(section, ident, QString()), defaultValue);
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    // The default goes through as 1 or 0, so text that is no integer, such as "true", also gives
    // the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const
{
    double value = 0.0;
    return TryStrToFloat(ReadString(section, ident, QString()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const QString& section, const QString& ident, TDateTime defaultValue) const
{
    TDateTime value = 0.0;
    return TryStrToDate(ReadString(section, ident, QString()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteDate(const QString& section, const QString& ident, TDateTime value)
{
    WriteString(section, ident, DateToStr(value));
}

bool TCustomIniFile::SectionExists(const QString& section) const
{
    return !ReadSection(section).isEmpty();
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& ident) const
{
    return ReadSection(section).contains(ident, Qt::CaseInsensitive);
}

TMemIniFile::TMemIniFile(const QString& fileName) : TCustomIniFile(fileName)
{
    LoadValues();
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const QString& name) const
{
    for (const TSection& section : FSections) {
        if (section.Name.compare(name, Qt::CaseInsensitive) == 0) {
            return &section;
        }
    }
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const QString& name)
{
    // The const search never detaches the list; FSections is not handed out, so writing through
    // the pointer changes this object alone.
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& defaultValue) const
{
    if (const TSection* found = FindSection(section)) {
        const qsizetype index = indexOfName(found->Lines, ident);
        if (index >= 0) {
            const QString& line = found->Lines[index];
            // Later "=" signs belong to the value: a=b=c gives b=c for a.
            return valueOf(line.mid(line.indexOf(QLatin1Char('=')) + 1));
        }
    }
    return defaultValue;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    TSection* found = FindSection(section);
    if (!found) {
        FSections.append(TSection{section, {}});
        // Taken after the append, which may move the sections in memory.
        found = &FSections.last();
    }
    QString stored = storedValue(value);
    // Name "[a" with value "b]" would give the line [a=b], which SetStrings takes for a section
    // header; the closing quote prevents that.
    if (ident.startsWith(QLatin1Char('[')) && stored.endsWith(QLatin1Char(']'))) {
        stored = QLatin1Char('"') + value + QLatin1Char('"');  // the line would read as a section
    }
    const QString line = ident + QLatin1Char('=') + stored;
    const qsizetype index = indexOfName(found->Lines, ident);
    if (index >= 0) {
        // Replaced in place, so the key keeps its position in the file.
        found->Lines[index] = line;
    } else {
        found->Lines.append(line);
    }
}

QStringList TMemIniFile::ReadSection(const QString& section) const
{
    QStringList names;
    if (const TSection* found = FindSection(section)) {
        for (const QString& line : found->Lines) {
            // A line without "=" adds an empty name, so the entries match ReadSectionValues one
            // for one.
            names.append(nameOf(line));
        }
    }
    return names;
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    for (const TSection& section : FSections) {
        names.append(section.Name);
    }
    return names;
}

QStringList TMemIniFile::ReadSectionValues(const QString& section) const
{
    const TSection* found = FindSection(section);
    return found ? found->Lines : QStringList();
}

void TMemIniFile::EraseSection(const QString& section)
{
    FSections.removeIf([&](const TSection& s) { return s.Name.compare(section, Qt::CaseInsensitive) == 0; });
}

void TMemIniFile::DeleteKey(const QString& section, const QString& ident)
{
    if (TSection* found = FindSection(section)) {
        const qsizetype index = indexOfName(found->Lines, ident);
        if (index >= 0) {
            found->Lines.removeAt(index);
        }
    }
}

void TMemIniFile::Clear()
{
    FSections.clear();
}

QStringList TMemIniFile::GetStrings() const
{
    QStringList lines;
    for (const TSection& section : FSections) {
        lines.append(QLatin1Char('[') + section.Name + QLatin1Char(']'));
        lines.append(section.Lines);
        // The empty line only separates sections; SetStrings drops it on reading.
        lines.append(QString());
    }
    return lines;
}

void TMemIniFile::SetStrings(const QStringList& lines)
{
    Clear();
    TSection* current = nullptr;
    for (const QString& raw : lines) {
        const QString line = Trim(raw);
        // Trimmed before the test, so an indented comment is dropped too, and the next UpdateFile
        // writes the file without it.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = Trim(line.mid(1, line.size() - 2));
            current = FindSection(name);
            if (!current) {
                FSections.append(TSection{name, {}});
                current = &FSections.last();
            }
        } else if (current) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // " Left = 5 " becomes "Left=5", the form indexOfName needs, as it compares names
            // without trimming. A repeated key stays in the list, but reads and writes reach only
            // the first.
            current->Lines.append(
                equals >= 0 ? Trim(line.left(equals)) + QLatin1Char('=') + Trim(line.mid(equals + 1)) : line);
        }
    }
}

void TMemIniFile::SetText(const QString& text)
{
    // CR LF stands first, or the pair would be cut twice.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    SetStrings(text.split(lineBreak));
}

void TMemIniFile::Rename(const QString& fileName, bool reload)
{
    // Set before LoadValues, which reads from it. Without a reload the contents stay and the next
    // UpdateFile writes them under the new name.
    FFileName = fileName;
    if (reload) {
        LoadValues();
    }
}

void TMemIniFile::LoadValues()
{
    if (FFileName.isEmpty() || !QFileInfo::exists(FFileName)) {
        Clear();
        return;
    }
    TFileStream stream(FFileName, fmOpenRead | fmShareDenyWrite);
    QByteArray bytes(static_cast<qsizetype>(stream.Size()), Qt::Uninitialized);
    // The whole file is in memory before SetText clears the old contents, so a failed open or read
    // leaves them in place.
    stream.ReadBuffer(bytes.data(), bytes.size());
    SetText(AnsiToUnicode(bytes));
}

void TMemIniFile::UpdateFile()
{
    QByteArray bytes;
    for (const QString& line : GetStrings()) {
        bytes += UnicodeToAnsi(line);
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit; leaving by an
    // exception before that discards it.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw EFCreateError(Format(QString::fromUtf8(StreamMessages::FCreateError), {FFileName}));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw EWriteError(QString::fromUtf8(StreamMessages::WriteError));
    }
}
