/*
 * Runs the modal editor for the entry list of a TFeldSammel, with one table row per entry for its
 * data source, text styles, caption, separator and maximum width. The table is the working state:
 * cell text is what the user sees, while Qt::UserRole holds the ids, style codes and widths that
 * WriteBack turns into entries again. Edits go straight into the field and may repaint the
 * preview, so Execute restores a copy taken at load unless the dialog ends with mrYes. The table
 * keeps at least one row; an empty list is one blank row in a disabled table. Load has to run
 * before editing, since it sets the field and preview pointers.
 */
#include "dialogs/DlgFeldSInhalte.h"

#include "dialogs/FeldDialoge.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "media/OptionInfos.h"
#include "model/FeldSammel.h"
#include "platform/rtl/CodePage.h"
#include "resources/help/HelpContexts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Where the dialog was closed last, for the run (Left 0: not yet closed).
int gLeft = 0;
int gTop = 0;

// The order is shared with the header labels and the widths array in the constructor, so a new
// column has to be added in all three places, before colCount.
enum : int { colDaten, colDatenAttr, colBeschr, colBeschrAttr, colTrenner, colBreite, colCount };

// The position in this list is the style code stored in an entry: 0 is "Vorgabe", 2 is "Fett", 4
// is "Fett/Kursiv". CBAttr is filled from it and its index is saved as the code, so reordering the
// names would change the meaning of stored fields.
const QStringList& AttrNamen()
{
    static const QStringList names{QStringLiteral("Vorgabe"), QStringLiteral("Normal"),
                                   QStringLiteral("Fett"), QStringLiteral("Kursiv"),
                                   QStringLiteral("Fett/Kursiv")};
    return names;
}

// The separators offered, as Windows-1252 codes.
constexpr int TrennCodes[] = {32,  44,  59,  58,  42,  43,  45,  47,  124, 166, 126, 35,  108, 110, 111, 115,
                              116, 117, 118, 119, 122, 167, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178,
                              179, 180, 181, 220, 182, 234, 180, 129, 130, 131, 132, 133, 134, 135, 136, 137};

// Converts one code to the Unicode text kept in the cells, so that CellSelected can find a cell's
// separator in CBTrenner by comparing text.
QString TrennText(int code)
{
    return AnsiToUnicode(QByteArray(1, static_cast<char>(code)));
}

const QString& KeineAngabe()
{
    static const QString text = QStringLiteral("<Keine Angabe>");
    return text;
}

// One item of a standard set: id, caption, caption style, value style, separator.
struct TStandardInfo {
    int Id;
    const char* Beschriftung;
    // Both styles are indexes into AttrNamen. The caption style comes first here, whereas the
    // table shows the value style first.
    int BeschrAttr;
    int DatenAttr;
    // UTF-8 text, decoded with fromUtf8 in AddStandard; reading it as Windows-1252 would turn the
    // two bytes of "¶" into two characters.
    const char* Trenner;
};

// Common start of both standard sets. Its second entry, for example, gives a bold caption "O: "
// (2), an italic value (3) and a "¶" separator.
constexpr TStandardInfo StandardAnfang[] = {
    {0xF201, "", 0, 0, "¶"}, {0xF302, "O: ", 2, 3, "¶"},   {0xF305, "", 0, 0, " "},
    {0xF306, "", 0, 0, ";"}, {0xF307, "Min: ", 0, 0, ";"}, {0xF308, "", 0, 0, ";"},
    {0xF304, "", 0, 0, "¶"}, {0xF311, "R: ", 2, 0, ";"},
};
constexpr TStandardInfo StandardFilm[] = {
    {0xF312, "M: ", 2, 0, "¶"}, {0xF313, "D: ", 2, 0, "¶"}, {0xF309, "FSK: ", 2, 0, ";"}};
constexpr TStandardInfo StandardSerien[] = {{0xF314, "S: ", 2, 0, "¶"},
                                            {0xF315, "G: ", 2, 0, "¶"},
                                            {0xF30A, "Staffel: ", 0, 0, ","},
                                            {0xF30B, "Folge: ", 0, 0, " "}};
constexpr int StandardBildSymbole[] = {0xF212, 0xF214, 0xF216};
constexpr int StandardTonSymbole[] = {0xF222, 0xF224, 0xF226};

