/*
 * Runs the modal dialog in which a medium and its recordings are entered or edited. The recordings
 * live in FEingabe, while one set of page controls shows the current one. Actions that leave a
 * page therefore follow a fixed order: TakeOverPage stores the controls in FEingabe, FEingabe
 * changes its list or index, and then UpdateTabs and ShowAufn bring the controls in line. The
 * medium's own fields stay in their controls until Texte() collects them for checking and saving.
 * Execute ties this together and saves after the dialog has closed with mrYes.
 */
#include "shell/DlgDatenEingabe.h"

#include "lib/gui/SymbolFonts.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "media/MediaContext.h"
#include "platform/rtl/SysUtils.h"
#include "shell/HelpContexts.h"
#include "shell/Meldung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The memos hold Windows line ends in their values.
QString FromMemo(const QPlainTextEdit& memo)
{
    // QPlainTextEdit separates lines with a bare "\n", so "a\nb" leaves the memo as "a\r\nb".
    // ToMemo does the reverse, and a text that goes through both keeps its line ends.
    return memo.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void ToMemo(QPlainTextEdit& memo, QString text)
{
    // The text is passed by value because replace() changes the string in place; the caller's
    // string stays as it was.
    memo.setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QLineEdit* NewEdit(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // 0 means no limit of its own. Passing it on to setMaxLength would make the field refuse all
    // input.
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    return edit;
}

QPlainTextEdit* NewMemo(QWidget* parent, const QString& name, int height)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    // Tab moves on to the next control instead of putting a tab character into the text.
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(height);
    return memo;
}

QComboBox* NewCombo(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Typed text stays a value of the field; without NoInsert, pressing Enter would add it to the
    // list of choices.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Filling the list selects its first item, so the selection is cleared again to let the field
    // start out empty.
    combo->setCurrentIndex(-1);
    return combo;
}

QCheckBox* NewCheck(QWidget* parent, const QString& name, const QString& caption)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

TImgButton* NewButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    // In a QDialog an auto-default button takes over Enter as soon as it has the focus. Switching
    // this off leaves Enter to the one button that BuildButtons makes the default.
    button->setAutoDefault(false);
    return button;
}

// Label and control in the next row of Grid, from column Column on.
void AddRow(QGridLayout& grid, int row, int column, const QString& label, QWidget* control, int span = 1)
{
    // The label gets the control's own parent, so both sit on the same page. As its buddy, the
    // control receives the focus when the "&" key of the label is pressed.
    auto* caption = new QLabel(label, control->parentWidget());
    caption->setBuddy(control);
    grid.addWidget(caption, row, column);
    // Span counts the columns of the control alone. In the four-column grids here, column 0 with
    // span 3 fills a whole row, while two calls with columns 0 and 2 share one.
    grid.addWidget(control, row, column + 1, 1, span);
}

void SetComboText(QComboBox& combo, const QString& text)
{
    // The order matters: a text missing from the list gives index -1, which empties the edit
    // field, and the text is put in afterwards. A length of "90" thus shows as "90" with no item
    // selected.
    combo.setCurrentIndex(combo.findText(text));
    combo.setEditText(text);
}

}  // namespace

