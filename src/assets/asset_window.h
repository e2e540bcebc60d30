#pragma once
// vorn11 "固定资产管理": every fixed-asset command in one window of four frames. The main window's menu
// sets CommandCode and shows the window; its activation builds the screen of that command:
//   Fm1   the asset card (52 new cards, 53 change or delete)
//   fm2   the category (511) or department (512) list, and the group list of the registers (551, 552)
//   fm4   the administrator password (513) and its change (514, 1514)
//   Fm33  the table screen: asset list (53), depreciation tables (541-544), registers (551, 552)
// 515 closes the month inside the activation after a question.
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <optional>

#include "assets/asset_state.h"
#include "common/message_label.h"
#include "common/window.h"

// The table screen's grid columns 1 .. 12: left edges and widths in pixels of the grid frame at the grid's type,
// the gap between columns, the width of columns and gaps with every name whole, and whether the names show whole.
struct GridColumns {
  std::array<int, 13> left{}, width{};
  int gap = 0;
  int needed = 0;
  bool namesWhole = true;
};

class FixedAssetWindow : public Window {
  Q_OBJECT
 public:
  static constexpr int GridRows = 18;

  FixedAssetWindow();
  void Form_Activate() override;

  // Category and department lists (fm2).
  void Te1_KeyDown(int& keyCode, int shift);
  void Te2_KeyDown(int& keyCode, int shift);
  void Te1_LostFocus();
  void Te2_LostFocus();
  void Li1_Click();
  void am1_Click();

  // Administrator password (fm4).
  void an6_Click();
  void wb29_KeyDown(int& keyCode, int shift);
  void bq7_Click();

  // The asset card (Fm1).
  void kap();
  void an1_Click();
  void an2_Click();
  void an3_Click();
  void an4_Click();
  void Tx1_LostFocus();
  void Tx8_LostFocus();
  void Tx9_LostFocus();

  // The table screen (Fm33): its grid, code cells and exit.
  void gd_Change();
  void wg_Click(int i);
  void wg_MouseDown(int i);
  void wg_MouseUp(int i);
  void an5_Click();
  void dy1_Click();

  // The accumulated depreciation of the card in CardFields in the month in use, counted from the start year
  // and month given, into AssetTable row `row`.
  void ljzj(int row, int startYear, int startMonth);

  AssetWindowState state;

  // Fm1: the asset card.
  QFrame* Fm1;
  QLabel* bq1;
  QLabel* Label1;
  QLabel* La16;
  QLabel* La17;
  MessageLabel* bq2;
  QPushButton* an1;
  QPushButton* an2;
  QPushButton* an3;
  QPushButton* an4;
  QLineEdit* Tx1;
  QLineEdit* Tx2;
  QLineEdit* Tx4;
  QLineEdit* Tx5;
  QLineEdit* Tx6;
  QLineEdit* Tx7;
  QLineEdit* Tx8;
  QLineEdit* Tx9;
  QLineEdit* Tx10;
  QLineEdit* Tx11;
  QLineEdit* Tx12;
  QLineEdit* Tx13;
  QLineEdit* Tx14;
  QLineEdit* Tx15;
  QLineEdit* Tx16;
  QLabel* Tx41;   // drop buttons of the category, unit, method, department and status fields
  QLabel* Tx61;
  QLabel* Tx111;
  QLabel* tx141;
  QLabel* Tx151;
  QListWidget* Li2;  // categories
  QListWidget* Li3;  // methods
  QListWidget* Li4;  // departments
  QListWidget* Li5;  // statuses
  QListWidget* Li6;  // units

  // fm2: the lists.
  QFrame* fm2;
  QLabel* bq4;
  QLabel* bq5;
  QListWidget* Li1;
  QLabel* bq9;
  QLabel* bq11;
  QLineEdit* Te1;
  QLabel* bq12;
  QLineEdit* Te2;
  MessageLabel* bq3;
  QPushButton* am1;

