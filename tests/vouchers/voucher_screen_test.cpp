// What the voucher window shows: the entry screen's named controls in their places, the longest names
// and the largest figures whole, the account's name and the unit's beside it clear of each other and of
// the "…" and the debit box; the close panel and the list of missing numbers likewise.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/main_window.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/screen_checks.h"
#include "support/window_driver.h"
#include "vouchers/category_window.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_window.h"

namespace {

const QString Name11(11, QChar(0x8D26));

// The entry screen; the rows' cells and "…" buttons of rows 1 and 5.
std::vector<screen::Place> entryPlaces() {
  std::vector<screen::Place> places = {
      {"Fm1", 0, 0, 12600, 6300},     {"La1", 300, 100, 5000, 300},   {"bq2", 300, 600, 600, 300},
      {"bq3", 1150, 560, 450, 330},   {"wb1", 1880, 560, 420, 330},   {"wb3", 6300, 560, 700, 330},
      {"gd", 10340, 1710, 240, 1760}, {"bq12", 7460, 3700, 1420, 300}, {"bq13", 8900, 3700, 1420, 300},
      {"bq24", 1300, 4050, 9000, 300}, {"wb40", 1380, 4440, 1250, 330}, {"wb41", 3180, 4440, 1000, 330},
      {"wb42", 4740, 4440, 1250, 330}, {"wb44", 6550, 4440, 1250, 330}, {"wb43", 8330, 4440, 500, 330},
      {"an1", 900, 4950, 1200, 420},  {"an2", 2300, 4950, 1200, 420}, {"an5", 3700, 4950, 1200, 420},
      {"dy1", 5100, 4950, 1800, 420}, {"an3", 7100, 4950, 1200, 420}, {"bq22", 900, 5550, 9400, 300},
      {"Li1", 10750, 1100, 1600, 4300}, {"bq4", 2800, 600, 840, 300},   {"wb2", 3650, 560, 700, 330},
      {"bq23", 4400, 100, 600, 300},   {"bk5", 4400, 400, 800, 900},
  };
  const int pickTop[] = {0, 1880, 2235, 2600, 2955, 3310};
  for (int r : {1, 5}) {
    const int top = pickTop[r] - 170;
    const auto row = [r](const char* stem) { return QString::fromLatin1(stem) + QString::number(r); };
    const auto element = [r](const char* stem) { return QStringLiteral("%1(%2)").arg(QLatin1String(stem)).arg(r); };
    places.insert(places.end(), {{row("wd3"), 3290, pickTop[r], 200, 160},
                                 {row("wb6"), 4500, pickTop[r], 180, 160},
                                 {row("wc9"), 7260, pickTop[r], 180, 160},
                                 {element("xh1"), 280, top + 20, 300, 300},
                                 {row("wd4"), 610, top, 2880, 330},
                                 {row("wb5"), 3500, top, 1180, 330},
                                 {element("wb8"), 4700, top, -1, 360},
                                 {row("wb9"), 6510, top, 930, 360},
                                 {element("wb6"), 7460, top, 1420, 330},
                                 {element("wb7"), 8900, top, 1420, 330}});
  }
  return places;
}

class VoucherScreenTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
    G().UnitName = QString(16, QChar(0x9F8D));
  }
  static QWidget* focused() { return QApplication::focusWidget(); }
  // A voucher of its 80 lines as the voucher window stores it, with the longest texts its fields hold and the
  // widest amount the boxes take on every line (`amount`, negative for a red-ink voucher), a debit and a credit
  // line in turn.
  static void storeWidestVoucher(int number, double amount = 999999999.99) {
    for (int line = 0; line < 80; ++line) {
      const int i = line % 2;
      VoucherLineRecord r;
      r.VoucherCategory = QString(3, QChar(0x8F6C));
      r.VoucherNumber = number;
      r.VoucherDay = 31;
      r.VoucherMonth = 5;
      r.Summary = QString(14, QChar(0x6458));
      r.AccountCode = i == 0 ? "1010101" : "10601";
      r.SubLedgerCode = i == 0 ? QString() : QStringLiteral("D001");
      r.SubLedgerName = i == 0 ? QString() : QString(8, QChar(0x9F8D));
      r.SubLedgerKind = i == 0 ? QStringLiteral(" ") : QStringLiteral("x");
      r.Debit = i == 0 ? amount : 0;
      r.Credit = i == 0 ? 0 : amount;
      r.Cashier = r.Supervisor = r.Preparer = QString(4, QChar(0x5F20));
      r.Auditor = QString(4, QChar(0x674E));
      r.Attachments = 999;
      const int k = G().VoucherLineCount;
      writeRecord(PZ_FILE, k, r);
      G().VoucherLineCount = k + 1;
    }
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& p) {
      p.PeriodVoucherCount = G().VoucherLineCount;
      p.VoucherCategoryName = QString(3, QChar(0x8F6C));
      p.ListCount = 2;
    });
    G().VoucherCategoryCount = 2;
  }
  static void typeAndEnter(const QString& text) {
    drive::type(focused(), text);
    drive::enter(focused());
  }
  struct ChartEntry {
    const char* code;
    QString name;
    const char* managed;
  };
  // The month's chart, and one receivable/payable unit D001.
  static void layDownChart(std::initializer_list<ChartEntry> chart, const QString& unitName) {
    int k = 0;
    for (const ChartEntry& a : chart) {
      AccountRecord r;
      r.AccountCode = a.code;
      r.AccountName = a.name;
      r.ManagedFlag = a.managed;
      r.JournalFlag = " ";
      writeRecord(ZH_FILE, ++k, r);
    }
    G().AccountCount = k + 1;
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& p) { p.PeriodAccountCount = k + 1; });
    updateRecord<UnitItemRecord>(HG_FILE, 1, [&](UnitItemRecord& r) {
      r.PartyCode = "D001";
      r.PartyName = unitName;
      r.PartyCount = 2;
    });
    G().ManagedUnitCount = 2;
  }
  // A chart whose titles are as long as stored: a level-3 account of three 11-character names, and a
  // unit-managed account; one unit with a name of the full 8 characters a line keeps.
  static void layDownLongNames() {
    layDownChart({{"101", Name11, " "},
                  {"10101", Name11, " "},
                  {"1010101", Name11, " "},
                  {"106", QStringLiteral("应收账款"), " "},
                  {"10601", QString(8, QChar(0x7532)), "x"},
                  {"201", QStringLiteral("应付账款"), " "}},
                 QString(16, QChar(0x9F8D)));
  }
};

