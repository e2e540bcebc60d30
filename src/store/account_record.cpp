#include "store/account_record.h"

AccountRecord AccountRecord::decode(const QByteArray& bytes) {
  AccountRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.AccountCode = codec::getText(b, 0, 8);
  r.AccountName = codec::getText(b, 8, 22);
  r.OpeningDebit = codec::getDouble(b, 30);
  r.OpeningCredit = codec::getDouble(b, 38);
  r.MonthDebit = codec::getDouble(b, 46);
  r.MonthCredit = codec::getDouble(b, 54);
  r.CumulativeDebit = codec::getDouble(b, 62);
  r.CumulativeCredit = codec::getDouble(b, 70);
  r.ClosingDebit = codec::getDouble(b, 78);
  r.ClosingCredit = codec::getDouble(b, 86);
  r.JournalFlag = codec::getText(b, 96, 1);
  r.ManagedFlag = codec::getText(b, 97, 1);
  return r;
}

QByteArray AccountRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setText(b, 0, 8, AccountCode);
  codec::setText(b, 8, 22, AccountName);
  codec::setDouble(b, 30, OpeningDebit);
  codec::setDouble(b, 38, OpeningCredit);
  codec::setDouble(b, 46, MonthDebit);
  codec::setDouble(b, 54, MonthCredit);
  codec::setDouble(b, 62, CumulativeDebit);
  codec::setDouble(b, 70, CumulativeCredit);
  codec::setDouble(b, 78, ClosingDebit);
  codec::setDouble(b, 86, ClosingCredit);
  codec::setText(b, 96, 1, JournalFlag);
  codec::setText(b, 97, 1, ManagedFlag);
  return b;
}
