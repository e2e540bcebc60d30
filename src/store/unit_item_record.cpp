#include "store/unit_item_record.h"

#include "store/counts.h"

UnitItemRecord UnitItemRecord::decode(const QByteArray& bytes) {
  UnitItemRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.PartyCode = codec::getText(b, 0, 4);
  r.PartyName = codec::getText(b, 4, 32);
  r.PartyOpeningBalance = codec::getDouble(b, 36);
  r.PartyMonthDebit = codec::getDouble(b, 44);
  r.PartyMonthCredit = codec::getDouble(b, 52);
  r.PartyClosingBalance = codec::getDouble(b, 60);
  r.PartyAddress = codec::getText(b, 68, 30);
  r.PartyBank = codec::getText(b, 98, 28);
  r.PartyBankAccount = codec::getText(b, 126, 18);
  r.PartyCount = codec::getInt(b, 152);
  r.ItemCode = codec::getText(b, 154, 4);
  r.ItemName = codec::getText(b, 158, 16);
  r.ItemCumulativeDebit = codec::getDouble(b, 174);
  r.ItemCumulativeCredit = codec::getDouble(b, 182);
  r.ItemAccountCode = codec::getText(b, 218, 18);
  r.ItemCount = codec::getInt(b, 236);
  return r;
}

QByteArray UnitItemRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setText(b, 0, 4, PartyCode);
  codec::setText(b, 4, 32, PartyName);
  codec::setDouble(b, 36, PartyOpeningBalance);
  codec::setDouble(b, 44, PartyMonthDebit);
  codec::setDouble(b, 52, PartyMonthCredit);
  codec::setDouble(b, 60, PartyClosingBalance);
  codec::setText(b, 68, 30, PartyAddress);
  codec::setText(b, 98, 28, PartyBank);
  codec::setText(b, 126, 18, PartyBankAccount);
  codec::setInt(b, 152, clamp16(PartyCount));
  codec::setText(b, 154, 4, ItemCode);
  codec::setText(b, 158, 16, ItemName);
  codec::setDouble(b, 174, ItemCumulativeDebit);
  codec::setDouble(b, 182, ItemCumulativeCredit);
  codec::setText(b, 218, 18, ItemAccountCode);
  codec::setInt(b, 236, clamp16(ItemCount));
  return b;
}
