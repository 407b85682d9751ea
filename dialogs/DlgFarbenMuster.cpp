/*
 * Edits a list of gradient colours in a one-row table, one column per colour, with a preview
 * below. FFarben is the single source: the cell delegate, the colour box and the preview all take
 * their colours from it. Adding, removing and moving change FFarben first and then call FillGrid,
 * which brings table, selection, buttons and preview back in line. Execute fills the form before
 * running it modally and copies the values out only on mrYes, so discarding leaves the caller's
 * variables untouched.
 */
#include "dialogs/DlgFarbenMuster.h"

#include "dialogs/DlgControls.h"
#include "dialogs/LayoutDlgButtons.h"
#include "dialogs/RahmenZeichnungen.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/ZorColorBox.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Canvas.h"
#include "resources/help/HelpContexts.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// AddColor and RemoveColor stop at these limits, and UpdateButtons disables the buttons at the
// same counts.
constexpr int kMinFarben = 2;
constexpr int kMaxFarben = 8;

// A colour cell: highlight or grid colour, a white rectangle inset by 2,
// the colour inset by 2 more.
class TFarbZelle : public QStyledItemDelegate {
public:
    TFarbZelle(QObject* parent, const TColors& farben) : QStyledItemDelegate(parent), FFarben(farben) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The selection shows only as a frame: in a 40 by 32 rectangle the white area is 36 by 28
        // and the colour 32 by 24, so the highlight never covers the colour.
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
        painter->fillRect(r.adjusted(2, 2, -2, -2), Qt::white);
        // FFarben changes before FillGrid adjusts the column count, so a column can briefly have
        // no colour; it then stays white.
        if (index.column() < static_cast<int>(FFarben.size())) {
            painter->fillRect(r.adjusted(4, 4, -4, -4), ToQColor(FFarben[index.column()]));
        }
    }

private:
    // A reference to the dialog's own list, not a copy: edits and the assignment in Execute show
    // on the next repaint without telling the delegate.
    const TColors& FFarben;
};

}  // namespace

