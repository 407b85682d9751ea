// zkx_make_samples <folder>: writes the sample files that a new data root
// receives into Folder (the program folder): a picture, a media-information
// file and a layout that shows the picture and names the media file, each
// written by the program's own writers.

#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "model/Bild.h"
#include "model/DocumentState.h"
#include "model/FeldFlaeche.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/LayoutFile.h"
#include "platform/stream/FileStream.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

#include <cstdlib>
#include <memory>

namespace {

const QString PictureName = QStringLiteral("Beispiel-Bild.png");
const QString LayoutName = QStringLiteral("Beispiel-Layout.kxl");

// An evening sea: sky, sun and water.
void WritePicture(const QString& fileName)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(30, 40, 110));
    sky.setColorAt(1, QColor(250, 150, 70));
    painter.fillRect(0, 0, 640, 300, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 120));
    painter.drawEllipse(QPoint(320, 300), 70, 70);
    QLinearGradient sea(0, 300, 0, 480);
    sea.setColorAt(0, QColor(40, 70, 140));
    sea.setColorAt(1, QColor(10, 20, 60));
    painter.fillRect(0, 300, 640, 180, sea);
    painter.end();
    if (!picture.save(fileName, "PNG")) {
        throw std::runtime_error("cannot write the sample picture");
    }
}

void WriteMedium()
{
    TAktMedium& medium = MediaContext().Medium;
    medium.gKassPraefix = QStringLiteral("VHS");
    medium.gKassTrenner = QStringLiteral("-");
    medium.gKassZiffern = QStringLiteral("0001");
    medium.gKassTitel = QStringLiteral("Beispiel-Kassette");
    medium.gKassLaenge = QStringLiteral("240");
    medium.gAufnCount = 2;
    TAufnInfo& first = medium.gAufnInfos[0];
    first.Titel = QStringLiteral("Ein Abend am Meer");
    first.Genre = QStringLiteral("Dokumentation");
    first.Land = QStringLiteral("Deutschland");
    first.Jahr = QStringLiteral("2004");
    first.FilmLaenge = QStringLiteral("95");
    TAufnInfo& second = medium.gAufnInfos[1];
    second.Titel = QStringLiteral("Wellen und Wind");
    second.Genre = QStringLiteral("Natur");
    second.Jahr = QStringLiteral("2006");
    second.FilmLaenge = QStringLiteral("45");
    WriteKassFile();
}

// A field of Kind's class in Bereich, DX and DY from the area's corner; a
// width or height of 0 fills the area within its margins.
template <class TFeld>
TFeld* AddFeld(TLayoutBereich* bereich, int dx, int dy, int width, int height)
{
    const TRect& area = bereich->GetRect();
    auto feld = std::make_unique<TFeld>(bereich, area.Top + dy, area.Left + dx, nullptr);
    feld->IsFullWidth = width == 0;
    feld->IsFullHeight = height == 0;
    feld->Width = width;
    feld->Height = height;
    feld->RecalcRect();
    feld->IsNew = false;
    TFeld* raw = feld.get();
    DocState().gFelder->Add(std::move(feld));
    return raw;
}

void AddText(TLayoutBereich* bereich, int dy, int height, const QString& text, int size)
{
    auto* feld = AddFeld<TFeldText>(bereich, 0, dy, 0, height);
    feld->BereichFont = false;
    feld->Font.SetName(QStringLiteral("Arial"));
    feld->Font.SetSize(size);
    feld->SetText(text);
}

// A VHS box cover: blue back side and spine, the picture on the front with
// a title, and the media file as its data source.
void WriteLayoutFile(const QString& folder)
{
    CreateDocument(nullptr);
    TLayoutCover& cover = *DocState().gLayoutCover;
    cover.SetFormat(1, 2560, 1980, 300);
    cover.Place(0, 0);
    const TBlendInfo blue{0x6E2A1E, 255, 0xC88C46, 255, bfVert, true};
    AddFeld<TFeldFlaeche>(cover.GetRueckseite(), 0, 0, 0, 0)->FuellungBlend = blue;
    AddFeld<TFeldFlaeche>(cover.GetSchmalseite(), 0, 0, 0, 0)->FuellungBlend = blue;
    auto* bild = AddFeld<TFeldFlaeche>(cover.GetVorderseite(), 0, 0, 0, 0);
    bild->FuellungArt = fkBild;
    bild->Bild->Datei = PictureName;
    bild->Bild->Eingebettet = false;
    bild->Bild->BildFormat = biAusfuellend;
    AddText(cover.GetVorderseite(), 150, 250, QStringLiteral("Beispiel-Layout"), 28);
    AddText(cover.GetRueckseite(), 150, 600,
            QStringLiteral("Ein Layout zum Ausprobieren: Felder anklicken, verschieben und ändern."), 14);

    cover.DatenQuelle = dqKassFile;
    cover.DatenQuelleName = KassFileName();
    TFileStream file(folder + LayoutName, fmCreate);
    WriteLayout(file);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: zkx_make_samples <folder>" << Qt::endl;
        return EXIT_FAILURE;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    try {
        WritePicture(folder + PictureName);
        MediaContext().Shell.gKassPfad = folder;
        WriteMedium();
        WriteLayoutFile(folder);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "zkx_make_samples: " << e.what() << Qt::endl;
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
