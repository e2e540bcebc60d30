#pragma once
// vorn12: the balance sheet. The definition view shows the rows of CB with their codes, names,
// 年初数 and formulas in a grid of 26 rows over the 40 rows of the sheet; " 预 览" evaluates the
// formulas over the month's accounts and shows the 期末数; "打 印" prints the sheet; "退 出" stores
// the rows and the signature names and returns to the main window.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>

#include "common/message_label.h"
#include "common/window.h"
#include "statements/balance_sheet.h"

class BalanceSheetWindow : public Window {
  Q_OBJECT
 public:
  static constexpr int GridRows = 26;
  // The scroll bar's range: its value is the last data row shown.
  static constexpr int FirstValue = 26, LastValue = 40;

  BalanceSheetWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  void an3_Click();  //  预 览
  void an2_Click();  // 打 印
  void an1_Click();  // 退 出
  void gd_Change();
  // A grid cell of column c (1 to 8: wb1 .. wb8) left in the definition view: the column is stored.
  void storeColumn(int c);
  // Shows data row LoopIndex2 in grid row LoopIndex in preview form.
  void ha1();
  void aa8();

  QFrame* frame;
  QLabel *bq9, *bq10, *bq11, *bq12, *bq13;
  QLabel *bq1, *bq2, *bq3, *bq4, *bq5, *bq6, *bq7, *bq8;
  using Cells = std::array<QLineEdit*, GridRows + 1>;
  std::array<Cells, 9> wb{};  // wb[c][g]: wb1 .. wb8, grid rows 1 .. 26
  QScrollBar* gd;
  QListWidget* bq15;
  QLabel *Label3, *Label4, *Label5, *Label6;
  std::array<QLineEdit*, 5> signature{};  // wb11 .. wb14 at 1 .. 4
  QPushButton *an3, *an2, *an1;
  MessageLabel* message;

  statements::BalanceSheetState state;

 private:
  void clearCells();
  // Shows data rows v - 25 .. v in the current view (v = scroll value).
  void showRows();
  void showDefinitionRow(int gridRow, int row);
  void showDefinitionColumn(int c);
  void scrollToTop();
  int firstRow() const { return gd->value() - GridRows + 1; }
};

BalanceSheetWindow& vorn12();
