#pragma once
// vorn7 "工资管理": every payroll command works in this window. Each activation runs the common
// start and then builds the screen of CommandCode: the administrator password (71, 735/1735) in
// Fm8, the structure (721) in fm1, the definition (722) in fm2 and fm4, personal data entry (731) in
// fm2, fm3 and fm5, the calculation (732) and the month close (733) as questions. Every exit hides
// what it showed and returns to the main window.
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <map>
#include <vector>

#include "common/long_list.h"
#include "common/message_label.h"
#include "common/window.h"
#include "payroll/definition.h"
#include "payroll/payroll_rows.h"
#include "platform/dialogs.h"
#include "store/record_bytes.h"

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

  // ---- fm2 and fm4: the definition screen (722); fm2 also serves personal data entry (731) ----
  void da_KeyDown(int k, int& key);
  void da_LostFocus(int k);
  void db_KeyDown(int k, int& key);
  void db_LostFocus(int k);
  void dc_KeyDown(int k, int& key);
  void dc_LostFocus(int k);
  void dd_KeyDown(int k, int& key);
  void dd_LostFocus(int k);
  void takeValue(QLineEdit* cell, double* v, QString (*shown)(double));
  void ka_KeyDown(int j, int& key);
  void ka_LostFocus(int j);
  void kb_Click(int j);
  void kc_Click(int j);
  void kd_Click(int j);
  void Li2_Click();
  void Li3_Click();
  void Li4_Click();
  void wk1_KeyDown(int& key, int shift);
  void wk1_LostFocus();
  void ke_KeyDown(int k, int& key);
  void kf_KeyDown(int k, int& key);
  void kf_LostFocus(int k);
  void an5_Click();
  // Empties the value cells and the method cells.
  void aa5();

  QFrame* fm2;
  QLabel* la6;
  QLabel* La9;
  MessageLabel* bq11;
  QLabel* lb6;
  QLabel* lb8;
  QFrame* Fm21;
  QLabel *La5, *La7, *Label3, *La8, *Label5, *La1, *La2, *La3, *La4;
  std::array<QLineEdit*, 16> da{}, db{}, dc{}, dd{};  // items 1..15
  QFrame* Fm22;
  QLabel *lb5, *Lb1, *Lb2, *Lb3, *lb4;
  std::array<QLineEdit*, 10> ka{}, kb{}, kc{}, kd{};  // deductions 1..9
  QListWidget* Li2;
  QListWidget* Li3;
  QListWidget* Li4;
  QFrame* fm221;
  QLabel* lb7;
  QLineEdit* wk1;
  QPushButton* an5;
  QFrame* fm4;
  QLabel *Label4, *Label8, *Label6, *Label7;
  std::array<QLineEdit*, 11> ke{};  // rates of bands 1..10
  std::array<QLineEdit*, 11> kf{};  // kf0 the threshold, kf1..kf10 the widths

  // The window's copy of the definition, and the definition cell the open list or amount box serves.
  payroll::Definition Grid;
  int ChosenCell = 0;

  // ---- personal data entry (731) ----
  void Li5_Click();
  void df0_Click();
  void df1_Click();
  void df_KeyDown(int k, int& key);  // df2..df5
  void df2_LostFocus();
  void df3_LostFocus();
  void df4_LostFocus();
  void df5_LostFocus();
  void an6_Click();
  QString listedName(int k) const;        // the name field of record k as read, padding included
  void passThrough(char* record) const;   // an employee's entry as it passes through the tables
  QByteArray employeeEntry(int r) const;  // the entry of record r: as edited, else read and passed through
  TitledRow listText(int e) const;        // the list row of employee e (1-based)

  QFrame* fm3;
  QLabel* Label9;
  LongListView* Li5;  // row i showing employee i + 1
  QPushButton* an6;
  QFrame* fm5;
  QRadioButton* df0;  // 女
  QRadioButton* df1;  // 男
  QLineEdit *df2, *df3, *df4, *df5;
  // The month's rows 1 .. MonthRowCount, read at the activation for their codes and names only; an
  // employee's entry is read when picked, and the exit writes the rows back whole with every employee's
  // entry passed through the tables and the edited ones (EditedRows, by record) as edited.
  // EmployeeRecords[i] is the record of employee i (entry 0 unused).
  int MonthRowCount = 0;
  bool ClearUnnamed = false;  // some item or deduction has no name: its figures are cleared
  std::map<int, QByteArray> EditedRows;
  std::vector<int> EmployeeRecords;
  // The rows' heads (code and name), their codes (entry 0 is record 1) and the first record of each
  // department and team code: what the list texts and the name shown are made from.
  RecordBytes ListedHeads;
  std::vector<QString> ListedCodes;
  QHash<CodeKey, int> GroupRecords;
  // The entry of the employee shown (PickedPosition), decoded while it is edited.
  PayrollRecord Current;
  // False until an employee is picked: nothing typed before that reaches any employee.
  bool EmployeeShown = false;

 private:
  void buildPasswordFrame();
  void buildStructureFrame();
  void buildDefinitionFrames();
  void commonStart();
  void hideFrames();
  void leave();

  // The password check of the current step (确 定 or Enter).
  void confirmPassword();
  // The structure screen.
  void showStructure();
  // The list of the rows: of `month` when given (the records just written), else read from GX.
  void fillStructureList(const RecordBytes* month = nullptr);
  void acceptCode();
  void clearStructureEntry();
  payroll::StructureList structure_;
  // The definition screen.
  void showDefinition();
  void showDeductions();
  void makeIncomeTax(int j, bool setMethod);
  void clearItem(int k);
  void resetDeduction(int j);
  double* valueOf(int row, int k);
  bool takeRate(int k);
  void storeAmountBox();
  // Personal data entry.
  void buildPersonalFrames();
  void showPersonalData();
  void showEmployee();
  void keepCurrent();
  void takeInput(bool on);
  void clearPersonalData();
  PayrollRecord* currentEmployee();
  void openAmountBox(int j);
  void storeEmployeeAmount();
  // The calculation and the month close.
  void runCalculation();
  void runMonthClose();
  void askThenRun(const QString& text, const QString& title, Answer defaultButton, const std::function<void()>& work);
};

PayrollWindow& vorn7();
