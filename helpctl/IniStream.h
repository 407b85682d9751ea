#pragma once

// TIniStream: the option file of a compiled help file ("/html/Options.txt"),
// an INI text in the authoring tool's own syntax, read-only:
//   - a line of « name » starts a section (« and » are 0xAB and 0xBB in ANSI);
//   - lines are trimmed; empty lines, ";" lines and lines before the first
//     section are skipped;
//   - a line with a TAB is a key, a TAB and a value (both trimmed); any other
//     line is kept as it is.
// Sections are kept sorted by name (without regard to case).

#include "platform/vcl/IniFiles.h"

#include <QList>

class TIniStream : public TCustomIniFile {
public:
    explicit TIniStream(const QString& text);

    // The value of the first line whose key equals Ident (without regard to case).
    QString ReadString(const QString& section, const QString& ident,
                       const QString& defaultValue) const override;
    // True when the value, read as an integer, is greater than 0; Default
    // when the key is missing or its value is no number.
    bool ReadFlag(const QString& section, const QString& ident, bool defaultValue) const;
    // The keys of the section's lines (empty for a line without TAB).
    QStringList ReadSection(const QString& section) const override;
    QStringList ReadSections() const override;
    // The section's lines as stored: key, TAB and value, or the bare line.
    QStringList ReadSectionValues(const QString& section) const override;

    // The option file is read-only: these do nothing.
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& ident) override;
    void UpdateFile() override;

private:
    struct TSection {
        QString Name;
        QStringList Lines;
    };

    const TSection* FindSection(const QString& name) const;

    QList<TSection> FSections;
};
