/*
 * Builds message dialogs and a one-line input box in code, placing the controls by pixel
 * arithmetic instead of layouts. Execute and ExecuteFmt join the Info lines and hand them to Show,
 * which measures the text, asks buttonPlans for the button row, sizes the form around both and
 * runs it modally. The setters keep the default button's position within the current buttons, and
 * the font getters follow the owner until a font is set. Show returns the chosen button's result
 * and writes the check box state back to the dialog object.
 */
#include "lib/widgets/ExtDlg.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <cmath>
#include <vector>

namespace {

// Computes a * b / c rounded to the nearest integer; working in double keeps the product from
// overflowing an int. 14 * 15 / 8 is 26.25 and gives 26.
int mulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

QString withoutAccelerators(const QString& text)
{
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        // Drops a marker and keeps the character after it: "&Ja" becomes "Ja" and "A && B" becomes
        // "A & B". A marker at the very end stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// The text of the dialog, painted by the form itself into its block.
class TTextBlock : public QWidget {
public:
    TTextBlock(QWidget* parent, const QString& text, int flags) : QWidget(parent), FText(text), FFlags(flags)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Painted text is not visible to assistive tools, so it is also given as the accessible
        // name.
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        // Uses the same flags that Show measured with, so the lines wrap as they were measured.
        painter.drawText(rect(), FFlags, FText);
    }

private:
    QString FText;
    int FFlags;
};

// The message icons are drawn at the system's large icon size, whatever the
// style would choose.
constexpr int kIconSize = 32;

// The dialog form: Escape acts only through a button with the cancel role
// (its shortcut), never by rejecting the form itself.
class TExtDlgForm : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

QIcon iconOf(TMsgDlgType type, const QIcon& custom)
{
    QStyle* style = QApplication::style();
    switch (type) {
        case mtWarning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case mtError:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case mtInformation:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case mtConfirmation:
            return style->standardIcon(QStyle::SP_MessageBoxQuestion);
        default:
            return custom;
    }
}

struct TButtonPlan {
    TImgButtonKind Kind;
    QString Caption;     // bkCustom only
    int ModalResult;     // bkCustom only
    TExtDlgButton Item;  // DlgButtons items only
    bool FromItem = false;
    bool KeepsCancel = true;
};

// Fixes the button order: system buttons, DlgButtons, BtnCaptions, then help. FBtnDefault and the
// object names Btn1, Btn2 and so on count positions in this order.
std::vector<TButtonPlan> buttonPlans(const TExtDialog& dialog)
{
    // Indexed by the button enumeration, so the order must follow mbYes to mbAll.
    static const TImgButtonKind systemKinds[] = {bkYes,   bkNo,    bkOK,     bkCancel,
                                                 bkAbort, bkRetry, bkIgnore, bkAll};
    std::vector<TButtonPlan> plans;
    const TBtnSystemSet system = dialog.BtnSystem();
    for (int b = mbYes; b <= mbAll; ++b) {
        if (system & (1u << b)) {
            TButtonPlan plan{systemKinds[b], QString(), 0, {}};
            // No gives up the cancel role when Cancel is shown too, so that the two do not compete
            // for Escape.
            plan.KeepsCancel = !(b == mbNo && (system & (1u << mbCancel)));
            plans.push_back(plan);
        }
    }
    for (int i = 0; i < dialog.DlgButtons.size(); ++i) {
        const TExtDlgButton& item = dialog.DlgButtons[i];
        // Results start at 1 because Show turns a result of 0 into mrCancel.
        TButtonPlan plan{item.Kind, item.Caption, i + 1, item};
        plan.FromItem = true;
        plans.push_back(plan);
    }
    for (int i = 0; i < dialog.BtnCaptions.size(); ++i) {
        plans.push_back(TButtonPlan{bkCustom, dialog.BtnCaptions[i], i + 1, {}});
    }
    // The lists can change after SetBtnSystem ran, so the fallback is needed here as well; Show
    // relies on at least one button when it reads the last one. Tested before help is added, so a
    // help button does not stand alone.
    if (plans.empty()) {
        plans.push_back(TButtonPlan{bkOK, QString(), 0, {}});
    }
    if (dialog.HelpContext != 0) {
        plans.push_back(TButtonPlan{bkHelp, QString(), 0, {}});
    }
    return plans;
}

}  // namespace

TExtDialog::TExtDialog(QWidget* owner) : QObject(owner)
{
    if (owner) {
        FFont = owner->font();
        FBtnFont = owner->font();
    }
}

