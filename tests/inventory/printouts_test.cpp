// The inventory printouts that run over several sheets, filled for three sheets or more and printed through
// the windows' print buttons (the stock ledger from its ledger in memory): every row once, nothing outside
// the printable area, the totals (and the carried balances) those of the printed rows. And every printout with
// the widest values its fields hold, read as a reader reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/numbers.h"
#include "inventory/reports_window.h"
#include "inventory/stock_ledger_print.h"
#include "platform/print_device.h"
#include "stock_month_fixture.h"
#include "support/recorded_print.h"

namespace {

class InventoryPrintoutsTest;
using T = InventoryPrintoutsTest;

struct PrintoutCase {
  const char* name;
  QString head;                                           // on every page of a printout that breaks its pages
  QStringList keys;                                       // one for each data row
  std::function<void(T&, const QStringList& keys)> fill;  // lays the month down
  std::function<void()> print;                            // prints it
  std::function<void(const PrintRecording&)> totals;      // the totals against the rows
  bool asks = true;                                       // the print asks "确实要打印吗？" first
};

void PrintTo(const PrintoutCase& c, std::ostream* os) { *os << c.name; }

class InventoryPrintoutsTest : public StockMonthTest, public ::testing::WithParamInterface<PrintoutCase> {
 public:
  using StockMonthTest::addItem;
  using StockMonthTest::storeCountsForTest;

