// The line list of the line frame and the band list of the pattern frame:
// one row per line or band, drawn cell by cell, with the editing controls
// of the current row below.

#include "dialogs/DlgControls.h"
#include "dialogs/DlgFarbenMuster.h"
#include "dialogs/DlgFeldRahmen.h"
#include "dialogs/DlgRahmenMuster.h"
#include "dialogs/RahmenZeichnungen.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/ZorColorBox.h"
#include "model/FeldRahmen.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The corner styles in the order the corner list offers them.
constexpr int kEckenFolge[] = {0, 1, 2, 3, 8, 6, 4, 9, 5, 7, 15, 16, 11, 10, 12, 13, 14};

// The entries have no text and carry the corner style as item data, so list position and style
// number differ: position 4 holds style 8. Code that reads or sets the choice has to go through
// itemData and findData, never through the bare index.
class TEckenBox : public TOwnerDrawComboBox {
public:
    explicit TEckenBox(QWidget* parent) : TOwnerDrawComboBox(parent)
    {
        SetItemHeight(23);
        for (int ecken : kEckenFolge) {
            addItem(QString(), ecken);
        }
    }

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState) override
    {
        canvas.FillRect(r);
        // The icon takes the font colour the canvas has at this moment instead of a fixed black.
        // It is read here because the lambda draws with a QPainter and has no access to the
        // canvas.
        const QColor color = ToQColor(canvas.Font().Color());
        const int ecken = itemData(index).toInt();
        PaintOver(canvas, r, [ecken, color](QPainter& painter, const QRect& item) {
            const int s = item.height();
            // Centres a square icon with one pixel of air on each side. An item 50 wide and 23
            // high gives a square of 21 pixels that starts 14 pixels from the left edge: (50 - 23)
            // / 2 + 1.
            const QRect square(item.left() + (item.width() - s) / 2 + 1, item.top() + 1, s - 2, s - 2);
            DrawEckenIcon(painter, square, ecken, color);
        });
    }
};

// Cells painted by the dialog.
class TZellenMaler : public QStyledItemDelegate {
public:
    using TPaint = std::function<void(QPainter&, const QRect&, int row, int column)>;
    // A view does not take ownership of its delegate, so the grid itself is passed as parent; the
    // delegate and the closure it holds then go away together with the grid.
    TZellenMaler(QObject* parent, TPaint paint) : QStyledItemDelegate(parent), FPaint(std::move(paint)) {}

    // Replaces the standard painting completely: the callback has to fill the whole cell itself,
    // background included. Selection is drawn on top as a frame, so that the colours and patterns
    // in the cell stay visible.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The callbacks change pen and brush, and the view goes on with the same painter for the
        // next cells, so its state has to be put back.
        painter->save();
        FPaint(*painter, option.rect, index.row(), index.column());
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.highlight().color(), 2));
            painter->setBrush(Qt::NoBrush);
            // Half of the 2 pixel pen falls outside the rectangle it follows. Pulling the
            // rectangle in by one pixel keeps the frame inside its own cell.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

private:
    TPaint FPaint;
};

