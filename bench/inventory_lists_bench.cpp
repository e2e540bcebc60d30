// The stock categories (611) and the issuing departments (612) at their largest, 299 categories and 100
// departments of each kind in CHB, driven through the inventory window as a user drives it: the opening of
// the list screen, a category added (it sorts into the middle of the list and marks the costing run pending)
// and one deleted, a department deleted. Each figure beside its budget, in this process and as the first
// command of a new one.
#include <benchmark/benchmark.h>

#include "application_main.h"
#include "stock_bench_data.h"
#include "inventory/inventory_window.h"

namespace {

using namespace bench;

StockFolder& folder() {
  static StockFolder f([] { writeLargeStockMonth(false); });
  return f;
}

void openCategories() { trigger("cd611"); }
void openDepartments() { trigger("CD612"); }

// A new category typed up to its last code: leaving that box adds it.
void typeCategory() {
  openCategories();
  InventoryWindow& w = vorn14();
  w.Te1->setText(QStringLiteral("300"));
  w.Te1_LostFocus();
  w.Te2->setText(QStringLiteral("新类别"));
  w.Te2_LostFocus();
  w.Te3->setText(QStringLiteral("150050"));
  w.Te3_LostFocus();
  w.Te4->setText(QStringLiteral("150060"));
}
void addCategory() { vorn14().Te4_LostFocus(); }

// A click on an entry of the list asks whether to delete it; the answer is Yes.
void deleteEntry() { vorn14().Li1->setCurrentRow(150); }

const QStringList ListFiles = {QStringLiteral("CHB2008.5"), QStringLiteral("lpfs")};

BENCH_STEP(openCategories) { return menuCommandMs("cd611"); }
BENCH_STEP(addCategory) {
  startInventory();
  typeCategory();
  return stepMs(addCategory);
}
BENCH_STEP(deleteCategory) {
  startInventory();
  openCategories();
  return stepMs(deleteEntry);
}
BENCH_STEP(deleteDepartment) {
  startInventory();
  openDepartments();
  return stepMs(deleteEntry);
}
BENCH_STEP(readAndWriteLists) {
  startInventory();
  return readAndWriteOnceMs(ListFiles);
}

void restore() { folder().restore(); }

double filesOnce() { return warmMedian(folder(), [] { readAndWriteOnce(ListFiles); }); }
double filesOnceFresh() { return freshMedian(folder(), "readAndWriteLists"); }

void BM_OpenCategories(benchmark::State& s) { reportWarm(s, WindowMs, restore, openCategories); }
void BM_OpenCategories_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "openCategories", WindowMs); }
void BM_AddCategory(benchmark::State& s) { reportWarm(s, commandBudget(filesOnce()), [] { restore(), typeCategory(); }, addCategory); }
void BM_AddCategory_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "addCategory", commandBudget(filesOnceFresh())); }
void BM_DeleteCategory(benchmark::State& s) {
  reportWarm(s, commandBudget(filesOnce()), [] { restore(), openCategories(); }, deleteEntry);
}
void BM_DeleteCategory_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "deleteCategory", commandBudget(filesOnceFresh()));
}
void BM_DeleteDepartment(benchmark::State& s) {
  reportWarm(s, commandBudget(filesOnce()), [] { restore(), openDepartments(); }, deleteEntry);
}
void BM_DeleteDepartment_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "deleteDepartment", commandBudget(filesOnceFresh()));
}

STOCK_BENCHMARK(BM_OpenCategories);
STOCK_BENCHMARK(BM_AddCategory);
STOCK_BENCHMARK(BM_DeleteCategory);
STOCK_BENCHMARK(BM_DeleteDepartment);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
