// TDlgFeldTabelle: the page "Inhalte": the recordings of the data source or
// the fixed texts, typed into a grid of one column per table column. Typed
// text goes into the field half a second after the last key, at once when
// the grid is left, a row is moved or the dialog closes.

#include "dialogs/DlgFeldTabelle.h"

#include "dialogs/DlgControls.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/ZKX_FeldTabelle.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The cell editor hands each keystroke to the grid at once and tells Typed.
class TInhaltDelegate : public QStyledItemDelegate {
public:
    TInhaltDelegate(QObject* parent, std::function<void()> typed)
        : QStyledItemDelegate(parent), FTyped(std::move(typed))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // textEdited reports only what the user types, not text set by code, so filling the
            // editor with the cell's text does not count as typing.
            connect(edit, &QLineEdit::textEdited, this, [this, edit] {
                // The commit comes before FTyped, so the grid's item already holds the new text
                // when the callback runs. createEditor is const while the signal is not, hence the
                // cast.
                emit const_cast<TInhaltDelegate*>(this)->commitData(edit);
                FTyped();
            });
        }
        return editor;
    }

private:
    std::function<void()> FTyped;
};

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The fixed texts into the grid: a column per table column under its title,
// a row per fixed row under its number.
void FillInhalteGrid(const TFeldTabelle& feld, QTableWidget& grid)
{
    // Refilling the grid must not look like a user's action: the grid's own signals stay blocked
    // until the function returns.
    const QSignalBlocker blocker(grid);
    grid.clear();
    grid.setColumnCount(feld.GetSpaltenCount());
    grid.setRowCount(feld.ZeilenAnz);
    for (int c = 0; c < feld.GetSpaltenCount(); ++c) {
        grid.setHorizontalHeaderItem(c, new QTableWidgetItem(feld.GetSpalte(c)->Titel));
        const QStringList& texte = feld.GetInhalte(c);
        for (int r = 0; r < feld.ZeilenAnz; ++r) {
            // A text list shorter than the row count is padded: with three rows and one stored
            // text, rows 1 and 2 get empty items.
            grid.setItem(r, c, new QTableWidgetItem(r < texte.size() ? texte[r] : QString()));
        }
    }
    for (int r = 0; r < feld.ZeilenAnz; ++r) {
        grid.setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
    }
}

// The grid's texts into the field, the rows in the order the grid shows them.
void ReadInhalteGrid(TFeldTabelle& feld, const QTableWidget& grid)
{
    const int rows = grid.rowCount();
    // The row count is set before any text is written, because texte[r] below assigns by index and
    // does not lengthen the list.
    feld.SetZeilenAnz(rows);
    const QHeaderView* header = grid.verticalHeader();
    // The smaller of the two column counts keeps the index valid on both sides when grid and field
    // differ.
    for (int c = 0; c < std::min(grid.columnCount(), feld.GetSpaltenCount()); ++c) {
        QStringList& texte = feld.Inhalte(c);
        for (int r = 0; r < rows; ++r) {
            // r counts rows as shown, logicalIndex turns that into the item's row. After dragging
            // the last of A, B, C to the top, r = 0 yields logical row 2, and the field receives
            // C, A, B. A freshly inserted row has no items yet and reads as empty text.
            const QTableWidgetItem* item = grid.item(header->logicalIndex(r), c);
            texte[r] = item ? item->text() : QString();
        }
    }
}

}  // namespace

