// The chart window driven through its controls as a user would, then the files checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <set>

#include "accounts/chart_window.h"
#include "common/numbers.h"
#include "chart_fixture.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/io_faults.h"
#include "support/data_folder.h"
#include "support/faulty_disk.h"
#include "support/pdf_reader.h"
#include "support/recorded_print.h"
#include "support/screen_checks.h"

namespace {

class ChartWindowTest : public ChartTest {
 protected:
  ChartWindow& w() { return vorn3(); }
  int rowOf(const QString& code) {
    for (int r = 1; r < w().ChartListCount; ++r)
      if (w().rowCode(r) == code) return r - 1;
    ADD_FAILURE() << "no row for " << code.toStdString();
    return -1;
  }
  void pick(const QString& code) { drive::pickRow(w().Li1, rowOf(code)); }
  // Types a code and a name and saves them (mode 11).
  void add(const QString& code, const QString& name) {
    drive::setText(w().wb2, code);
    drive::enter(w().wb2);
    drive::setText(w().wb1, name);
    drive::enter(w().wb1);
    drive::click(w().an1);
  }
  // Types an amount into a box and leaves it by clicking the save button.
  void save(QLineEdit* box, const QString& amount) {
    drive::setText(box, amount);
    drive::click(w().an1);
  }
};

TEST_F(ChartWindowTest, AddingASubAccountPutsItUnderItsParentAndBlocksTheReversal) {
  setChart({{"101", QStringLiteral("现金")}, {"103", QStringLiteral("专用")}, {"104", QStringLiteral("其他")}});
  run("cd11");
  EXPECT_EQ(w().bq9->text(), QStringLiteral("点击列表账户可以修改或删除："));
  EXPECT_TRUE(w().an4->isVisible() && w().dy1->isVisible());
  EXPECT_FALSE(w().wb3->isVisible() || w().dx1->isVisible());
  add("10301", QStringLiteral("子目"));
  EXPECT_EQ(codes(), QStringList({"101", "103", "10301", "104"}));
  EXPECT_EQ(zh(3).AccountName.trimmed(), QStringLiteral("子目"));
  EXPECT_EQ(zh(3).JournalFlag, QStringLiteral(" "));
  EXPECT_EQ(G().AccountCount, 5);
  EXPECT_EQ(lbfs(1).PeriodAccountCount, 5);
  EXPECT_EQ(lbfs(1).ReverseBlocked, -1);
  EXPECT_EQ(rows(w().Li1),
            QStringList({QStringLiteral("101     现金"), QStringLiteral("103     专用"), QStringLiteral("10301   专用-子目"),
                         QStringLiteral("104     其他")}));
  add("1030101", QStringLiteral("三级"));
  EXPECT_EQ(rows(w().Li1).at(3), QStringLiteral("1030101 专用-子目-三级"));

  // Renaming keeps everything else and does not touch the reversal mark.
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& p) { p.ReverseBlocked = 0; });
  const QByteArray before = zh(2).raw;
  pick("103");
  EXPECT_EQ(w().wb2->text(), QStringLiteral("103"));
  drive::setText(w().wb1, QStringLiteral("改名"));
  drive::click(w().an1);
  EXPECT_EQ(zh(2).AccountName.trimmed(), QStringLiteral("改名"));
  EXPECT_EQ(zh(2).raw.mid(30), before.mid(30));
  EXPECT_EQ(lbfs(1).ReverseBlocked, 0);
  EXPECT_EQ(rows(w().Li1).at(2), QStringLiteral("10301   改名-子目"));
}

