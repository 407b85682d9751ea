/*
 * Keeps a table from field kind to dialog function, together with the source of the auto-update
 * option. RegisterFeldDialoge fills both; FeldDialog then finds the function for a kind, and the
 * dialogs ask DlgAutoUpdate. Both stores are global to the program and have no lock.
 */
#include "dialogs/FeldDialoge.h"

#include "dialogs/DlgFeldBild.h"
#include "dialogs/DlgFeldFlaeche.h"
#include "dialogs/DlgFeldForm.h"
#include "dialogs/DlgFeldGrafik.h"
#include "dialogs/DlgFeldLinie.h"
#include "dialogs/DlgFeldObjekt.h"
#include "dialogs/DlgFeldRahmen.h"
#include "dialogs/DlgFeldSammel.h"
#include "dialogs/DlgFeldTabelle.h"
#include "dialogs/DlgFeldText.h"
#include "model/FeldBasis.h"
#include "model/FeldBild.h"
#include "model/FeldFlaeche.h"
#include "model/FeldForm.h"
#include "model/FeldGrafik.h"
#include "model/FeldLinie.h"
#include "model/FeldObjekt.h"
#include "model/FeldRahmen.h"
#include "model/FeldSammel.h"
#include "model/FeldText.h"
#include "model/ZKX_FeldTabelle.h"

#include <map>

namespace {

// Created on the first call, so registering does not depend on the order in which static objects
// are set up.
std::map<int, TFeldDialog>& Dialoge()
{
    static std::map<int, TFeldDialog> dialoge;
    return dialoge;
}

std::function<bool()>& AutoUpdateSource()
{
    static std::function<bool()> source;
    return source;
}

}  // namespace

// A second registration of a kind replaces the first.
void SetFeldDialog(int kind, TFeldDialog dialog)
{
    if (dialog) {
        Dialoge()[kind] = std::move(dialog);
    } else {
        Dialoge().erase(kind);
    }
}

// The reference points into the table: changing or removing this kind's dialog affects it, while
// entries of other kinds do not.
const TFeldDialog& FeldDialog(int kind)
{
    static const TFeldDialog none;
    const auto found = Dialoge().find(kind);
    return found != Dialoge().end() ? found->second : none;
}

void SetDlgAutoUpdateSource(std::function<bool()> source)
{
    AutoUpdateSource() = std::move(source);
}

bool DlgAutoUpdate()
{
    // The source is asked on each call, so a changed option takes effect at once.
    return !AutoUpdateSource() || AutoUpdateSource()();
}

namespace {

// The kind's dialog is TDialog::Execute on a field of class TFeld.
template <class TDialog, class TFeld>
void RegisterDialog(int kind)
{
    SetFeldDialog(kind, [](TFeldBasis& feld, TPreview& preview, int page) {
        bool zugewiesen = false;
        // The cast is unchecked: the kind must belong to fields of class TFeld. The flag starts
        // false for an Execute that does not set it, and the result counts a confirmed dialog as
        // assigned in either case.
        const bool uebernommen = TDialog::Execute(static_cast<TFeld&>(feld), preview, page, &zugewiesen);
        return TFeldDialogErgebnis(uebernommen, zugewiesen);
    });
}

}  // namespace

void RegisterFeldDialoge(std::function<bool()> dlgAutoUpdate)
{
    SetDlgAutoUpdateSource(std::move(dlgAutoUpdate));
    RegisterDialog<TDlgFeldFlaeche, TFeldFlaeche>(ftFlaeche);
    RegisterDialog<TDlgFeldBild, TFeldBild>(ftBild);
    RegisterDialog<TDlgFeldText, TFeldText>(ftText);
    RegisterDialog<TDlgFeldForm, TFeldForm>(ftForm);
    RegisterDialog<TDlgFeldLinie, TFeldLinie>(ftLinie);
    RegisterDialog<TDlgFeldTabelle, TZKX_FeldTabelle>(ftTabelle);
    RegisterDialog<TDlgFeldRahmen, TFeldRahmen>(ftRahmen);
    RegisterDialog<TDlgFeldObjekt, TFeldObjekt>(ftObjekt);
    RegisterDialog<TDlgFeldSammel, TFeldSammel>(ftSammel);
    RegisterDialog<TDlgFeldGrafik, TFeldGrafik>(ftGrafik);
}
