// Dragging a field across a sheet of 200 fields in the main window's page
// view ("Preview"), as a user does: a click selects the field, then a press
// on its inside, 40 mouse moves with the button held, each painted as on
// the screen, release. Every step (the
// move and the paint it causes) should take under 8 ms; the process time
// per step is printed (ms_per_step), and how far the held field moved
// (moved_mm).

#include "bench/BenchMain.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "lib/gui/PictureFormats.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "media/MediaContext.h"
#include "model/DocumentStart.h"
#include "model/DocumentState.h"
#include "model/FeldFlaeche.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "shell/FrmMain.h"
#include "shell/Optionen.h"
#include "shell/Willkommen.h"
#include "tests/common/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

double ProcessMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

int AnswerWithDefault(QDialog& form)
{
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            button->click();
            return form.result();
        }
    }
    return mrOk;
}

// The program started for a user with a home of their own who has seen the
// notices and wants no printer warning; the data-folder dialog of the first
// start is confirmed with its default button, as every other form.
std::unique_ptr<TFrmMain> StartProgram()
{
    TestEnvironment::redirectUserFolders(TestEnvironment::makeTempDir(QStringLiteral("drag")));
    SetModalAnswerer(AnswerWithDefault);
    InitBasics();
    QFile options(gLocalDataPath + QStringLiteral("ZKX.opt"));
    if (options.open(QIODevice::WriteOnly)) {
        options.write("[Main]\r\nNewFunc=2\r\n[Status]\r\nWarnKeinDrucker=0\r\n");
    }
    options.close();
    InitMyRegistry();
    ResetMediaContext();
    ResetOptionen();
    ResetDocumentState();
    ResetUndoState();
    RegisterPictureFormats();
    InitDocumentUnit();
    InitOptionen();
    ShowWillkommen();
    auto main = std::make_unique<TFrmMain>(QStringList());
    QElapsedTimer clock;
    clock.start();
    while (!main->StartupDone() && clock.elapsed() < 30000) {
        QCoreApplication::processEvents();
    }
    main->resize(1200, 820);
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get())) {
        return nullptr;
    }
    return main;
}

// 200 fields: every third a text field, the others area fields with blend
// and hatch fills, every fifth turned.
void AddFields()
{
    TLayoutCover& cover = *DocState().gLayoutCover;
    TFelder& felder = *DocState().gFelder;
    const TBlendFillType kinds[] = {bfVert, bfHorz, bfCircular, bfRectM, bfElliptic, bfDiagTL, bfConic};
    for (int i = 0; i < 200; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        const TRect& area = bereich->GetRect();
        const int y = area.Top + 100 + (i * 137) % 1700;
        const int x = area.Left + 50 + (i * 71) % 800;
        std::unique_ptr<TFeldFlaeche> feld;
        if (i % 3 == 0) {
            auto text = std::make_unique<TFeldText>(bereich, y, x, felder.Preview);
            text->Text = QStringLiteral("Feld %1: Die Reise zum Mittelpunkt der Erde").arg(i);
            text->SetWidth(400);
            text->SetHeight(150);
            feld = std::move(text);
        } else {
            feld = std::make_unique<TFeldFlaeche>(bereich, y, x, felder.Preview);
            feld->Width = 150 + (i * 31) % 200;
            feld->Height = 120 + (i * 17) % 150;
            feld->FuellungArt = static_cast<quint8>(i % 3 == 1 ? fkSchraffur : fkBlend);
            feld->FuellungBlend.BlendType = kinds[i % 7];
            feld->FuellungSchraffur.Style = i % 54;
        }
        if (i % 5 == 0) {
            feld->SetDrehung(150 + i * 10);
        }
        feld->RecalcRect();
        felder.Add(std::move(feld));
    }
}

void BM_DragField(benchmark::State& state)
{
    const std::unique_ptr<TFrmMain> main = StartProgram();
    auto* view = main ? main->findChild<TPreview*>(QStringLiteral("Preview")) : nullptr;
    if (view == nullptr) {
        state.SkipWithError("no page view");
        return;
    }
    AddFields();
    view->repaint();
    const TRect r = DocState().gFelder->Items(1)->DisplayRect;
    const auto pixel = [view](int x, int y) {
        const TPoint p = view->PagePointToPixels(TPoint{x, y});
        const TRect sheet = view->SheetRect();
        return QPoint(sheet.Left - view->ScrollX() + p.X, sheet.Top - view->ScrollY() + p.Y);
    };
    const int x0 = (r.Left + r.Right) / 2;
    const int y0 = (r.Top + r.Bottom) / 2;
    constexpr int Steps = 40;
    double totalMs = 0;
    int steps = 0;
    double movedMm = 0;
    int paints = 0;
    int painting = 0;
    QObject::connect(view, &TPreview::OnPaint, view, [&] { paints += painting; });
    const auto hover = [&] {
        QMouseEvent move(QEvent::MouseMove, pixel(x0, y0), view->mapToGlobal(pixel(x0, y0)), Qt::NoButton,
                         Qt::NoButton, {});
        QApplication::sendEvent(view, &move);
    };
    for (auto _ : state) {
        hover();
        QTest::mouseClick(view, Qt::LeftButton, {}, pixel(x0, y0));
        view->repaint();
        const TFeldBasis* held = DocState().gAktFeld;
        hover();
        QTest::mousePress(view, Qt::LeftButton, {}, pixel(x0, y0));
        const int left = held ? held->DisplayRect.Left : 0;
        for (int step = 1; step <= Steps; ++step) {
            const double start = ProcessMs();
            painting = 1;
            QTest::mouseEvent(QTest::MouseMove, view, Qt::NoButton, {}, pixel(x0 + step * 20, y0 + step * 8));
            // The part of the view the move left to repaint is painted, as
            // the event loop paints it on the screen.
            QCoreApplication::processEvents();
            totalMs += ProcessMs() - start;
            painting = 0;
            ++steps;
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, pixel(x0 + Steps * 20, y0 + Steps * 8));
        QCoreApplication::processEvents();
        movedMm = held ? (held->DisplayRect.Left - left) / 10.0 : 0;
        main->findChild<QAction*>(QStringLiteral("AcEditUndo"))->trigger();
        QCoreApplication::processEvents();
    }
    state.counters["ms_per_step"] = totalMs / steps;
    state.counters["paints_per_step"] = static_cast<double>(paints) / steps;
    state.counters["moved_mm"] = movedMm;
}
BENCHMARK(BM_DragField)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] {
    FreeWillkommen();
    DoneOptionen();
    ResetUndoState();
    ResetDocumentState();
});
