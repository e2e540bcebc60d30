#include "payroll/definition.h"

#include <cmath>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "payroll/payroll_rows.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/payroll_record.h"

namespace payroll {

namespace {
QByteArray definitionRecords() { return files().file(GX_FILE).readRange(1, DefinitionCellCount); }
PayrollRecord recordAt(const QByteArray& bytes, int k) {
  return PayrollRecord::decode(bytes.mid(qsizetype(k - 1) * RecordLength, RecordLength));
}
}  // namespace

Definition loadDefinition() {
  // Only the heads are decoded, straight from the bytes.
  using At = PayrollRecord::At;
  Definition d;
  const QByteArray bytes = definitionRecords();
  noteDamagedAmounts<PayrollRecord>(bytes, files().path(GX_FILE));
  for (int k = 1; k <= DefinitionCellCount; ++k) {
    if (!isDefinitionValue(k)) continue;
    const int at = (k - 1) * RecordLength;
    if (k <= 24) d.names[size_t(k)] = Trim(codec::getText(bytes, at + At::CellName, 8));
    d.values[size_t(k)] = codec::getDouble(bytes, at + At::CellValue);
    if (k <= 27) d.codes[size_t(k)] = codec::getText(bytes, at + At::CellCode, 1);
  }
  return d;
}

void storeDefinition(const Definition& d) {
  const QByteArray was = definitionRecords();
  QByteArray bytes = was;
  for (int k = 1; k <= DefinitionCellCount; ++k) {
    if (!isDefinitionValue(k)) continue;
    PayrollRecord r = recordAt(bytes, k);
    // A name is held trimmed: one that reads as it did keeps its bytes.
    if (k <= 24 && Trim(r.CellName) != d.names[size_t(k)]) r.CellName = d.names[size_t(k)];
    r.CellValue = d.values[size_t(k)];
    if (k <= 27) r.CellCode = d.codes[size_t(k)];
    bytes.replace(qsizetype(k - 1) * RecordLength, RecordLength, r.encode());
  }
  writeChangedRecords(GX_FILE, 1, was, bytes);
  files().file(GX_FILE).flush();
}

double taxRateLimit(int band) {
  if (band == 1) return 0.3;
  if (band == 2) return 0.4;
  if (band == 10) return 0.6;
  return 0.5;
}

std::array<double, TaxBands + 1> quickDeductions(const Definition& d) {
  std::array<double, TaxBands + 1> q{};
  for (int k = 2; k <= TaxBands; ++k) {
    double sum = 0;
    for (int i = 1; i <= k - 1; ++i) sum += (d.taxRate(k) - d.taxRate(i)) * d.taxWidth(i);
    q[size_t(k)] = sum;
  }
  return q;
}

double incomeTax(double taxable, const Definition& d, const std::array<double, TaxBands + 1>& quick) {
  const double x = taxable - d.taxThreshold();
  double below = 0;  // C(k - 1)
  for (int k = 1; k <= TaxBands; ++k) {
    const double w = d.taxWidth(k);
    const double upto = below + w;  // C(k)
    // A band of width 0 is open, and so is the tenth whatever its width.
    const bool open = ToCents(w) == 0 || k == TaxBands;
    if (x > below && (open || x <= upto)) {
      const double tax = k == 1 ? x * d.taxRate(1) : x * d.taxRate(k) - quick[size_t(k)];
      return RoundToCents(tax);
    }
    if (open) break;  // an open band takes every amount above it: the bands after it are never used
    below = upto;
  }
  return 0;
}

QString twoDecimals5(double x) { return AmountText(x, 5, AmountStyle::Plain); }

QString methodNumberText(double x) {
  QString digits = generalNumber(std::fabs(x));
  if (digits.startsWith(QStringLiteral("0.")))
    digits.remove(0, 1);
  else if (digits == QStringLiteral("0") && ToCents(x) == 0)
    digits = QStringLiteral("0");
  return (x < 0 && digits != QStringLiteral("0") ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

}  // namespace payroll