// A chart that an addition cut short in an earlier build left out of code order (the new account last) is wholly
// in code order again after the next addition, wherever the accounts out of place lie.
TEST_F(ChartWindowTest, AnAdditionPutsTheWholeChartInCodeOrder) {
  const struct {
    std::vector<Acc> chart;
    const char* added;
    QStringList codes;
  } cases[] = {
      {{{"101", "A"}, {"520", "B"}, {"125", "C"}}, "126", {"101", "125", "126", "520"}},
      {{{"520", "B"}, {"125", "C"}, {"103", "D"}}, "101", {"101", "103", "125", "520"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    setChart(c.chart);
    run("cd11");
    add(QString::fromLatin1(c.added), QStringLiteral("新"));
    EXPECT_EQ(codes(), c.codes);
    drive::click(w().an3);
  }
}

// Enter moves from box to box and on to the button, and Enter on the button presses it.
TEST_F(ChartWindowTest, TheKeyboardAloneSavesAndDeletes) {
  setChart({{"101", "A"}, {"103", "B"}});
  run("cd11");
  drive::setText(w().wb2, "104");
  drive::enter(w().wb2);
  drive::setText(w().wb1, "C");
  drive::enter(w().wb1);
  ASSERT_EQ(QApplication::focusWidget(), w().an1);
  drive::enter(w().an1);
  EXPECT_EQ(codes(), QStringList({"101", "103", "104"}));
  pick("104");
  ASSERT_EQ(QApplication::focusWidget(), w().an4);
  dialogs->expectAsk("确实要删除吗？", Answer::Yes);
  drive::enter(w().an4);
  EXPECT_EQ(codes(), QStringList({"101", "103"}));
  drive::click(w().an3);

  run("cd13");
  pick("103");
  drive::setText(w().wb5, "7");
  drive::enter(w().wb5);
  drive::setText(w().wb6, "2");
  drive::enter(w().wb6);
  ASSERT_EQ(QApplication::focusWidget(), w().an1);
  drive::enter(w().an1);
  EXPECT_EQ(zh(2).CumulativeDebit, 7);
  EXPECT_EQ(zh(2).CumulativeCredit, 2);
}

TEST_F(ChartWindowTest, AdditionsThatBreakTheCodeRulesAreRefusedInTheLabel) {
  const struct {
    const char* code;
    Acc parent;  // account 103
    const char* message;
    bool refusedAtCode;  // the message comes when the code box is left
  } cases[] = {
      {"10301", {"103", "P", 0.01}, "   上级账户已使用,不能建此下级账户。", false},
      {"10301", {"103", "P", 0, 0, 0, 0, 0, 0.01}, "   上级账户已使用,不能建此下级账户。", false},
      {"10301", {"103", "P", 0, 0, 0, 0, 0, 0, " ", " ", 9}, "", false},  // a closing amount alone is no use
      {"1030101", {"103", "P"}, "   上级账户未创建", false},
      {"1030", {"103", "P"}, "   编码位数错", true},
      {"103", {"103", "P"}, "   已有相同编码", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    setChart({{"101", "A"}, c.parent});
    run("cd11");
    drive::setText(w().wb2, c.code);
    drive::enter(w().wb2);
    if (c.refusedAtCode) {
      EXPECT_EQ(w().bq5->text(), QString::fromUtf8(c.message));
      EXPECT_EQ(w().wb2->text(), QString());
      EXPECT_EQ(QApplication::focusWidget(), w().wb2);
    }
    drive::setText(w().wb1, "N");
    drive::click(w().an1);
    if (!c.refusedAtCode) {
      EXPECT_EQ(w().bq5->text().trimmed(), QString::fromUtf8(c.message).trimmed());
    }
    const bool created = QString::fromUtf8(c.message).isEmpty();
    EXPECT_EQ(G().AccountCount, created ? 4 : 3);
    EXPECT_EQ(lbfs(1).ReverseBlocked, created ? -1 : 0);
    drive::click(w().an3);
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& p) { p.ReverseBlocked = 0; });
  }
}

TEST_F(ChartWindowTest, DeletingAnAccountTakesItsSubAccountsWhenNoneIsUsed) {
  setChart({{"101", "A"}, {"103", "B"}, {"10301", "C"}, {"1030101", "D"}, {"104", "E"}, {"105", "F", 0, 0, 0, 0, 0, 0}});
  run("cd11");
  pick("103");
  dialogs->expectAsk("确实要删除吗？", Answer::Yes);
  drive::click(w().an4);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("警示：若是上级账户同时删除所属明细账户"));
  EXPECT_EQ(dialogs->lastDefault, Answer::No);
  EXPECT_EQ(G().AccountCount, 4);
  EXPECT_EQ(lbfs(1).PeriodAccountCount, 4);
  EXPECT_EQ(codes(), QStringList({"101", "104", "105"}));
  EXPECT_EQ(rows(w().Li1).size(), 3);
  EXPECT_EQ(zh(4).AccountCode.trimmed(), QString());

  // A parent whose sub-accounts' balances cancel out in it keeps them.
  setChart({{"101", "A"}, {"103", "B"}, {"10301", "C", 100}, {"10302", "D", 0, 100}});
  drive::click(w().an3);
  run("cd11");
  pick("103");
  drive::click(w().an4);  // no question
  EXPECT_EQ(w().bq5->text(), QStringLiteral("  已使用或余额不为零，年内不可删除。"));
  EXPECT_EQ(G().AccountCount, 5);

  // Answered No: nothing changes.
  pick("101");
  dialogs->expectAsk("确实要删除吗？", Answer::No);
  drive::click(w().an4);
  EXPECT_EQ(codes(), QStringList({"101", "103", "10301", "10302"}));
}

