// The definition screen (722): what it shows of the stored definition, the value cells, deductions with
// their lists and amount box, the tax table and what "退 出" writes; the income tax over a tax table.
#include <QTest>

#include "common/numbers.h"
#include "payroll/definition.h"
#include "payroll_fixture.h"

namespace {

using payroll::Definition;

class DefinitionTest : public PayrollTest {
 protected:
  void SetUp() override {
    PayrollTest::SetUp();
    unlock();
  }
  PayrollWindow& open() { return command("cd722"); }
  void leave() {
    drive::click(vorn7().an5);
    EXPECT_EQ(visibleWindow(), &vorn2());
  }
  // Types into a cell and leaves it with Enter.
  static void enterText(QLineEdit* cell, const QString& text) {
    drive::setText(cell, text);
    drive::enter(cell);
  }
  static void clickCell(QLineEdit* cell) {
    drive::focus(cell);
    QTest::mouseClick(cell, Qt::LeftButton);
  }
  static QByteArray rowParts() {
    QByteArray out;
    for (int k = 1; k <= 81; ++k) out += gx(k).raw.mid(17);
    return out;
  }
  static QByteArray unusedCells() {
    QByteArray out;
    for (int k : {46, 47, 48, 49, 50, 60}) out += gx(k).raw.left(17);
    return out;
  }
};

TEST_F(DefinitionTest, OpeningShowsTheDefaultDefinition) {
  PayrollWindow& w = open();
  EXPECT_TRUE(w.fm2->isVisible());
  EXPECT_TRUE(w.fm4->isVisible());
  EXPECT_EQ(w.la6->text(), QStringLiteral("工资表项目定义"));
  const std::pair<QLineEdit*, const char*> shown[] = {
      {w.da[1], "基本工资"}, {w.da[6], "绩效奖"}, {w.dc[1], "21"},  {w.dc[3], " "},       {w.dd[2], " 0.70"},
      {w.dd[1], "1"},        {w.db[1], " "},      {w.kb[3], "* .05"}, {w.kb[6], "- 0"}, {w.kb[5], "*"},
      {w.kc[5], "应税所得"}, {w.kd[4], "企业承担"}, {w.kf[0], "2000"}, {w.ke[1], " 0.05"}, {w.kf[9], "0"},
      {w.ke[10], " 0.00"},   {w.kf[2], "1500"},    {w.dd[15], ""},    {w.dc[15], ""},     {w.ka[5], "所得税"}};
  // A zero value is not written: the cell keeps the blank it was made with.
  for (auto& [cell, text] : shown) EXPECT_EQ(cell->text(), QString::fromUtf8(text)) << cell->objectName().toStdString();
}

TEST_F(DefinitionTest, LeavingAtOnceStoresTheCheckedDefinitionAndMakesTheCalculationDue) {
  addRows({{"01", "办公室"}, {"0101", "一组"}});
  leaveStructure();
  updateRecord<PayrollPeriodRecord>(GXFS_FILE, 2, [](PayrollPeriodRecord& r) { r.PeriodCountOrPending = 0; });
  const QByteArray rows = rowParts(), unused = unusedCells();
  open();
  leave();
  for (int cell : {31, 33, 36, 40}) EXPECT_EQ(gx(cell).CellValue, 1) << cell;
  EXPECT_EQ(gx(32).CellValue, 0.7);
  EXPECT_EQ(gx(15).CellValue, 0) << "unnamed item 15 loses its base amount";
  EXPECT_EQ(gx(20).CellValue, 0) << "unnamed item 5 loses its days";
  EXPECT_EQ(gxfs(2).PeriodCountOrPending, -1);
  EXPECT_EQ(G().PayrollCalcPending, -1);
  EXPECT_EQ(rowParts(), rows);
  EXPECT_EQ(unusedCells(), unused);
  EXPECT_EQ(Trim(gx(1).CellName), QStringLiteral("基本工资"));
  EXPECT_EQ(gx(14).CellCode, QStringLiteral("2"));
}

TEST_F(DefinitionTest, ValueCellsStoreWhenLeft) {
  PayrollWindow& w = open();
  enterText(w.db[1], "1,500.126");
  EXPECT_EQ(w.db[1]->text(), QStringLiteral("1500.13"));
  enterText(w.dc[1], "22.5");
  // A coefficient outside what the calculation takes is refused, the one before standing: never 1 in its place.
  const QString range = QStringLiteral("此栏取0至3（不含0），所输入的数未取");
  const struct {
    const char* typed;
    double stored;
    const char* shown;
    QString notice;
  } cases[] = {{"2.5", 2.5, " 2.50", {}}, {"4", 2.5, " 2.50", range}, {"0", 2.5, " 2.50", range},
               {"", 2.5, " 2.50", range}, {"1e400", 2.5, " 2.50", QStringLiteral("此栏只取数，所输入的未取")},
               {"3.004", 2.5, " 2.50", QStringLiteral("此栏最多4个字符，所输入的数未取")}, {"3", 3, " 3.00", {}}};
  for (const auto& c : cases) {
    w.clearNote();
    enterText(w.dd[3], QString::fromLatin1(c.typed));
    EXPECT_EQ(w.Grid.itemCoefficient(3), c.stored) << c.typed;
    EXPECT_EQ(w.dd[3]->text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(w.bq11->text(), c.notice) << c.typed;
  }
  enterText(w.dd[1], "2.5");
  EXPECT_EQ(QApplication::focusWidget(), w.da[2]) << "Enter walks down an item's column, then to the next name";
  enterText(w.db[4], "999");  // item 4 has no name
  EXPECT_EQ(w.db[4]->text(), QString());
  leave();
  EXPECT_EQ(gx(1).CellValue, 1500.13);
  EXPECT_EQ(gx(16).CellValue, 22.5);
  EXPECT_EQ(gx(31).CellValue, 2.5);
  EXPECT_EQ(gx(33).CellValue, 3);
  EXPECT_EQ(gx(4).CellValue, 0);
}

TEST_F(DefinitionTest, ClearingANameEmptiesItsValuesAtOnce) {
  PayrollWindow& w = open();
  drive::setText(w.da[2], QString());
  drive::focus(w.da[3]);
  EXPECT_EQ(w.db[2]->text(), QString());
  EXPECT_EQ(w.dc[2]->text(), QString());
  EXPECT_EQ(w.dd[2]->text(), QString());
  leave();
  EXPECT_TRUE(Trim(gx(2).CellName).isEmpty());
  for (int cell : {2, 17, 32}) EXPECT_EQ(gx(cell).CellValue, 0) << cell;
}

TEST_F(DefinitionTest, DeductionPickedFromListsAndAmountBox) {
  PayrollWindow& w = open();
  enterText(w.ka[7], QStringLiteral("工会费"));
  EXPECT_EQ(QApplication::focusWidget(), w.ka[8]);

  clickCell(w.kb[7]);
  ASSERT_TRUE(w.Li2->isVisible());
  drive::pickRow(w.Li2, 0);
  EXPECT_FALSE(w.Li2->isVisible());
  ASSERT_TRUE(w.fm221->isVisible());
  EXPECT_EQ(w.lb7->text(), QStringLiteral("扣除率："));
  enterText(w.wk1, "0.25");
  EXPECT_EQ(w.kb[7]->text(), QStringLiteral("* 0")) << "a rate above 0.2 is refused";
  EXPECT_EQ(w.bq11->text(), QStringLiteral("此栏取0至0.2，所输入的数未取"));
  clickCell(w.kb[7]);
  drive::pickRow(w.Li2, 0);
  enterText(w.wk1, "0.02");
  EXPECT_EQ(w.kb[7]->text(), QStringLiteral("* .02"));
  EXPECT_FALSE(w.fm221->isVisible());

  clickCell(w.kc[7]);
  drive::pickRow(w.Li3, 0);
  EXPECT_EQ(w.kc[7]->text(), QStringLiteral("税前所得"));
  clickCell(w.kd[7]);
  drive::pickRow(w.Li4, 0);
  EXPECT_EQ(w.kd[7]->text(), QStringLiteral("个人承担"));
  drive::setText(w.kc[7], QStringLiteral("乱写"));  // typed text is never stored

  // A fixed amount shows with its sign; 应税所得 makes a deduction the income tax.
  clickCell(w.kb[6]);
  drive::pickRow(w.Li2, 1);
  EXPECT_EQ(w.lb7->text(), QStringLiteral("扣除额："));
  enterText(w.wk1, "-80");
  EXPECT_EQ(w.kb[6]->text(), QStringLiteral("--80"));
  clickCell(w.kc[6]);
  drive::pickRow(w.Li3, 1);
  EXPECT_EQ(w.ka[6]->text(), QStringLiteral("所得税"));
  EXPECT_EQ(w.kb[6]->text(), QStringLiteral("*"));
  EXPECT_EQ(w.kd[6]->text(), QStringLiteral("个人承担"));

  // A deduction without a name opens nothing.
  clickCell(w.kb[8]);
  EXPECT_FALSE(w.Li2->isVisible());
  leave();

  EXPECT_EQ(Trim(gx(22).CellName), QStringLiteral("工会费"));
  EXPECT_EQ(gx(7).CellCode, QStringLiteral("*"));
  EXPECT_EQ(gx(16).CellCode, QStringLiteral("1"));
  EXPECT_EQ(gx(25).CellCode, QStringLiteral("g"));
  EXPECT_EQ(gx(57).CellValue, 0.02);
  EXPECT_EQ(Trim(gx(21).CellName), QStringLiteral("所得税"));
  EXPECT_EQ(gx(6).CellCode, QStringLiteral("*"));
  EXPECT_EQ(gx(15).CellCode, QStringLiteral("2"));
  EXPECT_EQ(gx(56).CellValue, -80);
}

TEST_F(DefinitionTest, TaxBoxesTakeRatesWithinLimitsAndWholeWidths) {
  PayrollWindow& w = open();
  // A rate above its band's highest is refused as it is typed: the band's rate stands.
  enterText(w.ke[2], "0.45");
  EXPECT_EQ(w.ke[2]->text(), QStringLiteral(" 0.10"));
  EXPECT_EQ(w.bq11->text(), QStringLiteral("此栏取0至0.4，所输入的数未取"));
  EXPECT_EQ(w.Grid.taxRate(2), 0.1);
  enterText(w.ke[2], "0.4");
  EXPECT_EQ(QApplication::focusWidget(), w.kf[2]);
  enterText(w.kf[2], "1,800.5");  // whole yuan, a half to the even one
  EXPECT_EQ(w.kf[2]->text(), QStringLiteral("1800"));
  EXPECT_EQ(QApplication::focusWidget(), w.ke[3]);
  enterText(w.kf[10], "7");
  EXPECT_EQ(QApplication::focusWidget(), w.an5);
  leave();
  EXPECT_EQ(gx(62).CellValue, 0.4);
  EXPECT_EQ(gx(72).CellValue, 1800);
  open();
  EXPECT_EQ(w.kf[2]->text(), QStringLiteral("1800"));
}

TEST(IncomeTax, BandsOfTheDefaultAndAnOpenTopBand) {
  Definition d;
  const double rates[] = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0};
  const double widths[] = {500, 1500, 3000, 15000, 20000, 20000, 20000, 20000, 0, 0};
  for (int k = 1; k <= 10; ++k) {
    d.taxRate(k) = rates[k - 1];
    d.taxWidth(k) = widths[k - 1];
  }
  d.taxThreshold() = 2000;
  auto quick = payroll::quickDeductions(d);
  EXPECT_EQ(quick[2], 25);
  EXPECT_EQ(quick[9], 15375);
  const std::pair<double, double> cases[] = {{1800, 0},       {2000, 0},         {2000.01, 0},    {2500, 25},
                                             {3000, 75},      {4750, 287.5},     {7000, 625},     {12000, 1625},
                                             {22000, 3625},   {105000, 30975},   {200000, 73725}};
  for (auto [taxable, tax] : cases) EXPECT_EQ(payroll::incomeTax(taxable, d, quick), tax) << taxable;

  // A bounded tenth band still takes every amount above the ninth.
  const double w2[] = {500, 1500, 3000, 15000, 20000, 20000, 20000, 20000, 20000, 500};
  for (int k = 1; k <= 10; ++k) {
    d.taxRate(k) = 0.05 * k;
    d.taxWidth(k) = w2[k - 1];
  }
  quick = payroll::quickDeductions(d);
  EXPECT_EQ(payroll::incomeTax(152000, d, quick), 53625);
}

TEST(PayrollNumberText, MethodForms) {
  const std::pair<double, const char*> method[] = {{0.05, " .05"}, {200, " 200"}, {-80, "-80"}, {0, " 0"}, {-0.5, "-.5"}};
  for (auto [x, t] : method) EXPECT_EQ(payroll::methodNumberText(x), QString::fromLatin1(t)) << x;
}

}  // namespace
