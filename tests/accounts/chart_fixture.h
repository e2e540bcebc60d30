#pragma once
// A May 2008 system set up through the menus, with helpers that lay down a small chart or unit list.
#include <QListWidget>
#include <QStringList>
#include <vector>

#include "app/login_window.h"
#include "app/main_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"

struct Acc {
  QString code;
  QString name;
  double od = 0, oc = 0, md = 0, mc = 0, cd = 0, cc = 0;
  QString managed = QStringLiteral(" ");
  QString journal = QStringLiteral(" ");
  double closingDebit = 0;
};

class ChartTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
  }

  void run(const QString& command) { drive::trigger(&vorn2(), command); }

  static AccountRecord account(const Acc& a) {
    AccountRecord r;
    r.AccountCode = a.code;
    r.AccountName = a.name;
    r.OpeningDebit = a.od;
    r.OpeningCredit = a.oc;
    r.MonthDebit = a.md;
    r.MonthCredit = a.mc;
    r.CumulativeDebit = a.cd;
    r.CumulativeCredit = a.cc;
    r.ClosingDebit = a.closingDebit;
    r.JournalFlag = a.journal;
    r.ManagedFlag = a.managed;
    return r;
  }

  // Replaces the chart of the month by these accounts, in the order given.
  void setChart(const std::vector<Acc>& accounts) {
    int k = 0;
    for (const Acc& a : accounts) writeRecord(ZH_FILE, ++k, account(a));
    setAccountCount(k + 1);
  }
  void setAccountCount(int count) {
    G().AccountCount = count;
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& p) { p.PeriodAccountCount = count; });
  }

  static AccountRecord zh(int k) { return readRecord<AccountRecord>(ZH_FILE, k); }
  static AccountingPeriodRecord lbfs(int k) { return readRecord<AccountingPeriodRecord>(LBFS_FILE, k); }
  static UnitItemRecord hg(int k) { return readRecord<UnitItemRecord>(HG_FILE, k); }

  // The codes of records 1 .. AccountCount - 1, trimmed.
  static QStringList codes() {
    QStringList l;
    for (int k = 1; k < G().AccountCount; ++k) l << zh(k).AccountCode.trimmed();
    return l;
  }
  static QStringList rows(QListWidget* list) {
    QStringList l;
    for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
    return l;
  }
  static QStringList rows(QListView* list) {
    QStringList l;
    for (int i = 0; i < list->model()->rowCount(); ++i) l << list->model()->index(i, 0).data().toString();
    return l;
  }
};