void TDlgFeldTabelle::BuildInhalte()
{
    QWidget* page = TSInhalte;
    RBDatenquelle = NewDlgRadio(page, QStringLiteral("RBDatenquelle"),
                                QStringLiteral("Aufnahme-Infos aus ausgewählter Datenquelle:"));
    PnDatenquelle = NewDlgPanel(page, QStringLiteral("PnDatenquelle"));
    IIAufnAnz = IntInput(PnDatenquelle, QStringLiteral("IIAufnAnz"), 0, 100);
    auto* quelle = new QVBoxLayout(PnDatenquelle);
    quelle->addLayout(NewDlgRow({NewDlgLabel(PnDatenquelle, QStringLiteral("nur die ersten ")), IIAufnAnz,
                                 NewDlgLabel(PnDatenquelle, QStringLiteral("Aufnahmen berücksichtigen"))}));
    quelle->addWidget(NewDlgLabel(PnDatenquelle, QStringLiteral("(0 = alle vorhandenen)")));
    RBFesterInhalt =
        NewDlgRadio(page, QStringLiteral("RBFesterInhalt"), QStringLiteral("festgelegter Inhalt:"));
    PnFesterInhalt = NewDlgPanel(page, QStringLiteral("PnFesterInhalt"));
    SGInhalte = new QTableWidget(PnFesterInhalt);
    SGInhalte->setObjectName(QStringLiteral("SGInhalte"));
    SGInhalte->verticalHeader()->setSectionsMovable(true);
    SGInhalte->verticalHeader()->setDefaultSectionSize(18);
    SGInhalte->verticalHeader()->setMinimumWidth(30);
    SGInhalte->horizontalHeader()->setFixedHeight(22);
    SGInhalte->setTabKeyNavigation(true);
    // Starting a running timer begins its interval anew, so the read-back waits for a pause in
    // typing. The buttons are updated at once, because the field itself does not change before
    // ReadBack.
    SGInhalte->setItemDelegate(new TInhaltDelegate(SGInhalte, [this] {
        if (!FLoading) {
            Timer1->start();
            EnableButtons();
        }
    }));
    BtnZeHinzufuegen =
        NewButton(PnFesterInhalt, QStringLiteral("BtnZeHinzufuegen"), QStringLiteral("Zeile hizufügen"));
    BtnZeEinfuegen =
        NewButton(PnFesterInhalt, QStringLiteral("BtnZeEinfuegen"), QStringLiteral("Zeile einfügen"));
    BtnZeEntfernen =
        NewButton(PnFesterInhalt, QStringLiteral("BtnZeEntfernen"), QStringLiteral("Zeile entfernen"));
    auto* fest = new QVBoxLayout(PnFesterInhalt);
    fest->addWidget(SGInhalte, 1);
    fest->addLayout(NewDlgRow({BtnZeHinzufuegen, BtnZeEinfuegen, BtnZeEntfernen}));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RBDatenquelle);
    layout->addWidget(PnDatenquelle);
    layout->addWidget(RBFesterInhalt);
    layout->addWidget(PnFesterInhalt, 1);
}

void TDlgFeldTabelle::WireInhalte()
{
    for (QRadioButton* button : {RBDatenquelle, RBFesterInhalt}) {
        // Both buttons run the same code, which looks at RBFesterInhalt only. clicked is not
        // emitted by setChecked, so LoadTabelle does not trigger it.
        connect(button, &QRadioButton::clicked, this, [this] {
            Apply([this](TZKX_FeldTabelle& f) { f.FesterInhalt = RBFesterInhalt->isChecked(); });
            UpdateEnabled();
            UpdateGridEnabled();
            UpdateRowButtons();
        });
    }
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Stopping makes this a single shot and also clears the sign of a pending edit that
        // FlushContents looks for.
        Timer1->stop();
        ReadBack();
    });
    connect(SGInhalte->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { RowMoved(from, to); });
    // The signal covers the whole application. The cell editor is a descendant of the grid, so
    // going from the grid into an editor, or from cell to cell, does not count as leaving. A null
    // now, when no widget gets the focus, does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* w) {
            return w && (w == SGInhalte || SGInhalte->isAncestorOf(w));
        };
        if (inGrid(old) && !inGrid(now)) {
            FlushContents();
        }
    });
    connect(BtnZeHinzufuegen, &QPushButton::clicked, this, [this] { AddRow(false); });
    connect(BtnZeEinfuegen, &QPushButton::clicked, this, [this] { AddRow(true); });
    connect(BtnZeEntfernen, &QPushButton::clicked, this, [this] { RemoveRow(); });
    // "Zuweisen" and the other buttons see what was typed last.
    const auto buttonClick = FraDlgButtons->OnButtonClick;
    // The handler installed so far is kept as a copy and called after the flush. It must therefore
    // be set before this method runs, and replacing OnButtonClick later would lose the flush.
    FraDlgButtons->OnButtonClick = [this, buttonClick](TFraDlgButtons* sender, int button) {
        FlushContents();
        buttonClick(sender, button);
    };
}

