#pragma once
// vorn5: the ledger window. The chooser (frame fm2) lists the accounts, units or items of the
// command; a pick computes the general ledger, detail ledger, journal or auxiliary ledger and shows
// it on the ledger page (frame Fm1) in a grid of 19 rows, or, for the summary tables 32 and 33,
// hands the account over to vorn9.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <memory>

#include "common/long_list.h"
#include "common/scroll_grid.h"
#include "common/window.h"
#include "ledgers/ledger.h"

class LedgerWindow : public Window {
  Q_OBJECT
 public:
  static constexpr int GridRows = 19;

  LedgerWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  void an3_Click();  // 退   出 of the chooser
  void an2_Click();  // 退 出 of the ledger page
  void bk_Click();   // the pick
  void dy1_Click();  // 打 印
  void dy2_Click();  // 打印全部
  // The cell writers of grid row r for line n: debit, credit, balance.
  void bg(int n, int r);
  void be(int n, int r);
  void bf(int n, int r);
  // Redraws the 19 rows from the line table, from line `first` on.
  void gd_Change(int first);

  // Chooser.
  QFrame* fm2;
  QLabel* bq;
  LongListView* bk;
  QPushButton* an3;
  QPushButton* dy2;
  QLabel* bq37;

  // Ledger page.
  QFrame* Fm1;
  QLineEdit* wb10;
  QLabel* bt1;
  QPushButton* dy1;
  QFrame* kj;
  QLabel *bq14, *bq32, *bq36, *bb4, *bq38, *bb5, *bq15;
  QPushButton* an2;
  QScrollBar* gd;
  QLabel *bu1, *bu2, *bu3, *bu4, *bu5, *bu6;
  // Grid: headings, opening row, totals row, and the cells of rows 1 .. 19.
  QLabel *bb1, *bq16, *bq17, *bq18, *bq19, *bq20, *bq21, *bq22, *bq23;
  QLabel *bb2, *bq24, *bq25, *bq26, *bq27, *bq28, *bq33, *bq29, *bq30, *bq31;
  QLabel *bb3, *bq10, *bq11, *bq12, *bq13;
  using Cells = std::array<QLabel*, GridRows + 1>;
  Cells wb0{}, bq1{}, bq2{}, bq3{}, wb4{}, bq5{}, wb9{}, bq6{}, bq7{}, bq8{};

  ledger::LedgerState state;

 private:
  void buildChooser();
  void buildPage();
  void buildGrid();
  void clearRows();
  // The account's code and title in the page head, its parents shortened to fit two lines.
  void showTitle(const QString& code, const QString& title);
  void computeAccountLedger();
  void computeAuxiliaryLedger();
  void bka();
  void showFirstRows();

  std::unique_ptr<ScrollGrid> grid_;
};

LedgerWindow& vorn5();
