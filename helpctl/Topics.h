#pragma once

// TTopics: the titles of the help file's topics, from the section "topics"
// of the option file (topic name, TAB, title).

#include <QHash>
#include <QString>

class TIniStream;

class TTopics {
public:
    explicit TTopics(const TIniStream& options);

    // The title of the topic (compared without regard to case); empty when unknown.
    QString GetTitle(const QString& topic) const;

private:
    QHash<QString, QString> FTitles;  // by lower-case topic name
};
