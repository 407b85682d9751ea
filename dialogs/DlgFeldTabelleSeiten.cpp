// TDlgFeldTabelle: what the pages of the table as a whole edit, and the
// loading of all pages.

#include "dialogs/DlgFeldTabelle.h"

#include "dialogs/DlgControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "dialogs/FraSchrift.h"
#include "dialogs/LineStyleBox.h"
#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/ZKX_FeldTabelle.h"
#include "platform/rtl/SysUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace {

int Tenths(const TFloatInput* input)
{
    // The input shows a tenth of the model's number, so 1.2 becomes 12. Rounding before the cast
    // keeps a product that falls just below a whole number from being cut to the next lower one.
    return static_cast<int>(Round(input->GetValue() * 10));
}

void ShowTenths(TFloatInput* input, double tenths)
{
    // A value outside the input's range is shown at its limit: 123 appears as 12.3, or as 10 if
    // that is the maximum. Only the display is limited here, the field's value is not touched.
    input->SetValue(std::clamp(tenths / 10.0, input->Min(), input->Max()));
}

void ShowInt(TIntInput* input, int value)
{
    input->SetValue(std::clamp(value, input->Min(), input->Max()));
}

// Distances the dialog shows in whole millimetres and the model keeps in tenths.
int MmToTenths(const TIntInput* input)
{
    return input->GetValue() * 10;
}

void ShowMm(TIntInput* input, int tenths)
{
    // Tenths that are no whole millimetres are rounded for display only: 24 shows as 2 and 26 as
    // 3. The field keeps 24 until the user changes the input, after which MmToTenths stores a
    // multiple of 10.
    ShowInt(input, static_cast<int>(Round(tenths / 10.0)));
}

void LoadFuellung(TFraFuellung* frame, TFeldBasis& feld, quint8 art, const TBlendInfo& blend,
                  const THatchInfo& hatch, const QString& muster, TBildBasis* bild)
{
    // Loading stays set while all parts of the frame are filled and is cleared last, so the frame
    // can tell this from a user's change.
    frame->Loading = true;
    frame->Feld = &feld;
    frame->Bereich = nullptr;
    frame->Bild = bild;
    frame->CBFarbe->SetValues(blend);
    LoadMuster(frame->MBMuster, muster);
    // The last argument tells whether there is a picture; a null bild means there is none.
    frame->SetFuellung(art, hatch, bild != nullptr);
    frame->Loading = false;
}

// A check box writing a flag of the table.
void WireFlag(QCheckBox* box, QObject* context, const std::function<void(bool)>& set)
{
    // clicked rather than toggled: setChecked during loading does not emit it, so only the user's
    // clicks reach the setter. The context ends the connection when it is destroyed.
    QObject::connect(box, &QCheckBox::clicked, context, set);
}

}  // namespace

TGitterLinie& TDlgFeldTabelle::Gitterlinie(TFeldTabelle& feld, size_t index)
{
    // The order must match that of Gitter, as the same index picks the controls and the line in
    // WireZellen and LoadTabelle. The index is not checked and has to be 0 to 3.
    TGitterLinie* const linien[] = {&feld.LinieHA, &feld.LinieHT, &feld.LinieVA, &feld.LinieVT};
    return *linien[index];
}

