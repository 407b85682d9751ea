#pragma once

// Texts inside help files: the authoring tools write ANSI (Windows-1252);
// files written as UTF-8 are read as such.

#include <QByteArray>
#include <QString>

QString DecodeHelpText(const QByteArray& bytes);
