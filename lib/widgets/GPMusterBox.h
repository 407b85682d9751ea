#pragma once

// TGPMusterBox: the pattern picker of the fill frames. A list of the
// registered patterns, each with a swatch of its picture, and the button
// "Hinzufügen ..." that copies a further picture into the pattern folder
// and registers it (with AutoLoad). Patterns are chosen by name.

#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/UpDownEvents.h"
#include "lib/widgets/ZorPanel.h"

class TImgButton;
class TGPMusterBox;

// The list of patterns; draws each swatch.
class TMusterComboBox : public TOwnerDrawComboBox {
    Q_OBJECT
public:
    using TOwnerDrawComboBox::TOwnerDrawComboBox;

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override;
};

class TGPMusterBox : public TZorPanel {
    Q_OBJECT
public:
    // The filter of the file dialog of the add button.
    static const QString kAddFilter;

    explicit TGPMusterBox(QWidget* parent = nullptr);

    bool AutoLoad() const { return FAutoLoad; }
    void SetAutoLoad(bool value) { FAutoLoad = value; }
    int BtnWidth() const;
    void SetBtnWidth(int width);

    // The folder of the pattern pictures, ending in a separator.
    QString MusterPfad;

    // The registry's patterns in its order, the first selected; fires nothing.
    void FillList();
    // The selected pattern's name; empty when none is selected.
    QString GetMusterName() const;
    // Selects the pattern of that name (any case); an unknown name changes
    // nothing. Fires nothing.
    void SetMusterName(const QString& name);
    // Registers the picture and selects it (a name already listed is
    // selected, not listed twice); fires OnChange.
    void AddMuster(const QString& fileName);
    // The file dialog of the add button; on OK the picture is copied into
    // the pattern folder (unless it lies there) and added.
    void AddMusterFile();

    TMusterComboBox* ComboBox() const { return FCombo; }
    TImgButton* Button() const { return FButton; }

    TNotifyEvent OnChange;
    TNotifyEvent OnBtnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeControls();
    void ComboClick();
    void BtnClick();
    void DoChange();

    bool FAutoLoad = false;
    int FLastIndex = -1;
    TMusterComboBox* FCombo;
    TImgButton* FButton;
};
