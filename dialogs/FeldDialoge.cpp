#include "dialogs/FeldDialoge.h"

#include "dialogs/DlgFeldFlaeche.h"
#include "dialogs/DlgFeldGrafik.h"
#include "dialogs/DlgFeldText.h"
#include "model/FeldBasis.h"
#include "model/FeldFlaeche.h"
#include "model/FeldGrafik.h"
#include "model/FeldText.h"

#include <map>

namespace {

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

void SetFeldDialog(int kind, TFeldDialog dialog)
{
    if (dialog) {
        Dialoge()[kind] = std::move(dialog);
    } else {
        Dialoge().erase(kind);
    }
}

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
    return !AutoUpdateSource() || AutoUpdateSource()();
}

void RegisterFeldDialoge(std::function<bool()> dlgAutoUpdate)
{
    SetDlgAutoUpdateSource(std::move(dlgAutoUpdate));
    SetFeldDialog(ftFlaeche, [](TFeldBasis& feld, TPreview& preview, int page) {
        bool zugewiesen = false;
        const bool uebernommen =
            TDlgFeldFlaeche::Execute(static_cast<TFeldFlaeche&>(feld), preview, page, &zugewiesen);
        return TFeldDialogErgebnis(uebernommen, zugewiesen);
    });
    SetFeldDialog(ftText, [](TFeldBasis& feld, TPreview& preview, int page) {
        bool zugewiesen = false;
        const bool uebernommen =
            TDlgFeldText::Execute(static_cast<TFeldText&>(feld), preview, page, &zugewiesen);
        return TFeldDialogErgebnis(uebernommen, zugewiesen);
    });
    SetFeldDialog(ftGrafik, [](TFeldBasis& feld, TPreview& preview, int page) {
        bool zugewiesen = false;
        const bool uebernommen =
            TDlgFeldGrafik::Execute(static_cast<TFeldGrafik&>(feld), preview, page, &zugewiesen);
        return TFeldDialogErgebnis(uebernommen, zugewiesen);
    });
}
