// The stock catalogue at 20000 items: the set-up of the catalogue screen, the exit after one deletion
// (compaction, order links, totals row) and the printed catalogue to the recording device, against the
// floors of reading CHM once, reading and writing it once, and that plus recording the same texts.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "bench_data.h"
#include "stock_bench_data.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "inventory/catalogue.h"
#include "inventory/stock_codes.h"
#include "platform/dialogs.h"
#include "platform/print_device.h"
#include "store/record_bytes.h"
#include "store/stock_item_record.h"
#include "store/stock_period_record.h"

namespace {

constexpr int Items = stock::MaxCatalogueItems;

struct YesToAll : DialogHandler {
  Answer ask(const QString&, const QString&, Buttons, Answer) override { return Answer::Yes; }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

struct FullCatalogue {
  bench::DataFolder folder;
  QByteArray records;  // the catalogue as generated: items in shuffled code order, links, totals row
  YesToAll yes;

  FullCatalogue() {
    Globals& g = G();
    g.InventoryYear = 2008;
    g.InventoryMonth = 5;
    g.InventoryPeriodIndex = 1;
    g.ChmPath = monthFilePath("CHM", 2008, 5);
    files().open(LPFS_FILE, dataFilePath("lpfs"), StockPeriodRecord::Length);
    std::mt19937 rng(62);
    const std::vector<int> codes = bench::shuffledItemCodes(Items, rng);
    for (int k = 1; k <= Items; ++k) {
      StockItemRecord r = bench::stockItem(k, codes[size_t(k - 1)]);
      r.PlanPrice = k * 0.25;
      r.OpeningQty = k % 7;
      r.OpeningAmount = k % 7 * 1.5;
      records += r.encode();
    }
    records += QByteArray(StockItemRecord::Length, '\0');
    restore();
    G().StockItemCount = Items + 1;
    stock::leaveCatalogue(false);  // links in code order and the totals row
    records = files().file(CHM_FILE).readRange(1, Items + 1);
    setDialogHandler(&yes);
    setPrintDeviceFactory([](const QString& name) { return std::make_unique<RecordingPrintDevice>(name); });
  }

  // The catalogue file as generated, with its count.
  void restore() {
    files().close(CHM_FILE);
    QFile::remove(G().ChmPath);
    files().open(CHM_FILE, G().ChmPath, StockItemRecord::Length);
    files().file(CHM_FILE).writeRange(1, records);
    G().StockItemCount = Items + 1;
  }
};

FullCatalogue& catalogue() {
  static FullCatalogue c;
  return c;
}

void BM_Floor_ReadCatalogue(benchmark::State& state) {
  catalogue();
  for (auto _ : state) {
    RecordBytes chm = RecordBytes::read(CHM_FILE, Items);
    benchmark::DoNotOptimize(chm.bytes().data());
  }
}
BENCHMARK(BM_Floor_ReadCatalogue)->Unit(benchmark::kMillisecond);

void BM_SetUp(benchmark::State& state) {
  catalogue();
  for (auto _ : state) {
    stock::Catalogue c = stock::Catalogue::load();
    benchmark::DoNotOptimize(c.size());
  }
}
BENCHMARK(BM_SetUp)->Unit(benchmark::kMillisecond);

// The duplicate test of a typed code.
void BM_DuplicateTest(benchmark::State& state) {
  catalogue();
  const stock::Catalogue c = stock::Catalogue::load();
  const QString code = QString::number(100000 + 3 * 17000);
  for (auto _ : state) benchmark::DoNotOptimize(c.hasCode(code));
}
BENCHMARK(BM_DuplicateTest);

// Reading CHM once and writing it once as a whole new file beside it, flushed with the folder, as a
// compaction that survives a crash must.
void BM_Floor_ReadWriteCatalogue(benchmark::State& state) {
  catalogue();
  const QString twin = monthFilePath("BHM", 2008, 5);
  for (auto _ : state) {
    RecordBytes chm = RecordBytes::read(CHM_FILE, Items + 1);
    QFile::remove(twin);
    RecordFile out;
    out.open(twin, StockItemRecord::Length);
    out.writeRange(1, chm.bytes());
    out.flush();
    out.close();
    const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
  }
  QFile::remove(twin);
}
BENCHMARK(BM_Floor_ReadWriteCatalogue)->Unit(benchmark::kMillisecond);

// Timed alone: the catalogue is restored and the item deleted outside the clock.
void BM_ExitAfterOneDeletion(benchmark::State& state) {
  FullCatalogue& c = catalogue();
  for (auto _ : state) {
    c.restore();
    stock::Catalogue list = stock::Catalogue::load();
    list.deleteItem(Items / 2);
    const auto start = std::chrono::steady_clock::now();
    stock::leaveCatalogue(true);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (G().StockItemCount != Items) state.SkipWithError("the deleted item was not dropped");
  }
  c.restore();
}
BENCHMARK(BM_ExitAfterOneDeletion)->UseManualTime()->Unit(benchmark::kMillisecond);

// Leaving without a deletion: order links and totals row only.
void BM_ExitWithoutDeletion(benchmark::State& state) {
  FullCatalogue& c = catalogue();
  for (auto _ : state) stock::leaveCatalogue(false);
  c.restore();
}
BENCHMARK(BM_ExitWithoutDeletion)->Unit(benchmark::kMillisecond);

// Reading CHM once and recording the texts of the printed catalogue in a plain loop.
void BM_Floor_ReadAndRecordTexts(benchmark::State& state) {
  catalogue();
  using At = StockItemRecord::At;
  const QString dash(QChar(0x2500));
  for (auto _ : state) {
    const RecordBytes chm = RecordBytes::read(CHM_FILE, Items);
    RecordingPrintDevice p;
    auto rule = [&] {
      for (int k = 0; k <= 30; ++k) {
        p.setCurrentX(900 + 180 * k);
        p.print(dash);
      }
      p.endLine();
    };
    for (int i = 1; i <= Items; ++i) {
      const int k = chm.integer(i, At::StockOrderLink);
      p.tab(11);
      p.print(LTrim(chm.text(k, At::StockCode, 8)));
      p.tab(21);
      p.print(Trim(chm.text(k, At::StockName, 18)));
      p.tab(41);
      p.print(chm.text(k, At::StockSpec, 15));
      p.tab(58);
      p.print(chm.text(k, At::StockUnit, 4));
      p.tab(64);
      p.printLine(AmountText(chm.amount(k, At::PlanPrice), 9, AmountStyle::Plain));
      rule();
      if (i % 36 == 0) p.newPage();
    }
    p.endDoc();
    benchmark::DoNotOptimize(p.pageCount());
  }
}
BENCHMARK(BM_Floor_ReadAndRecordTexts)->Unit(benchmark::kMillisecond);

void BM_PrintCatalogue(benchmark::State& state) {
  FullCatalogue& c = catalogue();
  for (auto _ : state) {
    std::vector<stock::CatalogueRow> printed;
    stock::printCatalogue(printed);
    benchmark::DoNotOptimize(printed.data());
  }
  c.restore();
}
BENCHMARK(BM_PrintCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace


BENCHMARK_MAIN();
