/*
 * Builds and runs a modal font dialog over the character attributes of a rich text selection.
 * Execute fills the face list, loads the controls, runs the form and, on mrYes, lets ApplyTo write
 * face and size and compute StyleSet and StyleMask. ApplyStyle then carries those two into the
 * edit, so it belongs after an Execute that returned true. The control handlers also keep FSample
 * current, the format PaintSample draws the preview with. FUpdating is raised while code changes a
 * list, so that the list's row signal does not run the click handler as if the user had chosen
 * something.
 */
#include "dialogs/DlgRichEditFont.h"

#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/MyRichEdit.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/PaintBox.h"
#include "model/FontLists.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The style codes of the style list.
constexpr int kKursiv = 1;
constexpr int kFett = 2;

// The sizes offered for picking. IIGrad also takes sizes between them: 13 is valid and leaves the
// list without a selection.
constexpr int kGrade[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

const QString kSampleLine = QStringLiteral("ABCD abcd ÄÖÜ äöüß 01234567890");

// The code doubles as the sort key of the style list: regular 0, italic 1, bold 2, bold italic 3,
// so the non-bold styles stand before the bold ones.
int StyleCode(bool bold, bool italic)
{
    return (italic ? kKursiv : 0) + (bold ? kFett : 0);
}

QListWidget* NewList(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

QCheckBox* NewEffect(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// One underline kind of Format set or cleared; clearing leaves another kind.
void SetUnderline(QTextCharFormat& format, QTextCharFormat::UnderlineStyle kind, bool set)
{
    if (set) {
        format.setUnderlineStyle(kind);
    } else if (format.underlineStyle() == kind) {
        format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    }
}

// Superscript and subscript share one format property. Clearing one kind therefore resets it only
// while that kind is in force; clearing subscript leaves a superscript alone.
void SetVertical(QTextCharFormat& format, QTextCharFormat::VerticalAlignment kind, bool set)
{
    if (set) {
        format.setVerticalAlignment(kind);
    } else if (format.verticalAlignment() == kind) {
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    }
}

}  // namespace

TDlgRichEditFont::TDlgRichEditFont(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DlgRichEditFont"));
    setWindowTitle(QStringLiteral("Schrift / Zeichen"));
    BtnUebernehmen = new TImgButton(this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->SetKind(bkYes);
    BtnUebernehmen->setText(QStringLiteral("Übernehmen"));
    BtnVerwerfen = new TImgButton(this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnVerwerfen->SetKind(bkNo);
    BtnVerwerfen->setText(QStringLiteral("Verwerfen"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnUebernehmen);
    buttons->addWidget(BtnVerwerfen);
    auto* lower = new QHBoxLayout;
    lower->addWidget(BuildEffects());
    auto* vorschau = new QGroupBox(QStringLiteral(" Vorschau: "), this);
    PBVorschau = new TPaintBox(vorschau);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setMinimumSize(260, 90);
    // The handler captures this; the paint box is a descendant of the dialog and goes with it.
    PBVorschau->OnPaint = [this](TCanvas& canvas) { PaintSample(canvas); };
    (new QVBoxLayout(vorschau))->addWidget(PBVorschau);
    lower->addWidget(vorschau, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildLists());
    layout->addLayout(lower);
    layout->addLayout(buttons);
    // The same face and size that ConfirmRule and SizeRule fall back to when their inputs are
    // empty.
    FSample.setFontFamilies(QStringList{QStringLiteral("Times New Roman")});
    FSample.setFontPointSize(10);
    resize(560, 440);
}

QWidget* TDlgRichEditFont::BuildLists()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    EdtArt = new QLineEdit(box);
    EdtArt->setObjectName(QStringLiteral("EdtArt"));
    LBArt = NewList(box, QStringLiteral("LBArt"));
    // The sorted list need not keep the order of the face names passed to Execute, so rows are
    // looked up from items and not from indexes into those names.
    LBArt->setSortingEnabled(true);
    EdtSchnitt = new QLineEdit(box);
    EdtSchnitt->setObjectName(QStringLiteral("EdtSchnitt"));
    // Read-only because it mirrors the selected style. Its empty text has a meaning of its own:
    // ApplyTo then leaves bold and italic undecided.
    EdtSchnitt->setReadOnly(true);
    LBSchnitt = NewList(box, QStringLiteral("LBSchnitt"));
    IIGrad = new TIntInput(box);
    IIGrad->setObjectName(QStringLiteral("IIGrad"));
    IIGrad->SetMin(4);
    IIGrad->SetMax(72);
    // A blank size stands for a selection of mixed sizes, and ApplyTo then leaves the sizes as
    // they are.
    IIGrad->SetBlankAllowed(true);
    IIGrad->SetShowScrollbar(false);
    LBGrad = NewList(box, QStringLiteral("LBGrad"));
    for (const int grad : kGrade) {
        LBGrad->addItem(QString::number(grad));
    }
    grid->addWidget(new QLabel(QStringLiteral("Schriftart:"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Schriftschnitt:"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Schriftgrad:"), box), 0, 2);
    grid->addWidget(EdtArt, 1, 0);
    grid->addWidget(EdtSchnitt, 1, 1);
    grid->addWidget(IIGrad, 1, 2);
    grid->addWidget(LBArt, 2, 0);
    grid->addWidget(LBSchnitt, 2, 1);
    grid->addWidget(LBGrad, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    // The row signal also comes from keyboard moves and from setCurrentRow or clear in code; the
    // flag lets through just the changes not made under FUpdating.
    connect(LBArt, &QListWidget::currentRowChanged, this, [this] {
        if (!FUpdating) {
            ArtClick();
        }
    });
    connect(EdtArt, &QLineEdit::textChanged, this, [this] {
        if (!FUpdating) {
            ArtChanged();
        }
    });
    connect(LBSchnitt, &QListWidget::currentRowChanged, this, [this] {
        if (!FUpdating) {
            SchnittClick();
        }
    });
    connect(LBGrad, &QListWidget::currentRowChanged, this, [this] {
        if (!FUpdating) {
            GradClick();
        }
    });
    // This handler is not tied to FUpdating. GradChanged raises the flag itself when it moves the
    // list, which stops the list from writing back into the input.
    IIGrad->OnChangeValue = [this](QObject*) { GradChanged(); };
    return box;
}

QWidget* TDlgRichEditFont::BuildEffects()
{
    auto* box = new QGroupBox(QStringLiteral(" Effekte: "), this);
    CBUnderline = NewEffect(box, QStringLiteral("CBUnderline"), QStringLiteral("Normal Unterstrichen"));
    CBDotted = NewEffect(box, QStringLiteral("CBDotted"), QStringLiteral("Punktiert unterstrichen"));
    CBStrikeOut = NewEffect(box, QStringLiteral("CBStrikeOut"), QStringLiteral("Durchgestrichen"));
    CBSuperScript = NewEffect(box, QStringLiteral("CBSuperScript"), QStringLiteral("Hochgestellt"));
    CBSubScript = NewEffect(box, QStringLiteral("CBSubScript"), QStringLiteral("Tiefgestellt"));
    auto* layout = new QVBoxLayout(box);
    for (QCheckBox* effect : {CBUnderline, CBDotted, CBStrikeOut, CBSuperScript, CBSubScript}) {
        layout->addWidget(effect);
        // The clicked signal comes from the user's click and not from setChecked or setCheckState.
        // Clearing a partner box thus causes no second call, and LoadControls has to call
        // EffectClicked itself.
        connect(effect, &QCheckBox::clicked, this, [this, effect] { EffectClicked(effect); });
    }
    return box;
}

TDlgRichEditFont& TDlgRichEditFont::Instance()
{
    // Owned by the main window; it lives as long as that window.
    static QPointer<TDlgRichEditFont> form;
    // The QPointer turns null when the main window deletes its child, so a later call creates a
    // new form instead of using a dangling one.
    if (!form) {
        form = new TDlgRichEditFont(MainForm());
    }
    return *form;
}

bool TDlgRichEditFont::Execute(TTextAttributes2& attributes, const QString& selText,
                               const QStringList& faceNames)
{
    CenterFormOnMainForm(*this);
    SelText = selText;
    // Clearing and refilling can move the current row; without the flag ArtClick would run on a
    // half-filled list and overwrite the controls.
    FUpdating = true;
    LBArt->clear();
    LBArt->addItems(faceNames);
    FUpdating = false;
    attributes.Refresh();
    LoadControls(attributes);
    const bool uebernommen = RunModal(*this) == mrYes;
    if (uebernommen) {
        ApplyTo(attributes);
    }
    return uebernommen;
}

// Sets each control from the attributes and then runs its handler, so that the sample follows as
// well. The order matters: choosing the face refills the style list, so the style is selected
// after it, and ConfirmRule comes last to judge the final state.
void TDlgRichEditFont::LoadControls(const TTextAttributes2& attributes)
{
    const TConsistentAttributes2 uniform = attributes.GetConsistentAttributes();
    const TTextStyles2 style = attributes.GetStyle();
    FUpdating = true;
    const QString face = uniform & caFace ? attributes.GetName() : QString();
    EdtArt->setText(face);
    // An empty face is not searched for, and a face missing from the list ends as row -1. Its name
    // still stands in EdtArt, which makes ConfirmRule switch the button off.
    const QList<QListWidgetItem*> listed =
        face.isEmpty() ? QList<QListWidgetItem*>() : LBArt->findItems(face, Qt::MatchFixedString);
    LBArt->setCurrentRow(listed.isEmpty() ? -1 : LBArt->row(listed.first()));
    FUpdating = false;
    // Without a listed face the styles of "Arial" are offered.
    if (LBArt->currentItem()) {
        // ArtClick carries over the style still selected from before; the block below replaces it
        // with the one of the attributes.
        ArtClick();
    } else {
        FillStyles(QStringLiteral("Arial"));
    }
    // Bold and italic are one choice in the list, so both must be uniform. If either differs, no
    // row is selected and SchnittClick empties EdtSchnitt, which keeps both bits out of StyleMask.
    if ((uniform & caBold) && (uniform & caItalic)) {
        SelectStyle(StyleCode(style & tsBold, style & tsItalic));
    } else {
        FillStyles(QStringLiteral("Arial"));
        FUpdating = true;
        LBSchnitt->setCurrentRow(-1);
        FUpdating = false;
    }
    SchnittClick();
    if (uniform & caSize) {
        IIGrad->SetValue(attributes.GetSize());
    } else {
        IIGrad->SetText(QString());
    }
    // Called directly, so that the size list and the sample match the input without relying on the
    // setters above to raise OnChangeValue.
    GradChanged();
    // Both underline boxes hang on the one caUnderline flag, so they turn grey together.
    LoadEffect(CBUnderline, uniform & caUnderline, style & tsUnderline);
    LoadEffect(CBDotted, uniform & caUnderline, style & tsDottedUnderline);
    LoadEffect(CBStrikeOut, uniform & caStrikeOut, style & tsStrikeOut);
    LoadEffect(CBSuperScript, uniform & caSuperscript, style & tsSuperscript);
    LoadEffect(CBSubScript, uniform & caSubscript, style & tsSubscript);
    for (QCheckBox* effect : {CBUnderline, CBDotted, CBStrikeOut, CBSuperScript, CBSubScript}) {
        // With both underline bits set, the turn of CBUnderline unchecks CBDotted. The turn of
        // CBDotted then clears just a dotted line, and the sample keeps the single one.
        EffectClicked(effect);
    }
    StyleSet = style;
    ConfirmRule();
}

void TDlgRichEditFont::LoadEffect(QCheckBox* box, bool uniform, bool set)
{
    // The third state is allowed only for a mixed attribute; on a uniform one a click switches
    // between on and off.
    box->setTristate(!uniform);
    box->setCheckState(!uniform ? Qt::PartiallyChecked : set ? Qt::Checked : Qt::Unchecked);
}

// Writes what the user decided and leaves out the rest. Face and size go straight into the
// attributes; the style bits go into StyleSet, with StyleMask naming the decided ones. StyleMask
// starts from 0, so nothing of an earlier run remains in it.
void TDlgRichEditFont::ApplyTo(TTextAttributes2& attributes)
{
    StyleSet = attributes.GetStyle();
    StyleMask = 0;
    if (const QListWidgetItem* face = LBArt->currentItem(); face && !EdtArt->text().trimmed().isEmpty()) {
        // The list's spelling is written, not the typed one: "arial" in the input selects "Arial",
        // since the search ignores case.
        attributes.SetName(face->text());
    }
    if (!EdtSchnitt->text().isEmpty()) {
        const int code = SelectedStyle();
        // Both bits are cleared first, then set from the code: code 2 gives bold without italic,
        // even if italic was set before.
        StyleSet =
            (StyleSet & ~(tsBold | tsItalic)) | (code & kFett ? tsBold : 0) | (code & kKursiv ? tsItalic : 0);
        StyleMask |= tsBold | tsItalic;
    }
    if (!IIGrad->Edit()->text().isEmpty()) {
        attributes.SetSize(IIGrad->GetValue());
    }
    const std::pair<QCheckBox*, TTextStyles2> effects[] = {
        {CBUnderline, tsUnderline}, {CBDotted, tsDottedUnderline}, {CBSuperScript, tsSuperscript},
        {CBSubScript, tsSubscript}, {CBStrikeOut, tsStrikeOut},
    };
    for (const auto& [box, bit] : effects) {
        // A grey box leaves its bit out of the mask, so each part of the selection keeps its own
        // setting. An unchecked box does enter the mask and takes the effect away.
        if (box->checkState() != Qt::PartiallyChecked) {
            StyleSet = box->isChecked() ? StyleSet | bit : StyleSet & ~bit;
            StyleMask |= bit;
        }
    }
}

void TDlgRichEditFont::ApplyStyle(TCustomRichEdit2& edit) const
{
    const TTextStyles2 set = StyleSet;
    const TTextStyles2 mask = StyleMask;
    // The format is edited in place and just for masked bits. The lambda holds copies of both sets
    // and does not refer back to the dialog.
    edit.ChangeSelectionFormat([set, mask](QTextCharFormat& format) {
        if (mask & tsBold) {
            format.setFontWeight(set & tsBold ? QFont::Bold : QFont::Normal);
        }
        if (mask & tsItalic) {
            format.setFontItalic(set & tsItalic);
        }
        if (mask & tsStrikeOut) {
            format.setFontStrikeOut(set & tsStrikeOut);
        }
        // Underline wins over dotted underline, superscript over subscript.
        if (mask & tsDottedUnderline) {
            SetUnderline(format, QTextCharFormat::DotLine, set & tsDottedUnderline);
        }
        // This runs after the dotted case so that it can override it. With dotted on and single
        // off, DotLine has been set above and this call leaves it, since it removes just a
        // SingleUnderline.
        if (mask & tsUnderline) {
            SetUnderline(format, QTextCharFormat::SingleUnderline, set & tsUnderline);
        }
        if (mask & tsSubscript) {
            SetVertical(format, QTextCharFormat::AlignSubScript, set & tsSubscript);
        }
        if (mask & tsSuperscript) {
            SetVertical(format, QTextCharFormat::AlignSuperScript, set & tsSuperscript);
        }
    });
}

void TDlgRichEditFont::FillStyles(const QString& face)
{
    std::vector<std::pair<QString, int>> styles;
    for (const auto& [name, flags] : GetFontStyleNames(face)) {
        styles.emplace_back(name, StyleCode(flags & fsBold, flags & fsItalic));
    }
    // Stable, so that styles with equal codes keep the order in which GetFontStyleNames gave them.
    // SelectStyle looks for its fallback from the top of this order.
    std::stable_sort(styles.begin(), styles.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    FUpdating = true;
    LBSchnitt->clear();
    for (const auto& [name, code] : styles) {
        auto* item = new QListWidgetItem(name, LBSchnitt);
        item->setData(Qt::UserRole, code);
    }
    FUpdating = false;
}

// The entry of Code; failing that the first one of the same boldness.
void TDlgRichEditFont::SelectStyle(int code)
{
    int row = -1;
    for (int i = 0; i < LBSchnitt->count(); ++i) {
        const int entry = LBSchnitt->item(i)->data(Qt::UserRole).toInt();
        // For code 3 in a list with codes 0, 1, 2 and 3, row 2 is noted first as equally bold,
        // then row 3 matches exactly and ends the search. With just 0 and 2 in the list, row 2's
        // code is missing and the row of code 2 stays. No equally bold entry gives -1.
        if (row < 0 && (entry & kFett) == (code & kFett)) {
            row = i;
        }
        // Row 0 needs no exact test: if its code fits, so does its boldness, and the fallback has
        // already taken it.
        if (i > 0 && entry == code) {
            row = i;
            break;
        }
    }
    FUpdating = true;
    LBSchnitt->setCurrentRow(row);
    FUpdating = false;
}

int TDlgRichEditFont::SelectedStyle() const
{
    const QListWidgetItem* item = LBSchnitt->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TDlgRichEditFont::ArtClick()
{
    const QListWidgetItem* face = LBArt->currentItem();
    if (!face) {
        return;
    }
    // Read before FillStyles clears the list. Without a selected style this is 0, so choosing a
    // face then selects a non-bold style if the face has one.
    const int remembered = SelectedStyle();
    // Setting the text would otherwise run ArtChanged, which searches the list again for the face
    // just chosen.
    FUpdating = true;
    EdtArt->setText(face->text());
    FUpdating = false;
    FillStyles(face->text());
    SelectStyle(remembered);
    SchnittClick();
    ConfirmRule();
}

// Type-ahead: a face spelt in full is selected; a beginning of a face only
// scrolls the list to it and leaves nothing selected, so that "Übernehmen"
// stays off until the name is complete.
void TDlgRichEditFont::ArtChanged()
{
    const QString text = EdtArt->text();
    const QList<QListWidgetItem*> equal = LBArt->findItems(text, Qt::MatchFixedString);
    // Keeps ArtClick from replacing the text while the user is still typing in it.
    FUpdating = true;
    if (!text.isEmpty() && !equal.isEmpty()) {
        LBArt->setCurrentItem(equal.first());
    } else {
        LBArt->setCurrentRow(-1);
        const QList<QListWidgetItem*> begun = LBArt->findItems(text, Qt::MatchStartsWith);
        // An empty text is a beginning of every name and would scroll to the first face, hence the
        // test.
        if (!text.isEmpty() && !begun.isEmpty()) {
            LBArt->scrollToItem(begun.first(), QAbstractItemView::PositionAtTop);
        }
    }
    FUpdating = false;
    ConfirmRule();
}

// Allows confirming with a blank name, which leaves the faces unchanged, or with a selected one.
// While the name is incomplete the sample keeps its last face.
void TDlgRichEditFont::ConfirmRule()
{
    const QListWidgetItem* face = LBArt->currentItem();
    const bool enabled = EdtArt->text().trimmed().isEmpty() || face;
    BtnUebernehmen->setEnabled(enabled);
    if (enabled) {
        const QString shown = face ? face->text() : EdtArt->text().trimmed();
        FSample.setFontFamilies(QStringList{shown.isEmpty() ? QStringLiteral("Times New Roman") : shown});
        PBVorschau->update();
    }
}

void TDlgRichEditFont::SchnittClick()
{
    const QListWidgetItem* item = LBSchnitt->currentItem();
    EdtSchnitt->setText(item ? item->text() : QString());
    const int code = SelectedStyle();
    FSample.setFontWeight(code & kFett ? QFont::Bold : QFont::Normal);
    FSample.setFontItalic(code & kKursiv);
    PBVorschau->update();
}

void TDlgRichEditFont::GradClick()
{
    if (const QListWidgetItem* item = LBGrad->currentItem()) {
        // The text goes through the input, which thus stays the one source of the size for
        // SizeRule and ApplyTo.
        IIGrad->SetText(item->text());
    }
    SizeRule();
}

void TDlgRichEditFont::GradChanged()
{
    const QString text = IIGrad->Edit()->text();
    const QList<QListWidgetItem*> listed =
        text.isEmpty() ? QList<QListWidgetItem*>() : LBGrad->findItems(text, Qt::MatchExactly);
    FUpdating = true;
    LBGrad->setCurrentRow(listed.isEmpty() ? -1 : LBGrad->row(listed.first()));
    FUpdating = false;
    SizeRule();
}

// An empty input shows the sample at 10 points; that value goes into FSample and not into the
// attributes.
void TDlgRichEditFont::SizeRule()
{
    FSample.setFontPointSize(IIGrad->Edit()->text().isEmpty() ? 10 : IIGrad->GetValue());
    PBVorschau->update();
}

// A user's click ends the grey state; the exclusive pairs clear each other.
void TDlgRichEditFont::EffectClicked(QCheckBox* box)
{
    const Qt::CheckState state = box->checkState();
    // A grey box has decided nothing, so it neither touches its partner nor the sample.
    if (state == Qt::PartiallyChecked) {
        return;
    }
    box->setTristate(false);
    const bool on = state == Qt::Checked;
    QCheckBox* partner = box == CBUnderline     ? CBDotted
                         : box == CBDotted      ? CBUnderline
                         : box == CBSuperScript ? CBSubScript
                         : box == CBSubScript   ? CBSuperScript
                                                : nullptr;
    if (on && partner) {
        // A grey partner becomes a plain unchecked one. It then counts as decided, and ApplyTo
        // removes its effect from the whole selection.
        partner->setTristate(false);
        partner->setChecked(false);
    }
    if (box == CBUnderline || box == CBDotted) {
        // The partner was unchecked above without a handler call, but the sample needs no separate
        // clearing: setting one kind replaces the other in the shared property.
        SetUnderline(FSample,
                     box == CBUnderline ? QTextCharFormat::SingleUnderline : QTextCharFormat::DotLine, on);
    } else if (box == CBSuperScript || box == CBSubScript) {
        SetVertical(
            FSample,
            box == CBSuperScript ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript, on);
    } else {
        FSample.setFontStrikeOut(on);
    }
    PBVorschau->update();
}

QString TDlgRichEditFont::SampleText() const
{
    // Without selected text the sample shows the face name as typed, then a fixed line of letters
    // and digits.
    return !SelText.isEmpty() ? SelText : EdtArt->text() + QLatin1Char('\n') + kSampleLine;
}

// Lays the sample out as a small document, paints it into an image and draws that inside the
// frame.
void TDlgRichEditFont::PaintSample(TCanvas& canvas)
{
    const QRect client = PBVorschau->rect();
    canvas.Brush().Color = clWhite;
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Pen().Color = clBlack;
    canvas.Rectangle(0, 0, client.width(), client.height());
    const QRect inner = client.adjusted(3, 3, -3, -3);
    // A box of 6 pixels or less in width or height has nothing left after the margin of 3 on each
    // side, and an image of that size could not be painted on.
    if (inner.isEmpty()) {
        return;
    }
    QTextDocument sample;
    sample.setDocumentMargin(0);
    sample.setTextWidth(inner.width());
    QTextCursor cursor(&sample);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(SampleText(), FSample);
    QImage image(inner.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Centres the text vertically: 84 pixels of room and a text 40 high give an offset of 22. Text
    // higher than the room starts at the top and is cut off below.
    painter.translate(0, std::max(0.0, (inner.height() - sample.size().height()) / 2));
    sample.drawContents(&painter);
    // Painting must have ended before the image is handed on.
    painter.end();
    canvas.Draw(inner.left(), inner.top(), image);
}
