/*
 * Lets the user edit a text field on several tabbed pages and writes each change into the field as
 * it is made. The constructor builds the pages first and connects them afterwards; LoadControls
 * then fills them from the field with Loading set, which silences the handlers that would write
 * back. A handler stores its value through Feld() and calls Changed, while typed text reaches
 * Changed through Timer1, so that fast typing causes one update. The source tab decides the
 * field's QuellenArt and which editor is shown. The rich-text tool bar works on the editor's
 * selection and is refreshed from it by ToolBarState.
 */
#include "dialogs/DlgFeldText.h"

#include "dialogs/DlgRichEditFont.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "dialogs/FraSchrift.h"
#include "dialogs/FraSchriftEffekte.h"
#include "dialogs/FraTextInfos.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/Colors.h"
#include "lib/gui/DocumentServices.h"
#include "lib/gui/GdiPStuff.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/MyRichEdit.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/PromptEditing.h"
#include "lib/widgets/RichParaFormat.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorScrollBox.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldText.h"
#include "resources/help/HelpContexts.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// The notebook's pages.
enum : int { nbFeld = 0, nbText = 1, nbMenge = 2 };

// The source tab of each QuellenArt and the QuellenArt of each tab: the
// same table both ways.
constexpr quint8 kQuelleOfTab[] = {qaText, qaAufnInfo, qaKassInfo, qaMengentext};

// The position is the value: DrawItem casts it to DashStyle and the field stores it as
// TrennerStil. The order therefore has to follow the GDI+ enumeration.
const char* const kDashStyles[] = {"DashStyleSolid", "DashStyleDash", "DashStyleDot", "DashStyleDashDot",
                                   "DashStyleDashDotDot"};

