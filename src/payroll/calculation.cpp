// The payroll calculation (command 732), computed from the month's bytes in memory and written once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "common/numbers.h"
#include "payroll/definition.h"
#include "payroll/payroll_month.h"
#include "payroll/payroll_rows.h"
#include "store/code_key.h"
#include "platform/write_journal.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"

namespace payroll {

namespace {

using At = PayrollRecord::At;

// Figures never reach the file infinite or NaN.
double finite(double x) { return std::isfinite(x) ? x : 0.0; }

// The 26 figures a sum row carries: fifteen results, gross, nine amounts, net.
constexpr int SumFigures = IncomeItems + 1 + Deductions + 1;
constexpr std::array<int, SumFigures> sumOffsets() {
  std::array<int, SumFigures> o{};
  int i = 0;
  for (int k = 1; k <= IncomeItems; ++k) o[size_t(i++)] = At::item(k) + At::Result;
  o[size_t(i++)] = At::Gross;
  for (int j = 1; j <= Deductions; ++j) o[size_t(i++)] = At::deduction(j) + At::Amount;
  o[size_t(i++)] = At::Net;
  return o;
}
constexpr std::array<int, SumFigures> SumOffsets = sumOffsets();

// What a deduction's codes make it do.
struct DeductionRule {
  bool byRate = false, fixed = false;  // method "*" (a rate of the base) or "-" (a fixed amount)
  int base = 0;                         // 1, 2 or 3 for the codes "1", "2", "3"; 0 for any other
  bool employee = false;                // target "g"
  double rate = 0;                      // the deduction's value: its rate when by rate
};

// A figure of a record, read and written straight at its offset.
double amountAt(const char* rec, int at) { return codec::getDouble(rec + at); }
void setAmountAt(char* rec, int at, double v) { std::memcpy(rec + at, &v, sizeof v); }

// The days of each income item (entry 0 unused); 0 for an item whose days are zero to the cent,
// which gives no result.
using ItemDays = std::array<double, IncomeItems + 1>;

void computeEmployee(char* rec, const ItemDays& days, const Definition& d,
                     const std::array<DeductionRule, Deductions + 1>& rule, const std::array<double, TaxBands + 1>& quick) {
  double gross = 0;
  for (int k = 1; k <= IncomeItems; ++k) {
    const double s = days[size_t(k)];
    const int o = At::item(k);
    double result = 0;
    if (s != 0)
      result = finite(RoundToCents(amountAt(rec, o + At::Base) / s * amountAt(rec, o + At::Attendance) *
                                   amountAt(rec, o + At::Coefficient)));
    setAmountAt(rec, o + At::Result, result);
    gross += result;
  }
  gross = finite(gross);
  setAmountAt(rec, At::Gross, gross);

  double taxable = gross;
  auto amount = [&](int j, double v) {
    v = finite(v);
    setAmountAt(rec, At::deduction(j) + At::Amount, v);
    return v;
  };
  auto fixedAmount = [&](int j) { return amountAt(rec, At::deduction(j) + At::FixedAmount); };
  for (int j = 1; j <= Deductions; ++j)
    if (rule[size_t(j)].byRate && rule[size_t(j)].base == 1) {
      const double a = amount(j, RoundToCents(gross * rule[size_t(j)].rate));
      if (rule[size_t(j)].employee) taxable -= a;
    }
  for (int j = 1; j <= Deductions; ++j)
    if (rule[size_t(j)].fixed && rule[size_t(j)].base == 1) {
      const double a = amount(j, fixedAmount(j));
      if (rule[size_t(j)].employee) taxable -= a;
    }
  for (int j = 1; j <= Deductions; ++j)
    if (rule[size_t(j)].base == 2) taxable -= amount(j, incomeTax(finite(taxable), d, quick));
  const double afterTax = taxable;
  for (int j = 1; j <= Deductions; ++j)
    if (rule[size_t(j)].byRate && rule[size_t(j)].base == 3) {
      const double a = amount(j, RoundToCents(rule[size_t(j)].rate * afterTax));
      if (rule[size_t(j)].employee) taxable -= a;
    }
  for (int j = 1; j <= Deductions; ++j)
    if (rule[size_t(j)].fixed && rule[size_t(j)].base == 3) {
      const double a = amount(j, fixedAmount(j));
      if (rule[size_t(j)].employee) taxable -= a;
    }
  setAmountAt(rec, At::Net, finite(taxable));
}

// The code field rewritten trimmed and left-aligned, on its bytes: a code that is so already keeps them, also
// bytes that are no valid GBK text (a blank byte is never part of a double-byte character).
void rewriteCode(char* rec) {
  const CodeKey code = CodeKey::at(rec + At::RowCode, 6);
  std::memmove(rec + At::RowCode, code.data(), size_t(code.size()));
  std::memset(rec + At::RowCode + code.size(), ' ', size_t(6 - code.size()));
}

// Sums the rows after row i whose first `width` characters equal its code into row i (skipping rows
// marked "Q" when `skipMarked`, marking the members "Q" when `mark`); code[n - 1] is the code of row n.
// Returns the last member.
int sumMembers(RecordBytes& gx, const std::vector<QString>& code, int i, int rows, int width, bool mark, bool skipMarked) {
  std::array<double, SumFigures> total{};
  int m = i + 1;
  for (; m <= rows && code[size_t(m - 1)].left(width) == code[size_t(i - 1)]; ++m) {
    if (skipMarked && gx.field(m, At::RowMark, 1)[0] == 'Q') continue;
    for (int f = 0; f < SumFigures; ++f) total[size_t(f)] += gx.amount(m, SumOffsets[size_t(f)]);
    if (mark) gx.recordToChange(m)[At::RowMark] = 'Q';
  }
  for (int f = 0; f < SumFigures; ++f) gx.setAmount(i, SumOffsets[size_t(f)], finite(total[size_t(f)]));
  return m - 1;
}

}  // namespace

void calculateMonth() {
  const int rows = G().PayrollRecordCount - 1;
  const Definition d = loadDefinition();
  RecordBytes gx = RecordBytes::read(GX_FILE, rows);
  noteDamagedAmounts<PayrollRecord>(gx.bytes(), files().path(GX_FILE));  // read as 0 below

  char* const recs = gx.bytes().data();
  auto record = [&](int n) { return recs + qsizetype(n - 1) * RecordLength; };

  // Clear pass: every computed figure of every row.
  for (int n = 1; n <= gx.count(); ++n)
    for (int off : SumOffsets) setAmountAt(record(n), off, 0.0);

  std::array<DeductionRule, Deductions + 1> rule{};
  for (int j = 1; j <= Deductions; ++j) {
    DeductionRule& r = rule[size_t(j)];
    r.byRate = d.deductionMethod(j) == QLatin1String("*");
    r.fixed = d.deductionMethod(j) == QLatin1String("-");
    const QString base = d.deductionBase(j);
    r.base = base == QLatin1String("1") ? 1 : base == QLatin1String("2") ? 2 : base == QLatin1String("3") ? 3 : 0;
    r.employee = d.deductionTarget(j) == QLatin1String("g");
    r.rate = d.deductionValue(j);
  }
  const auto quick = quickDeductions(d);

  ItemDays days{};
  for (int k = 1; k <= IncomeItems; ++k)
    if (ToCents(d.itemDays(k)) != 0) days[size_t(k)] = d.itemDays(k);

  // Codes, trimmed, as read (the mark pass rewrites the fields); code[n - 1] is the code of row n.
  const std::vector<QString> code = rowCodes(gx, gx.count());

  for (int r : employeeRows(code)) computeEmployee(record(r), days, d, rule, quick);

  // Mark pass: marks cleared, codes rewritten trimmed and left-aligned.
  for (int n = 1; n <= gx.count(); ++n) {
    record(n)[At::RowMark] = ' ';
    rewriteCode(record(n));
  }
  // Teams take their employees (marked "Q"), then departments their teams and unmarked rows.
  for (int i = 1; i <= gx.count() - 1; ++i)
    if (code[size_t(i)].left(4) == code[size_t(i - 1)]) i = sumMembers(gx, code, i, gx.count(), 4, true, false);
  for (int i = 1; i <= gx.count() - 1; ++i)
    if (code[size_t(i)].left(2) == code[size_t(i - 1)]) i = sumMembers(gx, code, i, gx.count(), 2, false, true);

  // The rows, then the flag that says they are done; a failure puts GX back.
  WriteJournal journal;
  if (gx.count() > 0) {
    RecordFile& f = files().file(GX_FILE);
    f.writeRange(1, gx.bytes());
    f.flush();
  }
  storeCalcPending(0);
  journal.keep();
}

}  // namespace payroll
