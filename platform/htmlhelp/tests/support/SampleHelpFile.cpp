/*
 * Describes one sample help project and compiles it on the first request; later requests get the
 * same path. The pages, picture, option text, contents and index are all made in code, so no
 * binary sample has to be kept beside the tests.
 */
#include "platform/htmlhelp/tests/support/SampleHelpFile.h"

#include "platform/htmlhelp/tests/support/ChmFixture.h"

#include <QBuffer>
#include <QImage>

// The option file as the authoring tool writes it: ANSI with « and ».
const QByteArray kSampleOptions =
    "\xAB"
    "globals"
    "\xBB\r\nMainWindow\tmain\r\n";

// The buffer writes straight into the byte array, so the PNG is complete once save returns. The
// odd size of 4 by 3 makes swapped width and height noticeable.
QByteArray SamplePicture()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The static is set by the first call, so a compile failure is reported in the test that happens
// to call first. The reference stays valid until the program ends. Not for use in static
// initializers of other source files, as kSampleOptions might not be constructed yet.
const QString& SampleHelpFile()
{
    static const QString path = [] {
        // The names have to agree across the chain: "Inhalt.hhc" is added as a file, named as the
        // contents file and named again in the window line, and the index follows the same
        // pattern. The picture is linked as "../images/Bild.png" because the page lies in html/.
        TChmFixture chm(QStringLiteral("Probe"));
        chm.Page(QStringLiteral("html/Start.htm"), QStringLiteral("Willkommen"),
                 QStringLiteral("<h1>Start</h1><img src=\"../images/Bild.png\">"))
            .Page(QStringLiteral("html/Zweites.htm"), QStringLiteral("Zweites Thema"),
                  QStringLiteral("<object type=\"application/x-oleobject\" "
                                 "classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">"
                                 "<param name=\"ALink Name\" value=\"Drucken; Seite\"></object>"))
            .Page(QStringLiteral("html/Drittes.htm"), QStringLiteral("Drittes Thema"),
                  QStringLiteral("<p>3</p>"))
            .File(QStringLiteral("images/Bild.png"), SamplePicture())
            .File(QStringLiteral("html/Options.txt"), kSampleOptions)
            .File(QStringLiteral("macros/@@Project.txt"), "SetPopupColor(12345)\r\n")
            .File(QStringLiteral("Inhalt.hhc"),
                  TChmFixture::Sitemap({QStringLiteral("0|Willkommen|html/Start.htm"),
                                        QStringLiteral("0|Kapitel|"),
                                        QStringLiteral("1|Zweites|html/Zweites.htm"),
                                        QStringLiteral("1|Drittes|html/Drittes.htm")}))
            .File(QStringLiteral("Index.hhk"),
                  TChmFixture::Sitemap({QStringLiteral("0|Anfang|html/Start.htm"),
                                        QStringLiteral("0|Beide|html/Start.htm|Zweites|html/Zweites.htm")}))
            .Option(QStringLiteral("Contents file"), QStringLiteral("Inhalt.hhc"))
            .Option(QStringLiteral("Index file"), QStringLiteral("Index.hhk"))
            .Option(QStringLiteral("Default topic"), QStringLiteral("html/Start.htm"))
            .Option(QStringLiteral("Default Window"), QStringLiteral("main"))
            .Option(QStringLiteral("Title"), QStringLiteral("Probehilfe"))
            .Window(QStringLiteral("main=\"Probehilfe\",\"Inhalt.hhc\",\"Index.hhk\",\"html/Start.htm\","
                                   "\"html/Zweites.htm\",,,,,0x23520,220,0x387e,[10,20,810,620],,,,,,,0"))
            .Alias(QStringLiteral("IDH_START"), 100, QStringLiteral("html/Start.htm"))
            .Alias(QStringLiteral("IDH_ZWEITES"), 140, QStringLiteral("html/Zweites.htm"));
        return chm.Build();
    }();
    return path;
}
