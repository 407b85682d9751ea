#pragma once

// The sitemap files of a help file: the table of contents (.hhc) and the
// keyword index (.hhk). Each entry is an OBJECT of type "text/sitemap" in a
// nest of UL lists.

#include <QList>
#include <QString>

struct TSitemapTopic {
    QString Title;  // empty when the entry names no title of its own
    QString Local;  // path inside the help file, as written
};

struct TSitemapEntry {
    QString Name;
    QList<TSitemapTopic> Topics;  // a contents entry has at most one
    QString SeeAlso;
    QList<TSitemapEntry> Children;

    // The first topic's path; empty for a heading without a page.
    QString Local() const { return Topics.isEmpty() ? QString() : Topics.first().Local; }
};

QList<TSitemapEntry> ParseSitemap(const QString& html);

// The entries in document order (each before its children).
QList<const TSitemapEntry*> FlattenSitemap(const QList<TSitemapEntry>& entries);