TEST_F(ChartWindowTest, BalancesAreEnteredOnLeavesAndRolledUpWhenTheWindowIsLeft) {
  setChart({{"101", "A"},
            {"10101", "B", 999},  // typed on a parent: replaced by the roll-up
            {"1010101", "C", 0, 0, 0, 0, 0, 0, "z"},
            {"1010102", "D", 0, 0, 0, 0, 0, 0, "x", "R"},
            {"10102", "E"},
            {"102", "F"}});
  run("cd13");
  EXPECT_EQ(w().bq9->text(), QStringLiteral("点击列表账户初始化余额与发生额："));
  EXPECT_TRUE(w().wb3->isVisible() && w().wb4->isVisible() && w().wb5->isVisible() && w().wb6->isVisible());
  EXPECT_EQ(rows(w().Li1), QStringList({QStringLiteral("1010101 A-B-C"), QStringLiteral("1010102 A-B-D"),
                                        QStringLiteral("10102   A-E"), QStringLiteral("102     F")}));

  pick("1010101");
  EXPECT_EQ(QApplication::focusWidget(), w().wb3);
  drive::setText(w().wb4, "300");
  drive::enter(w().wb4);  // on to the accumulated amounts
  drive::setText(w().wb3, "500");  // the debit clears the credit
  drive::setText(w().wb5, "12.125");
  drive::click(w().an1);
  EXPECT_EQ(zh(3).OpeningDebit, 500);
  EXPECT_EQ(zh(3).OpeningCredit, 0);
  EXPECT_EQ(zh(3).CumulativeDebit, 12.13);

  pick("1010102");
  save(w().wb4, "200");
  pick("10102");
  drive::setText(w().wb3, "-50");  // an opening amount takes no sign: refused as it is typed
  EXPECT_EQ(w().wb3->text(), QString());
  EXPECT_EQ(screen::noticeOf(&w()), QStringLiteral("此栏取0至99,999,999,999.99，所输入的数未取"));
  drive::setText(w().wb6, "1,200");  // a figure with its separator, shown as kept
  drive::enter(w().wb6);
  EXPECT_EQ(w().wb6->text(), QStringLiteral("1200"));
  drive::click(w().an1);
  EXPECT_EQ(zh(5).OpeningDebit, 0);
  EXPECT_EQ(zh(5).CumulativeCredit, 1200);

  // A save by a click that took no focus still takes the box typed into.
  pick("10102");
  drive::setText(w().wb5, "8");
  w().an1->click();
  EXPECT_EQ(zh(5).CumulativeDebit, 8);

  // Amounts typed for one account never reach another picked after it.
  pick("102");
  drive::setText(w().wb3, "77");
  pick("1010101");
  EXPECT_EQ(w().wb3->text(), QStringLiteral("500"));
  EXPECT_EQ(w().wb5->text(), QStringLiteral("12.13"));
  EXPECT_EQ(w().wb4->text(), QString());
  drive::click(w().an1);
  EXPECT_EQ(zh(6).OpeningDebit, 0);
  EXPECT_EQ(zh(3).OpeningDebit, 500);

  drive::click(w().an3);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(zh(2).OpeningDebit, 300);
  EXPECT_EQ(zh(2).OpeningCredit, 0);
  EXPECT_EQ(zh(2).ClosingDebit, 300);
  EXPECT_EQ(zh(2).CumulativeDebit, 12.13);
  EXPECT_EQ(zh(1).OpeningDebit, 300);
  EXPECT_EQ(zh(4).ClosingCredit, 200);
  // No working mark is left and every flag is where it was.
  const QByteArray file = dataFile("ZH2008.5");
  for (int k = 0; k < G().AccountCount - 1; ++k) EXPECT_NE(file.at(k * 98 + 97), 'Q') << k + 1;
  EXPECT_EQ(zh(3).ManagedFlag, QStringLiteral("z"));
  EXPECT_EQ(zh(4).ManagedFlag, QStringLiteral("x"));
  EXPECT_EQ(zh(4).JournalFlag, QStringLiteral("R"));

  // Leaving without a save writes nothing.
  const QByteArray rolled = dataFile("ZH2008.5");
  run("cd13");
  pick("102");
  drive::click(w().an3);
  EXPECT_EQ(dataFile("ZH2008.5"), rolled);
}

// Opening balances of the widest the books keep, as the month closes carry them on and the ledgers print them, typed
// key by key: an account's and a unit's, each kept whole after Enter and when shown again; a figure more is refused
// whole with the warning and a notice.
TEST_F(ChartWindowTest, TheWidestOpeningBalancesAreKeptWholeAndOneFigureMoreIsRefused) {
  setChart({{"101", "A"}, {"102", "F", 0, 0, 0, 0, 0, 0, "x"}});
  run("cd13");
  pick("101");
  screen::expectTakes(w().wb3, "99999999999.99", screen::Limit::Figures);
  drive::setText(w().wb3, "99999999999.99");
  drive::enter(w().wb3);
  EXPECT_EQ(w().wb3->text(), QStringLiteral("99999999999.99"));
  drive::click(w().an1);
  pick("102");
  pick("101");
  EXPECT_EQ(w().wb3->text(), QStringLiteral("99999999999.99"));
  EXPECT_EQ(zh(1).OpeningDebit, 99999999999.99);
  drive::click(w().an3);

  run("cd142");
  const struct {
    const char* code;
    QString balance;
    bool widest;
  } units[] = {{"1", "-99999999999.99", true}, {"2", "-99999999.99", false}};
  for (int r = 1; r <= 2; ++r) {
    drive::setText(w().we1[size_t(r)], units[r - 1].code);
    drive::enter(w().we1[size_t(r)]);
    QLineEdit* balance = w().we3[size_t(r)];
    if (units[r - 1].widest)
      screen::expectTakes(balance, units[r - 1].balance, screen::Limit::Figures);
    else
      drive::setText(balance, units[r - 1].balance);
    drive::enter(balance);
    EXPECT_EQ(balance->text(), units[r - 1].balance);
  }
  drive::click(w().an5);
  run("cd142");
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(w().we3[size_t(r)]->text(), units[r - 1].balance);
    EXPECT_EQ(hg(r).PartyOpeningBalance, Val(units[r - 1].balance));
  }
}

