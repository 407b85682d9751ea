#pragma once

// The attributes of one HTML start tag (the text after the tag name), names
// in lower case, values with their character references resolved.

#include <QHash>
#include <QString>

QHash<QString, QString> ParseHtmlAttributes(const QString& attributes);
QString DecodeHtmlEntities(const QString& text);
