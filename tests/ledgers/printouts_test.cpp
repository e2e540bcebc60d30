// The ledger printouts that run over several sheets, printed through the ledger window's two print buttons:
// every entry once, nothing outside the printable area, and the printed totals and carries adding up to the
// printed entries.
#include <gtest/gtest.h>

#include <QHash>
#include <optional>

#include "ledgers/ledger_fixture.h"
#include "support/recorded_print.h"

namespace {

class LedgerPrintouts;
using Case = PrintoutCase<LedgerPrintouts>;
using Rows = std::vector<PrintedRow>;

// Amounts as printed agree to the cent.
void expectAmount(double printed, double expected, const PrintedRow& row) {
  EXPECT_NEAR(printed, expected, 0.005) << "job " << row.job + 1 << " page " << row.page + 1 << ": "
                                        << row.text.trimmed().toStdString();
}

struct Sums {
  double debit = 0, credit = 0;
  void add(double d, double c) {
    debit += d;
    credit += c;
  }
};

// The columns of a ledger's rows, by where their texts are placed.
struct Columns {
  double summary;  // the entries' summaries and the ledger's own total rows
  double label;    // the opening, carry and closing rows
  double debit, credit, balance;
};
// The ruled page of the detail ledger and the journal.
constexpr Columns Ruled{2740, 3400, 5540, 7140, 8800};
// The auxiliary ledgers, at tab columns 35, 41, 67, 84 and 101 of the 9-point font.
constexpr Columns Lined{34 * 90, 40 * 90, 66 * 90, 83 * 90, 100 * 90};

// Walks the rows of each job and checks the carry rows: "过次页" carries `carried` and the balance of the
// entries printed so far, "承前页" repeats it on the next page. An entry with a balance (a month's last)
// shows that balance. Every other row, and every entry with its amounts, goes to `onRow`.
struct LedgerWalk {
  LedgerWalk(const Columns& columns, const QString& prefix) : c(columns), entryPrefix(prefix) {}
  Columns c;
  QString entryPrefix;  // the entries' summaries start with it
  Sums printed;         // every entry of the job
  double balance = 0;
  bool sawCarry = false;

