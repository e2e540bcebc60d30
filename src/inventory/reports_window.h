#pragma once
// vorn15 "进销存管理": the inventory reports. The menu sets CommandCode and shows the window; the activation
// builds that command's screen from the files of the inventory month in use: the category summary (642,
// Fm1), the sales and issue summaries of the month and the year (643, 647, 693, 697, fm2), the detail
// lists with their chooser (644, 645, 648, fm3 and Fm33) and the stock ledger with its item chooser (646,
// fm4 and fm44). Every exit empties its screen, hides its frames and returns to the main window. The
// window writes no record.
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>

#include "common/long_list.h"
#include "common/window.h"
#include "inventory/detail_lists.h"
#include "inventory/report_tables.h"
#include "inventory/stock_ledger.h"

class InventoryReportsWindow : public Window {
  Q_OBJECT
 public:
  InventoryReportsWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  // Category summary (Fm1).
  void fq1();
  void gd1_Change();
  void an1_Click();
  void dy1_Click();
  // Sales and issue summaries (fm2).
  void fq2();
  void gd2_Change();
  void an2_Click();
  void dy2_Click();
  // Detail lists (fm3, Fm33): the pick, the row formats of the lists and kinds (bk3a issues, bk3b receipt
  // kinds 2 and 6, bk3c kinds 1 and 3, bk3e sales, fq4 kind 4, fq5 kind 5), the total rows (bk3d kinds 1 and
  // 3, fq6 kinds 2, 4, 5, 6), scrolling, printing and the exit. A row format draws table row LoopIndex2 into
  // grid line ScratchInt2 and ends its caller's loop after line 12.
  void bk3_Click();
  void bk3a();
  void bk3b();
  void bk3c();
  void bk3d();
  void bk3e();
  void fq4();
  void fq5();
  void fq6();
  void gd3_Change();
  void dy3_Click();
  void an3_Click();
  // Stock ledger (fm4, fm44).
  void bk4_Click();
  void fq3();
  void gd4_Change();
  void dy4_Click();
  void an4_Click();

  static constexpr int CategoryGridRows = 11;
  static constexpr int SummaryGridRows = 10;
  static constexpr int LedgerGridRows = 14;
  static constexpr int DetailGridRows = 12;

  QFrame* Fm1;
  QFrame* fm2;
  QFrame* fm3;
  QFrame* Fm33;
  QFrame* fm4;
  QFrame* fm44;

  // Fm1: header, the grid bq1 .. bq10 (rows 1 .. 11), the totals aq3 .. aq10.
  QLabel* aq11;  // year
  QLabel* aq12;  // month
  QLabel* aq13;  // unit name
  std::array<std::array<QLabel*, CategoryGridRows + 1>, 11> bq{};  // bq[column][row]
  std::array<QLabel*, 11> aq{};                                     // aq[3] .. aq[10]
  QScrollBar* gd1;
  QPushButton* dy1;
  QPushButton* an1;

  // fm2: title, header, the grid lq1 .. lq4 and lq15 .. lq17 (rows 1 .. 10), the totals row.
  QLabel* Lq21;
  QLabel* lq5;  // unit name
  QLabel* lq6;  // year
  QLabel* lq7;  // month
  QLabel* Label26;
  QLabel* Lq8;
  std::array<std::array<QLabel*, SummaryGridRows + 1>, 18> lq{};  // lq[column][row], columns 1-4, 15-17
  QLabel* lq12;
  QLabel* lq13;
  QLabel* lq14;
  QLabel* lq18;
  QLabel* lq19;
  QLabel* lq20;
  QScrollBar* gd2;
  QPushButton* dy2;
  QPushButton* an2;

  // fm3 and Fm33: title, header, column heads, the chooser.
  QLabel* dq13;
  QLabel* dq14;  // year
  QLabel* dq15;  // month
  QLabel* dq16;  // unit name
  // Column heads dq[1] .. dq[9], dq[17], dq[18]; totals dq[11], dq[12], dq[19], dq[20], dq[24]; labels
  // dq[22] (the picked entry), dq[23] (the note).
  std::array<QLabel*, 25> dq{};
  QFrame* fm31;  // the grid: cq1 .. cq11 (rows 1 .. 12) and the total row
  std::array<std::array<QLabel*, DetailGridRows + 1>, 12> cq{};  // cq[column][row]
  QScrollBar* gd3;
  QListWidget* bk3;
  QPushButton* dy3;
  QPushButton* an3;

  // fm4 and fm44: header, item fields, the item chooser.
  QLabel* eq1;   // year
  QLabel* eq16;  // month
  QLabel* eq17;  // unit name
  QLabel* eq6;   // the item's unit after "单位：元 、"
  std::array<QLabel*, 16> eq{};  // eq[3] .. eq[15]: item fields, opening row, totals row
  QLabel* openingMonth;
  std::array<std::array<QLabel*, LedgerGridRows + 1>, 12> wq{};  // wq[column][row], columns 0 .. 11
  QScrollBar* gd4;
  QListView* bk4;  // the item codes of ItemCodeTable, made when shown
  QPushButton* dy4;
  QPushButton* an4;

  // Window state: the choosers, order tables and summaries of the last activation.
  stock::ReportTables Tables;
  LazyListModel ItemCodes;  // rows of bk4
  stock::StockLedger Ledger;  // the ledger of the item picked last
  stock::DetailList Detail;   // the detail list of the last pick

 private:
  void buildCategoryScreen();
  void buildSummaryScreen();
  void buildDetailScreen();
  void buildLedgerScreen();
  void buildLedgerGrid();
  void buildDetailGrid();
  void clearDetailGrid();
  void detailTexts(const stock::DetailShownRow& r, size_t line);
  template <class Cells>
  void drawDetailRow(Cells cells);
  using RowFormat = void (InventoryReportsWindow::*)();
  // The row format of the list in view, or none.
  RowFormat detailFormat() const;
  void clearLedgerScreen();
  void openCategorySummary();
  void openSalesIssueSummary();
  void openDetailList();
  void openStockLedger();
  void clearCategoryGrid();
  void clearSummaryGrid();
  // Draws table rows first .. last into grid rows 1, 2, ... through the row drawer.
  void drawRows(int first, int last, void (InventoryReportsWindow::*drawer)());
  void leave(std::initializer_list<QFrame*> frames);
};

InventoryReportsWindow& vorn15();