 protected:
  void printAndCheck();
};

// Catalogue items with the keys as codes, each linked to itself, and after them the totals record.
template <class Fixture>
void items(Fixture& t, const QStringList& codes, const std::function<void(int k, StockItemRecord&)>& set = {},
           const std::function<void(StockItemRecord&)>& totals = {}) {
  for (int k = 1; k <= codes.size(); ++k)
    t.addItem(codes[k - 1], [&](StockItemRecord& r) {
      r.StockSpec = QStringLiteral("M%1").arg(k);
      r.StockUnit = QStringLiteral("个");
      if (set) set(k, r);
    });
  StockItemRecord sum;
  if (totals) totals(sum);
  writeRecord(CHM_FILE, G().StockItemCount, sum);
  t.storeCountsForTest();
}

InventoryReportsWindow& report(const char* command) {
  drive::trigger(&vorn2(), QString::fromLatin1(command));
  return vorn15();
}

bool holdsAKey(const PrintedRow& r, const QString& prefix) { return r.text.contains(prefix); }

// ---- Catalogue and movement table (the inventory window) ----

PrintoutCase catalogue() {
  return {"Catalogue",
          QStringLiteral("存货目录表"),
          numberedKeys(QStringLiteral("Q"), 80),
          [](T& t, const QStringList& keys) { items(t, keys); },
          [] {
            drive::trigger(&vorn2(), QStringLiteral("cd62"));
            drive::click(vorn14().dy1);
          },
          [](const PrintRecording&) {}};  // the catalogue has no totals
}

// The six amounts an item prints on its second line, and its quantities: item 47 has none of them, so it
// takes one line. Pages of 23 items of two lines, then a last page whose second-to-last item ends on
// line 54, so that the last item, the total row and the signature cannot follow on that page.
void movementFigures(int k, StockItemRecord& r) {
  if (k == 47) return;
  r.OpeningQty = 10;
  r.OpeningAmount = 100 + k;
  r.Type1Qty = 2;
  r.Type1Amount = 20.5;
  r.Type4Qty = 1;
  r.Type4Cost = 10.25;
  r.Type3Qty = 1;
  r.Type3Amount = 5;
  r.Type9Qty = 0.5;
  r.Type9Amount = -2.5;
  r.ClosingQty = 11.5;
  r.ClosingAmount = 112.75 + k;
}

PrintoutCase movementTable() {
  return {"MovementTable",
          QStringLiteral("存货进销存明细表"),
          numberedKeys(QStringLiteral("Q"), 71),
          [](T& t, const QStringList& keys) {
            items(t, keys, movementFigures, [&](StockItemRecord& sum) {
              for (int k = 1; k <= keys.size(); ++k) {
                StockItemRecord r;
                movementFigures(k, r);
                sum.OpeningAmount += r.OpeningAmount;
                sum.Type1Amount += r.Type1Amount;
                sum.Type4Cost += r.Type4Cost;
                sum.Type3Amount += r.Type3Amount;
                sum.Type9Amount += r.Type9Amount;
                sum.ClosingAmount += r.ClosingAmount;
              }
            });
          },
          [] {
            drive::trigger(&vorn2(), QStringLiteral("cd641"));
            drive::click(vorn14().dy3);
          },
          [](const PrintRecording& job) {
            // Each amount stands at the left rule of its column, right-aligned in 14 or 13 characters.
            expectColumnsAddUp(
                job, {3300 + 14 * 90, 4600 + 14 * 90, 5900 + 14 * 90, 7200 + 13 * 90, 8400 + 13 * 90, 9600 + 14 * 90},
                [](const PrintedRow& r) { return r.y > 7 * 280; }, QStringLiteral("合计"));
          }};
}

// ---- Stock ledger ----

// 130 entries over October to December, receipts of 2 at 3.5 and issues of 1 at 3.5 by turns.
stock::StockLedger ledgerOf(const QStringList& keys) {
  stock::StockLedger l;
  l.ItemCode = CodeKey::of("Q001");
  l.ItemName = QStringLiteral("物品");
  l.ItemUnit = QStringLiteral("个");
  l.Rows[0].StockLedgerBalanceQty = 100;
  l.Rows[0].StockLedgerBalanceAmount = 350;
  for (int i = 1; i <= keys.size(); ++i) {
    stock::LedgerEntry e;
    e.StockLedgerPeriodMonth = e.StockLedgerMonth = std::int16_t(i <= 50 ? 10 : i <= 100 ? 11 : 12);
    e.StockLedgerDay = std::int16_t(i % 28 + 1);
    const bool receipt = i % 2 == 1;
    e.DocType = receipt ? 1 : 4;
    e.Quantity = receipt ? 2 : 1;
    e.Price = 3.5;
    e.Amount = e.Quantity * e.Price;
    const QByteArray number = keys[i - 1].toLatin1().leftJustified(6, ' ');
    std::copy_n(number.constData(), 6, e.StockLedgerDocNumber.begin());
    const stock::LedgerEntry& before = l.Rows.back();
    e.StockLedgerBalanceQty = before.StockLedgerBalanceQty + (receipt ? e.Quantity : -e.Quantity);
    e.StockLedgerBalanceAmount = before.StockLedgerBalanceAmount + (receipt ? e.Amount : -e.Amount);
    (receipt ? l.TotalReceiptQty : l.TotalIssueQty) += e.Quantity;
    (receipt ? l.TotalReceiptAmount : l.TotalIssueAmount) += e.Amount;
    l.Rows.push_back(e);
  }
  return l;
}

// The ledger read back from paper: the cumulative line sums the entries, each month total the month's
// entries and the balance they leave, and each carried and brought-forward balance the balance so far.
void expectLedgerAddsUp(const PrintRecording& job) {
  // Where the figures of each column end.
  constexpr double ReceiptQty = 3610, ReceiptAmount = 4880, IssueQty = 7110, IssueAmount = 8380, BalanceQty = 9350,
                   BalanceAmount = 10680;
  expectColumnsAddUp(
      job, {ReceiptQty, ReceiptAmount, IssueQty, IssueAmount},
      [](const PrintedRow& r) { return holdsAKey(r, QStringLiteral("D")); }, QStringLiteral("累  计"));
  double qty = 0, amount = 0, month[4] = {0, 0, 0, 0};
  int balances = 0;
  for (const PrintedRow& r : printedRows(job)) {
    auto at = [&](double right) { return amountEndingAt(job, r, right); };
    if (r.text.contains(QStringLiteral("期初结存"))) {
      qty = at(BalanceQty);
      amount = at(BalanceAmount);
    } else if (holdsAKey(r, QStringLiteral("D"))) {
      const double figures[4] = {at(ReceiptQty), at(ReceiptAmount), at(IssueQty), at(IssueAmount)};
      for (int c = 0; c < 4; ++c) month[c] += figures[c];
      qty += figures[0] - figures[2];
      amount += figures[1] - figures[3];
    } else if (r.text.contains(QStringLiteral("本月合计")) || r.text.contains(QStringLiteral("过次页")) ||
               r.text.contains(QStringLiteral("承前页"))) {
      ++balances;
      EXPECT_DOUBLE_EQ(at(BalanceQty), qty) << r.text.toStdString();
      EXPECT_DOUBLE_EQ(at(BalanceAmount), amount) << r.text.toStdString();
      if (r.text.contains(QStringLiteral("本月合计"))) {
        EXPECT_DOUBLE_EQ(at(ReceiptQty), month[0]) << r.text.toStdString();
        EXPECT_DOUBLE_EQ(at(ReceiptAmount), month[1]) << r.text.toStdString();
        EXPECT_DOUBLE_EQ(at(IssueQty), month[2]) << r.text.toStdString();
        EXPECT_DOUBLE_EQ(at(IssueAmount), month[3]) << r.text.toStdString();
        std::fill(std::begin(month), std::end(month), 0);
      }
    }
  }
  EXPECT_GE(balances, 3 + 2 * (job.pageCount() - 1)) << "three month totals and a carry at every break";
}

PrintoutCase stockLedger() {
  return {"StockLedger",
          QStringLiteral("存货明细账"),
          numberedKeys(QStringLiteral("D"), 130),
          [](T&, const QStringList&) {},
          [] {
            const stock::StockLedger l = ledgerOf(numberedKeys(QStringLiteral("D"), 130));
            stock::printStockLedger(Printer(), l, {QStringLiteral("实验中学"), 2008, 10});
          },
          expectLedgerAddsUp,
          false};
}

// ---- Category summary, sales and issue summaries (the reports window) ----

// Categories with the keys as names and codes of 100 each; record n + 1 holds "其 它". The totals record is
// the sum of the records, as the costing run leaves it.
PrintoutCase categorySummary() {
  return {"CategorySummary",
          QStringLiteral("存货分类进销存明细表"),
          numberedKeys(QStringLiteral("类别"), 79) << QStringLiteral("其 它"),
          [](T&, const QStringList& keys) {
            const int n = int(keys.size()) - 1;
            StockItemRecord sum;
            for (int k = 1; k <= n + 1; ++k)
              updateRecord<StockClassDeptRecord>(CHB_FILE, k, [&](StockClassDeptRecord& r) {
                if (k <= n) {
                  r.StockCategoryNo = k;
                  r.StockCategoryName = keys[k - 1];
                  r.StockCategoryFirstCode = stock::storedCode(QString::number(k * 100));
                  r.StockCategoryLastCode = stock::storedCode(QString::number(k * 100 + 99));
                }
                r.StockCategoryTotal1 = 1.25;
                r.StockCategoryTotal2 = 100 + k;
                r.StockCategoryTotal3 = 30.5;
                r.StockCategoryTotal4 = 20;
                r.StockCategoryTotal5 = 26.75;
                r.StockCategoryTotal6 = k % 3 == 0 ? -1.5 : 0;
                r.StockCategoryTotal7 = k % 2 == 0 ? 4 : 0;
                sum.OpeningEstimatedAmount += r.StockCategoryTotal1;
                sum.OpeningAmount += r.StockCategoryTotal2;
                sum.Type1Amount += r.StockCategoryTotal3;
                sum.Type4Cost += r.StockCategoryTotal4;
                sum.Type4Settlement += r.StockCategoryTotal5;
                sum.Type9Amount += r.StockCategoryTotal6;
                sum.Type3Amount += r.StockCategoryTotal7;
              });
            updateRecord<StockClassDeptRecord>(CHB_FILE, 1,
                                               [n](StockClassDeptRecord& r) { r.StockCategoryCount = n + 1; });
            G().StockCategoryCount = n + 1;
            writeRecord(CHM_FILE, G().StockItemCount, sum);
          },
          [] { drive::click(report("cd642").dy1); },
          [](const PrintRecording& job) {
            // Eight columns of 1185 twips from 1400, their amounts ending 60 twips before the next rule.
            std::vector<double> rights;
            for (int k = 1; k <= 8; ++k) rights.push_back(1400 + 1185 * k - 60);
            expectColumnsAddUp(
                job, rights,
                [](const PrintedRow& r) {
                  return holdsAKey(r, QStringLiteral("类别0")) || holdsAKey(r, QStringLiteral("其 它"));
                },
                QStringLiteral("合  计"));
          }};
}

// Departments with the keys as names and their month and year figures, and the totals record with more
// than their sum, so that the last row ("其他销售", "其他领用") holds the rest.
PrintoutCase departmentSummary(const char* name, const char* command, bool sales) {
  const QString other = sales ? QStringLiteral("其他销售") : QStringLiteral("其他领用");
  return {name,
          sales ? QStringLiteral("本月销售汇总表") : QStringLiteral("本月领用汇总表"),
          numberedKeys(sales ? QStringLiteral("S") : QStringLiteral("I"), 70) << other,
          [sales](T&, const QStringList& keys) {
            const int n = int(keys.size()) - 1;
            double month = 0, cost = 0, year = 0, yearCost = 0;
            for (int k = 1; k <= n; ++k)
              updateRecord<StockClassDeptRecord>(CHB_FILE, k, [&](StockClassDeptRecord& r) {
                (sales ? r.SalesDeptNo : r.IssueDeptNo) = k;
                (sales ? r.SalesDeptName : r.IssueDeptName) = keys[k - 1];
                month += (sales ? r.SalesMonthSettlement : r.IssueMonthSettlement) = 50 + k;
                cost += (sales ? r.SalesMonthCost : r.IssueMonthCost) = 40.25;
                year += (sales ? r.SalesYtdSettlement : r.IssueYtdSettlement) = 500;
                yearCost += (sales ? r.SalesYtdCost : r.IssueYtdCost) = 400.5;
              });
            updateRecord<StockClassDeptRecord>(
                CHB_FILE, 1, [&](StockClassDeptRecord& r) { (sales ? r.SalesDeptCount : r.IssueDeptCount) = n + 1; });
            (sales ? G().SalesDepartmentCount : G().IssueDepartmentCount) = n + 1;
            StockItemRecord t;
            (sales ? t.Type4Settlement : t.Type6Settlement) = month + 33.3;
            (sales ? t.Type4Cost : t.Type6Cost) = cost + 22.2;
            (sales ? t.YtdSalesSettlement : t.YtdIssueSettlement) = year + 11.1;
            (sales ? t.YtdSalesCost : t.YtdIssueCost) = yearCost;
            writeRecord(CHM_FILE, G().StockItemCount, t);
          },
          [command] { drive::click(report(command).dy2); },
          [other, sales](const PrintRecording& job) {
            const QString prefix = sales ? QStringLiteral("S") : QStringLiteral("I");
            // The amounts end 60 twips before the right rule of their column.
            expectColumnsAddUp(
                job, {3650 - 60, 5100 - 60, 6450 - 60, 7900 - 60, 9350 - 60, 10800 - 60},
                [prefix, other](const PrintedRow& r) { return holdsAKey(r, prefix) || holdsAKey(r, other); },
                QStringLiteral("合 计"));
          }};
}

// ---- Detail lists (the reports window) ----

// Ten items, whose gains and losses (kind 5) are 1.25 each.
void detailItems(T& t) {
  items(t, numberedKeys(QStringLiteral("Q"), 10), [](int, StockItemRecord& r) {
    r.StockName = QStringLiteral("物品");
    r.Type9Qty = 0.5;
    r.Type9Amount = 1.25;
  });
}

// 200 lines of `type` (every fifth of `returnType` when given), numbered by the keys, in department 1.
void detailLines(const QStringList& keys, int type, int returnType = 0) {
  for (int k = 1; k <= keys.size(); ++k) {
    const int n = G().StockDocLineCount;
    StockDocLineRecord l;
    l.DocType = returnType != 0 && k % 5 == 0 ? returnType : type;
    l.DocMonth = 0;
    l.DocDay = k % 28 + 1;
    l.DocNumber = keys[k - 1];
    l.StockCode = stock::storedCode(QStringLiteral("Q%1").arg(k % 10 + 1, 3, 10, QLatin1Char('0')));
    l.Quantity = k % 7 + 1;
    l.UnitPrice = 2.5 + k % 4;
    l.OtherAmount = k % 3 == 0 ? 1.5 : 0;
    l.TaxOrDifference = k % 2 == 0 ? 0.85 : 0;
    l.CostPrice = 2.25;
    l.DeptNo = 1;
    l.LineRecordNo = n;
    writeRecord(CHD_FILE, n, l);
    G().StockDocLineCount = n + 1;
  }
}

// The sum of the rounded row amounts of the lines of `type`, for the totals record (kind 2).
double linesAmount(int type) {
  double sum = 0;
  for (int n = 1; n < G().StockDocLineCount; ++n) {
    const StockDocLineRecord l = readRecord<StockDocLineRecord>(CHD_FILE, n);
    if (l.DocType == type) sum += RoundToCents(l.Quantity * l.UnitPrice);
  }
  return sum;
}

void departmentOne(bool sales) {
  updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [sales](StockClassDeptRecord& r) {
    (sales ? r.SalesDeptNo : r.IssueDeptNo) = 1;
    (sales ? r.SalesDeptName : r.IssueDeptName) = QStringLiteral("门市部");
    (sales ? r.SalesDeptCount : r.IssueDeptCount) = 2;
  });
  (sales ? G().SalesDepartmentCount : G().IssueDepartmentCount) = 2;
}

