#include "vouchers/voucher_store.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/accounting_period_record.h"
#include "store/compaction.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/damaged_amounts.h"
#include "store/record_bytes.h"
#include "store/record_codec.h"
#include "store/twin_file.h"

namespace voucher_store {
namespace {

constexpr int Len = VoucherLineRecord::Length;
constexpr int CategoryWidth = 8, AccountOffset = 40, AccountWidth = 8;

// The month's lines 1 .. VoucherLineCount - 1 in one transfer.
RecordBytes readAllLines() {
  RecordBytes pz = RecordBytes::read(PZ_FILE, std::max(G().VoucherLineCount - 1, 0));
  noteDamagedAmounts<VoucherLineRecord>(pz.bytes(), files().path(PZ_FILE));
  return pz;
}

// The identities of the month's lines, their categories and numbers, read in blocks straight from the
// bytes. Each distinct category is decoded once; a record gives the index of its category, and each
// category the index of its key (first three characters), so that records of one voucher compare by
// integers.
class Identities {
 public:
  std::vector<QString> categories;  // distinct, as read (8 bytes decoded)
  std::vector<int> keyOf;           // category -> its key in `keys`
  std::vector<QString> keys;        // distinct keys

  // each(k, category, number, count) for PZ records k .. k + count - 1 = 1 .. VoucherLineCount - 1, in
  // order, each call a run of records with the same category bytes and number (a voucher's lines; a voucher
  // may come in more than one run); with `noteDamage` the damaged amounts of the lines are noted on the way.
  // `held`: the lines when the caller holds them, else they are read.
  template <class Each>
  void scan(bool noteDamage, Each&& each, const RecordBytes* held = nullptr) {
    using At = VoucherLineRecord::At;
    static_assert(At::VoucherNumber == At::VoucherCategory + CategoryWidth);
    constexpr size_t IdentityWidth = CategoryWidth + 2;  // category and number, side by side
    const QString path = files().path(PZ_FILE);
    auto scanBlock = [&](const RecordBytes& block, int first) {
      if (noteDamage) noteDamagedAmounts<VoucherLineRecord>(block.bytes(), path, first);
      const int n = block.count();
      const char* records = block.bytes().constData() + At::VoucherCategory;
      auto identity = [records](int i) { return records + qsizetype(i) * Len; };
      for (int i = 0; i < n;) {
        // The category's 8 bytes and the number's 2, compared as two words.
        const std::uint64_t category = word(identity(i));
        const std::int16_t number = codec::getInt(identity(i) + CategoryWidth);
        int end = i + 1;
        while (end < n && word(identity(end)) == category && codec::getInt(identity(end) + CategoryWidth) == number) ++end;
        each(first + i, category == last_ && lastIndex_ >= 0 ? lastIndex_ : categoryOf(category, identity(i)), number,
             end - i);
        i = end;
      }
    };
    static_assert(IdentityWidth == sizeof(std::uint64_t) + sizeof(std::int16_t));
    if (held)
      scanBlock(*held, 1);
    else
      RecordBytes::readInBlocks(PZ_FILE, std::max(G().VoucherLineCount - 1, 0), scanBlock);
  }

 private:
  static std::uint64_t word(const char* bytes) {
    std::uint64_t w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
  }
  // The index of a category by its 8 bytes (`bytes` the word of `field`); the scan asks only when they
  // differ from those of the run before (last_).
  int categoryOf(std::uint64_t bytes, const char* field) {
    auto it = index_.find(bytes);
    if (it == index_.end()) {
      const QString category = gbk::decode(field, CategoryWidth);
      const QString key = categoryKey(category);
      auto kt = std::find(keys.begin(), keys.end(), key);
      if (kt == keys.end()) kt = keys.insert(keys.end(), key);
      categories.push_back(category);
      keyOf.push_back(int(kt - keys.begin()));
      it = index_.emplace(bytes, int(categories.size()) - 1).first;
    }
    last_ = bytes;
    lastIndex_ = it->second;
    return lastIndex_;
  }

