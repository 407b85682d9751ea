/*
 * Runs the connection of each database product from a record of callbacks. The family functions
 * fill in what two versions share, the product functions add a version's own import steps and
 * loaded flag, and Connect works through the record in a fixed order, giving up at the first step
 * that fails. What is loaded stays in the shared state behind Zfl, Zmd and MediaContext; a record
 * itself holds only the name and the status text. ActivateZmdDaten later reads the loaded flag to
 * choose the matching version's reader.
 */
#include "shell/DBVerbindung.h"

#include "lib/gui/StatusProgress.h"
#include "lib/widgets/ExtDlg.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/StwPersInfos.h"
#include "media/Zfl4Import.h"
#include "media/Zfl5Import.h"
#include "media/ZflImport.h"
#include "media/Zmd1Import.h"
#include "media/Zmd2Import.h"
#include "media/ZmdImport.h"
#include "shell/Meldung.h"

#include <QWidget>

namespace {

// The values are the positions, counted from 1, at which the constructor appends the captions.
// OpenTables compares the dialog's result with them, so both places must change together.
enum : int { BtnErneut = 1, BtnWeiter = 2, BtnBeenden = 3 };

QString StatusTextOf(const QString& name)
{
    return QStringLiteral("Verbindung zur Datenbank von ") + name + QStringLiteral(" wird aufgebaut ...");
}

// What every product has: its name and the status text while connecting.
TDBProdukt ProduktBasis(const QString& name)
{
    TDBProdukt p;
    p.Name = name;
    p.StatusText = StatusTextOf(name);
    return p;
}

// The ZFL family: one table folder, error code and media lists for both versions.
TDBProdukt ZflProdukt(const QString& name)
{
    TDBProdukt p = ProduktBasis(name);
    // The callbacks read the family's state when they are called, not when the record is built, so
    // Connect sees the folder as it stands after Detect has run.
    p.Folder = [] { return Zfl().gZFLPfad; };
    p.TabError = [] { return Zfl().gZFLTabFehler; };
    p.KassCount = [] { return Zfl().gZFLKassList.Count(); };
    p.FirstKass = [] { return ZflFirstKass(); };
    p.SetKass = [](TKassInfo* kass) { MediaContext().Medium.gZFLKass = kass; };
    return p;
}

// The ZMD family: one table folder, error code and media lists for both versions.
TDBProdukt ZmdProdukt(const QString& name)
{
    TDBProdukt p = ProduktBasis(name);
    p.Folder = [] { return Zmd().gZMDPfad; };
    p.TabError = [] { return Zmd().gZMDTabFehler; };
    p.KassCount = [] { return Zmd().gZMDKassList.Count(); };
    p.FirstKass = [] { return ZmdFirstKass(); };
    p.SetKass = [](TKassInfo* kass) { MediaContext().Medium.gZMDKass = kass; };
    return p;
}

}  // namespace

TDBProdukt Zfl4Produkt()
{
    TDBProdukt p = ZflProdukt(QStringLiteral("Zorbel's Filmothar 4"));
    p.Detect = Zfl4Detect;
    p.Connect = Zfl4Connect;
    p.OpenTables = Zfl4OpenTables;
    p.LoadData = Zfl4LoadData;
    // Tables and lists belong to the family, so this flag is what records which version filled
    // them.
    p.SetGeladen = [] { MediaContext().Verbindung.gZFL4Geladen = true; };
    return p;
}

TDBProdukt Zfl5Produkt()
{
    TDBProdukt p = ZflProdukt(QStringLiteral("Zorbel's Filmothar 5"));
    p.Detect = Zfl5Detect;
    p.Connect = Zfl5Connect;
    p.OpenTables = Zfl5OpenTables;
    p.LoadData = Zfl5LoadData;
    p.SetGeladen = [] { MediaContext().Verbindung.gZFL5Geladen = true; };
    return p;
}

TDBProdukt Zmd1Produkt()
{
    TDBProdukt p = ZmdProdukt(QStringLiteral("Zorbel's Mediolant 1"));
    p.Detect = Zmd1Detect;
    p.Connect = Zmd1Connect;
    p.OpenTables = Zmd1OpenTables;
    p.LoadData = Zmd1LoadData;
    p.SetGeladen = [] { MediaContext().Verbindung.gZMD1Geladen = true; };
    return p;
}

TDBProdukt Zmd2Produkt()
{
    TDBProdukt p = ZmdProdukt(QStringLiteral("Zorbel's Mediolant 2"));
    p.Detect = Zmd2Detect;
    p.Connect = Zmd2Connect;
    p.OpenTables = Zmd2OpenTables;
    p.LoadData = Zmd2LoadData;
    p.SetGeladen = [] { MediaContext().Verbindung.gZMD2Geladen = true; };
    return p;
}

