#pragma once
// A payroll month set up through the real windows: the start month, the administrator password given,
// and helpers that drive vorn7's screens and read the payroll files.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/main_window.h"
#include "payroll/payroll_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/payroll_period_record.h"
#include "store/payroll_record.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"

class PayrollTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth(QStringLiteral("2009.12"));
  }

  // Runs a payroll menu command of the main window.
  PayrollWindow& command(const char* name) {
    drive::trigger(&vorn2(), QString::fromLatin1(name));
    return vorn7();
  }
  // Gives the administrator password through 管理员密码.
  void unlock(const QString& password = QString()) {
    PayrollWindow& w = command("cd71");
    drive::setText(w.wb29, password);
    drive::enter(w.wb29);
    ASSERT_EQ(G().PayrollAdminUnlocked, -1);
  }
  // Adds rows on the structure screen, each as code and name typed and 保 存 pressed; stays on it.
  PayrollWindow& structure() {
    if (!vorn7().fm1->isVisible()) command("cd721");
    return vorn7();
  }
  void addRow(const QString& code, const QString& name) {
    PayrollWindow& w = structure();
    drive::setText(w.wb2, code);
    drive::enter(w.wb2);
    if (!name.isEmpty()) drive::setText(w.wb1, name);
    drive::click(w.an1);
  }
  void addRows(std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (auto& [code, name] : rows) addRow(QString::fromUtf8(code), QString::fromUtf8(name));
  }
  void leaveStructure() { drive::click(vorn7().an3); }

  static PayrollRecord gx(int k) { return readRecord<PayrollRecord>(GX_FILE, k); }
  static PayrollPeriodRecord gxfs(int k) { return readRecord<PayrollPeriodRecord>(GXFS_FILE, k); }
  static QString code(int k) { return gx(k).RowCode.trimmed(); }
  // The heads (cell name, value, code) of GX records 1 to 81.
  static QByteArray heads() {
    QByteArray out;
    for (int k = 1; k <= 81; ++k) out += gx(k).raw.left(17);
    return out;
  }
  static QStringList listed(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
};
