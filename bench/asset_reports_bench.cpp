// The depreciation tables and registers of the largest month (2800 cards by double declining balance with long
// lives, 99 categories and departments): the builds of 折旧明细表, 按使用部门折旧表 and the register of all assets
// against the floor of reading the card file once; the printed register of 2800 rows (67 pages) and the grouped
// table of 100 rows, each built and printed to the recording device, against the floor of reading the card file
// once and emitting the same texts and lines to that device in a plain loop.
#include <benchmark/benchmark.h>

#include "asset_bench_data.h"
#include "paired.h"
#include "assets/asset_print.h"
#include "assets/asset_state.h"
#include "assets/asset_table.h"
#include "platform/print_device.h"
#include "store/record_bytes.h"

namespace {

struct LargeAssetMonth {
  bench::DataFolder folder;
  QByteArray records = bench::largeAssetRecords();
  LargeAssetMonth() {
    bench::openLargeAssetMonth(records);
    G().UnitName = QStringLiteral("某某事业单位");
  }
};

LargeAssetMonth& month() {
  static LargeAssetMonth m;
  return m;
}

int cards() { return G().AssetRecordCount - 1; }
RecordBytes readCards() { return RecordBytes::read(GZC_FILE, cards()); }
ReportHeading heading() { return {G().UnitName, G().FixedAssetYear, G().FixedAssetMonth}; }
// The depreciation table by department as command 542 builds it: the departments come with the cards, in one
// read of the card file.
void buildDepartmentTable(AssetWindowState& s) {
  const RecordBytes gzc = RecordBytes::read(GZC_FILE, cardFileRecords(cards()));
  buildGroupedTable(s, gzc, cards(), entryListOf(gzc, EntryListKind::Departments), Grouping::ByDepartment, 2008, 5);
}

void BM_FloorReadCardFileOnce(benchmark::State& state) {
  month();
  for (auto _ : state) benchmark::DoNotOptimize(readCards().bytes().constData());
}
BENCHMARK(BM_FloorReadCardFileOnce)->Unit(benchmark::kMicrosecond);

void BM_BuildDepreciationTable(benchmark::State& state) {
  month();
  AssetWindowState s;
  for (auto _ : state) {
    buildDepreciationTable(s, readCardsAndLists(s, cards()), cards(), 2008, 5, DepreciationTable::Depreciating);
  }
  state.counters["rows"] = s.AssetTableCount - 1;
}
BENCHMARK(BM_BuildDepreciationTable)->Unit(benchmark::kMicrosecond);

void BM_BuildGroupedTable(benchmark::State& state) {
  month();
  AssetWindowState s;
  for (auto _ : state) buildDepartmentTable(s);
  state.counters["rows"] = s.AssetTableCount;
}
BENCHMARK(BM_BuildGroupedTable)->Unit(benchmark::kMicrosecond);

void BM_BuildRegisterOfAllAssets(benchmark::State& state) {
  month();
  AssetWindowState s;
  for (auto _ : state)
    buildRegister(s, readCardsForTable(s, cards()), cards(), std::nullopt, Grouping::ByDepartment, 2008, 5);
  state.counters["rows"] = s.RegisterCount - 1;
}
BENCHMARK(BM_BuildRegisterOfAllAssets)->Unit(benchmark::kMicrosecond);

void printRegisterJob(PrintDevice& p) {
  AssetWindowState s;
  buildRegister(s, readCardsForTable(s, cards()), cards(), std::nullopt, Grouping::ByDepartment, 2008, 5);
  printRegister(p, s, QStringLiteral(" "), heading());
}

void printGroupedJob(PrintDevice& p) {
  AssetWindowState s;
  buildDepartmentTable(s);
  printGroupedTable(p, s, Grouping::ByDepartment, heading());
}

// The pages a job records.
std::vector<RecordedPage> pagesOf(void (*job)(PrintDevice&)) {
  month();
  RecordingPrintDevice model;
  job(model);
  return model.pages();
}

// The floor of a job: the card file read once, then every text and line the job records emitted again in a
// plain loop.
void floorOf(const std::vector<RecordedPage>& pages) {
  benchmark::DoNotOptimize(readCards().bytes().constData());
  RecordingPrintDevice p;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) p.newPage();
    for (const RecordedLine& l : pages[i].lines) p.line(l.x1, l.y1, l.x2, l.y2, l.width, l.style);
    for (const RecordedText& t : pages[i].texts) {
      p.setCurrentX(t.x);
      p.setCurrentY(t.y);
      p.print(t.text);
    }
  }
  p.endDoc();
}

