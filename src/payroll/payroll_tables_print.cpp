#include "payroll/payroll_tables_print.h"

#include <algorithm>
#include <cmath>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"

namespace payroll {

double tableBodySize(const PayrollTable& t, double lineTwips) {
  // A half-width column of a font of s points is 10 s twips wide.
  const double fits = std::floor(lineTwips / (10.0 * t.width()) * 2) / 2;
  return std::min(PageFrame::BodySize, fits);
}

namespace {

// A figure without its blanks, as the printed table shows it: empty when zero to the cent.
QString printedFigure(double x) { return AmountTextOrBlank(x, 0, AmountStyle::Plain); }

// Code and name at the start of a line.
void printLabels(PrintDevice& p, const QString& code, const QString& name) {
  p.print(code);
  if (!name.isEmpty()) {
    p.tab(CodeColumns + 1);
    p.print(name);
  }
}

// A text right-aligned in figure column c (0-based); nothing for an empty one.
void printFigure(PrintDevice& p, size_t c, QString text) {
  if (text.isEmpty()) return;
  const int column = CodeColumns + NameColumns + 1 + FigureColumns * int(c);
  p.tab(column + FigureColumns - PrintDevice::columns(text));
  p.print(std::move(text));
}

// One row at its columns: code and name left, each figure right-aligned in its column.
void printRow(PrintDevice& p, const PayrollTableRow& row) {
  printLabels(p, row.code, row.name);
  for (size_t c = 0; c < row.amounts.size(); ++c) printFigure(p, c, printedFigure(row.amounts[c]));
  p.endLine();
}

void printPageTop(PrintDevice& p, const PayrollTable& t, const QString& unit, const QString& date, double body) {
  const int width = t.width();
  p.setFontName(PageFrame::fontName());
  p.setFontItalic(false);
  p.printLine(QStringLiteral(" "));
  // The title centred over the table, in columns of the title font.
  const double tableTwips = width * 10.0 * body;
  const double titleTwips = PrintDevice::columns(t.title) * 10.0 * PageFrame::TitleSize;
  const int titleColumn = std::max(1, int((tableTwips - titleTwips) / 2 / (10.0 * PageFrame::TitleSize)) + 1);
  PageFrame::printTitle(p, t.title, titleColumn);
  p.setFontSize(body);
  p.printLine(QStringLiteral(" "));
  // The unit's name ends before the date, which stands over the middle of the table.
  const int dateColumn = std::max(1, width / 2 - PrintDevice::columns(date) / 2);
  printWithin(p, unit, (dateColumn - 1) * p.columnWidth());
  p.tab(dateColumn);
  p.print(date);
  p.tab(std::max(1, width - PrintDevice::columns(PageFrame::moneyUnit()) + 1));
  p.printLine(PageFrame::moneyUnit());
  printLabels(p, QStringLiteral("编码"), QStringLiteral("名称"));
  for (size_t c = 0; c < t.columns.size(); ++c) printFigure(p, c, Trim(t.columns[c]));
  p.endLine();
  PageFrame::printRule(p, width);
}

}  // namespace

void printPayrollTable(PrintDevice& p, const PayrollTable& t, const QString& unit, const QString& date,
                       const QString& signatures) {
  const double body = tableBodySize(t, p.pageRight());
  const int n = int(t.rows.size());
  int i = 0;
  do {
    if (i > 0) p.newPage();
    printPageTop(p, t, unit, date, body);
    for (int onPage = 0; onPage < TableLinesPerPage && i < n; ++onPage, ++i) printRow(p, t.rows[size_t(i)]);
  } while (i < n);
  PageFrame::printRule(p, t.width());
  printRow(p, t.total);
  p.printLine(signatures);
  p.endDoc();
}

}  // namespace payroll
