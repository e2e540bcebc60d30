#include "inventory/detail_print.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "inventory/report_formats.h"
#include "platform/gbk.h"
#include "platform/print_device.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"

namespace stock {

namespace {

// A cell of a printed line: its tab column and text. An empty text is a cell left blank for zero. A text
// cell is cut to the columns before the next cell. A number (a figure) stands in its column of `width`
// columns from its tab column: it ends at the column's right edge and is printed whole, smaller where it
// would come too near the column's left edge (printFigure).
struct Cell {
  int column;
  QString text;
  bool number = false;
  int width = 0;
};

Cell text(int column, QString s) { return {column, std::move(s), false}; }
Cell number(int column, int width, QString s) { return {column, std::move(s), true, width}; }

// A row's cells, in place of the last row's.
struct RowCells {
  std::array<Cell, 12> cells;
  size_t count = 0;

  template <class... Cells>
  void set(Cells&&... c) {
    static_assert(sizeof...(Cells) <= std::tuple_size_v<decltype(cells)>);
    count = 0;
    ((cells[count++] = std::move(c)), ...);
  }
  void add(Cell c) { cells.at(count++) = std::move(c); }
};

using Line = StockDocLineRecord::At;
using Item = StockItemRecord::At;

// The texts of a printout's cells and totals; a row's texts are decoded from its records' bytes.
class CellTexts {
 public:
  // "month.day".
  QString date(const DetailFigures& r) {
    char digits[32];
    char* p = std::to_chars(digits, digits + 12, r.DetailMonth).ptr;
    *p++ = '.';
    p = std::to_chars(p, digits + sizeof digits, r.DetailDay).ptr;
    return QString::fromLatin1(digits, p - digits);
  }
  // The line's document number and item code, trimmed.
  QString docNumber(const DetailRowRecords& r) { return trimmed(r.line, Line::DocNumber, 6); }
  QString code(const DetailRowRecords& r) { return trimmed(r.line, Line::StockCode, 8); }
  // The first characters of the item's name and unit, as stored.
  QString name(const DetailRowRecords& r) { return first(itemOf(r), Item::StockName, 18, 5); }
  QString unit(const DetailRowRecords& r) { return first(itemOf(r), Item::StockUnit, 4, 2); }
  // The item's trimmed 规格型号 by WidthFittedText with `window`, or its first n characters trimmed again.
  QString fittedSpec(const DetailRowRecords& r, int window) {
    const QString spec = this->spec(r);
    return spec.left(widthFittedLength(spec, window));
  }
  QString specStart(const DetailRowRecords& r, int n) { return Trim(spec(r).left(n)); }

  QString general(double x, int width) { return generalNumber(x, width); }
  QString price(double x) { return x < 1000 ? fixed4(x, 10) : commaMasked(x, 10); }
  QString amount(double x, int width) { return AmountText(x, width); }
  // An amount left blank when `test` is exactly 0.
  QString amountUnless(double x, int width, double test) { return test == 0 ? QString() : amount(x, width); }
  // The row amount: the product taken to the cent, blank when the product is exactly 0.
  QString product(double a, double b, int width) { return amountUnless(rowAmount(a, b), width, a * b); }
  // "0.00" in 10, blank for exactly 0: the tax cells and their totals.
  QString tax(double x) { return x == 0 ? QString() : fixed2(x, 10); }

 private:
  static constexpr int SpecWidth = 15;

