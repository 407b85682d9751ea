// TDlgFeldTabelle: the page "Spalten": the column grid, adding, inserting,
// removing and moving columns, and the selected column's settings.

#include "dialogs/DlgFeldTabelle.h"

#include "dialogs/DlgControls.h"
#include "dialogs/FontControls.h"
#include "dialogs/FraFuellung.h"
#include "lib/gui/Colors.h"
#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/NumUpDown.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "model/DialogColors.h"
#include "model/DocumentState.h"
#include "model/ZKX_FeldTabelle.h"
#include "platform/rtl/SysUtils.h"
#include "resources/help/HelpContexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// FillColorCombo has to deliver exactly this many items: SelectSpaltenFarbe reads a count of 17 as
// "the extra item is still missing".
constexpr int kStdColorCount = 16;       // the named colours; then the extra one, then "Weitere Farben ..."
// Indexed by radio button position, the value is the code stored in the column, so the middle
// button stores 2 and the right one 1. LoadSpaltenSchrift searches the same table backwards; texts
// and codes must keep the same order.
constexpr int kHorzCodes[] = {0, 2, 1};  // "linksbündig", "zentriert", "rechtsbündig"

// The column keeps widths in tenths of a millimetre, so an input of 12.5 becomes 125. Rounding
// before the cast keeps a product that lands just below a whole number from losing a tenth.
// LoadColumn divides by 10.0 for the way back.
int Tenths(const TFloatInput* input)
{
    return static_cast<int>(Round(input->GetValue() * 10));
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The 16 named colours, then "Weitere Farben ..." (the no-colour value).
void FillSpaltenFarben(QComboBox* combo)
{
    FillColorCombo(combo);
    // ColorChosen recognises this item by its place at the end of the list, not by its data, so
    // nothing may be added behind it.
    combo->addItem(QStringLiteral("Weitere Farben ..."), QVariant::fromValue<TColor>(0x1FFFFFFF));
}

// Compares with the current end of the list because that end moves: index 16 is "Weitere Farben
// ..." at first, but the extra colour once SelectSpaltenFarbe has inserted it.
bool IstWeitere(const QComboBox* combo, int index)
{
    return index == combo->count() - 1;
}

// The named colour's item, else the extra item before "Weitere Farben ...".
void SelectSpaltenFarbe(QComboBox* combo, TColor color)
{
    const int index = IndexOfStdColor(color);
    if (index >= 0 && index < kStdColorCount) {
        combo->setCurrentIndex(index);
        return;
    }
    // With 17 items the extra one is inserted at index 16 and pushes "Weitere Farben ..." to 17.
    // Later calls find 18 items and overwrite the extra one, so the list does not grow with each
    // new colour.
    if (combo->count() == kStdColorCount + 1) {
        combo->insertItem(kStdColorCount, QString());
    }
    combo->setItemText(kStdColorCount, ColorToName(color));
    combo->setItemData(kStdColorCount, QVariant::fromValue(color));
    // Setting the index from code does not emit activated, so ColorChosen is not entered again
    // from here.
    combo->setCurrentIndex(kStdColorCount);
}

// The style item of the bold and italic bits, none when the face lacks it.
void SelectStyleBits(QComboBox* combo, int style)
{
    if (SelectStyle(combo, style)) {
        // An empty box shows that the face offers no such style; the style bits in the font info
        // are not touched by this.
        combo->setCurrentIndex(-1);
    }
}

}  // namespace

