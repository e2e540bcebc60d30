#pragma once
// vorn10 "工资管理": the payroll tables of levels 1 to 3 (commands 741, 742, 743) of the payroll month
// in use, with the table date and the three signature names kept in gxfs, on screen and on paper.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/long_list.h"
#include "common/message_label.h"
#include "common/window.h"
#include "payroll/payroll_tables.h"

class PayrollTablesWindow : public Window {
  Q_OBJECT
 public:
  PayrollTablesWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  void wb1_KeyDown(int& key, int shift);
  void wb1_LostFocus();
  void signature_KeyDown(int& key);
  void signature_LostFocus(int record);  // records 2, 3, 4
  void dy1_Click();
  void an1_Click();

  QLabel* bq1;
  QLabel* bq2;
  QLabel* bq3;
  QLineEdit* wb1;
  QLabel* bq4;
  LongListView* Li1;  // the table's lines, each made from Table when shown; the sums last
  MessageLabel* bq5;
  QLineEdit* wb2;
  QLineEdit* wb3;
  QLineEdit* wb4;
  QPushButton* dy1;
  QPushButton* an1;

  payroll::PayrollTable Table;

 private:
  QLineEdit* signatureBox(int record) const;
  QString dateText() const;
  void storeDay();
};

Window& vorn10();
