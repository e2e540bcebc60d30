#pragma once
// The chart of accounts window "会计账务管理": the account panel Fm1 (adding, renaming and deleting
// accounts, opening balances and accumulated amounts, journal and managed-account flags, the printed
// chart) and the units/items panel fm2 (receivable/payable units, expense items). The screen follows
// CommandCode: 11, 13, 17, 141 the account panel, 142, 143 the units/items panel.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <vector>

#include "accounts/chart.h"
#include "common/long_list.h"
#include "common/message_label.h"
#include "common/window.h"
#include "store/record_bytes.h"

class ChartWindow : public Window {
  Q_OBJECT
 public:
  ChartWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  // Account panel.
  void Li1_Click();
  void Li1_KeyDown(int& keyCode, int shift);
  void Li1_GotFocus();
  void wb2_KeyDown(int& keyCode, int shift);
  void wb2_LostFocus();
  void wb1_KeyDown(int& keyCode, int shift);
  void wb1_LostFocus();
  void wb3_KeyDown(int& keyCode, int shift);
  void wb4_KeyDown(int& keyCode, int shift);
  void wb5_KeyDown(int& keyCode, int shift);
  void wb6_KeyDown(int& keyCode, int shift);
  void wb3_LostFocus();
  void wb4_LostFocus();
  void wb5_LostFocus();
  void wb6_LostFocus();
  void dx1_Click();
  void dx2_Click();
  void an1_Click();
  void an3_Click();
  void an4_Click();
  void dy1_Click();

  // Units/items panel.
  void gd_Change();
  void an5_Click();

  // Controls of the account panel.
  QFrame* Fm1;
  QLabel* Label1;
  QLabel* bb2;
  QLabel* bb19;
  QLabel* bb3;
  QLabel* bb20;
  QLabel* bq8;
  QLabel* bq9;
  LongListView* Li1;  // the accounts, texts made when shown
  QFrame* Frame1;
  QLabel* bq1;
  MessageLabel* bq5;
  QLabel* bq3;
  QLineEdit* wb2;
  QLabel* bq2;
  QLineEdit* wb1;
  QLabel* bq4;
  QLineEdit* wb3;
  QLabel* bq6;
  QLineEdit* wb4;
  QLabel* bq10;
  QLineEdit* wb5;
  QLabel* bq11;
  QLineEdit* wb6;
  QLabel* df3;
  QCheckBox* dx1;
  QLabel* df4;
  QCheckBox* dx2;
  QPushButton* an1;
  QPushButton* an3;
  QPushButton* an4;
  QPushButton* dy1;

  // Controls of the units/items panel; the grid columns are 1-based arrays of ten rows.
  QFrame* fm2;
  QFrame* Frame2;
  using GridColumn = std::array<QLineEdit*, 11>;  // rows 1..10
  GridColumn we1{}, we2{}, we3{}, we4{}, we5{}, we6{};
  QScrollBar* gd;
  QLabel *wf1, *wf2, *wf3, *wf4, *wf5, *wf6, *wf7, *wf8, *wf9, *wf10, *wf11, *wf13, *wf14, *wf15;
  MessageLabel* wf12;
  QLabel* Label6;
  QLabel* Label7;
  QListWidget* Li4;
  QPushButton* an5;

  // Account panel state.
  int ChartListCount = 0;
  int PickedRow = 0;
  int AccountPicked = 0;
  QString EditCode, EditName;
  QString ParentCode1, ParentCode2;
  double EditOpeningDebit = 0, EditOpeningCredit = 0, EditCumulativeDebit = 0, EditCumulativeCredit = 0;
  // Per list row, 1-based: the ZH record.
  std::vector<int> RowRecordNumbers;
  // The code of list row `row` (1-based).
  QString rowCode(int row) const;
  // The whole chart in record order while the panel shows it: its bytes as read (kept up to date with what the
  // window writes), and each account's code, short name and displayed name (entry k - 1 for record k).
  RecordBytes Zh_;
  std::vector<QString> Codes_, Names_, Titles_;

  // Units/items panel state.
  struct GridEntry {
    QString code;
    QString name;  // the whole name; the grid shows its first characters
    double balance = 0;
    QString listCode;     // unit address; item managed-account code
    QString listName;     // unit bank
    QString bankAccount;  // unit bank account
    double amount1 = 0, amount2 = 0;  // item cumulative debit and credit
  };
  std::vector<GridEntry> GridEntries;  // 1-based; entry GridEntryCount is the blank entry row
  int GridEntryCount = 0;
  double UnitBalanceTotal = 0;
  int ExpenseAccountCount = 0;
  std::vector<QString> CategoryNames, ManagedAccountNames;  // the expense-managed accounts, 1-based
  bool GridLocked = false;  // items cannot be edited on a chart beyond the limits

 private:
  // The panels' widths in twips: the units/items grid is wider, so that every column holds its longest entry.
  static constexpr int AccountPanelWidth = 12900, GridPanelWidth = 15060, PanelHeight = 8400;
  // An amount in a text box: plain decimal digits, no grouping, no padded decimals; empty when zero.
  static QString plainAmount(double x);

  enum class BalanceCase { None, A, B, C };
  BalanceCase balanceCase() const;
  void buildAccountPanel();
  void buildGridPanel();
  // The units/items grid on leaving: its entries stored; the grid emptied and the main window shown.
  void storeGrid(bool items);
  void leaveGrid(bool items);
  void hideModeControls();
  void activateAccounts(int code);
  void loadRows(int code);
  void fillList();
  TitledRow rowText(int code, int row) const;
  // Record `record` of the kept chart read again after a change written to it.
  void rereadRecord(int record);
  void pick(int row);
  void takeCode();
  bool takeAmount(int box);
  bool commitPendingBoxes();
  void clearEntry();
  void saveNewAccount();
  void saveFlags(int code);
  void saveBalances();

  GridColumn& column(int c);
  void weKeyDown(int column, int index, int& keyCode, int shift);
  void weLostFocus(int column);
  void activateGrid(int code);
  GridEntry& entry(int i);
  QString shownName(const GridEntry& e) const;
  int managedAccountIndex(const QString& code) const;  // 0 when no expense-managed account has the code
  QString managedAccountName(const QString& code) const;
  void setGridRange();
  void drawGrid();
  void emptyGrid();
  void storeColumn(int column);
  void commitPendingColumns();
  void showTotal();

  std::array<bool, 7> boxEdited_{};  // wb1..wb6 typed into since they were last taken
  std::array<bool, 7> columnEdited_{};  // we1..we6 likewise
  int gridTop_ = 10;  // the scroll value the rows were drawn for
  bool inFlagClick_ = false;
};

ChartWindow& vorn3();
