#include "store/stock_period_record.h"

#include "store/counts.h"

StockPeriodRecord StockPeriodRecord::decode(const QByteArray& bytes) {
  StockPeriodRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.PeriodYear = codec::getInt(b, 0);
  r.PeriodMonth = codec::getInt(b, 2);
  r.AdminPassword = codec::getText(b, 4, 6);
  r.StockItemCount = codec::getInt(b, 10);
  r.StockDocLineCount = codec::getInt(b, 12);
  r.PeriodCountOrPending = codec::getInt(b, 14);
  return r;
}

QByteArray StockPeriodRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, 0, clamp16(PeriodYear));
  codec::setInt(b, 2, clamp16(PeriodMonth));
  codec::setText(b, 4, 6, AdminPassword);
  codec::setInt(b, 10, clamp16(StockItemCount));
  codec::setInt(b, 12, clamp16(StockDocLineCount));
  codec::setInt(b, 14, clamp16(PeriodCountOrPending));
  return b;
}
