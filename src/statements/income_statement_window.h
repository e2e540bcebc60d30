#pragma once
// vorn16: the income and expenditure statement. The definition view shows the names and formulas
// of the three sections; " 预 览" evaluates them over the month's accounts and shows the 本月数 and
// 累计数; "打 印" prints the statement; "退 出" stores names, formulas and signature names into CB and
// returns to the main window.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "common/message_label.h"
#include "common/window.h"
#include "statements/income_statement.h"

class IncomeStatementWindow : public Window {
  Q_OBJECT
 public:
  static constexpr int Lines = 18;

  IncomeStatementWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  void an3_Click();  //  预 览
  void an2_Click();  // 打 印
  void an1_Click();  // 退 出
  // A cell of a name column (wb1, wb4, wb7) or a formula column (wb2, wb5, wb8) left in the
  // definition view: the whole column is stored.
  void storeColumn(int c);

  QFrame* Fm1;
  QLabel *Label1, *bq10, *bq11, *bq12, *Label5;
  template <class T>
  using Cells = std::array<T*, Lines + 1>;
  // wb1 .. wb9: name box, formula or 本月数 box, 累计数 label of 收入, 支出 and 结余.
  Cells<QLineEdit> wb1{}, wb2{}, wb4{}, wb5{}, wb7{}, wb8{};
  Cells<QLabel> wb3{}, wb6{}, wb9{};
  std::array<QLineEdit*, 5> signature{};  // wb11 .. wb14 at 1 .. 4
  QListWidget* bq15;
  QPushButton *an3, *an2, *an1;
  MessageLabel* message;

  statements::IncomeStatementState state;

 private:
  void preview();
  QLineEdit* nameBox(int k) const;
  QLineEdit* formulaBox(int k) const;
  QLabel* yearLabel(int k) const;
};

IncomeStatementWindow& vorn16();
