// What the payroll windows show: every named control of each screen where it belongs, the names and figures
// of the definition and personal data grids whole, and no two texts of a row running into each other.
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "payroll/payroll_tables_window.h"
#include "payroll_fixture.h"
#include "support/screen_checks.h"

namespace {

using screen::Place;

class PayrollScreenTest : public PayrollMonthTest {
 protected:
  void SetUp() override {
    PayrollMonthTest::SetUp();
    G().UnitName = QStringLiteral("北京市海淀区实验中学财务室一二三");
  }
  static PayrollWindow& w() { return vorn7(); }

  // The income grid and the deduction grid: captions, and the cells of each item or deduction in its column.
  static std::vector<Place> gridPlaces() {
    std::vector<Place> t = {{"fm2", 0, 720, 11895, 5655},  {"la6"}, {"La9"}, {"Fm21", 120, 1200}, {"La5"}, {"La7"},
                            {"Label3"}, {"La8"}, {"Label5"}, {"Fm22", 120, 2620, 7695, 1455}, {"lb5"}, {"lb6"},
                            {"lb8"}, {"Li2"}, {"Li3"}, {"Li4"}, {"fm221"}, {"lb7"}, {"wk1"}};
    const char* rows[2][4] = {{"La1", "La2", "La3", "La4"}, {"Lb1", "Lb2", "Lb3", "lb4"}};
    const char* cells[2][4] = {{"da", "db", "dc", "dd"}, {"ka", "kb", "kc", "kd"}};
    for (int r = 0; r < 4; ++r) {
      const int top = 360 + 240 * r;
      for (int g = 0; g < 2; ++g) t.push_back({QString::fromLatin1(rows[g][r]), 0, top, 1215, 255});
      for (int k = 1; k <= 15; ++k) t.push_back({QString::fromLatin1(cells[0][r]) + QString::number(k), 1200 + 700 * (k - 1), top, 700, 270});
      for (int j = 1; j <= 9; ++j) t.push_back({QString::fromLatin1(cells[1][r]) + QString::number(j), 1200 + 720 * (j - 1), top, 735, 270});
    }
    return t;
  }
};

TEST_F(PayrollScreenTest, EachScreenHoldsItsControlsWhereTheyBelong) {
  for (const char* password : {"cd71", "cd735"}) {
    command(password);
    screen::expectPlaces(&w(), {{"Fm8"}, {"bq10"}, {"bq6"}, {"wb29"}, {"an2"}, {"bq7"}, {"Shape1"}, {"Sh1"}});
    screen::expectReadable(&w(), QString::fromLatin1(password));
    drive::click(w().bq7);
  }

  command("cd721");
  screen::expectPlaces(&w(), {{"fm1"}, {"bq1"}, {"bq9"}, {"Li1"}, {"bq3"}, {"wb2"}, {"bq2"}, {"wb1"}, {"an1"},
                              {"an4"}, {"an3"}, {"bq5"}, {"bq8"}, {"Label1"}, {"bb2"}, {"bb19"}, {"bb3"}, {"bb20"}});
  screen::expectReadable(&w(), QStringLiteral("cd721"));
  drive::click(w().an3);

  command("cd722");
  std::vector<Place> definition = gridPlaces();
  definition.insert(definition.end(), {{"an5", 9600, 5160}, {"fm4", 360, 5520, 8775, 855}, {"Label4", 120, 0},
                                       {"Label8", 0, 240}, {"Label6", 720, 240}, {"kf0", 0, 480, 735, 270},
                                       {"Label7", 750, 520}});
  for (int k = 1; k <= 10; ++k) {
    definition.push_back({QStringLiteral("ke%1").arg(k), 1440 + 720 * (k - 1), 240, 735, 270});
    definition.push_back({QStringLiteral("kf%1").arg(k), 1440 + 720 * (k - 1), 480, 735, 270});
  }
  screen::expectPlaces(&w(), definition);
  screen::expectReadable(&w(), QStringLiteral("cd722"));
  // The tax table's label beside the deduction box stands clear of it.
  QWidget* kf0 = drive::control(&w(), "kf0");
  EXPECT_GT(screen::textExtent(drive::control(&w(), "Label7")).left, kf0->mapTo(&w(), QPoint(kf0->width(), 0)).x());
  drive::click(w().an5);

  PayrollWindow& entry = this->entry();
  drive::pickRow(entry.Li5, 0);
  std::vector<Place> personal = gridPlaces();
  personal.insert(personal.end(), {{"fm3", 8400, 3360, 3495, 4815}, {"Label9"}, {"Li5", 0, -1, 3495, 4050},
                                   {"an6"}, {"fm5", 4920, 6240, 3285, 1335}, {"df0"}, {"df1"}, {"df2"}, {"df3"},
                                   {"df4"}, {"df5"}});
  screen::expectPlaces(&w(), personal);
  screen::expectReadable(&w(), QStringLiteral("cd731"));
  EXPECT_FALSE(drive::control(&w(), "an5")->isVisibleTo(&w()));  // the definition's exit is not under the data
  drive::click(entry.an6);
}

// An employee under a department and a team of long names: the row ends with the employee's whole name, the
// department's and team's names shortened first, inside the list.
TEST_F(PayrollScreenTest, TheEmployeeListEndsEachRowWithTheEmployeesName) {
  addRows({{"03", "教学科研管理处办公"}, {"0301", "基础教育教研第一组"}, {"030101", "欧阳某某某某某某"}});
  leaveStructure();
  PayrollWindow& entry = this->entry();
  const QStringList rows = listed(entry.Li5);
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_TRUE(rows.last().endsWith(QStringLiteral("欧阳某某某某某某"))) << rows.last().toStdString();
  const QFontMetrics fm(entry.Li5->font());
  for (const QString& row : rows) EXPECT_LT(fm.horizontalAdvance(row), entry.Li5->viewport()->width()) << row.toStdString();
  drive::click(entry.an6);
}

// The names of the items and deductions, four Chinese characters each, and figures of eight characters fill
// the cells of the two grids whole; so do the captions of the tax table.
TEST_F(PayrollScreenTest, GridCellsHoldFourCharacterNamesAndEightCharacterFigures) {
  const QString name = QStringLiteral("住房公积"), figure = QStringLiteral("99999.99");
  const std::vector<screen::Widest> grid = {{"da#", name},   {"db#", figure}, {"dc#", figure},
                                            {"dd#", figure}, {"ka#", name},   {"kb#", QStringLiteral("- 999.99")},
                                            {"kc#", QStringLiteral("税前所得")}, {"kd#", QStringLiteral("个人承担")}};
  command("cd722");
  screen::fillWidest(&w(), grid);
  screen::fillWidest(&w(), {{"ke#", QStringLiteral(" 0.45")}, {"kf#", QStringLiteral("20000")}});
  screen::expectReadable(&w(), QStringLiteral("cd722_widest"));
  drive::click(w().an5);

  PayrollWindow& entry = this->entry();
  drive::pickRow(entry.Li5, 0);
  screen::fillWidest(&w(), grid);
  screen::fillWidest(&w(), {{"df3", QStringLiteral("11010819800101123X")}});
  screen::expectReadable(&w(), QStringLiteral("cd731_widest"));
  drive::click(entry.an6);
}

// The boxes the screens' sweep cannot type into: the personal boxes with an employee shown (an age of the four
// figures the box takes, an identity number of 18, an address of its 16 Chinese characters, a telephone of 12) and
// the amount box of a fixed deduction, which takes a payroll figure; its deduction cell shows the figure from its
// start.
TEST_F(PayrollScreenTest, PersonalBoxesAndTheAmountBoxTakeWhatTheirFieldsKeepAndShow) {
  PayrollWindow& entry = this->entry();
  drive::pickRow(entry.Li5, 0);
  const std::pair<QLineEdit*, QString> boxes[] = {
      {entry.df3, "11010819800101123X"}, {entry.df4, QString(16, QChar(0x9F8D))}, {entry.df5, "010-12345678"}};
  for (const auto& [box, longest] : boxes) screen::expectTakes(box, longest);
  screen::expectTakes(entry.df2, "9999", screen::Limit::Figures);
  drive::click(entry.an6);

  PayrollWindow& definition = command("cd722");
  clickCell(definition.kb[6]);
  drive::pickRow(definition.Li2, 1);
  ASSERT_TRUE(definition.fm221->isVisible());
  screen::expectTakes(definition.wk1, "-99999999.99", screen::Limit::Figures);
  drive::setText(definition.wk1, "99999999.99");
  drive::enter(definition.wk1);
  EXPECT_EQ(definition.kb[6]->text(), QStringLiteral("- 99999999.99"));
  QString why;
  EXPECT_TRUE(screen::fitsWhole(definition.kb[6], definition.kb[6]->text(), &why)) << why.toStdString();
  drive::click(definition.an5);
}

// Figures typed key by key into the value cells of personal data entry: each kept whole after Enter, in the
// employee's row, and when the employee is shown again, the cell showing it from its start. The widest a cell
// takes, an amount to the cent and a weight as typed, refuses one figure more with the warning.
TEST_F(PayrollScreenTest, TypedFiguresAreKeptWholeAfterEnterAndWhenTheEmployeeIsShownAgain) {
  PayrollWindow& entry = this->entry();
  drive::pickRow(entry.Li5, 0);
  const struct {
    QLineEdit* cell;
    QString typed;
    bool widest;
    int offset;  // of the figure in the employee's row
  } cases[] = {{entry.db[1], "9999999.99", false, 104},
               {entry.db[2], "-123456.78", false, 136},
               {entry.db[10], "-99999999.99", true, 392},
               {entry.dc[1], "-99999999.9999999", true, 112}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    if (c.widest) {
      screen::expectTakes(c.cell, c.typed, screen::Limit::Figures);
      screen::savePicture(&w(), QStringLiteral("cd731-typing-%1").arg(c.cell->objectName()));
    } else {
      drive::setText(c.cell, c.typed);
    }
    drive::enter(c.cell);
    EXPECT_EQ(c.cell->text(), c.typed);
  }
  drive::pickRow(entry.Li5, 1);
  drive::pickRow(entry.Li5, 0);
  screen::savePicture(&w(), QStringLiteral("cd731-typed"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(c.cell->text(), c.typed);
    QString why;
    EXPECT_TRUE(screen::fitsWhole(c.cell, c.cell->text(), &why)) << why.toStdString();
  }
  drive::click(entry.an6);
  for (const auto& c : cases) EXPECT_EQ(at(Jia, c.offset), Val(c.typed)) << c.typed.toStdString();
}

// A figure wider than a value cell, a tax band or the age box takes (999999999.99 where they take 99,999,999.99 and
// 0 to 99,999,999, 123456 where it takes 0 to 9,999), typed key by key over the stored figure and confirmed with Enter, is
// refused whole with a notice on the window's message line: the cell shows the stored figure again, and that is
// what is kept.
TEST_F(PayrollScreenTest, AFigureWiderThanACellTakesIsRefusedWholeAndTheStoredFigureStays) {
  const auto typeOver = [&](QLineEdit* cell, const QString& stored, const QString& keeps, const QString& picture,
                            const QString& typed = QStringLiteral("999999999.99")) {
    drive::setText(cell, stored);
    drive::enter(cell);
    drive::focus(cell);
    drive::key(cell, Qt::Key_A, Qt::ControlModifier);
    drive::type(cell, typed);
    drive::enter(cell);
    EXPECT_EQ(cell->text(), stored);
    EXPECT_TRUE(w().bq11->isVisible());
    EXPECT_EQ(w().bq11->text(), QStringLiteral("此栏%1，所输入的数未取").arg(keeps));
    screen::expectReadable(&w(), picture);
  };
  PayrollWindow& entry = this->entry();
  drive::pickRow(entry.Li5, 0);
  typeOver(entry.db[2], QStringLiteral("123.45"), QStringLiteral("最大99,999,999.99"), QStringLiteral("cd731-refused"));
  typeOver(entry.df2, QStringLiteral("36"), QStringLiteral("取0至9,999"), QStringLiteral("cd731-refused-age"),
           QStringLiteral("123456"));
  drive::click(entry.an6);
  EXPECT_EQ(at(Jia, 136), 123.45);
  EXPECT_EQ(gx(Jia).Age, 36);

  PayrollWindow& definition = command("cd722");
  typeOver(definition.kf[1], QStringLiteral("20000"), QStringLiteral("取0至99,999,999"), QStringLiteral("cd722-refused"));
  drive::click(definition.an5);
  command("cd722");
  EXPECT_EQ(definition.kf[1]->text(), QStringLiteral("20000"));
  drive::click(definition.an5);
}

// The tables of the three levels read whole, the example's and those of a month with the widest value in three
// cells, whose figures and sums pass the width of a figure column: each figure apart from the one before it.
TEST_F(PayrollScreenTest, PayrollTablesReadWhole) {
  enterTheExample();
  for (const bool widest : {false, true}) {
    if (widest) {
      PayrollWindow& w = entry();
      drive::pickRow(w.Li5, 0);
      drive::setText(w.db[1], "99999999");
      drive::setText(w.db[10], "99999999");
      drive::pickRow(w.Li5, 1);
      drive::setText(w.db[1], "99999999");
      drive::click(w.an6);
    }
    calculate();
    for (const char* level : {"cd741", "cd742", "cd743"}) {
      drive::trigger(&vorn2(), QString::fromLatin1(level));
      auto& tables = static_cast<PayrollTablesWindow&>(vorn10());
      ASSERT_EQ(visibleWindow(), &tables) << level;
      screen::expectReadable(&tables, QString::fromLatin1(level) + (widest ? QStringLiteral("_widest") : QString()));
      drive::click(tables.an1);
    }
  }
}

}  // namespace
