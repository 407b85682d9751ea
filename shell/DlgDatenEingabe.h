#pragma once

// The data-entry dialog: the user types the data of one medium and its
// recordings (one tab each) when no database is used. "&Übernehmen" makes
// them the current medium and writes its media-information file; the entry
// itself (TDatenEingabe) keeps the working copy and decides on the number.

#include "media/DatenEingabe.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabBar;
class TExtDialog;
class TImgButton;

class TDlgDatenEingabe : public QDialog {
    Q_OBJECT
public:
    // Neu: a new medium; otherwise the current medium.
    TDlgDatenEingabe(QWidget* owner, bool neu);

    // True when the user took the data over: they are the current medium and
    // written to its file. An error while writing reaches the caller.
    static bool Execute(QWidget* owner, bool neu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildMedium();
    QWidget* BuildAufnahme();
    QWidget* BuildButtons();
    void BuildReihenfolge();
    void BuildMessages();

    // The seven medium texts as typed.
    TKassTexte Texte() const;
    // The page of the shown recording as typed.
    TAufnInfo Seite() const;
    void ShowAufn();
    void TakeOverPage();
    void UpdateButtons();
    // One tab per recording, the shown one selected.
    void UpdateTabs();

    void EdtKassZiffernExit();
    void TCAufnahmenChange(int index);
    void BtnAufnNeuClick();
    void BtnAufnEntfernenClick();
    void BtnAufnReihenfolgeClick();
    void PMReihenfolgePopup();
    void MIAufnClick(int tag);
    void BtnUebernehmenClick();

    TDatenEingabe FEingabe;
    bool FTabsUpdating = false;

    QLineEdit* EdtKassPraefix = nullptr;
    QLineEdit* EdtKassTrenner = nullptr;
    QLineEdit* EdtKassZiffern = nullptr;
    QPlainTextEdit* MmKassTitel = nullptr;
    QComboBox* CBKassLaenge = nullptr;
    QLineEdit* EdtVideonorm = nullptr;
    QLineEdit* EdtStandort = nullptr;
    QTabBar* TCAufnahmen = nullptr;
    QPlainTextEdit* MmAufnTitel = nullptr;
    QLineEdit* EdtKategorie = nullptr;
    QLineEdit* EdtKlasse = nullptr;
    QLineEdit* EdtZusatz = nullptr;
    QLineEdit* EdtAufnLaenge = nullptr;
    QLineEdit* EdtTimeCode = nullptr;
    QCheckBox* CBLongPlay = nullptr;
    QCheckBox* CBWerbung = nullptr;
    QCheckBox* CBSW = nullptr;
    QCheckBox* CBTeilwSW = nullptr;
    QCheckBox* CBBreitbild = nullptr;
    QCheckBox* CBStereo = nullptr;
    QCheckBox* CBSurround = nullptr;
    QCheckBox* CBZweikanal = nullptr;
    QLineEdit* EdtThema = nullptr;
    QLineEdit* EdtLand = nullptr;
    QLineEdit* EdtJahr = nullptr;
    QLineEdit* EdtFilmLaenge = nullptr;
    QComboBox* CBFassung = nullptr;
    QComboBox* CBAWertung = nullptr;
    QLineEdit* EdtRegie = nullptr;
    QLineEdit* EdtMusik = nullptr;
    QLineEdit* EdtDarsteller = nullptr;
    QLineEdit* EdtModeration = nullptr;
    QLineEdit* EdtLbPers1 = nullptr;
    QLineEdit* EdtTxtPers1 = nullptr;
    QLineEdit* EdtLbPers2 = nullptr;
    QLineEdit* EdtTxtPers2 = nullptr;
    QPlainTextEdit* MmInhalt = nullptr;
    TImgButton* BtnAufnNeu = nullptr;
    TImgButton* BtnAufnEntfernen = nullptr;
    TImgButton* BtnAufnReihenfolge = nullptr;
    TImgButton* BtnUebernehmen = nullptr;
    TImgButton* BtnVerwerfen = nullptr;
    TImgButton* BtnHilfe = nullptr;
    QMenu* PMReihenfolge = nullptr;
    TExtDialog* DlgNeueNummer = nullptr;
    TExtDialog* DlgKassNrExists = nullptr;
    TExtDialog* MsgKassNrUngueltig = nullptr;
};
