#include "assets/asset_print.h"

#include "common/amount_text.h"
#include "common/numbers.h"
#include "assets/asset_cards.h"
#include "assets/asset_dates.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "common/text_block.h"
#include "platform/gbk.h"
#include "platform/print_device.h"
#include "store/asset_card_record.h"
#include "store/globals.h"

namespace {

// Opens a page with two blank lines and sets the title font: "宋体", upright, solid lines of width 1.
void beginPage(PrintDevice& p) {
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  PageFrame::setTitleFont(p);
  p.setDrawStyle(LineStyle::Solid);
  p.setDrawWidth(1);
}

// The texts are handed on, not copied: a text made for the page goes into it as it is.
void textAt(PrintDevice& p, double x, double y, QString text) {
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(std::move(text));
}

void textAt(PrintDevice& p, double x, QString text) {
  p.setCurrentX(x);
  p.print(std::move(text));
}

// The month as the header prints it: each number with a blank before and after it.
void monthAt(PrintDevice& p, double x, int year, int month) { PageFrame::printMonthAt(p, x, year, month); }

void rules(PrintDevice& p, const int* xs, int count, double top, double bottom) {
  for (int i = 0; i < count; ++i) p.line(xs[i], top, xs[i], bottom);
}

// ---- The grouped depreciation table ----

constexpr double R = 360;
constexpr int GroupRules[] = {1000, 3200, 5000, 6600, 8200, 9600};

void groupPageHead(PrintDevice& p, Grouping grouping, const ReportHeading& h) {
  beginPage(p);
  textAt(p, 4000, 2 * R, QStringLiteral("固定资产折旧表"));
  PageFrame::setBodyFont(p);
  textAt(p, 1060, 4 * R, Trim(h.unitName));
  monthAt(p, 4550, h.year, h.month);
  textAt(p, 8800, PageFrame::moneyUnit());
  p.endLine();
  p.line(1000, 5 * R - 100, 9600, 5 * R - 100);
  rules(p, GroupRules, 6, 5 * R - 100, 6 * R);
  textAt(p, 1100, 5 * R + 100,
         grouping == Grouping::ByDepartment ? QStringLiteral("    使用部门") : QStringLiteral("  固定资产类别"));
  textAt(p, 3600, QStringLiteral("固定资产原值"));
  textAt(p, 5500, QStringLiteral("累计折旧"));
  textAt(p, 7250, QStringLiteral("净值"));
  textAt(p, 8600, QStringLiteral("本月折旧"));
  p.endLine();
}

// The rules of a row at position `pos` (its top at (pos + 5)R), `extra` twips taller than R.
void groupRowRules(PrintDevice& p, int pos, double extra = 0) {
  p.line(1000, (pos + 5) * R, 9600, (pos + 5) * R);
  rules(p, GroupRules, 6, (pos + 5) * R, (pos + 6) * R + extra);
}

}  // namespace

