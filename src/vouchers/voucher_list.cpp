#include "vouchers/voucher_list.h"

#include <algorithm>

#include "common/numbers.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_codec.h"
#include "store/record_types.h"
#include "vouchers/category_lists.h"

namespace voucher_list {

using category_panel::categoryCountInRange;

namespace {

constexpr int AuditorOffset = VoucherLineRecord::At::Auditor;
constexpr int AuditorWidth = 8;

}  // namespace

QString fullName(const PostableTable& accounts, const QString& code) {
  const int k = accounts.find(code);
  return k > 0 ? accounts.NameTable[size_t(k)] : QString();
}

VoucherRow voucherRow(const RecordBytes& lines, const MonthVoucher& e, int currentMonth) {
  using At = VoucherLineRecord::At;
  VoucherRow row;
  if (e.firstRecord < 1 || e.lines < 1 || e.lastRecord() > lines.count()) return row;
  const int r = e.firstRecord;
  const char* rec = lines.record(r);
  const bool alone = e.lines == 1;
  const char* header = alone ? rec : lines.record(r + 1);
  const int month = codec::getInt(header + At::VoucherMonth);
  row.EntryMonth = month != 0 ? month : currentMonth;
  row.EntryDay = codec::getInt(header + At::VoucherDay);
  row.EntryCategory = gbk::decode(rec + At::VoucherCategory, 8);
  row.EntryNumber = codec::getInt(rec + At::VoucherNumber);
  row.EntryAuditor = gbk::decode(header + At::Auditor, 8);
  auto nonZero = [](double amount) { return !IsZeroAmount(amount); };
  const double firstDebit = codec::getDouble(rec + At::Debit);
  if (!alone) {
    const double secondCredit = codec::getDouble(header + At::Credit);
    const bool debitFirst = nonZero(firstDebit) && nonZero(secondCredit);
    row.EntryDebitRecord = debitFirst ? r : r + 1;
    row.EntryCreditRecord = debitFirst ? r + 1 : r;
    row.EntryDebitAmount = debitFirst ? firstDebit : codec::getDouble(header + At::Debit);
    row.EntryCreditAmount = debitFirst ? secondCredit : codec::getDouble(rec + At::Credit);
  } else if (nonZero(firstDebit)) {
    row.EntryDebitRecord = r;
    row.EntryDebitAmount = firstDebit;
  } else {
    row.EntryCreditRecord = r;
    row.EntryCreditAmount = codec::getDouble(rec + At::Credit);
  }
  return row;
}

VoucherTexts voucherTexts(const RecordBytes& lines, const MonthVoucher& e, const VoucherRow& row,
                          const PostableTable& accounts) {
  using At = VoucherLineRecord::At;
  VoucherTexts t;
  if (e.firstRecord < 1 || e.lastRecord() > lines.count()) return t;
  t.EntrySummary = lines.text(e.firstRecord, At::Summary, 28);
  if (row.EntryDebitRecord > 0) {
    t.EntryDebitCode = lines.text(row.EntryDebitRecord, At::AccountCode, 8);
    t.EntryDebitName = fullName(accounts, Trim(t.EntryDebitCode));
  }
  if (row.EntryCreditRecord > 0) {
    t.EntryCreditCode = lines.text(row.EntryCreditRecord, At::AccountCode, 8);
    t.EntryCreditName = fullName(accounts, Trim(t.EntryCreditCode));
  }
  return t;
}

std::vector<MonthVoucher> readVoucherList() {
  std::vector<QString> categories;
  for (int i = 1; i < categoryCountInRange(); ++i)
    categories.push_back(readRecord<AccountingPeriodRecord>(LBFS_FILE, i).VoucherCategoryName);
  VoucherGrouping grouping(BlankLines::BelongToNone);
  const QString path = files().path(PZ_FILE);
  RecordBytes::readInBlocks(PZ_FILE, G().VoucherLineCount - 1, [&](const RecordBytes& block, int first) {
    noteDamagedAmounts<VoucherLineRecord>(block.bytes(), path, first);
    grouping.add(block, first);
  });
  return orderVouchers(std::move(grouping.vouchers), categories, RepeatedCategories::ListedOnce);
}

VoucherHead readVoucherHead(const MonthVoucher& voucher) {
  VoucherHead head{RecordBytes(QByteArray(), VoucherLineRecord::Length), voucher};
  head.voucher.firstRecord = 1;
  head.voucher.lines = std::min(voucher.lines, 2);
  if (voucher.firstRecord >= 1 && voucher.lines >= 1)
    head.lines = RecordBytes(files().file(PZ_FILE).readRange(voucher.firstRecord, head.voucher.lines),
                             VoucherLineRecord::Length);
  return head;
}

std::vector<VoucherLineRecord> readVoucherLines(int first, int last) {
  std::vector<VoucherLineRecord> out;
  files().requireOpen(PZ_FILE);
  first = std::max(first, 1);
  if (last < first || !files().isOpen(PZ_FILE)) return out;
  const RecordBytes records(files().file(PZ_FILE).readRange(first, last - first + 1), VoucherLineRecord::Length);
  for (int k = 1; k <= records.count(); ++k) out.push_back(records.decode<VoucherLineRecord>(k));
  return out;
}

void writeAuditor(int first, int last, const QString& name) {
  for (int k = std::max(first, 1); k <= last; ++k) {
    // Only the auditor's bytes are replaced; the rest of the record goes back exactly as read.
    QByteArray record = files().read(PZ_FILE, k);
    codec::setText(record, AuditorOffset, AuditorWidth, name);
    files().write(PZ_FILE, k, record);
  }
}

}  // namespace voucher_list