TEST_F(ChartWindowTest, LaterMonthsOfferOnlyTheAmountsTheyMayChange) {
  const struct {
    int periodIndex, month;
    bool openingBoxes, cumulativeBoxes;
  } cases[] = {
      {1, 1, true, false},  // the start month is a January: no accumulated amounts
      {2, 5, false, true},  // a later month of a start year that began in April
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    setChart({{"101", "A", 10, 0, 0, 0, 20, 0}, {"102", "B"}});
    G().PeriodIndex = c.periodIndex;
    G().CurrentMonth = c.month;
    run("cd13");
    ASSERT_EQ(visibleWindow(), &w());
    EXPECT_EQ(w().wb3->isVisible(), c.openingBoxes);
    EXPECT_EQ(w().wb5->isVisible(), c.cumulativeBoxes);
    pick("101");
    EXPECT_EQ(QApplication::focusWidget(), c.openingBoxes ? w().wb3 : w().wb5);
    EXPECT_EQ(w().wb3->text(), QStringLiteral("10"));
    EXPECT_EQ(w().wb5->text(), QStringLiteral("20"));
    QLineEdit* box = c.openingBoxes ? w().wb3 : w().wb5;
    drive::setText(box, "99");
    drive::click(w().an1);
    EXPECT_EQ(zh(1).OpeningDebit, c.openingBoxes ? 99 : 10);
    EXPECT_EQ(zh(1).CumulativeDebit, c.cumulativeBoxes ? 99 : 20);
    drive::click(w().an3);
  }
}

TEST_F(ChartWindowTest, ManagedAndJournalFlagsAreSetFromTheBoxes) {
  setChart({{"101", QStringLiteral("现金"), 0, 0, 0, 0, 0, 0, " ", "R"},
            {"102", QStringLiteral("银行"), 0, 0, 0, 0, 0, 0, "x"},
            {"10201", "B1"},
            {"1020101", "B11"},
            {"10202", "B2"},
            {"103", "C"}});
  run("cd141");
  EXPECT_TRUE(w().dx1->isVisible() && w().dx2->isVisible() && w().df4->isVisible());
  EXPECT_EQ(rows(w().Li1).at(1), QStringLiteral("●102     银行"));
  EXPECT_EQ(rows(w().Li1).at(5), QStringLiteral("  103     C"));
  pick("102");
  EXPECT_TRUE(w().dx1->isChecked());
  drive::click(w().dx2);
  EXPECT_TRUE(w().dx2->isChecked());
  EXPECT_FALSE(w().dx1->isChecked());
  drive::click(w().an1);
  EXPECT_EQ(zh(2).ManagedFlag, QStringLiteral("z"));
  EXPECT_EQ(rows(w().Li1).at(1), QStringLiteral("★102     银行"));
  pick("102");
  drive::click(w().dx2);  // unticked: the flag is cleared
  drive::click(w().an1);
  EXPECT_EQ(zh(2).ManagedFlag, QStringLiteral(" "));
  EXPECT_EQ(rows(w().Li1).at(1), QStringLiteral("  102     银行"));
  drive::click(w().an3);
  EXPECT_FALSE(vorn3().isVisible());

  run("cd17");
  EXPECT_FALSE(w().dx2->isVisible());
  // Level-1 and level-2 accounts without sub-accounts only.
  EXPECT_EQ(rows(w().Li1), QStringList({QStringLiteral("■101   现金"), QStringLiteral("  10202 银行-B2"),
                                        QStringLiteral("  103   C")}));
  pick("10202");
  EXPECT_FALSE(w().dx1->isChecked());
  drive::click(w().dx1);
  drive::click(w().an1);
  EXPECT_EQ(zh(5).JournalFlag, QStringLiteral("R"));
  EXPECT_EQ(rows(w().Li1).at(1), QStringLiteral("■10202 银行-B2"));
}