// Suggestions only; CBSize is editable and takes other sizes as well.
constexpr int kGrade[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

// The text of a memo as the field keeps it (lines end in CR LF) and back.
QString FromMemo(const QPlainTextEdit& memo)
{
    // Qt ends lines with a bare LF, so "a\nb" from the memo becomes "a\r\nb" in the field.
    return memo.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void ToMemo(QPlainTextEdit& memo, QString text)
{
    // The text is taken by value because replace works in place; the caller's string, often the
    // field's own, stays unchanged.
    memo.setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A gap in tenths of a millimetre from the input's millimetres.
int Tenths(double mm)
{
    // Rounds to the nearest tenth, so that 0.3 mm gives exactly 3 and the limit in GapStep can be
    // tested on whole numbers.
    return static_cast<int>(std::lround(mm * 10));
}

// The five dash styles, each drawn as a line sample.
class TDashStyleBox : public TOwnerDrawComboBox {
public:
    explicit TDashStyleBox(QWidget* parent) : TOwnerDrawComboBox(parent)
    {
        for (const char* style : kDashStyles) {
            addItem(QString::fromLatin1(style));
        }
    }

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override
    {
        // The background is painted first, since the line sample does not cover the row. The
        // item's text is not drawn here.
        canvas.FillRect(r);
        DrawLineStyleSample(canvas, static_cast<DashStyle>(index), r, !(state & odDisabled));
    }
};

// The size box of the tool bar: of the characters typed only digits are
// taken; Enter asks for the typed size.
class TSizeKeyFilter : public QObject {
public:
    TSizeKeyFilter(QObject* parent, std::function<void()> enter) : QObject(parent), FEnter(std::move(enter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses are filtered. Pasted text does not come through here, which is why
        // SetSizeFromBox copes with text that is no number.
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FEnter();
            // Swallows the key, so Enter in the size box does not also trigger the dialog's
            // default button.
            return true;
        }
        // Keys that type no character (arrows, Delete) pass as they are.
        const QString text = key->text();
        // Backspace and the control combinations carry text too, but no printable one, so they get
        // through. "5" passes and "a" is dropped, because returning true ends the event.
        const bool typed = !text.isEmpty() && text.front().isPrint();
        return typed && !(text.size() == 1 && text.front().isDigit());
    }

private:
    std::function<void()> FEnter;
};

QLabel* NewLabel(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

QWidget* NewPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

}  // namespace

// The order of the steps matters: the pages must exist before widgets are put on them, and the
// widgets before they are connected. No field is loaded yet; that is left to LoadControls.
TDlgFeldText::TDlgFeldText()
    : TDlgFeldBasis(gMerker, std::make_unique<TFeldText>(nullptr, 0, 0, nullptr), true),
      Timer1(new QTimer(this)),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("DlgFeldText"));
    setWindowTitle(QStringLiteral("Eigenschaften des Text-Feldes:"));
    TSTextInfos =
        AddPage(QStringLiteral("TSTextInfos"), QStringLiteral("Eigenschaften des Textes"), HelpTextFeld);
    TSText = AddPage(QStringLiteral("TSText"), QStringLiteral("Text / Ausrichtung"), HelpTextAusrichtung);
    TSEffekte = AddPage(QStringLiteral("TSEffekte"), QStringLiteral("Schrift-Effekte"), HelpSchriftEffekte);
    TSSchrift = AddPage(QStringLiteral("TSSchrift"), QStringLiteral("Schrift"), HelpSchrift);
    TSRahmenFuellung =
        AddPage(QStringLiteral("TSRahmenFuellung"), QStringLiteral("Rahmen + Füllung"), HelpRahmenFuellung);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    // Each start leads to one timeout at most; the text handlers start it again with every edit.
    Timer1->setSingleShot(true);
    BuildTextInfos();
    BuildFramePages();
    WireControls();
    WireToolBar();
    resize(560, 400);
}

// Each call uses a new dialog that ends with it; what carries over to the next call is kept in
// gMerker.
bool TDlgFeldText::Execute(TFeldText& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldText form;
    return form.Run(feld, preview, page, zugewiesen);
}

// The cast is unchecked. It holds because both the constructor and Execute hand a TFeldText to the
// base class. FFeld must be set before this is called.
TFeldText& TDlgFeldText::Feld() const
{
    return static_cast<TFeldText&>(*FFeld);
}

// --- Building ---------------------------------------------------------------

void TDlgFeldText::BuildTextInfos()
{
    // A bare tab bar above a page stack, because four sources share three pages: both info tabs
    // show the page nbFeld.
    TCDatenQuelle = new QTabBar(TSTextInfos);
    TCDatenQuelle->setObjectName(QStringLiteral("TCDatenQuelle"));
    // The order has to match kQuelleOfTab, which is indexed by the tab number.
    for (const char* tab : {"Festgelegter Text", "Aufnahme-Infos", "Kassetten-Infos", "Mengentext"}) {
        TCDatenQuelle->addTab(QString::fromUtf8(tab));
    }
    NBText = new QStackedWidget(TSTextInfos);
    NBText->setObjectName(QStringLiteral("NBText"));
    // The pages are inserted in ascending order. QStackedWidget appends when the index lies past
    // the end, so another order would break the match with nbFeld, nbText and nbMenge.
    NBText->insertWidget(nbFeld, BuildFeldPage());
    MmText = new TPromptMemo(NBText);
    MmText->setObjectName(QStringLiteral("MmText"));
    MmText->SetPrompt(QStringLiteral("Geben Sie hier den statischen Text ein."));
    MmText->setLineWrapMode(QPlainTextEdit::NoWrap);
    NBText->insertWidget(nbText, MmText);
    NBText->insertWidget(nbMenge, BuildMengePage());
    auto* layout = new QVBoxLayout(TSTextInfos);
    layout->addWidget(TCDatenQuelle);
    layout->addWidget(NBText, 1);
}

// The option panels are nested: PnAnzAufn holds PnAbstand, which holds PnTrenner, which holds
// PnTrennerInfos. Qt disables children along with their parent, so switching off an outer panel
// locks everything that depends on it.
QWidget* TDlgFeldText::BuildFeldPage()
{
    auto* page = NewPanel(QStringLiteral("Feld"), NBText);
    CBDatenQuelle = new QComboBox(page);
    CBDatenQuelle->setObjectName(QStringLiteral("CBDatenQuelle"));
    PnAnzAufn = NewPanel(QStringLiteral("PnAnzAufn"), page);
    IIAufnAnz = new TIntInput(PnAnzAufn);
    IIAufnAnz->setObjectName(QStringLiteral("IIAufnAnz"));
    // Zero is a valid entry and means all recordings, as the label below says; CountStep treats it
    // like several.
    IIAufnAnz->SetMin(0);
    IIAufnAnz->SetMax(16);
    IIAufnAnz->setFixedWidth(64);
    PnAbstand = NewPanel(QStringLiteral("PnAbstand"), PnAnzAufn);
    FIAufnAbst = new TFloatInput(PnAbstand);
    FIAufnAbst->setObjectName(QStringLiteral("FIAufnAbst"));
    FIAufnAbst->SetMin(0);
    FIAufnAbst->SetMax(20.0);
    // Steps of a tenth with one decimal match the unit in which the field stores the gap.
    FIAufnAbst->SetIncrement(0.1);
    FIAufnAbst->SetPrecision(1);
    FIAufnAbst->setFixedWidth(72);
    PnTrenner = NewPanel(QStringLiteral("PnTrenner"), PnAbstand);
    CBTrenner = new QCheckBox(QStringLiteral("Trennlinie:"), PnTrenner);
    CBTrenner->setObjectName(QStringLiteral("CBTrenner"));
    PnTrennerInfos = NewPanel(QStringLiteral("PnTrennerInfos"), PnTrenner);
    FITrennerDicke = new TFloatInput(PnTrennerInfos);
    FITrennerDicke->setObjectName(QStringLiteral("FITrennerDicke"));
    FITrennerDicke->SetMin(0.1);
    FITrennerDicke->SetMax(2.0);
    FITrennerDicke->SetIncrement(0.1);
    FITrennerDicke->SetPrecision(1);
    FITrennerDicke->setFixedWidth(72);
    CBTrennerFarbe = new TZorColorBox(PnTrennerInfos);
    CBTrennerFarbe->setObjectName(QStringLiteral("CBTrennerFarbe"));
    IITrennerLaenge = new TIntInput(PnTrennerInfos);
    IITrennerLaenge->setObjectName(QStringLiteral("IITrennerLaenge"));
    IITrennerLaenge->SetMin(30);
    IITrennerLaenge->setFixedWidth(72);
    CBTrennerStil = new TDashStyleBox(PnTrennerInfos);
    CBTrennerStil->setObjectName(QStringLiteral("CBTrennerStil"));

    auto* infos = new QGridLayout(PnTrennerInfos);
    infos->addWidget(NewLabel(QStringLiteral("Dicke: "), PnTrennerInfos), 0, 0);
    infos->addWidget(FITrennerDicke, 0, 1);
    infos->addWidget(NewLabel(QStringLiteral("mm"), PnTrennerInfos), 0, 2);
    infos->addWidget(NewLabel(QStringLiteral("Farbe:"), PnTrennerInfos), 0, 3);
    infos->addWidget(CBTrennerFarbe, 0, 4);
    infos->addWidget(NewLabel(QStringLiteral("Länge:"), PnTrennerInfos), 1, 0);
    infos->addWidget(IITrennerLaenge, 1, 1);
    infos->addWidget(NewLabel(QStringLiteral("in % der Feldbreite"), PnTrennerInfos), 1, 2);
    infos->addWidget(NewLabel(QStringLiteral("Stil:"), PnTrennerInfos), 1, 3);
    infos->addWidget(CBTrennerStil, 1, 4);
    auto* trenner = new QVBoxLayout(PnTrenner);
    trenner->addWidget(CBTrenner);
    trenner->addWidget(PnTrennerInfos);
    auto* abstand = new QGridLayout(PnAbstand);
    abstand->addWidget(
        NewLabel(QStringLiteral("Abstand zwischen den Informationen der Aufnahmen: "), PnAbstand), 0, 0);
    abstand->addWidget(FIAufnAbst, 0, 1);
    abstand->addWidget(NewLabel(QStringLiteral("mm"), PnAbstand), 0, 2);
    abstand->addWidget(PnTrenner, 1, 0, 1, 3);
    auto* anzahl = new QGridLayout(PnAnzAufn);
    anzahl->addWidget(NewLabel(QStringLiteral("nur die ersten "), PnAnzAufn), 0, 0);
    anzahl->addWidget(IIAufnAnz, 0, 1);
    anzahl->addWidget(NewLabel(QStringLiteral("Aufnahmen berücksichtigen"), PnAnzAufn), 0, 2);
    anzahl->addWidget(NewLabel(QStringLiteral("(0 = alle vorhandenen)"), PnAnzAufn), 1, 2);
    anzahl->addWidget(PnAbstand, 2, 0, 1, 3);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewLabel(QStringLiteral("Text aus Feld:"), page));
    layout->addWidget(CBDatenQuelle);
    layout->addWidget(PnAnzAufn);
    layout->addStretch(1);
    return page;
}

