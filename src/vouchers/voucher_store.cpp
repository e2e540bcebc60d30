#include "vouchers/voucher_store.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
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
  // `categories` receives the distinct categories, as read (8 bytes decoded).
  explicit Identities(std::deque<QString>& categories) : categories(categories) {}
  std::deque<QString>& categories;
  std::vector<int> keyOf;     // category -> its key in `keys`
  std::vector<const QString*> textOf;  // category -> its text in `categories` (which stays put)
  std::vector<QString> keys;  // distinct keys

  // each(k, category, number, count) for PZ records k .. k + count - 1 = 1 .. VoucherLineCount - 1, in
  // order, each call a run of records with the same category bytes and number (a voucher's lines; a voucher
  // may come in more than one run); with `noteDamage` the damaged amounts of the lines are noted on the way.
  // `held`: the lines when the caller holds them, else they are read.
  template <class Each>
  void scan(bool noteDamage, Each&& each, const RecordBytes* held = nullptr) {
    const QString path = files().path(PZ_FILE);
    auto scanBlock = [&](const RecordBytes& block, int first) {
      bool damaged = false;
      const int runs = noteDamage ? findRuns<true>(block, damaged) : findRuns<false>(block, damaged);
      if (damaged) noteDamagedAmounts<VoucherLineRecord>(block.bytes(), path, first);
      const char* records = block.bytes().constData() + VoucherLineRecord::At::VoucherCategory;
      for (int j = 0; j < runs; ++j) {
        const char* id = records + qsizetype(starts_[size_t(j)]) * Len;
        const std::uint64_t category = word(id);
        each(first + starts_[size_t(j)], category == last_ && lastIndex_ >= 0 ? lastIndex_ : categoryOf(category, id),
             codec::getInt(id + CategoryWidth), starts_[size_t(j) + 1] - starts_[size_t(j)]);
      }
    };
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
  static std::uint16_t half(const char* bytes) {
    std::uint16_t h;
    std::memcpy(&h, bytes, sizeof h);
    return h;
  }
  // The first record of each run of the block's records with the same category bytes and number into
  // starts_ (0-based, the block's count after the last) and returns how many runs there are; with `Damage`,
  // `damaged` tells whether one of the amounts is damaged. One pass without a branch per record, while the
  // block is still in the cache from its reading.
  template <bool Damage>
  int findRuns(const RecordBytes& block, bool& damaged) {
    using At = VoucherLineRecord::At;
    static_assert(At::VoucherNumber == At::VoucherCategory + CategoryWidth);
    const int n = block.count();
    starts_.resize(size_t(n) + 1);
    if (n <= 0) return 0;
    int* start = starts_.data();
    const char* rec = block.bytes().constData();
    std::uint64_t category = word(rec + At::VoucherCategory);
    std::uint16_t number = half(rec + At::VoucherNumber);
    damaged = Damage && hasDamagedAmount<VoucherLineRecord>(rec);
    int runs = 1;
    start[0] = 0;
    for (int i = 1; i < n; ++i) {
      rec += Len;
      const std::uint64_t c = word(rec + At::VoucherCategory);
      const std::uint16_t m = half(rec + At::VoucherNumber);
      start[runs] = i;
      runs += int((c != category) | (m != number));
      category = c;
      number = m;
      if constexpr (Damage) damaged |= hasDamagedAmount<VoucherLineRecord>(rec);
    }
    start[runs] = n;
    return runs;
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
      textOf.push_back(&categories.back());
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
  std::vector<int> starts_;  // runs of the block in hand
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

std::vector<VoucherListEntry> buildVoucherList(const QStringList& categories, CategoryTexts& texts) {
  texts.clear();
  Identities ids(texts);
  // The vouchers in file order; `key` the index of their category's key.
  struct Run {
    VoucherListEntry entry;
    int key = 0;
  };
  std::vector<Run> runs;
  runs.reserve(size_t(std::max(G().VoucherLineCount - 1, 0)) / 2 + 1);  // as a rule vouchers have 2 lines or more
  ids.scan(true, [&](int k, int category, int number, int count) {
    const int key = ids.keyOf[size_t(category)];
    if (!runs.empty() && runs.back().entry.number == number && runs.back().key == key) {
      runs.back().entry.lines += count;
      return;
    }
    runs.push_back({{ids.textOf[size_t(category)], number, k, count}, key});
  });

  // The group of each key: its place among the keys the category list names (first naming), the keys it
  // does not name all in one group after them. `named` the keys as the list names them, repeats included.
  std::vector<int> groupOf(ids.keys.size(), -1);
  std::vector<int> named;
  int rest = 0;
  for (const QString& c : categories) {
    const auto it = std::find(ids.keys.begin(), ids.keys.end(), categoryKey(c));
    if (it == ids.keys.end()) continue;
    const size_t key = size_t(it - ids.keys.begin());
    if (groupOf[key] < 0) groupOf[key] = rest++;
    named.push_back(groupOf[key]);
  }
  for (int& g : groupOf)
    if (g < 0) g = rest;

  // Where each group will start in the order (wanted when a key is named more than once).
  const bool repeats = named.size() != size_t(rest);
  std::vector<size_t> start(size_t(rest) + 2, 0);
  if (repeats) {
    for (const Run& r : runs) ++start[size_t(groupOf[size_t(r.key)]) + 1];
    for (size_t g = 1; g < start.size(); ++g) start[g] += start[g - 1];
  }

  // Ordered by group, then by number, runs of one group and number in file order: counted into the range
  // of groups and numbers when it is small beside the count of vouchers, else a stable sort.
  const size_t n = runs.size();
  std::vector<VoucherListEntry> list(n);
  if (n == 0) return list;
  auto [low, high] = std::minmax_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    return a.entry.number < b.entry.number;
  });
  const long long first = low->entry.number, span = (long long)high->entry.number - first + 1;
  const long long buckets = (rest + 1) * span;
  if (buckets <= 8 * (long long)n + 4096) {
    std::vector<int> at(size_t(buckets) + 1, 0);
    auto bucketOf = [&](const Run& r) { return size_t(groupOf[size_t(r.key)] * span + (r.entry.number - first)); };
    for (Run& r : runs) {
      const size_t b = bucketOf(r);
      ++at[b + 1];
      r.key = int(b);  // from here on the run's bucket
    }
    for (size_t b = 1; b <= size_t(buckets); ++b) at[b] += at[b - 1];
    for (const Run& r : runs) list[size_t(at[size_t(r.key)]++)] = r.entry;
  } else {
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
      const int ga = groupOf[size_t(a.key)], gb = groupOf[size_t(b.key)];
      return ga != gb ? ga < gb : a.entry.number < b.entry.number;
    });
    for (size_t i = 0; i < n; ++i) list[i] = runs[i].entry;
  }
  if (!repeats) return list;  // each group named once, in order

  // A key named more than once lists its vouchers each time.
  std::vector<VoucherListEntry> repeated;
  named.push_back(rest);
  for (int g : named) repeated.insert(repeated.end(), list.begin() + qsizetype(start[size_t(g)]), list.begin() + qsizetype(start[size_t(g) + 1]));
  return repeated;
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
  std::deque<QString> seen;
  Identities ids(seen);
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
