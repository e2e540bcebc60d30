#pragma once
// vorn7 "工资管理": every payroll command works in this window. Each activation runs the common
// start and then builds the screen of CommandCode: the administrator password (71, 735/1735) in
// Fm8, the structure (721) in fm1, the definition (722) in fm2 and fm4, personal data entry (731) in
// fm2, fm3 and fm5, the calculation (732) and the month close (733) as questions. Every exit hides
// what it showed and returns to the main window.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "common/message_label.h"
#include "common/window.h"
#include "payroll/payroll_rows.h"

class PayrollWindow : public Window {
  Q_OBJECT
 public:
  PayrollWindow();
  void Form_Activate() override;

  // ---- Fm8: the administrator password ----
  void an2_Click();
  void wb29_KeyDown(int& keyCode, int shift);
  void bq7_Click();

  QFrame* Fm8;
  QLabel* bq10;
  QLabel* bq6;
  QLineEdit* wb29;
  QFrame* Shape1;
  QFrame* Sh1;
  QLabel* an2;
  QLabel* bq7;
  int NewPasswordAwaited = 0;

  // ---- fm1: the payroll structure ----
  void wb2_KeyDown(int& keyCode, int shift);
  void wb2_LostFocus();
  void wb1_LostFocus();
  void wb1_KeyDown(int& keyCode, int shift);
  void an1_Click();
  void Li1_GotFocus();
  void Li1_Click();
  void an4_Click();
  void an3_Click();

  QFrame* fm1;
  QLabel* bq1;
  QLabel* bq9;
  QListWidget* Li1;
  QLabel* bq3;
  QLineEdit* wb2;
  QLabel* bq2;
  QLineEdit* wb1;
  QPushButton* an1;
  QPushButton* an4;
  QPushButton* an3;
  MessageLabel* bq5;
  QLabel* bq8;
  QLabel* Label1;
  QLabel* bb2;
  QLabel* bb19;
  QLabel* bb3;
  QLabel* bb20;

  QString StructureCode;
  QString StructureName;
  QString DepartmentPrefix;
  QString TeamPrefix;
  int RowPicked = 0;
  int PickedPosition = 1;
  int ListedCount = 0;

  // ---- frames of the definition and personal data screens ----
  QFrame* fm2;
  QFrame* fm4;
  QFrame* fm3;
  QFrame* fm5;

  // The employees found by the loader for personal data entry and the calculation.
  std::vector<payroll::Employee> Employees;

 private:
  void buildPasswordFrame();
  void buildStructureFrame();
  void commonStart();
  void hideFrames();
  void leave();

  // The password check of the current step (确 定 or Enter).
  void confirmPassword();
  // The structure screen.
  void showStructure();
  void fillStructureList();
  void acceptCode();
  void clearStructureEntry();
  payroll::StructureList structure_;
};

PayrollWindow& vorn7();
