// Every ledger printout filled with the widest values its fields hold, printed through the ledger window:
// amounts of 16 characters in every amount column (the entries, the carries, the day and month totals and
// the year to date), balances of 16 characters with both marks, the longest codes and names of the
// accounts, units and items, summaries of 28 bytes, three-character voucher categories and four-digit
// voucher numbers on the last day of December; then again with red amounts and sums of 18 characters and
// balances of 17, what years of the widest voucher lines add up to. A reader reads each of them right.
#include <gtest/gtest.h>

#include <string>

#include "ledgers/ledger_fixture.h"
#include "support/widest_print.h"

namespace {

class LedgerWidest;
using Case = WidestCase<LedgerWidest>;

// The amounts of a case. Amounts of 16 characters, as the ledgers print them, from 1,000,000,000.00 on: four
// on one side add up to less than the widest, 9,999,999,999.99, so that every total keeps the width too, and
// the opening balances and the year's totals before the month are as wide. Or red amounts of 18 characters
// whose totals keep that width, opening balances of 17 and the year to date 18.
struct Widths {
  std::string name;  // the cases' names end with it
  double wide, opening, yearBefore;
};
const Widths Sixteen{"", 2222222222.22, 4999999999.99, 1000000000};
const Widths Eighteen{"OfEighteenCharacters", -22222222222.22, 99999999999.99, 10000000000};
constexpr double Small = 0.25;

// The longest names: 11 characters of an account, 16 of a unit, 8 of an item; summaries of 14 characters.
QString accountName(int k) { return wideName(11, QChar(char16_t(0x5E00 + 16 * k))); }
const QString Summary = wideName(14, QChar(0x6500));
const QString Category = wideName(3, QChar(0x8100));

// The chart: three levels of full names under 101, 102 a journal account of level 1, 10399 one of level 2,
// 10499 a detail ledger's account of level 2, and 201 with its units and 501 with its items.
std::vector<Acc> widestChart(const Widths& w) {
  const double opening = w.opening, before = w.yearBefore;  // the opening on the credit side: the balances change sides
  std::vector<Acc> chart = {
      {"101", accountName(0), 0, opening, 0, 0, before, before},
      {"10199", accountName(1), 0, opening, 0, 0, before, before},
      {"1019999", accountName(2), 0, opening, 0, 0, before, before},
      {"102", accountName(3), 0, opening, 0, 0, before, before, " ", "R"},
      {"103", accountName(6), 0, opening, 0, 0, before, before},
      {"10399", accountName(7), 0, opening, 0, 0, before, before, " ", "R"},
      {"104", accountName(8), 0, opening, 0, 0, before, before},
      {"10499", accountName(9), 0, opening, 0, 0, before, before},
      {"201", accountName(4), 0, opening, 0, 0, before, before, "x"},
      {"501", accountName(5), 0, opening, 0, 0, before, before, "z"},
  };
  return chart;
}

// Entry i of `count` for the account: four wide debits, four wide credits, then small amounts on both sides,
// three a day from the first of the month and the last of them on the 31st.
Entry widestEntry(const Widths& w, int i, int count, const QString& code) {
  Entry e;
  e.code = code;
  e.day = std::min(31, 1 + i / 3);
  if (i == count - 1) e.day = 31;
  e.number = 9999 - i;
  e.summary = Summary;
  e.category = Category;
  if (i < 4)
    e.debit = w.wide;
  else if (i < 8)
    e.credit = w.wide;
  else if (i % 2 == 0)
    e.debit = Small;
  else
    e.credit = Small;
  return e;
}

Month widestMonth(const Widths& w, int month, int entries, const QString& code, const QString& sub = {},
                  const QString& kind = " ") {
  Month m{2008, month, widestChart(w)};
  // The chart's month totals, as the posting leaves them, for the general ledger.
  for (Acc& a : m.chart) {
    a.md = 4 * w.wide;
    a.mc = 4 * w.wide;
  }
  m.units = {{"9999", wideName(16, QChar(0x6A00)), -w.opening}};
  m.items = {{"9999", wideName(8, QChar(0x6B00)), "501", w.yearBefore, 0}};  // a year's balance as wide
  for (int i = 0; i < entries; ++i) {
    Entry e = widestEntry(w, i, entries, code);
    e.sub = sub;
    e.kind = kind;
    m.entries.push_back(e);
  }
  return m;
}

// November's debits and December's credits of every account, 16 characters each and in the year to date:
// the balance is on the debit side after November and on the credit side after December.
std::vector<Month> twoMonthsOfTotals(const Widths& w) {
  Month nov = widestMonth(w, 11, 0, "101"), dec = widestMonth(w, 12, 0, "101");
  for (Acc& a : nov.chart) a.mc = 0;
  for (Acc& a : dec.chart) {
    a.od = 4 * w.wide - a.oc;
    a.oc = 0;
    a.md = 0;
    a.cd += 4 * w.wide;
  }
  return {nov, dec};
}

class LedgerWidest : public LedgerTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();

