/*
 * Answers questions about one opened help file by turning every kind of reference into the path of
 * an object that is really stored. The constructor reads the system data, window types and context
 * map once, while sitemaps and ALink names are parsed on first use and cached in mutable members.
 * Context numbers, keywords and the default topic all go through ResolveTopic, so a reference to a
 * page that does not exist gives an empty result or is left out. The const lookups fill the caches
 * without a lock, so they belong on one thread.
 */
#include "platform/htmlhelp/HelpFile.h"

#include "platform/htmlhelp/HelpText.h"
#include "platform/htmlhelp/HtmlAttributes.h"

#include <QRegularExpression>

namespace {

const QLatin1String kALinkClass("clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e");

bool isPage(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

}  // namespace

// The members are initialised in the order the class declares them. FStorage has to stay the
// first, because the other three read from it.
THelpFile::THelpFile(std::unique_ptr<TChmFile> storage)
    : FStorage(std::move(storage)),
      FSystem(ReadChmSystem(*FStorage)),
      FWindowTypes(ReadChmWindowTypes(*FStorage)),
      FContextMap(ReadChmContextMap(*FStorage))
{
}

std::unique_ptr<THelpFile> THelpFile::Open(const QString& fileName)
{
    auto storage = TChmFile::Open(fileName);
    if (!storage) {
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<THelpFile>(new THelpFile(std::move(storage)));
}

// Tries the whole path first and then drops leading parts until the storage knows the rest, so the
// longest matching tail wins. For "D:/projekt/html/Start.htm#top" the parts "D:" and "projekt"
// fall away, "html/Start.htm" is found, and "#top" is appended to the stored path.
QString THelpFile::ResolveTopic(const QString& text) const
{
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    const QString anchor = hash < 0 ? QString() : text.mid(hash);
    QStringList parts = TChmFile::NormalPath(hash < 0 ? text : text.left(hash)).split(QLatin1Char('/'));
    parts.removeAll(QString());
    while (!parts.isEmpty()) {
        const QString stored = FStorage->StoredPath(parts.join(QLatin1Char('/')));
        if (!stored.isEmpty()) {
            return stored + anchor;
        }
        parts.removeFirst();
    }
    return QString();
}

// Empty also when the number is in the map but its text names no stored object.
QString THelpFile::ContextTopic(quint32 context) const
{
    const auto topic = FContextMap.constFind(context);
    return topic == FContextMap.cend() ? QString() : ResolveTopic(*topic);
}

QString THelpFile::DefaultTopic() const
{
    const QString topic = ResolveTopic(FSystem.DefaultTopic);
    if (!topic.isEmpty()) {
        return topic;
    }
    for (const TSitemapEntry* entry : FlattenSitemap(Contents())) {
        const QString page = ResolveTopic(entry->Local());
        if (!page.isEmpty()) {
            return page;
        }
    }
    return QString();
}

// The reference points into FSitemaps, and inserting another sitemap can move the elements of the
// hash, so don't hold it across a call for a different file.
const QList<TSitemapEntry>& THelpFile::Sitemap(const QString& sitemapFile) const
{
    const QString key = TChmFile::NormalPath(sitemapFile).toLower();
    auto found = FSitemaps.find(key);
    if (found == FSitemaps.end()) {
        // An empty name means that the system data names no such file. The empty list is cached
        // like a parsed one and nothing is read.
        const QList<TSitemapEntry> entries = sitemapFile.isEmpty()
                                                 ? QList<TSitemapEntry>()
                                                 : ParseSitemap(DecodeHelpText(FStorage->Read(sitemapFile)));
        found = FSitemaps.insert(key, entries);
    }
    return *found;
}

QStringList THelpFile::KeywordTopics(const QString& keyword) const
{
    QStringList topics;
    for (const TSitemapEntry* entry : FlattenSitemap(Index())) {
        if (entry->Name.compare(keyword.trimmed(), Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const TSitemapTopic& topic : entry->Topics) {
            const QString stored = ResolveTopic(topic.Local);
            // Several entries may carry the same keyword, so their topics are merged in index
            // order without duplicates. The anchor counts in the comparison: two places on one
            // page remain two topics.
            if (!stored.isEmpty() && !topics.contains(stored)) {
                topics.append(stored);
            }
        }
    }
    return topics;
}

QStringList THelpFile::ALinkTopics(const QString& name) const
{
    CollectALinks();
    return FALinks->value(name.trimmed().toLower());
}

// Reads and searches every page of the help file, which is costly, so it runs at the first ALink
// lookup and not when the file is opened.
void THelpFile::CollectALinks() const
{
    if (FALinks) {
        return;
    }
    static const QRegularExpression object(
        QStringLiteral("<object\\b([^>]*)>(.*?)</object>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression param(QStringLiteral("<param\\b([^>]*)>"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Set before the scan, so that a help file without any ALink names is still marked as searched
    // and not scanned again.
    FALinks.emplace();
    for (const QString& path : FStorage->Paths()) {
        if (!isPage(path)) {
            continue;
        }
        const QString html = DecodeHelpText(FStorage->Read(path));
        for (auto it = object.globalMatch(html); it.hasNext();) {
            const auto match = it.next();
            if (!ParseHtmlAttributes(match.captured(1))
                     .value(QStringLiteral("classid"))
                     .startsWith(kALinkClass, Qt::CaseInsensitive)) {
                continue;
            }
            for (auto p = param.globalMatch(match.captured(2)); p.hasNext();) {
                const auto attributes = ParseHtmlAttributes(p.next().captured(1));
                if (attributes.value(QStringLiteral("name"))
                        .compare(QLatin1String("ALink Name"), Qt::CaseInsensitive) != 0) {
                    continue;
                }
                // One parameter may list several names: "Druck; Export" files the page under
                // "druck" and "export". ALinkTopics trims and lower-cases its argument in the same
                // way, and both have to stay alike.
                for (const QString& link :
                     attributes.value(QStringLiteral("value")).split(QLatin1Char(';'))) {
                    QStringList& topics = (*FALinks)[link.trimmed().toLower()];
                    if (!link.trimmed().isEmpty() && !topics.contains(path)) {
                        topics.append(path);
                    }
                }
            }
        }
    }
}

// Line breaks and runs of spaces inside the title collapse to single spaces. A page that is
// missing, or has no title or a blank one, gives the path without its anchor.
QString THelpFile::TopicTitle(const QString& storedPath) const
{
    static const QRegularExpression title(
        QStringLiteral("<title>(.*?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString path = storedPath.section(QLatin1Char('#'), 0, 0);
    const auto match = title.match(DecodeHelpText(FStorage->Read(path)));
    const QString text = match.hasMatch() ? DecodeHtmlEntities(match.captured(1)).simplified() : QString();
    return text.isEmpty() ? path : text;
}
