// A month's records held as bytes: fields read by offset agree with the record type, repeated texts are
// decoded once and shared.
#include <gtest/gtest.h>

#include "store/record_bytes.h"
#include "store/voucher_line_record.h"

namespace {

using At = VoucherLineRecord::At;

VoucherLineRecord line(int number, const QString& code, double debit, const QString& summary) {
  VoucherLineRecord r;
  r.VoucherNumber = number;
  r.VoucherCategory = QStringLiteral("记");
  r.AccountCode = code;
  r.Debit = debit;
  r.Summary = summary;
  return r;
}

TEST(RecordBytes, FieldsByOffsetAgreeWithTheRecordType) {
  const VoucherLineRecord never;  // a record never written: NUL bytes throughout
  QByteArray all = line(7, QStringLiteral("10101"), 12.5, QStringLiteral("购入 材料")).encode() + never.encode() +
                   line(-3, QStringLiteral(" 5"), -0.01, QString()).encode();
  RecordBytes b(all, VoucherLineRecord::Length);
  ASSERT_EQ(b.count(), 3);
  for (int k = 1; k <= 3; ++k) {
    const auto r = VoucherLineRecord::decode(all.mid((k - 1) * VoucherLineRecord::Length, VoucherLineRecord::Length));
    EXPECT_EQ(b.integer(k, At::VoucherNumber), r.VoucherNumber) << k;
    EXPECT_EQ(b.amount(k, At::Debit), r.Debit) << k;
    EXPECT_EQ(b.text(k, At::Summary, 28), r.Summary) << k;
    EXPECT_EQ(b.text(k, At::AccountCode, 8), r.AccountCode) << k;
    EXPECT_EQ(b.decode<VoucherLineRecord>(k).encode(), r.encode()) << k;
  }
  EXPECT_FALSE(b.isBlank(1, At::AccountCode, 8));
  EXPECT_TRUE(b.isBlank(2, At::AccountCode, 8));  // NUL bytes
  EXPECT_FALSE(b.isBlank(3, At::AccountCode, 8));

  b.setAmount(3, At::Credit, 4.25);
  b.setInteger(3, At::PostingSequence, 2);
  const auto changed = b.decode<VoucherLineRecord>(3);
  EXPECT_EQ(changed.Credit, 4.25);
  EXPECT_EQ(changed.PostingSequence, 2);
  EXPECT_EQ(changed.Debit, -0.01);
}

}  // namespace
