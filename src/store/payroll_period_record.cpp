#include "store/payroll_period_record.h"

#include "store/counts.h"

PayrollPeriodRecord PayrollPeriodRecord::decode(const QByteArray& bytes) {
  PayrollPeriodRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.PeriodYear = codec::getInt(b, 0);
  r.PeriodMonth = codec::getInt(b, 2);
  r.PayrollRecordCount = codec::getInt(b, 4);
  r.PeriodCountOrPending = codec::getInt(b, 6);
  r.NameText = codec::getText(b, 8, 6);
  r.PayrollTableDay = codec::getInt(b, 20);
  return r;
}

QByteArray PayrollPeriodRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, 0, clamp16(PeriodYear));
  codec::setInt(b, 2, clamp16(PeriodMonth));
  codec::setInt(b, 4, clamp16(PayrollRecordCount));
  codec::setInt(b, 6, clamp16(PeriodCountOrPending));
  codec::keepOrSetText(b, 8, 6, NameText);
  codec::setInt(b, 20, clamp16(PayrollTableDay));
  return b;
}