TDlgDatenEingabe::TDlgDatenEingabe(QWidget* owner, bool neu)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FEingabe(neu)
{
    setObjectName(QStringLiteral("DlgDatenEingabe"));
    setWindowTitle(QStringLiteral("Eingabe der Medium- und Aufnahme-Daten"));
    SetHelpContext(*this, HelpDatenEingabe);
    QFont font(QStringLiteral("Arial"));
    // A size in pixels doesn't change with the screen's resolution setting, as a size in points
    // would.
    font.setPixelSize(12);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildMedium());
    layout->addWidget(BuildAufnahme(), 1);
    layout->addWidget(BuildButtons());
    // Has to come after BuildAufnahme, because it connects to the tab bar created there.
    BuildReihenfolge();
    BuildMessages();

    // For a new medium the fields simply stay empty. setText doesn't emit textEdited, so a stored
    // prefix is shown as it is, without being turned into capitals.
    if (!neu) {
        const TKassTexte& texte = FEingabe.Ausgang();
        EdtKassPraefix->setText(texte.Praefix);
        EdtKassTrenner->setText(texte.Trenner);
        EdtKassZiffern->setText(texte.Ziffern);
        ToMemo(*MmKassTitel, texte.Titel);
        SetComboText(*CBKassLaenge, texte.Laenge);
        EdtVideonorm->setText(texte.Videonorm);
        EdtStandort->setText(texte.Standort);
    }
    // Sets the initial state of the apply button: disabled for a new medium, whose digits are
    // still blank.
    EdtKassZiffernExit();
    // Tabs come before the page. Adding the first tab makes the bar report a change, and
    // FTabsUpdating keeps TCAufnahmenChange from storing the still empty page over the first
    // recording.
    UpdateTabs();
    ShowAufn();
    UpdateButtons();
}