TDlgFarbenMuster::TDlgFarbenMuster()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("DlgFarbenMuster"));
    setWindowTitle(QStringLiteral("Verlaufs-Farbmuster bearbeiten ..."));
    SetHelpContext(*this, HelpFarbenMuster);
    DGFarben = new QTableWidget(1, 0, this);
    DGFarben->setObjectName(QStringLiteral("DGFarben"));
    DGFarben->verticalHeader()->hide();
    DGFarben->horizontalHeader()->setSectionsMovable(true);
    DGFarben->horizontalHeader()->setDefaultSectionSize(40);
    DGFarben->verticalHeader()->setDefaultSectionSize(32);
    DGFarben->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DGFarben->setSelectionMode(QAbstractItemView::SingleSelection);
    DGFarben->setFixedHeight(64);
    DGFarben->setItemDelegate(new TFarbZelle(DGFarben, FFarben));
    // A picked colour goes straight into FFarben at the selected column. No table item changes, so
    // nothing would repaint by itself and both views are updated by hand. Without a selection the
    // choice is dropped.
    CBFarbe = NewDlgColorBox(this, QStringLiteral("CBFarbe"), [this](TColor color) {
        const int index = Selected();
        if (index >= 0) {
            FFarben[index] = color;
            DGFarben->viewport()->update();
            PBVorschau->update();
        }
    });
    CBFarbe->setFixedSize(90, 24);
    // The step length plays no part in Sequenz, so a change needs no preview repaint; Execute
    // reads the input once after closing.
    FIAbstand = NewDlgFloatInput(this, QStringLiteral("FIAbstand"), 1.0, 50.0, 1.0, MsgRangeError, [] {});
    CBOszilierend = NewDlgCheck(this, QStringLiteral("CBOszilierend"), QStringLiteral("Oszillierend"));
    PBVorschau = new TPaintBox(this);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setFixedHeight(50);
    BtnHinzufuegen = NewDlgButton(this, QStringLiteral("BtnHinzufuegen"), QStringLiteral("Farbe hinzufügen"));
    BtnEinfuegen = NewDlgButton(this, QStringLiteral("BtnEinfuegen"), QStringLiteral("Farbe einfügen"));
    BtnEntfernen = NewDlgButton(this, QStringLiteral("BtnEntfernen"), QStringLiteral("Farbe entfernen"));
    BtnUebernehmen = NewDlgButton(this, QStringLiteral("BtnUebernehmen"), QStringLiteral("&Übernehmen"));
    BtnVerwerfen = NewDlgButton(this, QStringLiteral("BtnVerwerfen"), QStringLiteral("&Verwerfen"));
    BtnHilfe = NewDlgButton(this, QStringLiteral("BtnHilfe"), QStringLiteral("&Hilfe"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DGFarben);
    layout->addLayout(NewDlgRow({BtnHinzufuegen, BtnEinfuegen, BtnEntfernen}));
    layout->addLayout(NewDlgRow({NewDlgLabel(this, QStringLiteral("Aktuell ausgewählte Farbe:")), CBFarbe}));
    layout->addLayout(NewDlgRow({NewDlgLabel(this, QStringLiteral("Abstand der einzelnen Farben:")),
                                 FIAbstand, NewDlgLabel(this, QStringLiteral("mm")), CBOszilierend}));
    layout->addWidget(PBVorschau, 1);
    // A click on the buttons leaves the focus in the input, whose value
    // closing checks.
    for (QPushButton* button : {BtnUebernehmen, BtnVerwerfen, BtnHilfe}) {
        button->setFocusPolicy(Qt::TabFocus);
    }
    layout->addLayout(NewLayoutDlgButtonRow(*this, BtnUebernehmen, BtnVerwerfen, BtnHilfe));
    setFixedSize(460, 260);

    // The column is -1 when no cell is current, hence the range check before indexing.
    connect(DGFarben, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        if (column >= 0 && column < static_cast<int>(FFarben.size())) {
            CBFarbe->SetInnerColor(FFarben[column]);
        }
    });
    // The logical index can be ignored: ColumnMoved restores the header order after each move, so
    // logical and visual positions agree when the next drag starts.
    connect(DGFarben->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { ColumnMoved(from, to); });
    connect(BtnHinzufuegen, &QPushButton::clicked, this, [this] { AddColor(false); });
    connect(BtnEinfuegen, &QPushButton::clicked, this, [this] { AddColor(true); });
    connect(BtnEntfernen, &QPushButton::clicked, this, [this] { RemoveColor(); });
    // clicked is emitted for user actions, not for the setChecked in Execute; there FillGrid
    // requests the repaint.
    connect(CBOszilierend, &QCheckBox::clicked, PBVorschau, [this] { PBVorschau->update(); });
    PBVorschau->OnPaint = [this](TCanvas& canvas) {
        PaintOver(canvas, TRect{0, 0, PBVorschau->width(), PBVorschau->height()},
                  [this](QPainter& painter, const QRect& box) { PaintVorschau(painter, box); });
    };
}

void TDlgFarbenMuster::done(int result)
{
    // Discarding must stay possible with an invalid number in the input, so only mrYes is checked.
    // Returning before QDialog::done keeps the dialog open.
    if (result == mrYes && !ValidateActiveInput(focusWidget())) {
        return;
    }
    QDialog::done(result);
}

bool TDlgFarbenMuster::Execute(TColors& colors, int& abstand, bool& oszillierend)
{
    TDlgFarbenMuster form;
    form.FFarben = colors;
    // abstand counts tenths of a millimetre while the input shows millimetres: 25 appears as 2.5.
    form.FIAbstand->SetValue(abstand / 10.0);
    form.CBOszilierend->setChecked(oszillierend);
    form.FillGrid(0);
    CenterFormOnMainForm(form);
    if (RunModal(form) != mrYes) {
        return false;
    }
    colors = form.FFarben;
    // The cast alone would truncate, so a product just below 25 would become 24; rounding first
    // gives 25.
    abstand = static_cast<int>(Round(form.FIAbstand->GetValue() * 10));
    oszillierend = form.CBOszilierend->isChecked();
    return true;
}