// Needs ToolBar1, which is the parent of the button and takes it in at the end; the buttons
// therefore appear in the order of the calls.
QToolButton* TDlgFeldText::NewToolButton(const QString& name, const QString& caption, const QString& hint,
                                         bool checkable)
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(caption);
    button->setCheckable(checkable);
    ToolBar1->addWidget(button);
    return button;
}

QWidget* TDlgFeldText::BuildMengePage()
{
    auto* page = NewPanel(QStringLiteral("Menge"), NBText);
    ToolBar1 = new QToolBar(page);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBFett = NewToolButton(QStringLiteral("TBFett"), QStringLiteral("F"), QStringLiteral("Fett"), true);
    TBKursiv = NewToolButton(QStringLiteral("TBKursiv"), QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    TBUnterstr = NewToolButton(QStringLiteral("TBUnterstr"), QStringLiteral("U"),
                               QStringLiteral("Unterstrichen"), true);
    // Each button's letter is shown in the style it switches on.
    for (QToolButton* button : {TBFett, TBKursiv, TBUnterstr}) {
        QFont font = button->font();
        font.setBold(button == TBFett);
        font.setItalic(button == TBKursiv);
        font.setUnderline(button == TBUnterstr);
        button->setFont(font);
    }
    ToolBar1->addSeparator();
    TBFarbe =
        NewToolButton(QStringLiteral("TBFarbe"), QStringLiteral("A"), QStringLiteral("Schriftfarbe"), false);
    TBHgFarbe = NewToolButton(QStringLiteral("TBHgFarbe"), QStringLiteral("ab"),
                              QStringLiteral("Hervorheben"), false);
    ToolBar1->addSeparator();
    TBLinks =
        NewToolButton(QStringLiteral("TBLinks"), QStringLiteral("Li"), QStringLiteral("Linksbündig"), true);
    TBZentriert =
        NewToolButton(QStringLiteral("TBZentriert"), QStringLiteral("Mi"), QStringLiteral("Zentriert"), true);
    TBRechts =
        NewToolButton(QStringLiteral("TBRechts"), QStringLiteral("Re"), QStringLiteral("Rechtsbündig"), true);
    TBBlock =
        NewToolButton(QStringLiteral("TBBlock"), QStringLiteral("Bl"), QStringLiteral("Blocksatz"), true);
    ToolBar1->addSeparator();
    TBBullet = NewToolButton(QStringLiteral("TBBullet"), QStringLiteral("•"),
                             QStringLiteral("Aufzählungszeichen"), true);
    TBNummern =
        NewToolButton(QStringLiteral("TBNummern"), QStringLiteral("1."), QStringLiteral("Numerierung"), true);
    ToolBar1->addSeparator();
    TBSchrift = NewToolButton(QStringLiteral("TBSchrift"), QStringLiteral("Schrift"),
                              QStringLiteral("Schrift/Zeichen"), false);
    CBSize = new QComboBox(ToolBar1);
    CBSize->setObjectName(QStringLiteral("CBSize"));
    CBSize->setToolTip(QStringLiteral("Schriftgrad"));
    CBSize->setFixedWidth(56);
    CBSize->setEditable(true);
    // Typed sizes are used but not added to the list. The two characters allowed below limit a
    // typed size to 99.
    CBSize->setInsertPolicy(QComboBox::NoInsert);
    CBSize->lineEdit()->setMaxLength(2);
    for (const int grad : kGrade) {
        CBSize->addItem(QString::number(grad));
    }
    ToolBar1->addWidget(CBSize);

    RPFText = new TRichParaFormat(page);
    RPFText->setObjectName(QStringLiteral("RPFText"));
    RPFText->setFixedHeight(30);
    SBMengentext = new TZorScrollBox(page);
    SBMengentext->setObjectName(QStringLiteral("SBMengentext"));
    REMengentext = new TMyRichEdit(SBMengentext);
    REMengentext->setObjectName(QStringLiteral("REMengentext"));
    // The Tab key enters a tab in the text instead of moving on to the next control.
    REMengentext->setTabChangesFocus(false);
    REMengentext->setLineWrapMode(QTextEdit::WidgetWidth);
    // The editor does not scroll itself. It grows with its document, and SBMengentext around it
    // does the scrolling; ShowCaret relies on this.
    REMengentext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REMengentext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REMengentext->resize(REMengentext->width(), 132);
    SBMengentext->setWidget(REMengentext);
    // The editor has a width and height of its own, set from the field and the document. A
    // resizable content would be stretched to fit the box instead.
    SBMengentext->setWidgetResizable(false);
    SBMengentext->setBackgroundRole(QPalette::Base);
    // The ruler is tied to the editor only here, because the ruler is created first.
    RPFText->SetAssociate(REMengentext);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(RPFText);
    layout->addWidget(SBMengentext, 1);
    return page;
}

// Puts the shared frames on their pages. They are still empty; LoadFrames and PrepareControls
// connect them with the field.
void TDlgFeldText::BuildFramePages()
{
    FraTextInfos = new TFraTextInfos(TSText);
    (new QVBoxLayout(TSText))->addWidget(FraTextInfos);
    FraSchriftEffekte = new TFraSchriftEffekte(TSEffekte);
    (new QVBoxLayout(TSEffekte))->addWidget(FraSchriftEffekte);
    FraSchrift = new TFraSchrift(TSSchrift);
    (new QVBoxLayout(TSSchrift))->addWidget(FraSchrift);
    FraFuellung = new TFraFuellung(TSRahmenFuellung);
    FraRahmen = new TFraRahmen(TSRahmenFuellung);
    CBMitDrehen = new QCheckBox(QStringLiteral("Rahmen und Füllung mit dem Feld drehen"), TSRahmenFuellung);
    CBMitDrehen->setObjectName(QStringLiteral("CBMitDrehen"));
    auto* rahmenFuellung = new QVBoxLayout(TSRahmenFuellung);
    rahmenFuellung->addWidget(FraRahmen);
    rahmenFuellung->addWidget(FraFuellung);
    rahmenFuellung->addWidget(CBMitDrehen);
    rahmenFuellung->addStretch(1);
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    auto* lage = new QVBoxLayout(TSLageGroesse);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
}

// --- Wiring -----------------------------------------------------------------

void TDlgFeldText::WireRangeError(TCustomInput* input)
{
    // Shows the permitted limits supplied by the input. One message object serves all the inputs
    // passed to this method.
    input->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue, const QString&) {
        MsgRangeError->ExecuteFmt({minValue, maxValue});
    };
}

