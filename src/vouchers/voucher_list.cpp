#include "vouchers/voucher_list.h"

#include <algorithm>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_codec.h"
#include "store/record_types.h"
#include "vouchers/category_lists.h"

namespace voucher_list {

using category_panel::categoryKey;
using category_panel::categoryCountInRange;

namespace {

constexpr int AuditorOffset = 102;  // Auditor in a voucher line
constexpr int AuditorWidth = 8;
constexpr int ShortNameLength = 11;

template <class R>
std::vector<R> readRecords(int fileNo, int first, int last) {
  std::vector<R> out;
  files().requireOpen(fileNo);
  if (last < first || !files().isOpen(fileNo)) return out;
  const QByteArray all = files().file(fileNo).readRange(first, last - first + 1);
  out.reserve(size_t(last - first + 1));
  for (int i = 0; i <= last - first; ++i) out.push_back(R::decode(all.mid(qsizetype(i) * R::Length, R::Length)));
  return out;
}

// A line that holds no account: blanked by a change or deletion, or never written.
bool isBlankLine(const VoucherLineRecord& r) {
  for (QChar c : r.AccountCode)
    if (c != QLatin1Char(' ') && c != QChar(0)) return false;
  return true;
}

}  // namespace

QString ListAccounts::fullName(const QString& code) const { return byCode.value(code); }

ListAccounts listAccounts(const std::vector<AccountRecord>& accounts) {
  const int n = int(accounts.size());
  std::vector<QString> codes(size_t(n) + 1), names(size_t(n) + 1);
  QHash<QString, QString> shortName;  // first account of each code
  for (int k = 1; k <= n; ++k) {
    codes[size_t(k)] = Trim(accounts[size_t(k - 1)].AccountCode);
    names[size_t(k)] = Trim(accounts[size_t(k - 1)].AccountName.left(ShortNameLength));
    if (!shortName.contains(codes[size_t(k)])) shortName.insert(codes[size_t(k)], names[size_t(k)]);
  }
  // An account directly followed by one with the same first 3 (then 5) characters has sub-accounts:
  // it is taken out together with the walk over its sub-accounts (the chart keeps parents first).
  std::vector<QString> walk = codes;
  for (int len : {3, 5}) {
    int k = 1;
    while (k <= n - 1) {
      const QString head = walk[size_t(k)].left(len);
      if (head == walk[size_t(k + 1)].left(len)) {
        walk[size_t(k)].clear();
        int j = k + 1;
        while (j <= n && walk[size_t(j)].left(len) == head) ++j;
        k = j;
      } else {
        ++k;
      }
    }
  }
  ListAccounts out;
  for (int k = 1; k <= n; ++k) {
    if (walk[size_t(k)].isEmpty()) continue;
    const QString& code = codes[size_t(k)];
    QString full = names[size_t(k)];
    if (code.size() == 5)
      full = shortName.value(code.left(3)) + QLatin1Char('-') + full;
    else if (code.size() == 7)
      full = shortName.value(code.left(3)) + QLatin1Char('-') + shortName.value(code.left(5)) + QLatin1Char('-') + full;
    out.ListCodes.push_back(code);
    out.ListNames.push_back(full);
    if (!out.byCode.contains(code)) out.byCode.insert(code, full);
  }
  return out;
}

ListAccounts readListAccounts() { return listAccounts(readRecords<AccountRecord>(ZH_FILE, 1, G().AccountCount - 1)); }

std::vector<VoucherListEntry> groupVouchers(const std::vector<VoucherLineRecord>& lines, int currentMonth,
                                            const ListAccounts& accounts) {
  std::vector<VoucherListEntry> out;
  const int n = int(lines.size());
  int r = 1;
  while (r <= n) {
    const VoucherLineRecord& first = lines[size_t(r - 1)];
    if (isBlankLine(first)) {
      ++r;
      continue;
    }
    const QString key = categoryKey(first.VoucherCategory);
    int last = r;
    while (last < n) {
      const VoucherLineRecord& next = lines[size_t(last)];
      if (isBlankLine(next) || next.VoucherNumber != first.VoucherNumber || categoryKey(next.VoucherCategory) != key) break;
      ++last;
    }
    VoucherListEntry e;
    e.EntryCategory = first.VoucherCategory;
    e.EntryNumber = first.VoucherNumber;
    e.EntrySummary = first.Summary;
    e.EntryFirstRecord = r;
    e.EntryLineCount = last - r + 1;
    // Date and auditor from the second line (every line carries the same), the first when it is alone.
    const VoucherLineRecord& header = e.EntryLineCount >= 2 ? lines[size_t(r)] : first;
    e.EntryMonth = header.VoucherMonth != 0 ? header.VoucherMonth : currentMonth;
    e.EntryDay = header.VoucherDay;
    e.EntryAuditor = header.Auditor;
    auto debitSide = [&](const VoucherLineRecord& l) {
      e.EntryDebitCode = l.AccountCode;
      e.EntryDebitName = accounts.fullName(Trim(l.AccountCode));
      e.EntryDebitAmount = l.Debit;
    };
    auto creditSide = [&](const VoucherLineRecord& l) {
      e.EntryCreditCode = l.AccountCode;
      e.EntryCreditName = accounts.fullName(Trim(l.AccountCode));
      e.EntryCreditAmount = l.Credit;
    };
    if (e.EntryLineCount >= 2) {
      const VoucherLineRecord& second = lines[size_t(r)];
      if (ToCents(first.Debit) != 0 && ToCents(second.Credit) != 0) {
        debitSide(first);
        creditSide(second);
      } else {
        debitSide(second);
        creditSide(first);
      }
    } else if (ToCents(first.Debit) != 0) {
      debitSide(first);
    } else {
      creditSide(first);
    }
    out.push_back(std::move(e));
    r = last + 1;
  }
  return out;
}

void orderVouchers(std::vector<VoucherListEntry>& entries, const std::vector<QString>& categories) {
  QHash<QString, int> rank;
  for (const QString& c : categories) {
    const QString key = categoryKey(c);
    if (!rank.contains(key)) rank.insert(key, int(rank.size()));
  }
  const int none = int(rank.size());
  std::vector<std::pair<int, size_t>> keys;  // category rank, position in `entries`
  keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys.emplace_back(rank.value(categoryKey(entries[i].EntryCategory), none), i);
  std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return entries[a.second].EntryNumber < entries[b.second].EntryNumber;
  });
  std::vector<VoucherListEntry> ordered;
  ordered.reserve(entries.size());
  for (const auto& k : keys) ordered.push_back(std::move(entries[k.second]));
  entries = std::move(ordered);
}

