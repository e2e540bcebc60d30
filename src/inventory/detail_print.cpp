#include "inventory/detail_print.h"

#include <charconv>
#include <functional>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "inventory/report_formats.h"
#include "platform/gbk.h"
#include "platform/print_device.h"

namespace stock {

namespace {

// A cell of a printed line: its tab column and text. An empty text is a cell left blank for zero. A text
// cell is cut to the columns before the next cell; a number is printed whole.
struct Cell {
  int column;
  QString text;
  bool number = false;
};

Cell text(int column, QString s) { return {column, std::move(s), false}; }
Cell number(int column, QString s) { return {column, std::move(s), true}; }

// The row's cells in place of the last row's (the vector keeps its room from row to row).
template <class... Cells>
void setCells(std::vector<Cell>& cells, Cells&&... c) {
  cells.clear();
  (cells.push_back(std::move(c)), ...);
}

// The first n characters of a text of the row, cut in place.
QString first(QString& s, int n) {
  s.truncate(n);
  return std::move(s);
}

// "month.day".
QString date(const DetailFigures& r) {
  char text[32];
  char* p = std::to_chars(text, text + 12, r.DetailMonth).ptr;
  *p++ = '.';
  p = std::to_chars(p, text + sizeof text, r.DetailDay).ptr;
  return QString::fromLatin1(text, p - text);
}
QString general(double x, int width) { return generalNumber(x, width); }
QString price(double x) { return x < 1000 ? fixed4(x, 10) : commaMasked(x, 10); }
QString amount(double x, int width) { return AmountText(x, width); }
// An amount left blank when `test` is exactly 0.
QString amountUnless(double x, int width, double test) { return test == 0 ? QString() : AmountText(x, width); }
// "0.00" in 10, blank for exactly 0: the tax cells and their totals.
QString tax(double x) { return x == 0 ? QString() : fixed2(x, 10); }

// How many leading characters of `s` fill at most `columns` half-width columns, cut between characters.
qsizetype fitting(const QString& s, int columns) {
  int used = 0;
  qsizetype n = 0;
  for (; n < s.size(); ++n) {
    const int w = s[n].unicode() < 0x80 ? 1 : 2;
    if (used + w > columns) break;
    used += w;
  }
  return n;
}

}  // namespace

namespace {

struct Layout {
  QString title;
  double titleX;
  bool unitLine;  // the unit name on the line after the title, the picked entry in the header
  int headerColumns[3];
  double ruleX;
  int dashes;
  std::vector<std::pair<int, const char*>> heads;
  std::vector<std::pair<int, const char*>> secondHeads;
  // The row's cells, into the vector that each row of the list reuses.
  std::function<void(DetailShownRow&, std::vector<Cell>&)> row;
  bool rowEndsWithBlank = false;  // every row ends with one blank after its cells
  std::vector<Cell> totals;
};

class DetailPrinter {
 public:
  explicit DetailPrinter(PrintDevice& p) : p_(p) {}

  void print(const Layout& l, const DetailList& d, const SummaryHeading& h, const QString& firstText) {
    p_.printLine(QStringLiteral(" "));
    p_.printLine(QStringLiteral(" "));
    PageFrame::setTitleFont(p_);
    p_.setCurrentX(l.titleX);
    p_.printLine(l.title);
    PageFrame::setBodyFont(p_);
    if (l.unitLine) {
      p_.tab(5);
      p_.printLine(Trim(h.unitName));
    } else {
      p_.printLine(QStringLiteral(" "));
    }
    p_.tab(l.headerColumns[0]);
    p_.print(firstText);
    p_.tab(l.headerColumns[1]);
    p_.printNumber(h.year);
    p_.print(QStringLiteral("年"));
    p_.printNumber(h.month);
    p_.print(QStringLiteral("月"));
    p_.tab(l.headerColumns[2]);
    p_.printLine(PageFrame::moneyUnit());
    rule(l);
    heads(l.heads);
    if (!l.secondHeads.empty()) heads(l.secondHeads);
    rule(l);
    const int last = d.DetailRowCount - 1;
    std::vector<Cell> cells;
    for (int k = 1; k <= last && size_t(k) < d.Rows.size(); ++k) {
      DetailShownRow r = detailShownRow(d, k);
      l.row(r, cells);
      line(cells);
      if (l.rowEndsWithBlank || cells.back().text.isEmpty()) p_.print(QStringLiteral(" "));
      p_.endLine();
    }
    rule(l);
    line(l.totals);  // left open when its last cell is blank: the end of the job closes it
    if (!l.totals.back().text.isEmpty()) p_.endLine();
  }

