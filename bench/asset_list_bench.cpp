// The asset list (固定资产情况表) of the largest month, 2800 cards by double declining balance with lives up to
// 50 years started up to 50 years back, 99 categories and departments, against the floor of reading the card
// file once; and the card file's re-sort after one changed card against the floor of reading it once and
// writing it once through its twin, flushed and renamed.
#include <benchmark/benchmark.h>

#include "asset_bench_data.h"
#include "paired.h"
#include "assets/asset_state.h"
#include "assets/asset_table.h"
#include "assets/card_resort.h"
#include "store/record_bytes.h"
#include "store/twin_file.h"

namespace {

struct LargeAssetMonth {
  bench::DataFolder folder;
  QByteArray records = bench::largeAssetRecords();
  LargeAssetMonth() { bench::openLargeAssetMonth(records); }
};

LargeAssetMonth& month() {
  static LargeAssetMonth m;
  return m;
}

void BM_FloorReadCardFileOnce(benchmark::State& state) {
  month();
  for (auto _ : state) {
    const RecordBytes gzc = RecordBytes::read(GZC_FILE, G().AssetRecordCount - 1);
    benchmark::DoNotOptimize(gzc.bytes().constData());
  }
}
BENCHMARK(BM_FloorReadCardFileOnce)->Unit(benchmark::kMicrosecond);

// What the activation of command 53 computes: the card file read with its lists, then every row with its
// depreciation and the totals.
void BM_BuildAssetList(benchmark::State& state) {
  month();
  AssetWindowState s;
  const Globals& g = G();
  for (auto _ : state) {
    const int cards = g.AssetRecordCount - 1;
    RecordBytes gzc = readCardsAndLists(s, cards);
    buildAssetList(s, std::move(gzc), cards, g.FixedAssetYear, g.FixedAssetMonth);
    benchmark::DoNotOptimize(s.TotalAccumulated);
  }
  state.counters["cards"] = s.AssetTableCount - 1;
}
BENCHMARK(BM_BuildAssetList)->Unit(benchmark::kMicrosecond);

void BM_FloorReadAndRewriteOnce(benchmark::State& state) {
  month();
  for (auto _ : state) {
    const RecordBytes gzc = RecordBytes::read(GZC_FILE, G().AssetRecordCount - 1);
    replaceOpenFile(GZC_FILE, gzc.bytes(), monthFilePath("GZCB", 2008, 5));
  }
}
BENCHMARK(BM_FloorReadAndRewriteOnce)->Unit(benchmark::kMicrosecond);

// One card's code changed so that it moves from the end to the front, then the re-sort (which moves it back
// at the next run).
void BM_ResortAfterOneChange(benchmark::State& state) {
  month();
  bool front = true;
  for (auto _ : state) {
    state.PauseTiming();
    QByteArray last = files().read(GZC_FILE, bench::AssetCards);
    codec::setText(last, 0, 18, front ? QStringLiteral("A0000") : QStringLiteral("ZC99999"));
    files().write(GZC_FILE, bench::AssetCards, last);
    front = !front;
    state.ResumeTiming();
    resortCardFile();
  }
}
BENCHMARK(BM_ResortAfterOneChange)->Unit(benchmark::kMicrosecond);

// The list's build timed in turn with the floor (see paired.h).
void BM_Paired_BuildAssetList(benchmark::State& state) {
  month();
  AssetWindowState s;
  const Globals& g = G();
  bench::stepAgainstFloor(state, [&] {
    const RecordBytes gzc = RecordBytes::read(GZC_FILE, g.AssetRecordCount - 1);
    benchmark::DoNotOptimize(gzc.bytes().constData());
  }, [&] {
    const int cards = g.AssetRecordCount - 1;
    buildAssetList(s, readCardsAndLists(s, cards), cards, g.FixedAssetYear, g.FixedAssetMonth);
  });
}
BENCHMARK(BM_Paired_BuildAssetList)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
