#pragma once

// TDlgFeldBasis: what every field dialog does the same. It is opened on a
// live field of the layout, keeps a private copy of it, and each change of
// its controls goes straight into the live field (the page view shows it at
// once with DlgAutoUpdate, else at "Vorschau"). "Zuweisen" makes the live
// field the new point of return, "Zurücksetzen" goes back to it, and
// "Verwerfen" or the close box put it back into the live field when the
// dialog ends. Its button column sits at the right edge, its pages in
// PageControl1, each page with its own help context.

#include "dialogs/FraDlgButtons.h"

#include <QDialog>

#include <functional>
#include <memory>

class QTabWidget;
class TExtDialog;
class TFraLageGroesse;
class TFeldBasis;
class TPreview;

// What a dialog class keeps for the run: where it was closed last (Left 0:
// not yet closed) and the page shown last.
struct TDlgMerker {
    int Left = 0;
    int Top = 0;
    int Page = 0;
};

class TDlgFeldBasis : public QDialog {
    Q_OBJECT
public:
    ~TDlgFeldBasis() override;

    QTabWidget* PageControl1;
    TFraDlgButtons* FraDlgButtons;

    // The close query: unless left with "Verwerfen", the dialog closes only
    // when its focused input holds a valid value.
    void done(int result) override;

protected:
    // Kopie: the private copy, a field of the dialog's kind without area.
    TDlgFeldBasis(TDlgMerker& merker, std::unique_ptr<TFeldBasis> kopie, bool closeQuery);

    // A page of PageControl1 with its help context.
    QWidget* AddPage(const QString& name, const QString& caption, int helpContext);
    // The page of the position and size frame, hidden for a field without area.
    void SetLagePage(QWidget* page) { FLagePage = page; }

    // The protocol from placing the form to the copy-back; true on "Übernehmen".
    bool Edit(TFeldBasis& feld, TPreview& preview, int page);
    // After Edit: a change was kept ("Zuweisen" or "Übernehmen").
    bool Zugewiesen() const { return FZugewiesen; }
    // Edit, telling Zugewiesen through the pointer when there is one.
    bool Run(TFeldBasis& feld, TPreview& preview, int page, bool* zugewiesen);

    // Fills every control from the live field, the frames' notifications off.
    virtual void LoadControls() = 0;
    // Wires the frames that depend on the field (before LoadControls).
    virtual void PrepareControls() {}
    // The private copy is kept and the controls are loaded; the dialog is
    // about to be shown.
    virtual void Opened() {}

    // Wires the position and size frame to the live field: area, turn, size
    // and place go in as a change; BereichChanged follows a new area.
    void WireLageGroesse(TFraLageGroesse& lage, std::function<void()> bereichChanged = {});

    // A change went into the live field: repaint with DlgAutoUpdate; the
    // button column becomes available.
    void Changed();
    void UpdatePreview(bool repaint);
    void EnableButtons() { FraDlgButtons->EnableButtons(true); }

    TFeldBasis* FFeld = nullptr;   // the live field, not owned
    TPreview* FPreview = nullptr;  // not owned
    std::unique_ptr<TFeldBasis> FKopie;

private:
    void FraDlgButtonsClick(int button);
    void PageChanged(int index);

    TDlgMerker& FMerker;
    const bool FCloseQuery;
    QWidget* FLagePage = nullptr;
    bool FZugewiesen = false;
};