// Creates the widgets and layouts of the page but connects nothing. It has to run before
// WireSpalten, which uses the pointers set here, and the column cells and the sources in CBQuelle
// come later from FillSpaltenGrid.
void TDlgFeldTabelle::BuildSpalten()
{
    QWidget* page = TSSpalten;
    // One row holds the column titles; the number of columns follows the table field in
    // FillSpaltenGrid.
    SGSpalten = new QTableWidget(1, 0, page);
    SGSpalten->setObjectName(QStringLiteral("SGSpalten"));
    SGSpalten->verticalHeader()->hide();
    SGSpalten->horizontalHeader()->setSectionsMovable(true);
    SGSpalten->horizontalHeader()->setDefaultSectionSize(64);
    SGSpalten->verticalHeader()->setDefaultSectionSize(20);
    // Titles are edited in EdtTitel, which copies them into the cell, so the grid itself takes no
    // typing.
    SGSpalten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGSpalten->setSelectionMode(QAbstractItemView::SingleSelection);
    SGSpalten->setFixedHeight(48);
    BtnSpHinzufuegen =
        NewButton(page, QStringLiteral("BtnSpHinzufuegen"), QStringLiteral("Spalte hinzufügen"));
    BtnSpEinfuegen = NewButton(page, QStringLiteral("BtnSpEinfuegen"), QStringLiteral("Spalte einfügen"));
    BtnSpEntfernen = NewButton(page, QStringLiteral("BtnSpEntfernen"), QStringLiteral("Spalte entfernen"));
    GBSpalte = new QGroupBox(page);
    GBSpalte->setObjectName(QStringLiteral("GBSpalte"));
    EdtTitel = new QLineEdit(GBSpalte);
    EdtTitel->setObjectName(QStringLiteral("EdtTitel"));
    CBQuelle = new QComboBox(GBSpalte);
    CBQuelle->setObjectName(QStringLiteral("CBQuelle"));
    // Radio buttons with the same parent exclude each other. The group box keeps the three width
    // buttons apart from RBFueKomplett and RBFueEinzeln, which sit directly in GBSpalte.
    auto* breite = new QGroupBox(QStringLiteral("Breite:"), GBSpalte);
    RBBreiteFest = NewDlgRadio(breite, QStringLiteral("RBBreiteFest"), QStringLiteral("fest:"));
    FIBreiteFest = FloatInput(breite, QStringLiteral("FIBreiteFest"), 1.0, 100.0, 1.0);
    FIBreiteFest->SetAutoRange(true);
    RBBreiteRelativ = NewDlgRadio(breite, QStringLiteral("RBBreiteRelativ"), QStringLiteral("relativ:"));
    IIBreiteRelativ = IntInput(breite, QStringLiteral("IIBreiteRelativ"), 0, 100);
    IIBreiteRelativ->SetAutoRange(true);
    RBBreiteAuto = NewDlgRadio(breite, QStringLiteral("RBBreiteAuto"), QStringLiteral("automatisch:"));
    FIBreiteMax = FloatInput(breite, QStringLiteral("FIBreiteMax"), 1.0, 200.0, 1.0);
    FIBreiteMax->SetAutoRange(true);
    auto* breiteLayout = new QGridLayout(breite);
    breiteLayout->addWidget(RBBreiteFest, 0, 0);
    breiteLayout->addLayout(NewDlgRow({FIBreiteFest, NewDlgLabel(breite, QStringLiteral("mm"))}), 0, 1);
    breiteLayout->addWidget(RBBreiteRelativ, 1, 0);
    breiteLayout->addLayout(
        NewDlgRow({IIBreiteRelativ, NewDlgLabel(breite, QStringLiteral("in % der Feldbreite; 0 = Rest"))}), 1,
        1);
    breiteLayout->addWidget(RBBreiteAuto, 2, 0);
    breiteLayout->addLayout(
        NewDlgRow({FIBreiteMax, NewDlgLabel(breite, QStringLiteral("mm (maximale Breite)"))}), 2, 1);
    CBSpWordBreak = NewDlgCheck(GBSpalte, QStringLiteral("CBSpWordBreak"),
                                QStringLiteral("Zu langer Text auf mehrere Zeilen umbrechen"));
    // The prefix keeps the object names of the two otherwise equal groups distinct, for example
    // CBKopfArt and CBInhArt.
    SpKopf = BuildSpaltenSchrift(GBSpalte, QStringLiteral("Spaltenkopf:"), QStringLiteral("Kopf"));
    SpInhalt = BuildSpaltenSchrift(GBSpalte, QStringLiteral("Inhalte:"), QStringLiteral("Inh"));
    FraSpaFuellung = new TFraFuellung(GBSpalte);
    FraSpaFuellung->setObjectName(QStringLiteral("FraSpaFuellung"));
    RBFueKomplett =
        NewDlgRadio(GBSpalte, QStringLiteral("RBFueKomplett"), QStringLiteral("Komplette Spalte"));
    RBFueEinzeln =
        NewDlgRadio(GBSpalte, QStringLiteral("RBFueEinzeln"), QStringLiteral("Jede Zelle einzeln"));
    CBFueAuchSpK = NewDlgCheck(GBSpalte, QStringLiteral("CBFueAuchSpK"), QStringLiteral("Auch Spaltenkopf"));
    auto* spalte = new QGridLayout(GBSpalte);
    spalte->addLayout(NewDlgRow({NewDlgLabel(GBSpalte, QStringLiteral("Überschrift:")), EdtTitel}), 0, 0);
    spalte->addLayout(NewDlgRow({NewDlgLabel(GBSpalte, QStringLiteral("Quelle:")), CBQuelle}), 1, 0);
    spalte->addWidget(breite, 2, 0);
    spalte->addWidget(CBSpWordBreak, 3, 0);
    // Each font group spans two rows of the right column, beside the title, source, width and wrap
    // rows on the left.
    spalte->addWidget(SpKopf.Gruppe, 0, 1, 2, 1);
    spalte->addWidget(SpInhalt.Gruppe, 2, 1, 2, 1);
    spalte->addWidget(FraSpaFuellung, 4, 0, 1, 2);
    spalte->addLayout(NewDlgRow({RBFueKomplett, RBFueEinzeln, CBFueAuchSpK}), 5, 0, 1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(SGSpalten);
    layout->addLayout(NewDlgRow({BtnSpHinzufuegen, BtnSpEinfuegen, BtnSpEntfernen}));
    layout->addWidget(GBSpalte, 1);
}

// Builds one font group and returns a plain bundle of pointers to it. The widgets belong to their
// Qt parents, so copying the bundle copies no widget. Both groups come from here, and the prefix
// is the part of the names that differs.
TDlgFeldTabelle::TSpaltenSchrift TDlgFeldTabelle::BuildSpaltenSchrift(QWidget* parent, const QString& caption,
                                                                      const QString& prefix)
{
    TSpaltenSchrift c{};
    c.Gruppe = new QGroupBox(caption, parent);
    c.Gruppe->setObjectName(QStringLiteral("GB") + prefix);
    QWidget* g = c.Gruppe;
    c.CBArt = NewDlgCheck(g, QStringLiteral("CB") + prefix + QStringLiteral("Art"), QStringLiteral("Art:"));
    c.CBGroesse =
        NewDlgCheck(g, QStringLiteral("CB") + prefix + QStringLiteral("Groesse"), QStringLiteral("Größe:"));
    c.CBSchnitt =
        NewDlgCheck(g, QStringLiteral("CB") + prefix + QStringLiteral("Schnitt"), QStringLiteral("Schnitt:"));
    c.CBFarbe =
        NewDlgCheck(g, QStringLiteral("CB") + prefix + QStringLiteral("Farbe"), QStringLiteral("Farbe:"));
    c.CBName = new QComboBox(g);
    c.CBName->setObjectName(QStringLiteral("CB") + prefix + QStringLiteral("FontName"));
    c.UDGroesse = new TNumUpDown(g);
    c.UDGroesse->setObjectName(QStringLiteral("UD") + prefix + QStringLiteral("FontSize"));
    c.UDGroesse->SetMin(4);
    c.UDGroesse->SetMax(72);
    c.CBStil = new QComboBox(g);
    c.CBStil->setObjectName(QStringLiteral("CB") + prefix + QStringLiteral("FontStyle"));
    c.CBFarbListe = new QComboBox(g);
    c.CBFarbListe->setObjectName(QStringLiteral("CB") + prefix + QStringLiteral("FontColor"));
    // The colours are fixed and can be filled in now; the font names are added by
    // LoadSpaltenSchrift on first use.
    FillSpaltenFarben(c.CBFarbListe);
    const QString horz[] = {QStringLiteral("linksbündig"), QStringLiteral("zentriert"),
                            QStringLiteral("rechtsbündig")};
    // The position in this list is itself the stored vertical alignment, 0 to 2, unlike the
    // horizontal one, which goes through kHorzCodes.
    const QString vert[] = {QStringLiteral("oben"), QStringLiteral("mittig"), QStringLiteral("unten")};
    // Each set of three radio buttons needs a parent of its own. Placed directly in the group box,
    // all six would exclude each other, and choosing "oben" would clear "zentriert".
    auto* horzBox = new QWidget(g);
    auto* vertBox = new QWidget(g);
    for (size_t i = 0; i < 3; ++i) {
        c.RBHorz[i] =
            NewDlgRadio(horzBox, QStringLiteral("RB") + prefix + QStringLiteral("Horz%1").arg(i), horz[i]);
        c.RBVert[i] =
            NewDlgRadio(vertBox, QStringLiteral("RB") + prefix + QStringLiteral("Vert%1").arg(i), vert[i]);
    }
    horzBox->setLayout(NewDlgRow({c.RBHorz[0], c.RBHorz[1], c.RBHorz[2]}));
    vertBox->setLayout(NewDlgRow({c.RBVert[0], c.RBVert[1], c.RBVert[2]}));
    auto* layout = new QGridLayout(g);
    layout->addWidget(c.CBArt, 0, 0);
    layout->addWidget(c.CBName, 0, 1);
    layout->addWidget(c.CBGroesse, 1, 0);
    layout->addWidget(c.UDGroesse, 1, 1);
    layout->addWidget(c.CBSchnitt, 2, 0);
    layout->addWidget(c.CBStil, 2, 1);
    layout->addWidget(c.CBFarbe, 3, 0);
    layout->addWidget(c.CBFarbListe, 3, 1);
    layout->addWidget(NewDlgLabel(g, QStringLiteral("Horz. Ausrichtung:")), 4, 0);
    layout->addWidget(horzBox, 4, 1);
    layout->addWidget(NewDlgLabel(g, QStringLiteral("Vert. Ausrichtung:")), 5, 0);
    layout->addWidget(vertBox, 5, 1);
    return c;
}

// Connects the page once for all columns. The handlers look up FSpalte when they run, so they act
// on whichever column LoadColumn selected last, and they leave the model alone while FLoading is
// set or no column is selected.
void TDlgFeldTabelle::WireSpalten()
{
    connect(SGSpalten, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        // A column of -1 means that the grid has no current cell. The comparison with FSpalteIndex
        // avoids reloading the settings of the column already shown.
        if (!FLoading && column >= 0 && column != FSpalteIndex) {
            LoadColumn(column);
        }
    });
    connect(SGSpalten->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { ColumnMoved(from, to); });
    connect(BtnSpHinzufuegen, &QPushButton::clicked, this, [this] { AddColumn(false); });
    connect(BtnSpEinfuegen, &QPushButton::clicked, this, [this] { AddColumn(true); });
    connect(BtnSpEntfernen, &QPushButton::clicked, this, [this] { RemoveColumn(); });
    // textEdited comes only from typing, not from the setText in LoadColumn. The title is copied
    // to the grid cell directly, which avoids refilling the grid at every keystroke.
    connect(EdtTitel, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FLoading || !FSpalte) {
            return;
        }
        FSpalte->Titel = text;
        SGSpalten->item(0, FSpalteIndex)->setText(text);
        ColumnsAltered();
    });
    connect(CBQuelle, &QComboBox::activated, this, [this](int index) {
        if (!FLoading && FSpalte) {
            // The item data holds the TDataID pointer as void*, exactly as FillSpaltenGrid stored
            // it; both casts have to stay in step.
            FSpalte->SetDatenID(static_cast<TDataID*>(CBQuelle->itemData(index).value<void*>()));
            Changed();
        }
    });
    const std::pair<QRadioButton*, quint8> arten[] = {
        {RBBreiteFest, baFest}, {RBBreiteRelativ, baRelativ}, {RBBreiteAuto, baAuto}};
    // Only the input belonging to the chosen width kind is enabled. The other two keep their
    // values, so switching back and forth loses nothing.
    for (const auto& [button, art] : arten) {
        connect(button, &QRadioButton::clicked, this, [this, art] {
            FIBreiteFest->setEnabled(art == baFest);
            IIBreiteRelativ->setEnabled(art == baRelativ);
            FIBreiteMax->setEnabled(art == baAuto);
            if (!FLoading && FSpalte) {
                FSpalte->BreiteArt = art;
                Changed();
            }
        });
    }
    // Shared guard for the simple settings. The handlers below capture it by value because this
    // local is gone when they run; a reference to it would dangle.
    const auto spalte = [this](const std::function<void(TZKX_TabSpalte&)>& change) {
        if (!FLoading && FSpalte) {
            change(*FSpalte);
            Changed();
        }
    };
    FIBreiteFest->OnChangeValue = [this, spalte](QObject*) {
        spalte([this](TZKX_TabSpalte& s) { s.BreiteFest = Tenths(FIBreiteFest); });
    };
    IIBreiteRelativ->OnChangeValue = [this, spalte](QObject*) {
        spalte([this](TZKX_TabSpalte& s) { s.BreiteRelativ = IIBreiteRelativ->GetValue(); });
    };
    FIBreiteMax->OnChangeValue = [this, spalte](QObject*) {
        spalte([this](TZKX_TabSpalte& s) { s.BreiteMax = Tenths(FIBreiteMax); });
    };
    connect(CBSpWordBreak, &QCheckBox::clicked, this,
            [spalte](bool checked) { spalte([checked](TZKX_TabSpalte& s) { s.Umbruch = checked; }); });
    // Both buttons run the same code and read the state of RBFueKomplett. That works because
    // clicked arrives after the exclusive pair has switched.
    for (QRadioButton* button : {RBFueKomplett, RBFueEinzeln}) {
        connect(button, &QRadioButton::clicked, this, [this, spalte] {
            spalte([this](TZKX_TabSpalte& s) { s.FuellKomplett = RBFueKomplett->isChecked(); });
        });
    }
    connect(CBFueAuchSpK, &QCheckBox::clicked, this,
            [spalte](bool checked) { spalte([checked](TZKX_TabSpalte& s) { s.FuellAuchKopf = checked; }); });
    FraSpaFuellung->OnChange = [this](QObject*) { SpaltenFuellungChanged(); };
    // SpKopf and SpInhalt are members, so the handlers made in WireSpaltenSchrift can keep
    // references to them for as long as the dialog lives.
    WireSpaltenSchrift(SpKopf, true);
    WireSpaltenSchrift(SpInhalt, false);
}

