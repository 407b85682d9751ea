#pragma once

// The class library's INI files. TCustomIniFile gives the typed reads and
// writes on top of the string access of its descendants; TMemIniFile keeps a
// whole INI file in memory, sections and keys in file order, and writes it
// back on UpdateFile. Section and key names compare without regard to case and
// are kept as written ("Hüllen-Art", "Datensicherung\Automatisch"). The file
// text is Windows-1252.

#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

class TCustomIniFile {
public:
    explicit TCustomIniFile(const QString& fileName) : FFileName(fileName) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    // The value of Ident (possibly empty); Default when the key is missing.
    // A value with blanks or control characters at its ends is stored in
    // double quotes, so it reads back as written.
    virtual QString ReadString(const QString& section, const QString& ident,
                               const QString& defaultValue) const = 0;
    virtual void WriteString(const QString& section, const QString& ident, const QString& value) = 0;
    // The key names of Section, in file order.
    virtual QStringList ReadSection(const QString& section) const = 0;
    virtual QStringList ReadSections() const = 0;
    // The "name=value" lines of Section.
    virtual QStringList ReadSectionValues(const QString& section) const = 0;
    virtual void EraseSection(const QString& section) = 0;
    virtual void DeleteKey(const QString& section, const QString& ident) = 0;
    virtual void UpdateFile() = 0;

    // Bad or missing numbers and dates give the default.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    // An integer other than 0 is true; written as "1" or "0".
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& ident, bool value);
    // Decimal comma, as the German settings write it.
    double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& ident, double value);
    // The short date format ("dd.mm.yyyy").
    TDateTime ReadDate(const QString& section, const QString& ident, TDateTime defaultValue) const;
    void WriteDate(const QString& section, const QString& ident, TDateTime value);

    // True when Section holds at least one line.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;

protected:
    QString FFileName;
};

class TMemIniFile : public TCustomIniFile {
public:
    // Reads FileName when it exists (EFOpenError or EReadError when it cannot
    // be read); an empty name or a missing file gives an empty INI file.
    explicit TMemIniFile(const QString& fileName);

    QString ReadString(const QString& section, const QString& ident,
                       const QString& defaultValue) const override;
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    QStringList ReadSection(const QString& section) const override;
    QStringList ReadSections() const override;
    QStringList ReadSectionValues(const QString& section) const override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& ident) override;
    // Writes every section as "[name]", its lines and an empty line, lines
    // ending in CR LF. EFCreateError or EWriteError when the file cannot be
    // written; the file on disk then stays as it was.
    void UpdateFile() override;

    void Clear();
    // The file's lines as UpdateFile writes them.
    QStringList GetStrings() const;
    // Replaces the contents by the INI lines: blank lines, ";" comments and
    // lines before the first section are dropped; blanks around the "=" and
    // the section names are cut off; a section that appears twice is one.
    void SetStrings(const QStringList& lines);
    // SetStrings with the lines of Text (cut at CR LF, CR or LF).
    void SetText(const QString& text);
    // Binds the object to FileName; Reload reads that file in place of the contents.
    void Rename(const QString& fileName, bool reload);

private:
    struct TSection {
        QString Name;
        QStringList Lines;
    };

    const TSection* FindSection(const QString& name) const;
    TSection* FindSection(const QString& name);
    void LoadValues();

    QList<TSection> FSections;
};
