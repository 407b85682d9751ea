#pragma once

// One compiled help file opened by the help runtime: its storage, what its
// system file, window types and context map say, and the lookups of topics
// by context number, keyword and ALink name.

#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/ChmSystem.h"
#include "platform/htmlhelp/Sitemap.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class THelpFile {
public:
    // Null when the file cannot be opened as a compiled help file.
    static std::unique_ptr<THelpFile> Open(const QString& fileName);

    const TChmFile& Storage() const { return *FStorage; }
    const QString& FileName() const { return FStorage->FileName(); }
    const TChmSystemInfo& System() const { return FSystem; }
    const QList<THelpWindowType>& WindowTypes() const { return FWindowTypes; }
    const QMap<quint32, QString>& ContextMap() const { return FContextMap; }

    // The stored path of a topic named by Text: a path inside the file
    // (any case, "\" or "/"), or a compiler's path of which a trailing part
    // names an object; an "#anchor" is kept. Empty when nothing matches.
    QString ResolveTopic(const QString& text) const;
    // The topic of a context number; empty when the map has none.
    QString ContextTopic(quint32 context) const;
    // The first topic to show: the default topic, else the first page of the contents.
    QString DefaultTopic() const;

    // The sitemap of a contents or index file inside the help file (parsed once).
    const QList<TSitemapEntry>& Sitemap(const QString& sitemapFile) const;
    const QList<TSitemapEntry>& Contents() const { return Sitemap(FSystem.ContentsFile); }
    const QList<TSitemapEntry>& Index() const { return Sitemap(FSystem.IndexFile); }

    // Topics (stored paths) of an index keyword, compared without regard to case.
    QStringList KeywordTopics(const QString& keyword) const;
    // Topics whose pages name themselves as targets of the ALink name.
    QStringList ALinkTopics(const QString& name) const;
    // The page's title (its TITLE element), else its path.
    QString TopicTitle(const QString& storedPath) const;

private:
    explicit THelpFile(std::unique_ptr<TChmFile> storage);
    void CollectALinks() const;

    std::unique_ptr<TChmFile> FStorage;
    TChmSystemInfo FSystem;
    QList<THelpWindowType> FWindowTypes;
    QMap<quint32, QString> FContextMap;
    mutable QHash<QString, QList<TSitemapEntry>> FSitemaps;      // by lower-case stored path
    mutable std::optional<QHash<QString, QStringList>> FALinks;  // lower-case name to topics
};