TEST_F(VoucherScreenTest, TheLongestNamesAndLargestFiguresOfAVoucherShowWholeInTheirPlaces) {
  layDownLongNames();
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [](AccountingPeriodRecord& p) {
    p.VoucherCategoryName = QString(3, QChar(0x8F6C));
    p.ListCount = 2;
  });
  G().VoucherCategoryCount = 2;
  drive::trigger(&vorn2(), "cd21");
  VoucherWindow& w = vorn4();
  ASSERT_EQ(visibleWindow(), &w);
  typeAndEnter("31");
  ASSERT_EQ(focused(), w.bk5);
  drive::enter(focused());
  drive::enter(focused());
  // Two lines on each side at the widest amount the boxes take: totals of 1,999,999,999.98.
  const QString summary(14, QChar(0x6458));
  for (int i = 0; i < 2; ++i) {
    typeAndEnter(summary);
    typeAndEnter("1010101");
    typeAndEnter("999999999.99");
    typeAndEnter(summary);
    typeAndEnter("10601");
    ASSERT_EQ(focused(), w.Li4);
    drive::pickRow(w.Li4, 0);
    drive::enter(focused());
    typeAndEnter("999999999.99");
  }
  EXPECT_EQ(w.bq12->text().trimmed(), QStringLiteral("1,999,999,999.98"));
  EXPECT_EQ(w.bq13->text().trimmed(), QStringLiteral("1,999,999,999.98"));
  for (QLineEdit* name : {w.wb40, w.wb42, w.wb44}) drive::setText(name, QString(6, QChar(0x5F20)));
  drive::setText(w.wb43, "999");

  screen::expectPlaces(&w, entryPlaces());
  screen::expectFits(&w, {{"wb8(1)", {}}, {"wb8(2)", {}}, {"wb92", {}}, {"wb6(1)", {}}, {"wb7(2)", {}},
                          {"bq12", {}}, {"bq13", {}}, {"bq24", {}}, {"wd41", {}}, {"wb51", {}}, {"La1", {}},
                          {"wb40", {}}, {"wb42", {}}, {"wb44", {}}, {"wb43", {}}, {"wb3", "9999"},
                          {"wb2", {}}});
  EXPECT_EQ(w.wb2->text(), QString(3, QChar(0x8F6C)));
  EXPECT_LT(w.bk5->fontMetrics().horizontalAdvance(w.bk5->item(0)->text()), w.bk5->visualItemRect(w.bk5->item(0)).width());
  EXPECT_TRUE(w.wb8[1]->text().endsWith("-" + Name11)) << "the own name whole";
  EXPECT_EQ(w.wb9x[2]->text(), QString(8, QChar(0x9F8D)));
  // The unit's name ends before its "…", and the account's name before the unit's.
  EXPECT_LT(screen::textExtent(w.wb9x[2]).right, w.wc9x[2]->mapTo(&w, QPoint(0, 0)).x());
  EXPECT_LT(w.wb8[2]->geometry().right(), w.wb9x[2]->geometry().left());
  EXPECT_LE(w.wb8[1]->geometry().right(), w.wc9x[1]->geometry().left());
  screen::expectReadable(&w, QStringLiteral("vorn4-entry"));
}