TColors TDlgFarbenMuster::Sequenz() const
{
    TRMusterInfo band;
    band.Farben = FFarben;
    band.Oszillierend = CBOszilierend->isChecked();
    return VerlaufFarben(band);
}

int TDlgFarbenMuster::Selected() const
{
    // Yields -1 when no cell is current or the column lies beyond the list, so callers must test
    // the result before indexing.
    const int column = DGFarben->currentColumn();
    return column >= 0 && column < static_cast<int>(FFarben.size()) ? column : -1;
}

void TDlgFarbenMuster::FillGrid(int selected)
{
    {
        // Without the blocker, changing the columns and the current cell would emit
        // currentCellChanged in the middle of the rebuild. The colour box is therefore set by hand
        // below.
        const QSignalBlocker blocker(DGFarben);
        const int count = static_cast<int>(FFarben.size());
        DGFarben->setColumnCount(count);
        for (int i = 0; i < count; ++i) {
            auto* titel = new QTableWidgetItem(QStringLiteral("%1.").arg(i + 1));
            titel->setTextAlignment(Qt::AlignCenter);
            DGFarben->setHorizontalHeaderItem(i, titel);
            if (!DGFarben->item(0, i)) {
                DGFarben->setItem(0, i, new QTableWidgetItem);
            }
        }
        // Needs at least one colour, since clamp requires an upper bound not below 0. Removing
        // index 4 of five colours leaves four, so index 3 becomes the selection.
        DGFarben->setCurrentCell(0, std::clamp(selected, 0, count - 1));
    }
    if (const int index = Selected(); index >= 0) {
        CBFarbe->SetInnerColor(FFarben[index]);
    }
    UpdateButtons();
    DGFarben->viewport()->update();
    PBVorschau->update();
}

void TDlgFarbenMuster::UpdateButtons()
{
    const int count = static_cast<int>(FFarben.size());
    BtnHinzufuegen->setEnabled(count < kMaxFarben);
    BtnEinfuegen->setEnabled(count < kMaxFarben);
    BtnEntfernen->setEnabled(count > kMinFarben);
}

void TDlgFarbenMuster::AddColor(bool insert)
{
    if (static_cast<int>(FFarben.size()) >= kMaxFarben) {
        return;
    }
    // Inserting places the colour before the selected one, or at the front without a selection.
    // With three colours and the second selected, inserting uses index 1 and appending index 3.
    const int index = insert ? std::max(Selected(), 0) : static_cast<int>(FFarben.size());
    FFarben.insert(FFarben.begin() + index, clBlack);
    FillGrid(index);
    // FillGrid must run first: it selects the new black entry, and the colour box callback writes
    // to whatever Selected returns.
    CBFarbe->ClickButton();
}

void TDlgFarbenMuster::RemoveColor()
{
    const int index = Selected();
    if (index < 0 || static_cast<int>(FFarben.size()) <= kMinFarben) {
        return;
    }
    FFarben.erase(FFarben.begin() + index);
    // The same index now names the colour that followed the removed one.
    FillGrid(index);
}

void TDlgFarbenMuster::ColumnMoved(int from, int to)
{
    // Taking the colour out first makes "to" its final position: moving 0 to 2 in A B C D gives B
    // C D and then B C A D, as the header shows it.
    const TColor farbe = FFarben[from];
    FFarben.erase(FFarben.begin() + from);
    FFarben.insert(FFarben.begin() + to, farbe);
    {
        const QSignalBlocker blocker(DGFarben->horizontalHeader());
        // Undoes the header's own move, because FFarben already holds the new order and keeping
        // both would apply it twice. The blocker stops this step from calling ColumnMoved again.
        DGFarben->horizontalHeader()->moveSection(to, from);
    }
    FillGrid(to);
}

void TDlgFarbenMuster::PaintVorschau(QPainter& painter, const QRect& box) const
{
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::gray);
    // A one pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // reduced to keep the frame inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    DrawVerlaufSchritte(painter, box.adjusted(5, 5, -5, -5), Sequenz(), 2);
}