// The symbols of the connected ZFL database's extra options of a kind, those it names.
QList<int> ZflSymbole(TOptionArt art)
{
    QList<int> ids;
    const TVerbindungen& verbindung = MediaContext().Verbindung;
    if (!verbindung.gZFLVorhanden) {
        return ids;
    }
    // Options are numbered from 1. One that needs ZFL5 is left out unless ZFL5 is active, and an
    // option without a name is skipped because the database does not use it.
    for (int n = 1; n <= ExtraOptCount(art); ++n) {
        if ((!ExtraOptNeedsZfl5(art, n) || verbindung.gZFL5Aktiv) &&
            !MediaContext().ZflOptionen.Name(art, n).isEmpty()) {
            // The symbol's id is taken as the one directly after the option's text id.
            ids.append(ExtraOptTextId(art, n) + 1);
        }
    }
    return ids;
}

}  // namespace

// Chooses font, text and size for showing a separator. An empty face means the caller keeps its
// own font. Only the first character decides, and the stored separator is not changed, just its
// display.
TTrennerGlyph TrennerGlyph(const QString& trenner, bool inList)
{
    const QByteArray ansi = UnicodeToAnsi(trenner.left(1));
    // The cast to quint8 matters where char is signed: "¶" is byte 182 and would otherwise come
    // out as -74 and miss the comparison below. Empty text gives code 0.
    int code = ansi.isEmpty() ? 0 : static_cast<quint8>(ansi[0]);
    QString text = trenner;
    // The paragraph sign is stored as 182 but displayed through code 195, so both the code and the
    // text are replaced before the symbol test.
    if (code == 182) {
        code = 195;
        text = TrennText(195);
    }
    if (IsSammelSymbolCode(code)) {
        const TSymbolText symbol = MapSymbolFont(QStringLiteral("Wingdings"), text);
        return {symbol.Face, symbol.Text, 12};
    }
    return {QString(), text, inList ? 12 : 10};
}

namespace {

// Draws the separators of the table's column and of the separator list.
class TTrennerDelegate : public QStyledItemDelegate {
public:
    TTrennerDelegate(QObject* parent, bool inList) : QStyledItemDelegate(parent), FInList(inList) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // With the text cleared, the style draws just the background, selection and focus; the
        // glyph follows in its own font. Leaving the text in would draw the separator twice.
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const TTrennerGlyph glyph = TrennerGlyph(index.data().toString(), FInList);
        QFont font = option.font;
        if (!glyph.Face.isEmpty()) {
            font.setFamily(glyph.Face);
        }
        font.setPointSize(glyph.Points);
        painter->save();
        painter->setFont(font);
        // The pen is set by hand because the style no longer draws the text, and a selected row
        // needs the highlight colour to stay readable.
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, glyph.Text);
        painter->restore();
    }

private:
    bool FInList;
};

TImgButton* NewButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    return button;
}

// Builds a yes/no question that is kept for the dialog's lifetime and can be run repeatedly;
// callers go on only when it returns mrYes.
TExtDialog* NewFrage(QWidget* owner, const QString& title, const QStringList& lines)
{
    auto* dialog = new TExtDialog(owner);
    dialog->Title = title;
    dialog->Info = lines;
    dialog->DialogType = mtConfirmation;
    dialog->SetBtnSystem((1u << mbYes) | (1u << mbNo));
    dialog->Position = poActiveCenter;
    return dialog;
}

}  // namespace

