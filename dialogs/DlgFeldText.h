#pragma once

// TDlgFeldText: the property dialog of the text field. Its first page says
// where the text comes from (a fixed text, a value of each recording, a
// value of the medium or a rich text) with the options of the recording
// values and a small rich-text editor with a tool bar and a ruler; the
// other pages host the shared frames (text layout, effect, font, border and
// fill, position and size). It follows the protocol of TDlgFeldBasis.

#include "dialogs/DlgFeldBasis.h"
#include "platform/vcl/Graphics.h"

class QCheckBox;
class QComboBox;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class TCustomInput;
class TFeldText;
class TFloatInput;
class TFraFuellung;
class TFraLageGroesse;
class TFraRahmen;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraTextInfos;
class TIntInput;
class TMyRichEdit;
class TOwnerDrawComboBox;
class TPromptMemo;
class TRichParaFormat;
class TZorColorBox;
class TZorScrollBox;

class TDlgFeldText : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldText();

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TFeldText& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSTextInfos;
    QWidget* TSText;
    QWidget* TSEffekte;
    QWidget* TSSchrift;
    QWidget* TSRahmenFuellung;
    QWidget* TSLageGroesse;

    QTabBar* TCDatenQuelle;
    QStackedWidget* NBText;
    QComboBox* CBDatenQuelle;
    QWidget* PnAnzAufn;
    TIntInput* IIAufnAnz;
    QWidget* PnAbstand;
    TFloatInput* FIAufnAbst;
    QWidget* PnTrenner;
    QCheckBox* CBTrenner;
    QWidget* PnTrennerInfos;
    TFloatInput* FITrennerDicke;
    TZorColorBox* CBTrennerFarbe;
    TIntInput* IITrennerLaenge;
    TOwnerDrawComboBox* CBTrennerStil;
    TPromptMemo* MmText;
    QToolBar* ToolBar1;
    QToolButton* TBFett;
    QToolButton* TBKursiv;
    QToolButton* TBUnterstr;
    QToolButton* TBFarbe;
    QToolButton* TBHgFarbe;
    QToolButton* TBLinks;
    QToolButton* TBZentriert;
    QToolButton* TBRechts;
    QToolButton* TBBlock;
    QToolButton* TBBullet;
    QToolButton* TBNummern;
    QToolButton* TBSchrift;
    QComboBox* CBSize;
    TRichParaFormat* RPFText;
    TZorScrollBox* SBMengentext;
    TMyRichEdit* REMengentext;

    TFraTextInfos* FraTextInfos;
    TFraSchriftEffekte* FraSchriftEffekte;
    TFraSchrift* FraSchrift;
    TFraFuellung* FraFuellung;
    TFraRahmen* FraRahmen;
    QCheckBox* CBMitDrehen;
    TFraLageGroesse* FraLageGroesse;

    QTimer* Timer1;
    TExtDialog* MsgRangeError;

protected:
    void PrepareControls() override;
    void LoadControls() override;

private:
    TFeldText& Feld() const;
    void BuildTextInfos();
    QWidget* BuildFeldPage();
    QWidget* BuildMengePage();
    QToolButton* NewToolButton(const QString& name, const QString& caption, const QString& hint,
                               bool checkable);
    void BuildFramePages();
    void WireControls();
    void WireToolBar();
    void WireRangeError(TCustomInput* input);

    void LoadSeparator();
    void LoadFrames();
    // The enabled states of the recording options; the steps that follow a
    // user's change also write whether the field draws the separator.
    void CountStep(int count, bool writeTrenner);
    void GapStep(double gap, bool writeTrenner);
    void TabStep();
    void DatenQuelleChanging(int leaving);
    void DatenQuelleChanged(bool byUser);
    void FillDatenQuelle(quint8 gruppe, int remembered);
    void SetRichEditWidth();
    void RahmenChanged();
    void FuellungChanged();
    void MmTextChanged();
    void MengentextChanged();
    void AskTrennerFarbe(TColor& color, bool& changed);

    void ToolBarState();
    void ShowCaret();
    void ApplyToolStyle(QToolButton* button, int bit);
    void AskTextColor(bool background);
    void ParagraphAlignment(QToolButton* button, quint8 alignment);
    void ParagraphNumbering(QToolButton* button, quint8 numbering);
    void SchriftClick();
    void SetSizeFromBox();

    bool Loading = false;
    int FQuelleTab = 0;   // the tab shown, for the remembered indexes
    int FAufnIndex = -2;  // CBDatenQuelle's item on "Aufnahme-Infos"; -2 none yet
    int FKassIndex = -2;  // on "Kassetten-Infos"
};
