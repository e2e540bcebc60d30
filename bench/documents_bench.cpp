// Stock documents at 20000 items and 32766 document lines: the set-up of the document screen (catalogue,
// document list), a code lookup, a 360-line save and the exit compaction after one change, against the
// floors of reading CHM and CHD once and of reading CHD and writing it once as a new flushed file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <unordered_map>

#include "bench_data.h"
#include "stock_bench_data.h"
#include "common/numbers.h"
#include "inventory/catalogue.h"
#include "inventory/stock_codes.h"
#include "inventory/stock_documents.h"
#include "store/record_bytes.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"
#include "store/stock_period_record.h"

namespace {

constexpr int Items = 20000;
constexpr int Lines = MaxCount - 1 - 360;  // room for one document of 360 lines

struct Month {
  bench::DataFolder folder;
  QByteArray chm, chd;

  Month() {
    Globals& g = G();
    g.InventoryYear = 2008;
    g.InventoryMonth = 5;
    g.InventoryPeriodIndex = 1;
    g.ChmPath = monthFilePath("CHM", 2008, 5);
    g.ChdPath = monthFilePath("CHD", 2008, 5);
    files().open(LPFS_FILE, dataFilePath("lpfs"), StockPeriodRecord::Length);
    for (int k = 1; k <= Items; ++k) {
      StockItemRecord r;
      r.StockCode = stock::storedCode(QString::number(100000 + k));
      r.StockName = QStringLiteral("存货%1").arg(k);
      r.StockSpec = QStringLiteral("规格");
      r.StockUnit = QStringLiteral("个");
      r.StockOrderLink = k;
      chm += r.encode();
    }
    std::mt19937 rng(631);
    int doc = 0;
    for (int k = 1; k <= Lines; ++k) {
      if (k % 8 == 1) ++doc;
      StockDocLineRecord l;
      l.DocType = 1 + doc % 11;
      l.DocMonth = 5;
      l.DocDay = 1 + doc % 28;
      l.DocNumber = QStringLiteral("D%1").arg(doc);
      l.Handler = QStringLiteral("张三");
      l.StockCode = stock::storedCode(QString::number(100000 + 1 + int(rng() % Items)));
      l.Quantity = k % 13;
      l.UnitPrice = 1.5;
      l.LineRecordNo = k;
      l.Remark = QString();
      chd += l.encode();
    }
    restore();
  }
  void restore() {
    for (auto [no, path, len, bytes] : {std::tuple{CHM_FILE, G().ChmPath, StockItemRecord::Length, &chm},
                                        std::tuple{CHD_FILE, G().ChdPath, StockDocLineRecord::Length, &chd}}) {
      files().close(no);
      QFile::remove(path);
      files().open(no, path, len);
      files().file(no).writeRange(1, *bytes);
    }
    G().StockItemCount = Items + 1;
    G().StockDocLineCount = Lines + 1;
  }
};

Month& month() {
  static Month m;
  return m;
}

void syncFolder() {
  const int fd = ::open(QFile::encodeName(dataFolder()).constData(), O_RDONLY | O_DIRECTORY);
  ::fsync(fd);
  ::close(fd);
}

void BM_Floor_ReadCatalogueAndLines(benchmark::State& state) {
  month();
  for (auto _ : state) bench::readCatalogueAndLines(Items, Lines);
}
BENCHMARK(BM_Floor_ReadCatalogueAndLines)->Unit(benchmark::kMillisecond);

// The set-up's reading: the catalogue in code order and the document list (the item pick list is filled
// when it is first opened, the lookup built at the first code).
void BM_SetUp(benchmark::State& state) {
  month();
  for (auto _ : state) {
    stock::Catalogue items = stock::Catalogue::load();
    std::vector<stock::DocListEntry> list = stock::loadDocumentList();
    benchmark::DoNotOptimize(list.data());
    benchmark::DoNotOptimize(items.size());
  }
}

// The first code looked up: the lookup is built.
void BM_FirstCodeLookup(benchmark::State& state) {
  month();
  for (auto _ : state) {
    state.PauseTiming();
    stock::Catalogue items = stock::Catalogue::load();
    state.ResumeTiming();
    benchmark::DoNotOptimize(items.find(QStringLiteral("119999")));
  }
}
BENCHMARK(BM_FirstCodeLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUp)->Unit(benchmark::kMillisecond);

void BM_CodeLookup(benchmark::State& state) {
  month();
  stock::Catalogue items = stock::Catalogue::load();
  const QString typed = QStringLiteral("119999");
  for (auto _ : state) benchmark::DoNotOptimize(items.find(typed));
}
BENCHMARK(BM_CodeLookup);

std::vector<stock::DocLine> bigDocument() {
  std::vector<stock::DocLine> lines(stock::MaxDocumentLines);
  for (int k = 0; k < stock::MaxDocumentLines; ++k) {
    lines[size_t(k)].Code = stock::storedCode(QString::number(100001 + k));
    lines[size_t(k)].Qty = k;
    lines[size_t(k)].Price = 2;
  }
  return lines;
}

stock::DocHeader bigHeader() {
  stock::DocHeader h;
  h.Type = 6;
  h.Month = 5;
  h.Day = 3;
  h.Number = stock::storedDocNumber("BIG");
  return h;
}

void BM_Save360Lines(benchmark::State& state) {
  month();
  const std::vector<stock::DocLine> lines = bigDocument();
  for (auto _ : state) {
    G().StockDocLineCount = Lines + 1;
    benchmark::DoNotOptimize(stock::saveNewDocument(bigHeader(), lines));
  }
  G().StockDocLineCount = Lines + 1;
}
BENCHMARK(BM_Save360Lines)->Unit(benchmark::kMillisecond);

void BM_Floor_ReadWriteLines(benchmark::State& state) {
  month();
  const QString twin = monthFilePath("BHD", 2008, 5);
  for (auto _ : state) {
    RecordBytes chd = RecordBytes::read(CHD_FILE, Lines);
    QFile::remove(twin);
    RecordFile out;
    out.open(twin, StockDocLineRecord::Length);
    out.writeRange(1, chd.bytes());
    out.flush();
    out.close();
    syncFolder();
  }
  QFile::remove(twin);
}
BENCHMARK(BM_Floor_ReadWriteLines)->Unit(benchmark::kMillisecond);

// A change that drops one line of a document, then the exit's compaction; timed alone.
void BM_ExitAfterOneChange(benchmark::State& state) {
  Month& m = month();
  for (auto _ : state) {
    m.restore();
    const std::vector<stock::DocListEntry> list = stock::loadDocumentList();
    const stock::LoadedDocument d = stock::loadDocument(list[list.size() / 2].FirstRecord, list[list.size() / 2].number());
    std::vector<stock::DocLine> lines = d.Lines;
    lines.pop_back();
    const auto start = std::chrono::steady_clock::now();
    stock::saveChangedDocument(d.Header, lines, d.RecordNos);
    stock::compactDocuments();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (G().StockDocLineCount != Lines) state.SkipWithError("the blanked line was not dropped");
  }
  m.restore();
}
BENCHMARK(BM_ExitAfterOneChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