QWidget* TDlgDatenEingabe::BuildMedium()
{
    auto* box = new QGroupBox(QStringLiteral("Medium: "), this);
    box->setObjectName(QStringLiteral("GBMedium"));
    auto* grid = new QGridLayout(box);
    EdtKassPraefix = NewEdit(box, QStringLiteral("EdtKassPraefix"), 3);
    // textEdited reports the user's typing but not setText, so the handler doesn't call itself.
    connect(EdtKassPraefix, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText puts the cursor at the end, so its place is kept and restored. Typing "b"
        // between "A" and "C" leaves the cursor at 2, and it is still there once the text reads
        // "ABC".
        const int cursor = EdtKassPraefix->cursorPosition();
        EdtKassPraefix->setText(text.toUpper());
        EdtKassPraefix->setCursorPosition(cursor);
    });
    EdtKassTrenner = NewEdit(box, QStringLiteral("EdtKassTrenner"), 1);
    EdtKassZiffern = NewEdit(box, QStringLiteral("EdtKassZiffern"), 4);
    // The filter lets the dialog notice when this field loses the focus; see eventFilter.
    EdtKassZiffern->installEventFilter(this);
    for (QLineEdit* edit : {EdtKassPraefix, EdtKassTrenner, EdtKassZiffern}) {
        edit->setFixedWidth(60);
    }
    auto* nummer = new QHBoxLayout;
    for (const auto& [caption, edit] :
         {std::pair{"&Präfix:", EdtKassPraefix}, std::pair{"T&renner:", EdtKassTrenner},
          std::pair{"&Ziffern:", EdtKassZiffern}}) {
        // The captions are plain char literals here, so "&Präfix:" has to be decoded as UTF-8
        // explicitly.
        auto* label = new QLabel(QString::fromUtf8(caption), box);
        label->setBuddy(edit);
        nummer->addWidget(label);
        nummer->addWidget(edit);
    }
    nummer->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Nummer:"), box), 0, 0);
    grid->addLayout(nummer, 0, 1, 1, 3);
    MmKassTitel = NewMemo(box, QStringLiteral("MmKassTitel"), 40);
    AddRow(*grid, 1, 0, QStringLiteral("&Titel:"), MmKassTitel, 3);
    CBKassLaenge =
        NewCombo(box, QStringLiteral("CBKassLaenge"),
                 {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"),
                  QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("95"), QStringLiteral("120"),
                  QStringLiteral("180"), QStringLiteral("240"), QStringLiteral("300")});
    AddRow(*grid, 2, 0, QStringLiteral("&Länge:"), CBKassLaenge);
    EdtVideonorm = NewEdit(box, QStringLiteral("EdtVideonorm"));
    AddRow(*grid, 2, 2, QStringLiteral("&Videonorm:"), EdtVideonorm);
    EdtStandort = NewEdit(box, QStringLiteral("EdtStandort"));
    AddRow(*grid, 3, 0, QStringLiteral("&Standort:"), EdtStandort, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* TDlgDatenEingabe::BuildAufnahme()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without spacing the tab bar sits directly on the page below it; the gap between the buttons
    // and the tabs is added by hand.
    layout->setSpacing(0);
    auto* buttons = new QHBoxLayout;
    BtnAufnNeu = NewButton(panel, QStringLiteral("BtnAufnNeu"), QStringLiteral("Neue Aufnahme hinzufügen"));
    BtnAufnEntfernen =
        NewButton(panel, QStringLiteral("BtnAufnEntfernen"), QStringLiteral("Angezeigte Aufnahme entfernen"));
    BtnAufnReihenfolge = NewButton(panel, QStringLiteral("BtnAufnReihenfolge"),
                                   QStringLiteral("Reihenfolge der Aufnahmen ändern"));
    connect(BtnAufnNeu, &TImgButton::OnClick, this, &TDlgDatenEingabe::BtnAufnNeuClick);
    connect(BtnAufnEntfernen, &TImgButton::OnClick, this, &TDlgDatenEingabe::BtnAufnEntfernenClick);
    connect(BtnAufnReihenfolge, &TImgButton::OnClick, this, &TDlgDatenEingabe::BtnAufnReihenfolgeClick);
    buttons->addWidget(BtnAufnNeu);
    buttons->addWidget(BtnAufnEntfernen);
    buttons->addWidget(BtnAufnReihenfolge);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addSpacing(6);

    TCAufnahmen = new QTabBar(panel);
    TCAufnahmen->setObjectName(QStringLiteral("TCAufnahmen"));
    // Tabs keep their natural width instead of stretching over the bar, and scroll buttons appear
    // when there are too many to fit.
    TCAufnahmen->setExpanding(false);
    TCAufnahmen->setUsesScrollButtons(true);
    // One page serves all tabs: a change of tab refills the controls through TCAufnahmenChange
    // instead of switching to another widget.
    connect(TCAufnahmen, &QTabBar::currentChanged, this, &TDlgDatenEingabe::TCAufnahmenChange);
    layout->addWidget(TCAufnahmen);

    auto* page = new QGroupBox(panel);
    page->setObjectName(QStringLiteral("PnAufnahme"));
    layout->addWidget(page, 1);
    auto* grid = new QGridLayout(page);
    MmAufnTitel = NewMemo(page, QStringLiteral("MmAufnTitel"), 40);
    AddRow(*grid, 0, 0, QStringLiteral("T&itel:"), MmAufnTitel, 3);
    EdtKategorie = NewEdit(page, QStringLiteral("EdtKategorie"));
    AddRow(*grid, 1, 0, QStringLiteral("&Kategorie:"), EdtKategorie);
    EdtKlasse = NewEdit(page, QStringLiteral("EdtKlasse"));
    AddRow(*grid, 1, 2, QStringLiteral("Klassifizierung:"), EdtKlasse);
    EdtZusatz = NewEdit(page, QStringLiteral("EdtZusatz"));
    AddRow(*grid, 2, 0, QStringLiteral("Zusatz-Text:"), EdtZusatz, 3);
    EdtAufnLaenge = NewEdit(page, QStringLiteral("EdtAufnLaenge"));
    AddRow(*grid, 3, 0, QStringLiteral("Länge:"), EdtAufnLaenge);
    EdtTimeCode = NewEdit(page, QStringLiteral("EdtTimeCode"));
    AddRow(*grid, 3, 2, QStringLiteral("Zeit-Index:"), EdtTimeCode);

    auto* flags = new QHBoxLayout;
    CBLongPlay = NewCheck(page, QStringLiteral("CBLongPlay"), QStringLiteral("LongPlay"));
    CBWerbung = NewCheck(page, QStringLiteral("CBWerbung"), QStringLiteral("mit Werbung"));
    flags->addWidget(CBLongPlay);
    flags->addWidget(CBWerbung);
    flags->addSpacing(12);
    flags->addWidget(new QLabel(QStringLiteral("Bild-Infos: "), page));
    CBSW = NewCheck(page, QStringLiteral("CBSW"), QStringLiteral("Schwarz/Weiß"));
    CBTeilwSW = NewCheck(page, QStringLiteral("CBTeilwSW"), QStringLiteral("teilweise S/W"));
    CBBreitbild = NewCheck(page, QStringLiteral("CBBreitbild"), QStringLiteral("Breitbild"));
    for (QCheckBox* check : {CBSW, CBTeilwSW, CBBreitbild}) {
        flags->addWidget(check);
    }
    flags->addSpacing(12);
    flags->addWidget(new QLabel(QStringLiteral("Ton-Infos: "), page));
    CBStereo = NewCheck(page, QStringLiteral("CBStereo"), QStringLiteral("Stereo"));
    CBSurround = NewCheck(page, QStringLiteral("CBSurround"), QStringLiteral("Surround"));
    CBZweikanal = NewCheck(page, QStringLiteral("CBZweikanal"), QStringLiteral("Zweikanal"));
    for (QCheckBox* check : {CBStereo, CBSurround, CBZweikanal}) {
        flags->addWidget(check);
    }
    flags->addStretch(1);
    grid->addLayout(flags, 4, 0, 1, 4);

    EdtThema = NewEdit(page, QStringLiteral("EdtThema"));
    AddRow(*grid, 5, 0, QStringLiteral("Thema / Genre:"), EdtThema);
    EdtLand = NewEdit(page, QStringLiteral("EdtLand"));
    AddRow(*grid, 5, 2, QStringLiteral("Land:"), EdtLand);
    EdtJahr = NewEdit(page, QStringLiteral("EdtJahr"));
    AddRow(*grid, 6, 0, QStringLiteral("Jahr(e):"), EdtJahr);
    EdtFilmLaenge = NewEdit(page, QStringLiteral("EdtFilmLaenge"));
    AddRow(*grid, 6, 2, QStringLiteral("Film-Länge:"), EdtFilmLaenge);
    CBFassung = NewCombo(page, QStringLiteral("CBFassung"),
                         {QStringLiteral("Syncr."), QStringLiteral("OmU"), QStringLiteral("Original"),
                          QStringLiteral("Stumm")});
    AddRow(*grid, 7, 0, QStringLiteral("Fassung:"), CBFassung);
    CBAWertung = new QComboBox(page);
    CBAWertung->setObjectName(QStringLiteral("CBAWertung"));
    // The rating's letters are symbols of "Wingdings", shown as the symbols they stand for.
    QFont symbols(MapSymbolFont(QStringLiteral("Wingdings"), QString()).Face);
    symbols.setPixelSize(16);
    CBAWertung->setFont(symbols);
    // The index in this list is the value kept in TAufnInfo::Wertung: 0 is the empty entry, 1 to 3
    // are "L", "K" and "J". Changing the order would change the meaning of stored ratings.
    for (const QString& letter : {QString(), QStringLiteral("L"), QStringLiteral("K"), QStringLiteral("J")}) {
        CBAWertung->addItem(MapSymbolFont(QStringLiteral("Wingdings"), letter).Text);
    }
    AddRow(*grid, 7, 2, QStringLiteral("Wertung:"), CBAWertung);

    EdtRegie = NewEdit(page, QStringLiteral("EdtRegie"));
    AddRow(*grid, 8, 0, QStringLiteral("Regie:"), EdtRegie);
    EdtMusik = NewEdit(page, QStringLiteral("EdtMusik"));
    AddRow(*grid, 8, 2, QStringLiteral("Musik:"), EdtMusik);
    EdtDarsteller = NewEdit(page, QStringLiteral("EdtDarsteller"));
    AddRow(*grid, 9, 0, QStringLiteral("Darsteller:"), EdtDarsteller, 3);
    EdtModeration = NewEdit(page, QStringLiteral("EdtModeration"));
    AddRow(*grid, 10, 0, QStringLiteral("Moderation:"), EdtModeration, 3);
    EdtLbPers1 = NewEdit(page, QStringLiteral("EdtLbPers1"));
    EdtTxtPers1 = NewEdit(page, QStringLiteral("EdtTxtPers1"));
    EdtLbPers2 = NewEdit(page, QStringLiteral("EdtLbPers2"));
    EdtTxtPers2 = NewEdit(page, QStringLiteral("EdtTxtPers2"));
    // The captions of these two rows are edit fields themselves, placed in the label column, so
    // the user names the role as well as the person. They go into PersLabel and PersText.
    grid->addWidget(EdtLbPers1, 11, 0);
    grid->addWidget(EdtTxtPers1, 11, 1, 1, 3);
    grid->addWidget(EdtLbPers2, 12, 0);
    grid->addWidget(EdtTxtPers2, 12, 1, 1, 3);
    MmInhalt = NewMemo(page, QStringLiteral("MmInhalt"), 60);
    auto* inhalt = new QLabel(QStringLiteral("Inhalt / Kommentar: "), page);
    inhalt->setBuddy(MmInhalt);
    grid->addWidget(inhalt, 13, 0, 1, 4);
    grid->addWidget(MmInhalt, 14, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

QWidget* TDlgDatenEingabe::BuildButtons()
{
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    BtnUebernehmen = NewButton(panel, QStringLiteral("BtnUebernehmen"), QStringLiteral("&Übernehmen"));
    // Execute saves on mrYes and on no other result. BtnUebernehmenClick withdraws it when the
    // checks fail.
    BtnUebernehmen->SetModalResult(mrYes);
    BtnUebernehmen->setDefault(true);
    connect(BtnUebernehmen, &TImgButton::OnClick, this, &TDlgDatenEingabe::BtnUebernehmenClick);
    BtnVerwerfen = NewButton(panel, QStringLiteral("BtnVerwerfen"), QStringLiteral("&Verwerfen"));
    BtnVerwerfen->SetModalResult(mrNo);
    BtnVerwerfen->SetCancel(true);
    BtnHilfe = NewButton(panel, QStringLiteral("BtnHilfe"), QString());
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("&Hilfe"));
    for (TImgButton* button : {BtnUebernehmen, BtnVerwerfen, BtnHilfe}) {
        button->setMinimumSize(96, 25);
    }
    layout->addStretch(1);
    layout->addWidget(BtnUebernehmen);
    layout->addWidget(BtnVerwerfen);
    layout->addWidget(BtnHilfe);
    return panel;
}

void TDlgDatenEingabe::BuildReihenfolge()
{
    PMReihenfolge = new QMenu(this);
    PMReihenfolge->setObjectName(QStringLiteral("PMReihenfolge"));
    QAction* caption = PMReihenfolge->addAction(QStringLiteral("Angezeigte Aufnahme wird zur ..."));
    caption->setEnabled(false);
    // The tags count target positions from 1, with ReihenfolgeLetzte standing for "last".
    // Positions below 10 get their digit as the access key; from 10 on a single digit would no
    // longer be unique.
    for (int tag = 1; tag <= ReihenfolgeLetzte; ++tag) {
        const QString text = tag == ReihenfolgeLetzte ? QStringLiteral("&letzten Aufnahme")
                             : tag < 10               ? QStringLiteral("&%1. Aufnahme").arg(tag)
                                                      : QStringLiteral("%1. Aufnahme").arg(tag);
        QAction* item = PMReihenfolge->addAction(text);
        // PMReihenfolgePopup finds the items again by this name, so the two patterns must stay the
        // same.
        item->setObjectName(QStringLiteral("MIAufn%1").arg(tag));
        connect(item, &QAction::triggered, this, [this, tag] { MIAufnClick(tag); });
    }
    connect(PMReihenfolge, &QMenu::aboutToShow, this, &TDlgDatenEingabe::PMReihenfolgePopup);
    // The signal comes only while the tab bar's context menu policy is CustomContextMenu, which
    // UpdateButtons switches on and off.
    connect(TCAufnahmen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PMReihenfolge->popup(TCAufnahmen->mapToGlobal(pos)); });
}

