#include "payroll/payroll_tables_print.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/amount_text.h"
#include "common/fitting_size.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"

namespace payroll {

namespace {

// A figure without its blanks, as the printed table shows it: empty when zero to the cent.
QString printedFigure(double x) { return AmountTextOrBlank(x, 0, AmountStyle::Plain); }

// Whether a line of `width` half-width columns fits into `lineTwips` at `points` (a half-width column of a font
// of s points is 10 s twips wide).
bool lineFits(int width, double lineTwips, double points) { return 10.0 * points * width <= lineTwips; }

// The body size at which a line of `width` half-width columns fits into `lineTwips`: 9 points or the largest
// half point below, down to the smallest print size.
double bodySize(int width, double lineTwips) {
  return largestFittingSize(PageFrame::BodySize, SmallestPrintPoints, 0.5,
                            [&](double s) { return lineFits(width, lineTwips, s); });
}

}  // namespace

PrintedLayout printedLayout(const PayrollTable& t, double upright, double across) {
  PrintedLayout l;
  l.figureColumns = figureColumns(t);
  const int n = std::max<int>(1, int(t.columns.size()));
  l.perLine = n;
  l.body = bodySize(l.width(), upright);
  if (lineFits(l.width(), upright, l.body)) return l;
  l.across = true;
  for (int lines = 1;; ++lines) {
    l.perLine = (n + lines - 1) / lines;
    l.lines = (n + l.perLine - 1) / l.perLine;
    l.body = bodySize(l.width(), across);
    if (lineFits(l.width(), across, l.body) || l.perLine == 1) break;
  }
  return l;
}

namespace {

// One row of the table on its lines: code and name at the start of the first, then the texts of the figure
// columns, each right-aligned in its column, `perLine` of them a line; an empty text prints nothing.
void printRow(PrintDevice& p, const PrintedLayout& l, const QString& code, const QString& name, size_t columns,
              const std::function<QString(size_t)>& figure) {
  p.print(code);
  if (!name.isEmpty()) {
    p.tab(CodeColumns + 1);
    p.print(name);
  }
  for (size_t c = 0; c < columns; ++c) {
    if (c > 0 && c % size_t(l.perLine) == 0) p.endLine();
    QString text = figure(c);
    if (text.isEmpty()) continue;
    const int right = CodeColumns + NameColumns + l.figureColumns * int(c % size_t(l.perLine) + 1);
    p.tab(right + 1 - PrintDevice::columns(text));
    p.print(std::move(text));
  }
  p.endLine();
}

void printRow(PrintDevice& p, const PrintedLayout& l, const PayrollTableRow& row) {
  printRow(p, l, row.code, row.name, row.amounts.size(), [&row](size_t c) { return printedFigure(row.amounts[c]); });
}

void printPageTop(PrintDevice& p, const PayrollTable& t, const PrintedLayout& l, const QString& unit,
                  const QString& date) {
  const int width = l.width();
  p.setFontName(PageFrame::fontName());
  p.setFontItalic(false);
  p.printLine(QStringLiteral(" "));
  // The title centred over the table, in columns of the title font.
  const double tableTwips = width * 10.0 * l.body;
  const double titleTwips = PrintDevice::columns(t.title) * 10.0 * PageFrame::TitleSize;
  const int titleColumn = std::max(1, int((tableTwips - titleTwips) / 2 / (10.0 * PageFrame::TitleSize)) + 1);
  PageFrame::printTitle(p, t.title, titleColumn);
  p.setFontSize(l.body);
  p.printLine(QStringLiteral(" "));
  // The unit's name ends before the date, which stands over the middle of the table.
  const int dateColumn = std::max(1, width / 2 - PrintDevice::columns(date) / 2);
  printWithin(p, unit, (dateColumn - 1) * p.columnWidth());
  p.tab(dateColumn);
  p.print(date);
  p.tab(std::max(1, width - PrintDevice::columns(PageFrame::moneyUnit()) + 1));
  p.printLine(PageFrame::moneyUnit());
  printRow(p, l, QStringLiteral("编码"), QStringLiteral("名称"), t.columns.size(),
           [&t](size_t c) { return Trim(t.columns[c]); });
  PageFrame::printRule(p, width);
}

}  // namespace

void printPayrollTable(PrintDevice& p, const PayrollTable& t, const QString& unit, const QString& date,
                       const QString& signatures) {
  p.setLandscape(true);
  const double across = p.pageRight();
  p.setLandscape(false);
  const PrintedLayout l = printedLayout(t, p.pageRight(), across);
  p.setLandscape(l.across);
  // Rows a page: 50 lines, fewer when the page top (a blank line of 9 points, the title, then in the body a
  // blank line, the header, the heading and a rule) and the end (a rule, the sums and the signatures) leave
  // less room on the sheet.
  const double line = l.body * 20;
  const double around = (PageFrame::BodySize + PageFrame::TitleSize) * 20 + line * (3 + l.lines) + line * (2 + l.lines);
  const int rowsPerPage = rowsThatFit(p, around, line * l.lines, std::max(1, TableLinesPerPage / l.lines));
  const int n = int(t.rows.size());
  int i = 0;
  do {
    if (i > 0) p.newPage();
    printPageTop(p, t, l, unit, date);
    for (int onPage = 0; onPage < rowsPerPage && i < n; ++onPage, ++i) {
      // A row of several lines is set apart from the row above by a dotted rule across the table.
      if (onPage > 0 && l.lines > 1)
        p.line(0, p.currentY(), l.width() * p.columnWidth(), p.currentY(), 1, LineStyle::Dot);
      printRow(p, l, t.rows[size_t(i)]);
    }
  } while (i < n);
  PageFrame::printRule(p, l.width());
  printRow(p, l, t.total);
  p.printLine(signatures);
  p.endDoc();
}

}  // namespace payroll
