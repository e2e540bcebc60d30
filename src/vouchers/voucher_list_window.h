#pragma once
// vorn8: the month's vouchers as the list "记账凭证情况表" (frame Fm1), one voucher at a time in the
// voucher view (frame fm2), and in audit mode (command 22) the audit of the voucher shown.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <memory>
#include <vector>

#include "common/scroll_grid.h"
#include "common/window.h"
#include "vouchers/voucher_list.h"

class VoucherListWindow : public Window {
  Q_OBJECT
 public:
  static constexpr int ListRows = 22;
  static constexpr int ViewRows = 7;
  static constexpr int ViewLineLimit = 80;

  VoucherListWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  // The list.
  void an4_Click();
  void wb_Click(int row);  // wb1_Click .. wb22_Click: opens the voucher shown in row `row`
  // The voucher view.
  void pzc();
  void pzd();
  void pze();
  void pzf();
  void an1_Click();  // 下一张
  void an5_Click();  // 上一张
  void an2_Click();  // 退 出
  // The audit.
  void an6_Click();
  void ww41_Click();

  // List frame.
  QFrame* Fm1;
  QLabel* Label14;
  QLabel* wq1;
  QLabel* wq2;
  QLabel* Label15;
  QLabel* wq3;
  QLabel* Label17;
  QLabel* Label16;
  QLabel* bq12;
  std::array<QLabel*, 12> headings{};  // Label1 .. Label11 (1-based)
  std::array<QLabel*, ListRows + 1> bq1{}, bq2{}, bq3{}, bq5{}, bq6{}, bq7{}, bq8{}, bq9{}, bq10{}, bq11{};
  std::array<QLineEdit*, ListRows + 1> wb{};  // number boxes wb1 .. wb22
  QScrollBar* gd;
  QPushButton* an4;

  // View frame.
  QFrame* fm2;
  QLabel* bb1;
  QGroupBox* pz2;
  QLabel* bq22;
  QLabel* bb2;
  QLabel* bb3;
  QLineEdit* ww1;
  QLineEdit* ww2;
  QLineEdit* ww3;
  std::array<QLabel*, ViewRows + 1> xh1{}, ww8{}, ww9{};
  std::array<QLineEdit*, ViewRows + 1> ww4{}, ww5{}, ww6{}, ww7{};
  QLabel* bb11;
  QLabel* bb12;
  QLabel* bb13;
  QLineEdit* ww40;
  QLineEdit* ww41;
  QLineEdit* ww42;
  QLineEdit* ww43;
  QLabel* ww44;
  QLabel* bb22;
  QScrollBar* gg;
  QPushButton* an1;
  QPushButton* an5;
  QPushButton* an6;
  QPushButton* an2;

  // The list: entries 1 .. VoucherListCount - 1 are VoucherList[0 ..].
  std::vector<MonthVoucher> VoucherList;
  int VoucherListCount = 1;
  int ListMonth = 0;  // the month in use when the list was made: that of a voucher stored with month 0
  PostableTable Accounts;  // the postable accounts of the month, for the accounts' full names

  // The voucher shown.
  struct ViewLine {
    QString ViewLineSummary, ViewLineCode, ViewLineName, ViewLineSubLedger;
    double ViewLineDebit = 0, ViewLineCredit = 0;
  };
  int OpenEntry = 0;
  int OpenFirstRecord = 0, OpenLastRecord = 0;
  int OpenMonth = 0, OpenDay = 0, OpenNumber = 0;
  QString OpenCategory;
  std::vector<ViewLine> ViewLines;  // line i is ViewLines[i - 1]
  double ViewDebitTotal = 0, ViewCreditTotal = 0;
  QString ViewSupervisor, ViewAuditor, ViewPreparer, ViewCashier;
  int ViewAttachments = 0;

  // The text of the last confirmed audit; proposed again by a click in the auditor box.
  QString LastAuditorName;

 private:
  void buildList();
  void buildView();
  void setAuditMode(bool on);
  void clearListRows();
  void showListRows(int firstEntry);
  void clearViewRows();
  void showViewRows(int firstLine);
  void clearView();
  void openEntry(int position);
  void backToList();

  std::unique_ptr<ScrollGrid> listGrid_;
  std::unique_ptr<ScrollGrid> viewGrid_;
};

VoucherListWindow& vorn8();
