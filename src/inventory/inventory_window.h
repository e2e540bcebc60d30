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
#include <functional>
#include <unordered_map>

#include "common/long_list.h"
#include "common/message_label.h"
#include "common/window.h"
#include "platform/dialogs.h"
#include "inventory/catalogue.h"
#include "inventory/stock_documents.h"
#include "inventory/stock_lists.h"

class InventoryWindow : public Window {
  Q_OBJECT
 public:
  InventoryWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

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

  // Stock documents (fm5, Fm6).
  void wh1_Click();
  void wh1_KeyDown(int& keyCode, int shift);
  void Li2_Click();
  void Li2_KeyDown(int& keyCode, int shift);
  void lka();
  void lkc();
  void wh10_LostFocus();
  void wh3_KeyDown(int& keyCode, int shift);
  void wh3_LostFocus();
  void wh4_KeyDown(int& keyCode, int shift);
  void wh4_LostFocus();
  void wh5_KeyDown(int& keyCode, int shift);
  void wh5_LostFocus();
  void wh6_Click();
  void wh6_KeyDown(int& keyCode, int shift);
  void wh7_KeyDown(int& keyCode, int shift);
  void wh7_LostFocus();
  void Li3_Click();
  void Li4_Click();
  void Li7_Click();
  void Li8_Click();
  void codeCell_KeyDown(int row, int& keyCode);
  void codeCell_LostFocus(int row);
  void pickButton_Click(int row);
  void cell_KeyDown(int column, int row, int& keyCode);
  void cell_LostFocus(int column);
  void gd5_Change();
  void wa72_Click();
  void xw1();
  void xw2();
  void ah1_Click();
  void ah2_Click();
  void ah3_Click();
  void ah4_Click();

  // Stock movement table (fm3).
  void fc(int row, const char* record);
  void gd3_Change();
  void aq1_Click();
  void dy3_Click();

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
  std::array<QLabel*, 13> mq3{};  // model/size
  std::array<QLabel*, 13> mq4{};  // unit
  std::array<QLabel*, 13> mq5{};  // plan price
  QScrollBar* gd1;
  QPushButton* an1;  // 保 存
  QPushButton* an2;  // 删 除
  QPushButton* an3;  // 退 出
  QPushButton* an4;  // 刷 新
  QPushButton* dy1;  //  打印目录表

  // fm5 and Fm6 (the line columns of the grid: quantity, unit price, other amount, tax).
  enum Column { Quantity = 0, Price = 1, Other = 2, Tax = 3 };
  QLabel* wa15;
  QLabel* wa36;
  QLabel* wa37;
  QLabel* wa38;
  MessageLabel* wa16;
  QLineEdit* wh1;
  QLabel* ww1;
  QLabel* wh9;
  QLineEdit* wh10;
  QLineEdit* wh3;
  QLineEdit* wh4;
  QLineEdit* wh5;
  QLabel* wa12;
  QLineEdit* wh6;
  QLabel* ww2;
  QFrame* fm51;
  QLabel* WA18;
  QLabel* wa11;
  QLabel* wa14;
  QLabel* wa19;
  std::array<QLabel*, 6> wa1{};       // line number of rows 1 .. 5
  std::array<QLineEdit*, 6> codeCells{};  // wa21 .. wa25
  std::array<QLabel*, 6> pickButtons{};   // wa31 .. wa35
  std::array<QLabel*, 6> wa3{};       // name
  std::array<QLabel*, 6> wa4{};       // model/size
  std::array<QLabel*, 6> wa5{};       // unit
  std::array<std::array<QLineEdit*, 6>, 4> cells{};  // wa6, wa7, wa9, wa2 by column
  std::array<QLabel*, 6> wa8{};       // line amount
  QLabel* wa17;
  QLabel* wa29;
  QLabel* wa10;
  QScrollBar* gd5;
  QLabel* wa72;
  QLabel* wa30;
  QLineEdit* wh7;
  QPushButton* ah1;
  QPushButton* ah2;
  QPushButton* ah3;
  QPushButton* ah4;
  QListWidget* Li2;
  QListWidget* Li3;
  QListWidget* Li4;
  QListWidget* Li7;
  LongListView* Li8;  // the catalogue's items, each row's text made from its record when shown

  static constexpr int DocumentGridRows = 5;  // rows of the document screen's line grid

  // fm3: the table area fm31 with the 16 rows of wq1 .. wq13, the totals row and the scroll bar gd3.
  static constexpr int MovementRows = 16;
  QLabel* wq14;  // unit name
  QLabel* wq15;  // year
  QLabel* wq16;  // month
  QFrame* fm31;
  std::array<std::array<QLabel*, MovementRows + 1>, 14> wq{};  // wq[column][row], columns 1 .. 13
  std::array<QLabel*, 6> movementTotals{};                     // wq17, wq18, wq19, wq22, wq20, wq21
  QScrollBar* gd3;
  QPushButton* dy3;  // 打印明细表
  QPushButton* aq1;  // 退 出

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
  int ItemsChanged = 0;       // -1 once an item was saved, changed or deleted since the catalogue was entered

  // Document state.
  stock::DocHeader Document;         // the header of the document on screen (number in its stored form)
  QString PickedDocumentNumber;      // the number of the stored document being changed
  int ChangedDocumentIndex = -1;     // its entry in DocumentList
  std::vector<stock::DocListEntry> DocumentList;
  std::vector<stock::DocLine> Lines = std::vector<stock::DocLine>(stock::MaxDocumentLines + 2);  // 1-based
  std::vector<int> LineRecordNos;    // CHD records of a loaded document's lines
  int FocusState = 0;                // 0 header, 1 item code, 33 quantity, 22 price, 11 other amount, 12 tax
  int NextRow = 0;
  int NextLine = 0;
  int EditLine = 0;
  int PickRow = 0;
  double PlanPriceOffer = 0;
  int LinesBlanked = 0;              // -1 once document lines were blanked, so that CHD is compacted
  stock::Catalogue DocumentItems;    // the catalogue in code order for the item lookup and Li8
  bool ItemListFilled = false;       // Li8 is filled when it is first opened
  stock::DepartmentTable DocIssueDepts = stock::DepartmentTable(1);
  stock::DepartmentTable DocSalesDepts = stock::DepartmentTable(1);

  // Stock movement table state: CHM record numbers of the items in code order.
  std::vector<int> ItemOrderTable;

 private:
  void buildListScreen();
  void buildPasswordScreen();
  void buildCatalogueScreen();
  void showCatalogue();
  stock::Catalogue loadCatalogue();
  void showCatalogueRows();
  void showCatalogueFromTop();
  void clearItemFields();
  int pickedPosition() const;
  void buildDocumentScreen();
  void showDocuments();
  int lineOfRow(int row) const;
  void showLineRow(int row);
  void showLineRows();
  void clearLines();
  void clearHeader();
  bool headerReady();
  void setCaptions(int type, bool loaded);
  void openDepartmentList();
  void pickDepartment(bool sales);
  bool takeItem(int line, int row, const QString& code);
  void finishLine();
  void moveOn(Column column);
  bool columnUsed(Column column) const;
  void fillDocumentList();
  void showLists();
  void fillListBox();
  void showPasswordFrame();
  void passwordStep(bool confirm);
  void leave();
  void runAfterQuestion(const QString& question, const QString& title, Answer defaultAnswer, const QString& progress,
                        const std::function<void()>& run);
  void runCosting();
  void runMonthClose();
  void buildMovementScreen();
  void showMovementTable();
  void clearMovementRows();
};

InventoryWindow& vorn14();