// Creates the grid with columns but no rows; FillRows sets the row count later. The widths in
// breiten belong to the titles in titel by position, so both lists have to be changed together.
QTableWidget* NewListe(QWidget* parent, const QString& name, const QStringList& titel,
                       std::initializer_list<int> breiten, int zeilenHoehe)
{
    auto* grid = new QTableWidget(0, static_cast<int>(titel.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(titel);
    int spalte = 0;
    for (int breite : breiten) {
        grid->setColumnWidth(spalte++, breite);
    }
    grid->verticalHeader()->setDefaultSectionSize(zeilenHoehe);
    // Makes the row headers draggable. The drag itself only moves a header section; the
    // sectionMoved handlers in WireLinien and WireMuster carry the new order into the field.
    grid->verticalHeader()->setSectionsMovable(true);
    grid->horizontalHeader()->setFixedHeight(21);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

// Rows of the list, titled "Linie %d"; the row Current selected.
void FillRows(QTableWidget* grid, int count, int current)
{
    // Changing the row count or the current cell would emit currentCellChanged, and its handler
    // would load a row while the grid is still being rebuilt.
    const QSignalBlocker blocker(grid);
    grid->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        grid->setVerticalHeaderItem(row, new QTableWidgetItem(QStringLiteral("Linie %1").arg(row + 1)));
        for (int column = 0; column < grid->columnCount(); ++column) {
            // Rows that were there before keep their items, only new cells get one. The items stay
            // empty, because the delegate draws from the field's list.
            if (!grid->item(row, column)) {
                grid->setItem(row, column, new QTableWidgetItem);
            }
        }
    }
    if (current >= 0 && current < count) {
        grid->setCurrentCell(current, 0);
    }
    // The grid's items do not change when a value in the field does, so nothing else would tell
    // the view that its cells are out of date.
    grid->viewport()->update();
}

// The header moved a row: the model takes the order, the header its own again.
template <class TList>
void MoveRow(QTableWidget* grid, TList& list, int from, int to)
{
    // Erasing first makes the target index right in both directions. With A B C D, from 0 to 2
    // gives B C D and then B C A D, so A ends at index 2; from 2 to 0 gives C A B D.
    auto element = list[from];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, element);
    // Moving the section back would emit sectionMoved again, and the handler would undo the new
    // order. With the header back in its own order, visual and logical rows agree, and a row
    // number can be used directly as an index into the list.
    const QSignalBlocker blocker(grid->verticalHeader());
    grid->verticalHeader()->moveSection(to, from);
}

// The model keeps lengths in whole tenths of a millimetre: 2 is shown as 0.2 mm and 25 as 2.5 mm.
// The white fill replaces the background that the delegate does not draw.
void MmText(QPainter& painter, const QRect& cell, int tenths)
{
    painter.fillRect(cell, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(cell.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter,
                     Format(QStringLiteral("%.1f mm"), {tenths / 10.0}));
}

}  // namespace

// --- Lines ---

void TDlgFeldRahmen::BuildLinien()
{
    // Only creates and arranges the widgets. WireLinien connects them, and LoadLinie fills them
    // with the values of the current line.
    QWidget* page = TSRaLinien;
    DGLinien = NewListe(page, QStringLiteral("DGLinien"),
                        {QString(), QStringLiteral("Dicke"), QStringLiteral("Farbe"),
                         QStringLiteral("Abstand"), QStringLiteral("Ecken"), QStringLiteral("Größe")},
                        {50, 58, 70, 58, 50, 58}, 21);
    DGLinien->verticalHeader()->setFixedWidth(50);
    // Column 0 is never shown, which is why the painting starts at column 1 and LoadLinie makes a
    // cell in column 1 the current one.
    DGLinien->setColumnHidden(0, true);
    DGLinien->setItemDelegate(new TZellenMaler(
        DGLinien,
        [this](QPainter& p, const QRect& r, int row, int col) { PaintLinienCell(p, r, row, col); }));
    CBLiFarbe = new TZorColorBox(page);
    CBLiFarbe->setObjectName(QStringLiteral("CBLiFarbe"));
    // Lines have an alpha value besides their colour, so this box opens a dialog that edits both.
    // Colour, alpha and the result flag go back to the box through the references.
    CBLiFarbe->OnBtnClick = [](QObject*, TColor& color, quint8& alpha, bool& changed) {
        changed = TDlgColors::ExecuteAlpha(color, alpha, QApplication::activeWindow());
    };
    // The limits are in millimetres, while the field stores tenths: 0.1 to 5.0 becomes 1 to 50. A
    // thickness of zero cannot be entered here, a distance of zero can.
    FILiDicke = FloatInput(page, QStringLiteral("FILiDicke"), 0.1, 5.0);
    FILiAbstand = FloatInput(page, QStringLiteral("FILiAbstand"), 0, 10.0);
    CBLiEcken = new TEckenBox(page);
    CBLiEcken->setObjectName(QStringLiteral("CBLiEcken"));
    FILiGroesse = FloatInput(page, QStringLiteral("FILiGroesse"), 1.0, 50.0);
    BtnLRHinzufuegen =
        NewDlgButton(page, QStringLiteral("BtnLRHinzufuegen"), QStringLiteral("Linie hinzufügen"));
    BtnLREinfuegen = NewDlgButton(page, QStringLiteral("BtnLREinfuegen"), QStringLiteral("Linie einfügen"));
    BtnLREntfernen = NewDlgButton(page, QStringLiteral("BtnLREntfernen"), QStringLiteral("Linie entfernen"));
    auto* controls = new QGridLayout;
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Farbe:")), 0, 0);
    controls->addWidget(CBLiFarbe, 0, 1);
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Dicke:")), 0, 2);
    controls->addWidget(FILiDicke, 0, 3);
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Abstand:")), 0, 4);
    controls->addWidget(FILiAbstand, 0, 5);
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Ecken:")), 1, 0);
    controls->addWidget(CBLiEcken, 1, 1);
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Größe:")), 1, 2);
    controls->addWidget(FILiGroesse, 1, 3);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DGLinien, 1);
    layout->addLayout(controls);
    layout->addLayout(NewDlgRow({BtnLRHinzufuegen, BtnLREinfuegen, BtnLREntfernen}));
}