TEST_F(ChartWindowTest, UnitsAreSortedByCodeWhenTheGridIsLeft) {
  updateRecord<UnitItemRecord>(HG_FILE, 1, [](UnitItemRecord& r) { r.ItemCode = "I1"; });
  run("cd142");
  ChartWindow& c = w();
  EXPECT_EQ(c.wf13->text(), QStringLiteral("应收应付类管理单位设置"));
  drive::setText(c.we1[1], "2");
  drive::enter(c.we1[1]);
  drive::setText(c.we2[1], QStringLiteral("甲单位"));
  drive::enter(c.we2[1]);
  drive::setText(c.we3[1], "-300");
  drive::enter(c.we3[1]);
  EXPECT_EQ(c.wf8->text(), QStringLiteral("      -300.00"));
  drive::setText(c.we1[2], "10");
  drive::enter(c.we1[2]);
  drive::setText(c.we1[3], "10");  // a duplicate code keeps the box's own code
  drive::enter(c.we1[3]);
  EXPECT_EQ(c.wf12->text(), QStringLiteral("    已有相同编码"));
  EXPECT_EQ(c.we1[3]->text(), QString());
  drive::setText(c.we1[3], "1");
  drive::enter(c.we1[3]);
  EXPECT_EQ(c.GridEntryCount, 4);
  drive::click(c.an5);
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(hg(1).PartyCode, QStringLiteral("1   "));
  EXPECT_EQ(hg(2).PartyCode, QStringLiteral("10  "));
  EXPECT_EQ(hg(3).PartyCode, QStringLiteral("2   "));
  EXPECT_EQ(hg(3).PartyName.trimmed(), QStringLiteral("甲单位"));
  EXPECT_EQ(hg(3).PartyOpeningBalance, -300);
  EXPECT_EQ(hg(1).PartyCount, 4);
  EXPECT_EQ(G().ManagedUnitCount, 4);
  EXPECT_EQ(hg(1).ItemCode, QStringLiteral("I1  "));

  // Emptying a code removes its unit; a long name shown cut is written back whole.
  const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX");
  updateRecord<UnitItemRecord>(HG_FILE, 1, [&](UnitItemRecord& r) { r.PartyName = longName; });
  run("cd142");
  EXPECT_EQ(c.we2[1]->text(), longName.left(16));
  EXPECT_EQ(c.we3[3]->text(), QStringLiteral("-300"));
  drive::focus(c.we2[1]);
  drive::enter(c.we2[1]);  // leaving the name column stores its ten boxes
  drive::setText(c.we1[3], "");
  drive::enter(c.we1[3]);
  EXPECT_EQ(c.wf8->text(), QStringLiteral("         0.00"));
  drive::click(c.an5);
  EXPECT_EQ(hg(1).PartyName.trimmed(), longName);
  EXPECT_EQ(hg(1).PartyCount, 3);
  // The record past the new count keeps the old unit, which is not read again, and its item.
  EXPECT_EQ(hg(3).PartyCode, QStringLiteral("2   "));
  EXPECT_EQ(hg(3).PartyOpeningBalance, -300);
  EXPECT_EQ(G().ManagedUnitCount, 3);
  run("cd142");
  EXPECT_EQ(c.we1[3]->text(), QString());
  EXPECT_EQ(c.we2[3]->text(), QString());

  // The next unit is written over it, whole.
  drive::setText(c.we1[3], "3");
  drive::enter(c.we1[3]);
  drive::click(c.an5);
  EXPECT_EQ(hg(1).PartyCount, 4);
  EXPECT_EQ(hg(3).PartyCode, QStringLiteral("3   "));
  EXPECT_EQ(hg(3).PartyName.trimmed(), QString());
  EXPECT_EQ(hg(3).PartyOpeningBalance, 0);
}

// Leaving the grid writes back only what was changed: a record with bytes that are no valid GBK and fields never
// written keeps its bytes exactly, in both lists.
TEST_F(ChartWindowTest, LeavingTheGridKeepsUntouchedRecordsByteForByte) {
  QByteArray first(UnitItemRecord::Length, '\0');  // unit 1 and item 1, only their codes and names written
  first.replace(0, 4, "U1  ");
  first.replace(4, 4, "\xff\xff\x81\x20");
  first.replace(154, 4, "I1  ");
  first.replace(158, 3, "\x80\xfe\xff");
  codec::setInt(first, UnitItemRecord::At::PartyCount, 3);
  codec::setInt(first, UnitItemRecord::At::ItemCount, 2);
  QByteArray second(UnitItemRecord::Length, ' ');
  second.replace(0, 4, "U2  ");
  codec::setDouble(second, UnitItemRecord::At::PartyOpeningBalance, 12.5);
  files().file(HG_FILE).writeRange(1, first + second);
  files().file(HG_FILE).flush();
  G().ManagedUnitCount = 3;
  G().ManagedItemCount = 2;
  const QByteArray before = first + second;

  for (const char* command : {"cd142", "cd143"}) {
    SCOPED_TRACE(command);
    run(command);
    drive::focus(w().we2[1]);
    drive::enter(w().we2[1]);  // a name column left untouched
    drive::click(w().an5);
    EXPECT_EQ(visibleWindow(), &vorn2());
    EXPECT_EQ(files().file(HG_FILE).readRange(1, 2), before);
  }

  // A changed entry writes its own field, and only that.
  run("cd142");
  drive::setText(w().we3[2], "20");
  drive::enter(w().we3[2]);
  drive::click(w().an5);
  QByteArray changed = before;
  codec::setDouble(changed, UnitItemRecord::Length + UnitItemRecord::At::PartyOpeningBalance, 20);
  EXPECT_EQ(files().file(HG_FILE).readRange(1, 2), changed);

  // A units file that cannot be opened: the grid is not shown, and the main window says why.
  files().close(HG_FILE);
  fs::deleteFile(G().HgPath);
  ASSERT_TRUE(QDir().mkdir(G().HgPath));
  files().open(HG_FILE, G().HgPath, UnitItemRecord::Length);
  run("cd142");
  EXPECT_EQ(visibleWindow(), &vorn2());
  EXPECT_EQ(vorn2().bq4->text(), QStringLiteral("文件不能打开：HG2008.5，本次操作未完成。"));
}

