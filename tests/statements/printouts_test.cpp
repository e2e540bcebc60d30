// The summary tables that run over several sheets, printed through the summary window's print buttons:
// every row once, nothing outside the printable area, and the total row adding up the printed rows.
#include <gtest/gtest.h>

#include "ledgers/ledger_fixture.h"
#include "statements/summary_window.h"
#include "support/recorded_print.h"

namespace {

class SummaryPrintouts;
using Case = PrintoutCase<SummaryPrintouts>;
using Rows = std::vector<PrintedRow>;

// An account with amounts on both sides over the rows: opening, the month's debit and credit, and the
// closing balance that follows from them.
Acc summaryAccount(const QString& code, int i) {
  const double opening = i % 4 == 0 ? -12.5 * i : 30.25 * i, debit = i % 3 == 0 ? 0 : 7.5 * i, credit = 2.75 * i;
  Acc a{code, numberedKey(QStringLiteral("账"), i), opening > 0 ? opening : 0, opening < 0 ? -opening : 0, debit, credit};
  a.closingDebit = opening + debit - credit;
  return a;
}

// The account and unit tables: code and name at x 660, the opening balance, the month's debit and
// credit and the closing balance; the total row "合  计" at x 630.
void accountTableTotals(const Rows& rows, const QString& keyPrefix) {
  expectColumnTotals(
      rows, [&](const PrintedRow& r) { return r.at(660).contains(keyPrefix); },
      [](const PrintedRow& r) { return r.at(630) == QStringLiteral("合  计"); }, {3430, 5410, 7010, 8630});
}

void accountTotals(const Rows& rows) { accountTableTotals(rows, QStringLiteral("账")); }

class SummaryPrintouts : public LedgerTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();
  // The table of the accounts one level below the last of `heads`, picked in the ledger chooser of `command`.
  static Case subAccountTable(const std::string& name, const std::vector<Acc>& heads, const char* command);

 protected:
  void lay(const Month& m) {
    startWith({m});
    G().UnitName = QStringLiteral("城关小学");
  }
  // Picks the first account of the ledger chooser, which hands it to the summary window.
  void fromChooser(const char* command) {
    open(command);
    pick(0);
    EXPECT_EQ(visibleWindow(), &vorn9());
  }
  void print(QPushButton* button) {
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
    drive::click(button);
  }
  static SummaryWindow& w() { return static_cast<SummaryWindow&>(vorn9()); }
};

constexpr int RowCount = 100;  // 38 rows a page

Case SummaryPrintouts::subAccountTable(const std::string& name, const std::vector<Acc>& heads, const char* command) {
  constexpr int Subs = 90;  // of the 99 codes one level down
  return {name,
          [=](SummaryPrintouts& t) {
            std::vector<Acc> chart = heads;
            for (int i = 1; i <= Subs; ++i)
              chart.push_back(summaryAccount(heads.back().code + QStringLiteral("%1").arg(i, 2, 10, QChar('0')), i));
            t.lay({2008, 5, chart});
          },
          [=](SummaryPrintouts& t) {
            t.fromChooser(command);
            t.print(w().dy1);
          },
          numberedKeys(QStringLiteral("账"), Subs),
          accountTotals};
}

std::vector<Case> SummaryPrintouts::cases() {
  return {
      {"AccountTable",
       [](SummaryPrintouts& t) {
         std::vector<Acc> chart;
         for (int i = 1; i <= RowCount; ++i) chart.push_back(summaryAccount(QString::number(100 + i), i));
         t.lay({2008, 5, chart});
       },
       [](SummaryPrintouts& t) {
         t.run("cd31");
         t.print(w().dy1);
       },
       numberedKeys(QStringLiteral("账"), RowCount), accountTotals},

      subAccountTable("LevelTwoTable", {{"101", QStringLiteral("现金")}}, "CD32"),
      subAccountTable("LevelThreeTable", {{"101", QStringLiteral("现金")}, {"10101", QStringLiteral("人民币")}}, "cd33"),

      {"UnitTable",
       [](SummaryPrintouts& t) {
         Month m{2008, 5, {{"201", QStringLiteral("应付账款"), 0, 0, 0, 0, 0, 0, "x"}}};
         for (int i = 1; i <= RowCount; ++i) {
           const QString code = QStringLiteral("%1").arg(i, 4, 10, QChar('0'));
           m.units.push_back({code, numberedKey(QStringLiteral("单"), i), i % 4 == 0 ? -12.5 * i : 30.25 * i});
           if (i % 3 != 0) m.entries.push_back({1, "201", 7.5 * i, 0, i, QStringLiteral("付款"), code, "x"});
           m.entries.push_back({2, "201", 0, 2.75 * i, i, QStringLiteral("收款"), code, "x"});
         }
         t.lay(m);
       },
       [](SummaryPrintouts& t) {
         t.run("cd411");
         t.print(w().dy1);
       },
       numberedKeys(QStringLiteral("单"), RowCount),
       [](const Rows& rows) { accountTableTotals(rows, QStringLiteral("单")); }},

      // The most items an account can have: 36 rows a page.
      {"ManagedItemTable",
       [](SummaryPrintouts& t) {
         Month m{2008, 5, {{"504", QStringLiteral("业务支出"), 0, 0, 0, 0, 0, 0, "z"}}};
         for (int i = 1; i <= RowCount; ++i) {
           const QString code = QStringLiteral("%1").arg(i, 4, 10, QChar('0'));
           m.items.push_back({code, numberedKey(QStringLiteral("项"), i), "504", 40.0 * i, i % 5 == 0 ? 90.0 * i : 0});
           m.entries.push_back({1, "504", i % 3 == 0 ? 0 : 7.5 * i, 2.75 * i, i, QStringLiteral("费用"), code, "z"});
         }
         t.lay(m);
       },
       [](SummaryPrintouts& t) {
         t.run("cd413");
         drive::pickRow(w().Li1, 0);
         t.print(w().dy2);
       },
       numberedKeys(QStringLiteral("项"), RowCount),
       [](const Rows& rows) {
         expectColumnTotals(
             rows, [](const PrintedRow& r) { return r.at(1060).contains(QStringLiteral("项")); },
             [](const PrintedRow& r) { return r.at(2100) == QStringLiteral("合  计"); }, {3050, 4650, 6250, 8050});
       }},
  };
}

TEST_P(SummaryPrintouts, EveryRowOnceInsideThePageAndTheTotalRowAddsThemUp) { runPrintoutCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(SummaryTables, SummaryPrintouts, ::testing::ValuesIn(SummaryPrintouts::cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
