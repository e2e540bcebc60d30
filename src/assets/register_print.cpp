#include "assets/register_print.h"

#include "assets/asset_cards.h"
#include "assets/asset_dates.h"
#include "assets/asset_table.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"

namespace {

constexpr double H = 285;
constexpr int RegisterRules[] = {200, 1300, 2460, 3280, 4150, 5100, 5850, 6600, 8100, 9500, 10900};
constexpr int TotalRules[] = {200, 6600, 8100, 9500, 10900};

// The value, the accumulated depreciation and the net value: where each column's figures begin, the places
// they are right-aligned in, and the rule that ends the column.
struct AmountColumn {
  double x;
  int places;
  int rule;
};
constexpr AmountColumn AmountColumns[] = {
    {6630, 15, RegisterRules[8]}, {8130, 14, RegisterRules[9]}, {9530, 14, RegisterRules[10]}};

// A register row's texts, cut as the register prints them from the texts the row's card shows.
struct RegisterCells {
  QString code, name, model, quantity, method;
};

// About 8 half-width columns of the model (its first 10 characters): 8 letters or 4 Chinese characters.
QString modelCut(const QString& model) {
  const QString kept = Trim(model.left(8));
  int doubleBytes = 0;
  for (qsizetype i = 0; i < kept.size(); ++i)
    if (model[i].unicode() >= 0x80) ++doubleBytes;
  return model.left(8 - std::min(4, doubleBytes));
}

// The quantity and the first character of the unit without outer blanks, three blanks before one shorter than 6.
QString quantityCell(const QString& quantity) {
  const QString q = Trim(quantity);
  return q.size() >= 6 ? q : QStringLiteral("   ") + q;
}

RegisterCells registerCells(const AssetWindowState& s, int k) {
  AssetRowTexts t;
  describeCard(t, s.Cards, k, s.CategoryNames, s.DepartmentNames);
  // The method's name cut to 4 characters: 双倍余额递减法 prints 双倍余额.
  return {t.Code, t.Name.left(6), modelCut(t.Model), quantityCell(t.Quantity), t.Method.left(4)};
}

// A life of 10 years: "  10年".
QString lifeCell(int life) { return QString::number(life).rightJustified(4) + QChar(u'年'); }

class RegisterJob {
 public:
  RegisterJob(PrintDevice& p, const QString& groupLine, const ReportHeading& h, int perPage, int pages)
      : p_(p), groupLine_(groupLine), h_(h), perPage_(perPage), pages_(pages) {}

  // The header of page `page_`; the next row is row 1 of the page.
  void header() {
    beginAssetPage(p_);
    textAt(p_, 4480, 2 * H, QStringLiteral("固定资产台账"));
    PageFrame::setBodyFont(p_);
    textAt(p_, 260, 4 * H, Trim(h_.unitName));
    p_.endLine();
    textAt(p_, 260, 5 * H - 20, groupLine_);
    PageFrame::printMonthAt(p_, 4800, h_.year, h_.month);
    textAt(p_, 7800, PageFrame::moneyUnit());
    p_.tab(102);
    p_.print(QStringLiteral("第"));
    p_.print(printedNumber(page_));
    p_.print(QStringLiteral("页     共"));
    p_.print(printedNumber(pages_));
    p_.printLine(QStringLiteral("页"));
    p_.line(200, 6 * H - 100, 10900, 6 * H - 100);
    rules(p_, RegisterRules, 11, 6 * H - 100, 7 * H);
    const struct {
      int x;
      const char* title;
    } titles[] = {{600, "编码"},      {1340, "固定资产名称"}, {2720, "型号"},     {3550, "数量"},
                  {4280, "起用日期"}, {5130, "折旧年限"},     {5880, "折旧方法"}, {6820, "固定资产原值"},
                  {8440, "累计折旧"}, {10000, "净值"}};
    p_.setCurrentY(6 * H + 60);
    for (const auto& t : titles) textAt(p_, t.x, QString::fromUtf8(t.title));
    p_.endLine();
    p_.line(200, 7 * H, 10900, 7 * H);
    row_ = 1;
  }