  // fm4: the password.
  QFrame* fm4;
  QLabel* bq8;
  QLabel* bq6;
  QLineEdit* wb29;
  QLabel* an6;
  QLabel* bq7;

  // Fm33: the table screen with its 18-row grid.
  QFrame* Fm33;
  QLabel* ww16;
  QLabel* ww17;
  QLabel* ww18;
  QLabel* ww19;
  QLabel* ww20;
  QLabel* ww21;
  QFrame* gridFrame;
  std::array<QLabel*, 13> ww{};                    // ww[1] .. ww[12]: column headings
  std::array<QLabel*, GridRows + 1> wg{};          // wg[1] .. wg[18]: code cells
  std::array<std::array<QLabel*, GridRows + 1>, 13> wb{};  // wb[c][i]: column c (2 .. 12), row i
  QLabel* bb1;
  QLabel* bb6;
  QLabel* bb10;
  QLabel* bb11;
  QLabel* bb12;
  QLabel* bb19;
  QScrollBar* gd;
  QPushButton* dy1;
  QPushButton* an5;

 private:
  // A frame of the window, hidden until its command shows it.
  QFrame* newFrame(const QString& name, int left, int top, int width, int height);
  void buildCardFrame();
  void buildListFrame();
  void buildPasswordFrame();
  void buildTableFrame();
  void wireCard();

  // The card.
  enum class Pick { Category, Unit, Method, Department, Status };
  QListWidget* listOf(Pick p) const;
  void openPick(Pick p, bool selectFirst = false);
  void pickKey(Pick p, int& keyCode);
  void pick(Pick p);
  void enterIn(QLineEdit* box);
  bool readStartDate();
  bool readBuildDate();
  // A hint on the card's message line, and the clearing of a hint or of the card's own message: both leave a refused
  // figure's notice standing, which goes when the user types again in the box that refused it.
  void showHint(const QString& hint);
  void clearCardMessage();
  void clearCard();
  void leaveCardCommand();
  // True while the card can be saved (not an earlier month in 53).
  bool canSave() const;
  QString refusal() const;
  void saveChanged();
  void saveNew();

  // The table screen.
  void setUpTableScreen();
  void alignLastColumn(bool amounts);
  void fillCardLists();
  void buildAssetListScreen();
  // Shows the totals and lays the grid out for the table: its type and columns from the widest texts the
  // table shows (widestGridTexts), the totals under their columns.
  void showTotals();
  void layOutGrid();
  std::array<QStringList, 13> widestGridTexts() const;
  void setScrollRange();
  void writeGridRow(int gridRow, int tableRow, bool firstFill);
  void fillFirstRows(bool firstFill);
  int tableRows() const;
  bool grouped() const;
  bool isRegister() const;
  // The depreciation tables (541, 544), the grouped tables (542, 543) and the registers (551, 552).
  void openDepreciationTable();
  void openGroupedTable();
  void openRegisterCommand();
  void pickRegisterGroup(int position);
  void buildRegisterOf(std::optional<int> groupNo);
  void setRegisterHeadings();
  void leaveTableScreen();
  void showTableTop();
  void emptyTable();

  // Common steps of every activation.
  void activateCommon();
  void tidyDeletedCards();
  void openList(EntryListKind kind);
  void showListItems();
  bool insertTypedEntry();
  void storeListShown(const EntryList& list);
  void passwordStep();
  void closeMonth();

  // Hides the window and shows the main window.
  void leave();
  EntryListKind listKind() const;
  void clearGrid();

  // The widest texts the grid was last laid out for, and its columns then: the same texts keep the type and
  // the columns as they stand.
  std::array<QStringList, 13> laidOutFor_;
  GridColumns columns_;
  QHash<QString, int> nameWidths_;  // the names, models and categories shown, by their widths in the grid's type
};

FixedAssetWindow& vorn11();