void TDlgFeldRahmen::PaintLinienCell(QPainter& painter, const QRect& cell, int row, int column)
{
    // A paint can come when no field is set, or when a line has been taken out of the field and
    // the grid still has its old row count. Such cells are left unpainted.
    if (!FFeld || row >= static_cast<int>(Feld().Linien.size())) {
        return;
    }
    const TRLinienInfo& linie = Feld().Linien[row];
    // The numbers follow the column titles in BuildLinien. A column inserted there shifts each
    // case after it.
    switch (column) {
        case 1:
            MmText(painter, cell, linie.Dicke);
            break;
        case 2:
            DrawFarbStrich(painter, cell, linie.Color, linie.Alpha);
            break;
        case 3:
            MmText(painter, cell, linie.Abstand);
            break;
        case 4: {
            painter.fillRect(cell, Qt::white);
            const int s = cell.height();
            DrawEckenIcon(painter,
                          QRect(cell.left() + (cell.width() - s) / 2 + 1, cell.top() + 1, s - 2, s - 2),
                          linie.Ecken, Qt::black);
            break;
        }
        case 5:
            MmText(painter, cell, linie.EckGroesse);
            break;
        default:
            break;
    }
}

void TDlgFeldRahmen::WireLinien()
{
    // The row is -1 when no cell is current. Moving between columns of the same row needs no
    // reload, and while controls are being loaded the selection must not start another load.
    connect(DGLinien, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!FLoading && row >= 0 && row != FLinie) {
            LoadLinie(row);
        }
    });
    // The two positions are visual ones, before and after the drag. The field's list takes the new
    // order first, because refilling the grid and loading the controls both read from it; the
    // dragged line then becomes the current one.
    connect(DGLinien->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        MoveRow(DGLinien, Feld().Linien, from, to);
        FillLinienGrid();
        LoadLinie(to);
        Changed();
    });
    // Shared path for all edits of the current line: Apply holds the write back while the form is
    // loading, the range check covers a list without that line, and the repaint brings the new
    // value into the grid. The handlers below capture this lambda by value because it ends with
    // WireLinien.
    const auto linie = [this](const std::function<void(TRLinienInfo&)>& change) {
        Apply([this, change](TFeldRahmen& f) {
            if (FLinie < static_cast<int>(f.Linien.size())) {
                change(f.Linien[FLinie]);
            }
        });
        DGLinien->viewport()->update();
    };
    CBLiFarbe->OnChanged = [this, linie](QObject*) {
        linie([this](TRLinienInfo& l) {
            l.Color = CBLiFarbe->InnerColor();
            l.Alpha = CBLiFarbe->InnerAlpha();
        });
    };
    const std::pair<TFloatInput*, int TRLinienInfo::*> inputs[] = {{FILiDicke, &TRLinienInfo::Dicke},
                                                                   {FILiAbstand, &TRLinienInfo::Abstand},
                                                                   {FILiGroesse, &TRLinienInfo::EckGroesse}};
    for (const auto& [input, member] : inputs) {
        input->OnChangeValue = [input, member, linie](QObject*) {
            linie([input, member](TRLinienInfo& l) {
                // Turns millimetres into tenths, so 2.5 is stored as 25. Rounding matters because
                // a product slightly below a whole number would lose a tenth if it were simply cut
                // off.
                l.*member = static_cast<int>(Round(input->GetValue() * 10));
            });
        };
    }
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // LoadLinie can set the box without writing into the line.
    connect(CBLiEcken, &QComboBox::activated, this, [this, linie](int index) {
        const int ecken = CBLiEcken->itemData(index).toInt();
        linie([ecken](TRLinienInfo& l) { l.Ecken = static_cast<quint8>(ecken); });
    });
    connect(BtnLRHinzufuegen, &QPushButton::clicked, this, [this] { AddLinie(false); });
    connect(BtnLREinfuegen, &QPushButton::clicked, this, [this] { AddLinie(true); });
    connect(BtnLREntfernen, &QPushButton::clicked, this, [this] { RemoveLinie(); });
}

