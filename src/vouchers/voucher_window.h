#pragma once
// The voucher window of the accounting system. Its activation builds one of three screens, chosen by the
// menu command: the voucher entry screen (21) with one voucher in a grid of five rows over its lines, the
// month's voucher list and the pick lists; the close panel (16); and voucher pre-processing (263), which
// opens the next month and returns to the main window at once.
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <vector>

#include "common/long_list.h"
#include "common/message_label.h"
#include "common/window.h"
#include "store/record_bytes.h"
#include "vouchers/voucher_store.h"

struct PostableTable;

class VoucherWindow : public Window {
  Q_OBJECT
 public:
  VoucherWindow();
  void Form_Activate() override;
  void releaseReadRecords() override;

  // Totals and the amount in capitals under the grid.
  void ho1();
  // Moves the focus to the cell the current line waits for, and scrolls it into view.
  void ho2();
  // The grid shows lines v - 4 .. v for the value v of gd.
  void gd_Change();

  // Header cells.
  void bq3_KeyDown(int& keyCode, int shift);
  void bq3_LostFocus();
  void wb1_KeyDown(int& keyCode, int shift);
  void wb1_LostFocus();
  void bk5_Click();
  void bk5_KeyDown(int& keyCode, int shift);
  void wb3_KeyDown(int& keyCode, int shift);
  void wb3_LostFocus();

  // The cells of screen row r (1..5): summary wd41..wd45, account code wb51..wb55, debit wb6(r), credit wb7(r).
  void wd4x_KeyDown(int r, int& keyCode, int shift);
  void wd4x_LostFocus(int r);
  void wb5x_KeyDown(int r, int& keyCode, int shift);
  void wb5x_LostFocus(int r);
  void wb6_KeyDown(int index, int& keyCode, int shift);
  void wb6_LostFocus(int index);
  void wb7_KeyDown(int index, int& keyCode, int shift);
  void wb7_LostFocus(int index);
  // The "…" pick buttons of row r: summaries wd31..wd35, accounts wb61..wb65, unit or item wc91..wc95.
  void wd3x_Click(int r);
  void wb6x_Click(int r);
  void wc9x_Click(int r);

  // Footer cells.
  void wb40_KeyDown(int& keyCode, int shift);
  void wb42_KeyDown(int& keyCode, int shift);
  void wb44_KeyDown(int& keyCode, int shift);
  void wb43_KeyDown(int& keyCode, int shift);
  void wb40_LostFocus();
  void wb42_LostFocus();
  void wb44_LostFocus();
  void wb43_LostFocus();

  // Pick lists.
  void Li2_Click();
  void Li3_Click();
  void Li4_Click();
  void Li5_Click();
  void Li2_KeyDown(int& keyCode, int shift);
  void Li3_KeyDown(int& keyCode, int shift);
  void Li4_KeyDown(int& keyCode, int shift);
  void Li5_KeyDown(int& keyCode, int shift);

  // Saving, refreshing, deleting, loading from the voucher list, printing, leaving.
  void an1_Click();
  void an2_Click();
  void an5_Click();
  void Li1_Click();
  void Li1_KeyDown(int& keyCode, int shift);
  void dy1_Click();
  void an3_Click();
  void an4_Click();

  // The close panel.
  void fm2_MouseMove(int button, int shift, int x, int y);
  // Runs the month close; false when the month's openings do not balance. A file failure leaves the month
  // as it was and goes back to the main window before it is shown there.
  bool closeMonth();

  // Controls of the entry screen.
  QFrame* Fm1;
  QLabel* La1;
  QLabel* bq2;
  QLineEdit* bq3;
  QLineEdit* wb1;
  QLabel* bq4;
  QLabel* bq23;
  QLineEdit* wb2;
  QListWidget* bk5;
  QLineEdit* wb3;
  std::array<QLabel*, 6> xh1{};     // xh1(1)..xh1(5)
  std::array<QLineEdit*, 6> wd4x{};  // wd41..wd45
  std::array<QLabel*, 6> wd3x{};     // wd31..wd35
  std::array<QLineEdit*, 6> wb5x{};  // wb51..wb55
  std::array<QLabel*, 6> wb6x{};     // wb61..wb65
  std::array<QLabel*, 6> wb8{};      // wb8(1)..wb8(5)
  std::array<QLabel*, 6> wb9x{};     // wb91..wb95
  std::array<QLabel*, 6> wc9x{};     // wc91..wc95
  std::array<QLineEdit*, 6> wb6{};   // wb6(1)..wb6(5)
  std::array<QLineEdit*, 6> wb7{};   // wb7(1)..wb7(5)
  QScrollBar* gd;
  QLabel* bq12;
  QLabel* bq13;
  QLabel* bq24;
  QLineEdit* wb40;
  QLineEdit* wb41;
  QLineEdit* wb42;
  QLineEdit* wb43;
  QLineEdit* wb44;
  MessageLabel* bq22;
  QPushButton* an1;
  QPushButton* an2;
  QPushButton* an5;
  QPushButton* an3;
  QPushButton* dy1;
  LongListView* Li1;  // the month's vouchers, row k - 1 showing VoucherList entry k
  QListWidget* Li2;
  LongListView* Li3;  // the postable accounts, texts made from the table when shown
  LongListView* Li4;  // the units, texts made when shown
  QListWidget* Li5;
  // The close panel.
  QFrame* fm2;
  QLineEdit* yz2;
  // The missing voucher numbers.
  QFrame* hm1;
  QLabel* hm2;
  QListWidget* hm3;
  QPushButton* an4;