// Connects everything except the tool bar and the position frame. It is called once, so the
// handlers ask for Feld() at the time they run and do not keep a reference to it.
void TDlgFeldText::WireControls()
{
    connect(TCDatenQuelle, &QTabBar::currentChanged, this, [this] {
        if (!Loading) {
            // The tab bar has already switched when this signal arrives, so the tab being left is
            // known only from FQuelleTab. The list selection is saved before DatenQuelleChanged
            // refills the list.
            DatenQuelleChanging(FQuelleTab);
        }
        FQuelleTab = TCDatenQuelle->currentIndex();
        if (!Loading) {
            DatenQuelleChanged(true);
        }
    });
    // This signal also comes when code changes the index, unlike activated. FillDatenQuelle
    // therefore blocks it while it rebuilds the list, and an index of -1 is ignored.
    connect(CBDatenQuelle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!Loading && index >= 0) {
            Feld().SetDatenID(static_cast<TDataID*>(CBDatenQuelle->itemData(index).value<void*>()));
            Changed();
        }
    });
    IIAufnAnz->OnChangeValue = [this](QObject*) {
        // Adjusts the panels first and, with true, also the field's Trenner, so that Changed
        // reports count and separator together.
        CountStep(IIAufnAnz->GetValue(), true);
        Feld().AufnAnz = IIAufnAnz->GetValue();
        Changed();
    };
    FIAufnAbst->OnChangeValue = [this](QObject*) {
        GapStep(FIAufnAbst->GetValue(), true);
        Feld().AufnAbst = Tenths(FIAufnAbst->GetValue());
        Changed();
    };
    // The settings of the line keep their values while it is switched off.
    connect(CBTrenner, &QCheckBox::clicked, this, [this](bool checked) {
        PnTrennerInfos->setEnabled(checked);
        Feld().Trenner = checked;
        Changed();
    });
    FITrennerDicke->OnChangeValue = [this](QObject*) {
        Feld().TrennerDicke = Tenths(FITrennerDicke->GetValue());
        Changed();
    };
    IITrennerLaenge->OnChangeValue = [this](QObject*) {
        Feld().TrennerLaenge = IITrennerLaenge->GetValue();
        Changed();
    };
    connect(CBTrennerStil, &QComboBox::activated, this, [this](int index) {
        Feld().TrennerStil = static_cast<quint8>(index);
        Changed();
    });
    CBTrennerFarbe->OnBtnClick = [this](QObject*, TColor& color, quint8&, bool& changed) {
        AskTrennerFarbe(color, changed);
    };
    CBTrennerFarbe->OnChanged = [this](QObject*) {
        Feld().TrennerFarbe = CBTrennerFarbe->InnerColor();
        Changed();
    };
    // The inputs are of two different classes, so the list names their common base explicitly.
    // OnChangeText only refreshes the buttons; values are stored in OnChangeValue.
    for (TCustomInput* input :
         std::initializer_list<TCustomInput*>{IIAufnAnz, FIAufnAbst, FITrennerDicke, IITrennerLaenge}) {
        WireRangeError(input);
        input->OnChangeText = [this](QObject*) { EnableButtons(); };
    }
    connect(CBMitDrehen, &QCheckBox::clicked, this, [this](bool checked) {
        Feld().MitDrehen = checked;
        Changed();
    });
    connect(MmText, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged is also emitted when LoadControls fills the memo; without this test, loading
        // would count as an edit.
        if (!Loading) {
            MmTextChanged();
        }
    });
    connect(REMengentext, &TMyRichEdit::OnChange, this, [this] {
        if (!Loading && FFeld) {
            MengentextChanged();
        }
    });
    // Moving the caret or the selection refreshes the tool bar and scrolls the caret into view.
    connect(REMengentext, &TMyRichEdit::OnSelectionChange, this, [this] {
        ToolBarState();
        ShowCaret();
    });
    connect(REMengentext->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, [this](const QSizeF& size) {
                // The frame is the part of the editor's height outside its viewport. Without it
                // the last line would be cut off. A document 200.4 high with a frame of 2 gives
                // 203, while short texts stay at 132.
                const int frame = REMengentext->height() - REMengentext->viewport()->height();
                REMengentext->resize(REMengentext->width(),
                                     std::max(132, static_cast<int>(std::ceil(size.height())) + frame));
            });
    // The field already holds the text at this point; only the notification was delayed.
    connect(Timer1, &QTimer::timeout, this, [this] { Changed(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TSTextInfos) {
            SetRichEditWidth();
        }
    });

    FraSchrift->OnChange = [this](QObject*) {
        // The font itself is not copied here, since LoadFrames gave the frame a pointer to it.
        Feld().BereichFont = FraSchrift->UseParent;
        Changed();
    };
    FraSchrift->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraSchriftEffekte->OnChange = [this](QObject*) { Changed(); };
    FraSchriftEffekte->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraTextInfos->OnChange = [this](QObject*) {
        // The plain text memo shows the alignment just chosen on the other page.
        MmText->SetAlignment(static_cast<TAlignment>(Feld().TextInfo.HorzAusrichtung));
        Changed();
    };
    FraTextInfos->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraRahmen->OnChange = [this](QObject*) { RahmenChanged(); };
    FraRahmen->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraFuellung->OnChange = [this](QObject*) { FuellungChanged(); };
}

