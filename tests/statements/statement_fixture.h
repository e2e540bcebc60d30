#pragma once
// A system set up with its start month (default chart and statement lines), the month's chart
// replaced by small accounts with their balances, and the two statement windows driven.
#include <QFile>
#include <vector>

#include "accounts/chart_fixture.h"
#include "common/numbers.h"
#include "statements/balance_sheet_window.h"
#include "statements/income_statement_window.h"
#include "store/paths.h"
#include "support/recorded_print.h"

// An account with the amounts the statements read.
struct Account {
  QString code;
  double openingDebit = 0, openingCredit = 0;
  double monthDebit = 0, monthCredit = 0;
  double cumulativeDebit = 0, cumulativeCredit = 0;
  double closingDebit = 0, closingCredit = 0;
};

class StatementTest : public AppTest {
 protected:
  // Sets up the start month ("2008.05") and lays down the accounts as its chart.
  void start(const QString& month, const std::vector<Account>& accounts) {
    startWithMonth(month);
    setAccounts(accounts);
  }

  static void setAccounts(const std::vector<Account>& accounts) {
    int k = 0;
    for (const Account& a : accounts) {
      AccountRecord r;
      r.AccountCode = a.code;
      r.AccountName = QStringLiteral("科目") + a.code;
      r.OpeningDebit = a.openingDebit;
      r.OpeningCredit = a.openingCredit;
      r.MonthDebit = a.monthDebit;
      r.MonthCredit = a.monthCredit;
      r.CumulativeDebit = a.cumulativeDebit;
      r.CumulativeCredit = a.cumulativeCredit;
      r.ClosingDebit = a.closingDebit;
      r.ClosingCredit = a.closingCredit;
      r.JournalFlag = QStringLiteral(" ");
      r.ManagedFlag = QStringLiteral(" ");
      writeRecord(ZH_FILE, ++k, r);
    }
    files().file(ZH_FILE).truncate(k);  // the standard chart's further accounts go
    G().AccountCount = k + 1;
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& p) { p.PeriodAccountCount = k + 1; });
  }

  static StatementLineRecord cb(int k) { return readRecord<StatementLineRecord>(CB_FILE, k); }
  static void setCb(int k, const std::function<void(StatementLineRecord&)>& change) {
    updateRecord<StatementLineRecord>(CB_FILE, k, change);
  }
  // The bytes of CB records first .. last as the file holds them.
  static QByteArray cbBytes(int first, int last) {
    return files().file(CB_FILE).readRange(first, last - first + 1);
  }

  BalanceSheetWindow& openBalanceSheet() {
    drive::trigger(&vorn2(), QStringLiteral("cd361"));
    EXPECT_EQ(visibleWindow(), &vorn12());
    return vorn12();
  }
  IncomeStatementWindow& openIncomeStatement() {
    drive::trigger(&vorn2(), QStringLiteral("cd363"));
    EXPECT_EQ(visibleWindow(), &vorn16());
    return vorn16();
  }
  // Grid cell of column c (1 .. 8) and grid row g of the balance sheet, trimmed.
  static QString cell(int c, int g) { return Trim(vorn12().wb[size_t(c)][size_t(g)]->text()); }
};
