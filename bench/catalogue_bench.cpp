// The stock catalogue (62) at 20000 items, driven through the inventory window as a user drives it: its
// opening, a scroll to the end of the list, the duplicate test of a typed code, a saved change, a deletion,
// leaving without a change and after a deletion, and the printed catalogue. Each figure beside its budget, in
// this process and as the first command of a new one.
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

// A record that holds an item no line, opening or year to date names: it may be deleted.
constexpr int Deletable = 18009;

void openCatalogue() { trigger("cd62"); }

// The catalogue open with the item of record `recordNo` in the first row of the list, picked.
void pickItem(int recordNo) {
  openCatalogue();
  InventoryWindow& w = vorn14();
  w.gd1->setValue(w.CatalogueTable.positionOf(recordNo) + 12);
  w.mb_Click(1);
}

void scrollToEnd() { vorn14().gd1->setValue(vorn14().gd1->maximum()); }

// A code typed and confirmed: the duplicate test runs as the box is left.
void typeCode() {
  vorn14().Tx1->setText(QStringLiteral("159997"));
  vorn14().Tx1_LostFocus();
}

void changeName() {
  pickItem(Deletable);
  vorn14().Tx2->setText(QStringLiteral("新名称"));
  vorn14().Tx2_LostFocus();
}

void deleteItem() {
  pickItem(Deletable);
  vorn14().an2_Click();
}

void leave() { vorn14().an3_Click(); }
void save() { vorn14().an1_Click(); }
void print() { vorn14().dy1_Click(); }

const QStringList CatalogueFile = {QStringLiteral("CHM2008.5")};

BENCH_STEP(openCatalogue) { return menuCommandMs("cd62"); }
BENCH_STEP(scrollToEnd) {
  startInventory();
  openCatalogue();
  return stepMs(scrollToEnd);
}
BENCH_STEP(typeCode) {
  startInventory();
  openCatalogue();
  return stepMs(typeCode);
}
BENCH_STEP(saveChange) {
  startInventory();
  changeName();
  return stepMs(save);
}
BENCH_STEP(deleteItem) {
  startInventory();
  pickItem(Deletable);
  return stepMs([] { vorn14().an2_Click(); });
}
BENCH_STEP(leaveUnchanged) {
  startInventory();
  openCatalogue();
  return stepMs(leave);
}
BENCH_STEP(leaveAfterDeletion) {
  startInventory();
  deleteItem();
  return stepMs(leave);
}
BENCH_STEP(readAndWriteCatalogue) {
  startInventory();
  return readAndWriteOnceMs(CatalogueFile);
}
BENCH_STEP(printCatalogue) { return printoutMs(openCatalogue, print); }

void restore() { folder().restore(); }

void BM_OpenCatalogue(benchmark::State& s) { reportWarm(s, WindowMs, restore, openCatalogue); }
void BM_OpenCatalogue_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "openCatalogue", WindowMs); }
void BM_ScrollToEnd(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), openCatalogue(); }, scrollToEnd); }
void BM_ScrollToEnd_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "scrollToEnd", KeystrokeMs); }
void BM_TypeCode(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), openCatalogue(); }, typeCode); }
void BM_TypeCode_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "typeCode", KeystrokeMs); }

// The commands: their budget from reading and writing CHM once, in this process and in a new one.
double filesOnce() {
  return warmMedian(folder(), [] { readAndWriteOnce(CatalogueFile); });
}
double filesOnceFresh() { return freshMedian(folder(), "readAndWriteCatalogue"); }

void BM_SaveChange(benchmark::State& s) { reportWarm(s, commandBudget(filesOnce()), [] { restore(), changeName(); }, save); }
void BM_SaveChange_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "saveChange", commandBudget(filesOnceFresh())); }
void BM_DeleteItem(benchmark::State& s) {
  reportWarm(s, commandBudget(filesOnce()), [] { restore(), pickItem(Deletable); }, [] { vorn14().an2_Click(); });
}
void BM_DeleteItem_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "deleteItem", commandBudget(filesOnceFresh())); }
void BM_LeaveUnchanged(benchmark::State& s) { reportWarm(s, commandBudget(filesOnce()), [] { restore(), openCatalogue(); }, leave); }
void BM_LeaveUnchanged_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "leaveUnchanged", commandBudget(filesOnceFresh()));
}
void BM_LeaveAfterDeletion(benchmark::State& s) { reportWarm(s, commandBudget(filesOnce()), [] { restore(), deleteItem(); }, leave); }
void BM_LeaveAfterDeletion_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "leaveAfterDeletion", commandBudget(filesOnceFresh()));
}

// The printed catalogue of 20000 items to the recording device, against the device's own time for the same job.
void BM_PrintCatalogue(benchmark::State& s) { reportPrintout(s, folder(), openCatalogue, print); }
void BM_PrintCatalogue_NewProcess(benchmark::State& s) {
  reportFreshPrintout(s, folder(), "printCatalogue", openCatalogue, print);
}

STOCK_BENCHMARK(BM_OpenCatalogue);
STOCK_BENCHMARK(BM_ScrollToEnd);
STOCK_BENCHMARK(BM_TypeCode);
STOCK_BENCHMARK(BM_SaveChange);
STOCK_BENCHMARK(BM_DeleteItem);
STOCK_BENCHMARK(BM_LeaveUnchanged);
STOCK_BENCHMARK(BM_LeaveAfterDeletion);
STOCK_BENCHMARK(BM_PrintCatalogue);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