TDlgFeldSInhalte::TDlgFeldSInhalte()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FKopie(std::make_unique<TFeldSammel>(nullptr, 0, 0, nullptr))
{
    setObjectName(QStringLiteral("DlgFeldSInhalte"));
    setWindowTitle(QStringLiteral("Inhalte des Sammel-Feldes:"));
    SetHelpContext(*this, HelpSammelInhalte);
    SGInfos = new QTableWidget(1, colCount, this);
    SGInfos->setObjectName(QStringLiteral("SGInfos"));
    SGInfos->setHorizontalHeaderLabels({QStringLiteral("Daten-Quelle"), QStringLiteral("D.-Attr."),
                                        QStringLiteral("Beschriftung"), QStringLiteral("B.-Attr."),
                                        QStringLiteral("Tr."), QStringLiteral("Max. Breite")});
    // A disabled header cannot be dragged, so the column widths stay fixed and an editor lying
    // over a cell keeps fitting it.
    SGInfos->horizontalHeader()->setEnabled(false);
    SGInfos->verticalHeader()->hide();
    SGInfos->verticalHeader()->setDefaultSectionSize(22);
    const int widths[] = {137, 65, 99, 65, 39, 99};
    for (int c = 0; c < colCount; ++c) {
        SGInfos->setColumnWidth(c, widths[c]);
    }
    SGInfos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells do not open for editing by themselves. CellSelected opens the caption cell explicitly,
    // and the other columns are edited through the combo boxes.
    SGInfos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGInfos->setContextMenuPolicy(Qt::CustomContextMenu);

    // The editors are children of the viewport because visualItemRect returns viewport
    // coordinates, which PlaceEditor can then use as geometry unchanged.
    CBDatenQuelle = new QComboBox(SGInfos->viewport());
    CBDatenQuelle->setObjectName(QStringLiteral("CBDatenQuelle"));
    CBAttr = new QComboBox(SGInfos->viewport());
    CBAttr->setObjectName(QStringLiteral("CBAttr"));
    CBAttr->addItems(AttrNamen());
    CBTrenner = new QComboBox(SGInfos->viewport());
    CBTrenner->setObjectName(QStringLiteral("CBTrenner"));
    for (const int code : TrennCodes) {
        CBTrenner->addItem(TrennText(code));
    }
    // Views do not take ownership of a delegate, so each one gets a parent that deletes it. The
    // flag selects the larger size for the drop-down list.
    CBTrenner->setItemDelegate(new TTrennerDelegate(CBTrenner, true));
    SGInfos->setItemDelegateForColumn(colTrenner, new TTrennerDelegate(SGInfos, false));
    CBBreite = new QComboBox(SGInfos->viewport());
    CBBreite->setObjectName(QStringLiteral("CBBreite"));
    CBBreite->setEditable(true);
    CBBreite->addItem(QStringLiteral("Automatisch"));
    // Child widgets appear together with their parent unless hidden explicitly, so the editors
    // stay hidden until a cell is selected.
    for (QWidget* editor : {static_cast<QWidget*>(CBDatenQuelle), static_cast<QWidget*>(CBAttr),
                            static_cast<QWidget*>(CBTrenner), static_cast<QWidget*>(CBBreite)}) {
        editor->hide();
    }

    BtnInfoNeu = NewButton(this, QStringLiteral("BtnInfoNeu"), QStringLiteral("Einzel-Info hinzufügen"));
    BtnInfosLoeschen =
        NewButton(this, QStringLiteral("BtnInfosLoeschen"), QStringLiteral("Markiertes Info entfernen"));
    BtnInfosLeeren =
        NewButton(this, QStringLiteral("BtnInfosLeeren"), QStringLiteral("Alle Infos entfernen"));
    BtnInfosFilm = NewButton(this, QStringLiteral("BtnInfosFilm"), QStringLiteral("Standard: Film-Infos"));
    BtnInfosSerien =
        NewButton(this, QStringLiteral("BtnInfosSerien"), QStringLiteral("Standard: Serien-Infos"));
    BtnVorschau = NewButton(this, QStringLiteral("BtnVorschau"), QStringLiteral("Vor&schau"));
    BtnUebernehmen = NewButton(this, QStringLiteral("BtnUebernehmen"), QStringLiteral("&Übernehmen"));
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = NewButton(this, QStringLiteral("BtnVerwerfen"), QStringLiteral("&Verwerfen"));
    BtnHilfe = NewButton(this, QStringLiteral("BtnHilfe"), QStringLiteral("&Hilfe"));
    // The "%s" line receives the text that InfoLoeschen passes to ExecuteFmt.
    DlgInfoLoeschen = NewFrage(this, QStringLiteral("Entfernen?"),
                               {QStringLiteral("Soll das markierte Einzel-Info"), QStringLiteral("\"%s\""),
                                QStringLiteral("wirklich entfernt werden?")});
    DlgInfosLeeren = NewFrage(this, QStringLiteral("Leeren?"),
                              {QStringLiteral("Sollen wirklich alle in der Liste vorhandenen"),
                               QStringLiteral("Einzel-Infos entfernt werden?")});

    PMDaten = new QMenu(this);
    PMDaten->setObjectName(QStringLiteral("PMDaten"));
    const auto item = [this](const char* name, const QString& caption, auto handler) {
        QAction* action = PMDaten->addAction(caption);
        // ShowMenu looks the actions up by these object names and uses the result without a null
        // test, so a name changed here has to be changed there too.
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("MI_InfoInsert", QStringLiteral("Einzel-Info einfügen"), [this] { InfoNeu(true); });
    item("MI_InfoAppend", QStringLiteral("Einzel-Info hinzufügen"), [this] { InfoNeu(false); });
    PMDaten->addSeparator();
    item("MI_InfoMoveUp", QStringLiteral("Info nach oben verschieben"),
         [this] { MoveRow(SGInfos->currentRow() - 1); });
    item("MI_InfoMoveDown", QStringLiteral("Info nach unten verschieben"),
         [this] { MoveRow(SGInfos->currentRow() + 1); });
    PMDaten->addSeparator();
    item("MI_InfoBegin", QStringLiteral("Info an den Anfang schieben"), [this] { MoveRow(0); });
    item("MI_InfoEnd", QStringLiteral("Info an das Ende schieben"),
         [this] { MoveRow(SGInfos->rowCount() - 1); });
    PMDaten->addSeparator();
    item("MI_InfoDelete", QStringLiteral("Info entfernen"), [this] { InfoLoeschen(); });

    auto* links = new QVBoxLayout;
    for (TImgButton* button : {BtnInfoNeu, BtnInfosLoeschen, BtnInfosLeeren, BtnInfosFilm, BtnInfosSerien}) {
        links->addWidget(button);
    }
    links->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    for (TImgButton* button : {BtnVorschau, BtnUebernehmen, BtnVerwerfen, BtnHilfe}) {
        unten->addWidget(button);
    }
    auto* grid = new QGridLayout(this);
    grid->addLayout(links, 0, 0);
    grid->addWidget(SGInfos, 0, 1);
    grid->addLayout(unten, 1, 0, 1, 2);
    resize(720, 360);

    connect(SGInfos, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { CellSelected(row, column); });
    connect(SGInfos, &QTableWidget::cellChanged, this, [this](int, int column) {
        // Just the caption is written back from here, because it is typed directly into its cell.
        // Changes in the other columns come from handlers that call ListChanged themselves, and
        // FLoading keeps rows filled by code from triggering a write.
        if (!FLoading && column == colBeschr) {
            WriteBack();
            Refresh(DlgAutoUpdate());
        }
    });
    connect(SGInfos, &QWidget::customContextMenuRequested, this, &TDlgFeldSInhalte::ShowMenu);
    // The editor laid over the grid follows its cell while the grid scrolls.
    connect(SGInfos->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // An editor that was scrolled out of view has been hidden and is not brought back by
        // scrolling; selecting a cell shows it again.
        if (FEditor && FEditor->isVisible()) {
            PlaceEditor();
        }
    });
    // An editor that loses the focus hides itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        for (QComboBox* editor : {CBDatenQuelle, CBAttr, CBTrenner, CBBreite}) {
            const bool wasIn = old && (old == editor || editor->isAncestorOf(old));
            const bool staysIn =
                now && (now == editor || editor->isAncestorOf(now) || now->window() != window());
            if (wasIn && !staysIn) {
                editor->hide();
            }
        }
    });
    // The activated signal comes from user choices only. CellSelected can therefore preset the
    // combo boxes with setCurrentIndex without writing anything into the cells.
    connect(CBDatenQuelle, &QComboBox::activated, this, [this](int index) {
        SetDatenQuelle(SGInfos->currentRow(), CBDatenQuelle->itemData(index).toInt());
        ListChanged();
    });
    connect(CBAttr, &QComboBox::activated, this, [this](int index) {
        SetAttr(SGInfos->currentRow(), SGInfos->currentColumn(), index);
        ListChanged();
    });
    connect(CBTrenner, &QComboBox::activated, this, [this](int index) {
        SGInfos->item(SGInfos->currentRow(), colTrenner)->setText(CBTrenner->itemText(index));
        ListChanged();
    });
    connect(CBBreite, &QComboBox::activated, this, [this](int index) {
        // Only "Automatisch" is handled here. An editable combo box can add typed text as a
        // further item on Return and activate it, but textEdited has already stored that width.
        if (index == 0) {
            SetBreite(SGInfos->currentRow(), 0, QStringLiteral("Automatisch"));
            ListChanged();
        }
    });
    connect(CBBreite->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int mm = text.trimmed().toInt(&ok);
        // Widths are kept in tenths of a millimetre: typing 35 stores 350 and shows "35 mm". Text
        // that is not a whole number stores 0, the value for automatic width.
        SetBreite(SGInfos->currentRow(), ok ? mm * 10 : 0, text + QStringLiteral(" mm"));
        ListChanged();
    });
    connect(BtnInfoNeu, &QAbstractButton::clicked, this, [this] { InfoNeu(false); });
    connect(BtnInfosLoeschen, &QAbstractButton::clicked, this, &TDlgFeldSInhalte::InfoLoeschen);
    connect(BtnInfosLeeren, &QAbstractButton::clicked, this, &TDlgFeldSInhalte::InfosLeeren);
    connect(BtnInfosFilm, &QAbstractButton::clicked, this, [this] { AddStandard(false); });
    connect(BtnInfosSerien, &QAbstractButton::clicked, this, [this] { AddStandard(true); });
    connect(BtnVorschau, &QAbstractButton::clicked, this, [this] { Refresh(true); });
    connect(BtnUebernehmen, &QAbstractButton::clicked, this, [this] { done(mrYes); });
    connect(BtnVerwerfen, &QAbstractButton::clicked, this, [this] { done(mrNo); });
    connect(BtnHilfe, &QAbstractButton::clicked, this, [] { ApplicationHelpContext(HelpSammelInhalte); });
}