void TDlgDatenEingabe::BuildMessages()
{
    // The first "%s" takes the new number and the second the original one; the call in
    // BtnUebernehmenClick passes them in that order.
    DlgNeueNummer = NewMeldung(this, QStringLiteral("DlgNeueNummer"),
                               QStringLiteral("Neue Kassetten-Nummer?"), mtConfirmation,
                               {QStringLiteral("Die Kassetten-Nummer wurde in \"%s\" geändert!"), QString(),
                                QStringLiteral("Dies hat zur Folge, dass die Daten in einer"),
                                QStringLiteral("neuen Datei gespeichert werden. "), QString(),
                                QStringLiteral("Die Daten unter der ursprünglichen"),
                                QStringLiteral("Kassetten-Nummer \"%s\" bleiben dabei erhalten.")});
    DlgNeueNummer->SetBtnSystem(BtnSet({mbOK, mbCancel}));
    DlgKassNrExists = NewMeldung(
        this, QStringLiteral("DlgKassNrExists"), QStringLiteral("Doppelte Kassetten-Nummer"), mtConfirmation,
        {QStringLiteral("Daten für eine Kassette mit der Nummer \"%s\" existieren bereits!"), QString(),
         QStringLiteral("Sollen die vorhandenen Daten überschrieben werden"),
         QStringLiteral("oder wollen Sie eine andere Kassetten-Nummer angeben?")});
    // This question brings its own two buttons, so the system buttons are switched off below.
    for (const QString& caption : {QStringLiteral("&Überschreiben"), QStringLiteral("&Ändern")}) {
        TExtDlgButton button;
        button.Caption = caption;
        DlgKassNrExists->DlgButtons.append(button);
    }
    DlgKassNrExists->SetBtnSystem(0);
    DlgKassNrExists->SetBtnDefault(1);
    MsgKassNrUngueltig = NewMeldung(
        this, QStringLiteral("MsgKassNrUngueltig"), QStringLiteral("Ungültige Kassetten-Nummer"), mtError,
        {QStringLiteral("Aus der Kassetten-Nummer \"%s\" lässt sich kein Dateiname bilden!"), QString(),
         QStringLiteral("Präfix und Ziffern dürfen weder \"/\" noch \"\\\" noch \"..\""),
         QStringLiteral("noch Steuerzeichen enthalten.")});
}

