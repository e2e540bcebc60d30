#include "store/unit_item_record.h"

#include "store/counts.h"

UnitItemRecord UnitItemRecord::decode(const QByteArray& bytes) {
  UnitItemRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.PartyCode = codec::getText(b, At::PartyCode, 4);
  r.PartyName = codec::getText(b, At::PartyName, 32);
  r.PartyOpeningBalance = codec::getDouble(b, At::PartyOpeningBalance);
  r.PartyMonthDebit = codec::getDouble(b, At::PartyMonthDebit);
  r.PartyMonthCredit = codec::getDouble(b, At::PartyMonthCredit);
  r.PartyClosingBalance = codec::getDouble(b, At::PartyClosingBalance);
  r.PartyAddress = codec::getText(b, At::PartyAddress, 30);
  r.PartyBank = codec::getText(b, At::PartyBank, 28);
  r.PartyBankAccount = codec::getText(b, At::PartyBankAccount, 18);
  r.PartyCount = codec::getInt(b, At::PartyCount);
  r.ItemCode = codec::getText(b, At::ItemCode, 4);
  r.ItemName = codec::getText(b, At::ItemName, 16);
  r.ItemCumulativeDebit = codec::getDouble(b, At::ItemCumulativeDebit);
  r.ItemCumulativeCredit = codec::getDouble(b, At::ItemCumulativeCredit);
  r.ItemAccountCode = codec::getText(b, At::ItemAccountCode, 18);
  r.ItemCount = codec::getInt(b, At::ItemCount);
  return r;
}

QByteArray UnitItemRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::keepOrSetText(b, At::PartyCode, 4, PartyCode);
  codec::keepOrSetText(b, At::PartyName, 32, PartyName);
  codec::keepOrSetDouble(b, At::PartyOpeningBalance, PartyOpeningBalance);
  codec::keepOrSetDouble(b, At::PartyMonthDebit, PartyMonthDebit);
  codec::keepOrSetDouble(b, At::PartyMonthCredit, PartyMonthCredit);
  codec::keepOrSetDouble(b, At::PartyClosingBalance, PartyClosingBalance);
  codec::keepOrSetText(b, At::PartyAddress, 30, PartyAddress);
  codec::keepOrSetText(b, At::PartyBank, 28, PartyBank);
  codec::keepOrSetText(b, At::PartyBankAccount, 18, PartyBankAccount);
  codec::setInt(b, At::PartyCount, clamp16(PartyCount));
  codec::keepOrSetText(b, At::ItemCode, 4, ItemCode);
  codec::keepOrSetText(b, At::ItemName, 16, ItemName);
  codec::keepOrSetDouble(b, At::ItemCumulativeDebit, ItemCumulativeDebit);
  codec::keepOrSetDouble(b, At::ItemCumulativeCredit, ItemCumulativeCredit);
  codec::keepOrSetText(b, At::ItemAccountCode, 18, ItemAccountCode);
  codec::setInt(b, At::ItemCount, clamp16(ItemCount));
  return b;
}

bool holdsUnit(const char* record) { return !isBlankRecord(record + UnitItemRecord::At::PartyCode, 4); }
bool holdsItem(const char* record) { return !isBlankRecord(record + UnitItemRecord::At::ItemCode, 4); }