  // Line tables, 1-based: lines 1..80 of the voucher (line 81 stands for "all lines used"); a loaded voucher
  // of more lines makes them grow.
  std::vector<QString> LineSummary, LineAccount, LineAccountName, LineLedgerName, LineDetailName, LineSubCode,
      LineSubName, LineSubKind;
  std::vector<double> LineDebit, LineCredit;
  std::vector<int> LineState, LineRecord;

  // Entry state.
  int CurrentLine = 0;
  int CurrentRow = 0;
  int NextCell = 0;
  int PickLine = 0;
  int PickRow = 0;
  QString TypedAccountCode;

  // The voucher on screen.
  int EntryMonth = 0;
  int EntryDay = 0;
  QString EntryCategory = QStringLiteral("   ");
  int EntryNumber = 0;
  QString EntrySupervisor, EntryPreparer, EntryCashier, EntryAuditor;
  int EntryAttachments = 0;
  double DebitTotal = 0;
  double CreditTotal = 0;
  QString AmountWords;

  // Change state and numbering.
  int ChangeMode = 0;
  int LoadedListIndex = 0;
  int LoadedLineCount = 0;
  int LoadedNumber = 0;
  int UncategorisedNextNumber = 1;
  int VouchersChanged = 0;
  int LinesBlanked = 0;
  // What this visit did to the vouchers, as a failed exit says it: saved or changed, deleted.
  bool VouchersSaved = false;
  bool VouchersDeleted = false;

  // The month's vouchers, in the order of the rows of Li1 (entry k is row k - 1).
  std::vector<MonthVoucher> VoucherList;
  int VoucherListCount = 1;

  // Units and items of the month as read (record k holds unit k and item k), decoded only when a row shows
  // them or a pick needs them; units 1 .. UnitEnd - 1 and items 1 .. ItemEnd - 1. Then the items offered for
  // one account.
  RecordBytes UnitsAndItems;
  int UnitEnd = 1, ItemEnd = 1;
  QString unitCode(int k) const;
  QString unitName(int k) const;
  QString itemCode(int k) const;
  QString itemName(int k) const;
  QString itemAccount(int k) const;
  std::vector<QString> ItemPickCodes, ItemPickNames;
  int ItemPickCount = 0;

  // The close panel's flag: 44 once the opening balances of the first month were found unequal.
  int OpeningImbalance = 0;

 private:
  // Lines 1..82 of the line tables (line 81 stands for "all lines used").
  static constexpr int LineTableSize = 83;
  // Left edges, in twips, of a grid row's account title and of its unit's or item's name: the name of
  // eight characters takes two lines of four, so that the title keeps the room for its own name.
  static constexpr int NameLeft = 4700, SubNameLeft = 6510;
  // The label of the amount in capitals, before an amount is shown.
  static QString capitalsLabel();
  // A day of a voucher's date.
  static bool validDay(int day);

  void buildEntryScreen();
  void activateEntryScreen();
  // The line shown in screen row r.
  int lineOfRow(int r) const;
  void ensureLine(int i);
  void clearLines();
  void clearRows();
  // Rows 1..5 show lines top .. top + 4.
  void drawRows(int top);
  // The names of row r: the account's, and the unit's or item's beside it.
  void showNames(int r, const QString& account, const QString& sub);
  void clearVoucher();
  void resetVoucher();
  void fillVoucherList();
  void clearPickLists();
  void readDay();
  void copySummaryAbove(int r, int line);
  // Looks an account up among the postable accounts: its entry, or 0.
  int findPostable(const QString& code) const;
  void takeAccount(int line, int row, int k);
  // Offers the units or items of postable account k for line `line` in row `row`; true when a list opened.
  bool offerUnitOrItem(int k, int line, int row);
  void takeSubLedger(const QString& code, const QString& name, const QString& kind, QWidget* list);
  void sumTotals();
  bool readAmounts(std::vector<double>& amounts, const std::array<QLineEdit*, 6>& cells, std::vector<double>& others,
                   const std::array<QLineEdit*, 6>& otherCells);
  bool enterLeavesAmountCell(int index, int& keyCode);
  bool readDebits();
  bool readCredits();
  void startVoucher();
  void startNextLine();
  void focusTo(QWidget* w);
  void openPickList(QListWidget* list);
  void openPickList(LongListView* list);
  void showPickList(QWidget* list);
  void finishPick(QWidget* list);
  voucher_store::VoucherHeader header() const;
  bool balancedAndNumbered();
  std::vector<voucher_store::VoucherLine> completeLines(int end) const;
  void saveChangedVoucher();
  void leaveToMainWindow();
  void tidyForLeaving();
  void emptyWorkTables();

  // The postable-account table (postable()), built by an3b at its first use after the activation, when the
  // account pick list gets its rows.
  const PostableTable& accounts() const;
  mutable bool postableReady_ = false;
  QWidget* focusHolder_ = nullptr;     // the cell that really holds the focus
  int shownTop_ = 1;                   // the line shown in row 1
  bool askingClose_ = false;
};

VoucherWindow& vorn4();