// Besides the first page this wires the plain numbers and flags of other pages, such as head
// height, text distances, shadow and gaps. Each value connected here has its counterpart in
// LoadTabelle, and both must use the same unit.
void TDlgFeldTabelle::WireTabelleInfos()
{
    connect(CBHorzAusr, &QComboBox::activated, this, [this](int index) {
        // The index of the entry is stored as it is, so the order of the entries is part of the
        // model's coding.
        Apply([index](TZKX_FeldTabelle& f) { f.HorzAusr = static_cast<quint8>(index); });
    });
    connect(CBVertAusr, &QComboBox::activated, this, [this](int index) {
        Apply([index](TZKX_FeldTabelle& f) { f.VertAusr = static_cast<quint8>(index); });
    });
    for (QRadioButton* button : {RBInhHoeheAuto, RBInhHoeheFest}) {
        connect(button, &QRadioButton::clicked, this, [this] {
            Apply([this](TZKX_FeldTabelle& f) { f.ZeilenHoeheAuto = RBInhHoeheAuto->isChecked(); });
            UpdateEnabled();
        });
    }
    // Values kept in tenths and shown with decimals. The member pointer lets one handler serve
    // them all; a new value needs a line here and a ShowTenths in LoadTabelle.
    const std::pair<TFloatInput*, int TFeldTabelle::*> zehntel[] = {
        {FIInhHoeheMin, &TFeldTabelle::ZeilenHoeheMin},  {FIInhHoeheMax, &TFeldTabelle::ZeilenHoeheMax},
        {FIInhHoeheFix, &TFeldTabelle::ZeilenHoeheFest}, {FISpKHoeheFix, &TFeldTabelle::KopfHoehe},
        {FIInhVersatz, &TFeldTabelle::SchattenVersatz},  {FIRahmenDicke, &TFeldTabelle::ZellRahmenDicke},
        {FIHorzAbstand, &TFeldTabelle::SpaltenAbst},     {FIVertAbstand, &TFeldTabelle::ZeilenAbst},
    };
    for (const auto& [input, member] : zehntel) {
        // Input and member pointer are captured by copy, because the table above is gone when the
        // handler runs.
        input->OnChangeValue = [this, input, member](QObject*) {
            Apply([input, member](TZKX_FeldTabelle& f) { f.*member = Tenths(input); });
        };
    }
    // Distances shown in whole millimetres; they go through MmToTenths, so an input of 3 is stored
    // as 30.
    const std::pair<TIntInput*, int TFeldTabelle::*> millimeter[] = {
        {IIHorzFeldAbst, &TFeldTabelle::FeldAbstH},
        {IIVertFeldAbst, &TFeldTabelle::FeldAbstV},
        {IIHorzTextAbst, &TFeldTabelle::TextAbstH},
        {IIVertTextAbst, &TFeldTabelle::TextAbstV},
    };
    for (const auto& [input, member] : millimeter) {
        input->OnChangeValue = [this, input, member](QObject*) {
            Apply([input, member](TZKX_FeldTabelle& f) { f.*member = MmToTenths(input); });
        };
    }
    IIInhStaerke->OnChangeValue = [this](QObject*) {
        // Strength and number of recordings are stored unscaled, unlike the lengths above.
        Apply([this](TZKX_FeldTabelle& f) { f.SchattenStaerke = IIInhStaerke->GetValue(); });
    };
    IIAufnAnz->OnChangeValue = [this](QObject*) {
        Apply([this](TZKX_FeldTabelle& f) { f.AufnAnz = IIAufnAnz->GetValue(); });
    };
    // Flags on which no other control depends. Those that switch a panel are wired in WireZellen,
    // where UpdateEnabled follows the change.
    const std::pair<QCheckBox*, bool TFeldTabelle::*> flags[] = {
        {CBDynBreite, &TFeldTabelle::DynBreite},         {CBDynHoehe, &TFeldTabelle::DynHoehe},
        {CBInhRahmenSpk, &TFeldTabelle::ZellAuchKopf},   {CBZwrSpKoepfe, &TFeldTabelle::ZwrAuchKopf},
        {CBAuchSpKoepfe, &TFeldTabelle::LinienAuchKopf},
    };
    for (const auto& [box, member] : flags) {
        WireFlag(box, this, [this, member](bool checked) {
            Apply([member, checked](TZKX_FeldTabelle& f) { f.*member = checked; });
        });
    }
    WireFlag(CBMitDrehen, this,
             [this](bool checked) { Apply([checked](TZKX_FeldTabelle& f) { f.MitDrehen = checked; }); });
}