// Defined here, where the complete TFeldSammel type is included, because deleting FKopie needs it.
TDlgFeldSInhalte::~TDlgFeldSInhalte() = default;

// Returns true if the user accepted the changes. The position is remembered on either way out, so
// the next call opens the dialog where it was closed.
bool TDlgFeldSInhalte::Execute(TFeldSammel& feld, TPreview& preview)
{
    TDlgFeldSInhalte form;
    if (gLeft > 0) {
        form.move(gLeft, gTop);
    } else {
        CenterFormOnMainForm(form);
    }
    form.Load(feld, preview);
    const int result = RunModal(form);
    // Any result but mrYes counts as discarding, including closing the window. The field already
    // holds the edits by then, so it is reset from the copy and the preview repainted.
    if (result != mrYes) {
        feld.Assign(*form.FKopie);
        preview.update();
    }
    gLeft = form.pos().x();
    gTop = form.pos().y();
    return result == mrYes;
}

// Fills the source list and the table from the field. The copy has to be taken before ListChanged
// at the end, since that call already rewrites the field from the table.
void TDlgFeldSInhalte::Load(TFeldSammel& feld, TPreview& preview)
{
    const TVerbindungen& verbindung = MediaContext().Verbindung;
    QList<TDataID*> items;
    FillDataIDList(items, dgAufnahme, true, true, verbindung.gZFLVorhanden, verbindung.gZMDVorhanden);
    std::sort(items.begin(), items.end(),
              [](const TDataID* a, const TDataID* b) { return a->Name < b->Name; });
    for (const TDataID* item : items) {
        CBDatenQuelle->addItem(item->Name, item->Id);
    }
    FFeld = &feld;
    FKopie->Assign(feld);
    FPreview = &preview;
    // With automatic updates on, the preview is repainted after each change and the button has no
    // use.
    BtnVorschau->setEnabled(!DlgAutoUpdate());
    FLoading = true;
    SGInfos->setRowCount(std::max<int>(1, static_cast<int>(feld.Infos.size())));
    for (int row = 0; row < SGInfos->rowCount(); ++row) {
        FillRow(row, row < static_cast<int>(feld.Infos.size()) ? feld.Infos[row].get() : nullptr);
    }
    FLoading = false;
    // Has to come before setCurrentCell, because CellSelected shows an editor only while the table
    // is enabled.
    SGInfos->setEnabled(!feld.Infos.empty());
    BtnInfosSerien->setEnabled(verbindung.gZFLVorhanden);
    SGInfos->setCurrentCell(0, 0);
    ListChanged();
}

