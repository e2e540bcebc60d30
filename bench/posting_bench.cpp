// Posting of the largest month (1799 accounts, 32766 voucher lines) against the floor of reading
// and writing ZH and PZ once each.
#include <benchmark/benchmark.h>

#include <QHash>

#include "bench_data.h"
#include "vouchers/posting.h"

namespace {

bench::DataFolder& month() {
  static bench::DataFolder folder;
  static const bool written = (bench::writeLargeMonth(), true);
  (void)written;
  return folder;
}

// Reading PZ and ZH once and writing each of them once, in one transfer each.
void BM_FloorReadAndWriteOnce(benchmark::State& state) {
  month();
  const int accounts = G().AccountCount - 1, lines = G().VoucherLineCount - 1;
  for (auto _ : state) {
    QByteArray zh = files().file(ZH_FILE).readRange(1, accounts);
    QByteArray pz = files().file(PZ_FILE).readRange(1, lines);
    files().file(ZH_FILE).writeRange(1, zh);
    files().file(PZ_FILE).writeRange(1, pz);
    benchmark::DoNotOptimize(zh.data());
    benchmark::DoNotOptimize(pz.data());
  }
}
BENCHMARK(BM_FloorReadAndWriteOnce)->Unit(benchmark::kMillisecond);

// The table, then the posting, as every caller of the posting runs them.
void BM_Posting(benchmark::State& state) {
  month();
  for (auto _ : state) {
    an3b();
    an3a();
  }
  state.counters["postable"] = postable().PostableCount - 1;
}
BENCHMARK(BM_Posting)->Unit(benchmark::kMillisecond);

// The same when the posting order of every line changes, so that all of PZ is written again: before
// each run (outside the time) the lines' posting order is cleared.
void BM_PostingEveryOrderChanged(benchmark::State& state) {
  month();
  const int lines = G().VoucherLineCount - 1;
  QByteArray cleared = files().file(PZ_FILE).readRange(1, lines);
  for (int r = 0; r < lines; ++r)
    codec::setInt(cleared, r * VoucherLineRecord::Length + VoucherLineRecord::At::PostingSequence, 0);
  for (auto _ : state) {
    state.PauseTiming();
    files().file(PZ_FILE).writeRange(1, cleared);
    state.ResumeTiming();
    an3b();
    an3a();
  }
}
BENCHMARK(BM_PostingEveryOrderChanged)->Unit(benchmark::kMillisecond);

// The posting alone on a table already built.
void BM_PostingWithoutTable(benchmark::State& state) {
  month();
  an3b();
  for (auto _ : state) an3a();
}
BENCHMARK(BM_PostingWithoutTable)->Unit(benchmark::kMillisecond);

// The part of the voucher window's activation that belongs to posting: the postable table.
void BM_ActivationPostableTable(benchmark::State& state) {
  month();
  for (auto _ : state) an3b();
}
BENCHMARK(BM_ActivationPostableTable)->Unit(benchmark::kMillisecond);

// The posting core on the month held in memory, as the month close runs it.
void BM_PostMonthInMemory(benchmark::State& state) {
  month();
  const int accounts = G().AccountCount - 1, lines = G().VoucherLineCount - 1;
  const QByteArray zh = files().file(ZH_FILE).readRange(1, accounts);
  const QByteArray pz = files().file(PZ_FILE).readRange(1, lines);
  std::vector<AccountRecord> chart;
  for (int i = 0; i < accounts; ++i)
    chart.push_back(AccountRecord::decode(zh.mid(qsizetype(i) * AccountRecord::Length, AccountRecord::Length)));
  std::vector<PostingLine> posting;
  QHash<QString, QString> shared;  // one string per distinct code, as a reader that decodes each field once
  for (int r = 0; r < lines; ++r) {
    PostingLine l = PostingLine::of(
        VoucherLineRecord::decode(pz.mid(qsizetype(r) * VoucherLineRecord::Length, VoucherLineRecord::Length)));
    auto it = shared.constFind(l.AccountCode);
    if (it == shared.cend()) it = shared.insert(l.AccountCode, l.AccountCode);
    l.AccountCode = it.value();
    posting.push_back(l);
  }
  for (auto _ : state) {
    std::vector<AccountRecord> copy = chart;
    benchmark::DoNotOptimize(postMonth(copy, posting, G().CurrentMonth));
  }
}
BENCHMARK(BM_PostMonthInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