// The columns of amounts of a list: tab column and width of each.
std::vector<double> rightsOf(std::initializer_list<std::pair<int, int>> cells) {
  std::vector<double> rights;
  for (const auto& [column, width] : cells) rights.push_back((column - 1 + width) * 90.0);
  return rights;
}

PrintoutCase detailList(const char* name, int type, int returnType, std::function<void()> print,
                        std::vector<double> rights, const QString& totalLabel, std::function<void()> before = {}) {
  return {name,
          QString(),
          numberedKeys(QStringLiteral("N"), 200, 4),
          [type, returnType, before](T& t, const QStringList& keys) {
            detailItems(t);
            if (before) before();
            detailLines(keys, type, returnType);
            if (type == 3) {  // the estimated receipts of the totals record are the list's total
              StockItemRecord totals = readRecord<StockItemRecord>(CHM_FILE, G().StockItemCount);
              totals.Type3Amount = linesAmount(3);
              writeRecord(CHM_FILE, G().StockItemCount, totals);
            }
            t.storeCountsForTest();
          },
          std::move(print),
          [rights, totalLabel](const PrintRecording& job) {
            expectColumnsAddUp(
                job, rights, [](const PrintedRow& r) { return holdsAKey(r, QStringLiteral("N")); }, totalLabel);
          }};
}

