#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <unistd.h>

#include "app/months.h"
#include "common/numbers.h"
#include "platform/file_system.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/faulty_disk.h"
#include "vouchers/accounting_close.h"
#include "vouchers/posting.h"

namespace {

using Files = QMap<QString, QByteArray>;

class MonthCloseTest : public AppTest {
 protected:
  void TearDown() override {
    monthCloseStepHook = nullptr;
    AppTest::TearDown();
  }

  // A new run of the program: the main window's load, without windows.
  void start() {
    newRun();
    loadMainState();
  }
  void setUp(const QString& month) {
    start();
    ASSERT_TRUE(setUpStartMonth(month));
  }
  // The exit of the program.
  void exitProgram() { closeAndCleanUp(); }

  // A voucher line appended to the month's PZ, its count stored, as saving a voucher does.
  void addLine(int number, const QString& code, double debit, double credit, const QString& kind = " ",
               const QString& subCode = "", const QString& category = "") {
    Globals& g = G();
    VoucherLineRecord r;
    r.VoucherDay = 1;
    r.VoucherMonth = g.CurrentMonth;
    r.VoucherNumber = number;
    r.VoucherCategory = category;
    r.AccountCode = code;
    r.Debit = debit;
    r.Credit = credit;
    r.SubLedgerKind = kind;
    r.SubLedgerCode = subCode;
    writeRecord(PZ_FILE, g.VoucherLineCount, r);
    storeVoucherCount(g.VoucherLineCount + 1);
  }
  void storeVoucherCount(int count) {
    G().VoucherLineCount = count;
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, G().PeriodIndex, [&](auto& p) { p.PeriodVoucherCount = count; });
  }
  // The posting of the voucher window's exit.
  void post() {
    an3b();
    an3a();
  }
  CloseOutcome close() {
    int imbalance = 0;
    return runMonthClose(imbalance);
  }