QWidget* TExtDialog::Owner() const
{
    return qobject_cast<QWidget*>(parent());
}

QFont TExtDialog::Font() const
{
    // While the parent font is in use, the owner's font is read on each call, so later changes to
    // it are followed. Without an owner the stored font applies.
    return FParentFont && Owner() ? Owner()->font() : FFont;
}

void TExtDialog::SetFont(const QFont& font)
{
    FFont = font;
    // Ends following the owner; otherwise Font would go on ignoring the font just set.
    FParentFont = false;
}

QFont TExtDialog::BtnFont() const
{
    return FBtnParentFont && Owner() ? Owner()->font() : FBtnFont;
}

void TExtDialog::SetBtnFont(const QFont& font)
{
    FBtnFont = font;
    FBtnParentFont = false;
}

// Leaves out the help button that buttonPlans may append, so the default position cannot be moved
// onto it through the setters.
int TExtDialog::ButtonCount() const
{
    int count = 0;
    for (int b = mbYes; b <= mbAll; ++b) {
        count += (FBtnSystem >> b) & 1u;
    }
    return count + static_cast<int>(DlgButtons.size()) + static_cast<int>(BtnCaptions.size());
}

void TExtDialog::SetBtnSystem(TBtnSystemSet buttons)
{
    // Only a dialog that would have no button at all gets the OK button.
    FBtnSystem = buttons == 0 && DlgButtons.isEmpty() && BtnCaptions.isEmpty() ? (1u << mbOK) : buttons;
    // Pulls the default back when buttons disappear: position 3 becomes 1 if one button is left.
    FBtnDefault = std::min(FBtnDefault, std::max(ButtonCount(), 1));
}

void TExtDialog::SetBtnDefault(int position)
{
    // The upper bound is at least 1, for the OK button that an empty dialog gets and because
    // std::clamp needs ordered bounds.
    FBtnDefault = std::clamp(position, 1, std::max(ButtonCount(), 1));
}

int TExtDialog::Execute()
{
    // No formatting here, so a percent sign in Info is shown as it is.
    return Show(Info.join(QLatin1Char('\n')));
}

int TExtDialog::ExecuteFmt(std::initializer_list<TVarRec> args)
{
    return Show(Format(Info.join(QLatin1Char('\n')), args));
}