  std::unordered_map<std::uint64_t, int> index_;  // category bytes -> index
  std::uint64_t last_ = 0;
  int lastIndex_ = -1;
};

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
  RecordBytes lines = readAllLines();
  const int n = lines.count();
  QByteArray& all = lines.bytes();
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

namespace {
// A voucher as the scan finds it: its category (index into Identities::categories) and key.
struct Run {
  int category = 0, key = 0;
  int number = 0;
  int firstRecord = 0;
  int lines = 0;
};

// The positions in `order` regrouped by bucket (bucketOf(i) below `buckets`), keeping their order within
// a bucket; `start` gets each bucket's first place, and start[buckets] the end.
template <class BucketOf>
std::vector<size_t> groupByBucket(const std::vector<size_t>& order, size_t buckets, BucketOf bucketOf,
                                  std::vector<size_t>& start) {
  start.assign(buckets + 1, 0);
  for (size_t i : order) ++start[bucketOf(i) + 1];
  for (size_t b = 1; b <= buckets; ++b) start[b] += start[b - 1];
  std::vector<size_t> grouped(order.size()), at(start.begin(), start.end() - 1);
  for (size_t i : order) grouped[at[bucketOf(i)]++] = i;
  return grouped;
}

// Positions of `runs` ordered by number, runs of one number in file order: counted into the numbers' range
// (the stored numbers are 16 bits), a stable sort for any wider range.
std::vector<size_t> stableOrderByNumber(const std::vector<Run>& runs) {
  std::vector<size_t> order(runs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (runs.empty()) return order;
  auto [low, high] = std::minmax_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  const long long first = low->number, span = (long long)high->number - first + 1;
  if (span > (1 << 17)) {
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return runs[a].number < runs[b].number; });
    return order;
  }
  std::vector<size_t> start;
  return groupByBucket(order, size_t(span), [&](size_t i) { return size_t(runs[i].number - first); }, start);
}
}  // namespace

std::vector<VoucherListEntry> buildVoucherList(const QStringList& categories) {
  Identities ids;
  std::vector<Run> runs;
  runs.reserve(size_t(std::max(G().VoucherLineCount - 1, 0)) / 2 + 1);  // as a rule vouchers have 2 lines or more
  ids.scan(true, [&](int k, int category, int number, int count) {
    const int key = ids.keyOf[size_t(category)];
    if (!runs.empty() && runs.back().number == number && runs.back().key == key) {
      runs.back().lines += count;
      return;
    }
    runs.push_back({category, key, number, k, count});
  });
  const std::vector<size_t> byNumber = stableOrderByNumber(runs);
  std::vector<VoucherListEntry> list;
  list.reserve(runs.size());
  auto add = [&](size_t i) {
    const Run& r = runs[i];
    list.push_back({ids.categories[size_t(r.category)], r.number, r.firstRecord, r.lines});
  };
  if (categories.isEmpty()) {
    for (size_t i : byNumber) add(i);
    return list;
  }

  // Grouped by category, in the order of the category list; the rest last. byKey holds the runs of each key
  // in number order, those of key k from start[k] on.
  std::vector<size_t> start;
  const std::vector<size_t> byKey =
      groupByBucket(byNumber, ids.keys.size(), [&](size_t i) { return size_t(runs[i].key); }, start);
  std::vector<char> taken(ids.keys.size(), 0);
  for (const QString& c : categories) {
    const auto it = std::find(ids.keys.begin(), ids.keys.end(), categoryKey(c));
    if (it == ids.keys.end()) continue;
    const size_t key = size_t(it - ids.keys.begin());
    for (size_t j = start[key]; j < start[key + 1]; ++j) add(byKey[j]);
    taken[key] = 1;
  }
  for (size_t i : byNumber)
    if (!taken[size_t(runs[i].key)]) add(i);
  return list;
}

QString voucherRowText(const QString& category, int number) {
  // One allocation per row: the lists hold thousands of them.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  const qsizetype shown = std::min<qsizetype>(category.size(), 3);
  QString row;
  row.reserve(4 + (end - digits));
  row.append(QStringView(category).left(shown));
  for (qsizetype i = shown; i < 3; ++i) row.append(QLatin1Char(' '));
  row.append(QLatin1Char(' '));
  row.append(QLatin1String(digits, end - digits));
  return row;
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

int compactVoucherFile(RecordBytes* lines) {
  Globals& g = G();
  Compaction c;
  c.fileNo = PZ_FILE;
  c.tempPath = monthFilePath("PZB", g.CurrentYear, g.CurrentMonth);
  c.count = g.VoucherLineCount;
  c.storeCount = [&g](int newCount) {
    g.VoucherLineCount = newCount;
    storePeriodVoucherCount(newCount);
  };
  QByteArray kept;
  const int count = compactFile(c, [](char* records, int n, int len) {
    // Runs of lines that stay move down together; each kept line gets a blank unused text and a posting
    // order of 0 (the posting that follows sets it again).
    int written = 0;
    for (int k = 0; k < n;) {
      if (isBlankLine(records + qsizetype(k) * len)) {
        ++k;
        continue;
      }
      int end = k + 1;
      while (end < n && !isBlankLine(records + qsizetype(end) * len)) ++end;
      char* to = records + qsizetype(written) * len;
      if (written != k) std::memmove(to, records + qsizetype(k) * len, size_t(end - k) * size_t(len));
      for (int i = 0; i < end - k; ++i, to += len) {
        std::memset(to + 120, 0, 7);  // the unused numbers at 120 and 125, PostingSequence at 123
        to[122] = ' ';
      }
      written += end - k;
      k = end;
    }
    return written;
  }, lines ? &kept : nullptr);
  if (lines) *lines = RecordBytes(std::move(kept), Len);
  return count;
}

QStringList missingVoucherNumbers(const QStringList& categories, const RecordBytes* lines) {
  // The numbers in use, as bits over the whole range of a stored number, for each key (or for all
  // records when there are no categories).
  constexpr int Lowest = std::numeric_limits<int16_t>::min();
  struct Numbers {
    std::vector<uint64_t> bits = std::vector<uint64_t>(size_t(1) << 10);
    int low = 0, high = 0;
    bool any = false;
    void add(int n) {
      const size_t i = size_t(n - Lowest);
      bits[i >> 6] |= uint64_t(1) << (i & 63);
      low = any ? std::min(low, n) : n;
      high = any ? std::max(high, n) : n;
      any = true;
    }
    bool has(int n) const {
      const size_t i = size_t(n - Lowest);
      return bits[i >> 6] >> (i & 63) & 1;
    }
  };
  Identities ids;
  std::vector<Numbers> byKey;
  const bool grouped = !categories.isEmpty();
  ids.scan(false, [&](int, int category, int number, int) {
    const size_t key = grouped ? size_t(ids.keyOf[size_t(category)]) : 0;
    if (key >= byKey.size()) byKey.resize(key + 1);
    byKey[key].add(number);
  }, lines);
  QStringList rows;
  // The numbers missing between 0 (or a lower number in use) and the highest number in use.
  auto gaps = [&rows](const Numbers* numbers, const QString* category) {
    if (!numbers || !numbers->any) return;
    for (int m = std::min(0, numbers->low) + 1; m < numbers->high; ++m)
      if (!numbers->has(m)) rows << (category ? voucherRowText(*category, m) : QString::number(m));
  };
  if (!grouped) {
    gaps(byKey.empty() ? nullptr : &byKey[0], nullptr);
    return rows;
  }
  for (const QString& c : categories) {
    const auto it = std::find(ids.keys.begin(), ids.keys.end(), categoryKey(c));
    const size_t key = size_t(it - ids.keys.begin());
    gaps(it == ids.keys.end() || key >= byKey.size() ? nullptr : &byKey[key], &c);
  }
  return rows;
}

}  // namespace voucher_store
