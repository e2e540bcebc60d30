#pragma once
// vorn6: the voucher categories (command 261) and common summaries (262) of the accounting period
// list, edited in one small panel, and the help text 使用说明 (155), shown and printed.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "common/window.h"

class CategoryWindow : public Window {
  Q_OBJECT
 public:
  CategoryWindow();
  void Form_Activate() override;

  // The category and summary panel.
  void bk4_KeyDown(int& keyCode, int shift);
  void bk1_Click();
  void an3_Click();
  // The help text.
  void an2_Click();
  void an1_Click();

  QFrame* pz1;
  QLabel* bk2;  // hint of the command, or the refusal of an entry
  QListWidget* bk1;
  QLabel* Label43;
  QLabel* bk3;
  QLineEdit* bk4;
  QPushButton* an3;

  QFrame* Fm1;
  QListWidget* Li1;
  QPushButton* an2;
  QPushButton* an1;

 private:
  QString hint() const;
};

CategoryWindow& vorn6();
