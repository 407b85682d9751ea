#pragma once

// TDlgFeldTabelle: the property dialog of the (data-bound) table field: the
// table as a whole, each column (title, data source, width, fonts and
// alignments of head and contents, fill), the column heads, the contents
// (the recordings of the data source, or fixed texts typed into a grid),
// cells, gaps, grid lines, font, border and fill, and position and size. It
// follows the protocol of TDlgFeldBasis.
//
// Both grids are QTableWidgets whose sections the user may drag: a dragged
// column of the column grid moves the table's column, a dragged row of the
// contents grid moves the fixed row; the model takes the new order and the
// grid shows it again in its own order.

#include "dialogs/DlgFeldBasis.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TExtDialog;
class TFloatInput;
class TFontInfo;
class TFraFuellung;
class TFraLageGroesse;
class TFraRahmen;
class TFraSchrift;
class TFeldTabelle;
struct TGitterLinie;
class TIntInput;
class TLineStyleBox;
class TNumUpDown;
class TZKX_FeldTabelle;
class TZKX_TabSpalte;
class TZorColorBox;
class TZorPanel;

class TDlgFeldTabelle : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldTabelle();
    ~TDlgFeldTabelle() override;

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TZKX_FeldTabelle& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    // Typed cell texts that are not read back yet go into the field first.
    void done(int result) override;

    QWidget* TSTabelleInfos;
    QWidget* TSSpalten;
    QWidget* TSSpKoepfe;
    QWidget* TSInhalte;
    QWidget* TSZellen;
    QWidget* TSZwischenraeume;
    QWidget* TSGitterlinien;
    QWidget* TSSchrift;
    QWidget* TSRahmenFuellung;
    QWidget* TSLageGroesse;

    // Page 0
    QComboBox* CBHorzAusr;
    QComboBox* CBVertAusr;
    QRadioButton* RBInhHoeheAuto;
    QRadioButton* RBInhHoeheFest;
    TZorPanel* PnInhHoeheAuto;
    TZorPanel* PnInhHoeheFest;
    TFloatInput* FIInhHoeheMin;
    TFloatInput* FIInhHoeheMax;
    TFloatInput* FIInhHoeheFix;
    QCheckBox* CBDynBreite;
    QCheckBox* CBDynHoehe;
    TIntInput* IIHorzFeldAbst;
    TIntInput* IIVertFeldAbst;

    // Page 1: the columns
    QTableWidget* SGSpalten;
    QPushButton* BtnSpHinzufuegen;
    QPushButton* BtnSpEinfuegen;
    QPushButton* BtnSpEntfernen;
    QGroupBox* GBSpalte;
    QLineEdit* EdtTitel;
    QComboBox* CBQuelle;
    QRadioButton* RBBreiteFest;
    TFloatInput* FIBreiteFest;
    QRadioButton* RBBreiteRelativ;
    TIntInput* IIBreiteRelativ;
    QRadioButton* RBBreiteAuto;
    TFloatInput* FIBreiteMax;
    QCheckBox* CBSpWordBreak;
    // The head's and the contents' font and alignment.
    struct TSpaltenSchrift {
        QGroupBox* Gruppe;
        QCheckBox* CBArt;
        QCheckBox* CBGroesse;
        QCheckBox* CBSchnitt;
        QCheckBox* CBFarbe;
        QComboBox* CBName;
        TNumUpDown* UDGroesse;
        QComboBox* CBStil;
        QComboBox* CBFarbListe;
        std::array<QRadioButton*, 3> RBHorz;  // "linksbündig", "zentriert", "rechtsbündig"
        std::array<QRadioButton*, 3> RBVert;  // "oben", "mittig", "unten"
    };
    TSpaltenSchrift SpKopf;
    TSpaltenSchrift SpInhalt;
    TFraFuellung* FraSpaFuellung;
    QRadioButton* RBFueKomplett;
    QRadioButton* RBFueEinzeln;
    QCheckBox* CBFueAuchSpK;

    // Page 2
    QCheckBox* CBSpKAnzeigen;
    TZorPanel* PnSpKoepfe;
    QRadioButton* RBSpKHoeheAuto;
    QRadioButton* RBSpKHoeheFix;
    TZorPanel* PnSpKHoeheFix;
    TFloatInput* FISpKHoeheFix;
    TFraFuellung* FraSpKFuellung;
    QRadioButton* RBSpKFueKomplett;
    QRadioButton* RBSpKFueEinzeln;

    // Page 3
    QRadioButton* RBDatenquelle;
    QRadioButton* RBFesterInhalt;
    TZorPanel* PnDatenquelle;
    TZorPanel* PnFesterInhalt;
    TIntInput* IIAufnAnz;
    QTableWidget* SGInhalte;
    QPushButton* BtnZeHinzufuegen;
    QPushButton* BtnZeEinfuegen;
    QPushButton* BtnZeEntfernen;

    // Page 4
    TIntInput* IIHorzTextAbst;
    TIntInput* IIVertTextAbst;
    QCheckBox* CBInhSchatten;
    TZorPanel* PnInhSchatten;
    TIntInput* IIInhStaerke;
    TFloatInput* FIInhVersatz;
    std::array<QRadioButton*, 6> RBZellRahmen;  // RBRahmenKein .. RBVertieft
    TZorPanel* PnRahmenDicke;
    TFloatInput* FIRahmenDicke;
    TZorPanel* PnRahmenFarbe;
    TZorColorBox* CBRahmenFarbe;
    TLineStyleBox* CBRahmenStil;
    QCheckBox* CBInhRahmenSpk;

    // Page 5
    TFloatInput* FIHorzAbstand;
    TFloatInput* FIVertAbstand;
    QCheckBox* CBZwrSpKoepfe;
    TFraFuellung* FraZwrFuellung;

    // Page 6: horizontal outer, horizontal separators, vertical outer, vertical separators
    struct TGitterControls {
        QCheckBox* An;
        TZorPanel* Panel;
        TFloatInput* Dicke;
        TZorColorBox* Farbe;
        TLineStyleBox* Stil;
    };
    std::array<TGitterControls, 4> Gitter;
    QCheckBox* CBAuchSpKoepfe;

    TFraSchrift* FraSchrift;
    QCheckBox* CBMitDrehen;
    TFraRahmen* FraRahmen;
    TFraFuellung* FraFuellung;
    TFraLageGroesse* FraLageGroesse;

    TExtDialog* MsgRangeError;
    TExtDialog* DlgLoeschen;
    QTimer* Timer1;

