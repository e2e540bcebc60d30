#include "store/payroll_record.h"

#include "store/counts.h"

namespace {
constexpr int incomeOffset(int k) { return PayrollRecord::At::item(k); }
constexpr int deductionOffset(int j) { return PayrollRecord::At::deduction(j); }
}  // namespace

PayrollRecord PayrollRecord::decode(const QByteArray& bytes) {
  PayrollRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.CellName = codec::getText(b, 0, 8);
  r.CellValue = codec::getDouble(b, 8);
  r.CellCode = codec::getText(b, 16, 1);
  r.RowCode = codec::getText(b, 17, 6);
  r.RowName = codec::getText(b, 23, 16);
  r.Gender = codec::getText(b, 39, 1);
  r.Age = codec::getInt(b, 40);
  r.IdNumber = codec::getText(b, 42, 18);
  r.Address = codec::getText(b, 60, 32);
  r.Phone = codec::getText(b, 92, 12);
  for (int k = 1; k <= IncomeItemCount; ++k) {
    const int o = incomeOffset(k);
    PayrollIncomeItem& item = r.IncomeItem[size_t(k)];
    item.Base = codec::getDouble(b, o);
    item.Attendance = codec::getDouble(b, o + 8);
    item.Coefficient = codec::getDouble(b, o + 16);
    item.Result = codec::getDouble(b, o + 24);
  }
  r.Gross = codec::getDouble(b, 584);
  for (int j = 1; j <= DeductionCount; ++j) {
    const int o = deductionOffset(j);
    PayrollDeduction& d = r.Deduction[size_t(j)];
    d.FixedAmount = codec::getDouble(b, o);
    d.Amount = codec::getDouble(b, o + 8);
  }
  r.Net = codec::getDouble(b, 736);
  r.RowMark = codec::getText(b, 744, 1);
  return r;
}

QByteArray PayrollRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::keepOrSetText(b, 0, 8, CellName);
  codec::keepOrSetDouble(b, 8, CellValue);
  codec::keepOrSetText(b, 16, 1, CellCode);
  codec::keepOrSetText(b, 17, 6, RowCode);
  codec::keepOrSetText(b, 23, 16, RowName);
  codec::keepOrSetText(b, 39, 1, Gender);
  codec::setInt(b, 40, clamp16(Age));
  codec::keepOrSetText(b, 42, 18, IdNumber);
  codec::keepOrSetText(b, 60, 32, Address);
  codec::keepOrSetText(b, 92, 12, Phone);
  for (int k = 1; k <= IncomeItemCount; ++k) {
    const int o = incomeOffset(k);
    const PayrollIncomeItem& item = IncomeItem[size_t(k)];
    codec::keepOrSetDouble(b, o, item.Base);
    codec::keepOrSetDouble(b, o + 8, item.Attendance);
    codec::keepOrSetDouble(b, o + 16, item.Coefficient);
    codec::keepOrSetDouble(b, o + 24, item.Result);
  }
  codec::keepOrSetDouble(b, 584, Gross);
  for (int j = 1; j <= DeductionCount; ++j) {
    const int o = deductionOffset(j);
    const PayrollDeduction& d = Deduction[size_t(j)];
    codec::keepOrSetDouble(b, o, d.FixedAmount);
    codec::keepOrSetDouble(b, o + 8, d.Amount);
  }
  codec::keepOrSetDouble(b, 736, Net);
  codec::keepOrSetText(b, 744, 1, RowMark);
  return b;
}

bool holdsPayrollRow(const char* record) {
  return !isBlankRecord(record + PayrollRecord::At::RowCode, PayrollRecord::At::Gender - PayrollRecord::At::RowCode);
}