  void setLbfs(int k, const std::function<void(AccountingPeriodRecord&)>& f) {
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, f);
  }
  AccountingPeriodRecord lbfs(int k) { return record<AccountingPeriodRecord>("lbfs", k); }
  template <class R>
  R record(const QString& file, int k) {
    return R::decode(dataFile(file).mid((k - 1) * R::Length, R::Length));
  }
  template <class R>
  int records(const QString& file) {
    return int(dataFile(file).size() / R::Length);
  }
  // The record of an account in a ZH file, by its code.
  AccountRecord account(const QString& file, const QString& code) {
    for (int k = 1; k <= records<AccountRecord>(file); ++k)
      if (Trim(record<AccountRecord>(file, k).AccountCode) == code) return record<AccountRecord>(file, k);
    ADD_FAILURE() << "no account " << code.toStdString() << " in " << file.toStdString();
    return {};
  }
  // Replaces the chart of the month in use: code, managed flag, opening debit, opening credit.
  struct Acc {
    const char* code;
    const char* flag;
    double debit, credit;
  };
  void writeChart(std::initializer_list<Acc> chart) {
    int k = 1;
    for (const Acc& a : chart) {
      AccountRecord r;
      r.AccountCode = a.code;
      r.AccountName = QStringLiteral("科目") + a.code;
      r.JournalFlag = " ";
      r.ManagedFlag = a.flag;
      r.OpeningDebit = a.debit;
      r.OpeningCredit = a.credit;
      writeRecord(ZH_FILE, k++, r);
    }
    G().AccountCount = k;
    setLbfs(G().PeriodIndex, [&](auto& p) { p.PeriodAccountCount = k; });
  }
  // Units and items of the month in use: record k holds unit k and item k.
  struct UnitItem {
    const char* unit;
    double opening;
    const char* item;
    double cumDebit, cumCredit;
  };
  void writeUnitsItems(std::initializer_list<UnitItem> list, int units, int items) {
    int k = 1;
    for (const UnitItem& u : list) {
      UnitItemRecord r;
      r.PartyCode = u.unit;
      r.PartyName = QStringLiteral("单位") + u.unit;
      r.PartyOpeningBalance = u.opening;
      r.ItemCode = u.item;
      r.ItemName = QStringLiteral("项目") + u.item;
      r.ItemCumulativeDebit = u.cumDebit;
      r.ItemCumulativeCredit = u.cumCredit;
      r.ItemAccountCode = "504";
      if (k == 1) {
        r.PartyCount = units;
        r.ItemCount = items;
      }
      writeRecord(HG_FILE, k++, r);
    }
    G().ManagedUnitCount = units;
    G().ManagedItemCount = items;
  }
  void setCategories(std::initializer_list<const char*> names) {
    int k = 1;
    for (const char* n : names) setLbfs(k++, [&](auto& r) { r.VoucherCategoryName = QString::fromUtf8(n); });
    G().VoucherCategoryCount = k;
    setLbfs(1, [&](auto& r) { r.ListCount = k; });
  }
  void setLastNumbers(int first, int second) {
    setLbfs(1, [&](auto& r) { r.VoucherCategoryLastNumber = first; });
    setLbfs(2, [&](auto& r) { r.VoucherCategoryLastNumber = second; });
  }

  Files snapshot() const {
    Files out;
    for (const QString& name : dataFiles()) out[name] = dataFile(name);
    return out;
  }
  void restore(const Files& files) {
    for (const QString& name : dataFiles()) fs::deleteFile(dataFilePath(name));
    for (auto it = files.begin(); it != files.end(); ++it) {
      QFile f(dataFilePath(it.key()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(it.value());
    }
  }
};

// Every account's managed flag, as stored.
QStringList flags(const QByteArray& zh) {
  QStringList out;
  for (qsizetype at = 0; at + 98 <= zh.size(); at += 98) out << AccountRecord::decode(zh.mid(at, 98)).ManagedFlag;
  return out;
}

TEST_F(MonthCloseTest, CloseOfMayAfterATwoLineVoucher) {
  setUp("2008.05");
  setLbfs(1, [](auto& r) {
    r.ReverseBlocked = -1;
    r.VoucherCategoryLastNumber = 1;
  });
  addLine(1, "101", 100, 0);
  addLine(1, "401", 0, 100);
  const QStringList mayFlags = flags(dataFile("ZH2008.5"));

  ASSERT_EQ(close(), CloseOutcome::Closed);

  // The closed month is posted, keeps its vouchers with their posting order, and loses its empty HG.
  EXPECT_EQ(account("ZH2008.5", "101").MonthDebit, 100);
  EXPECT_EQ(record<VoucherLineRecord>("PZ2008.5", 1).PostingSequence, 1);
  EXPECT_EQ(record<VoucherLineRecord>("PZ2008.5", 2).PostingSequence, 2);
  EXPECT_FALSE(dataFileExists("HG2008.5"));

  const AccountRecord cash = record<AccountRecord>("ZH2008.6", 1);
  EXPECT_EQ(Trim(cash.AccountCode), "101");
  EXPECT_EQ(cash.OpeningDebit, 100);
  EXPECT_EQ(cash.CumulativeDebit, 100);
  EXPECT_EQ(cash.MonthDebit, 0);
  EXPECT_EQ(cash.ClosingDebit, 100);  // the new month is posted
  EXPECT_EQ(account("ZH2008.6", "401").OpeningCredit, 100);
  EXPECT_EQ(account("ZH2008.6", "401").CumulativeCredit, 100);
  EXPECT_EQ(records<AccountRecord>("ZH2008.6"), 43);
  // No working mark reaches either chart.
  EXPECT_EQ(flags(dataFile("ZH2008.5")), mayFlags);
  EXPECT_EQ(flags(dataFile("ZH2008.6")), mayFlags);

  EXPECT_EQ(lbfs(2).PeriodYear, 2008);
  EXPECT_EQ(lbfs(2).PeriodMonth, 6);
  EXPECT_EQ(lbfs(2).PeriodAccountCount, 44);
  EXPECT_EQ(lbfs(1).SettingValue, 2);
  EXPECT_EQ(lbfs(1).ReverseBlocked, 0);
  EXPECT_EQ(lbfs(1).VoucherCategoryLastNumber, 0);  // numbering starts again

  EXPECT_EQ(dataFile("HG2008.6").size(), 238);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 1).PartyCount, 1);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 1).ItemCount, 1);

  // The statement lines go over whole, year-start amounts and formulas included.
  ASSERT_EQ(records<StatementLineRecord>("CB2008.6"), 98);
  for (int s : {2, 41}) {
    const auto may = record<StatementLineRecord>("CB2008.5", s), june = record<StatementLineRecord>("CB2008.6", s);
    EXPECT_EQ(june.LeftFormula, may.LeftFormula);
    EXPECT_EQ(june.LeftName, may.LeftName);
  }

  // The new month is the month in use, with every accounting file open on it.
  const Globals& g = G();
  EXPECT_EQ(g.CurrentYear, 2008);
  EXPECT_EQ(g.CurrentMonth, 6);
  EXPECT_EQ(g.PeriodIndex, 2);
  EXPECT_EQ(g.PeriodCount, 2);
  EXPECT_EQ(g.AccountCount, 44);
  EXPECT_EQ(g.VoucherLineCount, 1);
  EXPECT_EQ(files().path(ZH_FILE), dataFilePath("ZH2008.6"));
  EXPECT_EQ(files().path(PZ_FILE), dataFilePath("PZ2008.6"));
  EXPECT_EQ(files().path(CB_FILE), dataFilePath("CB2008.6"));
  EXPECT_EQ(files().path(HG_FILE), dataFilePath("HG2008.6"));
  EXPECT_FALSE(dataFileExists("lbfsB"));
}