  template <class Carried, class OnRow>
  void run(const Rows& rows, Carried carried, OnRow onRow) {
    int job = -1;
    std::optional<PrintedRow> lastCarry;
    for (const PrintedRow& r : rows) {
      if (r.job != job) {
        job = r.job;
        printed = {};
        balance = 0;
        lastCarry.reset();
      }
      const QString label = r.at(c.label);
      if (label == QStringLiteral("过次页")) {
        const Sums s = carried();
        expectAmount(r.amountAt(c.debit), s.debit, r);
        expectAmount(r.amountAt(c.credit), s.credit, r);
        expectAmount(r.amountAt(c.balance), balance, r);
        lastCarry = r;
        sawCarry = true;
      } else if (label == QStringLiteral("承前页")) {
        EXPECT_TRUE(lastCarry) << r.text.toStdString();
        if (!lastCarry) continue;
        EXPECT_EQ(r.page, lastCarry->page + 1);
        for (double x : {c.debit, c.credit, c.balance}) EXPECT_EQ(r.at(x), lastCarry->at(x)) << r.text.toStdString();
      } else if (r.at(c.summary).startsWith(entryPrefix)) {
        const double d = r.amountAt(c.debit), cr = r.amountAt(c.credit);
        printed.add(d, cr);
        balance += d - cr;
        if (!r.at(c.balance).isEmpty()) expectAmount(r.amountAt(c.balance), balance, r);
        onRow(r, true, d, cr);
      } else {
        onRow(r, false, 0.0, 0.0);
      }
    }
    EXPECT_TRUE(sawCarry) << "no page break was carried";
  }
};

// The detail ledger: the month total adds up the month's entries and shows the balance; the year-to-date
// row adds every month so far to the year's start; the carried totals run from the last month total, the
// month total and year-to-date rows counted in.
void detailLedgerTotals(const Rows& rows) {
  LedgerWalk walk{Ruled, QStringLiteral("摘")};
  Sums month, sinceMonthTotal, year;
  walk.run(
      rows, [&] { return sinceMonthTotal; },
      [&](const PrintedRow& r, bool entry, double d, double c) {
        if (r.at(Ruled.label) == QStringLiteral("上月结转")) {
          walk.balance = r.amountAt(Ruled.balance);
          month = sinceMonthTotal = year = {};
          return;
        }
        const QString summary = r.at(Ruled.summary);
        if (entry) {
          month.add(d, c);
          sinceMonthTotal.add(d, c);
          year.add(d, c);
        } else if (summary == QStringLiteral("本月合计")) {
          expectAmount(r.amountAt(Ruled.debit), month.debit, r);
          expectAmount(r.amountAt(Ruled.credit), month.credit, r);
          expectAmount(r.amountAt(Ruled.balance), walk.balance, r);
          month = sinceMonthTotal = {};
        } else if (summary == QStringLiteral("累    计")) {
          expectAmount(r.amountAt(Ruled.debit), year.debit, r);
          expectAmount(r.amountAt(Ruled.credit), year.credit, r);
          sinceMonthTotal.add(year.debit, year.credit);
        }
      });
}

// The journal: each day total adds up the day's entries, each month total the month's, the year-to-date
// row every month so far; the carries carry the day's totals so far and the balance.
void journalTotals(const Rows& rows) {
  LedgerWalk walk{Ruled, QStringLiteral("摘")};
  Sums day, month, year;
  walk.run(
      rows, [&] { return day; },
      [&](const PrintedRow& r, bool entry, double d, double c) {
        const QString label = r.at(Ruled.label);
        if (entry) {
          day.add(d, c);
          month.add(d, c);
          year.add(d, c);
        } else if (label == QStringLiteral("上月结转")) {
          walk.balance = r.amountAt(Ruled.balance);
        } else if (label == QStringLiteral("本日合计") || label == QStringLiteral("本月合计")) {
          const Sums& s = label == QStringLiteral("本日合计") ? day : month;
          expectAmount(r.amountAt(Ruled.debit), s.debit, r);
          expectAmount(r.amountAt(Ruled.credit), s.credit, r);
          expectAmount(r.amountAt(Ruled.balance), walk.balance, r);
          day = {};
          if (label == QStringLiteral("本月合计")) month = {};
        } else if (label == QStringLiteral("累    计")) {
          expectAmount(r.amountAt(Ruled.debit), year.debit, r);
          expectAmount(r.amountAt(Ruled.credit), year.credit, r);
        }
      });
}

// The auxiliary ledgers: the carries carry every entry so far; the unit ledger closes with their sums and
// the balance, the item ledger adds up each month and closes with the year to date from `yearStart`.
void auxiliaryTotals(const Rows& rows, bool unit, Sums yearStart) {
  LedgerWalk walk{Lined, QStringLiteral("摘")};
  Sums month;
  bool closed = false;
  walk.run(
      rows, [&] { return walk.printed; },
      [&](const PrintedRow& r, bool entry, double d, double c) {
        const QString total = r.at(unit ? Lined.label : Lined.summary + 3 * 90);  // tab 41, or 38
        if (r.at(Lined.summary + 2 * 90) == QStringLiteral("月初余额")) {
          walk.balance = r.amountAt(Lined.balance);
        } else if (entry) {
          month.add(d, c);
        } else if (total == QStringLiteral("本月合计")) {
          expectAmount(r.amountAt(Lined.debit), month.debit, r);
          expectAmount(r.amountAt(Lined.credit), month.credit, r);
          expectAmount(r.amountAt(Lined.balance), walk.balance, r);
          month = {};
        } else if (total == QStringLiteral("合  计") || total == QStringLiteral("累    计")) {
          const Sums start = unit ? Sums{} : yearStart;
          expectAmount(r.amountAt(Lined.debit), start.debit + walk.printed.debit, r);
          expectAmount(r.amountAt(Lined.credit), start.credit + walk.printed.credit, r);
          expectAmount(r.amountAt(Lined.balance), walk.balance, r);
          closed = true;
        }
      });
  EXPECT_TRUE(closed) << "no closing row";
}

// The general-ledger pages: each month's balance is the one before with the month's debit added and its
// credit taken off.
void generalLedgerTotals(const Rows& rows) {
  double balance = 0;
  int months = 0;
  for (const PrintedRow& r : rows) {
    if (r.at(3400) == QStringLiteral("期初余额")) balance = r.amountAt(Ruled.balance);
    if (r.at(3040) != QStringLiteral("本月发生")) continue;
    balance += r.amountAt(Ruled.debit) - r.amountAt(Ruled.credit);
    expectAmount(r.amountAt(Ruled.balance), balance, r);
    ++months;
  }
  EXPECT_GT(months, 0);
}

// A voucher line of the ledgers' accounts: summary key i, an amount on one side.
Entry entry(int i, const QString& code, int day) {
  Entry e{day, code, 0, 0, i, numberedKey(QStringLiteral("摘"), i)};
  if (i % 3 == 0)
    e.credit = i * 0.25;
  else
    e.debit = i + 0.5;
  return e;
}
Entry unitEntry(int i, int day) {
  Entry e = entry(i, QStringLiteral("20101"), day);
  e.sub = QStringLiteral("12");
  e.kind = QStringLiteral("x");
  return e;
}
Entry itemEntry(int i, int day) {
  Entry e = entry(i, QStringLiteral("20101"), day);
  e.sub = QStringLiteral("0003");
  e.kind = QStringLiteral("z");
  return e;
}

std::vector<Acc> ledgerChart() {
  return {
      {"101", QStringLiteral("现金"), 300, 0, 40, 10, 0, 0},
      {"102", QStringLiteral("银行存款"), 1000, 0, 0, 0, 0, 0, " ", "R"},
      {"201", QStringLiteral("应付账款"), 0, 0, 5, 70},
      {"20101", QStringLiteral("甲公司"), 0, 500},
      {"20102", QStringLiteral("乙公司")},
      {"20103", QStringLiteral("丙公司")},
  };
}

Month ledgerMonth(int year, int month) {
  Month m{year, month, ledgerChart()};
  m.units = {{"12", QStringLiteral("甲单位"), -300}};
  m.items = {{"0003", QStringLiteral("差旅费"), "20101", 800, 300}};
  return m;
}

class LedgerPrintouts : public LedgerTest, public ::testing::WithParamInterface<Case> {
 public:
  static std::vector<Case> cases();

