#pragma once

// The main that every benchmark program links: an application on the
// offscreen platform (unless the caller chose another), then the benchmarks
// named on the command line. A program that prepares something before its
// runs, or tidies up after them, says so with one TBenchStage at namespace
// scope:
//
//   const TBenchStage stage([] { WriteDatabase(); }, [] { ResetDocumentState(); });

#include <functional>

class TBenchStage {
public:
    // Before runs once the application exists; After once the runs are done,
    // the stages in reverse order.
    TBenchStage(std::function<void()> before, std::function<void()> after);
};
