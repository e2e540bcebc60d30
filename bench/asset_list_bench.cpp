// The asset list (固定资产情况表, command 53) and the card of the largest month (2800 cards by double declining
// balance with lives up to 50 years started up to 50 years back, 99 categories and departments), as the user
// meets them, each beside its budget: the list's opening and the card's for new assets (52) within a window's
// 100 ms; a scroll to the list's end and a card opened from the list within a keystroke's 16 ms; a card's
// save and its deletion within a command's 100 ms; leaving the list after a change, which puts the card file in
// code order, within 100 ms or twice the time of reading the card file once and writing it once through its
// twin. Each in this process and as the first command of a new one.
#include "application_main.h"
#include "asset_bench_data.h"
#include "store/record_bytes.h"

namespace {

FixedAssetWindow& w() { return vorn11(); }

BENCH_STEP(openAssetList) { return bench::openingMs(53); }
BENCH_STEP(openNewCard) { return bench::openingMs(52); }

BENCH_STEP(scrollListToEnd) {
  bench::openingMs(53);
  return bench::userMs([] { w().gd->setValue(w().gd->maximum()); });
}

// A click on the code of the third row shown: the card of that row.
BENCH_STEP(openCardFromList) {
  bench::openingMs(53);
  return bench::userMs([] { w().wg_Click(3); });
}

BENCH_STEP(saveCard) {
  bench::openingMs(53);
  w().wg_Click(3);
  return bench::userMs([] { w().an1_Click(); });
}

BENCH_STEP(deleteCard) {
  bench::openingMs(53);
  w().wg_Click(3);
  return bench::userMs([] { w().an2_Click(); });
}

// Leaving the list after a card was saved: the card file put in code order, then the way back.
BENCH_STEP(leaveListAfterChange) {
  bench::openingMs(53);
  w().wg_Click(3);
  w().an1_Click();
  return bench::userMs([] { w().an5_Click(); });
}

// What the re-sort cannot do without: the card file read once and written once through its twin.
BENCH_STEP(resortFilesOnce) {
  bench::startFixedAssets();
  return bench::wallMs([] {
    const RecordBytes gzc = RecordBytes::read(GZC_FILE, G().AssetRecordCount - 1);
    replaceOpenFile(GZC_FILE, gzc.bytes(), monthFilePath("GZCB", 2008, 5));
  });
}

void BM_OpenAssetList(benchmark::State& state) { bench::warm(state, bench::WindowMs, benchStep_openAssetList); }
void BM_OpenAssetList_Fresh(benchmark::State& state) { bench::fresh(state, "openAssetList", bench::WindowMs); }
void BM_OpenNewCard(benchmark::State& state) { bench::warm(state, bench::WindowMs, benchStep_openNewCard); }
void BM_OpenNewCard_Fresh(benchmark::State& state) { bench::fresh(state, "openNewCard", bench::WindowMs); }
void BM_ScrollListToEnd(benchmark::State& state) {
  bench::warm(state, bench::KeystrokeMs, benchStep_scrollListToEnd);
}
void BM_ScrollListToEnd_Fresh(benchmark::State& state) {
  bench::fresh(state, "scrollListToEnd", bench::KeystrokeMs);
}
void BM_OpenCardFromList(benchmark::State& state) {
  bench::warm(state, bench::KeystrokeMs, benchStep_openCardFromList);
}
void BM_OpenCardFromList_Fresh(benchmark::State& state) {
  bench::fresh(state, "openCardFromList", bench::KeystrokeMs);
}
void BM_SaveCard(benchmark::State& state) { bench::warm(state, bench::CommandMs, benchStep_saveCard); }
void BM_SaveCard_Fresh(benchmark::State& state) { bench::fresh(state, "saveCard", bench::CommandMs); }
void BM_DeleteCard(benchmark::State& state) { bench::warm(state, bench::CommandMs, benchStep_deleteCard); }
void BM_DeleteCard_Fresh(benchmark::State& state) { bench::fresh(state, "deleteCard", bench::CommandMs); }

void BM_LeaveListAfterChange(benchmark::State& state) {
  std::vector<double> floor;
  for (int i = 0; i < 5; ++i) {
    bench::assetFolder().restore();
    floor.push_back(benchStep_resortFilesOnce());
  }
  bench::warm(state, bench::commandBudget(bench::median(floor)), benchStep_leaveListAfterChange);
}
void BM_LeaveListAfterChange_Fresh(benchmark::State& state) {
  bench::AssetFolder& f = bench::assetFolder();
  f.restore();
  const double filesOnce = bench::freshRun(QStringLiteral("resortFilesOnce"), f.dir).ms;
  bench::fresh(state, "leaveListAfterChange", bench::commandBudget(filesOnce));
}

#define ASSET_BENCH(name, runs) BENCHMARK(name)->UseManualTime()->Iterations(runs)->Unit(benchmark::kMillisecond)
ASSET_BENCH(BM_OpenAssetList, 7);
ASSET_BENCH(BM_OpenAssetList_Fresh, 3);
ASSET_BENCH(BM_OpenNewCard, 7);
ASSET_BENCH(BM_OpenNewCard_Fresh, 3);
ASSET_BENCH(BM_ScrollListToEnd, 7);
ASSET_BENCH(BM_ScrollListToEnd_Fresh, 3);
ASSET_BENCH(BM_OpenCardFromList, 7);
ASSET_BENCH(BM_OpenCardFromList_Fresh, 3);
ASSET_BENCH(BM_SaveCard, 7);
ASSET_BENCH(BM_SaveCard_Fresh, 3);
ASSET_BENCH(BM_DeleteCard, 7);
ASSET_BENCH(BM_DeleteCard_Fresh, 3);
ASSET_BENCH(BM_LeaveListAfterChange, 7);
ASSET_BENCH(BM_LeaveListAfterChange_Fresh, 3);

}  // namespace

BENCHMARK_APPLICATION_MAIN();