std::vector<QString> readCategoryOrder() {
  std::vector<QString> out;
  const int count = categoryCountInRange();
  for (int i = 1; i < count; ++i) out.push_back(readRecord<AccountingPeriodRecord>(LBFS_FILE, i).VoucherCategoryName);
  return out;
}

std::vector<VoucherLineRecord> readVoucherLines(int first, int last) {
  if (last < 0) last = G().VoucherLineCount - 1;
  return readRecords<VoucherLineRecord>(PZ_FILE, std::max(first, 1), last);
}

std::vector<VoucherListEntry> readVoucherList(const ListAccounts& accounts) {
  std::vector<VoucherListEntry> entries = groupVouchers(readVoucherLines(), G().CurrentMonth, accounts);
  orderVouchers(entries, readCategoryOrder());
  return entries;
}

QString auditorField(const QString& name) { return gbk::decode(gbk::field(name, AuditorWidth)); }

void writeAuditor(int first, int last, const QString& name) {
  for (int k = std::max(first, 1); k <= last; ++k) {
    // Only the auditor's bytes are replaced; the rest of the record goes back exactly as read.
    QByteArray record = files().read(PZ_FILE, k);
    codec::setText(record, AuditorOffset, AuditorWidth, name);
    files().write(PZ_FILE, k, record);
  }
}

}  // namespace voucher_list