void printGroupedTable(PrintDevice& p, const AssetWindowState& s, Grouping grouping, const ReportHeading& h) {
  const Globals& g = G();
  const int n = s.AssetTableCount;
  TextBlock cells;  // the amounts' texts
  // Group rows a page: 36, or fewer where the printable area of the sheet ends sooner. A row at position
  // pos ends at (pos + 6)R.
  const int perPage = rowsThatFit(p, 6 * R, R, GroupRowsPerPage);
  auto nextPage = [&] {
    p.newPage();
    groupPageHead(p, grouping, h);
  };
  groupPageHead(p, grouping, h);
  int pos = 0;
  for (int i = 1; i <= n; ++i) {
    if (pos == perPage) {
      nextPage();
      pos = 0;
    }
    ++pos;
    groupRowRules(p, pos);
    textAt(p, 1060, (pos + 5) * R + 160, s.textsOf(i).Code.left(10));
    textAt(p, 3230, AmountTextOrBlank(cells, g.AmountTable1[size_t(i)], 18));
    textAt(p, 5030, AmountTextOrBlank(cells, g.AmountTable2[size_t(i)], 16));
    textAt(p, 6630, AmountTextOrBlank(cells, g.AmountTable4[size_t(i)], 16));
    textAt(p, 8230, AmountText(cells, g.AmountTable3[size_t(i)], 14));
    p.endLine();
  }

  // The fully depreciated assets, summed apart, and the totals that include them; on the next page when
  // the grid's bottom, (m + 7)R + 100, would pass the foot.
  if (pos > 0 && (pos + 8) * R + 100 > p.pageFoot()) {
    nextPage();
    pos = 0;
  }
  const int m = pos + 1;
  groupRowRules(p, m);
  if (s.FullyDepreciatedValue != 0) {
    textAt(p, 1060, (m + 5) * R + 160, QStringLiteral("附：已提足折旧"));
    textAt(p, 3230, AmountText(cells, s.FullyDepreciatedValue, 18));
    textAt(p, 5030, AmountText(cells, s.FullyDepreciatedValue - s.FullyDepreciatedResidual, 16));
    textAt(p, 6630, AmountText(cells, s.FullyDepreciatedResidual, 16));
    p.endLine();
  }
  // The row of the fully depreciated assets goes into the totals as it is printed: to the cent.
  const double totalValue = s.TotalOriginalValue + RoundToCents(s.FullyDepreciatedValue);
  const double totalAccumulated =
      s.TotalAccumulated + RoundToCents(s.FullyDepreciatedValue - s.FullyDepreciatedResidual);
  const double totalNet = s.TotalNetValue + RoundToCents(s.FullyDepreciatedResidual);
  groupRowRules(p, m + 1, 100);
  textAt(p, 1060, (m + 6) * R + 260, QStringLiteral("      合计"));
  textAt(p, 3230, AmountText(cells, totalValue, 18));
  textAt(p, 5030, AmountText(cells, totalAccumulated, 16));
  textAt(p, 6630, AmountText(cells, totalNet, 16));
  textAt(p, 8230, AmountText(cells, s.TotalGroupMonthDepreciation, 14));
  p.endLine();
  p.line(1000, (m + 7) * R + 100, 9600, (m + 7) * R + 100);
  p.newPage();
  p.endDoc();
}

// ---- The register ----

namespace {

using At = AssetCardRecord::At;

constexpr double H = 285;
constexpr int RegisterRules[] = {200, 1300, 2460, 3280, 4150, 5100, 5850, 6600, 8100, 9500, 10900};
constexpr int TotalRules[] = {200, 6600, 8100, 9500, 10900};

// A register row's texts, cut as the register prints them: the texts describeCard gives the row's card, made
// straight from the card's bytes into a block of texts.
struct RegisterCells {
  QString code, name, model, quantity, method;
};

// About 8 half-width columns of the model (its first 10 characters): 8 letters or 4 Chinese characters.
QStringView modelCut(QStringView model) {
  const qsizetype kept = TrimView(model.first(std::min<qsizetype>(8, model.size()))).size();
  int doubleBytes = 0;
  for (qsizetype i = 0; i < kept; ++i)
    if (model[i].unicode() >= 0x80) ++doubleBytes;
  return model.first(std::min<qsizetype>(model.size(), 8 - std::min(4, doubleBytes)));
}

// The quantity and the first character of the unit (quantityText), at most 9 characters without outer
// blanks, three blanks before one shorter than 6.
QString quantityCell(TextBlock& block, const char* card) {
  char16_t chars[StrNumberRoom + 1];
  int n = strNumberChars(codec::getDouble(card + At::AssetQuantity), chars);
  char16_t unit = 0;
  if (gbk::decodeFirst(card + At::AssetUnit, 6, &unit, 1) == 1 && unit != 0) chars[n++] = unit;
  QStringView q = TrimView(QStringView(chars, n));
  q = TrimView(q.first(std::min<qsizetype>(9, q.size())));
  if (q.size() >= 6) return block.copy(q);
  char16_t* out = nullptr;
  QString text = block.make(3 + q.size(), out);
  std::fill_n(out, 3, u' ');
  std::copy(q.utf16(), q.utf16() + q.size(), out + 3);
  return text;
}

// The method's name cut to 4 characters: 双倍余额递减法 prints 双倍余额.
QString methodCell(int method) {
  static const QString cells[] = {methodName(1).left(4), methodName(2).left(4), methodName(3).left(4)};
  return method >= 1 && method <= 3 ? cells[method - 1] : methodName(method).left(4);
}

RegisterCells registerCells(TextBlock& block, const char* card) {
  RegisterCells c;
  char16_t chars[20];
  const std::string_view code = cardCodeBytes(card);
  c.code = block.copy(QStringView(chars, gbk::decodeFirst(code.data(), int(code.size()), chars, 18)));
  c.name = block.copy(QStringView(chars, gbk::decodeFirst(card + At::AssetName, 20, chars, 6)));
  c.model = block.copy(modelCut(QStringView(chars, gbk::decodeFirst(card + At::AssetModel, 20, chars, 10))));
  c.quantity = quantityCell(block, card);
  c.method = methodCell(codec::getInt(card + At::DepreciationMethod));
  return c;
}

// A life of 10 years: "  10年".
QString lifeCell(TextBlock& block, int life) {
  char16_t digits[20];
  const int n = int(writeDecimal(digits, life) - digits);
  const int pad = std::max(0, 4 - n);
  char16_t* out = nullptr;
  QString text = block.make(pad + n + 1, out);
  std::fill_n(out, pad, u' ');
  std::copy_n(digits, n, out + pad);
  out[pad + n] = u'年';
  return text;
}

class RegisterJob {
 public:
  RegisterJob(PrintDevice& p, const QString& groupLine, const ReportHeading& h, int perPage, int pages)
      : p_(p), groupLine_(groupLine), h_(h), perPage_(perPage), pages_(pages) {}

