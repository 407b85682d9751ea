#pragma once

// The named secondary indexes that the program uses. Our layer does not read
// the engine's index files: it rebuilds an index from its columns, so each
// name is registered once with the columns it orders by (names compared
// without regard to case).

#include <QString>
#include <QStringList>

#include <optional>

void RegisterIndexDef(const QString& indexName, const QStringList& fieldNames);
// The columns of a registered index; none when the name is unknown.
std::optional<QStringList> IndexDefFields(const QString& indexName);
