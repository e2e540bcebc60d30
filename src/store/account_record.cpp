#include "store/account_record.h"

AccountRecord AccountRecord::decode(const QByteArray& bytes) {
  AccountRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.AccountCode = codec::getText(b, At::AccountCode, 8);
  r.AccountName = codec::getText(b, At::AccountName, 22);
  r.OpeningDebit = codec::getDouble(b, At::OpeningDebit);
  r.OpeningCredit = codec::getDouble(b, At::OpeningCredit);
  r.MonthDebit = codec::getDouble(b, At::MonthDebit);
  r.MonthCredit = codec::getDouble(b, At::MonthCredit);
  r.CumulativeDebit = codec::getDouble(b, At::CumulativeDebit);
  r.CumulativeCredit = codec::getDouble(b, At::CumulativeCredit);
  r.ClosingDebit = codec::getDouble(b, At::ClosingDebit);
  r.ClosingCredit = codec::getDouble(b, At::ClosingCredit);
  r.JournalFlag = codec::getText(b, At::JournalFlag, 1);
  r.ManagedFlag = codec::getText(b, At::ManagedFlag, 1);
  return r;
}

QByteArray AccountRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setText(b, At::AccountCode, 8, AccountCode);
  codec::setText(b, At::AccountName, 22, AccountName);
  codec::setDouble(b, At::OpeningDebit, OpeningDebit);
  codec::setDouble(b, At::OpeningCredit, OpeningCredit);
  codec::setDouble(b, At::MonthDebit, MonthDebit);
  codec::setDouble(b, At::MonthCredit, MonthCredit);
  codec::setDouble(b, At::CumulativeDebit, CumulativeDebit);
  codec::setDouble(b, At::CumulativeCredit, CumulativeCredit);
  codec::setDouble(b, At::ClosingDebit, ClosingDebit);
  codec::setDouble(b, At::ClosingCredit, ClosingCredit);
  codec::setText(b, At::JournalFlag, 1, JournalFlag);
  codec::setText(b, At::ManagedFlag, 1, ManagedFlag);
  return b;
}