void replayFloor(benchmark::State& state, void (*job)(PrintDevice&)) {
  const std::vector<RecordedPage> pages = pagesOf(job);
  for (auto _ : state) floorOf(pages);
  state.counters["pages"] = double(pages.size());
}

// A print job and its floor timed in turn (see paired.h).
void pairedPrint(benchmark::State& state, void (*job)(PrintDevice&)) {
  const std::vector<RecordedPage> pages = pagesOf(job);
  bench::stepAgainstFloor(state, [&] { floorOf(pages); }, [&] {
    RecordingPrintDevice p;
    job(p);
  });
}

void BM_FloorRegister(benchmark::State& state) { replayFloor(state, printRegisterJob); }
BENCHMARK(BM_FloorRegister)->Unit(benchmark::kMicrosecond);

void BM_PrintRegister(benchmark::State& state) {
  month();
  for (auto _ : state) {
    RecordingPrintDevice p;
    printRegisterJob(p);
  }
}
BENCHMARK(BM_PrintRegister)->Unit(benchmark::kMicrosecond);

void BM_FloorGroupedTable(benchmark::State& state) { replayFloor(state, printGroupedJob); }
BENCHMARK(BM_FloorGroupedTable)->Unit(benchmark::kMicrosecond);

void BM_PrintGroupedTable(benchmark::State& state) {
  month();
  for (auto _ : state) {
    RecordingPrintDevice p;
    printGroupedJob(p);
  }
}
BENCHMARK(BM_PrintGroupedTable)->Unit(benchmark::kMicrosecond);

// ---- The builds paired: each timed in turn with the floor (see paired.h) ----

void BM_Paired_BuildDepreciationTable(benchmark::State& state) {
  month();
  AssetWindowState s;
  bench::stepAgainstFloor(state, [] { benchmark::DoNotOptimize(readCards().bytes().constData()); }, [&] {
    buildDepreciationTable(s, readCardsAndLists(s, cards()), cards(), 2008, 5, DepreciationTable::Depreciating);
  });
}
void BM_Paired_BuildGroupedTable(benchmark::State& state) {
  month();
  AssetWindowState s;
  bench::stepAgainstFloor(state, [] { benchmark::DoNotOptimize(readCards().bytes().constData()); },
                          [&] { buildDepartmentTable(s); });
}
void BM_Paired_BuildRegisterOfAllAssets(benchmark::State& state) {
  month();
  AssetWindowState s;
  bench::stepAgainstFloor(state, [] { benchmark::DoNotOptimize(readCards().bytes().constData()); }, [&] {
    buildRegister(s, readCardsForTable(s, cards()), cards(), std::nullopt, Grouping::ByDepartment, 2008, 5);
  });
}
BENCHMARK(BM_Paired_BuildDepreciationTable)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paired_BuildGroupedTable)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paired_BuildRegisterOfAllAssets)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_Paired_PrintRegister(benchmark::State& state) { pairedPrint(state, printRegisterJob); }
void BM_Paired_PrintGroupedTable(benchmark::State& state) { pairedPrint(state, printGroupedJob); }
BENCHMARK(BM_Paired_PrintRegister)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paired_PrintGroupedTable)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