 private:
  void rule(const Layout& l) {
    p_.setCurrentX(l.ruleX);
    p_.printLine(QString(l.dashes, QChar(0x2500)));
  }

  void heads(const std::vector<std::pair<int, const char*>>& hs) {
    for (const auto& [column, head] : hs) {
      p_.tab(column);
      p_.print(QString::fromUtf8(head));
    }
    p_.endLine();
  }

  // The cells at their tab columns on one line; a cell whose column the line has passed follows after one
  // blank, so that a row never breaks.
  void line(const std::vector<Cell>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
      const Cell& c = cells[i];
      if (c.text.isEmpty()) continue;
      const qsizetype n = !c.number && i + 1 < cells.size() ? fitting(c.text, cells[i + 1].column - c.column)
                                                            : c.text.size();
      const double x = (c.column - 1) * p_.columnWidth();
      if (p_.currentX() > x + 1e-6)
        p_.print(QStringLiteral(" "));
      else
        p_.tab(c.column);
      p_.print(n < c.text.size() ? c.text.left(n) : c.text);
    }
  }

  PrintDevice& p_;
};

// The row amount: the product taken to the cent, blank when the product is exactly 0.
QString product(double a, double b, int width) { return amountUnless(rowAmount(a, b), width, a * b); }

Layout receiptLayout(const DetailList& d) {
  const QString title = d.DetailKindName + QStringLiteral("明细表");
  const std::vector<std::pair<int, const char*>> narrowHeads = {
      {7, "日期"}, {15, "单据号"}, {23, "存货编码"}, {32, "  品名"}, {43, "规格型号"}};
  switch (d.ReceiptKind) {
    case 1:
      return {title, 4600, false, {5, 58, 108}, 360, 58,
              {{5, "日期"}, {12, "单据号"}, {19, "存货编码"}, {28, "   品名"}, {39, "规格型号"}, {48, "   入库数量"},
               {62, "   单价  "}, {72, "      货款 "}, {85, "  其它费用"}, {98, "   进货价款"}, {112, "进项增值税"}},
              {},
              [](DetailShownRow& r, std::vector<Cell>& cells) {
                setCells(cells,
                    text(5, date(r)), text(12, r.DetailDocNumber), text(19, r.DetailCode),
                    text(28, first(r.DetailName, 5)), text(39, WidthFittedText(r.DetailSpec, 8)),
                    number(48, general(r.DetailQty, 9)), text(58, first(r.DetailUnit, 2)), number(62, price(r.DetailPrice)),
                    number(72, product(r.DetailQty, r.DetailPrice, 13)),
                    number(85, amountUnless(r.DetailOtherAmount, 13, r.DetailOtherAmount)),
                    number(98, amount(rowAmount(r.DetailQty, r.DetailPrice) + r.DetailOtherAmount, 14)),
                    number(112, tax(r.DetailTax)));
              },
              false,
              {text(7, QStringLiteral("      合计")), number(72, amountUnless(d.DetailTotal3, 13, d.DetailTotal3)),
               number(85, amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
               number(98, amount(d.DetailTotal3 + d.DetailTotal2, 14)), number(112, tax(d.DetailTotal4))}};
    case 3:
      return {title, 4600, false, {5, 58, 108}, 360, 58,
              {{5, "日期"}, {12, "单据号"}, {20, "存货编码"}, {30, "  品名"}, {41, "规格型号"}, {54, "入库数量"},
               {67, "   单价"}, {78, "      货款"}, {96, "其它费用"}, {106, "     总价款"}},
              {},
              [](DetailShownRow& r, std::vector<Cell>& cells) {
                setCells(cells,
                    text(5, date(r)), text(12, r.DetailDocNumber), text(20, r.DetailCode),
                    text(30, first(r.DetailName, 5)), text(41, Trim(first(r.DetailSpec, 10))),
                    number(52, general(r.DetailQty, 9)), text(62, first(r.DetailUnit, 2)), number(67, price(r.DetailPrice)),
                    number(78, product(r.DetailPrice, r.DetailQty, 13)),
                    number(92, amountUnless(r.DetailOtherAmount, 13, r.DetailOtherAmount)),
                    number(106, amount(rowAmount(r.DetailPrice, r.DetailQty) + r.DetailOtherAmount, 15)));
              },
              false,
              {text(7, QStringLiteral("      合计")), number(78, amountUnless(d.DetailTotal3, 13, d.DetailTotal3)),
               number(92, amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
               number(106, amount(d.DetailTotal3 + d.DetailTotal2, 15))}};
    case 4:
    case 5: {
      const bool four = d.ReceiptKind == 4;
      auto heads = narrowHeads;
      heads[0].first = four ? 8 : 7;
      heads.insert(heads.end(), {{58, "盈亏(-)数量"}, {71, "   单价"}, {82, four ? " 盈亏(-)金额" : "  盈亏(-)金额"},
                                 {96, four ? " 库存单价" : "  盘存数量 "}});
      std::function<void(DetailShownRow&, std::vector<Cell>&)> row;
      if (four)
        row = [](DetailShownRow& r, std::vector<Cell>& cells) {
          setCells(cells,
              text(8, date(r)), text(15, r.DetailDocNumber), text(23, r.DetailCode), text(32, first(r.DetailName, 5)),
              text(43, Trim(first(r.DetailSpec, 12))), number(56, general(r.DetailQty, 9)),
              text(66, first(r.DetailUnit, 2)), number(71, price(r.DetailPrice)),
              number(82, product(r.DetailPrice, r.DetailQty, 13)), number(96, price(r.DetailCostPrice)));
        };
      else
        row = [](DetailShownRow& r, std::vector<Cell>& cells) {
          setCells(cells,
              text(7, date(r)), text(15, r.DetailDocNumber), text(23, r.DetailCode), text(32, first(r.DetailName, 5)),
              text(43, Trim(first(r.DetailSpec, 12))), number(56, general(r.DetailGainLossQty, 9)),
              text(66, first(r.DetailUnit, 2)), number(71, price(r.DetailCostPrice)),
              number(82, amountUnless(r.DetailGainLossAmount, 13, r.DetailGainLossAmount)),
              number(96, general(r.DetailQty, 10)));
        };
      return {title, 4000, false, {four ? 8 : 7, 52, 94}, 540, 50, heads, {}, row, false,
              {text(11, QStringLiteral("      合计")), number(82, amount(d.DetailTotal1, 13))}};
    }
    case 2:
    case 6: {
      auto heads = narrowHeads;
      heads.insert(heads.end(), {{58, "  数 量"}, {71, "  单 价"}, {82, "    金 额"}});
      return {title, 3600, false, {7, 47, 84}, 540, 44, heads, {},
              [](DetailShownRow& r, std::vector<Cell>& cells) {
                setCells(cells,
                    text(7, date(r)), text(15, r.DetailDocNumber), text(23, r.DetailCode),
                    text(32, first(r.DetailName, 5)), text(43, Trim(first(r.DetailSpec, 12))),
                    number(56, general(r.DetailQty, 9)), text(66, first(r.DetailUnit, 2)), number(71, price(r.DetailPrice)),
                    number(82, product(r.DetailPrice, r.DetailQty, 13)));
              },
              true,
              {text(11, QStringLiteral("      合计")), number(82, amount(d.DetailTotal1, 13))}};
    }
    default: return {};
  }
}

Layout issueLayout(const DetailList& d) {
  return {QStringLiteral("领用明细表"), 4880, true, {5, 58, 109}, 360, 58,
          {{5, "日期"}, {12, "单据号"}, {20, "存货编码"}, {30, " 品名"}, {41, "规格型号"}, {54, "  数量"},
           {67, " 结算单价"}, {78, "    结算金额"}, {92, "    出库成本"}, {109, "    价 差"}},
          {},
          [](DetailShownRow& r, std::vector<Cell>& cells) {
            const double s = rowAmount(r.DetailPrice, r.DetailQty), c = rowAmount(r.DetailQty, r.DetailCostPrice);
            setCells(cells,
                text(5, date(r)), text(12, r.DetailDocNumber), text(20, r.DetailCode), text(30, first(r.DetailName, 5)),
                text(41, WidthFittedText(r.DetailSpec, 10)), number(52, general(r.DetailQty, 9)),
                text(62, first(r.DetailUnit, 2)), number(67, price(r.DetailPrice)),
                number(78, amountUnless(s, 13, r.DetailPrice * r.DetailQty)),
                number(92, amountUnless(c, 13, r.DetailQty * r.DetailCostPrice)), number(106, amount(s - c, 15)));
          },
          false,
          {text(7, QStringLiteral("          合计")), number(78, amountUnless(d.DetailTotal1, 13, d.DetailTotal1)),
           number(92, amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
           number(106, amount(d.DetailTotal1 - d.DetailTotal2, 15))}};
}

Layout salesLayout(const DetailList& d) {
  return {QStringLiteral("销售明细表"), 4880, true, {5, 58, 109}, 360, 58,
          {{5, "日期"}, {12, "单据号"}, {19, "存货编码"}, {28, "   品名"}, {39, "规格型号"}, {48, "   销售数量"},
           {62, " 结算单价"}, {72, "   结算金额"}, {85, "   出库成本"}, {98, "      价 差"}, {112, "销项增值税"}},
          {{73, "(含其他费用)"}},
          [](DetailShownRow& r, std::vector<Cell>& cells) {
            const double s = rowAmount(r.DetailPrice, r.DetailQty) + r.DetailOtherAmount,
                         c = rowAmount(r.DetailQty, r.DetailCostPrice);
            setCells(cells,
                text(5, date(r)), text(12, r.DetailDocNumber), text(19, r.DetailCode),
                text(28, first(r.DetailName, 5)), text(39, WidthFittedText(r.DetailSpec, 8)),
                number(48, general(r.DetailQty, 9)), text(58, first(r.DetailUnit, 2)), number(62, price(r.DetailPrice)),
                number(72, amountUnless(s, 13, r.DetailPrice * r.DetailQty)),
                number(85, amountUnless(c, 13, r.DetailQty * r.DetailCostPrice)), number(98, amount(s - c, 14)),
                number(112, tax(r.DetailTax)));
          },
          false,
          {text(7, QStringLiteral("          合计")), number(72, amountUnless(d.DetailTotal1, 13, d.DetailTotal1)),
           number(85, amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
           number(98, amount(d.DetailTotal1 - d.DetailTotal2, 14)), number(112, tax(d.DetailTotal3))}};
}

}  // namespace

void printDetailList(PrintDevice& p, const DetailList& d, int command, const SummaryHeading& h) {
  Layout l;
  if (command == 644)
    l = receiptLayout(d);
  else if (command == 648)
    l = issueLayout(d);
  else if (command == 645)
    l = salesLayout(d);
  if (l.row) DetailPrinter(p).print(l, d, h, l.unitLine ? Trim(d.DetailPickName) : Trim(h.unitName));
  p.newPage();
  p.endDoc();
}

}  // namespace stock