// The receipt list of kind `kind`, picked in the chooser (the first kind is picked when the list opens).
std::function<void()> receiptList(int kind) {
  return [kind] {
    InventoryReportsWindow& w = report("cd644");
    if (kind > 1) drive::pickRow(w.bk3, kind - 1);
    drive::click(w.dy3);
  };
}

std::vector<PrintoutCase> cases() {
  const QString total = QStringLiteral("合计");
  return {
      catalogue(),
      movementTable(),
      stockLedger(),
      categorySummary(),
      departmentSummary("MonthSalesSummary", "cd643", true),
      departmentSummary("MonthIssueSummary", "cd647", false),
      detailList("ReceiptsOfKind1", 1, 2, receiptList(1), rightsOf({{72, 13}, {85, 13}, {98, 14}, {112, 11}}), total),
      detailList("ReceiptsOfKind2", 3, 0, receiptList(2), rightsOf({{82, 13}}), total),
      detailList("ReceiptsOfKind3", 8, 0, receiptList(3), rightsOf({{78, 13}, {92, 13}, {106, 15}}), total),
      detailList("ReceiptsOfKind4", 9, 0, receiptList(4), rightsOf({{82, 13}}), total),
      detailList("ReceiptsOfKind5", 10, 0, receiptList(5), rightsOf({{82, 13}}), total),
      detailList("ReceiptsOfKind6", 11, 0, receiptList(6), rightsOf({{82, 13}}), total),
      detailList(
          "SalesOfADepartment", 4, 5, [] { drive::click(report("cd645").dy3); },
          rightsOf({{72, 13}, {85, 13}, {98, 14}, {112, 11}}), total, [] { departmentOne(true); }),
      detailList(
          "IssuesOfADepartment", 6, 7, [] { drive::click(report("cd648").dy3); },
          rightsOf({{78, 13}, {92, 13}, {106, 15}}), total, [] { departmentOne(false); }),
  };
}