int TExtDialog::Show(const QString& text)
{
    QWidget* owner = Owner();
    TExtDlgForm form(owner ? owner->window() : QApplication::activeWindow(),
                     Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    form.setObjectName(QStringLiteral("ExtDialog"));
    form.setWindowTitle(Title);
    form.setFont(Font());
    if (HelpContext != 0) {
        SetHelpContext(form, HelpContext);
    }

    // Dialog units of the text font.
    const QFontMetrics metrics(Font());
    // Average width over the 52 letters: a run of 364 pixels gives 7.
    const int charWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
        52;
    const int unitHeight = mulDiv(14, metrics.height(), 8);
    const int gap = mulDiv(4, charWidth, 4);

    // Icon.
    const QIcon icon = iconOf(DialogType, Icon);
    const int iconExtent = icon.isNull() ? 0 : kIconSize;
    QLabel* iconLabel = nullptr;
    if (!icon.isNull()) {
        iconLabel = new QLabel(&form);
        iconLabel->setPixmap(icon.pixmap(iconExtent, iconExtent));
        iconLabel->resize(iconExtent, iconExtent);
    }

    // Text block, measured in half the screen's width.
    const int textFlags = Qt::TextWordWrap | (ShowAccelChar ? Qt::TextShowMnemonic : 0) |
                          (Alignment == taRightJustify ? Qt::AlignRight
                           : Alignment == taCenter     ? Qt::AlignHCenter
                                                       : Qt::AlignLeft);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int measureWidth = (screen ? screen->geometry().width() : 1024) / 2;
    // The rectangle has no height, so the result tells how high the text becomes once wrapped at
    // the given width.
    const QRect measured = metrics.boundingRect(QRect(0, 0, measureWidth, 0), textFlags, text);
    int textWidth = measured.width();
    int textHeight = measured.height();
    QCheckBox* checkBox = nullptr;
    int checkWidth = 0;
    if (!CheckBoxCaption.isEmpty()) {
        checkBox = new QCheckBox(CheckBoxCaption, &form);
        checkBox->setObjectName(QStringLiteral("CheckBox"));
        checkBox->setChecked(CheckBoxChecked);
        // The caption is measured as displayed, so accelerator marks must not add to the width.
        checkWidth = metrics.horizontalAdvance(withoutAccelerators(CheckBoxCaption)) + 19;
        textWidth = std::max(textWidth, checkWidth);
        // The check box shares the text block: the block grows by its height and 8 pixels, which
        // leaves 4 above and 4 below it.
        textHeight += checkBox->sizeHint().height() + 8;
    }

    // Vertical placement.
    int textTop = 10;
    int buttonBase = textHeight + 12;
    if (iconLabel && textHeight < iconExtent) {
        iconLabel->move(10, 10);
        // Puts the text's middle level with the icon's: a text 16 high starts at 18 and has its
        // middle at 26, like an icon of 32 placed at 10.
        textTop = iconExtent / 2 + 10 - textHeight / 2;
        buttonBase = 10 + iconExtent;
    } else if (iconLabel) {
        // A taller text moves the icon down: height 60 puts it at 19, height 100 at 39.
        iconLabel->move(10, (textHeight - 10) / 2 - iconExtent / 2 + 10);
    }
    const int textLeft = iconLabel ? 10 + iconExtent + 10 : 10;

    // Buttons.
    std::vector<TImgButton*> buttons;
    int widest = 0;
    int tallest = 0;
    int nextLeft = 15;
    int position = 0;
    for (const TButtonPlan& plan : buttonPlans(*this)) {
        auto* button = new TImgButton(&form);
        button->setObjectName(QStringLiteral("Btn%1").arg(++position));
        button->setFont(BtnFont());
        if (plan.Kind == bkCustom) {
            button->setText(plan.Caption);
            button->SetModalResult(plan.ModalResult);
            if (plan.FromItem) {
                button->SetDefaultImages(plan.Item.DefaultImages);
                // The image lists belong to the whole dialog; an item only picks its indexes in
                // them.
                button->SetEnabledImages(EnabledImages);
                button->SetDisabledImages(DisabledImages);
                button->SetEnabledIndex(plan.Item.EnabledIndex);
                button->SetDisabledIndex(plan.Item.DisabledIndex);
            }
        } else {
            button->SetKind(plan.Kind);
            if (!plan.KeepsCancel) {
                button->SetCancel(false);
            }
        }
        button->setDefault(position == FBtnDefault);
        if (position == FBtnDefault) {
            button->setFocus();
        }
        const int glyphWidth = button->GlyphWidth();
        int width = glyphWidth + (glyphWidth > 0 ? 8 : 4) +
                    QFontMetrics(BtnFont()).horizontalAdvance(withoutAccelerators(button->text())) +
                    button->Spacing() + 4;
        const int height = std::max(button->GlyphHeight(), unitHeight);
        // Unless each button keeps its needed size, it is at least as wide as those before it:
        // needed widths of 60, 90 and 70 become 60, 90 and 90. The pass for bsSameSize below then
        // makes all three 90.
        if (BtnSize != bsNeededSize && width < widest) {
            width = widest;
        }
        widest = std::max(widest, width);
        tallest = std::max(tallest, height);
        button->setGeometry(nextLeft, buttonBase + 6, width, height);
        nextLeft += width + gap;
        buttons.push_back(button);
    }
    if (BtnSize == bsSameSize) {
        // The first button may have been narrower, so the whole row is placed again from the left
        // margin.
        nextLeft = 15;
        for (TImgButton* button : buttons) {
            button->move(nextLeft, button->y());
            button->resize(widest, button->height());
            nextLeft += widest + gap;
        }
    }
    for (TImgButton* button : buttons) {
        // The tallest button is known only after the loop, so heights are evened out here.
        button->resize(button->width(), std::max(tallest, unitHeight));
    }

    // Width and height of the form; the button row is centred under a wider text.
    const int rowEnd = buttons.back()->geometry().right() + 1 + 15;
    // The text area reaches at least to 10 pixels before the row's end, so a wide button row
    // widens the block as well.
    const int textRight = std::max(textLeft + textWidth, rowEnd - 10);
    const int clientWidth = std::max(textRight + 10, rowEnd);
    const int contentHeight = iconLabel ? std::max(iconExtent + 10, textHeight + 10) : textHeight + 10;
    // The minimum of 55 takes effect only without an icon and with a text less than 4 pixels high.
    const int clientHeight = std::max(55, contentHeight + 41);
    if (textRight > rowEnd) {
        for (TImgButton* button : buttons) {
            // With textRight 310 and rowEnd 200 the form is 320 wide, and the buttons move right
            // by 60.
            button->move(button->x() + (clientWidth - rowEnd) / 2, button->y());
        }
    }
    // The block keeps the full measured height, so no line is cut off.
    const QRect block(textLeft, textTop, textRight - textLeft, textHeight);
    auto* textBlock = new TTextBlock(&form, text, textFlags);
    textBlock->setObjectName(QStringLiteral("TextBlock"));
    textBlock->setGeometry(block);
    if (checkBox) {
        checkBox->setGeometry(textLeft + (textWidth - checkWidth) / 2,
                              block.bottom() + 1 - checkBox->sizeHint().height() - 4, checkWidth + 8,
                              checkBox->sizeHint().height());
    }
    if (Bevel != bsNone) {
        auto* bevel = new QFrame(&form);
        bevel->setFrameShape(BevelShape == bsBox ? QFrame::Box : QFrame::Panel);
        bevel->setFrameShadow(BevelStyle == bsLowered ? QFrame::Sunken : QFrame::Raised);
        // With bsAll and an icon the frame encloses both; otherwise it surrounds the text block
        // alone at a distance of 5.
        bevel->setGeometry(Bevel == bsAll && iconLabel ? QRect(5, 5, clientWidth - 10, block.height() + 10)
                                                       : block.adjusted(-5, -5, 5, 5));
        // Created last, the frame would lie above the other controls, so it is put behind them.
        bevel->lower();
    }
    form.setFixedSize(clientWidth, clientHeight);
    if (Position == poParentCenter) {
        // Without an owner the main form serves as the parent; if there is none either, the form
        // is not moved here.
        const QWidget* over = owner ? owner->window() : MainForm();
        if (over) {
            form.move(over->x() + (over->width() - clientWidth) / 2,
                      over->y() + (over->height() - clientHeight) / 2);
        }
    } else {
        PlaceForm(form, Position);
    }

    if (ModulSound || Sound) {
        QApplication::beep();
    }
    const int result = RunModal(form);
    if (checkBox) {
        // Read back however the dialog was closed, cancelling included, so the next Execute starts
        // with this state.
        CheckBoxChecked = checkBox->isChecked();
    }
    return result == QDialog::Rejected ? mrCancel : result;
}

// Asks for one line of text; value is both the initial text and, after OK, the result.
bool ExtInputQuery(const QString& caption, const QString& prompt, QString& value, int maxLength)
{
    QDialog form(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form.setObjectName(QStringLiteral("DlgForm"));
    form.setWindowTitle(caption);
    auto* label = new QLabel(prompt, &form);
    label->setObjectName(QStringLiteral("LbPrompt"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // Fixing the width before adjustSize makes a long prompt wrap and grow downwards; the edit and
    // the buttons are placed from its bottom edge.
    label->setFixedWidth(200);
    label->move(8, 8);
    label->adjustSize();
    label->setFixedWidth(std::min(200, label->width()));
    auto* edit = new QLineEdit(value, &form);
    edit->setObjectName(QStringLiteral("EdtValue"));
    // Zero or less keeps the line edit's own limit; a positive limit also cuts an initial value
    // that is too long.
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    edit->setGeometry(8, label->geometry().bottom() + 1 + 8, 200, edit->sizeHint().height());
    edit->selectAll();
    const int buttonTop = edit->geometry().bottom() + 1 + 8;
    auto* ok = new TImgButton(&form);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->SetKind(bkOK);
    ok->setGeometry(8, buttonTop, 96, 25);
    auto* cancel = new TImgButton(&form);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->SetKind(bkCancel);
    cancel->setGeometry(112, buttonTop, 96, 25);
    // Blank input cannot be confirmed. Trimming serves this test alone; the text is returned with
    // its spaces.
    const auto updateOk = [ok, edit] { ok->setEnabled(!edit->text().trimmed().isEmpty()); };
    QObject::connect(edit, &QLineEdit::textChanged, &form, updateOk);
    // textChanged reports only later edits, so the state for the initial value is set by hand.
    updateOk();
    // 216 is the 200 pixel edit with a margin of 8 on both sides, which also matches the second
    // button's end at 208.
    form.setFixedSize(216, buttonTop + 25 + 8);
    PlaceForm(form, poScreenCenter);
    edit->setFocus();
    // Any result but mrOk leaves the caller's value untouched.
    if (RunModal(form) != mrOk) {
        return false;
    }
    value = edit->text();
    return true;
}
