#include "store/stock_period_record.h"

#include "store/counts.h"

StockPeriodRecord StockPeriodRecord::decode(const QByteArray& bytes) {
  StockPeriodRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.PeriodYear = codec::getInt(b, At::PeriodYear);
  r.PeriodMonth = codec::getInt(b, At::PeriodMonth);
  r.AdminPassword = codec::getText(b, At::AdminPassword, 6);
  r.StockItemCount = codec::getInt(b, At::StockItemCount);
  r.StockDocLineCount = codec::getInt(b, At::StockDocLineCount);
  r.PeriodCountOrPending = codec::getInt(b, At::PeriodCountOrPending);
  return r;
}

QByteArray StockPeriodRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, At::PeriodYear, clamp16(PeriodYear));
  codec::setInt(b, At::PeriodMonth, clamp16(PeriodMonth));
  codec::keepOrSetText(b, At::AdminPassword, 6, AdminPassword);
  codec::setInt(b, At::StockItemCount, clamp16(StockItemCount));
  codec::setInt(b, At::StockDocLineCount, clamp16(StockDocLineCount));
  codec::setInt(b, At::PeriodCountOrPending, clamp16(PeriodCountOrPending));
  return b;
}
