#pragma once

// TDlgFeldObjekt: the property dialog of the OLE object field: the object
// (a new one of a file, one from the clipboard, editing it in the desktop's
// default application, removing it) and how it is fitted on one page,
// border and fill on the next, position and size on the last. It works on
// a container of its own and copies the object into the live field each
// time that container changes. It follows the protocol of TDlgFeldBasis.

#include "dialogs/DlgFeldBasis.h"
#include "platform/ole/OleContainer.h"

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TFeldObjekt;
class TFraFuellung;
class TFraLageGroesse;
class TFraRahmen;
class TImgButton;
class TOleEditSession;

class TDlgFeldObjekt : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldObjekt();
    ~TDlgFeldObjekt() override;

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TFeldObjekt& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    // Asks for the file of a new object; empty when the user cancelled.
    using TDateiWahl = std::function<QString(QWidget* parent)>;
    // None gives back the file dialog.
    static void SetDateiWahl(TDateiWahl wahl);

    // The dialog's own container.
    const TOleContainer& Container() const { return FContainer; }

    QWidget* TSObjektInfos;
    QWidget* TSRahmenFuellung;
    QWidget* TSLageGroesse;
    QGroupBox* GBAnzeige;
    QRadioButton* RBScale;
    QRadioButton* RBStretch;
    TImgButton* BtnZwischenablage;
    TImgButton* BtnDatei;
    TImgButton* BtnBearbeiten;
    TImgButton* BtnLoeschen;
    TFraFuellung* FraFuellung;
    TFraRahmen* FraRahmen;
    QCheckBox* CBMitDrehen;
    TFraLageGroesse* FraLageGroesse;

protected:
    void PrepareControls() override;
    void LoadControls() override;

private:
    TFeldObjekt& Feld() const;
    void BuildObjektInfos();
    void BuildRahmenFuellung();
    // The container's object into the live field, repainted.
    void ContainerChanged();
    void ShowObjectState();
    void UpdatePasteButton();
    void PasteClick();
    void DateiClick();
    void BearbeitenClick();
    void LoeschenClick();
    void RahmenChanged();
    void FuellungChanged();

    TOleContainer FContainer;
    std::unique_ptr<TOleEditSession> FEditSession;
};
