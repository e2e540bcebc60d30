#include "payroll/payroll_tables.h"

#include <algorithm>
#include <cmath>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/text_block.h"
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

// A figure as the table shows it: right-aligned to FigureColumns, blank when zero to the cent.
QString figureText(double x) { return AmountTextOrBlank(x, FigureColumns, AmountStyle::Plain); }
// The same without its blanks, made in `cells` for the printed table: empty when zero.
QString printedFigure(TextBlock& cells, double x) { return AmountTextOrBlank(cells, x, 0, AmountStyle::Plain); }

// The text, then blanks up to `columns` half-width columns (a Chinese character takes two).
void appendPadded(QString& line, const QString& text, int columns) {
  const int w = gbk::byteWidth(text);
  line += text;
  if (w < columns) line.resize(line.size() + columns - w, QLatin1Char(' '));
}
QString padLeft(const QString& text, int columns) {
  const int w = gbk::byteWidth(text);
  return w >= columns ? text : QString(columns - w, QLatin1Char(' ')) + text;
}

// The name of a row as the table shows it: trimmed, its first 8 characters; empty, never null, when blank.
QString rowName(TextBlock& texts, const char* record) {
  char16_t chars[16];
  const int size = gbk::decodeFirst(record + At::RowName, 16, chars, 16);
  const QStringView name = TrimView(QStringView(chars, size));
  if (name.isEmpty()) return QStringLiteral("");
  return texts.copy(name.first(std::min<qsizetype>(name.size(), 8)));
}

}  // namespace

QString PayrollTableRow::figure(size_t c) const { return figureText(amounts[c]); }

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
  const CodeColumn codes(gx.bytes().constData(), rows);
  std::vector<bool> employee(size_t(rows) + 1, false);
  for (int r : employeeRows(codes.all())) employee[size_t(r)] = true;

  TextBlock texts;  // codes and names; each text keeps its block
  std::vector<double> sums(offsets.size(), 0.0);
  bool allEmployees = true;
  const int width = 2 * level;
  for (int r = 1; r <= rows; ++r) {
    const QStringView code = codes[r];
    if (code.size() != width) continue;
    if (!employee[size_t(r)]) allEmployees = false;
    PayrollTableRow& row = t.rows.emplace_back();
    row.code = texts.copy(code);
    row.name = rowName(texts, gx.record(r));
    row.amounts.reserve(offsets.size());
    for (size_t c = 0; c < offsets.size(); ++c) {
      const double v = gx.amount(r, offsets[c]);
      sums[c] += v;
      row.amounts.push_back(v);
    }
  }
  t.title = allEmployees ? QStringLiteral("工资表") : QStringLiteral("工资总表");
  t.total.code = QStringLiteral("合计");
  t.total.amounts = std::move(sums);
  return t;
}

QString tableLine(const PayrollTableRow& row) {
  QString line;
  line.reserve(CodeColumns + NameColumns + FigureColumns * int(row.amounts.size()));
  appendPadded(line, row.code, CodeColumns);
  appendPadded(line, row.name, NameColumns);
  for (double x : row.amounts) line += figureText(x);
  return line;
}

QString headingLine(const PayrollTable& t) {
  QString line;
  appendPadded(line, QStringLiteral("编码"), CodeColumns);
  appendPadded(line, QStringLiteral("名称"), NameColumns);
  for (const QString& c : t.columns) line += padLeft(c, FigureColumns);
  return line;
}

double tableBodySize(const PayrollTable& t, double lineTwips) {
  // A half-width column of a font of s points is 10 s twips wide.
  const double fits = std::floor(lineTwips / (10.0 * t.width()) * 2) / 2;
  return std::min(PageFrame::BodySize, fits);
}

namespace {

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

// One row at its columns: code and name left, each figure right-aligned in its column, made in `cells`.
void printRow(PrintDevice& p, TextBlock& cells, const PayrollTableRow& row) {
  printLabels(p, row.code, row.name);
  for (size_t c = 0; c < row.amounts.size(); ++c) printFigure(p, c, printedFigure(cells, row.amounts[c]));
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
  p.print(unit);
  p.tab(std::max(1, width / 2 - PrintDevice::columns(date) / 2));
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
  TextBlock cells;
  int i = 0;
  do {
    if (i > 0) p.newPage();
    printPageTop(p, t, unit, date, body);
    for (int onPage = 0; onPage < TableLinesPerPage && i < n; ++onPage, ++i) printRow(p, cells, t.rows[size_t(i)]);
  } while (i < n);
  PageFrame::printRule(p, t.width());
  printRow(p, cells, t.total);
  p.printLine(signatures);
  p.endDoc();
}

}  // namespace payroll
