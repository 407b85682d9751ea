#pragma once

// The file argument of the HTML Help call: a help file path, optionally
// followed by "::" and a topic path inside it, optionally followed by ">"
// and a window type ("C:/Hilfe/ZKX3_Main.chm::/html/Start.htm>main"). The
// prefixes "mk:@MSITStore:", "ms-its:" and "its:" are accepted.

#include <QString>

struct THelpLocation {
    QString File;
    QString Topic;  // with a leading "/", empty when none is given; may end in "#anchor"
    QString Window;

    static THelpLocation Parse(const QString& text);
    // The topic path without its anchor.
    QString TopicPath() const;
    QString Anchor() const;
};