// The close panel, and the list of missing numbers that the exit shows.
TEST_F(VoucherScreenTest, TheClosePanelAndTheMissingNumbersReadWhole) {
  layDownLongNames();
  storeWidestVoucher(3);
  drive::trigger(&vorn2(), "cd21");
  VoucherWindow& w = vorn4();
  drive::click(w.an3);
  ASSERT_TRUE(w.hm1->isVisible());
  screen::expectPlaces(&w, {{"hm1", 4200, 600, 3600, 4800}, {"hm2", 600, 200, 2400, 300}, {"hm3", 600, 600, 2400, 3300},
                            {"an4", 1000, 4050, 1600, 450}});
  screen::expectReadable(&w, QStringLiteral("vorn4-missing"));
  drive::click(w.an4);

  drive::trigger(&vorn2(), "cd16");
  drive::enter(vorn2().ww1);
  ASSERT_EQ(visibleWindow(), &w);
  ASSERT_TRUE(w.fm2->isVisible());
  screen::expectPlaces(&w, {{"fm2", 0, 0, 12600, 6300}, {"yz2", 1500, 2600, 9000, 420}});
  screen::expectReadable(&w, QStringLiteral("vorn4-close"));
}

// The categories, the common summaries and the help: their controls where they are designed, the longest
// entries whole.
TEST_F(VoucherScreenTest, CategoriesSummariesAndHelpShowTheirLongestEntriesWhole) {
  const std::vector<screen::Place> panel = {{"pz1", 2640, 1200, 5895, 3855}, {"bk2", 120, 360, 2400, 2400},
                                            {"Label43", 2760, 120, 2900, 300}, {"bk1", 2760, 480, 2940, 2400},
                                            {"bk3", 60, 3060, 1230, 360},      {"bk4", 1320, 3030, 2700, 360},
                                            {"an3", 4200, 3000, 1400, 420}};
  for (const char* command : {"cd261", "cd262"}) {
    SCOPED_TRACE(command);
    drive::trigger(&vorn2(), command);
    CategoryWindow& w = vorn6();
    ASSERT_EQ(visibleWindow(), &w);
    drive::setText(w.bk4, QString(14, QChar(0x6458)));
    screen::expectPlaces(&w, panel);
    screen::expectFits(&w, {{"bk4", {}}});
    drive::enter(w.bk4);
    ASSERT_GE(w.bk1->count(), 1);
    const QListWidgetItem* entry = w.bk1->item(w.bk1->count() - 1);
    EXPECT_LT(w.bk1->fontMetrics().horizontalAdvance(entry->text().trimmed()), w.bk1->viewport()->width());
    screen::expectReadable(&w, QStringLiteral("vorn6-%1").arg(command));
    drive::click(w.an3);
  }
  drive::trigger(&vorn2(), "cd155");
  CategoryWindow& w = vorn6();
  screen::expectPlaces(&w, {{"Fm1", 0, 0, 11895, 8535}, {"Li1", 840, 120, 9495, 7380}, {"an2", 6840, 7680, 1335, 375},
                            {"an1", 8640, 7680, 1455, 375}});
  // Every line of the help is as wide as the list shows without scrolling.
  for (int i = 0; i < w.Li1->count(); ++i)
    EXPECT_LT(w.Li1->fontMetrics().horizontalAdvance(w.Li1->item(i)->text()), w.Li1->viewport()->width()) << i;
  screen::expectReadable(&w, QStringLiteral("vorn6-cd155"));
  drive::click(w.an1);
}

