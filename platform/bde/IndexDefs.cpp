/*
 * Keeps one process-wide map from upper-cased index name to columns; registering a name again
 * replaces its columns.
 */
#include "platform/bde/IndexDefs.h"

#include <QHash>

namespace {

QHash<QString, QStringList>& Defs()
{
    // Built on first use, so registration also works during static initialisation.
    static QHash<QString, QStringList> defs;
    return defs;
}

}  // namespace

void RegisterIndexDef(const QString& indexName, const QStringList& fieldNames)
{
    Defs().insert(indexName.toUpper(), fieldNames);
}

std::optional<QStringList> IndexDefFields(const QString& indexName)
{
    const auto it = Defs().constFind(indexName.toUpper());
    if (it == Defs().constEnd()) {
        return std::nullopt;
    }
    return *it;
}