  QString trimmed(const char* record, int at, int width) {
    return record ? Trim(gbk::decode(record + at, width)) : QString();
  }
  QString first(const char* record, int at, int width, int characters) {
    return record ? gbk::decode(record + at, width).left(characters) : QString();
  }
  static const char* itemOf(const DetailRowRecords& r) { return r.item.isEmpty() ? nullptr : r.item.constData(); }
  QString spec(const DetailRowRecords& r) {
    return r.item.isEmpty() ? QString() : Trim(gbk::decode(r.item.constData() + Item::StockSpec, SpecWidth));
  }
};

// How many leading characters of `s` fill at most `columns` half-width columns, cut between characters.
qsizetype fitting(QStringView s, int columns) {
  if (s.size() * 2 <= columns) return s.size();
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
  std::function<void(const DetailRowRecords&, CellTexts&, RowCells&)> row;
  bool rowEndsWithBlank = false;  // every row ends with one blank after its cells
  std::vector<Cell> totals;
};

class DetailPrinter {
 public:
  DetailPrinter(PrintDevice& p, CellTexts& t) : p_(p), t_(t) {}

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
    p_.print(printedNumber(h.year));
    p_.print(QStringLiteral("年"));
    p_.print(printedNumber(h.month));
    p_.print(QStringLiteral("月"));
    p_.tab(l.headerColumns[2]);
    p_.printLine(PageFrame::moneyUnit());
    rule(l);
    heads(l.heads);
    if (!l.secondHeads.empty()) heads(l.secondHeads);
    rule(l);
    const int last = d.DetailRowCount - 1;
    RowCells row;
    const DetailItemRecords items = detailItemRecords(d);
    for (int k = 1; k <= last && size_t(k) < d.Rows.size(); ++k) {
      l.row(detailRowRecords(d, k, &items), t_, row);
      const bool blankEnd = l.rowEndsWithBlank || row.cells[row.count - 1].text.isEmpty();
      line(row.cells.data(), row.count);
      if (blankEnd) p_.print(QStringLiteral(" "));
      p_.endLine();
    }
    rule(l);
    std::vector<Cell> totals = l.totals;
    line(totals.data(), totals.size());  // left open when its last cell is blank: the end of the job closes it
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

  // The cells at their tab columns on one line; a text cell whose column the line has passed follows after
  // one blank, so that a row never breaks. A figure ends at its column's right edge, clear of its column's
  // left edge and of what the line printed before it. The texts are handed on to the printer.
  void line(Cell* cells, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      Cell& c = cells[i];
      if (c.text.isEmpty()) continue;
      const double x = (c.column - 1) * p_.columnWidth();
      if (c.number) {
        const double left = std::max(x, p_.currentX());
        p_.setCurrentX(x + c.width * p_.columnWidth() - p_.textWidth(c.text));
        printFigure(p_, std::move(c.text), left);
        continue;
      }
      const qsizetype n = i + 1 < count ? fitting(c.text, cells[i + 1].column - c.column) : c.text.size();
      if (p_.currentX() > x + 1e-6)
        p_.print(QStringLiteral(" "));
      else
        p_.tab(c.column);
      p_.print(n < c.text.size() ? c.text.left(n) : std::move(c.text));
    }
  }

