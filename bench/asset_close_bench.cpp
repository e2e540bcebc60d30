// The fixed-asset month close of the largest month (2800 cards, 99 categories, 99 departments)
// against the floor of reading its card file once and writing the next month's once, flushed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "asset_bench_data.h"
#include "assets/asset_month_close.h"

namespace {

struct LargeAssetMonth {
  bench::DataFolder folder;
  QByteArray records = bench::largeAssetRecords();
  void restore() {
    fs::deleteFile(monthFilePath("GZC", 2008, 6));
    bench::openLargeAssetMonth(records);
  }
};

LargeAssetMonth& month() {
  static LargeAssetMonth m;
  return m;
}

void BM_AssetMonthClose(benchmark::State& state) {
  LargeAssetMonth& m = month();
  for (auto _ : state) {
    state.PauseTiming();
    m.restore();
    state.ResumeTiming();
    if (!runAssetMonthClose().isEmpty()) state.SkipWithError("the close failed");
  }
  state.counters["cards"] = bench::AssetCards;
}
BENCHMARK(BM_AssetMonthClose)->Unit(benchmark::kMillisecond);

// The floor: the card file read once and the next month's written once in one transfer, flushed
// with its folder, as the close needs it on the disk before gzfy names the month.
void BM_FloorReadAndWriteOnce(benchmark::State& state) {
  LargeAssetMonth& m = month();
  for (auto _ : state) {
    state.PauseTiming();
    m.restore();
    state.ResumeTiming();
    const QByteArray all = files().file(GZC_FILE).readRange(1, G().AssetRecordCount - 1);
    RecordFile next;
    next.open(monthFilePath("GZC", 2008, 6), AssetCardRecord::Length);
    next.writeRange(1, all);
    next.flush();
    const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
  }
}
BENCHMARK(BM_FloorReadAndWriteOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