// Needs a selected column: FSpalte is dereferenced without a test, and the callers check it first.
// The reference leads into the column itself, so writing to it changes the model.
TFontInfo& TDlgFeldTabelle::SchriftInfo(bool kopf) const
{
    return kopf ? FSpalte->KopfFont : FSpalte->InhFont;
}

// Connects one font group to the heading font or the content font. The handlers hold c by
// reference, so it must outlive them; a temporary bundle may not be passed.
void TDlgFeldTabelle::WireSpaltenSchrift(TSpaltenSchrift& c, bool kopf)
{
    const auto info = [this, kopf](const std::function<void(TFontInfo&)>& change) {
        if (!FLoading && FSpalte) {
            change(SchriftInfo(kopf));
            Changed();
        }
    };
    const std::pair<QCheckBox*, QWidget*> overrides[] = {
        {c.CBArt, c.CBName}, {c.CBGroesse, c.UDGroesse}, {c.CBSchnitt, c.CBStil}, {c.CBFarbe, c.CBFarbListe}};
    // Same order as the pairs above, since index i joins a check box, its control and its flag.
    // Clearing a flag leaves the stored name, size, style or colour as it is.
    bool TFontInfo::*const flags[] = {&TFontInfo::UseName, &TFontInfo::UseSize, &TFontInfo::UseStyle,
                                      &TFontInfo::UseColor};
    for (size_t i = 0; i < 4; ++i) {
        QWidget* control = overrides[i].second;
        bool TFontInfo::*const flag = flags[i];
        connect(overrides[i].first, &QCheckBox::clicked, this, [info, control, flag](bool checked) {
            control->setEnabled(checked);
            info([flag, checked](TFontInfo& f) { f.*flag = checked; });
        });
    }
    connect(c.CBName, &QComboBox::activated, this, [this, &c, info](int) {
        info([&c](TFontInfo& f) {
            // The style list depends on the face and is rebuilt for the new one, while the style
            // bits are carried over. If the new face has no matching item, the box goes blank but
            // FontStyle keeps its bits.
            const int keep = f.FontStyle;
            f.FontName = c.CBName->currentText();
            FillStyles(c.CBStil, f.FontName);
            SelectStyleBits(c.CBStil, keep);
            f.FontStyle = keep;
        });
    });
    connect(c.CBStil, &QComboBox::activated, this,
            [&c, info](int) { info([&c](TFontInfo& f) { f.FontStyle = StyleOf(c.CBStil); }); });
    c.UDGroesse->OnChange = [&c, info](QObject*) {
        info([&c](TFontInfo& f) { f.FontSize = c.UDGroesse->GetValue(); });
    };
    // activated is also emitted when the current entry is picked again, so "Weitere Farben ..."
    // opens the colour dialog each time it is chosen.
    connect(c.CBFarbListe, &QComboBox::activated, this,
            [this, &c, kopf](int index) { ColorChosen(c, kopf, index); });
    for (size_t i = 0; i < 3; ++i) {
        // Stores the code, not the position: the right button, i = 2, writes 1.
        connect(c.RBHorz[i], &QRadioButton::clicked, this, [this, kopf, i] {
            if (!FLoading && FSpalte) {
                (kopf ? FSpalte->KopfHAusr : FSpalte->InhHAusr) = static_cast<quint8>(kHorzCodes[i]);
                Changed();
            }
        });
        connect(c.RBVert[i], &QRadioButton::clicked, this, [this, kopf, i] {
            if (!FLoading && FSpalte) {
                (kopf ? FSpalte->KopfVAusr : FSpalte->InhVAusr) = static_cast<quint8>(i);
                Changed();
            }
        });
    }
}

