#include "store/account_record.h"

#include "store/counts.h"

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
  codec::keepOrSetText(b, At::AccountCode, 8, AccountCode);
  codec::keepOrSetText(b, At::AccountName, 22, AccountName);
  codec::keepOrSetDouble(b, At::OpeningDebit, OpeningDebit);
  codec::keepOrSetDouble(b, At::OpeningCredit, OpeningCredit);
  codec::keepOrSetDouble(b, At::MonthDebit, MonthDebit);
  codec::keepOrSetDouble(b, At::MonthCredit, MonthCredit);
  codec::keepOrSetDouble(b, At::CumulativeDebit, CumulativeDebit);
  codec::keepOrSetDouble(b, At::CumulativeCredit, CumulativeCredit);
  codec::keepOrSetDouble(b, At::ClosingDebit, ClosingDebit);
  codec::keepOrSetDouble(b, At::ClosingCredit, ClosingCredit);
  codec::keepOrSetText(b, At::JournalFlag, 1, JournalFlag);
  codec::keepOrSetText(b, At::ManagedFlag, 1, ManagedFlag);
  return b;
}

bool holdsAccount(const char* record) { return !isBlankRecord(record + AccountRecord::At::AccountCode, 8); }