// Connects the position and size frame. Changes that can affect the inner width also run
// SetRichEditWidth, so the rich text breaks its lines as wide as the field does.
void TDlgFeldText::PrepareControls()
{
    TFraLageGroesse* lage = FraLageGroesse;
    lage->SetAnchorLists();
    lage->OnAbstand = [this](int value) {
        FFeld->InnerMargin = value;
        SetRichEditWidth();
        Changed();
    };
    lage->OnBereich = [this](TLayoutBereich* bereich) {
        FFeld->SetBereich(bereich);
        // The font inherited from the layout area belongs to that area, so the frame needs the new
        // address, and it can be fetched only after SetBereich.
        FraSchrift->SetParentFont(&Feld().GetBereichFont());
        SetRichEditWidth();
        Changed();
    };
    lage->OnDrehung = [this](int value) {
        FFeld->SetDrehung(value);
        Changed();
    };
    lage->OnGroesse = [this, lage](QObject*) {
        lage->ApplySizeTo(*FFeld);
        SetRichEditWidth();
        Changed();
    };
    // A new position does not change the inner width, so the editor is left alone here.
    lage->OnLage = [this, lage](QObject*) {
        lage->ApplyPositionTo(*FFeld);
        Changed();
    };
    lage->OnChangeText = [this](QObject*) { EnableButtons(); };
}

// --- Loading ----------------------------------------------------------------

void TDlgFeldText::LoadControls()
{
    TFeldText& feld = Feld();
    // Set until the end of the method, so that the handlers which test it take no loaded value for
    // input by the user.
    Loading = true;
    // The search gives the tab number. A QuellenArt that is not in the table gives 4, which min
    // below turns into 3, the last tab.
    const int tab =
        static_cast<int>(std::find(std::begin(kQuelleOfTab), std::end(kQuelleOfTab), feld.QuellenArt) -
                         std::begin(kQuelleOfTab));
    {
        const QSignalBlocker blocker(TCDatenQuelle);
        TCDatenQuelle->setCurrentIndex(std::min(tab, 3));
    }
    // Set by hand, because the blocked signal could not do it; the next switch needs the right
    // starting tab.
    FQuelleTab = TCDatenQuelle->currentIndex();
    // With false it shows the right page and list but neither assigns a DatenID nor reports a
    // change.
    DatenQuelleChanged(false);
    ToMemo(*MmText, feld.Text);
    MmText->SetAlignment(static_cast<TAlignment>(feld.TextInfo.HorzAusrichtung));
    REMengentext->GetParagraph().SetRightIndent(1);
    // The width is set before the text goes in, so the lines are broken for the right width from
    // the start.
    SetRichEditWidth();
    REMengentext->SetRTFText(feld.Mengentext);
    LoadSeparator();
    LoadFrames();
    Loading = false;
}

// Needs the source tab to be set already, since the last step depends on it. Thickness and gap are
// stored in tenths, so a stored 5 is shown as 0.5 mm.
void TDlgFeldText::LoadSeparator()
{
    const TFeldText& feld = Feld();
    PnTrennerInfos->setEnabled(feld.Trenner);
    CBTrenner->setChecked(feld.Trenner);
    FITrennerDicke->SetValue(feld.TrennerDicke / 10.0);
    IITrennerLaenge->SetValue(feld.TrennerLaenge);
    CBTrennerFarbe->SetInnerColor(feld.TrennerFarbe);
    CBTrennerStil->setCurrentIndex(feld.TrennerStil);
    IIAufnAnz->SetValue(feld.AufnAnz);
    FIAufnAbst->SetValue(feld.AufnAbst / 10.0);
    // Only the enabled states: opening the dialog leaves the field as it is.
    CountStep(feld.AufnAnz, false);
    // CountStep looks only at the count and would leave the gap panel enabled on the cassette tab
    // too. TabStep runs last and switches the recording options off there.
    if (TCDatenQuelle->currentIndex() == 2) {
        TabStep();
    }
}

