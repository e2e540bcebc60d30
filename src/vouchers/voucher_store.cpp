#include "vouchers/voucher_store.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <map>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/accounting_period_record.h"
#include "store/compaction.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_codec.h"
#include "store/damaged_amounts.h"
#include "store/twin_file.h"

namespace voucher_store {
namespace {

constexpr int Len = VoucherLineRecord::Length;
constexpr int CategoryOffset = 2, CategoryWidth = 8, NumberOffset = 10, AccountOffset = 40, AccountWidth = 8;

// The month's lines 1 .. VoucherLineCount - 1 in one transfer.
QByteArray readAllLines(int* n) {
  files().requireOpen(PZ_FILE);
  *n = std::max(G().VoucherLineCount - 1, 0);
  if (*n == 0 || !files().isOpen(PZ_FILE)) {
    *n = 0;
    return {};
  }
  QByteArray all = files().file(PZ_FILE).readRange(1, *n);
  noteDamagedAmounts<VoucherLineRecord>(all, files().path(PZ_FILE));
  return all;
}

// Identity of each record: its category's first three characters and its number. Consecutive records
// mostly carry the same category bytes, so a category is decoded only when its bytes change.
struct Identities {
  std::vector<QString> category;  // as read, 8 characters
  std::vector<QString> key;       // first three characters
  std::vector<int> number;
};

Identities readIdentities(const QByteArray& all, int n) {
  Identities ids;
  ids.category.resize(size_t(n));
  ids.key.resize(size_t(n));
  ids.number.resize(size_t(n));
  QByteArray lastBytes;
  QString lastCategory, lastKey;
  for (int k = 0; k < n; ++k) {
    const char* rec = all.constData() + qsizetype(k) * Len;
    const QByteArray bytes(rec + CategoryOffset, CategoryWidth);
    if (k == 0 || bytes != lastBytes) {
      lastBytes = bytes;
      lastCategory = gbk::decode(bytes);
      lastKey = categoryKey(lastCategory);
    }
    ids.category[size_t(k)] = lastCategory;
    ids.key[size_t(k)] = lastKey;
    ids.number[size_t(k)] = codec::getInt(all, int(qsizetype(k) * Len + NumberOffset));
  }
  return ids;
}

void storePeriodVoucherCount(int count) {
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, G().PeriodIndex,
                                       [count](AccountingPeriodRecord& r) { r.PeriodVoucherCount = count; });
}

// Sets the fields that a save writes into a record's bytes; PostingSequence and the reserved fields keep what
// the record held.
void storeLine(QByteArray& bytes, const VoucherHeader& h, const VoucherLine& l) {
  auto r = VoucherLineRecord::decode(bytes);
  r.VoucherDay = h.day;
  r.VoucherMonth = h.month;
  r.VoucherCategory = h.category;
  r.VoucherNumber = h.number;
  r.Summary = l.summary;
  r.AccountCode = l.account;
  r.SubLedgerCode = l.subCode;
  r.SubLedgerName = l.subName;
  r.SubLedgerKind = l.subKind;
  r.Debit = l.debit;
  r.Credit = l.credit;
  r.Supervisor = h.supervisor;
  r.Auditor = QString();
  r.Preparer = h.preparer;
  r.Attachments = h.attachments;
  r.Cashier = h.cashier;
  bytes = r.encode();
}

void blankRecord(QByteArray& bytes) {
  auto r = VoucherLineRecord::decode(bytes);
  r.VoucherDay = 0;
  r.VoucherMonth = 0;
  r.VoucherNumber = 0;
  r.Attachments = 0;
  r.Debit = 0;
  r.Credit = 0;
  r.VoucherCategory = QString();
  r.Summary = QString();
  r.AccountCode = QString();
  r.SubLedgerCode = QString();
  r.Cashier = QString();
  r.Supervisor = QString();
  r.Auditor = QString();
  r.Preparer = QString();
  r.blankUnusedText();
  bytes = r.encode();
}

// The month's lines changed in memory and written back whole through the twin PZB: a failure or a crash
// leaves the file with every old line or every new one, never a voucher half changed. `change` gets the
// bytes of a record by its number.
void changeLines(const std::function<void(const std::function<QByteArray&(int)>&)>& change) {
  int n = 0;
  QByteArray all = readAllLines(&n);
  std::map<int, QByteArray> changed;  // records changed, by number; the rest are copied as they are
  auto record = [&](int k) -> QByteArray& {
    auto it = changed.find(k);
    if (it == changed.end())
      it = changed.emplace(k, k >= 1 && k <= n ? all.mid(qsizetype(k - 1) * Len, Len) : QByteArray(Len, '\0')).first;
    return it->second;
  };
  change(record);
  for (const auto& [k, bytes] : changed)
    if (k >= 1 && k <= n) all.replace(qsizetype(k - 1) * Len, Len, bytes);  // only the month's own lines
  const Globals& g = G();
  replaceOpenFile(PZ_FILE, all, monthFilePath("PZB", g.CurrentYear, g.CurrentMonth));
}

// A record whose account code holds nothing but blanks (or was never written) is no voucher line.
bool isBlankLine(const char* rec) {
  for (int i = 0; i < AccountWidth; ++i)
    if (rec[AccountOffset + i] != ' ' && rec[AccountOffset + i] != '\0') return false;
  return true;
}

}  // namespace

QString categoryKey(const QString& category) { return category.left(3).leftJustified(3, QLatin1Char(' ')); }

