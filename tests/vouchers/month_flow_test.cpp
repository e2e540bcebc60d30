// A month of work through the real windows: a voucher typed and posted, the month closed behind the
// close password, the close reversed, and the program started again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "app/login_window.h"
#include "app/main_window.h"
#include "common/numbers.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"
#include "vouchers/voucher_window.h"

namespace {

class MonthFlowTest : public AppTest {
 protected:
  static void typeHere(const QString& text) { drive::type(QApplication::focusWidget(), text); }
  static void enterHere() { drive::enter(QApplication::focusWidget()); }
  // 101 debit and 102 credit of the same amount, typed cell by cell.
  void typeVoucher(const QString& day, const QString& amount) {
    drive::trigger(&vorn2(), "cd21");
    ASSERT_EQ(visibleWindow(), &vorn4());
    typeHere(day);
    enterHere();
    enterHere();
    for (const char* code : {"101", "102"}) {
      typeHere(QStringLiteral("摘要"));
      enterHere();
      typeHere(code);
      enterHere();
      if (QString(code) == "102") enterHere();
      typeHere(amount);
      enterHere();
    }
    drive::click(vorn4().an1);
    drive::click(vorn4().an3);
    ASSERT_EQ(visibleWindow(), &vorn2());
  }
  void closeMonth() {
    drive::trigger(&vorn2(), "cd16");
    drive::enter(vorn2().ww1);  // no close password yet
    ASSERT_EQ(visibleWindow(), &vorn4());
    dialogs->expectAsk("确实要结转吗？", Answer::Yes);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vorn4().fm2, &move);
    ASSERT_EQ(visibleWindow(), &vorn2());
  }
};

TEST_F(MonthFlowTest, VoucherCloseReversalAndRestart) {
  startWithMonth("2008.05");
  typeVoucher("15", "100");
  EXPECT_DOUBLE_EQ(account("101").ClosingDebit, 100);

  closeMonth();
  Globals& g = G();
  EXPECT_EQ(g.CurrentMonth, 6);
  EXPECT_EQ(g.PeriodCount, 2);
  EXPECT_DOUBLE_EQ(account("101").OpeningDebit, 100);
  EXPECT_DOUBLE_EQ(account("101").CumulativeDebit, 100);
  EXPECT_TRUE(dataFileExists("ZH2008.6"));

  // June: a voucher of its own, numbering from 1 again.
  typeVoucher("2", "30");
  EXPECT_EQ(readRecord<VoucherLineRecord>(PZ_FILE, 1).VoucherNumber, 1);
  EXPECT_DOUBLE_EQ(account("101").ClosingDebit, 130);

  // The reversal goes back to May; June's vouchers stay on disk.
  drive::trigger(&vorn2(), "cd12");
  dialogs->expectAsk("本月未增删账户操作前可返回上月", Answer::Yes);
  drive::enter(vorn2().ww1);
  EXPECT_EQ(g.CurrentMonth, 5);
  EXPECT_FALSE(dataFileExists("ZH2008.6"));
  EXPECT_TRUE(dataFileExists("PZ2008.6"));

  // A new start opens May again, and its close takes June's vouchers over.
  drive::trigger(&vorn2(), "cd80");
  newRun();
  drive::click(vorn1().an1);
  EXPECT_EQ(g.CurrentMonth, 5);
  closeMonth();
  EXPECT_EQ(g.CurrentMonth, 6);
  EXPECT_EQ(g.VoucherLineCount, 3);
  EXPECT_DOUBLE_EQ(account("101").ClosingDebit, 130);
}

}  // namespace