TEST_F(MonthCloseTest, DecemberClosesIntoJanuaryWithTheYearAmountsReset) {
  struct Case {
    const char* start;
    const char* next;
    int nextYear, nextMonth;
    bool newYear;
  } cases[] = {{"2008.12", "2009.1", 2009, 1, true}, {"2008.03", "2008.4", 2008, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    setUp(c.start);
    updateRecord<AccountRecord>(ZH_FILE, 1, [](AccountRecord& a) { a.CumulativeDebit = 50; });
    updateRecord<StatementLineRecord>(CB_FILE, 2, [](StatementLineRecord& s) {
      s.LeftOpening = 7;
      s.RightOpening = 8;
    });
    writeUnitsItems({{"U1", 0, "I1", 10, 20}}, 2, 2);
    addLine(1, "504", 30, 0, "z", "I1");
    addLine(1, "101", 0, 30);
    ASSERT_EQ(close(), CloseOutcome::Closed);

    const QString zh = QString("ZH") + c.next;
    ASSERT_TRUE(dataFileExists(zh));
    const auto cash = record<AccountRecord>(zh, 1), spending = account(zh, "504");
    if (c.newYear) {
      EXPECT_FALSE(dataFileExists("ZH2009.01"));
      for (int k = 1; k <= records<AccountRecord>(zh); ++k) {
        EXPECT_EQ(record<AccountRecord>(zh, k).CumulativeDebit, 0) << k;
        EXPECT_EQ(record<AccountRecord>(zh, k).CumulativeCredit, 0) << k;
      }
      for (int s = 1; s <= 98; ++s) {
        EXPECT_EQ(record<StatementLineRecord>(QString("CB") + c.next, s).LeftOpening, 0) << s;
        EXPECT_EQ(record<StatementLineRecord>(QString("CB") + c.next, s).RightOpening, 0) << s;
      }
    } else {
      EXPECT_EQ(cash.CumulativeDebit, 50);
      EXPECT_EQ(cash.CumulativeCredit, 30);
      EXPECT_EQ(spending.CumulativeDebit, 30);
      EXPECT_EQ(record<StatementLineRecord>(QString("CB") + c.next, 2).LeftOpening, 7);
      EXPECT_EQ(record<StatementLineRecord>(QString("CB") + c.next, 2).RightOpening, 8);
    }
    EXPECT_EQ(cash.OpeningCredit, 30);
    EXPECT_EQ(spending.OpeningDebit, 30);
    const auto item = record<UnitItemRecord>(QString("HG") + c.next, 1);
    EXPECT_EQ(item.ItemCumulativeDebit, c.newYear ? 0 : 40);
    EXPECT_EQ(item.ItemCumulativeCredit, c.newYear ? 0 : 20);
    EXPECT_EQ(lbfs(2).PeriodYear, c.nextYear);
    EXPECT_EQ(lbfs(2).PeriodMonth, c.nextMonth);
    EXPECT_EQ(G().CurrentYear, c.nextYear);
    EXPECT_EQ(G().CurrentMonth, c.nextMonth);
    exitProgram();
    restore({});
  }
}

TEST_F(MonthCloseTest, FirstMonthOpeningsMustBalanceOverTheLeafAccounts) {
  struct Case {
    double debit, credit;  // leaf openings of 101 and 201
    double parent;         // opening debit stored on the parent 120
    bool secondMonth;
    CloseOutcome outcome;
  } cases[] = {
      {1000.00, 999.99, 0, false, CloseOutcome::OpeningImbalance},
      {1000.00, 1000.004, 0, false, CloseOutcome::Closed},  // equal to the cent
      {1000.00, 1000.00, 5, false, CloseOutcome::Closed},   // a parent's opening is not a leaf's
      {1000.00, 999.99, 0, true, CloseOutcome::Closed},     // only the first month is checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.credit << " " << c.parent << " " << c.secondMonth);
    setUp("2008.05");
    if (c.secondMonth) {
      ASSERT_EQ(close(), CloseOutcome::Closed);
    }
    updateRecord<AccountRecord>(ZH_FILE, 1, [&](AccountRecord& a) { a.OpeningDebit = c.debit; });
    updateRecord<AccountRecord>(ZH_FILE, 13, [&](AccountRecord& a) { a.OpeningCredit = c.credit; });
    updateRecord<AccountRecord>(ZH_FILE, 10, [&](AccountRecord& a) { a.OpeningDebit = c.parent; });
    ASSERT_EQ(Trim(readRecord<AccountRecord>(ZH_FILE, 13).AccountCode), "201");
    ASSERT_EQ(Trim(readRecord<AccountRecord>(ZH_FILE, 10).AccountCode), "120");
    const Files before = snapshot();
    const int month = G().CurrentMonth;

    int imbalance = 0;
    EXPECT_EQ(runMonthClose(imbalance), c.outcome);
    if (c.outcome == CloseOutcome::OpeningImbalance) {
      EXPECT_EQ(imbalance, 44);
      EXPECT_EQ(snapshot(), before);
      EXPECT_EQ(G().CurrentMonth, month);
      // Once refused, the close stays refused until the window is shown again, even when balanced.
      updateRecord<AccountRecord>(ZH_FILE, 13, [&](AccountRecord& a) { a.OpeningCredit = c.debit; });
      const Files corrected = snapshot();
      EXPECT_EQ(runMonthClose(imbalance), CloseOutcome::OpeningImbalance);
      EXPECT_EQ(snapshot(), corrected);
    } else {
      EXPECT_EQ(imbalance, 0);
      EXPECT_EQ(G().CurrentMonth, month + 1);
    }
    exitProgram();
    restore({});
  }
}

TEST_F(MonthCloseTest, UnitsGetTheirMonthAmountsAndItemsRunOn) {
  setUp("2008.05");
  // Unit 3 repeats the code of unit 1; items outnumber units, so record 4 holds an item only.
  writeUnitsItems({{"U1", 500, "I1", 10, 20}, {"U2", -300, "I2", 0, 0}, {"U1", 70, "I3", 0, 0}, {"", 0, "I4", 1, 2}},
                  4, 5);
  addLine(1, "106", 200, 0, "x", "U1");
  addLine(1, "106", 0, 300, "x", "U1");
  addLine(1, "101", 100, 0);
  addLine(2, "504", 30, 0, "z", "I1");
  addLine(2, "504", 5, 0, "z", "U1");  // an item line naming a unit's code is no unit line
  addLine(2, "504", 4, 1, "z", "I4");
  addLine(2, "101", 0, 38);
  ASSERT_EQ(close(), CloseOutcome::Closed);

  struct Expect {
    int k;
    double monthDebit, monthCredit, closing;
  } units[] = {{1, 200, 300, 400}, {2, 0, 0, -300}, {3, 0, 0, 70}};
  for (const Expect& e : units) {
    SCOPED_TRACE(e.k);
    const auto may = record<UnitItemRecord>("HG2008.5", e.k), june = record<UnitItemRecord>("HG2008.6", e.k);
    EXPECT_EQ(may.PartyMonthDebit, e.monthDebit);
    EXPECT_EQ(may.PartyMonthCredit, e.monthCredit);
    EXPECT_EQ(may.PartyClosingBalance, e.closing);
    EXPECT_EQ(june.PartyOpeningBalance, e.closing);
    EXPECT_EQ(june.PartyMonthDebit, 0);
    EXPECT_EQ(june.PartyMonthCredit, 0);
    EXPECT_EQ(june.PartyClosingBalance, 0);
    EXPECT_EQ(june.PartyName, may.PartyName);
    EXPECT_EQ(june.ItemAccountCode, may.ItemAccountCode);
  }
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 1).ItemCumulativeDebit, 40);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 1).ItemCumulativeCredit, 20);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 4).ItemCumulativeDebit, 5);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 4).ItemCumulativeCredit, 3);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 4).ItemName, record<UnitItemRecord>("HG2008.5", 4).ItemName);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 1).PartyCount, 4);
  EXPECT_EQ(record<UnitItemRecord>("HG2008.6", 1).ItemCount, 5);
  EXPECT_EQ(G().ManagedUnitCount, 4);
  EXPECT_EQ(G().ManagedItemCount, 5);
}

