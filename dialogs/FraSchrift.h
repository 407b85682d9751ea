#pragma once

// TFraSchrift: the font of a text-bearing object: either the font of its
// parent (the area, or for an area the sheet) or an own font, which the
// frame edits in place. It notifies the host after every change.

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFont;
class TImgButton;
class TIntInput;
class TZorPanel;

class TFraSchrift : public QWidget {
    Q_OBJECT
public:
    explicit TFraSchrift(QWidget* parent);

    void Load(TFont* font, const TFont* parentFont, bool useParent);
    // The parent font changed (another area); shown when it is used.
    void SetParentFont(const TFont* font);
    void ShowFont(const TFont& font);

    bool Loading = false;
    TFont* Font = nullptr;              // not owned, edited in place
    const TFont* ParentFont = nullptr;  // not owned
    bool UseParent = false;
    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnChangeText;

    QGroupBox* GBSchrift;
    QRadioButton* RBFontParent;
    QRadioButton* RBFontDefined;
    TImgButton* BtnBereich;
    QLabel* PnFontPreview;
    TZorPanel* PnFontInfos;
    QComboBox* CBFontName;
    TIntInput* IIFontSize;
    QComboBox* CBFontStyle;
    QComboBox* CBFontColor;
    QPushButton* BtnFontColor;

private:
    void ParentClicked();
    void DefinedClicked();
    void FaceChosen();
    void StyleChosen();
    void ColorChosen();
    void MoreColors();
    void TakeParent();
    void ShowPreview();
    void Notify();
};