void TDlgFeldTabelle::WireZellen()
{
    WireFlag(CBSpKAnzeigen, this, [this](bool checked) {
        Apply([checked](TZKX_FeldTabelle& f) { f.KopfAnzeigen = checked; });
        // UpdateEnabled reads the check box and not the field, so it works whether or not Apply
        // has written anything.
        UpdateEnabled();
    });
    for (QRadioButton* button : {RBSpKHoeheAuto, RBSpKHoeheFix}) {
        connect(button, &QRadioButton::clicked, this, [this] {
            Apply([this](TZKX_FeldTabelle& f) { f.KopfHoeheAuto = RBSpKHoeheAuto->isChecked(); });
            UpdateEnabled();
        });
    }
    for (QRadioButton* button : {RBSpKFueKomplett, RBSpKFueEinzeln}) {
        connect(button, &QRadioButton::clicked, this, [this] {
            // No UpdateEnabled here, since no panel depends on this choice.
            Apply([this](TZKX_FeldTabelle& f) { f.KopfKomplett = RBSpKFueKomplett->isChecked(); });
        });
    }
    WireFlag(CBInhSchatten, this, [this](bool checked) {
        Apply([checked](TZKX_FeldTabelle& f) { f.Schatten = checked; });
        UpdateEnabled();
    });
    // The button's position is the stored value. The array must therefore keep the order of the
    // constants zrKeiner and zrFarbig, with which UpdateEnabled indexes it.
    for (size_t i = 0; i < RBZellRahmen.size(); ++i) {
        connect(RBZellRahmen[i], &QRadioButton::clicked, this, [this, i] {
            Apply([i](TZKX_FeldTabelle& f) { f.ZellRahmen = static_cast<quint8>(i); });
            UpdateEnabled();
        });
    }
    connect(CBRahmenStil, &QComboBox::activated, this, [this](int index) {
        Apply([index](TZKX_FeldTabelle& f) { f.ZellRahmenStil = static_cast<quint8>(index); });
    });
    for (size_t i = 0; i < Gitter.size(); ++i) {
        TGitterControls& g = Gitter[i];
        WireFlag(g.An, this, [this, i](bool checked) {
            // Only the index is captured; the line is looked up in the field that Apply hands
            // over, so no reference to a line outlives the call.
            Apply([i, checked](TZKX_FeldTabelle& f) { Gitterlinie(f, i).An = checked; });
            UpdateEnabled();
        });
        g.Dicke->OnChangeValue = [this, i, input = g.Dicke](QObject*) {
            Apply([i, input](TZKX_FeldTabelle& f) {
                // The line's thickness is a float and is not rounded to whole tenths: 0.25 becomes
                // 2.5, where Tenths would give a whole number.
                Gitterlinie(f, i).Dicke = static_cast<float>(input->GetValue() * 10);
            });
        };
        connect(g.Stil, &QComboBox::activated, this, [this, i](int index) {
            Apply([i, index](TZKX_FeldTabelle& f) { Gitterlinie(f, i).Stil = static_cast<quint8>(index); });
        });
    }
}

void TDlgFeldTabelle::WireFrames()
{
    FraSpKFuellung->OnChange = [this](QObject*) {
        Apply([this](TZKX_FeldTabelle& f) {
            // GetFuellung returns the kind of fill and is handed the field's hatch as its
            // argument. Kind, hatch, pattern and colours are taken together on each change, so the
            // field does not mix old and new parts.
            f.KopfArt = FraSpKFuellung->GetFuellung(f.KopfSchraffur);
            f.SetKopfMusterName(FraSpKFuellung->MBMuster->GetMusterName());
            FraSpKFuellung->CBFarbe->GetValues(f.KopfBlend);
        });
    };
    FraZwrFuellung->OnChange = [this](QObject*) {
        Apply([this](TZKX_FeldTabelle& f) {
            f.ZwrArt = FraZwrFuellung->GetFuellung(f.ZwrSchraffur);
            f.SetZwischenraumMusterName(FraZwrFuellung->MBMuster->GetMusterName());
            FraZwrFuellung->CBFarbe->GetValues(f.ZwrBlend);
        });
    };
    FraFuellung->OnChange = [this](QObject*) {
        Apply([this](TZKX_FeldTabelle& f) {
            f.FuellungArt = FraFuellung->GetFuellung(f.FuellungSchraffur);
            // The pattern goes through a setter, not by assignment to the member, here as for the
            // heads and gaps.
            f.SetFuellungMuster(FraFuellung->MBMuster->GetMusterName());
            FraFuellung->CBFarbe->GetValues(f.FuellungBlend);
        });
    };
    FraRahmen->OnChange = [this](QObject*) {
        Apply([this](TZKX_FeldTabelle& f) {
            // The border works like the fills, with its width in addition.
            f.RahmenArt = FraRahmen->GetRahmen(f.RahmenSchraffur);
            f.RahmenBreite = FraRahmen->GetBreite();
            f.SetRahmenMuster(FraRahmen->MBMuster->GetMusterName());
            FraRahmen->CBFarbe->GetValues(f.RahmenBlend);
        });
    };
    FraSchrift->OnChange = [this](QObject*) {
        // Only the choice to use the font of the Bereich is copied here; the frame received a
        // pointer to the field's own font in LoadFrames.
        Apply([this](TZKX_FeldTabelle& f) { f.BereichFont = FraSchrift->UseParent; });
    };
    // A change of text alone writes nothing into the field, it only brings the buttons up to date.
    FraRahmen->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraSchrift->OnChangeText = [this](QObject*) { EnableButtons(); };
}