 protected:
  // The cases with the amounts of `w`.
  static std::vector<Case> casesOf(const Widths& w);
  void lay(const std::vector<Month>& ms) {
    startWith(ms);
    G().UnitName = wideName(16, QChar(0x7000));
  }
};

constexpr int Entries = 100;  // three pages of the ruled ledgers, two of the auxiliary ones

std::vector<Case> LedgerWidest::casesOf(const Widths& w) {
  return {
      {"DetailLedgerOfALevelThreeAccount",
       [w](LedgerWidest& t) { t.lay({widestMonth(w, 12, Entries, "1019999")}); },
       [](LedgerWidest& t) {
         t.openAt("cd44", "1019999");
         t.printButton();
       }},

      // December runs on from November: its own entries are small, so that the year to date keeps its
      // width.
      {"DetailLedgerRunningOnOverTwoMonths",
       [w](LedgerWidest& t) {
         Month nov = widestMonth(w, 11, Entries, "1019999"), dec = widestMonth(w, 12, 20, "1019999");
         for (Entry& e : dec.entries) {
           if (e.debit != 0) e.debit = Small;
           if (e.credit != 0) e.credit = Small;
         }
         t.lay({nov, dec});
         useMonth(1, true);
       },
       [](LedgerWidest& t) {
         t.openAt("cd44", "1019999");
         t.printButton();
       }},

      {"DetailLedgerOfALevelTwoAccount",
       [w](LedgerWidest& t) { t.lay({widestMonth(w, 12, Entries, "10499")}); },
       [](LedgerWidest& t) {
         t.openAt("cd44", "10499");
         t.printButton();
       }},

      {"PrintAllDetailLedgers",
       [w](LedgerWidest& t) {
         Month m = widestMonth(w, 12, Entries, "1019999");
         for (int i = 0; i < Entries; ++i) m.entries.push_back(widestEntry(w, i, Entries, "102"));
         t.lay({m});
       },
       [](LedgerWidest& t) {
         t.open("cd44");
         t.printAllButton();
       },
       2},

      {"JournalOfALevelOneAccount",
       [w](LedgerWidest& t) { t.lay({widestMonth(w, 12, Entries, "102")}); },
       [](LedgerWidest& t) {
         t.dialogs->expectInput(QStringLiteral("起始日"), {}).expectInput(QStringLiteral("截止日"), {});
         t.openAt("cd45", "102");
         t.printButton();
       }},

      {"JournalOfALevelTwoAccount",
       [w](LedgerWidest& t) { t.lay({widestMonth(w, 12, Entries, "10399")}); },
       [](LedgerWidest& t) {
         t.dialogs->expectInput(QStringLiteral("起始日"), {}).expectInput(QStringLiteral("截止日"), {});
         t.openAt("cd45", "10399");
         t.printButton();
       }},

      {"GeneralLedger",
       [w](LedgerWidest& t) {
         t.lay(twoMonthsOfTotals(w));
         useMonth(1, false);
       },
       [](LedgerWidest& t) {
         t.openAt("cd42", "101");
         t.printButton();
       }},

      {"PrintAllGeneralLedgers",
       [w](LedgerWidest& t) {
         t.lay(twoMonthsOfTotals(w));
         useMonth(1, false);
       },
       [](LedgerWidest& t) {
         t.open("cd42");
         t.printAllButton();
       }},

      {"UnitLedger",
       [w](LedgerWidest& t) { t.lay({widestMonth(w, 12, Entries, "201", "9999", "x")}); },
       [](LedgerWidest& t) {
         t.open("cd412");
         t.pick(0);
         t.printButton();
       }},

      {"ItemLedger",
       [w](LedgerWidest& t) { t.lay({widestMonth(w, 12, Entries, "501", "9999", "z")}); },
       [](LedgerWidest& t) {
         t.open("cd414");
         t.pick(0);
         t.printButton();
       }},
  };
}

std::vector<Case> LedgerWidest::cases() {
  std::vector<Case> cases;
  for (const Widths& w : {Sixteen, Eighteen})
    for (Case c : casesOf(w)) {
      c.name += w.name;
      cases.push_back(std::move(c));
    }
  return cases;
}

WIDEST_PRINTOUT_TESTS(LedgerWidest, Ledgers);

}  // namespace