// Font, effects and text settings receive pointers into the field, so their OnChange handlers have
// no values to copy back. Border and filling are loaded from the field and written back with
// ApplyTo.
void TDlgFeldText::LoadFrames()
{
    TFeldText& feld = Feld();
    FraFuellung->LoadFrom(feld);
    FraRahmen->LoadFrom(feld);
    CBMitDrehen->setChecked(feld.MitDrehen);
    FraSchrift->Load(&feld.Font, &feld.GetBereichFont(), feld.BereichFont);
    FraSchriftEffekte->Load(&feld.SchriftInfo);
    FraTextInfos->Load(&feld.TextInfo);
    // A field without a layout area leaves the position page unfilled.
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(feld);
    }
}

// --- The recording options --------------------------------------------------

void TDlgFeldText::GapStep(double gap, bool writeTrenner)
{
    const bool trenner = Tenths(gap) > 3;
    const bool infos = trenner && CBTrenner->isChecked();
    PnTrenner->setEnabled(trenner);
    PnTrennerInfos->setEnabled(infos);
    if (writeTrenner) {
        Feld().Trenner = infos;
    }
}

void TDlgFeldText::CountStep(int count, bool writeTrenner)
{
    // Just one recording has no gap to another. A count of 0 stands for all of them and keeps the
    // gap available.
    const bool abstand = count != 1;
    PnAbstand->setEnabled(abstand);
    // Without a gap, 0 is passed on in place of the input's value, which also switches the
    // separator off; the number in the input stays.
    GapStep(abstand ? FIAufnAbst->GetValue() : 0, writeTrenner);
}

// Works out the whole chain of panels from the controls and writes nothing to the field. On the
// recordings tab, a count of 0 and a gap of 0.5 enable PnTrenner, and its details follow the check
// box. On the cassette tab everything is disabled.
void TDlgFeldText::TabStep()
{
    const bool aufnahmen = TCDatenQuelle->currentIndex() == 1;
    const bool abstand = aufnahmen && IIAufnAnz->GetValue() != 1;
    const bool trenner = abstand && Tenths(FIAufnAbst->GetValue()) > 3;
    PnAnzAufn->setEnabled(aufnahmen);
    PnAbstand->setEnabled(abstand);
    PnTrenner->setEnabled(trenner);
    PnTrennerInfos->setEnabled(trenner && CBTrenner->isChecked());
}

// --- The source tabs --------------------------------------------------------

void TDlgFeldText::DatenQuelleChanging(int leaving)
{
    if (leaving == 1) {
        FAufnIndex = CBDatenQuelle->currentIndex();
    } else if (leaving == 2) {
        FKassIndex = CBDatenQuelle->currentIndex();
    }
}

void TDlgFeldText::FillDatenQuelle(quint8 gruppe, int remembered)
{
    const TVerbindungen& verbindung = MediaContext().Verbindung;
    QList<TDataID*> items;
    FillDataIDList(items, gruppe, false, true, verbindung.ZflGeladen(),
                   verbindung.gZMD1Geladen || verbindung.gZMD2Geladen);
    // Clearing and filling move the current index. Unblocked, the handler would write those
    // passing values to the field.
    const QSignalBlocker blocker(CBDatenQuelle);
    CBDatenQuelle->clear();
    for (TDataID* item : items) {
        CBDatenQuelle->addItem(item->Name, QVariant::fromValue(static_cast<void*>(item)));
    }
    // The value -2 means that nothing was remembered for this tab, so the field's own DatenID
    // decides. A remembered -1 is different: it restores an empty selection.
    const int index = remembered != -2
                          ? remembered
                          : CBDatenQuelle->findData(QVariant::fromValue(static_cast<void*>(Feld().DatenID)));
    // The new list may be shorter than when the index was saved; an index past its end selects
    // nothing.
    CBDatenQuelle->setCurrentIndex(index < CBDatenQuelle->count() ? index : -1);
}

// Applies the current tab: source kind, visible page, list and help topic. LoadControls calls it
// with false to set up the display only, while a switch by the user also assigns a DatenID and
// reports the change.
void TDlgFeldText::DatenQuelleChanged(bool byUser)
{
    TFeldText& feld = Feld();
    const int tab = TCDatenQuelle->currentIndex();
    feld.QuellenArt = kQuelleOfTab[tab];
    int help = HelpTextFeld;
    switch (tab) {
        case 1:
        case 2:
            TabStep();
            NBText->setCurrentIndex(nbFeld);
            // Each info tab passes its own remembered index, so going back and forth keeps both
            // selections.
            FillDatenQuelle(tab == 1 ? dgAufnahme : dgMedium, tab == 1 ? FAufnIndex : FKassIndex);
            help = tab == 1 ? HelpTextAufnahme : HelpTextKassette;
            break;
        case 3:
            NBText->setCurrentIndex(nbMenge);
            help = HelpMengentext;
            break;
        default:
            NBText->setCurrentIndex(nbText);
            break;
    }
    // The help topic depends on the source, so it is set for the page as well as for the dialog.
    SetHelpContext(*TSTextInfos, help);
    SetHelpContext(*this, help);
    if (!byUser) {
        return;
    }
    if (feld.QuellenArt != qaText) {
        const int index = CBDatenQuelle->currentIndex();
        const TDataIDKatalog& katalog = MediaContext().Katalog;
        // The list was filled with its signal blocked, so the selected entry has to be passed to
        // the field here. With nothing selected, each info tab falls back to its own catalogue
        // entry, so the field does not keep a DatenID from the other group.
        if (index >= 0) {
            feld.SetDatenID(static_cast<TDataID*>(CBDatenQuelle->itemData(index).value<void*>()));
        } else if (feld.QuellenArt == qaKassInfo) {
            feld.SetDatenID(katalog.gDataIDKeineKass);
        } else if (feld.QuellenArt == qaAufnInfo) {
            feld.SetDatenID(katalog.gDataIDKeineAufn);
        }
    }
    Changed();
}