TEST_F(MonthCloseTest, ExpenseAccountsByItemThatCloseAtZeroOpenAtZero) {
  setUp("2008.05");
  writeChart({{"101", " ", 0, 0},
              {"201", " ", 0, 100},
              {"504", "z", 0, 0},  // closes at 0 while its sub-accounts do not
              {"50401", " ", 100, 0},
              {"50402", " ", 0, 100},
              {"505", "z", 100, 0},  // not at 0
              {"509", " ", 0, 0},    // at 0, but not kept by item
              {"50901", " ", 50, 0},
              {"50902", " ", 0, 50}});
  ASSERT_EQ(close(), CloseOutcome::Closed);
  struct Expect {
    const char* code;
    double debit, credit;
  } expected[] = {{"201", 0, 100}, {"504", 0, 0},  {"50401", 0, 0},  {"50402", 0, 0},
                  {"505", 100, 0}, {"509", 0, 0}, {"50901", 50, 0}, {"50902", 0, 50}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.code);
    EXPECT_EQ(account("ZH2008.6", e.code).OpeningDebit, e.debit);
    EXPECT_EQ(account("ZH2008.6", e.code).OpeningCredit, e.credit);
  }
}

// May with one posted voucher; pre-processing opens June, where five vouchers are entered (and,
// when `deleteAll`, deleted again and compacted away); then the program ends.
class AheadTest : public MonthCloseTest {
 protected:
  void enterAheadAndExit(bool deleteAll) {
    setUp("2008.05");
    setCategories({"收", "付"});
    setLastNumbers(4, 6);
    addLine(4, "101", 100, 0, " ", "", "收");
    addLine(4, "401", 0, 100, " ", "", "收");
    post();

    runPreprocessing();
    const Globals& g = G();
    EXPECT_EQ(g.CurrentMonth, 6);
    EXPECT_EQ(g.PeriodIndex, 2);
    EXPECT_EQ(g.PeriodCount, 1);
    EXPECT_EQ(g.PreprocessMode, -1);
    EXPECT_EQ(g.VoucherLineCount, 1);
    EXPECT_EQ(files().path(ZH_FILE), dataFilePath("ZH2008.6"));
    EXPECT_EQ(files().path(PZ_FILE), dataFilePath("PZ2008.6"));
    EXPECT_EQ(files().path(CB_FILE), dataFilePath("CB2008.5"));
    EXPECT_EQ(lbfs(1).SettingValue, 1);
    EXPECT_EQ(lbfs(1).VoucherCategoryLastNumber, 0);
    EXPECT_EQ(lbfs(2).VoucherCategoryLastNumber, 0);
    EXPECT_EQ(record<AccountRecord>("ZH2008.6", 1).OpeningDebit, 100);
    EXPECT_EQ(record<AccountRecord>("ZH2008.6", 1).CumulativeDebit, 100);

    for (int v = 1; v <= 5; ++v) {
      addLine(v, "101", 10, 0, " ", "", "收");
      addLine(v, "401", 0, 10, " ", "", "收");
    }
    setLastNumbers(5, 0);
    post();
    if (deleteAll) {  // every voucher deleted: the exit's compaction leaves an empty file
      files().close(PZ_FILE);
      fs::deleteFile(g.PzPath);
      files().open(PZ_FILE, g.PzPath, reclen::PZ);
      storeVoucherCount(1);
      post();
    }
    exitProgram();
    EXPECT_FALSE(dataFileExists("ZH2008.6"));
    EXPECT_EQ(dataFileExists("PZ2008.6"), !deleteAll);
  }
};

