// Start-up of the program to its visible main window, offscreen: each run
// starts zkx_start_probe (the program's start with its messages answered at
// once), which reports when both start-up stages are done and then closes
// the main window. Measured from the process start to that report.
//
// BM_FirstStart: a newcomer's start (fresh home and registry each time: the
// data-folder dialog is confirmed with its proposal, the data root made with
// its samples, the options file written, the printer warning and the notice
// shown).
// BM_Start: the starts after that (the options file exists).

#include "bench/BenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

QString Bin(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// A home of its own with the help extension registered, as after the set-up.
class TProgramHome {
public:
    TProgramHome()
    {
        const QString root = FDir.path();
        for (const char* folder : {"home/.config", "home/.local/share", "home/.cache", "common", "docs",
                                   "tmp", "registry", "runtime"}) {
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
        }
        QFile::setPermissions(root + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FEnvironment = QProcessEnvironment::systemEnvironment();
        const auto set = [&](const char* name, const char* folder) {
            FEnvironment.insert(QLatin1String(name), root + QLatin1Char('/') + QLatin1String(folder));
        };
        set("HOME", "home");
        set("XDG_CONFIG_HOME", "home/.config");
        set("XDG_DATA_HOME", "home/.local/share");
        set("XDG_CACHE_HOME", "home/.cache");
        set("XDG_RUNTIME_DIR", "runtime");
        set("ZKX_COMMON_DATA", "common");
        set("ZKX_DOCUMENTS", "docs");
        set("ZKX_REGISTRY_DIR", "registry");
        set("TMPDIR", "tmp");
        FEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess regsvr;
        regsvr.setProcessEnvironment(FEnvironment);
        regsvr.start(Bin("regsvr"), {Bin("libZmkTools.so")});
        FReady = regsvr.waitForFinished(60000) && regsvr.exitCode() == 0;
    }

    bool Ready() const { return FReady; }

    // Milliseconds from the start of the process to its report; -1 on failure.
    double Start() const
    {
        QProcess program;
        program.setProcessEnvironment(FEnvironment);
        QElapsedTimer clock;
        clock.start();
        program.setStandardErrorFile(QProcess::nullDevice());
        program.start(Bin("zkx_start_probe"), QStringList());
        QByteArray output;
        while (program.waitForReadyRead(30000)) {
            output += program.readAllStandardOutput();
            if (output.contains("ready")) {
                const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                program.waitForFinished(30000);
                return program.exitCode() == 0 ? elapsed : -1;
            }
        }
        program.kill();
        program.waitForFinished();
        return -1;
    }

private:
    QTemporaryDir FDir;
    QProcessEnvironment FEnvironment;
    bool FReady = false;
};

void Measure(benchmark::State& state, bool fresh)
{
    auto home = std::make_unique<TProgramHome>();
    if (!fresh) {
        home->Start();  // the first start writes the options file
    }
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            home = std::make_unique<TProgramHome>();
            state.ResumeTiming();
        }
        if (!home->Ready()) {
            state.SkipWithError("the help extension could not be registered");
            return;
        }
        const double ms = home->Start();
        if (ms < 0) {
            state.SkipWithError("the program did not report its start");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void BM_FirstStart(benchmark::State& state)
{
    Measure(state, true);
}

void BM_Start(benchmark::State& state)
{
    Measure(state, false);
}

BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Start)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