  PrintDevice& p_;
  CellTexts& t_;
};

// The cells of receipt kinds 1 and 3 at their columns `at`: date, number, code, name, the 规格型号 as the kind
// cuts it, quantity, unit, price, the goods' amount, the other costs and the sum of both, `sumWidth` wide.
void goodsCells(const DetailRowRecords& r, CellTexts& t, RowCells& cells, const int (&at)[11], QString spec,
                int sumWidth) {
  cells.set(text(at[0], t.date(r)), text(at[1], t.docNumber(r)), text(at[2], t.code(r)), text(at[3], t.name(r)),
            text(at[4], std::move(spec)), number(at[5], 9, t.general(r.DetailQty, 9)), text(at[6], t.unit(r)),
            number(at[7], 10, t.price(r.DetailPrice)), number(at[8], 13, t.product(r.DetailQty, r.DetailPrice, 13)),
            number(at[9], 13, t.amountUnless(r.DetailOtherAmount, 13, r.DetailOtherAmount)),
            number(at[10], sumWidth, t.amount(rowAmount(r.DetailQty, r.DetailPrice) + r.DetailOtherAmount, sumWidth)));
}

Layout receiptLayout(const DetailList& d, CellTexts& t) {
  const QString title = d.DetailKindName + QStringLiteral("明细表");
  const std::vector<std::pair<int, const char*>> narrowHeads = {
      {7, "日期"}, {15, "单据号"}, {23, "存货编码"}, {32, "  品名"}, {43, "规格型号"}};
  switch (d.ReceiptKind) {
    case 1:
      // The 进项增值税 column, 11 wide, ends with the rules one dash longer than the other lists'.
      return {title, 4600, false, {5, 58, 108}, 360, 59,
              {{5, "日期"}, {12, "单据号"}, {19, "存货编码"}, {28, "   品名"}, {39, "规格型号"}, {48, "   入库数量"},
               {62, "   单价  "}, {72, "      货款 "}, {85, "  其它费用"}, {98, "   进货价款"}, {112, "进项增值税"}},
              {},
              [](const DetailRowRecords& r, CellTexts& t, RowCells& cells) {
                static constexpr int at[] = {5, 12, 19, 28, 39, 48, 58, 62, 72, 85, 98};
                goodsCells(r, t, cells, at, t.fittedSpec(r, 8), 14);
                cells.add(number(112, 11, t.tax(r.DetailTax)));
              },
              false,
              {text(7, QStringLiteral("      合计")),
               number(72, 13, t.amountUnless(d.DetailTotal3, 13, d.DetailTotal3)),
               number(85, 13, t.amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
               number(98, 14, t.amount(d.DetailTotal3 + d.DetailTotal2, 14)), number(112, 11, t.tax(d.DetailTotal4))}};
    case 3:
      return {title, 4600, false, {5, 58, 108}, 360, 58,
              {{5, "日期"}, {12, "单据号"}, {20, "存货编码"}, {30, "  品名"}, {41, "规格型号"}, {54, "入库数量"},
               {67, "   单价"}, {78, "      货款"}, {96, "其它费用"}, {106, "     总价款"}},
              {},
              [](const DetailRowRecords& r, CellTexts& t, RowCells& cells) {
                static constexpr int at[] = {5, 12, 20, 30, 41, 52, 62, 67, 78, 92, 106};
                goodsCells(r, t, cells, at, t.specStart(r, 10), 15);
              },
              false,
              {text(7, QStringLiteral("      合计")),
               number(78, 13, t.amountUnless(d.DetailTotal3, 13, d.DetailTotal3)),
               number(92, 13, t.amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
               number(106, 15, t.amount(d.DetailTotal3 + d.DetailTotal2, 15))}};
    case 4:
    case 5: {
      const bool four = d.ReceiptKind == 4;
      auto heads = narrowHeads;
      heads[0].first = four ? 8 : 7;
      heads.insert(heads.end(), {{58, "盈亏(-)数量"}, {71, "   单价"}, {82, four ? " 盈亏(-)金额" : "  盈亏(-)金额"},
                                 {96, four ? " 库存单价" : "  盘存数量 "}});
      std::function<void(const DetailRowRecords&, CellTexts&, RowCells&)> row;
      if (four)
        row = [](const DetailRowRecords& r, CellTexts& t, RowCells& cells) {
          cells.set(
              text(8, t.date(r)), text(15, t.docNumber(r)), text(23, t.code(r)), text(32, t.name(r)),
              text(43, t.specStart(r, 12)), number(56, 9, t.general(r.DetailQty, 9)),
              text(66, t.unit(r)), number(71, 10, t.price(r.DetailPrice)),
              number(82, 13, t.product(r.DetailPrice, r.DetailQty, 13)), number(96, 10, t.price(r.DetailCostPrice)));
        };
      else
        row = [](const DetailRowRecords& r, CellTexts& t, RowCells& cells) {
          cells.set(
              text(7, t.date(r)), text(15, t.docNumber(r)), text(23, t.code(r)), text(32, t.name(r)),
              text(43, t.specStart(r, 12)), number(56, 9, t.general(r.DetailGainLossQty, 9)),
              text(66, t.unit(r)), number(71, 10, t.price(r.DetailCostPrice)),
              number(82, 13, t.amountUnless(r.DetailGainLossAmount, 13, r.DetailGainLossAmount)),
              number(96, 10, t.general(r.DetailQty, 10)));
        };
      return {title, 4000, false, {four ? 8 : 7, 52, 94}, 540, 50, heads, {}, row, false,
              {text(11, QStringLiteral("      合计")), number(82, 13, t.amount(d.DetailTotal1, 13))}};
    }
    case 2:
    case 6: {
      auto heads = narrowHeads;
      heads.insert(heads.end(), {{58, "  数 量"}, {71, "  单 价"}, {82, "    金 额"}});
      return {title, 3600, false, {7, 47, 84}, 540, 44, heads, {},
              [](const DetailRowRecords& r, CellTexts& t, RowCells& cells) {
                cells.set(
                    text(7, t.date(r)), text(15, t.docNumber(r)), text(23, t.code(r)),
                    text(32, t.name(r)), text(43, t.specStart(r, 12)),
                    number(56, 9, t.general(r.DetailQty, 9)), text(66, t.unit(r)),
                    number(71, 10, t.price(r.DetailPrice)),
                    number(82, 13, t.product(r.DetailPrice, r.DetailQty, 13)));
              },
              true,
              {text(11, QStringLiteral("      合计")), number(82, 13, t.amount(d.DetailTotal1, 13))}};
    }
    default: return {};
  }
}

Layout issueLayout(const DetailList& d, CellTexts& t) {
  return {QStringLiteral("领用明细表"), 4880, true, {5, 58, 109}, 360, 58,
          {{5, "日期"}, {12, "单据号"}, {20, "存货编码"}, {30, " 品名"}, {41, "规格型号"}, {54, "  数量"},
           {67, " 结算单价"}, {78, "    结算金额"}, {92, "    出库成本"}, {109, "    价 差"}},
          {},
          [](const DetailRowRecords& r, CellTexts& t, RowCells& cells) {
            const double s = rowAmount(r.DetailPrice, r.DetailQty), c = rowAmount(r.DetailQty, r.DetailCostPrice);
            cells.set(
                text(5, t.date(r)), text(12, t.docNumber(r)), text(20, t.code(r)), text(30, t.name(r)),
                text(41, t.fittedSpec(r, 10)), number(52, 9, t.general(r.DetailQty, 9)),
                text(62, t.unit(r)), number(67, 10, t.price(r.DetailPrice)),
                number(78, 13, t.amountUnless(s, 13, r.DetailPrice * r.DetailQty)),
                number(92, 13, t.amountUnless(c, 13, r.DetailQty * r.DetailCostPrice)),
                number(106, 15, t.amount(s - c, 15)));
          },
          false,
          {text(7, QStringLiteral("          合计")),
           number(78, 13, t.amountUnless(d.DetailTotal1, 13, d.DetailTotal1)),
           number(92, 13, t.amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
           number(106, 15, t.amount(d.DetailTotal1 - d.DetailTotal2, 15))}};
}

Layout salesLayout(const DetailList& d, CellTexts& t) {
  // As the purchases' list: the 销项增值税 column, 11 wide, ends with the rules of 59 dashes.
  return {QStringLiteral("销售明细表"), 4880, true, {5, 58, 109}, 360, 59,
          {{5, "日期"}, {12, "单据号"}, {19, "存货编码"}, {28, "   品名"}, {39, "规格型号"}, {48, "   销售数量"},
           {62, " 结算单价"}, {72, "   结算金额"}, {85, "   出库成本"}, {98, "      价 差"}, {112, "销项增值税"}},
          {{73, "(含其他费用)"}},
          [](const DetailRowRecords& r, CellTexts& t, RowCells& cells) {
            const double s = rowAmount(r.DetailPrice, r.DetailQty) + r.DetailOtherAmount,
                         c = rowAmount(r.DetailQty, r.DetailCostPrice);
            cells.set(
                text(5, t.date(r)), text(12, t.docNumber(r)), text(19, t.code(r)),
                text(28, t.name(r)), text(39, t.fittedSpec(r, 8)),
                number(48, 9, t.general(r.DetailQty, 9)), text(58, t.unit(r)), number(62, 10, t.price(r.DetailPrice)),
                number(72, 13, t.amountUnless(s, 13, r.DetailPrice * r.DetailQty)),
                number(85, 13, t.amountUnless(c, 13, r.DetailQty * r.DetailCostPrice)),
                number(98, 14, t.amount(s - c, 14)),
                number(112, 11, t.tax(r.DetailTax)));
          },
          false,
          {text(7, QStringLiteral("          合计")),
           number(72, 13, t.amountUnless(d.DetailTotal1, 13, d.DetailTotal1)),
           number(85, 13, t.amountUnless(d.DetailTotal2, 13, d.DetailTotal2)),
           number(98, 14, t.amount(d.DetailTotal1 - d.DetailTotal2, 14)), number(112, 11, t.tax(d.DetailTotal3))}};
}

}  // namespace

void printDetailList(PrintDevice& p, const DetailList& d, int command, const SummaryHeading& h) {
  CellTexts texts;
  Layout l;
  if (command == 644)
    l = receiptLayout(d, texts);
  else if (command == 648)
    l = issueLayout(d, texts);
  else if (command == 645)
    l = salesLayout(d, texts);
  if (l.row) DetailPrinter(p, texts).print(l, d, h, l.unitLine ? Trim(d.DetailPickName) : Trim(h.unitName));
  p.newPage();
  p.endDoc();
}

}  // namespace stock
