#pragma once

// TImgButton: a push button with a glyph from an image list beside its
// caption and the predefined kinds (caption, modal result, default and
// cancel roles, glyph). Connect to OnClick: it runs after the button has set
// its form's modal result, and not at all for the help and close kinds when
// they did their own job.

#include "lib/widgets/ImageButtons.h"

#include <QPointer>
#include <QPushButton>

class QAction;
class QShortcut;

class TImgButton : public QPushButton {
    Q_OBJECT
public:
    explicit TImgButton(QWidget* parent = nullptr);

    // A kind other than bkCustom reads back only while Default, Cancel and
    // ModalResult still hold what it set; otherwise the button is custom.
    TImgButtonKind Kind();
    void SetKind(TImgButtonKind kind);

    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool value);
    TImageList* EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(TImageList* images);
    TImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TImageList* images);
    int EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(int index);
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int index);

    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle style);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result) { FModalResult = result; }
    bool Default() const { return isDefault(); }
    void SetDefault(bool value) { setDefault(value); }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);

    // The size of the list the glyph comes from; 0 without a glyph.
    int GlyphWidth() const;
    int GlyphHeight() const;

    // Follows Action: caption, enabled state, hint, visibility and the image
    // index (the action's property "ImageIndex"); a click triggers it.
    void SetAction(QAction* action);

    QSize sizeHint() const override;

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TGlyphChoice ChooseGlyph() const;
    const TImageList* GlyphSource() const;
    void HandleClick();
    void Watch(TImageList* oldList, TImageList* newList);
    void ActionChanged();

    TImgButtonKind FKind = bkCustom;
    TButtonStyle FStyle = bsAutoDetect;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    bool FDefaultImages = false;
    QPointer<TImageList> FEnabledImages;
    QPointer<TImageList> FDisabledImages;
    int FEnabledIndex = -1;
    int FDisabledIndex = -1;
    bool FWordWrap = false;
    int FModalResult = 0;
    bool FCancel = false;
    QShortcut* FEscape = nullptr;  // child of the button while Cancel is set
    QPointer<QAction> FAction;
};

// A button of Kind in Parent, named Name (caption, image and result of the kind).
TImgButton* NewImgButton(QWidget* parent, const QString& name, TImgButtonKind kind);
