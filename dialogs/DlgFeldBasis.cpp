/*
 * Runs a modal field dialog that edits the live field, while FKopie holds the state to return to.
 * Edit takes the copy, loads the controls and runs the dialog; control callbacks change the field
 * and end in Changed, which refreshes the preview if automatic updating is on. Accepting keeps the
 * field as it is, and any other result restores it from FKopie. Assigning from the button column
 * renews FKopie, so a later reset or discard goes back only to that point. FMerker carries window
 * position and page to the next opening.
 */
#include "dialogs/DlgFeldBasis.h"

#include "dialogs/FeldDialoge.h"
#include "dialogs/FraLageGroesse.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/Preview.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"

#include <QHBoxLayout>
#include <QTabWidget>

// The dialog owns kopie, which must not be null: Edit overwrites its content with the field's
// state.
TDlgFeldBasis::TDlgFeldBasis(TDlgMerker& merker, std::unique_ptr<TFeldBasis> kopie, bool closeQuery)
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PageControl1(new QTabWidget(this)),
      FraDlgButtons(new TFraDlgButtons(this)),
      FKopie(std::move(kopie)),
      FMerker(merker),
      FCloseQuery(closeQuery)
{
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(FraDlgButtons);
    FraDlgButtons->OnButtonClick = [this](TFraDlgButtons*, int button) { FraDlgButtonsClick(button); };
    connect(PageControl1, &QTabWidget::currentChanged, this, &TDlgFeldBasis::PageChanged);
}

TDlgFeldBasis::~TDlgFeldBasis() = default;

QWidget* TDlgFeldBasis::AddPage(const QString& name, const QString& caption, int helpContext)
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(name);
    // Must precede addTab: adding the first tab emits currentChanged, and PageChanged then reads
    // the page's help context.
    SetHelpContext(*page, helpContext);
    PageControl1->addTab(page, caption);
    return page;
}

bool TDlgFeldBasis::Edit(TFeldBasis& feld, TPreview& preview, int page)
{
    // A Left of 0 or less counts as no remembered position and centres the dialog.
    if (FMerker.Left > 0) {
        move(FMerker.Left, FMerker.Top);
    } else {
        CenterFormOnMainForm(*this);
    }
    FFeld = &feld;
    FPreview = &preview;
    // The copy is taken before any control is loaded, so whatever the callbacks do to the field
    // can be undone.
    FKopie->Assign(feld);
    const int lage = FLagePage ? PageControl1->indexOf(FLagePage) : -1;
    if (lage >= 0) {
        // Hiding a tab keeps its index, so remembered page numbers stay valid.
        PageControl1->setTabVisible(lage, feld.Bereich != nullptr);
    }
    PrepareControls();
    LoadControls();
    FraDlgButtons->EnableButtons(feld.IsNew);
    Opened();
    // A negative page means the one last used. If that is 3 and this dialog has three tabs, or it
    // is the hidden position page, the first page opens instead.
    int wanted = page >= 0 ? page : FMerker.Page;
    if (wanted >= PageControl1->count() || (wanted == lage && !feld.Bereich)) {
        wanted = 0;
    }
    PageControl1->setCurrentIndex(wanted);
    // setCurrentIndex emits nothing when the index is already current, so the help context is set
    // explicitly.
    PageChanged(wanted);
    const int result = RunModal(*this);
    FMerker.Page = PageControl1->currentIndex();
    const bool uebernommen = result == mrYes;
    // The field already holds the edits; accepting only records them in the flags and the tree.
    if (uebernommen) {
        feld.IsNew = false;
        feld.UpdateTreeNode();
        DocState().gModified = true;
        FZugewiesen = true;
    } else {
        feld.Assign(*FKopie);
        feld.RecalcRect();
    }
    FMerker.Left = pos().x();
    FMerker.Top = pos().y();
    return uebernommen;
}

void TDlgFeldBasis::done(int result)
{
    // Every result but mrNo is checked when FCloseQuery is set, not just mrYes.
    if (FCloseQuery && result != mrNo && !ValidateActiveInput(focusWidget())) {
        return;
    }
    QDialog::done(result);
}

void TDlgFeldBasis::Changed()
{
    UpdatePreview(DlgAutoUpdate());
}

void TDlgFeldBasis::UpdatePreview(bool repaint)
{
    // Edit sets FFeld together with FPreview, so this one test covers both.
    if (repaint && FPreview) {
        FFeld->RecalcRect();
        FPreview->update();
    }
    FraDlgButtons->EnableButtons(true);
}

void TDlgFeldBasis::FraDlgButtonsClick(int button)
{
    QWidget* focused = focusWidget();
    switch (button) {
        case dbVorschau:
            UpdatePreview(true);
            break;
        case dbZuweisen:
            if (!ValidateActiveInput(focused)) {
                return;
            }
            FFeld->IsNew = false;
            FFeld->UpdateTreeNode();
            // From here on, reset and discard return to the state just assigned.
            FKopie->Assign(*FFeld);
            DocState().gModified = true;
            FZugewiesen = true;
            FraDlgButtons->EnableButtons(false);
            ReenterActiveInput(focused);
            break;
        case dbReset:
            ResetActiveInput(focused);
            FFeld->Assign(*FKopie);
            LoadControls();
            UpdatePreview(true);
            // Must follow UpdatePreview, which enables the buttons again.
            FraDlgButtons->EnableButtons(false);
            ReenterActiveInput(focused);
            break;
        case dbHilfe:
            if (QWidget* current = PageControl1->currentWidget()) {
                ApplicationHelpContext(HelpContextOf(*current));
            }
            break;
        default:
            break;  // "Übernehmen" and "Verwerfen": the column has set the result
    }
}

void TDlgFeldBasis::PageChanged(int index)
{
    if (QWidget* page = PageControl1->widget(index)) {
        SetHelpContext(*this, HelpContextOf(*page));
    }
}

// The callbacks hold a reference to lage and use FFeld, so they may fire only while lage exists
// and after Edit has set the field. bereichChanged may be empty; otherwise it runs before the
// preview is refreshed.
void TDlgFeldBasis::WireLageGroesse(TFraLageGroesse& lage, std::function<void()> bereichChanged)
{
    lage.SetAnchorLists();
    lage.OnBereich = [this, bereichChanged = std::move(bereichChanged)](TLayoutBereich*) {
        if (bereichChanged) {
            bereichChanged();
        }
        Changed();
    };
    lage.OnDrehung = [this](int value) {
        FFeld->SetDrehung(value);
        Changed();
    };
    lage.OnGroesse = [this, &lage](QObject*) {
        lage.ApplyTo(*FFeld);
        Changed();
    };
    lage.OnLage = [this, &lage](QObject*) {
        lage.ApplyPositionTo(*FFeld);
        Changed();
    };
    lage.OnChangeText = [this](QObject*) { EnableButtons(); };
}

bool TDlgFeldBasis::Run(TFeldBasis& feld, TPreview& preview, int page, bool* zugewiesen)
{
    const bool uebernommen = Edit(feld, preview, page);
    // zugewiesen may be null. It is separate from the return value because assigning and then
    // discarding returns false although the field has changed.
    if (zugewiesen) {
        *zugewiesen = Zugewiesen();
    }
    return uebernommen;
}
