#pragma once

// A compiled help file made for a test: the test gives the files, the
// project's options, window types and context aliases; Build() writes them
// into a fresh folder and compiles them with chmcmd.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TChmFixture {
public:
    explicit TChmFixture(const QString& name = QStringLiteral("Hilfe"));

    // A file of the help file (a path relative to the project, "/" separators).
    TChmFixture& File(const QString& path, const QByteArray& content);
    // A topic page with a title and a body.
    TChmFixture& Page(const QString& path, const QString& title, const QString& body);
    // An [OPTIONS] line ("Default topic", "Contents file", ...).
    TChmFixture& Option(const QString& key, const QString& value);
    // A [WINDOWS] line: name="caption","toc","index","default","home",...
    TChmFixture& Window(const QString& line);
    // A context number for a topic ([ALIAS] and [MAP]).
    TChmFixture& Alias(const QString& symbol, int context, const QString& topic);

    // The path of the compiled file; the test fails when chmcmd fails.
    QString Build();

    // A sitemap (contents or index) from lines "depth|name|local[|name|local...]".
    static QByteArray Sitemap(const QStringList& entries);

private:
    QString FName;
    QList<QPair<QString, QByteArray>> FFiles;
    QList<QPair<QString, QString>> FOptions;
    QStringList FWindows;
    QList<QPair<QString, QPair<int, QString>>> FAliases;
};
