// Stock documents (631) at 20000 items and 32406 document lines (room for one document of 360 more), driven
// through the inventory window as a user drives it: its opening, End in the document list (the last document
// loaded), the first item code typed and the first opening of the item pick list, a saved change, a deletion,
// a new document of 360 lines and leaving after a change that dropped a line (the compaction). Each figure
// beside its budget, in this process and as the first command of a new one.
#include <benchmark/benchmark.h>

#include <QKeyEvent>

#include "application_main.h"
#include "stock_bench_data.h"
#include "inventory/inventory_window.h"

namespace {

using namespace bench;

constexpr int Lines = StockLines - stock::MaxDocumentLines;

StockFolder& folder() {
  static StockFolder f([] { writeLargeStockMonth(false, Lines); });
  return f;
}

void openDocuments() { trigger("cd631"); }

// End pressed in the list of the month's documents: the last one is loaded for change.
void endInList() {
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  QApplication::sendEvent(vorn14().Li7, &end);
}

void lastDocument() {
  openDocuments();
  endInList();
}

void typeCode() {
  int key = Qt::Key_Return;
  vorn14().codeCells[1]->setText(QStringLiteral("159997"));
  vorn14().codeCell_KeyDown(1, key);
}

void openItemList() { vorn14().pickButton_Click(1); }

// The last document with its first line's quantity changed, or with its first line dropped.
void changeQuantity() {
  lastDocument();
  vorn14().cells[InventoryWindow::Quantity][1]->setText(QStringLiteral("7"));
  vorn14().cell_LostFocus(InventoryWindow::Quantity);
}
void dropFirstLine() {
  lastDocument();
  vorn14().codeCells[1]->clear();
  int key = Qt::Key_Return;
  vorn14().codeCell_KeyDown(1, key);
}

// A new 采购收货单 of 360 lines on screen, ready to be saved.
void newDocument() {
  openDocuments();
  InventoryWindow& w = vorn14();
  w.Document.Type = 1;
  w.Document.Day = 3;
  w.Document.Number = stock::storedDocNumber(QStringLiteral("BIG"));
  for (int k = 1; k <= stock::MaxDocumentLines; ++k) {
    stock::DocLine& l = w.Lines[size_t(k)];
    l.Code = stock::storedCode(QString::number(100000 + 3 * k));
    l.Qty = k;
    l.Price = 2;
  }
  w.NextLine = stock::MaxDocumentLines + 1;
}

void save() { vorn14().ah1_Click(); }
void remove() { vorn14().ah3_Click(); }
void leave() { vorn14().ah4_Click(); }

const QStringList LineFiles = {QStringLiteral("CHD2008.5"), QStringLiteral("lpfs")};

BENCH_STEP(openDocuments) { return menuCommandMs("cd631"); }
BENCH_STEP(endInList) {
  startInventory();
  openDocuments();
  return stepMs(endInList);
}
BENCH_STEP(typeCode) {
  startInventory();
  lastDocument();
  return stepMs(typeCode);
}
BENCH_STEP(openItemList) {
  startInventory();
  lastDocument();
  return stepMs(openItemList);
}
BENCH_STEP(saveChange) {
  startInventory();
  changeQuantity();
  return stepMs(save);
}
BENCH_STEP(deleteDocument) {
  startInventory();
  lastDocument();
  return stepMs(remove);
}
BENCH_STEP(saveNewDocument) {
  startInventory();
  newDocument();
  return stepMs(save);
}
BENCH_STEP(leaveAfterChange) {
  startInventory();
  dropFirstLine();
  save();
  return stepMs(leave);
}
BENCH_STEP(readAndWriteLines) {
  startInventory();
  return readAndWriteOnceMs(LineFiles);
}

void restore() { folder().restore(); }

void BM_OpenDocuments(benchmark::State& s) { reportWarm(s, WindowMs, restore, openDocuments); }
void BM_OpenDocuments_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "openDocuments", WindowMs); }
void BM_EndInList(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), openDocuments(); }, endInList); }
void BM_EndInList_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "endInList", KeystrokeMs); }
void BM_TypeCode(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), lastDocument(); }, typeCode); }
void BM_TypeCode_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "typeCode", KeystrokeMs); }
void BM_OpenItemList(benchmark::State& s) { reportWarm(s, KeystrokeMs, [] { restore(), lastDocument(); }, openItemList); }
void BM_OpenItemList_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "openItemList", KeystrokeMs); }

// The commands: their budget from reading and writing CHD and the period list once.
double filesOnce() { return warmMedian(folder(), [] { readAndWriteOnce(LineFiles); }); }
double filesOnceFresh() { return freshMedian(folder(), "readAndWriteLines"); }

void BM_SaveChange(benchmark::State& s) { reportWarm(s, commandBudget(filesOnce()), [] { restore(), changeQuantity(); }, save); }
void BM_SaveChange_NewProcess(benchmark::State& s) { reportFresh(s, folder(), "saveChange", commandBudget(filesOnceFresh())); }
void BM_DeleteDocument(benchmark::State& s) { reportWarm(s, commandBudget(filesOnce()), [] { restore(), lastDocument(); }, remove); }
void BM_DeleteDocument_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "deleteDocument", commandBudget(filesOnceFresh()));
}
void BM_SaveNewDocument(benchmark::State& s) { reportWarm(s, commandBudget(filesOnce()), [] { restore(), newDocument(); }, save); }
void BM_SaveNewDocument_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "saveNewDocument", commandBudget(filesOnceFresh()));
}
void BM_LeaveAfterChange(benchmark::State& s) {
  reportWarm(s, commandBudget(filesOnce()), [] { restore(), dropFirstLine(), save(); }, leave);
}
void BM_LeaveAfterChange_NewProcess(benchmark::State& s) {
  reportFresh(s, folder(), "leaveAfterChange", commandBudget(filesOnceFresh()));
}

STOCK_BENCHMARK(BM_OpenDocuments);
STOCK_BENCHMARK(BM_EndInList);
STOCK_BENCHMARK(BM_TypeCode);
STOCK_BENCHMARK(BM_OpenItemList);
STOCK_BENCHMARK(BM_SaveChange);
STOCK_BENCHMARK(BM_DeleteDocument);
STOCK_BENCHMARK(BM_SaveNewDocument);
STOCK_BENCHMARK(BM_LeaveAfterChange);

}  // namespace

BENCHMARK_APPLICATION_MAIN()