// Writes one entry into a row, creating missing cells first; a null info gives a blank row with id
// 0, default styles, a space as separator and automatic width.
void TDlgFeldSInhalte::FillRow(int row, const TSammelInfo* info)
{
    // The old value is saved and put back because Load holds the flag over all its rows. Without
    // the flag, setting the first caption would start WriteBack, which clears the entries still
    // being read and reaches into rows that have no cells yet.
    const bool loading = FLoading;
    FLoading = true;
    for (int c = 0; c < colCount; ++c) {
        if (!SGInfos->item(row, c)) {
            SGInfos->setItem(row, c, new QTableWidgetItem);
        }
    }
    SetDatenQuelle(row, info ? info->DatenIDNr : 0);
    SetAttr(row, colDatenAttr, info ? info->DatenAttr : 0);
    SGInfos->item(row, colBeschr)->setText(info ? info->Beschriftung : QString());
    SGInfos->item(row, colBeschr)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    SetAttr(row, colBeschrAttr, info ? info->BeschrAttr : 0);
    SGInfos->item(row, colTrenner)->setText(info ? info->TrennZeichen : QStringLiteral(" "));
    const int breite = info ? info->MaxBreite : 0;
    SetBreite(
        row, breite,
        breite > 0 ? QString::number(breite / 10) + QStringLiteral(" mm") : QStringLiteral("Automatisch"));
    FLoading = loading;
}

