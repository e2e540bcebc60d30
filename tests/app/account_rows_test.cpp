// Sub-accounts of one parent read apart wherever the program lists accounts: in the ledger's chooser, in the
// chart's lists of every mode, in the voucher's account pick and on the printed voucher, each row ends with the
// account's own name whole, however long its parents' names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <functional>

#include "accounts/chart_fixture.h"
#include "accounts/chart_window.h"
#include "common/ruled_table.h"
#include "ledgers/ledger_window.h"
#include "support/recorded_print.h"
#include "support/screen_checks.h"
#include "vouchers/voucher_window.h"

namespace {

struct Sub {
  QString code, name;
};
// Three level-3 accounts of 11-character names that differ only in their last two characters, under parents of
// long names; two level-2 accounts likewise, for the list of accounts of level 1 and 2 only.
const QString Parent2 = QStringLiteral("基本支出（人员与公用）");
const std::vector<Sub> Level3 = {
    {"5040101", QStringLiteral("在职教职工基本工资津贴")},
    {"5040102", QStringLiteral("在职教职工基本工资奖金")},
    {"5040103", QStringLiteral("在职教职工基本工资补贴")},
};
const std::vector<Sub> Level2 = {
    {"50402", QStringLiteral("项目支出专项经费拨款甲")},
    {"50403", QStringLiteral("项目支出专项经费拨款乙")},
};

class AccountRowsTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // Enough accounts before them that every list scrolls, as a chart in use does.
    std::vector<Acc> chart;
    for (int i = 1; i <= 40; ++i) chart.push_back({QString::number(100 + i), QStringLiteral("备用账户%1").arg(i)});
    chart.insert(chart.end(), {{"504", QStringLiteral("事业支出")}, {"50401", Parent2}});
    for (const auto& list : {Level3, Level2})
      for (const Sub& a : list) chart.push_back({a.code, a.name});
    setChart(chart);
  }
};

// In each list the row of each sub-account ends with "-" and its whole own name and shows whole across the list.
TEST_F(AccountRowsTest, EveryListOfAccountsEndsEachRowWithTheAccountsOwnName) {
  const struct Place {
    const char* command;
    QString picture;
    const std::vector<Sub>& accounts;
    std::function<QListView*()> open;
    std::function<void()> leave;
  } places[] = {
      {"cd44", "vorn5-cd44-sub-accounts", Level3, [] { return vorn5().bk; }, [] { drive::click(vorn5().an3); }},
      {"cd11", "vorn3-cd11-sub-accounts", Level3, [] { return vorn3().Li1; }, [] { drive::click(vorn3().an3); }},
      {"cd13", "vorn3-cd13-sub-accounts", Level3, [] { return vorn3().Li1; }, [] { drive::click(vorn3().an3); }},
      {"cd17", "vorn3-cd17-sub-accounts", Level2, [] { return vorn3().Li1; }, [] { drive::click(vorn3().an3); }},
      {"cd141", "vorn3-cd141-sub-accounts", Level3, [] { return vorn3().Li1; }, [] { drive::click(vorn3().an3); }},
      {"cd21", "vorn4-account-pick", Level3,
       [] {
         // A new voucher's day, then Enter up to its first line's summary.
         VoucherWindow& w = vorn4();
         drive::type(QApplication::focusWidget(), QStringLiteral("15"));
         for (int i = 0; i < 4 && QApplication::focusWidget() != w.wd4x[1]; ++i)
           drive::enter(QApplication::focusWidget());
         drive::click(w.wb6x[1]);  // the "…" of the first row's account
         return static_cast<QListView*>(w.Li3);
       },
       [] {
         vorn4().Li3->hide();
         drive::click(vorn4().an3);
       }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.command);
    run(place.command);
    QListView* list = place.open();
    ASSERT_TRUE(list->isVisible());
    QApplication::processEvents();  // the list laid out, its scroll bars shown
    const auto rowOf = [list](const QString& code) {
      int row = 0;
      while (row < list->model()->rowCount() && !drive::rowText(list, row).contains(code)) ++row;
      return row;
    };
    ASSERT_LT(rowOf(place.accounts.front().code), list->model()->rowCount());
    list->scrollTo(list->model()->index(rowOf(place.accounts.front().code), 0), QAbstractItemView::PositionAtCenter);
    screen::savePicture(list->window(), place.picture);
    const QFontMetrics fm(list->font());
    QStringList titles;
    for (const Sub& a : place.accounts) {
      const int row = rowOf(a.code);
      ASSERT_LT(row, list->model()->rowCount()) << a.code.toStdString();
      const QString text = drive::rowText(list, row);
      EXPECT_TRUE(text.endsWith(QStringLiteral("-") + a.name)) << text.toStdString();
      EXPECT_LT(fm.horizontalAdvance(text), list->viewport()->width()) << text.toStdString();
      titles << text.mid(text.indexOf(a.code) + a.code.size());
    }
    titles.removeDuplicates();
    EXPECT_EQ(titles.size(), qsizetype(place.accounts.size())) << titles.join(" | ").toStdString();
    place.leave();
  }
}

// On the printed voucher the second text line of each sub-account's row ends with its whole own name, inside the
// account's column and not below the smallest print size.
TEST_F(AccountRowsTest, ThePrintedVoucherEndsEachSubAccountsLineWithItsOwnName) {
  int k = 1;
  for (const Sub& a : Level3) {
    VoucherLineRecord r;
    r.VoucherDay = 15;
    r.VoucherMonth = 5;
    r.VoucherNumber = 7;
    r.Summary = QStringLiteral("发放津贴补贴");
    r.AccountCode = a.code;
    r.Debit = k == 1 ? 300 : 0;
    r.Credit = k == 1 ? 0 : 150;
    r.SubLedgerCode = r.SubLedgerName = r.SubLedgerKind = QString();
    r.Cashier = r.Supervisor = r.Auditor = r.Preparer = QString();
    writeRecord(PZ_FILE, k++, r);
  }
  G().VoucherLineCount = k;
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& p) { p.PeriodVoucherCount = k; });
  run("cd21");
  VoucherWindow& w = vorn4();
  drive::pickRow(w.Li1, 0);
  ASSERT_EQ(w.ChangeMode, -1);
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w.dy1);
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  const RecordedPage& page = rec->page(0);
  QStringList lines;
  for (const Sub& a : Level3) {
    const RecordedText* line = page.findContaining(QStringLiteral("-") + a.name);
    ASSERT_NE(line, nullptr) << a.name.toStdString();
    EXPECT_TRUE(line->text.endsWith(QStringLiteral("-") + a.name)) << line->text.toStdString();
    EXPECT_GE(line->fontSize, SmallestPrintPoints);
    const double right = line->x + PrintDevice::widthOf(line->text, line->fontSize);
    EXPECT_LE(right, 6100 - ClearOfRule) << line->text.toStdString();  // the rule after the account's column
    lines << line->text;
  }
  lines.removeDuplicates();
  EXPECT_EQ(lines.size(), 3);
  EXPECT_TRUE(readingFaults(*rec).isEmpty()) << readingFaults(*rec).join('\n').toStdString();
}

}  // namespace
