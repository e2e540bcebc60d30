#pragma once
// Months of ledger data at the largest sizes for the ledger benchmarks: the period list of up to 24
// months, each with the largest month's ZH and PZ, and HG with 599 units and 599 items. Header only:
// every benchmark source is its own program.
#include <benchmark/benchmark.h>

#include <QFile>
#include <memory>

#include "bench_data.h"
#include "common/window.h"
#include "ledgers/ledger_window.h"
#include "store/record_types.h"
#include "vouchers/posting.h"

namespace ledger_bench {

inline constexpr int Units = 599, Items = 599;

// The period list of `months` months from January 2008, each with the largest month's ZH and PZ,
// the month in use the first; HG with 599 units and 599 items. With `unitEveryLine` every voucher
// line names unit 0001. The level-3 accounts whose code ends in 01 are journal accounts.
struct Months {
  bench::DataFolder folder;
  int count;
  bool unitEveryLine;

  Months(int months, bool unitEveryLine) : count(months), unitEveryLine(unitEveryLine) {
    bench::writeLargeMonth();
    an3b();
    an3a();  // the posting order
    const int accounts = G().AccountCount - 1, lines = G().VoucherLineCount - 1;
    QByteArray zh = files().file(ZH_FILE).readRange(1, accounts);
    for (int i = 0; i < accounts; ++i) {
      char* rec = zh.data() + qsizetype(i) * AccountRecord::Length;
      if (std::memcmp(rec + AccountRecord::At::AccountCode + 5, "01 ", 3) == 0) rec[AccountRecord::At::JournalFlag] = 'R';
    }
    QByteArray pz = files().file(PZ_FILE).readRange(1, lines);
    for (int r = 0; r < lines; ++r) {
      char* rec = pz.data() + qsizetype(r) * VoucherLineRecord::Length;
      const bool unit = unitEveryLine || r % 50 == 0;
      std::memcpy(rec + VoucherLineRecord::At::SubLedgerCode, unit ? "0001" : "    ", 4);
      rec[VoucherLineRecord::At::SubLedgerKind] = unit ? 'x' : (r % 7 == 0 ? 'z' : ' ');
      if (!unit && r % 7 == 0) std::memcpy(rec + VoucherLineRecord::At::SubLedgerCode, "0003", 4);
    }
    files().closeAll();
    files().open(LBFS_FILE, dataFilePath("lbfs"), AccountingPeriodRecord::Length);
    for (int k = 1; k <= months; ++k) {
      const int year = 2008 + (k - 1) / 12, month = (k - 1) % 12 + 1;
      write(monthFilePath("ZH", year, month), zh);
      write(monthFilePath("PZ", year, month), pz);
      AccountingPeriodRecord p;
      p.PeriodYear = year;
      p.PeriodMonth = month;
      p.PeriodAccountCount = accounts + 1;
      p.PeriodVoucherCount = lines + 1;
      if (k == 1) p.SettingValue = months;
      writeRecord(LBFS_FILE, k, p);
    }
    QByteArray hg;
    for (int k = 1; k <= std::max(Units, Items); ++k) {
      UnitItemRecord r;
      r.PartyCode = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
      r.PartyName = QStringLiteral("往来单位%1").arg(k);
      r.PartyOpeningBalance = k * 10.0;
      r.PartyAddress = QStringLiteral("地址%1").arg(k);
      r.ItemCode = r.PartyCode;
      r.ItemName = QStringLiteral("费用项目%1").arg(k);
      r.ItemAccountCode = QStringLiteral("1%1").arg(k % 7 + 1, 2, 10, QLatin1Char('0'));
      if (k == 1) r.PartyCount = Units + 1, r.ItemCount = Items + 1;
      hg += r.encode();
    }
    write(monthFilePath("HG", 2008, 1), hg);
    bench::openMonthInUse();
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  }
};

// The data set a benchmark runs on. Each set makes its own folder current and sets the globals and the
// open files, so a benchmark that asks for another set than the last one gets it made afresh.
inline Months& months(int count, bool unitEveryLine) {
  static std::unique_ptr<Months> m;
  if (!m || m->count != count || m->unitEveryLine != unitEveryLine) {
    windows::resetAll();
    m.reset();
    m = std::make_unique<Months>(count, unitEveryLine);
  }
  return *m;
}
inline Months& twelveMonths() { return months(12, false); }
inline Months& oneMonthUnitOnEveryLine() { return months(1, true); }
inline Months& twentyFourMonths() { return months(24, false); }

// The ledger window opened on the month in use for `command`, as the main menu opens it (the chooser filled);
// `continuous` is the period picker's Yes to running on through the following months.
inline LedgerWindow& openLedger(int command, bool continuous = false) {
  Globals& g = G();
  g.CommandCode = command;
  g.ContinuousFlag = continuous ? 88 : 0;
  LedgerWindow& w = vorn5();
  showOnly(w);
  return w;
}
// Picks row `row` of the chooser: the ledger computed and its page shown.
inline void pickLedger(int row) { vorn5().bk->setCurrentRow(row); }
// Back from the ledger page to the chooser.
inline void leavePage() {
  if (vorn5().Fm1->isVisible()) vorn5().an2_Click();
}
// The ledger page of chooser row `row` of `command`, the window opened afresh.
inline LedgerWindow& ledgerPage(int command, bool continuous, int row) {
  LedgerWindow& w = openLedger(command, continuous);
  pickLedger(row);
  return w;
}

}  // namespace ledger_bench