// Id 0: no data item; an id the catalogue lacks is kept and shown as missing.
void TDlgFeldSInhalte::SetDatenQuelle(int row, int id)
{
    QTableWidgetItem* cell = SGInfos->item(row, colDaten);
    // The id is stored even if the catalogue does not know it, so WriteBack saves it again
    // unchanged instead of losing the entry.
    cell->setData(Qt::UserRole, id);
    const TDataID* item = id != 0 ? FindDataID(id) : nullptr;
    const TDataID* missing = MediaContext().Katalog.gDataIDKeineAufn;
    cell->setText(item ? item->Name : id != 0 && missing ? missing->Name : KeineAngabe());
}

void TDlgFeldSInhalte::SetAttr(int row, int column, int code)
{
    // An unknown code is shown as "Vorgabe" but kept in the cell: a 7 read from the field is
    // displayed as index 0 and still written back as 7.
    const int shown = code >= 0 && code < AttrNamen().size() ? code : 0;
    SGInfos->item(row, column)->setText(AttrNamen()[shown]);
    SGInfos->item(row, column)->setData(Qt::UserRole, code);
}

// Text and value are separate, so rounding affects the display alone: a width of 355 is shown as
// "35 mm" by FillRow and saved again as 355 if left untouched.
void TDlgFeldSInhalte::SetBreite(int row, int breite, const QString& text)
{
    SGInfos->item(row, colBreite)->setText(text);
    SGInfos->item(row, colBreite)->setData(Qt::UserRole, breite);
}

// Null stands for the caption column, which is edited in the cell itself; callers therefore test
// FEditor before using it.
QWidget* TDlgFeldSInhalte::EditorOf(int column) const
{
    switch (column) {
        case colDaten:
            return CBDatenQuelle;
        case colDatenAttr:
        case colBeschrAttr:
            return CBAttr;
        case colTrenner:
            return CBTrenner;
        case colBreite:
            return CBBreite;
        default:
            return nullptr;
    }
}

// Presets and shows the editor for the newly selected cell and hides the others. It runs on every
// change of the current cell, and InfoNeu also calls it directly.
void TDlgFeldSInhalte::CellSelected(int row, int column)
{
    // Rows just inserted have no cells until they are filled, and the current cell can change in
    // between; such calls are ignored.
    if (row < 0 || column < 0 || !SGInfos->item(row, column)) {
        return;
    }
    FEditor = EditorOf(column);
    for (QWidget* editor : {static_cast<QWidget*>(CBDatenQuelle), static_cast<QWidget*>(CBAttr),
                            static_cast<QWidget*>(CBTrenner), static_cast<QWidget*>(CBBreite)}) {
        editor->setVisible(editor == FEditor && SGInfos->isEnabled());
    }
    if (column == colBeschr) {
        SGInfos->editItem(SGInfos->item(row, column));
        return;
    }
    const QTableWidgetItem* cell = SGInfos->item(row, column);
    if (column == colDaten) {
        // An id that is not in the list gives index -1, which leaves the combo box without a
        // selection rather than showing a wrong source.
        CBDatenQuelle->setCurrentIndex(CBDatenQuelle->findData(cell->data(Qt::UserRole)));
    } else if (column == colDatenAttr || column == colBeschrAttr) {
        CBAttr->setCurrentIndex(cell->data(Qt::UserRole).toInt());
    } else if (column == colTrenner) {
        CBTrenner->setCurrentIndex(CBTrenner->findText(cell->text()));
    } else if (column == colBreite) {
        const int breite = cell->data(Qt::UserRole).toInt();
        if (breite > 0) {
            CBBreite->setEditText(QString::number(breite / 10));
        } else {
            CBBreite->setCurrentIndex(0);
        }
    }
    PlaceEditor();
}