bool TDlgDatenEingabe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdtKassZiffern && event->type() == QEvent::FocusOut) {
        EdtKassZiffernExit();
    }
    // The event is passed on after the check, since the edit field needs it for its own handling
    // of the focus.
    return QDialog::eventFilter(watched, event);
}

TKassTexte TDlgDatenEingabe::Texte() const
{
    // The values follow the order of TKassTexte's members, as they are assigned by position.
    // Swapping two of them would still compile, because all are strings.
    return {EdtKassPraefix->text(), EdtKassTrenner->text(),      EdtKassZiffern->text(),
            FromMemo(*MmKassTitel), CBKassLaenge->currentText(), EdtVideonorm->text(),
            EdtStandort->text()};
}

TAufnInfo TDlgDatenEingabe::Seite() const
{
    // Starts from a fresh TAufnInfo, so a member not filled here reaches FEingabe with its
    // default. A new field on the page therefore needs a line both here and in ShowAufn.
    TAufnInfo a;
    a.Titel = FromMemo(*MmAufnTitel);
    a.Kategorie = EdtKategorie->text();
    a.Klasse = EdtKlasse->text();
    a.Zusatz = EdtZusatz->text();
    a.Laenge = EdtAufnLaenge->text();
    a.Zeitindex = EdtTimeCode->text();
    a.LongPlay = CBLongPlay->isChecked();
    a.Werbung = CBWerbung->isChecked();
    a.SW = CBSW->isChecked();
    a.TeilwSW = CBTeilwSW->isChecked();
    a.Breitbild = CBBreitbild->isChecked();
    a.Stereo = CBStereo->isChecked();
    a.Surround = CBSurround->isChecked();
    a.Zweikanal = CBZweikanal->isChecked();
    a.Genre = EdtThema->text();
    a.Land = EdtLand->text();
    a.Jahr = EdtJahr->text();
    a.FilmLaenge = EdtFilmLaenge->text();
    a.Fassung = CBFassung->currentText();
    // A combo box without a selection reports -1, which is stored as 0, the empty rating.
    a.Wertung = std::max(CBAWertung->currentIndex(), 0);
    a.Regie = EdtRegie->text();
    a.Musik = EdtMusik->text();
    a.Darsteller = EdtDarsteller->text();
    a.Moderation = EdtModeration->text();
    // The person rows are numbered from 1, matching the names of the controls; element 0 isn't
    // used here.
    a.PersLabel[1] = EdtLbPers1->text();
    a.PersText[1] = EdtTxtPers1->text();
    a.PersLabel[2] = EdtLbPers2->text();
    a.PersText[2] = EdtTxtPers2->text();
    a.Inhalt = FromMemo(*MmInhalt);
    return a;
}