void TDlgFeldTabelle::PrepareControls()
{
    // Without a Bereich the page of position and size is not wired; LoadFrames skips its loading
    // under the same condition.
    if (!FFeld->Bereich) {
        return;
    }
    FraLageGroesse->OnAbstand = [this](int value) {
        FFeld->InnerMargin = value;
        Changed();
    };
    // The callback asks for the font of the Bereich each time it runs, instead of keeping a
    // pointer from now.
    WireLageGroesse(*FraLageGroesse, [this] { FraSchrift->SetParentFont(&Feld().GetBereichFont()); });
}

void TDlgFeldTabelle::LoadControls()
{
    // A read-back still waiting would put the grid's old texts into the field that is about to be
    // shown.
    Timer1->stop();
    // Until the flag is cleared, Apply and ReadBack write nothing, so half-filled controls cannot
    // flow back into the field.
    FLoading = true;
    LoadTabelle();
    LoadFrames();
    FillSpaltenGrid();
    FLoading = false;
    LoadColumn(0);
    UpdateEnabled();
    // This needs the radio buttons set by LoadTabelle, because the grid is only enabled for fixed
    // contents.
    RefreshContents();
    // Reset last, so that nothing done during loading leaves the columns marked as changed.
    FColumnsChanged = false;
}

void TDlgFeldTabelle::LoadTabelle()
{
    TZKX_FeldTabelle& f = Feld();
    // Limits the index to the last entry expected: a stored 7 selects entry 2. The field keeps its
    // 7 until the user chooses.
    CBHorzAusr->setCurrentIndex(std::min<int>(f.HorzAusr, 2));
    CBVertAusr->setCurrentIndex(std::min<int>(f.VertAusr, 2));
    // Both buttons of a pair are set explicitly from one flag, so exactly one of them is on after
    // loading.
    RBInhHoeheAuto->setChecked(f.ZeilenHoeheAuto);
    RBInhHoeheFest->setChecked(!f.ZeilenHoeheAuto);
    ShowTenths(FIInhHoeheMin, f.ZeilenHoeheMin);
    ShowTenths(FIInhHoeheMax, f.ZeilenHoeheMax);
    ShowTenths(FIInhHoeheFix, f.ZeilenHoeheFest);
    CBDynBreite->setChecked(f.DynBreite);
    CBDynHoehe->setChecked(f.DynHoehe);
    ShowMm(IIHorzFeldAbst, f.FeldAbstH);
    ShowMm(IIVertFeldAbst, f.FeldAbstV);
    CBSpKAnzeigen->setChecked(f.KopfAnzeigen);
    RBSpKHoeheAuto->setChecked(f.KopfHoeheAuto);
    RBSpKHoeheFix->setChecked(!f.KopfHoeheAuto);
    ShowTenths(FISpKHoeheFix, f.KopfHoehe);
    RBSpKFueKomplett->setChecked(f.KopfKomplett);
    RBSpKFueEinzeln->setChecked(!f.KopfKomplett);
    RBDatenquelle->setChecked(!f.FesterInhalt);
    RBFesterInhalt->setChecked(f.FesterInhalt);
    ShowInt(IIAufnAnz, f.AufnAnz);
    ShowMm(IIHorzTextAbst, f.TextAbstH);
    ShowMm(IIVertTextAbst, f.TextAbstV);
    CBInhSchatten->setChecked(f.Schatten);
    ShowInt(IIInhStaerke, f.SchattenStaerke);
    ShowTenths(FIInhVersatz, f.SchattenVersatz);
    // A value beyond the array selects the last button: 9 becomes index 5. Without the limit the
    // access would leave the array.
    RBZellRahmen[std::min<size_t>(f.ZellRahmen, RBZellRahmen.size() - 1)]->setChecked(true);
    ShowTenths(FIRahmenDicke, f.ZellRahmenDicke);
    CBRahmenFarbe->SetInnerColor(f.ZellRahmenFarbe);
    CBRahmenStil->setCurrentIndex(std::min<int>(f.ZellRahmenStil, 4));
    CBInhRahmenSpk->setChecked(f.ZellAuchKopf);
    ShowTenths(FIHorzAbstand, f.SpaltenAbst);
    ShowTenths(FIVertAbstand, f.ZeilenAbst);
    CBZwrSpKoepfe->setChecked(f.ZwrAuchKopf);
    for (size_t i = 0; i < Gitter.size(); ++i) {
        // Uses the same index mapping as the handlers in WireZellen, so each group of controls
        // shows the line it writes.
        const TGitterLinie& linie = Gitterlinie(f, i);
        Gitter[i].An->setChecked(linie.An);
        // The float passes through ShowTenths as a double, so a thickness of 2.5 appears as 0.25
        // and not rounded.
        ShowTenths(Gitter[i].Dicke, linie.Dicke);
        Gitter[i].Farbe->SetInnerColor(linie.Farbe);
        Gitter[i].Stil->setCurrentIndex(std::min<int>(linie.Stil, 4));
    }
    CBAuchSpKoepfe->setChecked(f.LinienAuchKopf);
    CBMitDrehen->setChecked(f.MitDrehen);
}

