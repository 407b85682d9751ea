#pragma once

// TMyMemIniFile: the in-memory INI file of the system. The options file is one
// (an ANSI file, read as the class library's in-memory INI file does); it can
// also be filled from a UTF-16 text file, such as an exported registry file.
// It saves and restores the placement of a form in the section named like
// the form (its object name).

#include "platform/vcl/IniFiles.h"

class QWidget;

class TMyMemIniFile : public TMemIniFile {
public:
    enum TTextKind { Ansi, Utf16 };

    // Ansi: the file is read in Windows-1252 when it exists. Utf16: its text
    // is read with ReadUtf16File (errors pass on), brought to Windows-1252 and
    // parsed; UpdateFile writes back to FileName as an ANSI file.
    explicit TMyMemIniFile(const QString& fileName, TTextKind kind = Ansi);

    bool ReadBoolean(const QString& section, const QString& name, bool defaultValue) const
    {
        return ReadBool(section, name, defaultValue);
    }
    void WriteBoolean(const QString& section, const QString& name, bool value)
    {
        WriteBool(section, name, value);
    }

    void RestoreFormPlacement(QWidget& form) const;
    void SaveFormPlacement(const QWidget& form);
};