// --- Other handlers ---------------------------------------------------------

void TDlgFeldText::SetRichEditWidth()
{
    // The field measures in tenths of a millimetre, the editor takes whole ones: 853 becomes 85.
    const int millimetres = static_cast<int>(std::lround(Feld().GetInnerWidth() / 10.0));
    REMengentext->SetTextWidth(millimetres);
}

void TDlgFeldText::RahmenChanged()
{
    TFeldText& feld = Feld();
    // The frame transfers all its border values at once, whichever of them was changed.
    FraRahmen->ApplyTo(feld);
    Changed();
}

void TDlgFeldText::FuellungChanged()
{
    TFeldText& feld = Feld();
    FraFuellung->ApplyTo(feld);
    Changed();
}

// The page view repaints half a second after the last keystroke.
void TDlgFeldText::MmTextChanged()
{
    // Stopping and starting again gives the full half second after each keystroke. The field gets
    // the text at once, so closing the dialog before the timeout loses nothing from it.
    Timer1->stop();
    Feld().SetText(FromMemo(*MmText));
    Timer1->start();
    EnableButtons();
}

// Same delay as for the plain text and the same timer. The field stores the whole content as RTF,
// which is fetched again after every edit.
void TDlgFeldText::MengentextChanged()
{
    Timer1->stop();
    Feld().Mengentext = REMengentext->GetRTFText();
    Timer1->start();
    EnableButtons();
}

void TDlgFeldText::AskTrennerFarbe(TColor& color, bool& changed)
{
    // With no colour set, the dialog starts with black. It works on a copy, so cancelling leaves
    // the colour of the box as it was.
    TColor chosen = color == 0x1FFFFFFF ? clBlack : color;
    changed = TDlgColors::Execute(chosen, false, this);
    if (changed) {
        color = chosen;
    }
}

// --- The rich-text tool bar -------------------------------------------------

void TDlgFeldText::WireToolBar()
{
    connect(TBFett, &QToolButton::clicked, this, [this] { ApplyToolStyle(TBFett, tsBold); });
    connect(TBKursiv, &QToolButton::clicked, this, [this] { ApplyToolStyle(TBKursiv, tsItalic); });
    connect(TBUnterstr, &QToolButton::clicked, this, [this] { ApplyToolStyle(TBUnterstr, tsUnderline); });
    connect(TBFarbe, &QToolButton::clicked, this, [this] { AskTextColor(false); });
    connect(TBHgFarbe, &QToolButton::clicked, this, [this] { AskTextColor(true); });
    connect(TBLinks, &QToolButton::clicked, this, [this] { ParagraphAlignment(TBLinks, 0); });
    connect(TBZentriert, &QToolButton::clicked, this, [this] { ParagraphAlignment(TBZentriert, 2); });
    connect(TBRechts, &QToolButton::clicked, this, [this] { ParagraphAlignment(TBRechts, 1); });
    connect(TBBlock, &QToolButton::clicked, this, [this] { ParagraphAlignment(TBBlock, 3); });
    connect(TBBullet, &QToolButton::clicked, this, [this] { ParagraphNumbering(TBBullet, nsBullet); });
    connect(TBNummern, &QToolButton::clicked, this, [this] { ParagraphNumbering(TBNummern, nsNumber); });
    connect(TBSchrift, &QToolButton::clicked, this, [this] { SchriftClick(); });
    // The combo box owns the filter. After Enter the number is selected, so the next digit typed
    // replaces it.
    CBSize->lineEdit()->installEventFilter(new TSizeKeyFilter(CBSize, [this] {
        SetSizeFromBox();
        CBSize->lineEdit()->selectAll();
    }));
    connect(CBSize, &QComboBox::activated, this, [this](int index) {
        CBSize->setEditText(CBSize->itemText(index));
        SetSizeFromBox();
    });
    // Also applies the size when the box is left without Enter, as when the user clicks back into
    // the text.
    connect(CBSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { SetSizeFromBox(); });
}

// A clicked button has already switched over, so its state is the wanted one. Only the given bit
// changes: switching bold off leaves italic and underline as they are.
void TDlgFeldText::ApplyToolStyle(QToolButton* button, int bit)
{
    if (Loading) {
        return;
    }
    TTextAttributes2& attributes = REMengentext->GetSelAttributes();
    const TTextStyles2 style = attributes.GetStyle();
    attributes.SetStyle(button->isChecked() ? style | bit : style & ~bit);
}

void TDlgFeldText::AskTextColor(bool background)
{
    if (Loading && !background) {
        return;
    }
    TTextAttributes2& attributes = REMengentext->GetSelAttributes();
    // The dialog starts with the selection's present colour and returns the choice in the same
    // variable. It is applied only after a confirmation.
    TColor color = background ? attributes.GetBackColor() : attributes.GetColor();
    if (!TDlgColors::Execute(color, background, this)) {
        return;
    }
    if (background) {
        attributes.SetBackColor(color);
    } else {
        attributes.SetColor(color);
    }
}

