// Every statement printout filled with the widest values its fields hold, printed through its window: the
// summary tables of the three levels, of the units and of the managed items, the balance sheet and the
// income and expenditure statement. Amounts as wide as each column's format shows, in the rows and in the
// totals, balances with both marks, the longest codes and names the fields take; then again with every amount
// a hundredfold, sums that years of the widest voucher lines reach. A reader reads each right.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ledgers/ledger_fixture.h"
#include "statements/balance_sheet_window.h"
#include "statements/income_statement.h"
#include "statements/income_statement_window.h"
#include "statements/summary_window.h"
#include "support/widest_print.h"

namespace {

class StatementWidest;
using Case = WidestCase<StatementWidest>;

// The amounts of a case are the amounts below times its factor, and its name ends with the factor's name.
struct Factor {
  std::string name;
  double times;
};
const Factor AsShown{"", 1}, Hundredfold{"AHundredfold", 100};

// Amounts of 16 characters (1,000,000,000.00 and more) whose sums over the rows stay within 16.
constexpr double Debit16 = 2222222222.22, Credit16 = 1111111111.11;

QString accountName(int k) { return wideName(11, QChar(char16_t(0x5E00 + 16 * k))); }

// Eight accounts under `head` (a code of the level above, empty for level 1), numbered from 1: the opening
// and closing balances on both sides, the month's debits and credits all of 16 characters.
std::vector<Acc> summaryAccounts(const QString& head, double f) {
  std::vector<Acc> out;
  for (int i = 1; i <= 8; ++i) {
    const QString code = head.isEmpty() ? QString::number(100 + 10 * i) : head + QStringLiteral("%1").arg(90 + i);
    const double opening = (i % 2 == 1 ? Debit16 : -Credit16) * f;
    Acc a{code, accountName(i), opening > 0 ? opening : 0, opening < 0 ? -opening : 0, Credit16 * f, Credit16 * f};
    a.closingDebit = opening;
    out.push_back(a);
  }
  return out;
}

class StatementWidest : public LedgerTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();
  static std::vector<Case> casesOf(double f);

  void lay(const Month& m) {
    startWith({m});
    G().UnitName = wideName(16, QChar(0x7000));
  }
  void print(QPushButton* button) {
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
    drive::click(button);
  }
  // Picks the row of the ledger chooser that holds the code; it hands the account to the summary window.
  void fromChooser(const char* command, const QString& code) {
    openAt(command, code);
    EXPECT_EQ(visibleWindow(), &vorn9());
  }
  static SummaryWindow& summary() { return static_cast<SummaryWindow&>(vorn9()); }
  static void setCb(int k, const std::function<void(StatementLineRecord&)>& change) {
    updateRecord<StatementLineRecord>(CB_FILE, k, change);
  }
};