// Lays the editor exactly over the current cell and gives it the focus, or hides it once the cell
// has left the visible area.
void TDlgFeldSInhalte::PlaceEditor()
{
    if (!FEditor || !SGInfos->isEnabled()) {
        return;
    }
    const QTableWidgetItem* cell = SGInfos->item(SGInfos->currentRow(), SGInfos->currentColumn());
    if (!cell) {
        return;
    }
    const QRect r = SGInfos->visualItemRect(cell);
    if (!SGInfos->viewport()->rect().intersects(r)) {
        FEditor->hide();
        return;
    }
    FEditor->setGeometry(r);
    FEditor->show();
    FEditor->setFocus();
}

// Rebuilds the field's whole list from the table, in row order.
void TDlgFeldSInhalte::WriteBack()
{
    FFeld->ClearInfos();
    for (int row = 0; row < SGInfos->rowCount(); ++row) {
        const int id = SGInfos->item(row, colDaten)->data(Qt::UserRole).toInt();
        // Rows without a source are not saved, so an entry's index in the field can be lower than
        // its row: with rows of ids 0, 5 and 7, the field gets two entries and row 1 becomes entry
        // 0.
        if (id == 0) {
            continue;
        }
        TSammelInfo info;
        // Null if the catalogue lacks the id; the number in the next field still identifies the
        // source.
        info.DatenID = FindDataID(id);
        info.DatenIDNr = id;
        info.DatenAttr = SGInfos->item(row, colDatenAttr)->data(Qt::UserRole).toInt();
        info.Beschriftung = SGInfos->item(row, colBeschr)->text();
        info.BeschrAttr = SGInfos->item(row, colBeschrAttr)->data(Qt::UserRole).toInt();
        info.TrennZeichen = SGInfos->item(row, colTrenner)->text();
        info.MaxBreite = SGInfos->item(row, colBreite)->data(Qt::UserRole).toInt();
        FFeld->AddInfoCopy(info);
    }
}

void TDlgFeldSInhalte::Refresh(bool repaint)
{
    if (repaint && FPreview) {
        FPreview->update();
    }
}

// Closing step of nearly every edit: matches the remove buttons to the table's state, saves the
// rows and repaints if automatic updates are on.
void TDlgFeldSInhalte::ListChanged()
{
    BtnInfosLoeschen->setEnabled(SGInfos->isEnabled());
    BtnInfosLeeren->setEnabled(SGInfos->isEnabled());
    WriteBack();
    Refresh(DlgAutoUpdate());
}

void TDlgFeldSInhalte::InfoNeu(bool insert)
{
    int row = 0;
    if (!SGInfos->isEnabled()) {
        SGInfos->setEnabled(true);
    } else if (insert) {
        row = std::max(SGInfos->currentRow(), 0);
        SGInfos->insertRow(row);
    } else {
        row = SGInfos->rowCount();
        SGInfos->insertRow(row);
    }
    FillRow(row, nullptr);
    SGInfos->scrollToItem(SGInfos->item(row, colDaten));
    SGInfos->setCurrentCell(row, colDaten);
    // Called directly because the new row may already be the current cell, as when the blank row
    // is enabled; Qt then sends no change signal and no editor would appear.
    CellSelected(row, colDaten);
    ListChanged();
}

void TDlgFeldSInhalte::InfoLoeschen()
{
    const int row = SGInfos->currentRow();
    const QTableWidgetItem* cell = SGInfos->currentItem();
    if (row < 0 || DlgInfoLoeschen->ExecuteFmt({cell ? cell->text() : QString()}) != mrYes) {
        return;
    }
    // The last row is blanked and the table disabled rather than removed, which keeps the state
    // that stands for an empty list. WriteBack skips the blank row, so the field ends up empty.
    if (SGInfos->rowCount() == 1) {
        SGInfos->setEnabled(false);
        FillRow(0, nullptr);
        SGInfos->setCurrentCell(0, colDaten);
        // The current cell may not have changed, in which case CellSelected has not run and an
        // open editor would stay over the disabled table.
        if (FEditor) {
            FEditor->hide();
        }
    } else {
        SGInfos->removeRow(row);
    }
    ListChanged();
}

void TDlgFeldSInhalte::InfosLeeren()
{
    if (DlgInfosLeeren->Execute() != mrYes) {
        return;
    }
    // Disabled before the selection moves, so that CellSelected does not show an editor for the
    // blank row.
    SGInfos->setEnabled(false);
    SGInfos->setRowCount(1);
    FillRow(0, nullptr);
    SGInfos->setCurrentCell(0, colDaten);
    if (FEditor) {
        FEditor->hide();
    }
    ListChanged();
}

