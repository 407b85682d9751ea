#pragma once

// Connecting the video databases at start-up. Each product is connected
// through the same steps (detect, connect, open the tables, load the data);
// a product without an importer is not installed as far as the program can
// tell. Only a locked database and a damaged index speak to the user.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TExtDialog;
struct TKassInfo;

// The steps and the state of one product.
struct TDBProdukt {
    QString Name;                  // in the dialogs: "Zorbel's Filmothar 5"
    QString StatusText;            // shown while connecting
    std::function<bool()> Detect;  // empty: no importer for the product
    std::function<QString()> Folder;
    std::function<quint8()> Connect;  // 0 on success
    std::function<bool()> OpenTables;
    std::function<quint8()> TabError;  // the product family's table error code
    std::function<void()> LoadData;
    std::function<int()> KassCount;           // the media list by record number
    std::function<TKassInfo*()> FirstKass;    // the first medium in medium-number order
    std::function<void(TKassInfo*)> SetKass;  // the family's remembered medium
    std::function<void()> SetGeladen;         // the product's loaded flag
};

TDBProdukt Zfl4Produkt();
TDBProdukt Zfl5Produkt();
TDBProdukt Zmd1Produkt();
TDBProdukt Zmd2Produkt();

// Makes the connected ZMD database the source of the current medium: its
// table folder, the keyword and person kinds of the connected version
// (KindsExist: their lists were made before) and the medium on show
// (gAktKass) read.
void ActivateZmdDaten(bool kindsExist);

// Tries an unknown table error this often before the product is given up.
inline constexpr int UnknownTabErrorTries = 3;

class TDBVerbindung : public QObject {
    Q_OBJECT
public:
    // Terminate: ends the program when control returns to the event loop.
    TDBVerbindung(QWidget* owner, std::function<void()> terminate);

    TExtDialog* DlgDBExclusiv;    // "Datenbank gesperrt!"
    TExtDialog* MsgDBIndexError;  // "Datenbank-Fehler!"

    // True when the product was connected and its media list is not empty.
    bool Connect(const TDBProdukt& produkt);
    // The user chose to end the program in the locked-database dialog.
    bool TerminateRequested() const { return FTerminateRequested; }

private:
    bool OpenTables(const TDBProdukt& produkt);

    std::function<void()> FTerminate;
    bool FTerminateRequested = false;
};