void TDlgDatenEingabe::ShowAufn()
{
    // Fills the controls from the current recording and overwrites what they held, so changes
    // worth keeping must have been taken over before.
    const TAufnInfo& a = FEingabe.Aufn(FEingabe.Index());
    ToMemo(*MmAufnTitel, a.Titel);
    EdtKategorie->setText(a.Kategorie);
    EdtKlasse->setText(a.Klasse);
    EdtZusatz->setText(a.Zusatz);
    EdtAufnLaenge->setText(a.Laenge);
    EdtTimeCode->setText(a.Zeitindex);
    CBLongPlay->setChecked(a.LongPlay);
    CBWerbung->setChecked(a.Werbung);
    CBSW->setChecked(a.SW);
    CBTeilwSW->setChecked(a.TeilwSW);
    CBBreitbild->setChecked(a.Breitbild);
    CBStereo->setChecked(a.Stereo);
    CBSurround->setChecked(a.Surround);
    CBZweikanal->setChecked(a.Zweikanal);
    EdtThema->setText(a.Genre);
    EdtLand->setText(a.Land);
    EdtJahr->setText(a.Jahr);
    EdtFilmLaenge->setText(a.FilmLaenge);
    SetComboText(*CBFassung, a.Fassung);
    // A rating outside the list shows the empty entry; with four entries, 0 to 3 are accepted.
    CBAWertung->setCurrentIndex(a.Wertung >= 0 && a.Wertung < CBAWertung->count() ? a.Wertung : 0);
    EdtRegie->setText(a.Regie);
    EdtMusik->setText(a.Musik);
    EdtDarsteller->setText(a.Darsteller);
    EdtModeration->setText(a.Moderation);
    EdtLbPers1->setText(a.PersLabel[1]);
    EdtTxtPers1->setText(a.PersText[1]);
    EdtLbPers2->setText(a.PersLabel[2]);
    EdtTxtPers2->setText(a.PersText[2]);
    ToMemo(*MmInhalt, a.Inhalt);
}

