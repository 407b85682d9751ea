#pragma once

// Windows-1252 (the program's ANSI code page) and OEM code page 850, with
// code tables of our own. Text is QString inside; code pages apply only at
// the edges (files, tables, INI). Characters a code page lacks become "?".

#include <QByteArray>
#include <QString>

QString AnsiToUnicode(const QByteArray& bytes);
QString AnsiToUnicode(const char* bytes, qsizetype count);
QByteArray UnicodeToAnsi(const QString& text);
QString OemToUnicode(const QByteArray& bytes);
QByteArray UnicodeToOem(const QString& text);
// True when every character of Text has a Windows-1252 byte.
bool IsAnsiRepresentable(const QString& text);
// The upper-case table of Windows-1252, one character for one: "ß" and "µ"
// stay as they are; characters outside the code page are not changed.
QChar AnsiUpperChar(QChar ch);
QString AnsiUpperCase(const QString& text);
