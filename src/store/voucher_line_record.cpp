#include "store/voucher_line_record.h"

#include "store/counts.h"

void VoucherLineRecord::blankUnusedText() { codec::setText(raw, 122, 1, QString()); }

VoucherLineRecord VoucherLineRecord::decode(const QByteArray& bytes) {
  VoucherLineRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.VoucherDay = codec::getInt(b, At::VoucherDay);
  r.VoucherCategory = codec::getText(b, At::VoucherCategory, 8);
  r.VoucherNumber = codec::getInt(b, At::VoucherNumber);
  r.Summary = codec::getText(b, At::Summary, 28);
  r.AccountCode = codec::getText(b, At::AccountCode, 8);
  r.SubLedgerCode = codec::getText(b, At::SubLedgerCode, 4);
  r.SubLedgerName = codec::getText(b, At::SubLedgerName, 16);
  r.SubLedgerKind = codec::getText(b, At::SubLedgerKind, 1);
  r.Debit = codec::getDouble(b, At::Debit);
  r.Credit = codec::getDouble(b, At::Credit);
  r.Cashier = codec::getText(b, At::Cashier, 8);
  r.Supervisor = codec::getText(b, At::Supervisor, 8);
  r.Auditor = codec::getText(b, At::Auditor, 8);
  r.Preparer = codec::getText(b, At::Preparer, 8);
  r.Attachments = codec::getInt(b, At::Attachments);
  r.PostingSequence = codec::getInt(b, At::PostingSequence);
  r.VoucherMonth = codec::getInt(b, At::VoucherMonth);
  return r;
}

QByteArray VoucherLineRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, At::VoucherDay, clamp16(VoucherDay));
  codec::keepOrSetText(b, At::VoucherCategory, 8, VoucherCategory);
  codec::setInt(b, At::VoucherNumber, clamp16(VoucherNumber));
  codec::keepOrSetText(b, At::Summary, 28, Summary);
  codec::keepOrSetText(b, At::AccountCode, 8, AccountCode);
  codec::keepOrSetText(b, At::SubLedgerCode, 4, SubLedgerCode);
  codec::keepOrSetText(b, At::SubLedgerName, 16, SubLedgerName);
  codec::keepOrSetText(b, At::SubLedgerKind, 1, SubLedgerKind);
  codec::keepOrSetDouble(b, At::Debit, Debit);
  codec::keepOrSetDouble(b, At::Credit, Credit);
  codec::keepOrSetText(b, At::Cashier, 8, Cashier);
  codec::keepOrSetText(b, At::Supervisor, 8, Supervisor);
  codec::keepOrSetText(b, At::Auditor, 8, Auditor);
  codec::keepOrSetText(b, At::Preparer, 8, Preparer);
  codec::setInt(b, At::Attachments, clamp16(Attachments));
  codec::setInt(b, At::PostingSequence, clamp16(PostingSequence));
  codec::setInt(b, At::VoucherMonth, clamp16(VoucherMonth));
  return b;
}