void InventoryPrintoutsTest::printAndCheck() {
  const PrintoutCase& c = GetParam();
  c.fill(*this, c.keys);
  if (c.asks) dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  c.print();
  ASSERT_NE(lastRecording(), nullptr);
  const PrintRecording& job = *lastRecording();
  expectEveryRowOnceInside(job, c.keys, 3);
  if (!c.head.isEmpty()) expectHeadOnEveryPage(job, c.head);
  c.totals(job);
}

TEST_P(InventoryPrintoutsTest, EveryRowOnceInsideThePageAndTotalsOfTheRows) { printAndCheck(); }

// Where the printer's printable area ends sooner, the pages that a printout breaks itself end sooner.
TEST_P(InventoryPrintoutsTest, TheSameOnAPrinterOfWiderMargins) {
  useRecordingPrinter(shorterSheetArea());
  printAndCheck();
}

INSTANTIATE_TEST_SUITE_P(Printouts, InventoryPrintoutsTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<PrintoutCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The widest values ----

// The widest values are those the inventory's screens are made for: quantities of 10 places, prices up to
// 99999999.99, amounts down to -99999999.99, codes of 8 characters, document numbers of 6, names, models and
// units of their stored width in double-byte characters. What a printout works out from them (a row's amount,
// a sum, a difference, the totals) is printed as it comes out.
constexpr double WidestQty = -99999.999, WidestPrice = 99999999.99, WidestAmount = -99999999.99;
const QString WidestName(9, QChar(0x56FD)), WidestSpec = QString(7, QChar(0x578B)) + QLatin1Char('M'),
              WidestUnit(2, QChar(0x4E2A)), WidestDept(8, QChar(0x90E8));

class WidestPrintoutsTest;
struct WidestCase {
  const char* name;
  std::function<void(WidestPrintoutsTest&)> fill;
  std::function<void()> print;
  QStringList whole;  // figures that stand as texts of their own
  bool asks = true;   // the print asks "确实要打印吗？" first
};
void PrintTo(const WidestCase& c, std::ostream* os) { *os << c.name; }

class WidestPrintoutsTest : public StockMonthTest, public ::testing::WithParamInterface<WidestCase> {
 public:
  using StockMonthTest::addItem;
  using StockMonthTest::department;
  using StockMonthTest::storeCountsForTest;

 protected:
  void SetUp() override {
    StockMonthTest::SetUp();
    G().UnitName = QString(16, QChar(0x9F8D));
  }
};
using W = WidestPrintoutsTest;

// Three items of the widest texts, codes 99999991 to 99999993.
void widestItems(W& t, const std::function<void(int k, StockItemRecord&)>& set = {},
                 const std::function<void(StockItemRecord&)>& totals = {}) {
  items(t, {QStringLiteral("99999991"), QStringLiteral("99999992"), QStringLiteral("99999993")},
        [&](int k, StockItemRecord& r) {
          r.StockName = WidestName;
          r.StockSpec = WidestSpec;
          r.StockUnit = WidestUnit;
          if (set) set(k, r);
        },
        totals);
}

// The lines of a detail list of `type` and `returnType` on December 31, in department 1: the widest quantity at
// a price that keeps its amount an amount with the widest other costs and tax, the widest price, a line of
// 60 000 at 1,666.66 with a tax of 17,000,000, and a return at the widest price.
void widestLines(W& t, int type, int returnType) {
  widestItems(
      t,
      [](int k, StockItemRecord& r) {
        if (k != 1) return;
        r.Type9Qty = WidestQty;
        r.Type9Amount = WidestAmount;
      },
      [](StockItemRecord& sum) { sum.Type3Amount = WidestAmount; });
  struct Figures {
    int type, item;
    double qty, price, other, tax, cost;
  };
  const Figures lines[] = {{type, 1, WidestQty, 1000, WidestAmount, WidestAmount, 1000},
                           {type, 2, 1, WidestPrice, 0, 0, 0},
                           {type, 3, 60000, 1666.66, 0, 17000000, 1666.66},
                           {returnType ? returnType : type, 2, 1, WidestPrice, 0, WidestAmount, WidestPrice}};
  for (const Figures& f : lines) {
    const int n = G().StockDocLineCount;
    StockDocLineRecord l;
    l.DocType = f.type;
    l.DocMonth = 12;
    l.DocDay = 31;
    l.DocNumber = QStringLiteral("99999%1").arg(n);
    l.StockCode = stock::storedCode(QStringLiteral("9999999%1").arg(f.item));
    l.Quantity = f.qty;
    l.UnitPrice = f.price;
    l.OtherAmount = f.other;
    l.TaxOrDifference = f.tax;
    l.CostPrice = f.cost;
    l.DeptNo = 1;
    l.LineRecordNo = n;
    writeRecord(CHD_FILE, n, l);
    G().StockDocLineCount = n + 1;
  }
  t.storeCountsForTest();
}

// The receipt list of `kind` (doc type `type`), the sales list (645) or the issue list (648, type 6).
WidestCase widestDetail(const char* name, int type, int returnType, std::function<void()> print, int kind = 0) {
  QStringList whole = {QStringLiteral("99999991"), QStringLiteral("12.31"), QStringLiteral("-99999.999"),
                       QStringLiteral("99999,999.99"), QStringLiteral("1,666.66")};
  if (kind != 5) whole << QStringLiteral("99,999,600.00");  // the gains and losses are the items' own
  return {name,
          [type, returnType, kind](W& t) {
            if (kind == 0) {
              const bool sales = type == 4;
              t.department(sales, 1);
              updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [sales](StockClassDeptRecord& r) {
                (sales ? r.SalesDeptName : r.IssueDeptName) = WidestDept;
              });
            }
            widestLines(t, type, returnType);
          },
          std::move(print), whole};
}

