#include "payroll/payroll_tables.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "payroll/definition.h"
#include "payroll/payroll_rows.h"
#include "platform/gbk.h"
#include "platform/print_device.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

namespace payroll {

namespace {

using At = PayrollRecord::At;

QString figureText(double x) { return AmountTextOrBlank(x, FigureColumns, AmountStyle::Plain); }

// A text padded with blanks to `columns` half-width columns (a Chinese character takes two).
QString padRight(const QString& text, int columns) {
  const int w = gbk::byteWidth(text);
  return w >= columns ? text : text + QString(columns - w, QLatin1Char(' '));
}
QString padLeft(const QString& text, int columns) {
  const int w = gbk::byteWidth(text);
  return w >= columns ? text : QString(columns - w, QLatin1Char(' ')) + text;
}

}  // namespace

PayrollTable payrollTable(int level) {
  PayrollTable t;
  const Definition d = loadDefinition();
  std::vector<int> offsets;  // the figure of each column in a record
  for (int k = 1; k <= IncomeItems; ++k)
    if (!d.itemName(k).isEmpty()) {
      t.columns.push_back(d.itemName(k));
      offsets.push_back(At::item(k) + At::Result);
    }
  t.columns.push_back(QStringLiteral("应发合计"));
  offsets.push_back(At::Gross);
  for (int j = 1; j <= Deductions; ++j)
    if (!d.deductionName(j).isEmpty()) {
      t.columns.push_back(d.deductionName(j));
      offsets.push_back(At::deduction(j) + At::Amount);
    }
  t.columns.push_back(QStringLiteral("实发合计"));
  offsets.push_back(At::Net);

  const RecordBytes gx = RecordBytes::read(GX_FILE, G().PayrollRecordCount - 1);
  const int rows = gx.count();
  std::vector<QString> codes(static_cast<size_t>(rows));
  for (int r = 1; r <= rows; ++r) codes[size_t(r - 1)] = rowCodeOf(gx.record(r));
  const std::vector<int> leaves = employeeRows(codes);
  const std::unordered_set<int> employee(leaves.begin(), leaves.end());

  std::vector<double> sums(offsets.size(), 0.0);
  bool allEmployees = true;
  const int width = 2 * level;
  for (int r = 1; r <= rows; ++r) {
    const QString& code = codes[size_t(r - 1)];
    if (code.size() != width) continue;
    if (!employee.count(r)) allEmployees = false;
    PayrollTableRow row;
    row.code = code;
    row.name = Trim(rowNameOf(gx.record(r))).left(8);
    row.figures.reserve(offsets.size());
    for (size_t c = 0; c < offsets.size(); ++c) {
      const double v = gx.amount(r, offsets[c]);
      sums[c] += v;
      row.figures.push_back(figureText(v));
    }
    t.rows.push_back(std::move(row));
  }
  t.title = allEmployees ? QStringLiteral("工资表") : QStringLiteral("工资总表");
  t.total.code = QStringLiteral("合计");
  for (double s : sums) t.total.figures.push_back(figureText(s));
  return t;
}

QString tableLine(const PayrollTableRow& row) {
  QString line;
  line.reserve(CodeColumns + NameColumns + FigureColumns * int(row.figures.size()));
  line += padRight(row.code, CodeColumns);
  line += padRight(row.name, NameColumns);
  for (const QString& f : row.figures) line += f;
  return line;
}

QString headingLine(const PayrollTable& t) {
  QString line = padRight(QStringLiteral("编码"), CodeColumns) + padRight(QStringLiteral("名称"), NameColumns);
  for (const QString& c : t.columns) line += padLeft(c, FigureColumns);
  return line;
}

double tableBodySize(const PayrollTable& t) {
  // A half-width column of a font of s points is 10 s twips wide.
  const double fits = std::floor(TableLineTwips / (10.0 * t.width()) * 2) / 2;
  return std::min(PageFrame::BodySize, fits);
}

namespace {

// One row at its columns: code and name left, each figure right-aligned in its column.
void printRow(PrintDevice& p, const QString& code, const QString& name, const std::vector<QString>& figures) {
  p.print(code);
  if (!name.isEmpty()) {
    p.tab(CodeColumns + 1);
    p.print(name);
  }
  int column = CodeColumns + NameColumns + 1;
  for (const QString& f : figures) {
    const QString text = Trim(f);
    if (!text.isEmpty()) {
      p.tab(column + FigureColumns - PrintDevice::columns(text));
      p.print(text);
    }
    column += FigureColumns;
  }
  p.endLine();
}
void printRow(PrintDevice& p, const PayrollTableRow& row) { printRow(p, row.code, row.name, row.figures); }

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
  p.print(unit);
  p.tab(std::max(1, width / 2 - PrintDevice::columns(date) / 2));
  p.print(date);
  p.tab(std::max(1, width - PrintDevice::columns(PageFrame::moneyUnit()) + 1));
  p.printLine(PageFrame::moneyUnit());
  printRow(p, QStringLiteral("编码"), QStringLiteral("名称"), t.columns);
  PageFrame::printRule(p, width);
}

}  // namespace

void printPayrollTable(PrintDevice& p, const PayrollTable& t, const QString& unit, const QString& date,
                       const QString& signatures) {
  const double body = tableBodySize(t);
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