TEST_F(AheadTest, TheLaterCloseTakesTheVouchersEnteredAheadOver) {
  struct Case {
    bool deleteAll;
    int lineCount;
    int number;  // of the first category in the new month
  } cases[] = {{false, 11, 5}, {true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleteAll);
    enterAheadAndExit(c.deleteAll);
    start();
    EXPECT_EQ(G().CurrentMonth, 5);
    ASSERT_EQ(close(), CloseOutcome::Closed);
    EXPECT_EQ(G().CurrentMonth, 6);
    EXPECT_EQ(G().VoucherLineCount, c.lineCount);
    EXPECT_EQ(lbfs(1).VoucherCategoryLastNumber, c.number);
    EXPECT_EQ(lbfs(2).VoucherCategoryLastNumber, 0);
    const auto cash = record<AccountRecord>("ZH2008.6", 1);
    EXPECT_EQ(cash.OpeningDebit, 100);
    EXPECT_EQ(cash.MonthDebit, c.deleteAll ? 0 : 50);  // posted into the new month
    EXPECT_EQ(cash.ClosingDebit, c.deleteAll ? 100 : 150);
    if (!c.deleteAll) {
      for (int r = 1; r <= 10; ++r) EXPECT_EQ(record<VoucherLineRecord>("PZ2008.6", r).PostingSequence, r);
    }
    exitProgram();
    restore({});
  }
}