void TDlgFeldTabelle::ColorChosen(TSpaltenSchrift& c, bool kopf, int index)
{
    if (FLoading || !FSpalte) {
        return;
    }
    TFontInfo& info = SchriftInfo(kopf);
    // The extra item takes this path too, as its data holds a real colour.
    if (!IstWeitere(c.CBFarbListe, index)) {
        info.FontColor = c.CBFarbListe->itemData(index).value<TColor>();
        Changed();
        return;
    }
    // The colour dialog works on a copy that starts with the present colour, so cancelling leaves
    // the column unchanged.
    TColor color = info.FontColor;
    if (TDlgColors::Execute(color, false, QApplication::activeWindow())) {
        info.FontColor = color;
        SelectSpaltenFarbe(c.CBFarbListe, color);
        Changed();
    } else {
        // By now the box already shows "Weitere Farben ...", so after a cancel it is set back to
        // the colour still in force.
        SelectSpaltenFarbe(c.CBFarbListe, info.FontColor);
    }
}

// Rebuilds the grid from the model after columns were added, removed or moved. It does not renew
// FSpalte, so those callers run LoadColumn afterwards.
void TDlgFeldTabelle::FillSpaltenGrid()
{
    // Changing the column count can move the current cell; unblocked, that would start LoadColumn
    // on a half-filled grid.
    const QSignalBlocker blocker(SGSpalten);
    const int count = Feld().GetSpaltenCount();
    SGSpalten->setColumnCount(count);
    for (int i = 0; i < count; ++i) {
        // The number comes from the position, so the headings are renumbered after a move. The
        // table owns the new items and deletes the ones they replace.
        SGSpalten->setHorizontalHeaderItem(i, new QTableWidgetItem(QStringLiteral("Sp. %1").arg(i + 1)));
        auto* titel = new QTableWidgetItem(Feld().GetSpalte(i)->Titel);
        titel->setTextAlignment(Qt::AlignCenter);  // cut with an ellipsis when it does not fit
        SGSpalten->setItem(0, i, titel);
    }
    // A table keeps at least one column; RemoveColumn checks the same limit again.
    BtnSpEntfernen->setEnabled(count > 1);
    // The source list does not depend on the column and is filled only once. LoadColumn later
    // finds the entry by comparing pointers.
    if (CBQuelle->count() == 0) {
        QList<TDataID*> items;
        const TVerbindungen& verbindung = MediaContext().Verbindung;
        FillDataIDList(items, 1, false, true, verbindung.gZFLVorhanden, verbindung.gZMDVorhanden);
        for (TDataID* item : items) {
            CBQuelle->addItem(item->Name, QVariant::fromValue(static_cast<void*>(item)));
        }
    }
}

