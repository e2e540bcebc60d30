// Adding and deleting a stock category with 299 categories and 100 issuing and 100 sales departments in
// CHB, against the floor of reading and writing those CHB records once.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_data.h"
#include "inventory/stock_codes.h"
#include "inventory/stock_lists.h"
#include "store/record_types.h"

namespace {

struct FullLists {
  bench::DataFolder folder;
  stock::CategoryTable categories;

  FullLists() {
    Globals& g = G();
    g.InventoryYear = 2008;
    g.InventoryMonth = 5;
    g.InventoryPeriodIndex = 1;
    g.ChbPath = monthFilePath("CHB", 2008, 5);
    files().open(LPFS_FILE, dataFilePath("lpfs"), StockPeriodRecord::Length);
    files().open(CHB_FILE, g.ChbPath, StockClassDeptRecord::Length);
    QByteArray all;
    for (int k = 1; k <= 300; ++k) {
      StockClassDeptRecord r;
      if (k <= 299) {
        r.StockCategoryNo = k;
        r.StockCategoryName = QStringLiteral("类别%1").arg(k);
        r.StockCategoryFirstCode = stock::storedCode(QString::number(k * 100));
        r.StockCategoryLastCode = stock::storedCode(QString::number(k * 100 + 99));
      }
      if (k <= 100) {
        r.IssueDeptNo = r.SalesDeptNo = k;
        r.IssueDeptName = QStringLiteral("领用%1").arg(k);
        r.SalesDeptName = QStringLiteral("销售%1").arg(k);
        r.IssueMonthCost = r.SalesMonthCost = k;
      }
      if (k == 1) {
        r.StockCategoryCount = 300;
        r.IssueDeptCount = r.SalesDeptCount = 101;
      }
      all += r.encode();
    }
    files().file(CHB_FILE).writeRange(1, all);
    g.StockCategoryCount = 300;
    g.IssueDepartmentCount = g.SalesDepartmentCount = 101;
    categories = stock::loadCategories();
  }
};

FullLists& lists() {
  static FullLists l;
  return l;
}

stock::CategoryEntry newCategory() {
  stock::CategoryEntry e;
  e.Number = 300;
  e.ListName = QStringLiteral("新类别");
  e.FirstCode = stock::storedCode("15050");  // sorts into the middle of the list
  e.LastCode = stock::storedCode("15060");
  return e;
}

void BM_Floor_ReadWriteCategoryRecords(benchmark::State& state) {
  lists();
  for (auto _ : state) {
    QByteArray all = files().file(CHB_FILE).readRange(1, 300);
    benchmark::DoNotOptimize(all.data());
    files().file(CHB_FILE).writeRange(1, all);
  }
}
BENCHMARK(BM_Floor_ReadWriteCategoryRecords);

// Each operation timed alone (the other one restores the list between the runs).
template <class Op, class Undo>
void timeAlone(benchmark::State& state, Op op, Undo undo) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    op();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    undo();
  }
}

void BM_AddCategory(benchmark::State& state) {
  FullLists& l = lists();
  timeAlone(
      state, [&] { stock::addCategory(l.categories, newCategory()); },
      [&] { stock::removeCategory(l.categories, 151); });
}
BENCHMARK(BM_AddCategory)->UseManualTime();

void BM_DeleteCategory(benchmark::State& state) {
  FullLists& l = lists();
  stock::addCategory(l.categories, newCategory());
  timeAlone(
      state, [&] { stock::removeCategory(l.categories, 151); },
      [&] { stock::addCategory(l.categories, newCategory()); });
  stock::removeCategory(l.categories, 151);
}
BENCHMARK(BM_DeleteCategory)->UseManualTime();

// Both in turn, without pausing the clock: against twice the floor.
void BM_AddThenDeleteCategory(benchmark::State& state) {
  FullLists& l = lists();
  for (auto _ : state) {
    stock::addCategory(l.categories, newCategory());
    stock::removeCategory(l.categories, 151);
  }
}
BENCHMARK(BM_AddThenDeleteCategory);

}  // namespace

BENCHMARK_MAIN();