// Selects the row FLinie, so callers that add or remove a line have to set FLinie first. Removal
// is offered from two lines on, which keeps the list from becoming empty.
void TDlgFeldRahmen::FillLinienGrid()
{
    const int count = static_cast<int>(Feld().Linien.size());
    FillRows(DGLinien, count, FLinie);
    BtnLREntfernen->setEnabled(count >= 2);
}

// Makes a line the current one and shows its values. FLoading is on meanwhile, so that change
// callbacks set off by the setters do not write rounded or half-loaded values back. A negative
// index becomes 0; for an index past the end the controls keep what they show.
void TDlgFeldRahmen::LoadLinie(int index)
{
    const bool loading = FLoading;
    FLoading = true;
    FLinie = std::max(0, index);
    if (FLinie < static_cast<int>(Feld().Linien.size())) {
        const TRLinienInfo& linie = Feld().Linien[FLinie];
        CBLiFarbe->SetInnerColor(linie.Color);
        CBLiFarbe->SetInnerAlpha(linie.Alpha);
        FILiDicke->SetValue(linie.Dicke / 10.0);
        FILiAbstand->SetValue(linie.Abstand / 10.0);
        FILiGroesse->SetValue(linie.EckGroesse / 10.0);
        // Looks the style up by its data, since the list has an order of its own: style 8 is found
        // at position 4. A style that is not offered gives -1, which leaves the box without a
        // choice.
        CBLiEcken->setCurrentIndex(CBLiEcken->findData(int(linie.Ecken)));
        const QSignalBlocker blocker(DGLinien);
        DGLinien->setCurrentCell(FLinie, 1);
    }
    // Puts back the earlier state instead of false, so that a call from within a larger load does
    // not end the protection for the rest of it.
    FLoading = loading;
}

void TDlgFeldRahmen::AddLinie(bool insert)
{
    TRLinienInfos& linien = Feld().Linien;
    // Inserting goes in front of the current line, adding goes to the end. With three lines and
    // FLinie at 1, the new line gets index 1 or index 3.
    const int index =
        insert ? std::min<int>(FLinie, static_cast<int>(linien.size())) : static_cast<int>(linien.size());
    // The values are given by position and rely on the order in which TRLinienInfo takes them.
    linien.insert(linien.begin() + index, TRLinienInfo{clBlack, 255, 2, 4, 0, 20});
    FLinie = index;
    FillLinienGrid();
    LoadLinie(index);
    Changed();
}

// Removes the current line but never the last one left. The line that moves up becomes current;
// after removing the end of a list of three, FLinie goes from 2 to 1.
void TDlgFeldRahmen::RemoveLinie()
{
    TRLinienInfos& linien = Feld().Linien;
    if (linien.size() < 2) {
        return;
    }
    linien.erase(linien.begin() + FLinie);
    FLinie = std::min<int>(FLinie, static_cast<int>(linien.size()) - 1);
    FillLinienGrid();
    LoadLinie(FLinie);
    Changed();
}

// --- Bands ---