// Makes a column the current one and shows its settings. FSpalte points to the model's column, so
// this has to run again after every change to the column list.
void TDlgFeldTabelle::LoadColumn(int index)
{
    if (index < 0 || index >= Feld().GetSpaltenCount()) {
        // Without a valid index the handlers find FSpalte null and do nothing; FSpalteIndex keeps
        // its former value.
        FSpalte = nullptr;
        GBSpalte->setEnabled(false);
        return;
    }
    // The old flag is put back at the end instead of false, so a call made during a larger load
    // does not end that load early.
    const bool loading = FLoading;
    FLoading = true;
    GBSpalte->setEnabled(true);
    FSpalteIndex = index;
    FSpalte = Feld().GetSpalte(index);
    const TZKX_TabSpalte& s = *FSpalte;
    GBSpalte->setTitle(QStringLiteral("Spalte %1").arg(index + 1));
    {
        const QSignalBlocker blocker(SGSpalten);
        SGSpalten->setCurrentCell(0, index);
    }
    EdtTitel->setText(s.Titel);
    // A source that is not in the list gives -1 and an empty box; DatenID itself stays.
    CBQuelle->setCurrentIndex(CBQuelle->findData(QVariant::fromValue(static_cast<void*>(s.DatenID))));
    // The checked button of an exclusive group ignores setChecked(false); it is the one call with
    // true that moves the mark. No clicked is emitted either, which is why the inputs are enabled
    // and disabled here as well.
    RBBreiteFest->setChecked(s.BreiteArt == baFest);
    RBBreiteRelativ->setChecked(s.BreiteArt == baRelativ);
    RBBreiteAuto->setChecked(s.BreiteArt == baAuto);
    FIBreiteFest->setEnabled(s.BreiteArt == baFest);
    IIBreiteRelativ->setEnabled(s.BreiteArt == baRelativ);
    FIBreiteMax->setEnabled(s.BreiteArt == baAuto);
    FIBreiteFest->SetValue(s.BreiteFest / 10.0);
    IIBreiteRelativ->SetValue(s.BreiteRelativ);
    FIBreiteMax->SetValue(s.BreiteMax / 10.0);
    CBSpWordBreak->setChecked(s.Umbruch);
    LoadSpaltenSchrift(SpKopf, s.KopfFont, s.KopfHAusr, s.KopfVAusr);
    LoadSpaltenSchrift(SpInhalt, s.InhFont, s.InhHAusr, s.InhVAusr);
    // The frame has a loading flag of its own besides FLoading. Its parts are set one by one,
    // since the values come from the column and not from the field.
    FraSpaFuellung->Loading = true;
    FraSpaFuellung->Feld = FFeld;
    FraSpaFuellung->Bereich = nullptr;
    FraSpaFuellung->Bild = nullptr;
    FraSpaFuellung->CBFarbe->SetValues(s.FuellBlend);
    // Path, list, name: the list is filled for the path just set, and the name is selected once
    // the list is there.
    FraSpaFuellung->MBMuster->MusterPfad = gMusterPfad;
    FraSpaFuellung->MBMuster->FillList();
    FraSpaFuellung->MBMuster->SetMusterName(s.FuellMuster);
    FraSpaFuellung->SetFuellung(s.FuellArt, s.FuellSchraffur, false);
    FraSpaFuellung->Loading = false;
    RBFueKomplett->setChecked(s.FuellKomplett);
    RBFueEinzeln->setChecked(!s.FuellKomplett);
    CBFueAuchSpK->setChecked(s.FuellAuchKopf);
    FLoading = loading;
}

