/*
 * Implements a push button that paints a list glyph beside its caption and turns a click into
 * help, closing the form or a modal result. Choosing a kind presets caption, roles and result,
 * while assigning image lists or an enabled index drops the button back to custom. A click arrives
 * through the base class's signal and runs through one handler, which also triggers the attached
 * action. Painting picks a glyph from the same state and hands it to the shared layout and drawing
 * code.
 */
#include "lib/widgets/ImgButton.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ModalRun.h"

#include <QAction>
#include <QDialog>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>

TImgButton::TImgButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &TImgButton::HandleClick);
}

TImgButtonKind TImgButton::Kind()
{
    if (FKind != bkCustom) {
        const TImgButtonKindInfo& info = ImgButtonKindInfo(FKind);
        // The comparison happens only when the kind is asked for, and a mismatch is stored: after
        // SetKind(bkOK) and a different SetModalResult, this call turns the button custom for
        // good.
        if (isDefault() != info.Default || FCancel != info.Cancel || FModalResult != info.ModalResult) {
            FKind = bkCustom;
        }
    }
    return FKind;
}

void TImgButton::SetKind(TImgButtonKind kind)
{
    if (kind == FKind) {
        return;
    }
    // Switching to bkCustom keeps the caption, roles and result that the previous kind left
    // behind.
    if (kind != bkCustom) {
        const TImgButtonKindInfo& info = ImgButtonKindInfo(kind);
        setDefault(info.Default);
        SetCancel(info.Cancel);
        setText(info.Caption);
        FModalResult = info.ModalResult;
    }
    FKind = kind;
    update();
}

// Must run before the member is overwritten, because the old list is needed to drop its
// connection.
void TImgButton::Watch(TImageList* oldList, TImageList* newList)
{
    if (oldList) {
        disconnect(oldList, &TImageList::Changed, this, nullptr);
    }
    if (newList) {
        connect(newList, &TImageList::Changed, this, qOverload<>(&QWidget::update));
    }
}

void TImgButton::SetDefaultImages(bool value)
{
    FDefaultImages = value;
    update();
}

void TImgButton::SetEnabledImages(TImageList* images)
{
    Watch(FEnabledImages, images);
    FEnabledImages = images;
    FKind = bkCustom;
    update();
}

void TImgButton::SetDisabledImages(TImageList* images)
{
    Watch(FDisabledImages, images);
    FDisabledImages = images;
    FKind = bkCustom;
    update();
}

void TImgButton::SetEnabledIndex(int index)
{
    if (index != FEnabledIndex) {
        // The disabled index follows as long as both are equal: from -1 and -1, setting 3 gives 3
        // and 3, but once the disabled index is 7 it stays 7. The test needs the old enabled
        // index, so it precedes the assignment.
        if (FDisabledIndex == FEnabledIndex) {
            FDisabledIndex = index;
        }
        FEnabledIndex = index;
        update();
    }
    FKind = bkCustom;
}

void TImgButton::SetDisabledIndex(int index)
{
    FDisabledIndex = index;
    update();
}

void TImgButton::SetLayout(TButtonLayout layout)
{
    FLayout = layout;
    update();
}

void TImgButton::SetSpacing(int spacing)
{
    FSpacing = spacing;
    update();
}

void TImgButton::SetMargin(int margin)
{
    if (margin >= -1) {
        FMargin = margin;
        update();
    }
}

void TImgButton::SetStyle(TButtonStyle style)
{
    FStyle = style;
    update();
}

void TImgButton::SetWordWrap(bool value)
{
    FWordWrap = value;
    update();
}

void TImgButton::SetCancel(bool value)
{
    FCancel = value;
    // The shortcut is made once, on first need, and afterwards only switched on and off. Window
    // context lets Escape work while another widget of the window has the focus.
    if (value && !FEscape) {
        FEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        FEscape->setContext(Qt::WindowShortcut);
        connect(FEscape, &QShortcut::activated, this, [this] {
            if (isVisible() && isEnabled()) {
                click();
            }
        });
    }
    if (FEscape) {
        FEscape->setEnabled(value);
    }
}