TEST_F(AheadTest, PreprocessingInALaterRunContinuesWithTheVouchersEnteredAhead) {
  struct Case {
    bool deleteAll;
    int lineCount, number;
  } cases[] = {{false, 11, 5}, {true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleteAll);
    enterAheadAndExit(c.deleteAll);
    start();
    setLastNumbers(4, 6);  // May's numbering, as a reversal back to May leaves it
    runPreprocessing();
    EXPECT_EQ(G().VoucherLineCount, c.lineCount);
    EXPECT_EQ(lbfs(1).VoucherCategoryLastNumber, c.number);  // taken up from June's vouchers
    EXPECT_EQ(lbfs(2).VoucherCategoryLastNumber, 0);
    EXPECT_EQ(record<AccountRecord>("ZH2008.6", 1).MonthDebit, c.deleteAll ? 0 : 50);
    exitProgram();
    restore({});
  }
}

TEST_F(MonthCloseTest, PreprocessingInDecemberStartsTheYearAgain) {
  setUp("2008.12");
  updateRecord<AccountRecord>(ZH_FILE, 1, [](AccountRecord& a) { a.CumulativeDebit = 50; });
  addLine(1, "101", 100, 0);
  addLine(1, "401", 0, 100);
  post();
  runPreprocessing();
  EXPECT_TRUE(dataFileExists("PZ2008.12"));
  ASSERT_EQ(files().path(ZH_FILE), dataFilePath("ZH2009.1"));
  EXPECT_EQ(record<AccountRecord>("ZH2009.1", 1).OpeningDebit, 100);
  for (int k = 1; k <= records<AccountRecord>("ZH2009.1"); ++k)
    EXPECT_EQ(record<AccountRecord>("ZH2009.1", k).CumulativeDebit, 0) << k;
}

