#include "store/voucher_line_record.h"

#include "store/counts.h"

void VoucherLineRecord::blankUnusedText() { codec::setText(raw, 122, 1, QString()); }

VoucherLineRecord VoucherLineRecord::decode(const QByteArray& bytes) {
  VoucherLineRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.VoucherDay = codec::getInt(b, 0);
  r.VoucherCategory = codec::getText(b, 2, 8);
  r.VoucherNumber = codec::getInt(b, 10);
  r.Summary = codec::getText(b, 12, 28);
  r.AccountCode = codec::getText(b, 40, 8);
  r.SubLedgerCode = codec::getText(b, 48, 4);
  r.SubLedgerName = codec::getText(b, 52, 16);
  r.SubLedgerKind = codec::getText(b, 68, 1);
  r.Debit = codec::getDouble(b, 70);
  r.Credit = codec::getDouble(b, 78);
  r.Cashier = codec::getText(b, 86, 8);
  r.Supervisor = codec::getText(b, 94, 8);
  r.Auditor = codec::getText(b, 102, 8);
  r.Preparer = codec::getText(b, 110, 8);
  r.Attachments = codec::getInt(b, 118);
  r.PostingSequence = codec::getInt(b, 123);
  r.VoucherMonth = codec::getInt(b, 127);
  return r;
}

QByteArray VoucherLineRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, 0, clamp16(VoucherDay));
  codec::setText(b, 2, 8, VoucherCategory);
  codec::setInt(b, 10, clamp16(VoucherNumber));
  codec::setText(b, 12, 28, Summary);
  codec::setText(b, 40, 8, AccountCode);
  codec::setText(b, 48, 4, SubLedgerCode);
  codec::setText(b, 52, 16, SubLedgerName);
  codec::setText(b, 68, 1, SubLedgerKind);
  codec::setDouble(b, 70, Debit);
  codec::setDouble(b, 78, Credit);
  codec::setText(b, 86, 8, Cashier);
  codec::setText(b, 94, 8, Supervisor);
  codec::setText(b, 102, 8, Auditor);
  codec::setText(b, 110, 8, Preparer);
  codec::setInt(b, 118, clamp16(Attachments));
  codec::setInt(b, 123, clamp16(PostingSequence));
  codec::setInt(b, 127, clamp16(VoucherMonth));
  return b;
}
