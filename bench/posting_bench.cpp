// Posting of the largest month (1799 accounts, 32766 voucher lines), as the exit of the voucher window runs it
// after a change: the postable-account table, then the posting. Timed as the first command of a new process on
// the generated folder (ms, beside its budget: 100 ms or twice reading and writing ZH and PZ once), and in this
// process (warm_ms). Also with every line's posting order changed, as after a compaction, when all of PZ is
// written again.
#include "accounting_data.h"
#include "application_main.h"
#include "vouchers/posting.h"

namespace {

// The posting order of every line of the month cleared in the folder, as a compaction leaves it.
void clearPostingOrder() {
  const int lines = G().VoucherLineCount - 1;
  QByteArray pz = files().file(PZ_FILE).readRange(1, lines);
  for (int r = 0; r < lines; ++r)
    codec::setInt(pz, r * VoucherLineRecord::Length + VoucherLineRecord::At::PostingSequence, 0);
  files().file(PZ_FILE).writeRange(1, pz);
}

double post() {
  return bench::wallMs([] {
    an3b();
    an3a();
  });
}

}  // namespace

BENCH_STEP(posting) {
  bench::startProgram();
  return post();
}

BENCH_STEP(postingEveryOrderChanged) {
  bench::startProgram();
  clearPostingOrder();
  return post();
}

namespace {

void posting(benchmark::State& state, const char* step) {
  bench::useFolder(bench::LargestMonth);
  bench::measureStep(state, step, bench::commandBudget(bench::filesOnceOf({"ZH2008.5", "PZ2008.5"}, true)));
}
void BM_Posting(benchmark::State& state) { posting(state, "posting"); }
void BM_PostingEveryOrderChanged(benchmark::State& state) { posting(state, "postingEveryOrderChanged"); }

BENCHMARK(BM_Posting)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostingEveryOrderChanged)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
