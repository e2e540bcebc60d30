#include "statements/balance_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/amount_text.h"
#include "common/calendar.h"
#include "common/numbers.h"
#include "statements/statement_file.h"
#include "store/globals.h"
#include "store/record_codec.h"
#include "store/statement_line_record.h"

namespace statements {

namespace {

using At = StatementLineRecord::At;

bool among(int row, std::initializer_list<int> rows) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

// Total rows whose 年初数 are never stored.
constexpr int LeftTotals[] = {16, 30, 37};
constexpr int RightTotals[] = {15, 25, 35, 37};

void zeroTotalOpenings() {
  for (int r : LeftTotals) lineOpening(Half::Left, r) = 0;
  for (int r : RightTotals) lineOpening(Half::Right, r) = 0;
}

// The totals of one column of both halves (`cell` gives the column's cells of a half, row by row).
void total(double& (*cell)(Half, int)) {
  const auto L = [cell](int r) -> double& { return cell(Half::Left, r); };
  const auto R = [cell](int r) -> double& { return cell(Half::Right, r); };
  const auto sumRows = [](auto half, int from, int to) {
    double sum = 0;
    for (int r = from; r <= to; ++r) sum += half(r);
    return sum;
  };
  for (int r : {1, 16, 17, 18, 30, 37}) L(r) = 0;
  L(16) = sumRows(L, 2, 15);
  L(30) = sumRows(L, 19, 29);
  L(37) = L(16) + L(30) + sumRows(L, 31, 36);
  for (int r : {1, 15, 16, 17, 25, 26, 27, 35, 37}) R(r) = 0;
  R(15) = sumRows(R, 2, 14);
  R(25) = R(18) + R(21) + R(22) + R(23) + R(24);
  R(35) = sumRows(R, 28, 34);
  R(37) = R(15) + R(25) + R(35) + R(36);
}

// One row's formula over the leaf accounts, term by term: "#" the net balance of the leaves under a level-1
// code, "+" their balances on the line's side, "." the net balance of the leaves under a level-2 code. Adds
// to the row's 期末数 and, when `opening` is given, to its 年初数. A code cut short by the end of the
// formula, or with no leaves under it, adds nothing.
void evaluateRow(const MonthAccounts& accounts, Half half, const QString& formula, int level1, double& closing,
                 double* opening) {
  const bool left = half == Half::Left;
  const int length = int(formula.size());
  for (int p = 1; p <= 60 && p <= length; ++p) {
    const QChar c = formula[p - 1];
    int width = 0;
    if (c == QLatin1Char('#') || c == QLatin1Char('+'))
      width = level1;
    else if (c == QLatin1Char('.'))
      width = level1 + 2;
    else
      continue;
    const QStringView code = QStringView(formula).mid(p, width);
    p += width;
    if (code.size() < width) continue;
    const LeafGroup* leaves = accounts.leavesUnder(code);
    if (!leaves) continue;
    if (c != QLatin1Char('+')) {
      closing += left ? leaves->net : -leaves->net;
      if (opening) *opening += left ? leaves->yearNet : -leaves->yearNet;
    } else {
      // A "+" term takes the balances on the line's side. The year-start amount follows the side of
      // the balance at the start of the year alone, so that the two totals of the 年初数 agree also
      // when a balance changed sides during the year.
      closing += left ? leaves->debitBalances : leaves->creditBalances;
      if (opening) *opening += left ? leaves->yearDebitBalances : leaves->yearCreditBalances;
    }
  }
}

}  // namespace

QString& lineCode(BalanceSheetState& s, Half half, int row) {
  return half == Half::Left ? s.LeftLineCodes[size_t(row)] : s.RightLineCodes[size_t(row)];
}
QString& lineName(Half half, int row) {
  return half == Half::Left ? G().NameTable[size_t(row)] : G().ListNames[size_t(row)];
}
double& lineOpening(Half half, int row) {
  return half == Half::Left ? G().AmountTable1[size_t(row)] : G().AmountTable3[size_t(row)];
}
QString& lineFormula(BalanceSheetState& s, Half half, int row) {
  return half == Half::Left ? s.LeftLineFormulas[size_t(row)] : s.RightLineFormulas[size_t(row)];
}
double& lineClosing(Half half, int row) {
  return half == Half::Left ? G().AmountTable2[size_t(row)] : G().AmountTable4[size_t(row)];
}

bool isBlankRow(Half half, int row) {
  return half == Half::Left ? among(row, {17, 38, 39, 40}) : among(row, {16, 26, 38, 39, 40});
}
bool keepsName(Half half, int row) {
  return half == Half::Left ? among(row, {1, 16, 17, 18, 30, 37, 38, 39, 40})
                            : among(row, {1, 15, 16, 17, 18, 19, 20, 25, 26, 27, 35, 37, 38, 39, 40});
}
bool keepsFormula(Half half, int row) {
  return half == Half::Left ? among(row, {1, 16, 17, 18, 30, 37, 38, 39, 40})
                            : among(row, {1, 15, 16, 17, 25, 26, 27, 35, 37, 38, 39, 40});
}

QString monthEndDayText(int year, int month) { return QStringLiteral("%1 日").arg(lastDayOfMonth(year, month)); }

void clearRows(BalanceSheetState& s, int from) {
  for (Half h : {Half::Left, Half::Right})
    for (int r = 1; r <= BalanceSheetState::Rows; ++r) {
      lineClosing(h, r) = 0;
      if (r < from) continue;
      lineCode(s, h, r).clear();
      lineName(h, r).clear();
      lineOpening(h, r) = 0;
      lineFormula(s, h, r).clear();
    }
}

void loadRows(BalanceSheetState& s) {
  const RecordBytes cb = readStatementLines(BalanceSheetState::StoredRows);
  for (int r = 1; r <= BalanceSheetState::StoredRows; ++r) {
    s.LeftLineCodes[size_t(r)] = fieldText(cb, r, At::LeftCode, 28);
    lineName(Half::Left, r) = fieldText(cb, r, At::LeftName, 28);
    s.RightLineCodes[size_t(r)] = fieldText(cb, r, At::RightCode, 8);
    lineName(Half::Right, r) = fieldText(cb, r, At::RightName, 28);
    lineOpening(Half::Left, r) = r <= cb.count() ? cb.amount(r, At::LeftOpening) : 0.0;
    lineOpening(Half::Right, r) = r <= cb.count() ? cb.amount(r, At::RightOpening) : 0.0;
    s.LeftLineFormulas[size_t(r)] = Trim(fieldText(cb, r, At::LeftFormula, 60));
    s.RightLineFormulas[size_t(r)] = Trim(fieldText(cb, r, At::RightFormula, 60));
    if (r <= 4) s.SignatureName[size_t(r)] = Trim(fieldText(cb, r, At::Note, 30));
  }
}

bool StoredOpenings::allZero() const {
  for (int r = 1; r <= BalanceSheetState::StoredRows; ++r)
    if (ToCents(left[size_t(r)]) != 0 || ToCents(right[size_t(r)]) != 0) return false;
  return true;
}

StoredOpenings readStoredOpenings() {
  const RecordBytes cb = readStatementLines(BalanceSheetState::StoredRows);
  StoredOpenings o;
  for (int r = 1; r <= std::min(cb.count(), BalanceSheetState::StoredRows); ++r) {
    o.left[size_t(r)] = cb.amount(r, At::LeftOpening);
    o.right[size_t(r)] = cb.amount(r, At::RightOpening);
  }
  return o;
}

void evaluate(BalanceSheetState& s, const StoredOpenings* stored) {
  const int level1 = G().Level1CodeLength;
  for (Half h : {Half::Left, Half::Right})
    for (int r = 1; r <= BalanceSheetState::Rows; ++r) lineClosing(h, r) = 0;
  for (Half h : {Half::Left, Half::Right})
    for (int r = 2; r <= 36; ++r) {
      const QString& formula = lineFormula(s, h, r);
      if (formula.isEmpty()) continue;
      const double storedOpening = stored ? (h == Half::Left ? stored->left : stored->right)[size_t(r)] : 0.0;
      evaluateRow(s.Accounts, h, formula, level1, lineClosing(h, r),
                  stored && ToCents(storedOpening) == 0 ? &lineOpening(h, r) : nullptr);
    }
  total(lineOpening);
  total(lineClosing);
}

bool fillsOpeningsAtActivation(int month, const StoredOpenings& stored) { return month == 1 || stored.allZero(); }

void fillOpenings(BalanceSheetState& s, const StoredOpenings& stored) {
  evaluate(s, &stored);
  zeroTotalOpenings();
  for (int r = 1; r <= BalanceSheetState::StoredRows; ++r)
    for (Half h : {Half::Left, Half::Right}) lineOpening(h, r) = RoundToCents(lineOpening(h, r));
}

bool loadSheet(BalanceSheetState& s) {
  const Globals& g = G();
  clearRows(s, BalanceSheetState::StoredRows + 1);
  s.PreviewMode = 0;
  s.MonthEndDayText = monthEndDayText(g.CurrentYear, g.CurrentMonth);
  loadRows(s);
  s.Accounts.read();
  StoredOpenings stored;
  for (int r = 1; r <= BalanceSheetState::StoredRows; ++r) {
    stored.left[size_t(r)] = lineOpening(Half::Left, r);
    stored.right[size_t(r)] = lineOpening(Half::Right, r);
  }
  const bool fill = fillsOpeningsAtActivation(g.CurrentMonth, stored);
  if (fill) fillOpenings(s, stored);
  s.PreviewMode = 0;
  return fill;
}

void storeOpenings() {
  updateStatementLines(1, BalanceSheetState::StoredRows, [](int r, QByteArray& record) {
    setLineAmount(record, At::LeftOpening, RoundToCents(lineOpening(Half::Left, r)));
    setLineAmount(record, At::RightOpening, RoundToCents(lineOpening(Half::Right, r)));
  });
}

void restoreFixedRows(BalanceSheetState& s, Column column, Half half) {
  switch (column) {
    case Column::Code:
    case Column::Name: {
      const RecordBytes cb = readStatementLines(BalanceSheetState::StoredRows);
      for (Half h : {Half::Left, Half::Right})
        for (int r = 1; r <= BalanceSheetState::Rows; ++r) {
          if (!keepsName(h, r)) continue;
          lineCode(s, h, r).clear();
          lineName(h, r) = isBlankRow(h, r) ? QString()
                                            : fieldText(cb, r, h == Half::Left ? At::LeftName : At::RightName, 28);
        }
      break;
    }
    case Column::Opening:
      for (int r = 1; r <= BalanceSheetState::Rows; ++r)
        if (keepsFormula(half, r)) lineOpening(half, r) = 0;
      break;
    case Column::Formula:
      for (int r = 1; r <= BalanceSheetState::Rows; ++r)
        if (keepsFormula(half, r)) lineFormula(s, half, r).clear();
      break;
  }
}

void saveRows(BalanceSheetState& s) {
  zeroTotalOpenings();
  updateStatementLines(1, BalanceSheetState::StoredRows, [&s](int r, QByteArray& record) {
    setLineText(record, At::LeftCode, 28, s.LeftLineCodes[size_t(r)]);
    setLineText(record, At::LeftName, 28, lineName(Half::Left, r));
    setLineAmount(record, At::LeftOpening, lineOpening(Half::Left, r));
    setLineText(record, At::LeftFormula, 60, s.LeftLineFormulas[size_t(r)]);
    setLineText(record, At::RightCode, 8, s.RightLineCodes[size_t(r)]);
    setLineText(record, At::RightName, 28, lineName(Half::Right, r));
    setLineAmount(record, At::RightOpening, lineOpening(Half::Right, r));
    setLineText(record, At::RightFormula, 60, s.RightLineFormulas[size_t(r)]);
    if (r <= 4) setLineText(record, At::Note, 30, s.SignatureName[size_t(r)]);
  });
}

QString openingText(double x) {
  if (ToCents(x) == 0 || !std::isfinite(x)) return {};
  QString t = QString::number(RoundToCents(x), 'f', 2);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

QString previewAmountText(double x) { return ToCents(x) == 0 ? QString() : AmountText(x, 16); }

QString printedAmountText(double x) { return ToCents(x) == 0 ? QString() : AmountText(x, 13, AmountStyle::Plain); }

}  // namespace statements