void TDlgFeldTabelle::RefreshContents()
{
    // The grid is filled first, since both updates below decide by its row count.
    FillInhalteGrid(Feld(), *SGInhalte);
    UpdateGridEnabled();
    UpdateRowButtons();
}

void TDlgFeldTabelle::UpdateGridEnabled()
{
    const bool rows = SGInhalte->rowCount() > 0 && RBFesterInhalt->isChecked();
    SGInhalte->setEnabled(rows);
    // AllEditTriggers includes the change of the current cell, so setCurrentCell on an enabled
    // grid can open the editor right away.
    SGInhalte->setEditTriggers(rows ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    SGInhalte->viewport()->update();
}

void TDlgFeldTabelle::UpdateRowButtons()
{
    BtnZeEntfernen->setEnabled(SGInhalte->rowCount() > 0);
}

void TDlgFeldTabelle::ReadBack()
{
    // During loading the grid may still show earlier contents, which must not overwrite those of
    // the field.
    if (FLoading) {
        return;
    }
    ReadInhalteGrid(Feld(), *SGInhalte);
    Changed();
}

void TDlgFeldTabelle::FlushContents()
{
    // The focus handler can call this at any moment, also while no field is set.
    if (FLoading || !FFeld) {
        return;
    }
    // The editor hands each keystroke to the grid: a running timer is a
    // pending edit.
    if (Timer1->isActive()) {
        Timer1->stop();
        ReadBack();
    }
}

void TDlgFeldTabelle::RowMoved(int from, int to)
{
    Timer1->stop();
    // Read back without asking the timer: the new order has to reach the field even if nothing was
    // typed, and pending text goes along with it.
    ReadBack();
    {
        const QSignalBlocker blocker(SGInhalte->verticalHeader());
        // The field now has the new order, so the header returns to its natural one; otherwise the
        // refill would show the move twice. Dragging row 0 to 2 gives the logical order 1, 2, 0,
        // and moving 2 back to 0 restores 0, 1, 2. Unblocked, this would emit sectionMoved and
        // enter RowMoved again.
        SGInhalte->verticalHeader()->moveSection(to, from);
    }
    RefreshContents();
    SGInhalte->setCurrentCell(to, 0);
}

void TDlgFeldTabelle::AddRow(bool insert)
{
    FlushContents();
    const int current = SGInhalte->currentRow();
    // Inserting goes above the current row, adding goes to the end; without a current row (-1)
    // inserting also appends. With three rows and row 1 current, the new row is 1 or 3.
    const int row = insert && current >= 0 ? current : SGInhalte->rowCount();
    SGInhalte->insertRow(row);
    // The read-back raises the field's row count and stores the new row as empty texts; the
    // refresh then creates its items and renumbers the heads.
    ReadBack();
    RefreshContents();
    SGInhalte->setCurrentCell(row, 0);
    // Focus comes after the refresh, because a grid that had no rows was disabled until then and
    // could not take it.
    SGInhalte->setFocus();
}

void TDlgFeldTabelle::RemoveRow()
{
    FlushContents();
    // Without a current row the last one is meant. An empty grid yields -1 and returns before the
    // question is asked.
    const int row = SGInhalte->currentRow() >= 0 ? SGInhalte->currentRow() : SGInhalte->rowCount() - 1;
    if (row < 0 || DlgLoeschen->ExecuteFmt({QStringLiteral("Zeile"), row + 1, QString()}) != mrYes) {
        return;
    }
    SGInhalte->removeRow(row);
    ReadBack();
    RefreshContents();
    if (SGInhalte->rowCount() > 0) {
        // The row that moved up becomes current, or the new last one: after removing row 2 of
        // three, min(2, 1) selects row 1.
        SGInhalte->setCurrentCell(std::min(row, SGInhalte->rowCount() - 1), 0);
        SGInhalte->setFocus();
    }
}
