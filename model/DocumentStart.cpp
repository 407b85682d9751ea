#include "model/DocumentStart.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/DocumentServices.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/MusterRegistry.h"
#include "lib/gui/MyRegistry.h"
#include "lib/gui/ScreenCursors.h"
#include "media/MediaContext.h"
#include "model/BildScanner.h"
#include "model/DocumentState.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// On the first start the pattern and symbol folders are made and filled
// from the installed copies; once the pattern folder exists nothing is copied.
void CreateSharedFolders(const TDocumentState& doc)
{
    if (DirExists(gMusterPfad)) {
        return;
    }
    QDir().mkpath(gMusterPfad);
    CopyFiles(doc.gSharedSourcePfad + QStringLiteral("Füllmuster/"), gMusterPfad, QStringLiteral("*.*"));
    QDir().mkpath(doc.gSymbolPfad);
    CopyFiles(doc.gSharedSourcePfad + QStringLiteral("R-Symbole/"), doc.gSymbolPfad, QStringLiteral("*.*"));
}

}  // namespace

void InitDocumentUnit()
{
    TDocumentState& doc = DocState();
    const TProduktKonstanten& produkt = MediaContext().Produkt;
    doc.gHelpFile = gExePath + gExeName + QStringLiteral(".chm");
    // The application's name, not its display name: the platforms append a
    // display name to every window title, and the captions are complete.
    QCoreApplication::setApplicationName(produkt.gProduktTitel + QLatin1Char(' ') + produkt.gVersionText);

    doc.gSharedSourcePfad = AddBackslash(gProgramFilesDir) + QStringLiteral("KMZ/Gemeinsame Dateien/");
    doc.gSharedPfad = gCommonDataPath + QStringLiteral("Gemeinsame Dateien/");
    gMusterPfad = doc.gSharedPfad + QStringLiteral("Füllmuster/");
    doc.gSymbolPfad = doc.gSharedPfad + QStringLiteral("R-Symbole/");
    CreateSharedFolders(doc);
    LoadMusterFolder(gMusterPfad, {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png")});

    SetScreenCursor(crPipette, LoadCursorResource(QStringLiteral("CR_PIPETTE")));
    SetScreenCursor(crRotate, LoadCursorResource(QStringLiteral("CR_ROTATE")));

    // Without a working scanner library the program starts all the same.
    CreateTwain();

    SetDataRoot();
    QDir().mkpath(gDataRoot);
}