void TDlgFeldRahmen::BuildMuster()
{
    // Built like the line list, but with rows of 31 instead of 21 pixels, because the last column
    // shows a preview of the band's profile.
    QWidget* page = TSRaMuster;
    DGMuster = NewListe(page, QStringLiteral("DGMuster"),
                        {QString(), QStringLiteral("Dicke"), QStringLiteral("Farbe"),
                         QStringLiteral("Abstand"), QStringLiteral("Muster")},
                        {50, 58, 70, 58, 100}, 31);
    DGMuster->verticalHeader()->setFixedWidth(50);
    DGMuster->setColumnHidden(0, true);
    DGMuster->setItemDelegate(new TZellenMaler(
        DGMuster,
        [this](QPainter& p, const QRect& r, int row, int col) { PaintMusterCell(p, r, row, col); }));
    // Choosing a plain colour switches the gradient off but leaves its colours in the band, so the
    // gradient dialog starts from them when it is opened again.
    CBMuFarbe = NewDlgColorBox(page, QStringLiteral("CBMuFarbe"), [this](TColor color) {
        Apply([this, color](TFeldRahmen& f) {
            if (FBand < static_cast<int>(f.Muster.size())) {
                f.Muster[FBand].Farbe = color;
                f.Muster[FBand].Verlauf = false;
            }
        });
        DGMuster->viewport()->update();
    });
    BtnMRFarbe = NewDlgButton(page, QStringLiteral("BtnMRFarbe"), QStringLiteral("Farbverlauf"));
    BtnMRMuster = NewDlgButton(page, QStringLiteral("BtnMRMuster"), QStringLiteral("Muster ändern"));
    FIMuDicke = FloatInput(page, QStringLiteral("FIMuDicke"), 0.1, 2.0);
    FIMuAbstand = FloatInput(page, QStringLiteral("FIMuAbstand"), 0, 10.0);
    BtnMRHinzufuegen =
        NewDlgButton(page, QStringLiteral("BtnMRHinzufuegen"), QStringLiteral("Linie hinzufügen"));
    BtnMREinfuegen = NewDlgButton(page, QStringLiteral("BtnMREinfuegen"), QStringLiteral("Linie einfügen"));
    BtnMREntfernen = NewDlgButton(page, QStringLiteral("BtnMREntfernen"), QStringLiteral("Linie entfernen"));
    auto* controls = new QGridLayout;
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Farbe:")), 0, 0);
    controls->addWidget(CBMuFarbe, 0, 1);
    controls->addWidget(BtnMRFarbe, 0, 2);
    controls->addWidget(BtnMRMuster, 0, 3);
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Dicke:")), 1, 0);
    controls->addWidget(FIMuDicke, 1, 1);
    controls->addWidget(NewDlgLabel(page, QStringLiteral("Abstand:")), 1, 2);
    controls->addWidget(FIMuAbstand, 1, 3);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DGMuster, 1);
    layout->addLayout(controls);
    layout->addLayout(NewDlgRow({BtnMRHinzufuegen, BtnMREinfuegen, BtnMREntfernen}));
}

void TDlgFeldRahmen::PaintMusterCell(QPainter& painter, const QRect& cell, int row, int column)
{
    if (!FFeld || row >= static_cast<int>(Feld().Muster.size())) {
        return;
    }
    const TRMusterInfo& band = Feld().Muster[row];
    switch (column) {
        case 1:
            MmText(painter, cell, band.Dicke);
            break;
        case 2:
            // One column shows either kind of colouring. Bands have no alpha of their own, so a
            // plain colour is drawn with full opacity.
            if (band.Verlauf) {
                DrawVerlaufSchritte(painter, cell, VerlaufFarben(band), 1);
            } else {
                DrawFarbStrich(painter, cell, band.Farbe, 255);
            }
            break;
        case 3:
            MmText(painter, cell, band.Abstand);
            break;
        case 4: {
            // The preview is made for exactly the area left inside a 4 pixel margin: a cell of 100
            // by 31 gives an image of 92 by 23. FCanvas is used without a check and must exist
            // before the first band is painted.
            const QRect ziel = cell.adjusted(4, 4, -4, -4);
            painter.fillRect(cell, Qt::white);
            painter.drawImage(ziel.topLeft(), MusterVorschau(*FCanvas, band, ziel.size()));
            break;
        }
        default:
            break;
    }
}

