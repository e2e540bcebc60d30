#pragma once
// A payroll month set up through the real windows: the start month, the administrator password given,
// and helpers that drive vorn7's screens and read the payroll files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstring>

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
  static QStringList listed(LongListView* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << drive::rowText(list, i);
    return out;
  }
};

// Rows 01 办公室, 0101 一组, 010101 甲, 010102 乙, 02 后勤 with the default definition, and the
// figures of the example typed in personal data entry and calculated.
inline constexpr int Jia = 3, Yi = 4;  // GX records of 甲 and 乙

class PayrollMonthTest : public PayrollTest {
 protected:
  void SetUp() override {
    PayrollTest::SetUp();
    unlock();
    addRows({{"01", "办公室"}, {"0101", "一组"}, {"010101", "甲"}, {"010102", "乙"}, {"02", "后勤"}});
    leaveStructure();
    command("cd722");
    drive::click(vorn7().an5);
  }
  PayrollWindow& entry() { return command("cd731"); }
  static void enterText(QLineEdit* cell, const QString& text) {
    drive::setText(cell, text);
    drive::enter(cell);
  }
  static void clickCell(QLineEdit* cell) { QTest::mouseClick(cell, Qt::LeftButton); }
  static double at(int k, int offset) {
    const QByteArray raw = gx(k).raw;
    double v;
    std::memcpy(&v, raw.constData() + offset, 8);
    return v;
  }
  // 甲: base 4000, attendance 20 in item 1, 150 and 1 in item 10, age 36.5, 80.5 owed; 乙: 3000 and 21.
  void enterTheExample() {
    PayrollWindow& w = entry();
    drive::pickRow(w.Li5, 0);
    enterText(w.db[1], "4000");
    drive::setText(w.dc[1], "20");
    drive::setText(w.db[10], "150");
    drive::setText(w.dc[10], "1");
    drive::setText(w.df2, "36.5");
    clickCell(w.kb[6]);
    ASSERT_TRUE(w.fm221->isVisible());
    enterText(w.wk1, "80.5");
    drive::pickRow(w.Li5, 1);
    drive::setText(w.db[1], "3000");
    drive::setText(w.dc[1], "21");
    drive::click(w.an6);
  }
  void calculate() {
    dialogs->expectAsk(QStringLiteral("要计算吗？ (个人工资数据已输入)"), Answer::Yes);
    command("cd732");
    dialogs->verifyDone();
    EXPECT_EQ(dialogs->lastTitle, QStringLiteral("工资计算"));
    EXPECT_EQ(dialogs->lastDefault, Answer::Yes);
  }
  void close() {
    dialogs->expectAsk(QStringLiteral("确实转入下月吗？"), Answer::Yes);
    command("cd733");
    dialogs->verifyDone();
  }
};