// The month's sales or issue summary: a department of the widest settlement and no cost, one of the widest cost
// and no settlement, the month and the year alike, and the totals record of both.
WidestCase widestSummary(const char* name, const char* command, bool sales) {
  return {name,
          [sales](W&) {
            for (int k = 1; k <= 2; ++k)
              updateRecord<StockClassDeptRecord>(CHB_FILE, k, [&](StockClassDeptRecord& r) {
                (sales ? r.SalesDeptNo : r.IssueDeptNo) = k;
                (sales ? r.SalesDeptName : r.IssueDeptName) = WidestDept;
                const double settlement = k == 1 ? WidestAmount : 0, cost = k == 2 ? WidestAmount : 0;
                (sales ? r.SalesMonthSettlement : r.IssueMonthSettlement) = settlement;
                (sales ? r.SalesYtdSettlement : r.IssueYtdSettlement) = settlement;
                (sales ? r.SalesMonthCost : r.IssueMonthCost) = cost;
                (sales ? r.SalesYtdCost : r.IssueYtdCost) = cost;
              });
            updateRecord<StockClassDeptRecord>(
                CHB_FILE, 1, [&](StockClassDeptRecord& r) { (sales ? r.SalesDeptCount : r.IssueDeptCount) = 3; });
            (sales ? G().SalesDepartmentCount : G().IssueDepartmentCount) = 3;
            StockItemRecord t;
            (sales ? t.Type4Settlement : t.Type6Settlement) = WidestAmount;
            (sales ? t.Type4Cost : t.Type6Cost) = WidestAmount;
            (sales ? t.YtdSalesSettlement : t.YtdIssueSettlement) = WidestAmount;
            (sales ? t.YtdSalesCost : t.YtdIssueCost) = WidestAmount;
            writeRecord(CHM_FILE, G().StockItemCount, t);
          },
          [command] { drive::click(report(command).dy2); },
          {QStringLiteral("-99,999,999.99"), QStringLiteral("99,999,999.99"), WidestDept}};
}