void TDlgFeldText::ParagraphAlignment(QToolButton* button, quint8 alignment)
{
    if (Loading) {
        return;
    }
    // Makes the four buttons act like radio buttons. A click on the pressed one would release it;
    // setting all of them again puts it back down.
    for (QToolButton* other : {TBLinks, TBZentriert, TBRechts, TBBlock}) {
        other->setChecked(other == button);
    }
    REMengentext->GetParagraph().SetAlignment(alignment);
}

void TDlgFeldText::ParagraphNumbering(QToolButton* button, quint8 numbering)
{
    if (Loading) {
        return;
    }
    // Bullets and numbers exclude each other, but unlike the alignments both may be off: a click
    // on the pressed button releases it and sets nsNone.
    QToolButton* other = button == TBBullet ? TBNummern : TBBullet;
    if (button->isChecked()) {
        other->setChecked(false);
    }
    REMengentext->GetParagraph().SetNumbering(button->isChecked() ? numbering : nsNone);
}

void TDlgFeldText::SchriftClick()
{
    if (Loading) {
        return;
    }
    TDlgRichEditFont& dialog = TDlgRichEditFont::Instance();
    // Keeps the editor's change signals from running MengentextChanged while the style is applied.
    // The result is stored once below and reported at once, without the timer.
    Loading = true;
    const bool uebernommen =
        dialog.Execute(REMengentext->GetSelAttributes(), REMengentext->SelText(), DocState().gFontNames);
    if (uebernommen) {
        // Has to stay before Loading is cleared, since applying the style changes the editor's
        // text.
        dialog.ApplyStyle(*REMengentext);
    }
    Loading = false;
    if (uebernommen) {
        Feld().Mengentext = REMengentext->GetRTFText();
        ToolBarState();
        Changed();
    }
}

void TDlgFeldText::SetSizeFromBox()
{
    bool number = false;
    const int size = CBSize->currentText().toInt(&number);
    // Text that is no number, an empty box included, counts as size 8.
    REMengentext->GetSelAttributes().SetSize(number ? size : 8);
}

// Shows the attributes of the selection. Setting the buttons here does not emit clicked, so
// nothing is applied back to the text.
void TDlgFeldText::ToolBarState()
{
    TTextAttributes2& attributes = REMengentext->GetSelAttributes();
    const TConsistentAttributes2 uniform = attributes.GetConsistentAttributes();
    const TTextStyles2 style = attributes.GetStyle();
    // An attribute counts only if it is the same throughout the selection; a partly bold selection
    // leaves the button up.
    TBFett->setChecked((uniform & caBold) && (style & tsBold));
    TBKursiv->setChecked((uniform & caItalic) && (style & tsItalic));
    TBUnterstr->setChecked((uniform & caUnderline) && (style & tsUnderline));
    {
        const QSignalBlocker blocker(CBSize);
        // Mixed sizes empty the box instead of showing the size of one part.
        CBSize->setEditText(uniform & caSize ? QString::number(attributes.GetSize()) : QString());
    }
    QPalette colours = REMengentext->palette();
    // Light text, with a ColorValue above 200, gets a dark grey background in the editor so that
    // it stays readable. Only the palette changes, not the stored text.
    colours.setColor(QPalette::Base,
                     ColorValue(attributes.GetColor()) <= 200 ? QColor(Qt::white) : QColor(0x55, 0x55, 0x55));
    REMengentext->setPalette(colours);
    TParaAttributes2& paragraph = REMengentext->GetParagraph();
    const TParaConsistentAttributes2 same = paragraph.GetConsistentAttributes();
    const quint8 alignment = paragraph.GetAlignment();
    // With mixed alignments none of the four buttons is down.
    TBLinks->setChecked((same & paAlignment) && alignment == 0);
    TBRechts->setChecked((same & paAlignment) && alignment == 1);
    TBZentriert->setChecked((same & paAlignment) && alignment == 2);
    TBBlock->setChecked((same & paAlignment) && alignment == 3);
    TBBullet->setChecked((same & paNumbering) && paragraph.GetNumbering() == nsBullet);
    TBNummern->setChecked((same & paNumbering) && paragraph.GetNumbering() == nsNumber);
}

// When the editor is wider or taller than its box, the caret is kept half
// an inch inside the visible part: horizontally it is moved one inch inside
// (the ruler follows), vertically to the top edge.
void TDlgFeldText::ShowCaret()
{
    const int halfInch = REMengentext->ScreenPPI() / 2;
    const QRect caret = REMengentext->cursorRect();
    // The caret position is relative to the viewport; the scroll bars need it relative to the
    // whole editor, which is the content they move.
    const QPoint at = REMengentext->viewport()->mapTo(REMengentext, caret.topLeft());
    QScrollBar* horz = SBMengentext->horizontalScrollBar();
    QScrollBar* vert = SBMengentext->verticalScrollBar();
    const QSize visible = SBMengentext->viewport()->size();
    if (REMengentext->width() > visible.width()) {
        const int x = at.x() - horz->value();
        if (x < halfInch || x > visible.width() - halfInch) {
            const int inch = 2 * halfInch;
            // With 96 pixels per inch, a visible width of 400 and no scrolling, a caret at 380
            // lies beyond 352. The bar goes to 380 - 400 + 96 = 76, which puts the caret at 304,
            // one inch inside. Values outside the bar's range, as for a caret near the left end,
            // are clamped by setValue.
            horz->setValue(x < halfInch ? at.x() - inch : at.x() - visible.width() + inch);
            RPFText->SetScrollOffset(horz->value());
        }
    }
    if (REMengentext->height() > visible.height()) {
        const int y = at.y() - vert->value();
        if (y < halfInch || y > visible.height() - halfInch) {
            // Near the lower end the bar stops at its maximum, so the caret then stays below the
            // top edge.
            vert->setValue(at.y());
        }
    }
}