// Moves the current row to index to; a target outside the table or equal to the current row does
// nothing, so the menu handlers can pass row - 1 or row + 1 unchecked.
void TDlgFeldSInhalte::MoveRow(int to)
{
    const int from = SGInfos->currentRow();
    if (from < 0 || to < 0 || to >= SGInfos->rowCount() || to == from) {
        return;
    }
    const bool loading = FLoading;
    FLoading = true;
    QList<QTableWidgetItem*> cells;
    for (int c = 0; c < colCount; ++c) {
        // takeItem hands the cells over to this function; removeRow would otherwise delete them
        // along with their stored ids and codes.
        cells.append(SGInfos->takeItem(from, c));
    }
    SGInfos->removeRow(from);
    // Inserting after the removal makes to the final index in both directions. With A B C D,
    // moving row 1 to 2 leaves A C D and then gives A C B D; moving row 2 to 0 gives C A B D.
    SGInfos->insertRow(to);
    for (int c = 0; c < colCount; ++c) {
        SGInfos->setItem(to, c, cells[c]);
    }
    FLoading = loading;
    SGInfos->setCurrentCell(to, SGInfos->currentColumn() < 0 ? 0 : SGInfos->currentColumn());
    ListChanged();
}

// Appends a standard set after the existing rows: the common start, the film or series entries,
// then picture, sound and extra symbols. Without a ZFL database, the film set adds 8 + 3 + 6 = 17
// rows. If the list was empty, the blank row stays on top and is not saved.
void TDlgFeldSInhalte::AddStandard(bool serien)
{
    const auto add = [this](int id, const QString& beschriftung, int beschrAttr, int datenAttr,
                            const QString& trenner) {
        const int row = SGInfos->rowCount();
        SGInfos->insertRow(row);
        TSammelInfo info;
        // A source the catalogue lacks becomes id 0: its row appears as "<Keine Angabe>" with
        // caption and styles, but is not saved until the user picks a source.
        info.DatenIDNr = FindDataID(id) ? id : 0;
        info.DatenAttr = datenAttr;
        info.Beschriftung = beschriftung;
        info.BeschrAttr = beschrAttr;
        info.TrennZeichen = trenner;
        FillRow(row, &info);
    };
    const auto addAll = [&](const auto& set) {
        for (const TStandardInfo& s : set) {
            add(s.Id, QString::fromUtf8(s.Beschriftung), s.BeschrAttr, s.DatenAttr,
                QString::fromUtf8(s.Trenner));
        }
    };
    if (!SGInfos->isEnabled() && SGInfos->rowCount() == 1) {
        FillRow(0, nullptr);
    }
    addAll(StandardAnfang);
    if (serien) {
        addAll(StandardSerien);
    } else {
        addAll(StandardFilm);
    }
    QList<int> symbole(std::begin(StandardBildSymbole), std::end(StandardBildSymbole));
    symbole += ZflSymbole(TOptionArt::Bild);
    symbole += QList<int>(std::begin(StandardTonSymbole), std::end(StandardTonSymbole));
    symbole += ZflSymbole(TOptionArt::Ton);
    symbole += ZflSymbole(TOptionArt::Extra);
    for (const int id : symbole) {
        add(id, QString(), 0, 0, QStringLiteral(" "));
    }
    SGInfos->setEnabled(true);
    ListChanged();
}

void TDlgFeldSInhalte::ShowMenu(const QPoint& pos)
{
    const int row = SGInfos->rowAt(pos.y());
    // A click below the last row yields -1 and leaves the current row as the target of the menu
    // commands.
    if (row >= 0) {
        SGInfos->setCurrentCell(row, std::max(SGInfos->currentColumn(), 0));
    }
    const int current = SGInfos->currentRow();
    const int last = SGInfos->rowCount() - 1;
    for (const char* name : {"MI_InfoMoveUp", "MI_InfoBegin"}) {
        // Moving up needs a row above, moving down a row below: with three rows and the first one
        // current, only the two downward commands are enabled.
        PMDaten->findChild<QAction*>(QLatin1String(name))->setEnabled(current > 0);
    }
    for (const char* name : {"MI_InfoMoveDown", "MI_InfoEnd"}) {
        PMDaten->findChild<QAction*>(QLatin1String(name))->setEnabled(current < last);
    }
    PMDaten->popup(SGInfos->viewport()->mapToGlobal(pos));
}