TEST_F(MonthCloseTest, AReversedCloseClosesAgainToTheSameMonth) {
  setUp("2008.05");
  writeUnitsItems({{"U1", 500, "I1", 0, 0}}, 2, 2);
  addLine(1, "106", 200, 0, "x", "U1");
  addLine(1, "101", 0, 200);
  ASSERT_EQ(close(), CloseOutcome::Closed);
  const Files closed = snapshot();

  stepBackAccountingMonth();
  EXPECT_EQ(lbfs(1).ReverseBlocked, -1);
  EXPECT_FALSE(dataFileExists("ZH2008.6"));
  ASSERT_EQ(close(), CloseOutcome::Closed);
  EXPECT_EQ(snapshot(), closed);
}

// A crash at any step of the close leaves either May as it was, which then closes to the same
// result, or June complete.
TEST_F(MonthCloseTest, AnInterruptedCloseLeavesOneWholeMonth) {
  setUp("2008.05");
  writeUnitsItems({{"U1", 500, "I1", 0, 0}}, 2, 2);
  addLine(1, "106", 200, 0, "x", "U1");
  addLine(1, "101", 0, 200);
  post();
  runPreprocessing();
  addLine(1, "101", 7, 0);
  addLine(1, "401", 0, 7);
  post();
  exitProgram();
  const Files before = snapshot();

  start();
  ASSERT_EQ(close(), CloseOutcome::Closed);
  files().closeAll();
  const Files after = snapshot();
  ASSERT_EQ(record<AccountRecord>("ZH2008.6", 1).MonthDebit, 7);

  for (int stopAt = 1; stopAt <= 5; ++stopAt) {
    SCOPED_TRACE(stopAt);
    restore(before);
    ASSERT_EQ(runInChild([&] {
                start();
                monthCloseStepHook = [stopAt](int s) {
                  if (s == stopAt) _exit(0);
                };
                close();
                _exit(1);
              }),
              0);

    start();
    EXPECT_EQ(G().PeriodCount, stopAt <= 3 ? 1 : 2);
    if (G().PeriodCount == 1) {
      EXPECT_EQ(G().CurrentMonth, 5);
      ASSERT_EQ(close(), CloseOutcome::Closed);
    }
    files().closeAll();
    EXPECT_EQ(snapshot(), after);
  }
}

}  // namespace
