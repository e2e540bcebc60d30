#pragma once
// vorn14 "进销存管理": one window with a frame for each kind of inventory work. The menu sets CommandCode
// and shows the window; the activation builds that command's screen: the stock categories and the issuing
// and sales departments (611-613, fm2), the administrator password (614, 615, fm4), the stock catalogue
// (62, Fm1), the stock documents (631, fm5 and Fm6), the stock movement table (641, fm3); the costing run
// (632) and the month close (616) run at once after a question. Every exit hides its frame and returns to
// the main window.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>

#include "common/message_label.h"
#include "common/window.h"
#include "inventory/catalogue.h"
#include "inventory/stock_lists.h"

class InventoryWindow : public Window {
  Q_OBJECT
 public:
  InventoryWindow();
  void Form_Activate() override;

  // Stock categories and departments (fm2).
  void Te1_KeyDown(int& keyCode, int shift);
  void Te1_LostFocus();
  void Te2_KeyDown(int& keyCode, int shift);
  void Te2_LostFocus();
  void Te3_KeyDown(int& keyCode, int shift);
  void Te3_LostFocus();
  void Te4_KeyDown(int& keyCode, int shift);
  void Te4_LostFocus();
  void Li1_Click();
  void am1_Click();

  // Administrator password (fm4).
  void wb29_KeyDown(int& keyCode, int shift);
  void an5_Click();
  void bq7_Click();

  // Stock catalogue (Fm1).
  void Tx1_KeyDown(int& keyCode, int shift);
  void Tx1_LostFocus();
  void Tx2_KeyDown(int& keyCode, int shift);
  void Tx2_LostFocus();
  void Tx3_KeyDown(int& keyCode, int shift);
  void Tx3_LostFocus();
  void Tx4_KeyDown(int& keyCode, int shift);
  void Tx4_LostFocus();
  void Tx41_Click();
  void Tx5_KeyDown(int& keyCode, int shift);
  void Tx5_LostFocus();
  void mb_Click(int row);
  void mb_MouseDown(int row);
  void mb_MouseUp(int row);
  void gd1_Change();
  void Li6_Click();
  void Li6_KeyDown(int& keyCode, int shift);
  void Li6_LostFocus();
  void an1_Click();
  void an2_Click();
  void an3_Click();
  void an4_Click();
  void dy1_Click();

  // Frames of the window.
  QFrame* Fm1;  // stock catalogue
  QFrame* fm2;  // stock categories and departments
  QFrame* fm3;  // stock movement table
  QFrame* fm4;  // administrator password
  QFrame* fm5;  // stock document
  QFrame* Fm6;  // list of the month's documents
  QLabel* xs1;  // progress of the costing run and the month close

  // fm2
  QLabel* bq4;  // unit name
  MessageLabel* bq12;
  QLabel* bq3;  // number range of the list
  QLabel* Label1;
  QListWidget* Li1;
  QLabel* bq8;
  QLabel* bq9;
  QLabel* bq10;
  QLabel* bq11;
  QLineEdit* Te1;
  QLineEdit* Te2;
  QLineEdit* Te3;
  QLineEdit* Te4;
  QPushButton* am1;

  // fm4
  QLabel* bq2;
  QLabel* bq6;
  QLineEdit* wb29;
  QLabel* an5;
  QLabel* bq7;

  // Fm1
  QLabel* bq1;  // unit name
  MessageLabel* la6;
  QLineEdit* Tx1;
  QLineEdit* Tx2;
  QLineEdit* Tx3;
  QLineEdit* Tx4;
  QLineEdit* Tx5;
  QPushButton* Tx41;
  QListWidget* Li6;
  QFrame* listFrame;
  std::array<QLabel*, 13> mb{};  // code of list rows 1 .. 12
  std::array<QLabel*, 13> mq2{};  // name
  std::array<QLabel*, 13> mq3{};  // spec
  std::array<QLabel*, 13> mq4{};  // unit
  std::array<QLabel*, 13> mq5{};  // plan price
  QScrollBar* gd1;
  QPushButton* an1;  // 保 存
  QPushButton* an2;  // 删 除
  QPushButton* an3;  // 退 出
  QPushButton* an4;  // 刷 新
  QPushButton* dy1;  //  打印目录表

  // Window state.
  int ChangeMode = 0;  // -1 while a stored catalogue item or document is being changed
  stock::CategoryTable Categories = stock::CategoryTable(1);
  stock::DepartmentTable IssueDepts = stock::DepartmentTable(1);
  stock::DepartmentTable SalesDepts = stock::DepartmentTable(1);
  int EnteredNumber = 0;
  QString EnteredName, EnteredFirstCode, EnteredLastCode;
  QString TypedPassword = QString(6, QLatin1Char(' '));
  int NewPasswordAwaited = 0;

  // Catalogue state.
  stock::Catalogue CatalogueTable;
  stock::ItemFields Entered;  // the item fields as last taken from Tx1 .. Tx5
  int ItemRecordNo = 0;       // CHM record of the picked item
  int ItemTableRow = -1;      // its position in CatalogueTable (0-based)
  int ItemsDeleted = 0;       // -1 once an item was deleted since the catalogue was entered

 private:
  void buildListScreen();
  void buildPasswordScreen();
  void buildCatalogueScreen();
  void showCatalogue();
  void showCatalogueRows();
  void showCatalogueFromTop();
  void clearItemFields();
  int pickedPosition() const;
  void showLists();
  void fillListBox();
  void showPasswordFrame();
  void passwordStep(bool confirm);
  void leave();
};

InventoryWindow& vorn14();