// A new unit or item typed with its code alone is written with blanks in every text field left empty (the
// record's other list keeps its bytes).
TEST_F(ChartWindowTest, NewEntriesHaveBlanksInTheFieldsLeftEmpty) {
  using At = UnitItemRecord::At;
  run("cd142");
  drive::setText(w().we1[1], "U9");
  drive::enter(w().we1[1]);
  drive::click(w().an5);
  QByteArray record = files().file(HG_FILE).readRange(1, 1);
  EXPECT_EQ(record.mid(At::PartyCode, 4), QByteArray("U9  "));
  for (auto [at, width] : {std::pair{At::PartyName, 32}, {At::PartyAddress, 30}, {At::PartyBank, 28},
                           {At::PartyBankAccount, 18}})
    EXPECT_EQ(record.mid(at, width), QByteArray(width, ' ')) << at;
  EXPECT_EQ(record.mid(At::ItemCode, 4), QByteArray(4, '\0')) << "the items' half is not touched";

  run("cd143");
  drive::setText(w().we1[1], "I9");
  drive::enter(w().we1[1]);
  drive::click(w().an5);
  const QByteArray withItem = files().file(HG_FILE).readRange(1, 1);
  EXPECT_EQ(withItem.mid(At::ItemCode, 4), QByteArray("I9  "));
  for (auto [at, width] : {std::pair{At::ItemName, 16}, {At::ItemAccountCode, 18}})
    EXPECT_EQ(withItem.mid(at, width), QByteArray(width, ' ')) << at;
  EXPECT_EQ(withItem.left(At::PartyCount), record.left(At::PartyCount)) << "the unit kept";
}

TEST_F(ChartWindowTest, ItemsNameAnExpenseManagedLeafAccount) {
  run("cd143");  // the standard chart: 503, 504, 505 and 509 are "z" accounts, 106 an "x" account
  ChartWindow& c = w();
  EXPECT_TRUE(c.Li4->isVisible());
  EXPECT_EQ(rows(c.Li4).first(), QStringLiteral("503 专款支出"));
  drive::setText(c.we4[1], "106");
  drive::enter(c.we4[1]);
  EXPECT_EQ(c.wf12->text(), QStringLiteral("    无此管理账户"));
  EXPECT_EQ(c.we4[1]->text(), QString());
  drive::setText(c.we4[1], "504");
  drive::enter(c.we4[1]);
  EXPECT_EQ(c.we5[1]->text(), QStringLiteral("事业支出"));
  drive::setText(c.we1[1], "01");
  drive::enter(c.we1[1]);
  drive::setText(c.we2[1], QStringLiteral("差旅费"));
  drive::enter(c.we2[1]);
  drive::click(c.an5);
  EXPECT_EQ(hg(1).ItemCode, QStringLiteral("01  "));
  EXPECT_EQ(hg(1).ItemName.trimmed(), QStringLiteral("差旅费"));
  EXPECT_EQ(hg(1).ItemAccountCode.trimmed(), QStringLiteral("504"));
  EXPECT_EQ(hg(1).ItemCount, 2);
  EXPECT_FALSE(c.Li4->isVisible());
}

TEST_F(ChartWindowTest, ThePrintedChartReadsDownwardsInThreeColumns) {
  std::vector<Acc> chart;
  for (int i = 1; i <= 8; ++i) chart.push_back({QString::number(100 + i), QStringLiteral("科目%1").arg(i)});
  setChart(chart);
  run("cd11");
  dialogs->expectAsk("确实要打印吗？", Answer::No);
  drive::click(w().dy1);
  EXPECT_EQ(lastRecording(), nullptr);

  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w().dy1);
  EXPECT_EQ(dialogs->lastTitle, QStringLiteral("科目表"));
  const PrintRecording* rec = lastRecording();
  ASSERT_NE(rec, nullptr);
  ASSERT_TRUE(rec->ended);
  ASSERT_EQ(rec->pageCount(), 1);
  const RecordedText* title = rec->findText(QStringLiteral("会计科目表"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->fontSize, 16);
  auto at = [&](int i) { return rec->findText(QString::number(100 + i)); };
  const int rowsOf[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 0}};
  for (const auto& row : rowsOf) {
    for (int col = 0; col < 3 && row[col] != 0; ++col) {
      const RecordedText* t = at(row[col]);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->y, at(row[0])->y) << row[col];
      EXPECT_EQ(t->x, col * 40 * 90) << row[col];
      EXPECT_FALSE(t->bold);
    }
  }
  EXPECT_LT(at(1)->y, at(2)->y);
  EXPECT_LT(at(2)->y, at(3)->y);
  EXPECT_EQ(rec->findText(QStringLiteral("科目1"))->x, 9 * 90);
  const RecordedText* units = rec->findText(QStringLiteral("应收应付类管理单位:"));
  const RecordedText* items = rec->findText(QStringLiteral("费用损益类管理项目:"));
  ASSERT_TRUE(units && items);
  EXPECT_GT(units->y, at(3)->y);
  EXPECT_GT(items->y, units->y);
}