 protected:
  // Months of `perMonth[k]` entries each, from year.month on, made by `make(i, day)` with i counting on,
  // three a day. Each month's chart carries the year's totals of the months before, as the month close
  // leaves them.
  static std::vector<Month> months(int year, int month, const std::vector<int>& perMonth,
                                   const std::function<Entry(int, int)>& make) {
    std::vector<Month> out;
    QHash<QString, Sums> before;
    int i = 0;
    for (int count : perMonth) {
      Month m = ledgerMonth(year, month++);
      for (Acc& a : m.chart) {
        a.cd += before[a.code].debit;
        a.cc += before[a.code].credit;
      }
      for (int k = 0; k < count; ++k, ++i) {
        m.entries.push_back(make(i + 1, std::min(k / 3 + 1, 31)));
        before[m.entries.back().code].add(m.entries.back().debit, m.entries.back().credit);
      }
      out.push_back(m);
    }
    return out;
  }
  // Lays the months down; with `runOn` the first is viewed and the ledgers run on through the others.
  void lay(const std::vector<Month>& ms, bool runOn) {
    startWith(ms);
    G().UnitName = QStringLiteral("城关小学");
    if (runOn) useMonth(1, true);
  }
};

std::vector<Case> LedgerPrintouts::cases() {
  const auto detail = [](int i, int day) { return entry(i, QStringLiteral("20101"), day); };
  const auto bank = [](int i, int day) { return entry(i, QStringLiteral("102"), day); };
  return {
      {"DetailLedgerRunningOnOverTwoMonths",
       [=](LedgerPrintouts& t) { t.lay(months(2008, 11, {60, 60}, detail), true); },
       [](LedgerPrintouts& t) {
         t.open("cd44");
         t.pick(1);  // 20101 甲公司
         t.printButton();
       },
       numberedKeys(QStringLiteral("摘"), 120), detailLedgerTotals},

      {"PrintAllDetailLedgers",
       [](LedgerPrintouts& t) {
         Month may = ledgerMonth(2008, 5);
         const QStringList codes = {"20101", "20102", "20103"};
         for (int i = 1; i <= 135; ++i) may.entries.push_back(entry(i, codes[(i - 1) / 45], (i - 1) % 45 / 2 + 1));
         t.lay({may}, false);
       },
       [](LedgerPrintouts& t) {
         t.open("cd44");
         t.printAllButton();
       },
       numberedKeys(QStringLiteral("摘"), 135), detailLedgerTotals},

      {"JournalOfTheLatestMonth",
       [=](LedgerPrintouts& t) {
         std::vector<Month> ms = months(2008, 5, {90}, bank);
         t.lay(ms, false);
       },
       [](LedgerPrintouts& t) {
         t.open("cd45");
         t.dialogs->expectInput(QStringLiteral("起始日"), {}).expectInput(QStringLiteral("截止日"), {});
         t.pick(0);
         t.printButton();
       },
       numberedKeys(QStringLiteral("摘"), 90), journalTotals},

      // The last two lines each close a month, right below a page of 41 rows: eight rows where a page
      // break would leave four.
      {"JournalRunningOnEndingInTwoMonthsOfOneLine",
       [=](LedgerPrintouts& t) {
         std::vector<Month> ms = months(2008, 10, {92, 1, 1}, bank);
         t.lay(ms, true);
       },
       [](LedgerPrintouts& t) {
         t.open("cd45");
         t.pick(0);
         t.printButton();
       },
       numberedKeys(QStringLiteral("摘"), 94), journalTotals},

      {"UnitLedger",
       [](LedgerPrintouts& t) { t.lay(months(2008, 5, {130}, unitEntry), false); },
       [](LedgerPrintouts& t) {
         t.open("cd412");
         t.pick(0);
         t.printButton();
       },
       numberedKeys(QStringLiteral("摘"), 130), [](const Rows& rows) { auxiliaryTotals(rows, true, {}); }},

      {"ItemLedgerRunningOnOverTwoMonths",
       [](LedgerPrintouts& t) { t.lay(months(2008, 3, {70, 60}, itemEntry), true); },
       [](LedgerPrintouts& t) {
         t.open("cd414");
         t.pick(0);
         t.printButton();
       },
       numberedKeys(QStringLiteral("摘"), 130), [](const Rows& rows) { auxiliaryTotals(rows, false, {800, 300}); }},

      // One page per level-1 account, each naming its account once.
      {"PrintAllGeneralLedgers",
       [](LedgerPrintouts& t) {
         std::vector<Acc> chart;
         for (int k = 1; k <= 4; ++k)
           chart.push_back({QString::number(100 + k), numberedKey(QStringLiteral("总账"), k, 2), 100.0 * k, 0, 7.5 * k, 2.25});
         Month nov{2008, 11, chart}, dec{2008, 12, chart};
         t.lay({nov, dec}, false);
         useMonth(1, false);
       },
       [](LedgerPrintouts& t) {
         t.open("cd42");
         t.printAllButton();
       },
       numberedKeys(QStringLiteral("总账"), 4, 2), generalLedgerTotals, 4},
  };
}

TEST_P(LedgerPrintouts, EveryEntryOnceInsideThePageAndTheTotalsAddUp) { runPrintoutCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Ledgers, LedgerPrintouts, ::testing::ValuesIn(LedgerPrintouts::cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