std::vector<VoucherListEntry> buildVoucherList(const QStringList& categories) {
  int n = 0;
  const QByteArray all = readAllLines(&n);
  const Identities ids = readIdentities(all, n);

  std::vector<VoucherListEntry> list;
  for (int k = 0; k < n;) {
    int end = k + 1;
    while (end < n && ids.number[size_t(end)] == ids.number[size_t(k)] && ids.key[size_t(end)] == ids.key[size_t(k)])
      ++end;
    list.push_back({ids.category[size_t(k)], ids.number[size_t(k)], k + 1, end - k});
    k = end;
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const VoucherListEntry& a, const VoucherListEntry& b) { return a.number < b.number; });
  if (categories.isEmpty()) return list;

  // Group by category, in the order of the category list; the rest last.
  QHash<QString, std::vector<size_t>> byKey;
  for (size_t i = 0; i < list.size(); ++i) byKey[categoryKey(list[i].category)].push_back(i);
  std::vector<VoucherListEntry> grouped;
  grouped.reserve(list.size());
  std::vector<char> taken(list.size(), 0);
  for (const QString& c : categories) {
    auto it = byKey.constFind(categoryKey(c));
    if (it == byKey.constEnd()) continue;
    for (size_t i : *it) {
      grouped.push_back(list[i]);
      taken[i] = 1;
    }
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (!taken[i]) grouped.push_back(list[i]);
  return grouped;
}

QString voucherRowText(const QString& category, int number) {
  return categoryKey(category) + QLatin1Char(' ') + QString::number(number);
}

int appendVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines) {
  if (lines.empty()) return 0;
  Globals& g = G();
  if (g.VoucherLineCount < 1 || g.VoucherLineCount + qsizetype(lines.size()) > MaxCount) return -1;
  const int first = g.VoucherLineCount;
  RecordFile& pz = files().file(PZ_FILE);
  files().requireOpen(PZ_FILE);
  // The lines in one write after the last line; the count moves only once they are all in the file.
  QByteArray out = pz.readRange(first, int(lines.size()));
  for (size_t j = 0; j < lines.size(); ++j) {
    QByteArray rec = out.mid(qsizetype(j) * Len, Len);
    storeLine(rec, header, lines[j]);
    out.replace(qsizetype(j) * Len, Len, rec);
  }
  const int held = pz.recordCount();
  try {
    pz.writeRange(first, out);
    storePeriodVoucherCount(first + int(lines.size()));
  } catch (const FileError&) {
    // What the file did not hold before goes again; lines written over records past the count are no lines.
    if (held < first + int(lines.size()) - 1) pz.truncate(std::max(held, first - 1));
    throw;
  }
  g.VoucherLineCount = first + int(lines.size());
  return first;
}

int rewriteVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines, const std::vector<int>& records) {
  int blanked = 0;
  changeLines([&](const std::function<QByteArray&(int)>& record) {
    size_t j = 0;
    for (const VoucherLine& l : lines) {
      while (j < records.size() && records[j] == 0) ++j;
      if (j >= records.size()) break;
      storeLine(record(records[j++]), header, l);
    }
    for (; j < records.size(); ++j) {
      if (records[j] == 0) continue;
      blankRecord(record(records[j]));
      ++blanked;
    }
  });
  return blanked;
}

void blankVoucherRecords(const std::vector<int>& records) {
  changeLines([&](const std::function<QByteArray&(int)>& record) {
    for (int r : records)
      if (r != 0) blankRecord(record(r));
  });
}

std::vector<LoadedVoucherLine> loadVoucherLines(int first, int count, const QString& category, int number) {
  std::vector<LoadedVoucherLine> out;
  const QString key = categoryKey(category);
  for (int r = first; r < first + count; ++r) {
    auto rec = readRecord<VoucherLineRecord>(PZ_FILE, r);
    const bool same = categoryKey(rec.VoucherCategory) == key && rec.VoucherNumber == number;
    if (!same) {
      if (out.empty()) continue;
      break;
    }
    out.push_back({r, rec});
  }
  return out;
}

int compactVoucherFile() {
  Globals& g = G();
  Compaction c;
  c.fileNo = PZ_FILE;
  c.tempPath = monthFilePath("PZB", g.CurrentYear, g.CurrentMonth);
  c.count = g.VoucherLineCount;
  c.keep = [](const QByteArray& rec) { return !isBlankLine(rec.constData()); };
  c.adjust = [](QByteArray& rec) {
    codec::setInt(rec, 120, 0);
    codec::setText(rec, 122, 1, QString());
    codec::setInt(rec, 123, 0);  // PostingSequence: the posting that follows sets it again
    codec::setInt(rec, 125, 0);
  };
  c.storeCount = [&g](int newCount) {
    g.VoucherLineCount = newCount;
    storePeriodVoucherCount(newCount);
  };
  return compactFile(c);
}

QStringList missingVoucherNumbers(const QStringList& categories) {
  int n = 0;
  const QByteArray all = readAllLines(&n);
  const Identities ids = readIdentities(all, n);
  QStringList rows;
  // The numbers missing between 0 and the highest number in use, from sorted numbers.
  auto gaps = [&rows](std::vector<int> numbers, const QString* category) {
    std::stable_sort(numbers.begin(), numbers.end());
    int a = 0;
    for (int b : numbers) {
      for (int m = a + 1; m < b; ++m) rows << (category ? voucherRowText(*category, m) : QString::number(m));
      a = b;
    }
  };
  if (categories.isEmpty()) {
    gaps(ids.number, nullptr);
    return rows;
  }
  QHash<QString, std::vector<int>> byKey;
  for (int k = 0; k < n; ++k) byKey[ids.key[size_t(k)]].push_back(ids.number[size_t(k)]);
  for (const QString& c : categories) gaps(byKey.value(categoryKey(c)), &c);
  return rows;
}

}  // namespace voucher_store