  // The header of page `page_`; the next row is row 1 of the page.
  void header() {
    beginPage(p_);
    textAt(p_, 4480, 2 * H, QStringLiteral("固定资产台账"));
    PageFrame::setBodyFont(p_);
    textAt(p_, 260, 4 * H, Trim(h_.unitName));
    p_.endLine();
    textAt(p_, 260, 5 * H - 20, groupLine_);
    monthAt(p_, 4800, h_.year, h_.month);
    textAt(p_, 7800, PageFrame::moneyUnit());
    p_.tab(102);
    p_.print(QStringLiteral("第"));
    p_.printNumber(page_);
    p_.print(QStringLiteral("页     共"));
    p_.printNumber(pages_);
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
    textAt(p_, 240, std::move(c.code));
    textAt(p_, 1340, std::move(c.name));
    textAt(p_, 2500, std::move(c.model));
    textAt(p_, 3300, std::move(c.quantity));
    textAt(p_, 4180, dateText(cells_, r.StartDate));
    textAt(p_, 5140, lifeCell(cells_, r.Life));
    textAt(p_, 5900, std::move(c.method));
    textAt(p_, 6630, AmountText(cells_, r.Value, 15));
    textAt(p_, 8130, AmountText(cells_, r.Accumulated, 14));
    textAt(p_, 9530, AmountText(cells_, r.MonthDepreciation, 14));
    p_.endLine();
    p_.line(200, top + H, 10900, top + H);
    ++row_;
  }

  // The block the rows' texts are made in.
  TextBlock& cells() { return cells_; }

  void totals(const AssetWindowState& s) {
    const double top = (row_ + 6) * H;
    rules(p_, TotalRules, 5, top, top + H + 100);
    textAt(p_, 1580, top + 190, QStringLiteral("合 计"));
    textAt(p_, 6630, AmountText(s.TotalOriginalValue, 15));
    textAt(p_, 8130, AmountText(s.TotalAccumulated, 14));
    textAt(p_, 9530, AmountText(s.TotalMonthDepreciation, 14));
    p_.endLine();
    p_.line(200, top + H + 100, 10900, top + H + 100);
  }

  bool pageFull() const { return row_ > perPage_; }

 private:
  PrintDevice& p_;
  TextBlock cells_;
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
    job.body(s.figuresOf(i), k >= 1 && k <= s.Cards.count() ? registerCells(job.cells(), s.Cards.record(k))
                                                             : RegisterCells{});
    if (job.pageFull() && i < n) job.gtz();
  }
  job.totals(s);
  p.newPage();
  p.endDoc();
}
