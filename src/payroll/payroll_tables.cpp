#include "payroll/payroll_tables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "payroll/definition.h"
#include "payroll/payroll_rows.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

namespace payroll {

namespace {

using At = PayrollRecord::At;

// A figure as the table shows it: right-aligned to `columns`, blank when zero to the cent.
QString figureText(double x, int columns) { return AmountTextOrBlank(x, columns, AmountStyle::Plain); }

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
QString rowName(const char* record) {
  const QString name = Trim(gbk::decode(record + At::RowName, 16));
  if (name.isEmpty()) return QStringLiteral("");
  return name.left(8);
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

  // GX a block at a time, twice: every row's code first (which rows are employees), then the figures.
  std::vector<QString> codes;
  RecordBytes::readInBlocks(GX_FILE, G().PayrollRecordCount - 1, [&codes](const RecordBytes& block, int) {
    for (QString& code : rowCodes(block, block.count())) codes.push_back(std::move(code));
  });
  const int rows = int(codes.size());
  std::vector<bool> employee(size_t(rows) + 1, false);
  for (int r : employeeRows(codes)) employee[size_t(r)] = true;

  std::vector<double> sums(offsets.size(), 0.0);
  bool allEmployees = true;
  const int width = 2 * level;
  RecordBytes::readInBlocks(GX_FILE, rows, [&](const RecordBytes& block, int first) {
    for (int i = 1; i <= block.count(); ++i) {
      const int r = first + i - 1;
      const QString& code = codes[size_t(r - 1)];
      if (code.size() != width) continue;
      if (!employee[size_t(r)]) allEmployees = false;
      PayrollTableRow& row = t.rows.emplace_back();
      row.code = code;
      row.name = rowName(block.record(i));
      row.amounts.reserve(offsets.size());
      for (size_t c = 0; c < offsets.size(); ++c) {
        const double v = block.amount(i, offsets[c]);
        sums[c] += v;
        row.amounts.push_back(v);
      }
    }
  });
  t.title = allEmployees ? QStringLiteral("工资表") : QStringLiteral("工资总表");
  t.total.code = QStringLiteral("合计");
  t.total.amounts = std::move(sums);
  return t;
}

int PayrollTable::width() const { return CodeColumns + NameColumns + figureColumns(*this) * int(columns.size()); }

int figureColumns(const PayrollTable& t) {
  // A figure's text grows with its distance from 0 on either side, so the widest is that of the highest or
  // the lowest figure.
  double low = 0, high = 0;
  auto take = [&low, &high](const PayrollTableRow& row) {
    for (double x : row.amounts) low = std::min(low, x), high = std::max(high, x);
  };
  for (const PayrollTableRow& row : t.rows) take(row);
  take(t.total);
  const int widest = int(std::max(figureText(low, 0).size(), figureText(high, 0).size()));
  return std::max(FigureColumns, widest + 1);
}

QString tableLine(const PayrollTableRow& row, int figureColumns) {
  QString line;
  line.reserve(CodeColumns + NameColumns + figureColumns * int(row.amounts.size()));
  appendPadded(line, row.code, CodeColumns);
  appendPadded(line, row.name, NameColumns);
  for (double x : row.amounts) line += figureText(x, figureColumns);
  return line;
}

QString headingLine(const PayrollTable& t) {
  const int figures = figureColumns(t);
  QString line;
  appendPadded(line, QStringLiteral("编码"), CodeColumns);
  appendPadded(line, QStringLiteral("名称"), NameColumns);
  for (const QString& c : t.columns) line += padLeft(c, figures);
  return line;
}

}  // namespace payroll
