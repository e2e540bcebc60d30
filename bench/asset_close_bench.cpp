// The fixed-asset month close of the largest month (2800 cards, 99 categories, 99 departments) as the user
// runs it from the menu (转下月, answered Yes) after a session of the cards' table, beside its budget: 100 ms, or twice the time of reading its card
// file once and writing the next month's once, flushed with the folder, when that is longer. Both in this
// process and as the first command of a new one.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "application_main.h"
#include "asset_bench_data.h"

namespace {

// The close from the menu after a session of the cards' table (opened and left): the question, the close, the
// way back.
BENCH_STEP(closeMonth) {
  bench::startFixedAssets();
  bench::printer();
  bench::openCommand(53);
  QApplication::processEvents();
  vorn11().an5_Click();
  QApplication::processEvents();
  return bench::userMs([] { bench::openCommand(515); });
}

// What the close cannot do without: the card file read once and the next month's written once in one
// transfer, flushed with its folder, as the close needs it on the disk before gzfy names the month.
BENCH_STEP(closeFilesOnce) {
  bench::startFixedAssets();
  return bench::wallMs([] {
    const QByteArray all = files().file(GZC_FILE).readRange(1, G().AssetRecordCount - 1);
    RecordFile next;
    next.open(monthFilePath("GZC", 2008, 6), AssetCardRecord::Length);
    next.writeRange(1, all);
    next.flush();
    const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
  });
}

double closeBudget() {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    bench::assetFolder().restore();
    ms.push_back(benchStep_closeFilesOnce());
  }
  return bench::commandBudget(bench::median(ms));
}

void BM_AssetMonthClose(benchmark::State& state) {
  bench::warm(state, closeBudget(), benchStep_closeMonth);
}
BENCHMARK(BM_AssetMonthClose)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_AssetMonthClose_Fresh(benchmark::State& state) {
  bench::AssetFolder& f = bench::assetFolder();
  f.restore();
  const double filesOnce = bench::freshRun(QStringLiteral("closeFilesOnce"), f.dir).ms;
  bench::fresh(state, "closeMonth", bench::commandBudget(filesOnce));
}
BENCHMARK(BM_AssetMonthClose_Fresh)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