// The list of the month's vouchers, one voucher viewed and audited: the widest entries whole.
TEST_F(VoucherScreenTest, TheVoucherListAndTheViewShowTheWidestVoucherWhole) {
  layDownLongNames();
  storeWidestVoucher(9999);
  storeWidestVoucher(9998, -999999999.99);  // listed first: its negative amounts after names that fill their columns
  drive::trigger(&vorn2(), "cd35");
  VoucherListWindow& w = vorn8();
  ASSERT_EQ(visibleWindow(), &w);
  EXPECT_EQ(w.bq7[1]->text().trimmed(), QStringLiteral("-999,999,999.99"));
  EXPECT_EQ(w.bq9[2]->text().trimmed(), QStringLiteral("999,999,999.99"));
  screen::expectPlaces(&w, {{"Fm1", 0, 0, 14400, 9600}, {"bq5(1)", 2220, 1290, 2790, 300}, {"bq6(1)", 5010, 1290, 2400, 300},
                            {"bq7(1)", 7410, 1290, 1500, 300}, {"bq8(1)", 8910, 1290, 2400, 300},
                            {"bq9(1)", 11310, 1290, 1500, 300}, {"bq11(1)", 13290, 1290, 750, 300},
                            {"gd", 14040, 1290, 255, -1}, {"an4", 12600, 8160, 1300, 420}});
  screen::expectReadable(&w, QStringLiteral("vorn8-list"));
  drive::click(w.wb[1]);
  ASSERT_TRUE(w.fm2->isVisible());
  const std::vector<screen::Place> view = {
      {"fm2", 0, 0, 14400, 9600},       {"bq22", 240, 720, 4800, 300},    {"bb2", 5400, 720, 660, 300},
      {"ww1", 7020, 690, 480, 330},     {"ww2", 9900, 690, 900, 330},     {"ww3", 11900, 690, 900, 330},
      {"pz2", 120, 1140, 13800, 4260},  {"ww4(1)", 600, 600, 3000, 360},  {"ww5(1)", 3600, 600, 1000, 360},
      {"ww8(1)", 4620, 600, 2760, 360}, {"ww9(1)", 7400, 600, 1580, 360}, {"ww6(1)", 9000, 600, 1800, 360},
      {"ww7(1)", 10800, 600, 1800, 360}, {"gg", 12660, 600, 255, -1},     {"bb11", 600, -1, 8400, 300},
      {"ww40", 840, 5490, 1200, 330},   {"ww41", 2880, 5490, 1200, 330},  {"ww42", 4920, 5490, 1200, 330},
      {"ww44", 6960, 5520, 1200, 300},  {"ww43", 9000, 5490, 600, 330},   {"an5", 3000, 6960, 1300, 420},
      {"an1", 4600, 6960, 1300, 420},   {"an6", 6200, 6960, 1300, 420},   {"an2", 7800, 6960, 1300, 420},
  };
  screen::expectPlaces(&w, view);
  EXPECT_TRUE(w.ww8[1]->text().endsWith("-" + Name11)) << "the own name whole";
  screen::expectFits(&w, {{"ww8(1)", {}}, {"ww9(2)", {}}, {"ww4(1)", {}}, {"ww6(1)", {}}, {"ww7(2)", {}},
                          {"bb11", {}}, {"ww40", {}}, {"ww41", {}}, {"ww42", {}}, {"ww44", {}}, {"ww43", {}}});
  screen::expectReadable(&w, QStringLiteral("vorn8-view"));
  drive::click(w.an2);
  drive::click(w.an4);

  drive::trigger(&vorn2(), "CD22");
  drive::enter(vorn2().ww1);
  ASSERT_EQ(visibleWindow(), &w);
  drive::click(w.wb[1]);
  EXPECT_TRUE(w.an6->isVisible());
  screen::expectPlaces(&w, view);
  screen::expectReadable(&w, QStringLiteral("vorn8-audit"));
}