protected:
    void PrepareControls() override;
    void LoadControls() override;

private:
    TZKX_FeldTabelle& Feld() const;
    // The grid lines in the order of their controls on the page "Gitterlinien".
    static TGitterLinie& Gitterlinie(TFeldTabelle& feld, size_t index);
    TFloatInput* FloatInput(QWidget* parent, const QString& name, double min, double max, double step);
    TIntInput* IntInput(QWidget* parent, const QString& name, int min, int max);
    // Writes into the live field unless the form is loading, then repaints.
    void Apply(const std::function<void(TZKX_FeldTabelle&)>& change);

    void BuildTabelleInfos();
    void BuildSpalten();
    TSpaltenSchrift BuildSpaltenSchrift(QWidget* parent, const QString& caption, const QString& prefix);
    void BuildSpKoepfe();
    void BuildInhalte();
    void BuildZellen();
    void BuildZwischenraeume();
    void BuildGitterlinien();
    void BuildRahmenFuellung();
    void WireTabelleInfos();
    void WireSpalten();
    void WireSpaltenSchrift(TSpaltenSchrift& controls, bool kopf);
    void WireInhalte();
    void WireZellen();
    void WireFrames();
    void LoadTabelle();
    void LoadFrames();
    void UpdateEnabled();

    // Columns
    void FillSpaltenGrid();
    void LoadColumn(int index);
    void LoadSpaltenSchrift(TSpaltenSchrift& controls, const TFontInfo& info, int hAusr, int vAusr);
    TFontInfo& SchriftInfo(bool kopf) const;
    void ColumnMoved(int from, int to);
    void AddColumn(bool insert);
    void RemoveColumn();
    void ColumnsAltered();
    void SpaltenFuellungChanged();
    void ColorChosen(TSpaltenSchrift& controls, bool kopf, int index);

    // Contents
    void RefreshContents();
    void UpdateGridEnabled();
    void UpdateRowButtons();
    void ReadBack();
    void FlushContents();
    void RowMoved(int from, int to);
    void AddRow(bool insert);
    void RemoveRow();

    int FSpalteIndex = 0;
    TZKX_TabSpalte* FSpalte = nullptr;  // the selected column, the field's
    bool FLoading = false;
    bool FColumnsChanged = false;
};