std::vector<WidestCase> widestCases() {
  return {
      {"Catalogue",
       [](W& t) {
         widestItems(t, [](int k, StockItemRecord& r) { r.PlanPrice = k == 1 ? WidestAmount : WidestPrice; });
       },
       [] {
         drive::trigger(&vorn2(), QStringLiteral("cd62"));
         drive::click(vorn14().dy1);
       },
       {QStringLiteral("-99999999.99"), QStringLiteral("99999999.99"), WidestName, WidestSpec}},
      // Each column's quantity and amount at their widest in turn; the closing column adds the estimated
      // receipts to the closing stock.
      {"MovementTable",
       [](W& t) {
         widestItems(
             t,
             [](int k, StockItemRecord& r) {
               if (k == 1) r.OpeningQty = r.Type1Qty = WidestQty, r.OpeningAmount = r.Type1Amount = WidestAmount;
               if (k == 2) r.Type4Qty = r.Type3Qty = r.ClosingQty = WidestQty;
               if (k == 2) r.Type4Cost = r.Type3Amount = r.ClosingAmount = WidestAmount;
               if (k == 3) r.Type9Qty = r.ClosingQty = WidestQty, r.Type9Amount = r.ClosingAmount = WidestAmount;
             },
             [](StockItemRecord& sum) {
               sum.OpeningAmount = sum.Type1Amount = sum.Type4Cost = sum.Type3Amount = sum.Type9Amount =
                   sum.ClosingAmount = WidestAmount;
             });
       },
       [] {
         drive::trigger(&vorn2(), QStringLiteral("cd641"));
         drive::click(vorn14().dy3);
       },
       {QStringLiteral("-99999.999"), QStringLiteral("-199999.998"), QStringLiteral("-99,999,999.99"),
        QStringLiteral("-199,999,999.98"), QStringLiteral("-99999999.99"), QStringLiteral("-199999999.98")}},
      // The opening balance of the widest amount for one unit, so that its price is -99999999.99; receipts and
      // issues of the widest quantity, price and amount.
      {"StockLedger", [](W&) {},
       [] {
         stock::StockLedger l;
         l.ItemCode = CodeKey::of("99999991");
         l.ItemName = WidestName;
         l.ItemSpec = WidestSpec;
         l.ItemUnit = WidestUnit;
         l.Rows[0].StockLedgerBalanceQty = 1;
         l.Rows[0].StockLedgerBalanceAmount = WidestAmount;
         for (const int type : {1, 4, 2}) {
           stock::LedgerEntry e;
           e.StockLedgerPeriodMonth = e.StockLedgerMonth = 12;
           e.StockLedgerDay = 31;
           e.DocType = std::uint8_t(type);
           e.Quantity = WidestQty;
           e.Price = WidestPrice;
           e.Amount = WidestAmount;
           e.StockLedgerBalanceQty = type == 4 ? 1 : WidestQty;
           e.StockLedgerBalanceAmount = WidestAmount;
           std::copy_n("999999", 6, e.StockLedgerDocNumber.begin());
           l.Rows.push_back(e);
         }
         l.TotalReceiptQty = l.TotalIssueQty = WidestQty;
         l.TotalReceiptAmount = l.TotalIssueAmount = WidestAmount;
         stock::printStockLedger(Printer(), l, {G().UnitName, 2008, 12});
       },
       {QStringLiteral("-99999.999"), QStringLiteral("-99,999,999.99"), QStringLiteral("99999999.99"),
        QStringLiteral("-99999999.99"), QStringLiteral("-199,999,999.98")},
       false},
      // A category of the widest amounts in every total, its name of 8 characters; the totals record's too.
      {"CategorySummary",
       [](W&) {
         updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [](StockClassDeptRecord& r) {
           r.StockCategoryNo = 1;
           r.StockCategoryName = QString(8, QChar(0x7C7B));
           r.StockCategoryFirstCode = stock::storedCode(QStringLiteral("1"));
           r.StockCategoryLastCode = stock::storedCode(QStringLiteral("99999999"));
           r.StockCategoryTotal2 = r.StockCategoryTotal3 = r.StockCategoryTotal5 = r.StockCategoryTotal6 =
               r.StockCategoryTotal7 = WidestAmount;
           r.StockCategoryCount = 2;
         });
         G().StockCategoryCount = 2;
         StockItemRecord sum;
         sum.OpeningAmount = sum.Type1Amount = sum.Type4Settlement = sum.Type9Amount = sum.Type3Amount = WidestAmount;
         writeRecord(CHM_FILE, G().StockItemCount, sum);
       },
       [] { drive::click(report("cd642").dy1); },
       {QStringLiteral("-99999999.99"), QStringLiteral("-399999999.96")}},
      widestSummary("MonthSalesSummary", "cd643", true),
      widestSummary("MonthIssueSummary", "cd647", false),
      widestDetail("ReceiptsOfKind1", 1, 2, receiptList(1), 1),
      widestDetail("ReceiptsOfKind2", 3, 0, receiptList(2), 2),
      widestDetail("ReceiptsOfKind3", 8, 0, receiptList(3), 3),
      widestDetail("ReceiptsOfKind4", 9, 0, receiptList(4), 4),
      widestDetail("ReceiptsOfKind5", 10, 0, receiptList(5), 5),
      widestDetail("ReceiptsOfKind6", 11, 0, receiptList(6), 6),
      widestDetail("SalesOfADepartment", 4, 5, [] { drive::click(report("cd645").dy3); }),
      widestDetail("IssuesOfADepartment", 6, 7, [] { drive::click(report("cd648").dy3); }),
  };
}

