#pragma once

// TDlgRichEditFont: "Schrift / Zeichen", the face, style, size and effects
// of the selected part of a rich text. It loads its controls from the
// selection's character attributes (an attribute that differs over the
// selection leaves its control empty or grey), shows a sample, and on
// "Übernehmen" writes face and size into the attributes and computes the
// style set for the caller. Created on first use and kept for the run.

#include "lib/widgets/TextAttributes2.h"

#include <QDialog>
#include <QTextCharFormat>

class QCheckBox;
class QLineEdit;
class QListWidget;
class TCanvas;
class TCustomRichEdit2;
class TImgButton;
class TIntInput;
class TPaintBox;

class TDlgRichEditFont : public QDialog {
    Q_OBJECT
public:
    explicit TDlgRichEditFont(QWidget* parent);

    // Shows the dialog on Attributes (a selection's); true on "Übernehmen",
    // face and size are then written. Callers apply StyleSet with ApplyStyle.
    bool Execute(TTextAttributes2& attributes, const QString& selText, const QStringList& faceNames);
    // The form of the run, created on the first call.
    static TDlgRichEditFont& Instance();

    // The style bits of StyleMask in the selection of Edit := those of
    // StyleSet; each part of the selection keeps the bits outside the mask.
    void ApplyStyle(TCustomRichEdit2& edit) const;

    QString SelText;
    TTextStyles2 StyleSet = 0;
    // The bits the dialog decided: an effect left grey or a style left empty
    // is not among them.
    TTextStyles2 StyleMask = 0;

    QLineEdit* EdtArt;
    QListWidget* LBArt;
    QListWidget* LBSchnitt;
    QLineEdit* EdtSchnitt;
    TIntInput* IIGrad;
    QListWidget* LBGrad;
    QCheckBox* CBUnderline;
    QCheckBox* CBDotted;
    QCheckBox* CBStrikeOut;
    QCheckBox* CBSuperScript;
    QCheckBox* CBSubScript;
    TPaintBox* PBVorschau;
    TImgButton* BtnUebernehmen;
    TImgButton* BtnVerwerfen;

    // The character format the sample is drawn with.
    const QTextCharFormat& SampleFormat() const { return FSample; }
    // The text the sample shows.
    QString SampleText() const;

private:
    QWidget* BuildLists();
    QWidget* BuildEffects();
    void LoadControls(const TTextAttributes2& attributes);
    void LoadEffect(QCheckBox* box, bool uniform, bool set);
    void ApplyTo(TTextAttributes2& attributes);
    void FillStyles(const QString& face);
    void SelectStyle(int code);
    int SelectedStyle() const;
    void ArtClick();
    void ArtChanged();
    void ConfirmRule();
    void SchnittClick();
    void GradClick();
    void GradChanged();
    void SizeRule();
    void EffectClicked(QCheckBox* box);
    void PaintSample(TCanvas& canvas);

    QTextCharFormat FSample;
    bool FUpdating = false;  // the lists are set from code: no click handlers
};
