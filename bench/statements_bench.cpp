// The two statements at the largest chart (1799 accounts): the activation and the preview of the
// balance sheet with a 60-character formula on every line of both halves, and of the income and
// expenditure statement with a formula on every line, each beside the floor of reading ZH and CB once.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "paired.h"
#include "statements/balance_sheet.h"
#include "statements/income_statement.h"
#include "statements/statement_file.h"
#include "store/record_codec.h"
#include "store/statement_line_record.h"

namespace {

using namespace statements;

// May 2008 (or January 2009 for the fill of the 年初数) with the largest chart and every line of
// both statements carrying a formula.
struct Statements {
  bench::DataFolder folder;

  explicit Statements(bool january) {
    bench::writeLargeMonth();
    Globals& g = G();
    if (january) g.CurrentYear = 2009, g.CurrentMonth = 1;
    g.CbPath = monthFilePath("CB", g.CurrentYear, g.CurrentMonth);
    files().open(CB_FILE, g.CbPath, StatementLineRecord::Length);
    // 15 terms of 4 characters over the level-1 accounts 101 .. 107, both kinds.
    QString sheet;
    for (int t = 0; t < 15; ++t) sheet += (t % 2 ? "+" : "#") + QString::number(101 + t % 7);
    // Level-1 and level-2 terms for the income and expenditure statement.
    QString lines;
    for (int t = 0; lines.size() + 6 <= 60; ++t)
      lines += t % 2 ? "+" + QString::number(101 + t % 7) : "." + QString::number(101 + t % 7) + "0" + QString::number(1 + t % 9);
    QByteArray cb;
    for (int k = 1; k <= 98; ++k) {
      StatementLineRecord r;
      r.LeftCode = r.RightCode = r.LeftName = r.RightName = r.Note = QStringLiteral("行");
      r.LeftFormula = k <= 38 ? sheet : lines;
      r.RightFormula = k <= 38 ? sheet : QStringLiteral("项目名称");
      r.LeftOpening = r.RightOpening = january ? 0 : 1;
      cb += r.encode();
    }
    files().file(CB_FILE).writeRange(1, cb);
  }
};

Statements& may() {
  static Statements s(false);
  return s;
}
Statements& january() {
  static Statements s(true);
  return s;
}

void readZhAndCbOnce() {
  for (const auto& [prefix, length] : {std::pair{"ZH", AccountRecord::Length}, std::pair{"CB", StatementLineRecord::Length}}) {
    RecordFile f;
    f.open(monthFilePath(prefix, G().CurrentYear, G().CurrentMonth), length);
    QByteArray bytes = f.readRange(1, f.recordCount());
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_FloorReadZhAndCb(benchmark::State& state) {
  may();
  for (auto _ : state) readZhAndCbOnce();
}
BENCHMARK(BM_FloorReadZhAndCb)->Unit(benchmark::kMicrosecond);

void BM_BalanceSheetActivationAndPreview(benchmark::State& state) {
  may();
  BalanceSheetState s;
  for (auto _ : state) {
    loadSheet(s);
    evaluate(s);
  }
  state.counters["leaves"] = double(s.Accounts.leaves().size());
  state.counters["row16"] = G().AmountTable2[16];
}
BENCHMARK(BM_BalanceSheetActivationAndPreview)->Unit(benchmark::kMicrosecond);

// January: the activation fills and stores the 年初数, the preview reads the stored ones again.
void BM_BalanceSheetJanuaryActivationAndPreview(benchmark::State& state) {
  january();
  BalanceSheetState s;
  for (auto _ : state) {
    state.PauseTiming();
    updateStatementLines(1, 38, [](int, QByteArray& r) {
      codec::setDouble(r, StatementLineRecord::At::LeftOpening, 0);
      codec::setDouble(r, StatementLineRecord::At::RightOpening, 0);
    });
    state.ResumeTiming();
    if (loadSheet(s)) storeOpenings();
    const StoredOpenings stored = readStoredOpenings();
    evaluate(s, &stored);
  }
}
BENCHMARK(BM_BalanceSheetJanuaryActivationAndPreview)->Unit(benchmark::kMicrosecond);

void BM_FloorReadZhAndCbJanuary(benchmark::State& state) {
  january();
  for (auto _ : state) readZhAndCbOnce();
}
BENCHMARK(BM_FloorReadZhAndCbJanuary)->Unit(benchmark::kMicrosecond);

void BM_IncomeStatementActivationAndPreview(benchmark::State& state) {
  may();
  IncomeStatementState s;
  for (auto _ : state) {
    loadLines(s, [](int) { return QString(); });
    s.Accounts.read();
    evaluateLines(s);
  }
  state.counters["line18"] = G().AmountTable1[18];
}
BENCHMARK(BM_IncomeStatementActivationAndPreview)->Unit(benchmark::kMicrosecond);

// Each statement against the floor timed in turn with it.
void BM_Paired_BalanceSheetActivationAndPreview(benchmark::State& state) {
  may();
  BalanceSheetState s;
  bench::stepAgainstFloor(state, readZhAndCbOnce, [&] {
    loadSheet(s);
    evaluate(s);
  });
}
void BM_Paired_IncomeStatementActivationAndPreview(benchmark::State& state) {
  may();
  IncomeStatementState s;
  bench::stepAgainstFloor(state, readZhAndCbOnce, [&] {
    loadLines(s, [](int) { return QString(); });
    s.Accounts.read();
    evaluateLines(s);
  });
}
BENCHMARK(BM_Paired_BalanceSheetActivationAndPreview)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paired_IncomeStatementActivationAndPreview)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