// The texts of the job that a drawn vertical rule runs through: the rule passes between the ends of its ink at
// the height of its middle. One line each.
QStringList textsCrossedByRules(const PrintRecording& job) {
  QStringList out;
  for (int i = 0; i < job.pageCount(); ++i) {
    const RecordedPage& page = job.page(i);
    for (const RecordedText& t : page.texts) {
      const QString ink = t.text.trimmed();
      if (ink.isEmpty()) continue;
      const double left = t.x + PrintDevice::widthOf(t.text.left(t.text.indexOf(ink)), t.fontSize),
                   right = left + PrintDevice::widthOf(ink, t.fontSize), middle = t.y + t.fontSize * 10;
      for (const RecordedLine& l : page.lines)
        if (l.x1 == l.x2 && l.x1 > left + 0.5 && l.x1 < right - 0.5 && std::min(l.y1, l.y2) < middle &&
            std::max(l.y1, l.y2) > middle)
          out << QStringLiteral("page %1: \"%2\" at y %3 crossed by the rule at x %4")
                     .arg(i + 1).arg(ink).arg(t.y).arg(l.x1);
    }
  }
  return out;
}

// No type under 7 points, no two figures that read as one word, nothing of a ruled table past its rules or
// crossed by one, nothing outside the printable area; the widest figures printed whole.
TEST_P(WidestPrintoutsTest, ReadRightWithTheirWidestValues) {
  const WidestCase& c = GetParam();
  c.fill(*this);
  if (c.asks) dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
  c.print();
  ASSERT_NE(lastRecording(), nullptr);
  const PrintRecording& job = *lastRecording();
  EXPECT_TRUE(job.ended);
  const QStringList faults = readingFaults(job) + textsCrossedByRules(job);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n" << faults.mid(0, 20).join('\n').toStdString();
  QStringList texts;
  for (int i = 0; i < job.pageCount(); ++i)
    for (const RecordedText& t : job.page(i).texts) texts << t.text.trimmed();
  for (const QString& w : c.whole) EXPECT_TRUE(texts.contains(w)) << "no text \"" << w.toStdString() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Printouts, WidestPrintoutsTest, ::testing::ValuesIn(widestCases()),
                         [](const ::testing::TestParamInfo<WidestCase>& info) { return std::string(info.param.name); });

}  // namespace