void TDlgFeldTabelle::LoadSpaltenSchrift(TSpaltenSchrift& c, const TFontInfo& info, int hAusr, int vAusr)
{
    if (c.CBName->count() == 0) {
        c.CBName->addItems(DocState().gFontNames);
    }
    // The comparison ignores case. A font that is not installed leaves the box empty without
    // changing the stored name.
    c.CBName->setCurrentIndex(c.CBName->findText(info.FontName, Qt::MatchFixedString));
    FillStyles(c.CBStil, info.FontName);
    SelectStyleBits(c.CBStil, info.FontStyle);
    c.UDGroesse->SetValue(info.FontSize);
    SelectSpaltenFarbe(c.CBFarbListe, info.FontColor);
    const std::pair<QCheckBox*, QWidget*> overrides[] = {
        {c.CBArt, c.CBName}, {c.CBGroesse, c.UDGroesse}, {c.CBSchnitt, c.CBStil}, {c.CBFarbe, c.CBFarbListe}};
    const bool flags[] = {info.UseName, info.UseSize, info.UseStyle, info.UseColor};
    for (size_t i = 0; i < 4; ++i) {
        overrides[i].first->setChecked(flags[i]);
        overrides[i].second->setEnabled(flags[i]);
    }
    // Reverse lookup: a stored 1 is found at position 2 and checks "rechtsbündig". An unknown code
    // falls back to the first button.
    const auto horz = std::find(std::begin(kHorzCodes), std::end(kHorzCodes), hAusr);
    c.RBHorz[horz != std::end(kHorzCodes) ? horz - std::begin(kHorzCodes) : 0]->setChecked(true);
    // Keeps the index inside the array: 5 checks "unten", -1 checks "oben". The stored value is
    // not corrected.
    c.RBVert[std::clamp(vAusr, 0, 2)]->setChecked(true);
}