// The balance sheet: every row of both halves with a code of 8 characters, a name of the most characters
// the sheet takes (11 on the left, 12 on the right) and amounts of 13 characters (the plain form), positive
// and negative by turns so that the totals keep 13 characters too.
void layBalanceSheet(StatementWidest& t, double f) {
  const double P = 1500000000.00 * f, N = -999999999.99 * f;
  // A leaf account for each side and sign: 101 a debit balance of P, 102 a credit balance of -N, 103 a credit
  // balance of P, 104 a debit balance of -N.
  std::vector<Acc> chart = {{"101", accountName(1)}, {"102", accountName(2)}, {"103", accountName(3)}, {"104", accountName(4)}};
  chart[0].closingDebit = P;
  chart[1].closingDebit = N;
  chart[2].closingDebit = -P;
  chart[3].closingDebit = -N;
  t.lay({2008, 5, chart});
  using statements::Half;
  // The rows of each half in the groups that the totals add up, P and N by turns within a group.
  const std::vector<std::vector<int>> leftGroups = {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                                    {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
                                                    {31, 32, 33, 34, 35, 36}};
  const std::vector<std::vector<int>> rightGroups = {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                                                     {18, 21, 22, 23, 24},
                                                     {28, 29, 30, 31, 32, 33, 34},
                                                     {36, 35}};  // 36 alone, N
  for (int r = 1; r <= 38; ++r)
    t.setCb(r, [&](StatementLineRecord& c) {
      c.LeftCode = statements::isBlankRow(Half::Left, r) ? QString() : QStringLiteral("%1").arg(10000000 + r);
      c.LeftName = statements::isBlankRow(Half::Left, r) ? QString() : wideName(11, QChar(char16_t(0x6000 + 16 * r)));
      c.RightCode = statements::isBlankRow(Half::Right, r) ? QString() : QStringLiteral("%1").arg(20000000 + r);
      c.RightName = statements::isBlankRow(Half::Right, r) ? QString() : wideName(12, QChar(char16_t(0x6800 + 16 * r)));
      c.LeftFormula = c.RightFormula = QString();
      c.LeftOpening = c.RightOpening = 0;
    });
  for (const auto& group : leftGroups)
    for (size_t i = 0; i < group.size(); ++i)
      t.setCb(group[i], [&](StatementLineRecord& c) {
        c.LeftFormula = i % 2 == 0 ? QStringLiteral("#101") : QStringLiteral("#102");
        c.LeftOpening = i % 2 == 0 ? P : N;
      });
  for (const auto& group : rightGroups)
    for (size_t i = 0; i < group.size(); ++i) {
      if (group[i] == 35) continue;  // a total
      const bool p = group[i] != 36 && i % 2 == 0;
      t.setCb(group[i], [&](StatementLineRecord& c) {
        c.RightFormula = p ? QStringLiteral("#103") : QStringLiteral("#104");
        c.RightOpening = p ? P : N;
      });
    }
  // The signatures, longer than the four characters printed.
  for (int r = 1; r <= 4; ++r) t.setCb(r, [&](StatementLineRecord& c) { c.Note = wideName(8, QChar(char16_t(0x7100 + 16 * r))); });
}

// The income and expenditure statement: every line named with the 12 characters a name box takes (the fixed
// lines keep theirs) and amounts of 14 characters, positive and negative by turns within what a subtotal
// adds, so that the subtotals and totals keep 14 characters too.
void layIncomeStatement(StatementWidest& t, double f) {
  const double P = 150000000.00 * f, N = -99999999.99 * f;
  // 401 and 402 an income of P and N, 501 and 502 an expenditure of P and N, 301 and 302 a surplus of P and N;
  // nothing from the months before, so that the year's amounts are the month's.
  std::vector<Acc> chart = {{"301", accountName(1)}, {"302", accountName(2)}, {"401", accountName(3)},
                            {"402", accountName(4)}, {"501", accountName(5)}, {"502", accountName(6)}};
  chart[0].closingDebit = -P;
  chart[1].closingDebit = -N;
  chart[2].mc = P;
  chart[3].mc = N;
  chart[4].md = P;
  chart[5].md = N;
  t.lay({2008, 5, chart});
  // The lines that each subtotal adds, P and N by turns; the others P.
  const std::vector<std::vector<int>> groups = {{1, 4, 5, 6, 8, 9, 10}, {12, 13, 14, 15},
                                                {21, 22, 23, 24, 25, 26, 29, 30}, {32, 33, 34, 35},
                                                {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58}};
  std::map<int, bool> positive;
  for (const auto& group : groups)
    for (size_t i = 0; i < group.size(); ++i) positive[group[i]] = i % 2 == 0;
  for (int k : statements::statementLines()) {
    const bool p = !positive.contains(k) || positive[k];
    const QString head = k <= 20 ? QStringLiteral("40") : k <= 40 ? QStringLiteral("50") : QStringLiteral("30");
    t.setCb(statements::recordOfLine(k), [&](StatementLineRecord& c) {
      c.RightFormula = wideName(12, QChar(char16_t(0x6000 + 16 * k)));
      c.LeftFormula = QStringLiteral("+") + head + (p ? QStringLiteral("1") : QStringLiteral("2"));
    });
  }
  t.setCb(9, [](StatementLineRecord& c) { c.Note = QStringLiteral("-1"); });  // the lines are stored
  const int signatures[] = {1, 2, 5, 6};
  for (int r : signatures) t.setCb(r, [&](StatementLineRecord& c) { c.Note = wideName(8, QChar(char16_t(0x7100 + 16 * r))); });
}

// Items of 4-character codes and 8-character names under an account of 11: debits and credits of 14 characters
// and a red debit of 15, the net and accumulated amounts of 14 with both marks; all times f.
void layManagedItems(StatementWidest& t, double f) {
  const double D = 222222222.22 * f, C = 111111111.11 * f, Red = -999999999.99 * f;
  Month m{2008, 12, {{"501", accountName(0), 0, 0, 0, 0, 0, 0, "z"}}};
  auto item = [&](int i, double debit, double credit, double cumulative) {
    const QString code = QStringLiteral("%1").arg(9990 + i);
    m.items.push_back({code, wideName(8, QChar(char16_t(0x6000 + 16 * i))), "501", cumulative > 0 ? cumulative : 0,
                       cumulative < 0 ? -cumulative : 0});
    m.entries.push_back({31, "501", debit, credit, 9990 + i, wideName(14), code, "z"});
  };
  item(1, D, C, C);
  item(2, C, D, -C);
  item(3, D, C, C);
  item(4, C, D, -C);
  item(5, Red, 0, 0);
  item(6, -Red, 0, 0);
  t.lay(m);
}

// The table of the accounts one level below the last of `heads`, picked in the ledger chooser of `command`.
Case subAccountTable(const std::string& name, const std::vector<Acc>& heads, const char* command, double f) {
  return {name,
          [=](StatementWidest& t) {
            std::vector<Acc> chart = heads;
            for (const Acc& a : summaryAccounts(heads.back().code, f)) chart.push_back(a);
            t.lay({2008, 12, chart});
          },
          [=](StatementWidest& t) {
            t.fromChooser(command, heads.back().code);
            t.print(StatementWidest::summary().dy1);
          }};
}

// The cases with their amounts times f.
std::vector<Case> StatementWidest::casesOf(double f) {
  return {
      {"AccountTable",
       [f](StatementWidest& t) { t.lay({2008, 12, summaryAccounts({}, f)}); },
       [](StatementWidest& t) {
         t.run("cd31");
         t.print(summary().dy1);
       }},

      subAccountTable("LevelTwoTable", {{"101", accountName(0)}}, "CD32", f),
      subAccountTable("LevelThreeTable", {{"101", accountName(0)}, {"10199", accountName(9)}}, "cd33", f),

      // Units of 4-character codes and 16-character names, opening balances on both sides and the month's
      // lines of 16 characters.
      {"UnitTable",
       [f](StatementWidest& t) {
         Month m{2008, 12, {{"201", accountName(0), 0, 0, 0, 0, 0, 0, "x"}}};
         for (int i = 1; i <= 8; ++i) {
           const QString code = QStringLiteral("%1").arg(9990 + i);
           m.units.push_back({code, wideName(16, QChar(char16_t(0x6000 + 16 * i))), (i % 2 == 1 ? Debit16 : -Credit16) * f});
           m.entries.push_back({31, "201", Credit16 * f, 0, 9990 + i, wideName(14), code, "x"});
           m.entries.push_back({31, "201", 0, Credit16 * f, 9990 + i, wideName(14), code, "x"});
         }
         t.lay(m);
       },
       [](StatementWidest& t) {
         t.run("cd411");
         t.print(summary().dy1);
       }},

      {"ManagedItemTable", [f](StatementWidest& t) { layManagedItems(t, f); },
       [](StatementWidest& t) {
         t.run("cd413");
         drive::pickRow(summary().Li1, 0);
         t.print(summary().dy2);
       }},

      {"BalanceSheet", [f](StatementWidest& t) { layBalanceSheet(t, f); },
       [](StatementWidest& t) {
         t.run("cd361");
         ASSERT_EQ(visibleWindow(), &vorn12());
         // Codes of 8 characters typed on each side: the sheet keeps them behind three blanks.
         BalanceSheetWindow& w = vorn12();
         drive::setText(w.wb[1][3], QStringLiteral("19999999"));
         drive::enter(w.wb[1][3]);
         drive::setText(w.wb[5][3], QStringLiteral("29999999"));
         drive::enter(w.wb[5][3]);
         t.print(w.an2);
       }},

      {"IncomeStatement", [f](StatementWidest& t) { layIncomeStatement(t, f); },
       [](StatementWidest& t) {
         t.run("cd363");
         ASSERT_EQ(visibleWindow(), &vorn16());
         t.print(vorn16().an2);
       }},
  };
}

std::vector<Case> StatementWidest::cases() {
  std::vector<Case> cases;
  for (const Factor& f : {AsShown, Hundredfold})
    for (Case c : casesOf(f.times)) {
      c.name += f.name;
      cases.push_back(std::move(c));
    }
  // The managed items' command prints the account table under the title of the item the item ledger picked last:
  // the longest title, an account's 11 characters, "-" and an item's 8 before the table's name.
  cases.push_back({"AccountTableOfTheManagedItemsAfterTheItemLedger", [](StatementWidest& t) { layManagedItems(t, 1); },
                   [](StatementWidest& t) {
                     t.open("cd414");
                     t.pick(0);
                     ASSERT_EQ(Trim(G().SelectedAccountName), accountName(0) + QStringLiteral("-") + wideName(8, QChar(0x6010)));
                     drive::click(vorn5().an3);
                     t.run("cd413");
                     t.print(summary().dy1);
                   }});
  return cases;
}

WIDEST_PRINTOUT_TESTS(StatementWidest, Statements);

}  // namespace
