// Opening the area field dialog on a field of the sheet and leaving it with
// "Verwerfen", as a double click does: the first open (the dialog's first
// form, its pattern list and pickers) and every further one should take
// under 100 ms. The wall time of each open and close is the iteration time.

#include "bench/BenchMain.h"
#include "dialogs/DlgFeldFlaeche.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldFlaeche.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_AreaDialogOpenClose(benchmark::State& state)
{
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    GetLayoutCover().Place(0, 0);
    TLayoutBereich* front = GetLayoutCover().GetVorderseite();
    auto owned = std::make_unique<TFeldFlaeche>(front, front->GetRect().Top + 100,
                                                front->GetRect().Left + 100, nullptr);
    TFeldFlaeche* feld = owned.get();
    feld->Width = 400;
    feld->Height = 300;
    feld->IsNew = false;
    DocState().gFelder->Add(std::move(owned));
    TPreview preview;
    SetModalAnswerer([](QDialog& form) {
        form.show();
        auto& dlg = static_cast<TDlgFeldFlaeche&>(form);
        QTest::mouseClick(dlg.FraDlgButtons->BtnVerwerfen, Qt::LeftButton, {}, QPoint(5, 5));
        return form.result();
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(TDlgFeldFlaeche::Execute(*feld, preview, -1));
    }
    SetModalAnswerer(nullptr);
    ResetDocumentState();
}

}  // namespace

// The first iteration is the first open of the run.
BENCHMARK(BM_AreaDialogOpenClose)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("first_open");
BENCHMARK(BM_AreaDialogOpenClose)->Unit(benchmark::kMillisecond)->Iterations(20)->Name("open_close");