  // gtz: the next page and its header.
  void gtz() {
    ++page_;
    p_.newPage();
    header();
  }

  void body(const AssetRowFigures& r, RegisterCells c) {
    const double top = (row_ + 6) * H;
    rules(p_, RegisterRules, 11, top, top + H);
    p_.setCurrentY(top + 90);
    // The code, the quantity and the method within their columns: the 12 characters a code takes, the 9 of a
    // quantity with its unit and the four of a method are printed smaller where they fill the column.
    p_.setCurrentX(240);
    printWithin(p_, std::move(c.code), RegisterRules[1]);
    textAt(p_, 1340, std::move(c.name));
    textAt(p_, 2500, std::move(c.model));
    p_.setCurrentX(3300);
    printWithin(p_, std::move(c.quantity), RegisterRules[4]);
    textAt(p_, 4180, dateText(r.StartDate));
    textAt(p_, 5140, lifeCell(r.Life));
    p_.setCurrentX(5900);
    printWithin(p_, std::move(c.method), RegisterRules[7]);
    amounts(top + 90, r.Value, r.Accumulated, r.NetValueOrMonthDepreciation);
    p_.line(200, top + H, 10900, top + H);
    ++row_;
  }

  // The totals within their columns also where a sum is wider than any card's: one that the smallest type does
  // not hold on a line takes two lines of the taller row.
  void totals(const AssetWindowState& s) {
    const double top = (row_ + 6) * H, bottom = top + H + 100;
    rules(p_, TotalRules, 5, top, bottom);
    textAt(p_, 1580, top + 190, QStringLiteral("合 计"));
    const double sums[] = {s.TotalOriginalValue, s.TotalAccumulated, s.TotalMonthDepreciation};
    for (int i = 0; i < 3; ++i) {
      const AmountColumn& c = AmountColumns[i];
      printTotalIn(p_, c.x, top + 190, top, bottom, AmountText(sums[i], c.places), c.places, c.rule);
    }
    p_.endLine();
    p_.line(200, bottom, 10900, bottom);
  }

  bool pageFull() const { return row_ > perPage_; }

 private:
  // The value, the accumulated depreciation and the net value on the line at y, each right-aligned in its places
  // and within its column: one wider than its places is drawn smaller (12 figures of a value with their groups).
  void amounts(double y, double value, double accumulated, double net) {
    const double figures[] = {value, accumulated, net};
    for (int i = 0; i < 3; ++i) {
      const AmountColumn& c = AmountColumns[i];
      printFigureIn(p_, c.x, y, AmountText(figures[i], c.places), c.places, c.rule);
    }
    p_.endLine();
  }

  PrintDevice& p_;
  QString groupLine_;
  ReportHeading h_;
  int perPage_, page_ = 1, pages_;
  int row_ = 1;
};

}  // namespace

void printRegister(PrintDevice& p, const AssetWindowState& s, const QString& groupLine, const ReportHeading& h) {
  const int n = s.RegisterCount - 1;
  // 42 rows a page, or fewer where the printable area ends sooner: row r of a page ends at (r + 7)H, and
  // the "合 计" row after a full page at (r + 8)H + 100.
  const int perPage = rowsThatFit(p, 8 * H + 100, H, RegisterRowsPerPage);
  RegisterJob job(p, groupLine, h, perPage, (n + perPage - 1) / perPage);
  job.header();
  for (int i = 1; i <= n; ++i) {
    // Every row of a register is a card's.
    const int k = s.AssetTable[size_t(i)].RecordNo;
    job.body(s.figuresOf(i), k >= 1 && k <= s.Cards.count() ? registerCells(s, k) : RegisterCells{});
    if (job.pageFull() && i < n) job.gtz();
  }
  job.totals(s);
  p.newPage();
  p.endDoc();
}