void TDlgFeldTabelle::LoadFrames()
{
    TZKX_FeldTabelle& f = Feld();
    // Heads and gaps have no picture, hence the null pointer; only the table's own fill below
    // passes one, if the field has it.
    LoadFuellung(FraSpKFuellung, f, f.KopfArt, f.KopfBlend, f.KopfSchraffur, f.KopfMuster, nullptr);
    LoadFuellung(FraZwrFuellung, f, f.ZwrArt, f.ZwrBlend, f.ZwrSchraffur, f.ZwrMuster, nullptr);
    LoadFuellung(FraFuellung, f, f.FuellungArt, f.FuellungBlend, f.FuellungSchraffur, f.FuellungMuster,
                 f.Bild.get());
    // The border has a width and its own setter, so it does not go through LoadFuellung but keeps
    // the same bracket of Loading.
    FraRahmen->Loading = true;
    FraRahmen->SetBreite(f.RahmenBreite);
    FraRahmen->CBFarbe->SetValues(f.RahmenBlend);
    LoadMuster(FraRahmen->MBMuster, f.RahmenMuster);
    FraRahmen->SetRahmen(f.RahmenArt, f.RahmenSchraffur);
    FraRahmen->Loading = false;
    // The frame is given pointers to the fonts, not values, so it has to be loaded again when
    // another field is shown.
    FraSchrift->Load(&f.Font, &f.GetBereichFont(), f.BereichFont);
    if (f.Bereich) {
        FraLageGroesse->LoadFrom(f);
    }
}

void TDlgFeldTabelle::UpdateEnabled()
{
    // The state is derived from the controls alone, so this can run after loading or after any
    // click and gives the same result when repeated.
    PnInhHoeheAuto->SetEnabled(RBInhHoeheAuto->isChecked());
    PnInhHoeheFest->SetEnabled(RBInhHoeheFest->isChecked());
    PnSpKoepfe->SetEnabled(CBSpKAnzeigen->isChecked());
    // Two conditions: with the heads hidden the fixed height is disabled even though its radio
    // button stays on.
    PnSpKHoeheFix->SetEnabled(CBSpKAnzeigen->isChecked() && RBSpKHoeheFix->isChecked());
    PnDatenquelle->SetEnabled(RBDatenquelle->isChecked());
    // This switches the panel only. Whether the grid inside can be edited also depends on its rows
    // and is decided in UpdateGridEnabled.
    PnFesterInhalt->SetEnabled(RBFesterInhalt->isChecked());
    PnInhSchatten->SetEnabled(CBInhSchatten->isChecked());
    // The thickness applies to all kinds but zrKeiner, the colour only to zrFarbig; a third kind
    // thus enables the first panel and disables the second.
    PnRahmenDicke->SetEnabled(!RBZellRahmen[zrKeiner]->isChecked());
    PnRahmenFarbe->SetEnabled(RBZellRahmen[zrFarbig]->isChecked());
    for (TGitterControls& g : Gitter) {
        // The check box An is not switched here, only the panel with the line's settings.
        g.Panel->SetEnabled(g.An->isChecked());
    }
}