// Two sub-accounts of one parent, each beside a unit, in a voucher of the category "银付" loaded for change
// and viewed: the titles read apart at the readable size, the category whole from its start.
TEST_F(VoucherScreenTest, SubAccountsOfOneParentReadApartAndTheLoadedCategoryWhole) {
  layDownChart({{"504", QStringLiteral("事业支出"), " "},
                {"50401", QStringLiteral("基本支出（人员与公用）"), " "},
                {"5040101", QStringLiteral("办公设备购置及日常维修"), "x"},
                {"5040102", QStringLiteral("办公设备购置及日常维护"), "x"}},
               QStringLiteral("北京海淀实验中学"));
  const QString category = QStringLiteral("银付");
  for (int i = 0; i < 2; ++i) {
    VoucherLineRecord r;
    r.VoucherCategory = category;  // stored with the blanks of its 8 bytes
    r.VoucherNumber = 12;
    r.VoucherDay = 3;
    r.VoucherMonth = 5;
    r.Summary = QStringLiteral("购打印机");
    r.AccountCode = i == 0 ? "5040101" : "5040102";
    r.SubLedgerCode = QStringLiteral("D001");
    r.SubLedgerName = QStringLiteral("北京海淀实验中学");
    r.SubLedgerKind = QStringLiteral("x");
    r.Debit = i == 0 ? 123456.78 : 0;
    r.Credit = i == 0 ? 0 : 123456.78;
    r.Cashier = r.Supervisor = r.Preparer = r.Auditor = QString();
    writeRecord(PZ_FILE, i + 1, r);
  }
  G().VoucherLineCount = 3;
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&](AccountingPeriodRecord& p) {
    p.PeriodVoucherCount = 3;
    p.VoucherCategoryName = category;
    p.ListCount = 2;
  });
  G().VoucherCategoryCount = 2;

  auto expectApart = [](QWidget* window, QLabel* one, QLabel* two, const QString& units) {
    EXPECT_NE(one->text(), two->text());
    EXPECT_TRUE(one->text().endsWith(QStringLiteral("-办公设备购置及日常维修"))) << one->text().toStdString();
    EXPECT_TRUE(two->text().endsWith(QStringLiteral("-办公设备购置及日常维护"))) << two->text().toStdString();
    screen::expectFits(window, {{one->objectName(), {}}, {two->objectName(), {}}, {units, {}}});
  };
  drive::trigger(&vorn2(), "cd21");
  VoucherWindow& entry = vorn4();
  ASSERT_EQ(visibleWindow(), &entry);
  drive::pickRow(entry.Li1, 0);
  ASSERT_EQ(entry.ChangeMode, -1);
  EXPECT_EQ(entry.wb2->text(), category);
  EXPECT_EQ(entry.wb2->cursorPosition(), 0);
  expectApart(&entry, entry.wb8[1], entry.wb8[2], QStringLiteral("wb92"));
  screen::expectReadable(&entry, QStringLiteral("vorn4-loaded"));
  drive::click(entry.an2);
  drive::click(entry.an3);

  drive::trigger(&vorn2(), "cd35");
  VoucherListWindow& list = vorn8();
  ASSERT_EQ(visibleWindow(), &list);
  expectApart(&list, list.bq6[1], list.bq8[1], QStringLiteral("bq7(1)"));  // the voucher's row: debit and credit
  screen::expectReadable(&list, QStringLiteral("vorn8-list-subaccounts"));
  drive::click(list.wb[1]);
  ASSERT_TRUE(list.fm2->isVisible());
  EXPECT_EQ(list.ww2->text(), category);
  expectApart(&list, list.ww8[1], list.ww8[2], QStringLiteral("ww9(2)"));
  screen::expectReadable(&list, QStringLiteral("vorn8-view-subaccounts"));
}

}  // namespace