TEST_F(ChartWindowTest, OnPaperTheChartReadsAsPrintedClearOfThePaperEdge) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists; nothing is sent to it";
  run("cd11");  // the default chart
  useRealPrinter();
  dialogs->expectAsk("确实要打印吗？", Answer::Yes);
  drive::click(w().dy1);
  ASSERT_TRUE(QFile::exists(QStringLiteral("科目表-1.pdf")));
  bool told = false;  // the window says where the printout went
  for (QLabel* l : w().findChildren<QLabel*>())
    told = told || (l->isVisible() && l->text().contains(QStringLiteral("科目表-1.pdf")));
  EXPECT_TRUE(told);
  const QString text = pdfText(QStringLiteral("科目表-1.pdf"));
  for (const char* s : {"会计科目表", "现金", "101", "银行存款", "事业收入"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

  // The first column, printed at x 0, starts a quarter inch in; the paper's edge stays blank.
  const std::vector<PdfWord> words = pdfWords(QStringLiteral("科目表-1.pdf"));
  const PdfWord* first = findWord(words, QStringLiteral("101"));
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->xMin, twipsOnPaper(0), 0.5);
  const QImage page = pdfPage(QStringLiteral("科目表-1.pdf"), 0, 72);
  ASSERT_FALSE(page.isNull());
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(qGray(page.pixel(x, y)), 255) << x << "," << y;
}

TEST_F(ChartWindowTest, NamesStartInOneColumnWhateverTheMarkAndTheCode) {
  setChart({{"101", QStringLiteral("现金"), 0, 0, 0, 0, 0, 0, QStringLiteral("z")},
            {"10101", QStringLiteral("人民币")},
            {"1010101", QStringLiteral("库存")},
            {"102", QStringLiteral("银行存款"), 0, 0, 0, 0, 0, 0, QStringLiteral("x")}});
  run("cd141");
  ASSERT_EQ(w().Li1->count(), 4);
  EXPECT_TRUE(drive::rowText(w().Li1, 0).startsWith(QStringLiteral("★101")));
  // The pixel where each name starts, in the list's own font as the list draws it.
  const QFontMetricsF fm(w().Li1->font(), w().Li1);
  auto nameStart = [&](int row) {
    const QString t = drive::rowText(w().Li1, row);
    return fm.horizontalAdvance(t.left(t.indexOf(QRegularExpression(QStringLiteral("[^ ★●0-9]")))));
  };
  for (int row = 1; row < 4; ++row) EXPECT_EQ(nameStart(row), nameStart(0)) << row;
  EXPECT_EQ(nameStart(0), 10 * fm.horizontalAdvance(QLatin1Char('0')));
}

TEST_F(ChartWindowTest, GridHeadersShowTheirWholeText) {
  for (const char* command : {"cd142", "cd143"}) {
    run(command);
    for (QLabel* header : {w().wf1, w().wf2, w().wf3, w().wf4, w().wf5, w().wf6})
      EXPECT_LE(header->fontMetrics().horizontalAdvance(header->text()), header->width())
          << command << " " << header->objectName().toStdString() << " " << header->text().toStdString();
    drive::click(w().an5);
  }
}

TEST_F(ChartWindowTest, FullTablesRefuseOneMoreEntry) {
  // 18 level-1 accounts with 99 sub-accounts each: 1800 accounts.
  std::vector<AccountRecord> chart;
  for (int p = 100; p < 118; ++p) {
    chart.push_back(account({QString::number(p), "P"}));
    for (int s = 1; s <= 99; ++s) chart.push_back(account({QStringLiteral("%1%2").arg(p).arg(s, 2, 10, QChar('0')), "S"}));
  }
  QByteArray bytes;
  for (const AccountRecord& r : chart) bytes += r.encode();
  files().file(ZH_FILE).writeRange(1, bytes);
  setAccountCount(1801);
  run("cd11");
  add("999", "X");
  EXPECT_EQ(w().bq5->text(), QStringLiteral("   账户已达1800个,不能再增加。"));
  EXPECT_EQ(G().AccountCount, 1801);
  drive::click(w().an3);

  // 599 units: the blank entry row takes no code.
  QByteArray units;
  for (int i = 1; i <= 599; ++i) {
    UnitItemRecord r;
    r.PartyCode = QString::number(i);
    r.PartyCount = i == 1 ? 600 : 0;
    units += r.encode();
  }
  files().file(HG_FILE).writeRange(1, units);
  G().ManagedUnitCount = 600;
  run("cd142");
  ASSERT_EQ(w().gd->maximum(), 600);
  drive::setText(w().we2[1], QStringLiteral("甲"));
  w().gd->setValue(600);  // scrolled by the wheel: the name typed is kept all the same
  EXPECT_EQ(w().we1[9]->text(), QStringLiteral("599"));
  drive::setText(w().we1[10], "A");
  drive::enter(w().we1[10]);
  EXPECT_EQ(w().wf12->text(), QStringLiteral("    管理单位已达599个,不能再增加。"));
  EXPECT_EQ(w().GridEntryCount, 600);
  drive::click(w().an5);
  EXPECT_EQ(hg(1).PartyCount, 600);
  EXPECT_EQ(hg(1).PartyName.trimmed(), QStringLiteral("甲"));
}