// Copies the whole filling back whenever any part of it changes, the counterpart of the frame
// block in LoadColumn.
void TDlgFeldTabelle::SpaltenFuellungChanged()
{
    if (FLoading || !FSpalte) {
        return;
    }
    FSpalte->FuellArt = FraSpaFuellung->GetFuellung(FSpalte->FuellSchraffur);
    FSpalte->SetMusterName(FraSpaFuellung->MBMuster->GetMusterName());
    FraSpaFuellung->CBFarbe->GetValues(FSpalte->FuellBlend);
    Changed();
}

void TDlgFeldTabelle::ColumnMoved(int from, int to)
{
    if (FLoading) {
        return;
    }
    Feld().MoveSpalte(from, to);
    {
        // The model has the new order; the grid shows it in its own order again.
        const QSignalBlocker blocker(SGSpalten->horizontalHeader());
        // The other methods take a grid column number as a model index, which holds only while the
        // header is in its original order. After a drag from 3 to 1, the section goes back from 1
        // to 3. Unblocked, this would report another move and call ColumnMoved again.
        SGSpalten->horizontalHeader()->moveSection(to, from);
    }
    FillSpaltenGrid();
    // The dragged column stays selected at its new place.
    LoadColumn(to);
    ColumnsAltered();
}

void TDlgFeldTabelle::AddColumn(bool insert)
{
    // Fixed before the model changes: with three columns, appending gives index 3, which is the
    // new last column. Inserting uses the place of the selected column, or 0 at the least.
    const int index = insert ? std::max(FSpalteIndex, 0) : Feld().GetSpaltenCount();
    if (insert) {
        Feld().InsertColumn(index);
    } else {
        Feld().AddColumn();
    }
    FillSpaltenGrid();
    LoadColumn(index);
    ColumnsAltered();
    EdtTitel->setFocus();
}

void TDlgFeldTabelle::RemoveColumn()
{
    if (!FSpalte || Feld().GetSpaltenCount() <= 1) {
        return;
    }
    // An untitled column gives an empty string, so the question shows no empty brackets.
    const QString titel = FSpalte->Titel.isEmpty() ? QString() : QStringLiteral("(%1)").arg(FSpalte->Titel);
    if (DlgLoeschen->ExecuteFmt({QStringLiteral("Spalte"), FSpalteIndex + 1, titel}) != mrYes) {
        return;
    }
    // From here until LoadColumn, FSpalte still refers to the removed column, so nothing in
    // between may use it. FillSpaltenGrid keeps the grid's signals blocked meanwhile.
    Feld().DeleteSpalte(FSpalteIndex);
    FillSpaltenGrid();
    // The column that follows moves up to the same index. If the last of four was removed, min(3,
    // 2) selects the new last one.
    LoadColumn(std::min(FSpalteIndex, Feld().GetSpaltenCount() - 1));
    ColumnsAltered();
}

// For changes to the column list or its titles; the other column settings call Changed alone and
// leave FColumnsChanged as it is.
void TDlgFeldTabelle::ColumnsAltered()
{
    FColumnsChanged = true;
    Changed();
}