const TImageList* TImgButton::GlyphSource() const
{
    return FKind != bkCustom || FDefaultImages ? &DefaultGlyphsEnabled() : FEnabledImages.data();
}

int TImgButton::GlyphWidth() const
{
    const TImageList* images = GlyphSource();
    // A negative index means no glyph only for a custom button; the other kinds do not use the
    // index.
    return images && !(FKind == bkCustom && FEnabledIndex < 0) ? images->Width() : 0;
}

int TImgButton::GlyphHeight() const
{
    const TImageList* images = GlyphSource();
    return images && !(FKind == bkCustom && FEnabledIndex < 0) ? images->Height() : 0;
}

TGlyphChoice TImgButton::ChooseGlyph() const
{
    return ChooseButtonGlyph(
        {FKind, FDefaultImages, FEnabledImages.data(), FEnabledIndex, FDisabledImages.data(), FDisabledIndex},
        !isEnabled());
}

void TImgButton::HandleClick()
{
    if (FKind == bkHelp) {
        // Searches from the button outwards for a help context that the application accepts. If
        // none is found, the click goes on like that of any other kind.
        for (const QWidget* w = this; w; w = w->parentWidget()) {
            if (const int context = HelpContextOf(*w); context != 0 && ApplicationHelpContext(context)) {
                return;
            }
        }
    }
    QWidget* form = window();
    // A button without a parent is its own window and must not close itself here.
    if (FKind == bkClose && form != this) {
        form->close();
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(form);
    // Set before the handlers run, so that they can replace the result or put back mrNone to keep
    // the dialog open.
    if (dialog && FModalResult != mrNone) {
        SetFormModalResult(*dialog, FModalResult);
    }
    emit OnClick();
    if (FAction) {
        FAction->trigger();
    }
    if (dialog && FormModalResult(*dialog) != mrNone) {
        const int result = FormModalResult(*dialog);
        // Cleared before done, so the next run of the dialog does not start with an old result.
        SetFormModalResult(*dialog, mrNone);
        dialog->done(result);
    }
}

void TImgButton::SetAction(QAction* action)
{
    if (FAction) {
        disconnect(FAction, nullptr, this, nullptr);
    }
    FAction = action;
    if (action) {
        connect(action, &QAction::changed, this, &TImgButton::ActionChanged);
        ActionChanged();
    }
}

void TImgButton::ActionChanged()
{
    setText(FAction->text());
    setEnabled(FAction->isEnabled());
    setToolTip(FAction->toolTip());
    setVisible(FAction->isVisible());
    // An action without this property leaves both indices as they are.
    const QVariant index = FAction->property("ImageIndex");
    if (index.isValid()) {
        FEnabledIndex = index.toInt();
        FDisabledIndex = FEnabledIndex;
    }
    update();
}

QSize TImgButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QRect text = metrics.boundingRect(QRect(0, 0, 1000, 0), Qt::TextShowMnemonic, this->text());
    const int gap = GlyphWidth() > 0 && !text.isEmpty() ? FSpacing : 0;
    // An 18 x 18 glyph, spacing 4 and a caption of 40 x 13 give 18 + 4 + 40 + 16 = 78 by 18 + 8 =
    // 26, just above the minimum of 75 x 25.
    return QSize(std::max(75, GlyphWidth() + gap + text.width() + 16),
                 std::max(25, std::max(GlyphHeight(), text.height()) + 8));
}

void TImgButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the bevel; caption and glyph come from the shared drawing code below.
    option.text.clear();
    option.icon = QIcon();
    if (hasFocus()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const TGlyphChoice glyph = ChooseGlyph();
    const int state = !isEnabled() ? bcsDisabled : (isDown() ? bcsPressed : bcsUp);
    painter.setFont(font());
    DrawGlyphAndCaption(painter, glyph.Images, glyph.Index, glyph.AsItIs, state, FWordWrap, FSpacing, FMargin,
                        FLayout, text(), 0, content, palette());
}

TImgButton* NewImgButton(QWidget* parent, const QString& name, TImgButtonKind kind)
{
    // The parent owns the new button; without a parent the caller does.
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->SetKind(kind);
    return button;
}
