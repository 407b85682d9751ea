/*
 * Lets the user pick a symbol character together with its font, size and colour. Execute copies
 * the caller's four values into the form's own fields, fills the controls, the grid and the
 * preview from them, and copies them back only when the user accepts. Each control writes its
 * field and then refreshes the preview; a new font also rebuilds the grid, because the characters
 * on offer depend on it. MapSymbolFont supplies the face and text to draw, while the fields keep
 * the chosen name and code.
 */
#include "dialogs/DlgRahmenZeichen.h"

#include "dialogs/DlgControls.h"
#include "dialogs/LayoutDlgButtons.h"
#include "dialogs/RahmenZeichnungen.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "model/DialogColors.h"
#include "model/DocumentState.h"
#include "model/FeldRahmen.h"
#include "resources/help/HelpContexts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kSpalten = 10;

// The character of a code of the font's single-byte set.
QChar ZeichenVon(int code)
{
    return QChar(static_cast<char16_t>(code));
}

// Sized in pixels, not points, so that the characters fit the grid's 34-pixel cells at any screen
// resolution.
QFont ZeichenFont(const QString& face, int pixels)
{
    QFont font(face);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

TDlgRahmenZeichen::TDlgRahmenZeichen()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("DlgRahmenZeichen"));
    setWindowTitle(QStringLiteral("Rahmen-Zeichen festlegen ..."));
    SetHelpContext(*this, HelpRahmenZeichen);
    auto* schrift = new QGroupBox(QStringLiteral("Symbol-Schrift: "), this);
    CBFontName = new QComboBox(schrift);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    CBFontName->addItems(DocState().gSymbolFontNames);
    // Sizes from 1 point up to the number input's usual maximum.
    IIFontSize = NewDlgIntInput(schrift, QStringLiteral("IIFontSize"), 1, 100, MsgRangeError, [] {});
    CBFontColor = NewDlgColorBox(schrift, QStringLiteral("CBFontColor"), [this](TColor color) {
        FColor = color;
        ShowPreview();
    });
    CBFontName->setMinimumWidth(120);
    CBFontColor->setFixedSize(60, 24);
    auto* schriftLayout = new QHBoxLayout(schrift);
    schriftLayout->addWidget(NewDlgLabel(schrift, QStringLiteral("Art:")));
    schriftLayout->addWidget(CBFontName, 1);
    schriftLayout->addWidget(NewDlgLabel(schrift, QStringLiteral("Größe:")));
    schriftLayout->addWidget(IIFontSize);
    schriftLayout->addWidget(NewDlgLabel(schrift, QStringLiteral("Farbe:")));
    schriftLayout->addWidget(CBFontColor);
    SGZeichen = new QTableWidget(1, kSpalten, this);
    SGZeichen->setObjectName(QStringLiteral("SGZeichen"));
    SGZeichen->horizontalHeader()->hide();
    SGZeichen->verticalHeader()->hide();
    SGZeichen->horizontalHeader()->setDefaultSectionSize(34);
    SGZeichen->verticalHeader()->setDefaultSectionSize(34);
    SGZeichen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGZeichen->setSelectionMode(QAbstractItemView::SingleSelection);
    PnFontPreview = new QLabel(this);
    PnFontPreview->setObjectName(QStringLiteral("PnFontPreview"));
    PnFontPreview->setAlignment(Qt::AlignCenter);
    PnFontPreview->setAutoFillBackground(true);
    PnFontPreview->setFixedHeight(40);
    BtnUebernehmen = NewDlgButton(this, QStringLiteral("BtnUebernehmen"), QStringLiteral("&Übernehmen"));
    BtnVerwerfen = NewDlgButton(this, QStringLiteral("BtnVerwerfen"), QStringLiteral("&Verwerfen"));
    BtnHilfe = NewDlgButton(this, QStringLiteral("BtnHilfe"), QStringLiteral("&Hilfe"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schrift);
    layout->addWidget(NewDlgLabel(this, QStringLiteral("Symbol:")));
    layout->addWidget(SGZeichen, 1);
    layout->addWidget(PnFontPreview);
    // A click on the buttons leaves the focus in the input, whose value
    // closing checks.
    for (QPushButton* button : {BtnUebernehmen, BtnVerwerfen, BtnHilfe}) {
        button->setFocusPolicy(Qt::TabFocus);
    }
    layout->addLayout(NewLayoutDlgButtonRow(*this, BtnUebernehmen, BtnVerwerfen, BtnHilfe));
    setFixedSize(400, 324);

    // FZeichen stays as it is, so the preview shows the same code in the new font, and FillGrid
    // marks it again if that font has it.
    connect(CBFontName, &QComboBox::activated, this, [this](int index) {
        FName = CBFontName->itemText(index);
        ShowPreview();
        FillGrid();
    });
    IIFontSize->OnChangeValue = [this](QObject*) {
        if (!FLoading) {
            FSize = IIFontSize->GetValue();
            ShowPreview();
        }
    };
    connect(SGZeichen, &QTableWidget::cellClicked, this,
            [this](int row, int column) { CellClicked(row, column); });
}