void TDlgFeldRahmen::WireMuster()
{
    connect(DGMuster, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!FLoading && row >= 0 && row != FBand) {
            LoadBand(row);
        }
    });
    // Same order as for the lines: list, grid, controls, and only then the report of the change.
    connect(DGMuster->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        MoveRow(DGMuster, Feld().Muster, from, to);
        FillMusterGrid();
        LoadBand(to);
        Changed();
    });
    const std::pair<TFloatInput*, int TRMusterInfo::*> inputs[] = {{FIMuDicke, &TRMusterInfo::Dicke},
                                                                   {FIMuAbstand, &TRMusterInfo::Abstand}};
    for (const auto& [input, member] : inputs) {
        input->OnChangeValue = [this, input, member](QObject*) {
            Apply([this, input, member](TFeldRahmen& f) {
                if (FBand < static_cast<int>(f.Muster.size())) {
                    f.Muster[FBand].*member = static_cast<int>(Round(input->GetValue() * 10));
                }
            });
            DGMuster->viewport()->update();
        };
    }
    connect(BtnMRFarbe, &QPushButton::clicked, this, [this] {
        if (FBand >= static_cast<int>(Feld().Muster.size())) {
            return;
        }
        TRMusterInfo& band = Feld().Muster[FBand];
        // The dialog works directly on the members of the band in the field, so this does not go
        // through Apply. Only a confirmed dialog makes the gradient the active colouring.
        if (TDlgFarbenMuster::Execute(band.Farben, band.FarbAbstand, band.Oszillierend)) {
            band.Verlauf = true;
            DGMuster->viewport()->update();
            Changed();
        }
    });
    connect(BtnMRMuster, &QPushButton::clicked, this, [this] {
        // The range check has to come first, because the second operand already accesses the band
        // at FBand.
        if (FBand < static_cast<int>(Feld().Muster.size()) &&
            TDlgRahmenMuster::Execute(Feld().Muster[FBand])) {
            DGMuster->viewport()->update();
            Changed();
        }
    });
    connect(BtnMRHinzufuegen, &QPushButton::clicked, this, [this] { AddBand(false); });
    connect(BtnMREinfuegen, &QPushButton::clicked, this, [this] { AddBand(true); });
    connect(BtnMREntfernen, &QPushButton::clicked, this, [this] { RemoveBand(); });
}

void TDlgFeldRahmen::FillMusterGrid()
{
    const int count = static_cast<int>(Feld().Muster.size());
    FillRows(DGMuster, count, FBand);
    BtnMREntfernen->setEnabled(count >= 2);
}

// Counterpart of LoadLinie for bands, with the same protection through FLoading. The colour box
// gets the plain colour even when the band is drawn with a gradient.
void TDlgFeldRahmen::LoadBand(int index)
{
    const bool loading = FLoading;
    FLoading = true;
    FBand = std::max(0, index);
    if (FBand < static_cast<int>(Feld().Muster.size())) {
        const TRMusterInfo& band = Feld().Muster[FBand];
        CBMuFarbe->SetInnerColor(band.Farbe);
        FIMuDicke->SetValue(band.Dicke / 10.0);
        FIMuAbstand->SetValue(band.Abstand / 10.0);
        const QSignalBlocker blocker(DGMuster);
        DGMuster->setCurrentCell(FBand, 1);
    }
    FLoading = loading;
}

// Works like AddLinie, but a new band starts with the default values of TRMusterInfo.
void TDlgFeldRahmen::AddBand(bool insert)
{
    TRMusterInfos& muster = Feld().Muster;
    const int index =
        insert ? std::min<int>(FBand, static_cast<int>(muster.size())) : static_cast<int>(muster.size());
    muster.insert(muster.begin() + index, TRMusterInfo{});
    FBand = index;
    FillMusterGrid();
    LoadBand(index);
    Changed();
}

// Keeps at least one band, and keeps FBand on an existing one: it stays at the same index or steps
// back when the last band was removed.
void TDlgFeldRahmen::RemoveBand()
{
    TRMusterInfos& muster = Feld().Muster;
    if (muster.size() < 2) {
        return;
    }
    muster.erase(muster.begin() + FBand);
    FBand = std::min<int>(FBand, static_cast<int>(muster.size()) - 1);
    FillMusterGrid();
    LoadBand(FBand);
    Changed();
}