void ActivateZmdDaten(bool kindsExist)
{
    TMediaContext& media = MediaContext();
    // Only the version 2 flag is asked: if it is unset, version 1 is taken, even when neither was
    // loaded. Call this only after a ZMD product has been connected.
    const bool zmd2 = media.Verbindung.gZMD2Geladen;
    const QString prefix = zmd2 ? QStringLiteral("ZMD2-") : QStringLiteral("ZMD_");
    // The shared table folder is switched first, so the calls below already run with the ZMD
    // folder in place.
    Tabellen().gTablePath = Zmd().gZMDPfad;
    InitStichwortInfos(kindsExist, prefix);
    InitPersonenInfos(kindsExist, prefix);
    media.Medium.gNurNummern = Zmd().gZMDNurNummern;
    if (zmd2) {
        Zmd2ReadKass(media.Medium.gAktKass);
    } else {
        Zmd1ReadKass(media.Medium.gAktKass);
    }
}

// Both boxes are built once and get the product name on each ExecuteFmt. The locked box has one %s
// and the index box two, which must agree with the value lists that OpenTables passes.
TDBVerbindung::TDBVerbindung(QWidget* owner, std::function<void()> terminate)
    : QObject(owner),
      DlgDBExclusiv(NewMeldung(
          owner, QStringLiteral("DlgDBExclusiv"), QStringLiteral("Datenbank gesperrt!"), mtInformation,
          {QStringLiteral("Es wurde eine Datenbank von \"%s\" gefunden."), QString(),
           QStringLiteral("Diese wird aber im Moment von einem anderen Programm verwendet,"),
           QStringLiteral("so dass ein Zugriff nicht möglich ist!"), QString(),
           QStringLiteral("Wenn Sie dennoch diese Datenbank verwenden möchten, so beenden Sie"),
           QStringLiteral("zunächst das andere Programm und klicken dann auf \"Erneut Verbinden\".")})),
      MsgDBIndexError(NewMeldung(
          owner, QStringLiteral("MsgDBIndexError"), QStringLiteral("Datenbank-Fehler!"), mtInformation,
          {QStringLiteral("Es wurde eine Datenbank von \"%s\" gefunden."), QString(),
           QStringLiteral("Es wurde allerdings eine beschädigte Index-Datei entdeckt."),
           QStringLiteral("Ein Zugriff ist somit nicht möglich. Eventuell kann der Fehler"),
           QStringLiteral("durch das Programm \"%s\"  korrigiert werden."), QStringLiteral(" ")})),
      FTerminate(std::move(terminate))
{
    for (const char* caption : {"&Erneut verbinden", "&Weiter (ohne Verbindung)", "&Programm beenden"}) {
        TExtDlgButton button;
        button.Caption = QString::fromUtf8(caption);
        DlgDBExclusiv->DlgButtons.append(button);
    }
    // An empty set of system buttons leaves the three buttons appended above.
    DlgDBExclusiv->SetBtnSystem(0);
}

bool TDBVerbindung::Connect(const TDBProdukt& produkt)
{
    // An empty Detect must be ruled out before the call, because calling an empty std::function
    // throws, and this line stands outside the try block.
    if (!produkt.Detect || !produkt.Detect() || produkt.Folder().isEmpty()) {
        return false;
    }
    ShowStatus(produkt.StatusText, true);
    if (produkt.Connect() != 0) {
        return false;
    }
    try {
        if (!OpenTables(produkt)) {
            return false;
        }
        produkt.LoadData();
        // With an empty list FirstKass is not asked, and the family's remembered medium keeps its
        // former value.
        if (produkt.KassCount() > 0) {
            produkt.SetKass(produkt.FirstKass());
        }
    } catch (const std::exception&) {
        return false;  // a database that cannot be read is simply not offered
    }
    // The flag means that the tables were opened and read, not that they hold media: with 0 media
    // it is set although the result is false.
    produkt.SetGeladen();
    return produkt.KassCount() > 0;
}

// Opens the tables, asking the user about a locked database; false when the
// product is given up (or the user ends the program).
bool TDBVerbindung::OpenTables(const TDBProdukt& produkt)
{
    int unknownTries = 0;
    while (!produkt.OpenTables()) {
        switch (produkt.TabError()) {
            case 0:
                // The tables did not open but there is no error code, so there is nothing to tell
                // the user and no reason to retry.
                return false;
            case 1:
                switch (DlgDBExclusiv->ExecuteFmt({produkt.Name})) {
                    case BtnErneut:
                        // This leaves only the inner switch; the loop then opens the tables again.
                        // Retries of a locked database have no limit, since the user decides on
                        // each one.
                        break;
                    case BtnBeenden:
                        // Set before the callback runs, so that TerminateRequested already answers
                        // true there. It also lets the caller tell this false from a product that
                        // was merely given up.
                        FTerminateRequested = true;
                        FTerminate();
                        return false;
                    default:
                        return false;  // "&Weiter (ohne Verbindung)" or the box closed
                }
                break;
            case 2:
                MsgDBIndexError->ExecuteFmt({produkt.Name, produkt.Name});
                return false;
            default:
                // With a limit of 3, the first two unknown errors lead to another attempt and the
                // third gives up. The count is not reset by a locked-database retry in between.
                if (++unknownTries >= UnknownTabErrorTries) {
                    return false;
                }
        }
    }
    return true;
}