void TDlgDatenEingabe::TakeOverPage()
{
    // Call this before FEingabe changes its index or order: no index is passed along, so the page
    // goes to whichever recording is current at that moment.
    FEingabe.Uebernehmen(Seite());
}

void TDlgDatenEingabe::UpdateButtons()
{
    BtnAufnNeu->setEnabled(FEingabe.CanAdd());
    BtnAufnReihenfolge->setEnabled(FEingabe.CanReorder());
    // The order menu opens from the button or by a right click on the tabs, and both ways are
    // enabled or disabled together.
    TCAufnahmen->setContextMenuPolicy(FEingabe.CanReorder() ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TDlgDatenEingabe::UpdateTabs()
{
    // Adding, removing and selecting tabs can each emit currentChanged. Without this flag,
    // TCAufnahmenChange would store the old page into the recording that is current by now.
    FTabsUpdating = true;
    // Captions are mere position numbers, so it is enough to add or remove at the end. When the
    // second of three recordings goes, the tab "Aufnahme 3" disappears and the other two keep
    // their captions.
    while (TCAufnahmen->count() > FEingabe.Count()) {
        TCAufnahmen->removeTab(TCAufnahmen->count() - 1);
    }
    while (TCAufnahmen->count() < FEingabe.Count()) {
        TCAufnahmen->addTab(QStringLiteral("Aufnahme %1").arg(TCAufnahmen->count() + 1));
    }
    TCAufnahmen->setCurrentIndex(FEingabe.Index());
    FTabsUpdating = false;
}

void TDlgDatenEingabe::EdtKassZiffernExit()
{
    // Digits consisting of blanks count as missing. The state is refreshed when the field is left,
    // not at each keystroke.
    BtnUebernehmen->setEnabled(!Trim(EdtKassZiffern->text()).isEmpty());
}

void TDlgDatenEingabe::TCAufnahmenChange(int index)
{
    // QTabBar reports -1 when no tab is current; changes made by UpdateTabs are ignored as well.
    if (FTabsUpdating || index < 0) {
        return;
    }
    // The bar has already moved on, but FEingabe still points to the previous recording, whose
    // values the controls hold. Selecting first would store them under the wrong one.
    TakeOverPage();
    FEingabe.Select(index);
    ShowAufn();
}

void TDlgDatenEingabe::BtnAufnNeuClick()
{
    // Saves the entries on the visible page before Add changes the list and the new recording's
    // values replace them.
    TakeOverPage();
    FEingabe.Add();
    UpdateTabs();
    ShowAufn();
    UpdateButtons();
}

void TDlgDatenEingabe::BtnAufnEntfernenClick()
{
    // There is no TakeOverPage here, as the page shows the very recording that is to be removed.
    FEingabe.Remove();
    UpdateTabs();
    ShowAufn();
    UpdateButtons();
}

void TDlgDatenEingabe::BtnAufnReihenfolgeClick()
{
    // Opens the menu at the lower left corner of the button. popup() returns at once; the choice
    // arrives later in MIAufnClick.
    PMReihenfolge->popup(BtnAufnReihenfolge->mapToGlobal(QPoint(0, BtnAufnReihenfolge->height())));
}

void TDlgDatenEingabe::PMReihenfolgePopup()
{
    // Runs each time the menu is about to open, from the button or from the tabs, so the offered
    // positions fit the current recordings.
    for (int tag = 1; tag <= ReihenfolgeLetzte; ++tag) {
        PMReihenfolge->findChild<QAction*>(QStringLiteral("MIAufn%1").arg(tag))
            ->setVisible(FEingabe.OrderItemVisible(tag));
    }
}

void TDlgDatenEingabe::MIAufnClick(int tag)
{
    // The page is stored first so that unsaved entries move along with their recording.
    TakeOverPage();
    FEingabe.MoveTo(tag);
    UpdateTabs();
    ShowAufn();
}

void TDlgDatenEingabe::BtnUebernehmenClick()
{
    TakeOverPage();
    // Hands the dialog's questions to the check as callbacks, so Pruefen decides which are needed.
    // The first two return whether to go on; the third merely informs.
    const TDatenEingabeFragen fragen{
        [this](const QString& neu, const QString& alt) {
            return DlgNeueNummer->ExecuteFmt({neu, alt}) == mrOk;
        },
        [this](const QString& nummer) { return DlgKassNrExists->ExecuteFmt({nummer}) == 1; },
        [this](const QString& nummer) { MsgKassNrUngueltig->ExecuteFmt({nummer}); }};
    if (!FEingabe.Pruefen(Texte(), fragen)) {
        // The button stands for mrYes; mrNone keeps the dialog open, and the focus goes to the
        // prefix so that the number can be corrected.
        SetFormModalResult(*this, mrNone);
        EdtKassPraefix->setFocus();
    }
}

bool TDlgDatenEingabe::Execute(QWidget* owner, bool neu)
{
    TDlgDatenEingabe form(owner, neu);
    // The size has to be settled before PlaceForm centres the dialog.
    form.adjustSize();
    PlaceForm(form, poScreenCenter);
    // Closing or discarding ends here without saving, and the entries vanish with the local form.
    if (RunModal(form) != mrYes) {
        return false;
    }
    form.TakeOverPage();
    // The controls outlive the modal run because the form is a local object, so Texte() can still
    // read them here.
    form.FEingabe.Speichern(form.Texte());
    return true;
}
