// Writes the fuzz targets' seed files with the program's own writers into
// <folder>/<target>/: a few small layouts, media files, value streams,
// options files and pictures (JPEG, BMP, PNG, ZGF), rich texts as the
// rich edit control stores them, and small enhanced and Windows metafiles. The compiled help files come from
// make-corpus.sh.

#include "fuzz/FuzzApplication.h"
#include "lib/gui/PNGImage.h"
#include "lib/gui/ZGFImage.h"
#include "lib/widgets/MyIniFile.h"
#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldFlaeche.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/LayoutFile.h"
#include "platform/ole/OleContainer.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/JPEGImage.h"
#include "tests/common/TestMetafiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

QString gFolder;

void put(const QString& target, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(gFolder + QLatin1Char('/') + target);
    QFile file(gFolder + QLatin1Char('/') + target + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

QByteArray layoutBytes()
{
    TMemoryStream stream;
    WriteLayout(stream);
    return stream.Bytes();
}

void writeLayouts()
{
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    GetLayoutCover().Place(0, 0);
    put(QStringLiteral("layout"), QStringLiteral("leer.kxl"), layoutBytes());

    TLayoutBereich* front = GetLayoutCover().GetVorderseite();
    auto flaeche = std::make_unique<TFeldFlaeche>(front, 300, 200, nullptr);
    flaeche->Width = 400;
    flaeche->Height = 300;
    flaeche->SetDrehung(300);
    flaeche->RecalcRect();
    DocState().gFelder->Add(std::move(flaeche));
    auto text = std::make_unique<TFeldText>(front, 900, 200, nullptr);
    text->Width = 600;
    text->Height = 200;
    text->SetText(QStringLiteral("Größe"));
    text->RecalcRect();
    DocState().gFelder->Add(std::move(text));
    put(QStringLiteral("layout"), QStringLiteral("felder.kxl"), layoutBytes());
    ResetDocumentState();
}

void writeMediaFiles()
{
    ResetMediaContext();
    TAktMedium& medium = MediaContext().Medium;
    MediaContext().Shell.gKassPfad = gFolder + QStringLiteral("/kassfile/");
    QDir().mkpath(MediaContext().Shell.gKassPfad);
    medium.gKassPraefix = QStringLiteral("A");
    medium.gKassTrenner = QStringLiteral("-");
    medium.gKassZiffern = QStringLiteral("007");
    WriteKassFile();
    medium.gKassZiffern = QStringLiteral("008");
    medium.gKassTitel = QStringLiteral("Filmabend");
    medium.gAufnCount = 2;
    medium.gAufnInfos[0].Titel = QStringLiteral("Erster Film");
    medium.gAufnInfos[0].Wertung = 3;
    medium.gAufnInfos[0].Breitbild = true;
    medium.gAufnInfos[1].Titel = QStringLiteral("Zweiter Teil – Ärger");
    WriteKassFile();
}

void writeValueStreams()
{
    TMemoryStream stream;
    TWriter writer(stream);
    for (const qint32 number : {0, -1, 127, 300, -70000, 0x7FFFFFFF}) {
        writer.WriteInteger(number);
    }
    writer.WriteFloat(3.25L);
    writer.WriteFloat(-1e300L);
    writer.WriteString(QStringLiteral("Hülle"));
    writer.WriteString(QString(300, QLatin1Char('x')));
    writer.WriteString(QStringLiteral("Текст"));
    writer.WriteBoolean(true);
    writer.WriteBoolean(false);
    put(QStringLiteral("valuestream"), QStringLiteral("werte.bin"), stream.Bytes());
}

void writeOptionFiles()
{
    QDir().mkpath(gFolder + QStringLiteral("/ini"));
    TMyMemIniFile ini(gFolder + QStringLiteral("/ini/optionen.ini"));
    ini.WriteString(QStringLiteral("Allgemein"), QStringLiteral("Pfad"), QStringLiteral("C:\\Layouts\\"));
    ini.WriteInteger(QStringLiteral("Allgemein"), QStringLiteral("Hüllen-Art"), 3);
    ini.WriteBoolean(QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Aktiv"), true);
    ini.WriteFloat(QStringLiteral("Format2"), QStringLiteral("Breite"), 18.5);
    ini.WriteString(QStringLiteral("Format2"), QStringLiteral("Trenner"), QStringLiteral("\t- "));
    ini.UpdateFile();
}

// A small picture in the given class, through its own writer.
template <class TPictureClass>
QByteArray pictureBytes(int side)
{
    TBitmap bitmap;
    QImage image(side, side + 3, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 90));
    image.setPixel(0, 0, qRgb(0, 0, 255));
    bitmap.FromQImage(image);
    TPictureClass picture;
    picture.Assign(bitmap);
    TMemoryStream stream;
    picture.SaveToStream(stream);
    return stream.Bytes();
}

void writePictures()
{
    for (const int side : {1, 16}) {
        const QString name = QStringLiteral("bild%1.").arg(side);
        put(QStringLiteral("jpeg"), name + QStringLiteral("jpg"), pictureBytes<TJPEGImage>(side));
        put(QStringLiteral("bmp"), name + QStringLiteral("bmp"), pictureBytes<TBitmap>(side));
        put(QStringLiteral("png"), name + QStringLiteral("png"), pictureBytes<TPNGImage>(side));
        put(QStringLiteral("zgf"), name + QStringLiteral("zgf"), pictureBytes<TZGFImage>(side));
    }
}

void writeRichTexts()
{
    put(QStringLiteral("rtf"), QStringLiteral("text.rtf"),
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
        R"({\colortbl ;\red255\green0\blue0;}\pard\qc\f0\fs24 Gro\'dfe \b Filme\b0\par)"
        R"(\pard\li300\ri200\fi-100\cf1\f1\fs36\i am Abend\i0\tab\ul Ende\ulnone\par})");
}

// Stored objects as this program embeds them: a picture and a text file.
void writeObjects()
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    TOleContainer container;
    container.CreatePackage(QStringLiteral("Bild.png"), png);
    put(QStringLiteral("compoundfile"), QStringLiteral("bild.ole"), container.Storage());
    container.CreatePackage(QStringLiteral("Brief.txt"), QByteArray("Sehr geehrte Damen und Herren"));
    put(QStringLiteral("compoundfile"), QStringLiteral("brief.ole"), container.Storage());
    // Three rectangles in three brushes; the Windows metafile also without its placeable header.
    template <class TMaker>
    QByteArray metafileBytes()
    {
        TMaker maker(300, 200);
        maker.Brush(0x0000FF);
        maker.Rect(0, 0, 100, 200);
        maker.Brush(0x00FF00);
        maker.Rect(100, 0, 200, 200);
        maker.Brush(0xFF0000);
        maker.Rect(200, 0, 300, 200);
        return maker.Finish();
    }

    void writeMetafiles()
    {
        put(QStringLiteral("emf"), QStringLiteral("rechtecke.emf"), metafileBytes<TTestEmf>());
        const QByteArray wmf = metafileBytes<TTestWmf>();
        put(QStringLiteral("wmf"), QStringLiteral("rechtecke.wmf"), wmf);
        put(QStringLiteral("wmf"), QStringLiteral("ohne-kopf.wmf"), wmf.mid(22));
    }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    StartFuzzApplication();
    gFolder = QString::fromLocal8Bit(argv[1]);
    writeLayouts();
    writeMediaFiles();
    writeValueStreams();
    writeOptionFiles();
    writePictures();
    writeRichTexts();
    writeObjects();
    writeMetafiles();
    return 0;
}
