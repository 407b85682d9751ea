/*
 * Collects the parts of a help project in memory and turns them into a compiled file in one step.
 * The adding methods only append to lists and return the fixture, so calls can be chained and
 * nothing touches the disk before Build. Build writes the files, derives the project file from the
 * lists and runs the compiler on it. Sitemap stands apart: it only makes bytes, which a test
 * passes to File.
 */
#include "platform/htmlhelp/tests/support/ChmFixture.h"

#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

// The options every project starts with. Option appends behind them, so a key given again adds a
// second line and does not replace the first. The compiled file's name must stay the one Build
// looks for.
TChmFixture::TChmFixture(const QString& name) : FName(name)
{
    FOptions = {{QStringLiteral("Compatibility"), QStringLiteral("1.1 or later")},
                {QStringLiteral("Compiled file"), name + QStringLiteral(".chm")},
                {QStringLiteral("Display compile progress"), QStringLiteral("No")},
                {QStringLiteral("Language"), QStringLiteral("0x407 Deutsch (Deutschland)")}};
}

TChmFixture& TChmFixture::File(const QString& path, const QByteArray& content)
{
    FFiles.append({path, content});
    return *this;
}

// Title and body go in as raw HTML, without escaping. The two-argument arg() replaces both places
// in one pass, so a "%1" inside the title is left alone.
TChmFixture& TChmFixture::Page(const QString& path, const QString& title, const QString& body)
{
    return File(path, QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                     "<body>%2</body></html>")
                          .arg(title, body)
                          .toUtf8());
}

TChmFixture& TChmFixture::Option(const QString& key, const QString& value)
{
    FOptions.append({key, value});
    return *this;
}

TChmFixture& TChmFixture::Window(const QString& line)
{
    FWindows.append(line);
    return *this;
}

TChmFixture& TChmFixture::Alias(const QString& symbol, int context, const QString& topic)
{
    FAliases.append({symbol, {context, topic}});
    return *this;
}

// Failures are recorded with EXPECT, so the method runs on and returns the expected path even if
// the compiler made no file.
QString TChmFixture::Build()
{
    const QDir folder(TestEnvironment::makeTempDir(QStringLiteral("chm")));
    QStringList project{QStringLiteral("[OPTIONS]")};
    for (const auto& [key, value] : FOptions) {
        project << key + QLatin1Char('=') + value;
    }
    if (!FWindows.isEmpty()) {
        project << QString() << QStringLiteral("[WINDOWS]") << FWindows;
    }
    project << QString() << QStringLiteral("[FILES]");
    for (const auto& [path, content] : FFiles) {
        // QFile does not create folders, so a path such as "html/Start.htm" needs its folder made
        // first.
        QDir().mkpath(QFileInfo(folder.filePath(path)).absolutePath());
        QFile file(folder.filePath(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
        project << path;
    }
    // An alias is written twice: symbol and topic go to the project, symbol and number to a
    // header. IDH_START with 100 gives "IDH_START=html/Start.htm" and "#define IDH_START 100".
    if (!FAliases.isEmpty()) {
        QStringList map;
        project << QString() << QStringLiteral("[ALIAS]");
        for (const auto& [symbol, target] : FAliases) {
            project << symbol + QLatin1Char('=') + target.second;
            map << QStringLiteral("#define %1 %2").arg(symbol).arg(target.first);
        }
        QFile header(folder.filePath(QStringLiteral("Kontext.h")));
        EXPECT_TRUE(header.open(QIODevice::WriteOnly));
        header.write(map.join(QLatin1Char('\n')).toUtf8() + '\n');
        project << QString() << QStringLiteral("[MAP]") << QStringLiteral("#include Kontext.h");
    }
    const QString projectFile = folder.filePath(FName + QStringLiteral(".hhp"));
    QFile hhp(projectFile);
    EXPECT_TRUE(hhp.open(QIODevice::WriteOnly));
    hhp.write(project.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    // The object lives to the end of the method, so it is closed here to flush the project before
    // the compiler reads it.
    hhp.close();

    QProcess chmcmd;
    chmcmd.setWorkingDirectory(folder.path());
    chmcmd.start(QStringLiteral(ZKX_CHMCMD), {QStringLiteral("--no-html-scan"), projectFile});
    EXPECT_TRUE(chmcmd.waitForFinished(60000));
    const QByteArray output = chmcmd.readAllStandardOutput() + chmcmd.readAllStandardError();
    const QString result = folder.filePath(FName + QStringLiteral(".chm"));
    EXPECT_EQ(chmcmd.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(result)) << output.toStdString();
    return result;
}

// Depth 0 lies in the list opened by the heading. Going from "0|Kapitel|" to
// "1|Zweites|html/Zweites.htm" opens one more <UL>, and a smaller depth closes as many as it
// drops.
QByteArray TChmFixture::Sitemap(const QStringList& entries)
{
    QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML><HEAD></HEAD><BODY>\n"
        "<OBJECT type=\"text/site properties\"></OBJECT>\n<UL>\n");
    int depth = 0;
    for (const QString& line : entries) {
        const QStringList parts = line.split(QLatin1Char('|'));
        const int level = parts.value(0).toInt();
        for (; depth < level; ++depth) {
            html += QStringLiteral("<UL>\n");
        }
        for (; depth > level; --depth) {
            html += QStringLiteral("</UL>\n");
        }
        html += QStringLiteral("<LI><OBJECT type=\"text/sitemap\">");
        // Name and target alternate from index 1, so
        // "0|Beide|html/Start.htm|Zweites|html/Zweites.htm" puts two pairs into one entry. An
        // empty or absent target, as in "0|Kapitel|", writes no Local.
        for (int i = 1; i < parts.size(); i += 2) {
            html += QStringLiteral("<param name=\"Name\" value=\"%1\">").arg(parts.value(i));
            if (!parts.value(i + 1).isEmpty()) {
                html += QStringLiteral("<param name=\"Local\" value=\"%1\">").arg(parts.value(i + 1));
            }
        }
        html += QStringLiteral("</OBJECT>\n");
    }
    // Closes the lists still open after the last entry; the outermost one is closed with the body.
    for (; depth > 0; --depth) {
        html += QStringLiteral("</UL>\n");
    }
    return (html + QStringLiteral("</UL>\n</BODY></HTML>\n")).toUtf8();
}