// Only accepting checks the focused input; with any other result the dialog closes whatever the
// size input holds.
void TDlgRahmenZeichen::done(int result)
{
    if (result == mrYes && !ValidateActiveInput(focusWidget())) {
        return;
    }
    QDialog::done(result);
}

// The fields must be set before the three fill methods run, since these read them and not the
// parameter. After any result but mrYes the caller's values are untouched.
bool TDlgRahmenZeichen::Execute(TRSymbolFont& zeichen)
{
    TDlgRahmenZeichen form;
    form.FName = zeichen.Name;
    form.FSize = zeichen.Size;
    form.FColor = zeichen.Color;
    form.FZeichen = zeichen.Zeichen;
    CenterFormOnMainForm(form);
    form.LoadControls();
    form.FillGrid();
    form.ShowPreview();
    if (RunModal(form) != mrYes) {
        return false;
    }
    zeichen.Name = form.FName;
    zeichen.Size = form.FSize;
    zeichen.Color = form.FColor;
    zeichen.Zeichen = form.FZeichen;
    return true;
}

void TDlgRahmenZeichen::LoadControls()
{
    FLoading = true;
    // For a name that is not in the list findText returns -1 and the box shows no choice; FName
    // keeps the name until the user picks another.
    CBFontName->setCurrentIndex(CBFontName->findText(FName));
    IIFontSize->SetValue(FSize);
    CBFontColor->SetInnerColor(FColor);
    FLoading = false;
}

// Rebuilds the grid for FName with the characters its font can show, packed without gaps, and
// marks the one in FZeichen.
void TDlgRahmenZeichen::FillGrid()
{
    const QSignalBlocker blocker(SGZeichen);
    SGZeichen->clearContents();
    SGZeichen->setRowCount(1);
    // Drops the old position first, so no cell stays marked when the new font lacks the current
    // character.
    SGZeichen->setCurrentCell(-1, -1);
    int zelle = 0;
    // Starts after the control characters and the space. The 223 codes fill at most 23 rows of
    // ten.
    for (int code = 33; code <= 255; ++code) {
        const QChar zeichen = ZeichenVon(code);
        const TSymbolText symbol = MapSymbolFont(FName, QString(zeichen));
        const QFont font = ZeichenFont(symbol.Face, 21);
        const QFontMetrics metrics(font);
        // Leaves out codes with no width or no glyph in the mapped face. value(0) yields 0 for an
        // empty text instead of reading past its end.
        if (metrics.horizontalAdvance(symbol.Text) <= 0 ||
            !metrics.inFontUcs4(symbol.Text.toUcs4().value(0))) {
            continue;
        }
        // zelle counts only the characters kept, so the cell numbered 23 lands in row 2, column 3,
        // however many codes were skipped before it.
        const int row = zelle / kSpalten, column = zelle % kSpalten;
        if (row >= SGZeichen->rowCount()) {
            SGZeichen->setRowCount(row + 1);
        }
        auto* item = new QTableWidgetItem(symbol.Text);
        // The mapped text in the cell may differ from the code, so the code itself is stored
        // beside it; CellClicked reads this one.
        item->setData(Qt::UserRole, QString(zeichen));
        item->setFont(font);
        item->setTextAlignment(Qt::AlignCenter);
        SGZeichen->setItem(row, column, item);
        if (zeichen == FZeichen) {
            SGZeichen->setCurrentCell(row, column);
        }
        ++zelle;
    }
}

void TDlgRahmenZeichen::CellClicked(int row, int column)
{
    // An empty cell at the end of the last row holds no character.
    const QTableWidgetItem* item = SGZeichen->item(row, column);
    // item is null for a cell that was never filled, and the empty string then leaves the present
    // choice alone.
    const QString code = item ? item->data(Qt::UserRole).toString() : QString();
    if (code.isEmpty()) {
        return;
    }
    FZeichen = code.at(0);
    ShowPreview();
}

void TDlgRahmenZeichen::ShowPreview()
{
    // Shows the character eight times in a row, or nothing while none is chosen.
    const TSymbolText symbol = MapSymbolFont(FName, FZeichen.isNull() ? QString() : QString(8, FZeichen));
    QFont font(symbol.Face);
    // Qt accepts only point sizes above zero, so a stored size of 0 is drawn as 1; FSize itself is
    // not changed.
    font.setPointSize(std::max(1, FSize));
    PnFontPreview->setFont(font);
    QPalette palette = PnFontPreview->palette();
    palette.setColor(QPalette::WindowText, ToQColor(FColor));
    // The ground is derived from the text colour so that the sample stands out. It shows only
    // because the constructor turned on autoFillBackground for this label.
    palette.setColor(QPalette::Window, ToQColor(ContrastPanelColor(FColor)));
    PnFontPreview->setPalette(palette);
    PnFontPreview->setText(symbol.Text);
}
