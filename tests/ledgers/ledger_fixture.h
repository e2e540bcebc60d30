#pragma once
// Months laid down file by file (period list, chart, voucher lines in posting order, units and
// items), the month in use picked as the period picker does, and the ledger window driven.
#include <QFile>
#include <vector>

#include "accounts/chart_fixture.h"
#include "app/months.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "ledgers/ledger_window.h"
#include "platform/record_file.h"
#include "store/paths.h"

struct Entry {
  int day = 1;
  QString code;
  double debit = 0, credit = 0;
  int number = 1;
  QString summary = QStringLiteral("摘要");
  QString sub = QString();             // unit or item code
  QString kind = QStringLiteral(" ");  // "x" unit, "z" item
  int voucherMonth = 0;
  QString category = QStringLiteral("记");
};

struct Unit {
  QString code, name;
  double opening = 0;
  QString address = {}, bank = {}, account = {};
};

struct Item {
  QString code, name, account = {};
  double cumulativeDebit = 0, cumulativeCredit = 0;
};

struct Month {
  int year = 2008, month = 5;
  std::vector<Acc> chart = {};
  std::vector<Entry> entries = {};  // in posting order
  std::vector<Unit> units = {};
  std::vector<Item> items = {};
};

class LedgerTest : public ChartTest {
 protected:
  void SetUp() override { AppTest::SetUp(); }

  // Sets the system up with its first month and writes the months given as records 1, 2, ... of
  // the period list; the latest is the month in use.
  void startWith(const std::vector<Month>& months) {
    const Month& first = months.front();
    startWithMonth(QStringLiteral("%1.%2").arg(first.year).arg(first.month, 2, 10, QLatin1Char('0')));
    for (size_t i = 0; i < months.size(); ++i) writeMonth(int(i) + 1, months[i]);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& r) { r.SettingValue = int(months.size()); });
    G().PeriodCount = int(months.size());
    useMonth(int(months.size()), false);
  }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  static void writeMonth(int record, const Month& m) {
    QByteArray zh, pz, hg;
    for (const Acc& a : m.chart) zh += account(a).encode();
    int k = 0;
    for (const Entry& e : m.entries) {
      VoucherLineRecord r;
      r.VoucherDay = e.day;
      r.VoucherMonth = e.voucherMonth;
      r.VoucherCategory = e.category;
      r.VoucherNumber = e.number;
      r.Summary = e.summary;
      r.AccountCode = e.code;
      r.SubLedgerCode = e.sub;
      r.SubLedgerKind = e.kind;
      r.Debit = e.debit;
      r.Credit = e.credit;
      r.PostingSequence = ++k;
      pz += r.encode();
    }
    const size_t rows = std::max(m.units.size(), m.items.size());
    for (size_t i = 0; i < rows; ++i) {
      UnitItemRecord r;
      if (i < m.units.size()) {
        const Unit& u = m.units[i];
        r.PartyCode = u.code;
        r.PartyName = u.name;
        r.PartyOpeningBalance = u.opening;
        r.PartyAddress = u.address;
        r.PartyBank = u.bank;
        r.PartyBankAccount = u.account;
      }
      if (i < m.items.size()) {
        const Item& it = m.items[i];
        r.ItemCode = it.code;
        r.ItemName = it.name;
        r.ItemAccountCode = it.account;
        r.ItemCumulativeDebit = it.cumulativeDebit;
        r.ItemCumulativeCredit = it.cumulativeCredit;
      }
      if (i == 0) {
        r.PartyCount = int(m.units.size()) + 1;
        r.ItemCount = int(m.items.size()) + 1;
      }
      hg += r.encode();
    }
    writeFile(monthFilePath("ZH", m.year, m.month), zh);
    if (!m.entries.empty()) writeFile(monthFilePath("PZ", m.year, m.month), pz);
    if (rows > 0) writeFile(monthFilePath("HG", m.year, m.month), hg);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, record, [&](AccountingPeriodRecord& r) {
      r.PeriodYear = m.year;
      r.PeriodMonth = m.month;
      r.PeriodAccountCount = int(m.chart.size()) + 1;
      r.PeriodVoucherCount = int(m.entries.size()) + 1;
    });
  }

  // Makes record r of the period list the month in use as the period picker does; `continuous`
  // is the answer Yes to its question.
  static void useMonth(int r, bool continuous) {
    Globals& g = G();
    closeAccountingMonth();
    g.PeriodIndex = r;
    openAccountingMonth(r);
    g.MonthsToLatest = g.PeriodCount - r;
    g.AccountingPastView = r == g.PeriodCount ? 0 : -1;
    g.ContinuousFlag = continuous ? 88 : 0;
  }

  // Opens the ledger window with a command of the main menu.
  LedgerWindow& open(const char* command) {
    run(QString::fromLatin1(command));
    EXPECT_EQ(visibleWindow(), &vorn5());
    return vorn5();
  }
  static void pick(int row) { drive::pickRow(vorn5().bk, row); }
  // Opens the ledger window with the command and picks the chooser's row that holds the code.
  void openAt(const char* command, const QString& code) {
    LedgerWindow& w = open(command);
    int row = 0;
    while (row < w.bk->count() && !w.bk->text(row).contains(code)) ++row;
    ASSERT_LT(row, w.bk->count()) << code.toStdString();
    pick(row);
  }
  // Presses "打 印" or "打印全部" and answers Yes.
  void printButton() {
    dialogs->expectAsk(QStringLiteral("确实要打印吗？"), Answer::Yes);
    drive::click(vorn5().dy1);
  }
  void printAllButton() {
    dialogs->expectAsk(QStringLiteral("确实要全部打印吗？"), Answer::Yes);
    drive::click(vorn5().dy2);
  }

  // Grid row r (1 .. 19) as "month|day|category|number|summary|account|debit|credit|balance", trimmed cells.
  static QString gridRow(int r) {
    LedgerWindow& w = vorn5();
    QStringList cells;
    for (const auto* c : {&w.bq1, &w.bq2, &w.bq3, &w.wb4, &w.bq5, &w.wb9, &w.bq6, &w.bq7, &w.bq8})
      cells << Trim((*c)[size_t(r)]->text());
    return cells.join('|');
  }
};