// A save of an opening balance writes the account and the parents whose sums it changes, and no other record; a
// parent keeps the bytes of its name, also bytes that are no valid GBK text with a rest never written.
TEST_F(ChartWindowTest, ASaveWritesOnlyTheAccountAndItsParents) {
  setChart({{"101", "A", 0, 0, 100, 0, 0, 0, " ", " ", 100},
            {"10101", "B", 0, 0, 100, 0, 0, 0, " ", " ", 100},
            {"1010101", "C", 0, 0, 100, 0, 0, 0, " ", " ", 100},
            {"1010102", "D"},
            {"10102", "E"},
            {"102", "F", 70, 0, 0, 0, 0, 0, " ", " ", 70}});
  const QByteArray oddName = QByteArray("\xff\xff\x81\x20", 4) + QByteArray(18, '\0');
  QByteArray parent = files().read(ZH_FILE, 2);
  parent.replace(AccountRecord::At::AccountName, 22, oddName);
  files().write(ZH_FILE, 2, parent);
  const QByteArray before = files().file(ZH_FILE).readRange(1, 6);
  run("cd13");
  pick("1010102");

  std::set<int> written;  // the records of ZH written to
  io_faults::install([&written](const io_faults::Request& r) -> long long {
    if (r.op == io_faults::Op::Write && r.path.endsWith(QStringLiteral("ZH2008.5")))
      for (long long k = r.offset / AccountRecord::Length; k * AccountRecord::Length < r.offset + r.bytes; ++k)
        written.insert(int(k) + 1);
    return r.op == io_faults::Op::Write ? r.bytes : 1;
  });
  save(w().wb3, "500");
  drive::click(w().an3);
  io_faults::clear();

  EXPECT_EQ(written, std::set<int>({1, 2, 4}));
  const QByteArray after = files().file(ZH_FILE).readRange(1, 6);
  for (int k : {3, 5, 6}) EXPECT_EQ(after.mid((k - 1) * 98, 98), before.mid((k - 1) * 98, 98)) << k;
  EXPECT_EQ(after.mid(98 + AccountRecord::At::AccountName, 22), oddName);
  EXPECT_EQ(zh(4).ClosingDebit, 500);
  for (int k : {1, 2}) {
    EXPECT_EQ(zh(k).OpeningDebit, 500) << k;
    EXPECT_EQ(zh(k).ClosingDebit, 600) << k;
  }
}

// Each save of an opening balance brings the month-end balances and the parents' sums with it: a kill at any disk
// operation of two saves and the leaving, or a full disk while leaving, and after the next start and a visit every
// account's month-end balance is its opening balance and month, and every parent holds the sum of its sub-accounts.
TEST_F(ChartWindowTest, OpeningsAndBalancesStayTogetherWhateverStopsTheSavesOrTheLeaving) {
  // As the posting of a voucher of 100 on 10102 left them.
  setChart({{"101", "A", 0, 0, 100, 0, 0, 0, " ", " ", 100},
            {"10101", "B"},
            {"10102", "C", 0, 0, 100, 0, 0, 0, " ", " ", 100},
            {"102", "D"}});
  drive::trigger(&vorn2(), "cd80");
  const DataFolder before = folderSnapshot();
  auto saves = [this] {
    pick("10101");
    save(w().wb3, "500");
    pick("102");
    save(w().wb4, "400");
  };
  auto net = [](double debit, double credit) { return ToCents(debit) - ToCents(credit); };
  auto expectTogether = [&](const char* stop) {
    SCOPED_TRACE(stop);
    files().closeAll();
    logIn();
    run("cd13");
    drive::click(w().an3);
    for (int k = 1; k <= 4; ++k) {
      const AccountRecord a = zh(k);
      EXPECT_EQ(net(a.ClosingDebit, a.ClosingCredit), net(a.OpeningDebit, a.OpeningCredit) + net(a.MonthDebit, a.MonthCredit))
          << a.AccountCode.toStdString();
    }
    EXPECT_EQ(net(zh(1).OpeningDebit, zh(1).OpeningCredit), net(zh(2).OpeningDebit, 0) + net(zh(3).OpeningDebit, 0));
    EXPECT_EQ(net(zh(1).MonthDebit, zh(1).MonthCredit), 10000) << "the parent's month is its sub-accounts'";
    files().closeAll();
  };

  logIn();
  run("cd13");
  int operations = 0;
  {
    DiskOperations count;
    saves();
    drive::click(w().an3);
    operations = count.count();
  }
  ASSERT_GT(operations, 4);
  EXPECT_EQ(zh(2).ClosingDebit, 500);
  EXPECT_EQ(zh(1).ClosingDebit, 600);
  EXPECT_EQ(zh(4).ClosingCredit, 400);
  expectTogether("whole");
  for (int dieAt = 1; dieAt <= operations; ++dieAt) {
    SCOPED_TRACE(dieAt);
    restoreFolder(before);
    logIn();
    run("cd13");
    ASSERT_TRUE(runStoppedAt(dieAt, [&] {
      saves();
      drive::click(w().an3);
    }));
    expectTogether("killed");
  }
  const int runs = runOnFullDisks(
      [&] {
        files().closeAll();
        restoreFolder(before);
        logIn();
        run("cd13");
        saves();
      },
      [this] { drive::click(w().an3); }, [&](const QString&, const QString&) { expectTogether("a full disk while leaving"); },
      Overwrites::NeedRoom);
  EXPECT_EQ(runs, 0) << "the leaving owes the books nothing, which a full disk could refuse";
}

}  // namespace
