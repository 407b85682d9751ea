/*
 * Scans help sitemap HTML for list, object and param tags and builds a tree of entries from them.
 * Params collect in one pending entry, which joins the list on top of a stack when its object
 * closes. A list opened after an entry receives that entry's children, so order in the markup
 * decides the nesting. Flattening then walks the finished tree and yields pointers into it.
 */
#include "platform/htmlhelp/Sitemap.h"

#include "platform/htmlhelp/HtmlAttributes.h"

#include <QRegularExpression>

#include <vector>

namespace {

class TSitemapParser {
public:
    QList<TSitemapEntry> Parse(const QString& html)
    {
        static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z]+)([^>]*)>"));
        for (auto it = tag.globalMatch(html); it.hasNext();) {
            const auto match = it.next();
            const bool closing = !match.capturedView(1).isEmpty();
            const QString name = match.captured(2).toLower();
            if (name == QLatin1String("ul")) {
                closing ? CloseList() : OpenList();
            } else if (name == QLatin1String("object")) {
                closing ? CloseObject() : OpenObject(match.captured(3));
            } else if (name == QLatin1String("param") && FInObject) {
                AddParam(ParseHtmlAttributes(match.captured(3)));
            }
        }
        return FRoot;
    }

private:
    QList<TSitemapEntry>& Current() { return FLists.empty() ? FRoot : *FLists.back(); }

    // A nested list belongs to the entry just before it. With no entry yet, the current list is
    // pushed a second time, so the matching close tag pops that copy and the nesting stays
    // balanced.
    void OpenList()
    {
        if (FLists.empty()) {
            FLists.push_back(&FRoot);
        } else if (!Current().isEmpty()) {
            // This pointer stays valid because the parent list does not grow while its child list
            // is on top of the stack.
            FLists.push_back(&Current().last().Children);
        } else {
            FLists.push_back(&Current());
        }
    }

    void CloseList()
    {
        if (!FLists.empty()) {
            FLists.pop_back();
        }
    }

    void OpenObject(const QString& attributes)
    {
        const QString type = ParseHtmlAttributes(attributes).value(QStringLiteral("type"));
        FInObject = type.compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
        FEntry = TSitemapEntry();
    }

    void AddParam(const QHash<QString, QString>& attributes)
    {
        const QString param = attributes.value(QStringLiteral("name")).toLower();
        const QString value = attributes.value(QStringLiteral("value"));
        if (param == QLatin1String("name")) {
            // The first name is the entry's own and later ones are topic titles: "Stichwort",
            // "Titel 1", "x.htm" gives the name Stichwort and one topic Titel 1 with path x.htm.
            if (FEntry.Name.isEmpty() && FEntry.Topics.isEmpty()) {
                FEntry.Name = value;
            } else {
                FEntry.Topics.append(TSitemapTopic{value, QString()});
            }
        } else if (param == QLatin1String("local")) {
            // A path completes the last topic if that has a title but no path yet; otherwise it
            // starts an untitled topic.
            if (FEntry.Topics.isEmpty() || !FEntry.Topics.last().Local.isEmpty()) {
                FEntry.Topics.append(TSitemapTopic{QString(), value});
            } else {
                FEntry.Topics.last().Local = value;
            }
        } else if (param == QLatin1String("see also")) {
            FEntry.SeeAlso = value;
        }
    }

    void CloseObject()
    {
        if (FInObject) {
            // A title that was never followed by a path leads nowhere, so it is dropped here.
            FEntry.Topics.removeIf([](const TSitemapTopic& t) { return t.Local.isEmpty(); });
            Current().append(FEntry);
        }
        FInObject = false;
    }

    QList<TSitemapEntry> FRoot;
    std::vector<QList<TSitemapEntry>*> FLists;
    TSitemapEntry FEntry;
    bool FInObject = false;
};

void flattenInto(const QList<TSitemapEntry>& entries, QList<const TSitemapEntry*>& result)
{
    for (const TSitemapEntry& entry : entries) {
        result.append(&entry);
        flattenInto(entry.Children, result);
    }
}

}  // namespace

QList<TSitemapEntry> ParseSitemap(const QString& html)
{
    return TSitemapParser().Parse(html);
}

// The pointers refer to the caller's list, which must outlive the result and stay unchanged while
// it is used.
QList<const TSitemapEntry*> FlattenSitemap(const QList<TSitemapEntry>& entries)
{
    QList<const TSitemapEntry*> result;
    flattenInto(entries, result);
    return result;
}
