#include "store/accounting_period_record.h"

#include "store/counts.h"

AccountingPeriodRecord AccountingPeriodRecord::decode(const QByteArray& bytes) {
  AccountingPeriodRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.VoucherCategoryName = codec::getText(b, 0, 8);
  r.VoucherCategoryLastNumber = codec::getInt(b, 8);
  r.PeriodYear = codec::getInt(b, 22);
  r.PeriodMonth = codec::getInt(b, 24);
  r.SettingValue = codec::getInt(b, 26);
  r.Password = codec::getText(b, 28, 6);
  r.NameText = codec::getText(b, 34, 32);
  r.PeriodAccountCount = codec::getInt(b, 66);
  r.PeriodVoucherCount = codec::getInt(b, 68);
  r.ListCount = codec::getInt(b, 70);
  r.ReverseBlocked = codec::getInt(b, 142);
  return r;
}

QByteArray AccountingPeriodRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::keepOrSetText(b, 0, 8, VoucherCategoryName);
  codec::setInt(b, 8, clamp16(VoucherCategoryLastNumber));
  codec::setInt(b, 22, clamp16(PeriodYear));
  codec::setInt(b, 24, clamp16(PeriodMonth));
  codec::setInt(b, 26, clamp16(SettingValue));
  codec::keepOrSetText(b, 28, 6, Password);
  codec::keepOrSetText(b, 34, 32, NameText);
  codec::setInt(b, 66, clamp16(PeriodAccountCount));
  codec::setInt(b, 68, clamp16(PeriodVoucherCount));
  codec::setInt(b, 70, clamp16(ListCount));
  codec::setInt(b, 142, clamp16(ReverseBlocked));
  return b;
}

bool holdsVoucherCategory(const char* record) { return !isBlankRecord(record, 8); }
bool holdsCommonSummary(const char* record) { return !isBlankRecord(record + 34, 32); }
