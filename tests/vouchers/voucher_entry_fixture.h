#pragma once
// The voucher window driven as a user drives it: a May 2008 system, typing cell by cell, lines put straight
// into PZ as an earlier visit left them.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "app/main_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"
#include "vouchers/voucher_window.h"

class VoucherEntryTest : public AppTest {
 protected:
  // A new system whose start month is May 2008, with the default chart.
  void setUpMay2008() {
    startWithMonth("2008.05");
  }
  // 退 出, and 退 出 of the missing numbers where they are listed.
  static void leave() {
    VoucherWindow& w = vorn4();
    drive::click(w.an3);
    if (w.hm1->isVisible()) drive::click(w.an4);
  }
  VoucherWindow& openVouchers() {
    drive::trigger(&vorn2(), "cd21");
    EXPECT_EQ(visibleWindow(), &vorn4());
    return vorn4();
  }
  static QWidget* focused() { return QApplication::focusWidget(); }
  static QString focusName() { return focused() ? focused()->objectName() : QString(); }
  static void typeHere(const QString& text) {
    ASSERT_NE(focused(), nullptr);
    drive::type(focused(), text);
  }
  static void enterHere() {
    ASSERT_NE(focused(), nullptr);
    drive::enter(focused());
  }
  // Day and number of a new voucher without categories: the proposed number is taken.
  static void beginVoucher(const QString& day) {
    typeHere(day);
    enterHere();
    enterHere();
  }
  // One line through its cells: summary, account, then the debit, or an empty debit and the credit.
  static void enterLine(const QString& summary, const QString& account, const QString& debit,
                        const QString& credit = QString()) {
    typeHere(summary);
    enterHere();
    typeHere(account);
    enterHere();
    if (!debit.isEmpty()) {
      typeHere(debit);
      enterHere();
    } else {
      enterHere();
      typeHere(credit);
      enterHere();
    }
  }
  static VoucherLineRecord pz(int k) { return readRecord<VoucherLineRecord>(PZ_FILE, k); }
  static AccountingPeriodRecord lbfs(int k) { return readRecord<AccountingPeriodRecord>(LBFS_FILE, k); }
  // A voucher line written straight into PZ, as an earlier visit of the window left it.
  static void putLine(int k, const QString& category, int number, const QString& account, double debit, double credit,
                      const QString& summary = QString()) {
    VoucherLineRecord r;
    r.VoucherDay = 10;
    r.VoucherMonth = G().CurrentMonth;
    r.VoucherCategory = category;
    r.VoucherNumber = number;
    r.Summary = summary;
    r.AccountCode = account;
    r.Debit = debit;
    r.Credit = credit;
    r.SubLedgerCode = r.SubLedgerName = r.SubLedgerKind = QString();
    r.Cashier = r.Supervisor = r.Auditor = r.Preparer = QString();
    writeRecord(PZ_FILE, k, r);
    G().VoucherLineCount = std::max(G().VoucherLineCount, k + 1);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, G().PeriodIndex,
                                         [](AccountingPeriodRecord& p) { p.PeriodVoucherCount = G().VoucherLineCount; });
  }
};
