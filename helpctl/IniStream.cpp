/*
 * Parses the whole option text once, in the constructor, into sections that each hold their
 * cleaned lines. Every read then finds its section by binary search and goes through that
 * section's lines in order. The writing methods are empty, so the content stays as the constructor
 * left it.
 */
#include "helpctl/IniStream.h"

#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr QChar kSectionStart(0xAB);
constexpr QChar kSectionEnd(0xBB);
constexpr QChar kTab(u'\t');

// Stored lines are trimmed and so never begin with a TAB; an empty result therefore means a line
// without one.
QString keyOf(const QString& line)
{
    const qsizetype tab = line.indexOf(kTab);
    return tab < 0 ? QString() : line.left(tab);
}

}  // namespace

TIniStream::TIniStream(const QString& text) : TCustomIniFile(QString())
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& raw : text.split(lineBreak)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.size() >= 2 && line.startsWith(kSectionStart) && line.endsWith(kSectionEnd)) {
            FSections.append(TSection{line.mid(1, line.size() - 2).trimmed(), QStringList()});
        } else if (!FSections.isEmpty()) {
            const qsizetype tab = line.indexOf(kTab);
            // Only the first TAB divides; further ones belong to the value. A key followed by a
            // TAB and nothing else has lost that TAB in the trimming above and is kept as a bare
            // line.
            FSections.last().Lines.append(
                tab < 0 ? line : line.left(tab).trimmed() + kTab + line.mid(tab + 1).trimmed());
        }
    }
    // Sorting has to wait until all lines are read, because last() above must be the section being
    // filled. The stable sort keeps sections of equal name in text order, so FindSection gives the
    // first of them.
    std::stable_sort(FSections.begin(), FSections.end(), [](const TSection& a, const TSection& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
}

const TIniStream::TSection* TIniStream::FindSection(const QString& name) const
{
    // The comparison must be the one used for sorting, or the binary search would miss sections.
    const auto found = std::lower_bound(FSections.begin(), FSections.end(), name,
                                        [](const TSection& section, const QString& probe) {
                                            return section.Name.compare(probe, Qt::CaseInsensitive) < 0;
                                        });
    return found != FSections.end() && found->Name.compare(name, Qt::CaseInsensitive) == 0 ? &*found
                                                                                           : nullptr;
}

QString TIniStream::ReadString(const QString& section, const QString& ident,
                               const QString& defaultValue) const
{
    if (const TSection* found = FindSection(section)) {
        for (const QString& line : found->Lines) {
            // The TAB test keeps bare lines, whose key is empty, from matching an empty ident.
            if (line.contains(kTab) && keyOf(line).compare(ident, Qt::CaseInsensitive) == 0) {
                return line.mid(line.indexOf(kTab) + 1);
            }
        }
    }
    return defaultValue;
}

bool TIniStream::ReadFlag(const QString& section, const QString& ident, bool defaultValue) const
{
    // The default serves twice: as text for a missing key and as number for a value that cannot be
    // read. "2" gives true, "0" and "-1" give false.
    const int fallback = defaultValue ? 1 : 0;
    return StrToIntDef(ReadString(section, ident, QString::number(fallback)), fallback) > 0;
}

QStringList TIniStream::ReadSection(const QString& section) const
{
    // One entry per line, bare lines included, so the indexes agree with those of
    // ReadSectionValues.
    QStringList keys;
    if (const TSection* found = FindSection(section)) {
        for (const QString& line : found->Lines) {
            keys.append(keyOf(line));
        }
    }
    return keys;
}

QStringList TIniStream::ReadSections() const
{
    QStringList names;
    for (const TSection& section : FSections) {
        names.append(section.Name);
    }
    return names;
}

QStringList TIniStream::ReadSectionValues(const QString& section) const
{
    // An unknown section cannot be told from one without lines: both give an empty list.
    const TSection* found = FindSection(section);
    return found ? found->Lines : QStringList();
}

void TIniStream::WriteString(const QString&, const QString&, const QString&) {}

void TIniStream::EraseSection(const QString&) {}

void TIniStream::DeleteKey(const QString&, const QString&) {}

void TIniStream::UpdateFile() {}
