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

  // eachBlock(ids, start, runs, first) for PZ records 1 .. VoucherLineCount - 1 in blocks, the block's
  // record 1 being record `first`: `ids` points at the category field of the block's first record,
  // start[0 .. runs - 1] are the block's runs of records with the same category bytes and number (0-based;
  // start[runs] is the block's count). A voucher's lines may come in more than one run. With `noteDamage`
  // the damaged amounts of the lines are noted on the way. `held`: the lines when the caller holds them,
  // else they are read.
  template <class EachBlock>
  void scanBlocks(bool noteDamage, EachBlock&& eachBlock, const RecordBytes* held = nullptr) {
    const QString path = files().path(PZ_FILE);
    auto scanBlock = [&](const RecordBytes& block, int first) {
      bool damaged = false;
      const int runs = noteDamage ? findRuns<true>(block, damaged) : findRuns<false>(block, damaged);
      if (damaged) noteDamagedAmounts<VoucherLineRecord>(block.bytes(), path, first);
      eachBlock(block.bytes().constData() + VoucherLineRecord::At::VoucherCategory, starts_.data(), runs, first);
    };
    if (held)
      scanBlock(*held, 1);
    else
      RecordBytes::readInBlocks(PZ_FILE, std::max(G().VoucherLineCount - 1, 0), scanBlock);
  }

  // each(k, category, number, count) for each run of scanBlocks: records k .. k + count - 1, the index of
  // their category and their number.
  template <class Each>
  void scan(bool noteDamage, Each&& each, const RecordBytes* held = nullptr) {
    scanBlocks(noteDamage, [&](const char* ids, const int* start, int runs, int first) {
      for (int j = 0; j < runs; ++j) {
        const char* id = ids + qsizetype(start[j]) * Len;
        each(first + start[j], category(word(id), id), codec::getInt(id + CategoryWidth), start[j + 1] - start[j]);
      }
    }, held);
  }

  // The index of the category whose 8 bytes are `bytes` (the word of `field`).
  int category(std::uint64_t bytes, const char* field) {
    if (bytes != last_.bytes || last_.index < 0) {
      // Lines of two categories often take turns (blank lines among a voucher's).
      std::swap(last_, before_);
      if (bytes != last_.bytes || last_.index < 0) last_ = {bytes, categoryOf(bytes, field)};
    }
    return last_.index;
  }

 private:
  static std::uint64_t word(const char* bytes) { return codec::getWord(bytes); }
  // The first record of each run of the block's records with the same category bytes and number into
  // starts_ (0-based, the block's count after the last) and returns how many runs there are; with `Damage`,
  // `damaged` tells whether one of the amounts is damaged. One pass without a branch per record, while the
  // block is still in the cache from its reading.
  template <bool Damage>
  int findRuns(const RecordBytes& block, bool& damaged) {
    using At = VoucherLineRecord::At;
    using namespace damaged_amounts_detail;
    static_assert(At::VoucherNumber == At::VoucherCategory + CategoryWidth);
    const int n = block.count();
    starts_.resize(size_t(n) + 1);
    if (n <= 0) return 0;
    int* start = starts_.data();
    const char* rec = block.bytes().constData();
    // A record's identity (category and number, bytes 2 .. 11) as two overlapping words; any bit that
    // differs from the record before starts a run. The amounts' carries gather in `carries`, looked at once.
    constexpr int IdEnd = At::VoucherNumber + 2;
    struct Id {
      std::uint64_t low, high;
    };
    auto idOf = [](const char* r) { return Id{word(r + At::VoucherCategory), word(r + IdEnd - 8)}; };
    auto differs = [](Id a, Id b) { return std::size_t(((a.low ^ b.low) | (a.high ^ b.high)) != 0); };
    Id id = idOf(rec);
    Pair carries = Damage ? carried<VoucherLineRecord>(rec) : Pair{0, 0};
    std::size_t runs = 1;
    start[0] = 0;
    // Four records a round, so that the identity kept from the round before needs no copying.
    int i = 1;
    for (; i + 3 < n; i += 4) {
      const char* a = rec + Len;
      rec = a + 3 * Len;
      const Id ia = idOf(a), ib = idOf(a + Len), ic = idOf(a + 2 * Len), last = idOf(rec);
      start[runs] = i;
      runs += differs(ia, id);
      start[runs] = i + 1;
      runs += differs(ib, ia);
      start[runs] = i + 2;
      runs += differs(ic, ib);
      start[runs] = i + 3;
      runs += differs(last, ic);
      id = last;
      if constexpr (Damage)
        carries |= carried<VoucherLineRecord>(a) | carried<VoucherLineRecord>(a + Len) |
                   carried<VoucherLineRecord>(a + 2 * Len) | carried<VoucherLineRecord>(rec);
    }
    for (; i < n; ++i) {
      rec += Len;
      const Id next = idOf(rec);
      start[runs] = i;
      runs += differs(next, id);
      id = next;
      if constexpr (Damage) carries |= carried<VoucherLineRecord>(rec);
    }
    start[runs] = n;
    damaged = Damage && anyCarried(carries);
    return int(runs);
  }
  // The index of a category by its 8 bytes (`bytes` the word of `field`).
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
    return it->second;
  }

  std::unordered_map<std::uint64_t, int> index_;  // category bytes -> index
  // The category of the run before, and the other one met last, so that the scan asks categoryOf only
  // for a third one (index -1: none yet).
  struct Category {
    std::uint64_t bytes = 0;
    int index = -1;
  } last_, before_;
  std::vector<int> starts_;  // runs of the block in hand
};

// The vouchers of the month's runs (Identities::scanBlocks) in file order, each entry written straight into
// its place: those of one group (the first named group met, or the only group) in `list`, those of the
// other groups aside with their group. Whether the numbers of each group come in the file in order (as
// vouchers numbered when they are entered do) is followed on the way.
class VoucherRuns {
 public:
  // `groupOf(key)`: the group of a key of `ids`; `groups` of them, the last for keys the list does not name.
  VoucherRuns(Identities& ids, int groups, std::function<int(const QString&)> groupOf)
      : ids_(ids), groups_(groups), groupOf_(std::move(groupOf)), lastNumber_(size_t(groups), std::numeric_limits<int>::min()) {
    if (groups == 1) mainGroup_ = 0;
    list.reserve(size_t(std::max(G().VoucherLineCount - 1, 0)) / 2 + 1);  // vouchers have 2 lines or more
  }

  std::vector<VoucherListEntry> list, aside;
  std::vector<int> asideGroup;
  bool inOrder = true;
  int mainGroup() const { return mainGroup_; }

  // The runs start[0 .. runs - 1] of a block (as scanBlocks gives them).
  void add(const char* records, const int* start, int runs, int first) {
    // Room for every run of the block; what is not used goes again at the end.
    const size_t base = list.size();
    list.resize(base + size_t(runs));
    VoucherListEntry* out = list.data() + base;
    for (int j = 0; j < runs;) {
      if (main_) {
        j = common(records, start, j, runs, first, out);
        if (j == runs) break;
      }
      addRun(records + qsizetype(start[j]) * Len, start[j + 1] - start[j], first + start[j], out);
      ++j;
    }
    list.resize(size_t(out - list.data()));
  }

 private:
  // Entries for runs j, j + 1, ... while each is a new voucher of the kind of the last run that went to
  // `list` (`main_`) or of the last one that went aside (`other_`); returns the run where it stopped (a
  // third kind, or a run that goes on from the entry before).
  [[gnu::noinline]] int common(const char* records, const int* start, int j, int runs, int first, VoucherListEntry*& out) {
    const std::uint64_t mainBytes = main_->bytes, otherBytes = other_ ? other_->bytes : mainBytes;
    const QString* const mainText = main_->text;
    const QString* const otherText = other_ ? other_->text : nullptr;
    const int otherGroup = other_ ? other_->group : 0;
    int mainBefore = lastNumber_[size_t(mainGroup_)], otherBefore = lastNumber_[size_t(otherGroup)];
    // The number a run of each kind would go on with (none after an entry of the other kind): stored
    // numbers have 16 bits.
    constexpr int None = std::numeric_limits<int>::min();
    int mainGoesOn = lastAside_ ? None : number_, otherGoesOn = lastAside_ ? number_ : None;
    bool up = true;
    VoucherListEntry* to = out;
    const int* s = start + j;
    const int* const end = start + runs;
    while (s != end) {
      // Runs of the main kind (most of them) in a loop of their own.
      const int* const from = s;
      for (; s != end; ++s) {
        const int at = *s;
        const char* id = records + qsizetype(at) * Len;
        const int next = codec::getInt(id + CategoryWidth);
        if (codec::getWord(id) != mainBytes || next == mainGoesOn) break;
        up &= next >= mainBefore;
        mainBefore = mainGoesOn = next;
        *to++ = {mainText, next, first + at, s[1] - at};
      }
      if (s != from) otherGoesOn = None;
      if (s == end) break;
      const int at = *s;
      const char* id = records + qsizetype(at) * Len;
      const std::uint64_t bytes = codec::getWord(id);
      const int next = codec::getInt(id + CategoryWidth);
      if (bytes != otherBytes || bytes == mainBytes || next == otherGoesOn) break;
      up &= next >= otherBefore;
      otherBefore = otherGoesOn = next;
      mainGoesOn = None;
      aside.push_back({otherText, next, first + at, s[1] - at});
      asideGroup.push_back(otherGroup);
      ++s;
    }
    if (s != start + j) {
      const bool afterAside = mainGoesOn == None;
      out = to;
      inOrder &= up;
      lastNumber_[size_t(mainGroup_)] = mainBefore;
      if (other_) lastNumber_[size_t(otherGroup)] = otherBefore;
      lastAside_ = afterAside;
      kind_ = afterAside ? other_ : main_;
      bytes_ = kind_->bytes;
      key_ = kind_->key;
      number_ = afterAside ? otherBefore : mainBefore;
    }
    return int(s - start);
  }

  // What a voucher takes from its category (its 8 bytes), by the category's index in `ids`.
  struct Kind {
    std::uint64_t bytes = 0;
    const QString* text = nullptr;
    int key = -1, group = -1;
  };

  // One run of `count` records from record `k`, its identity at `id`, in any case.
  void addRun(const char* id, int count, int k, VoucherListEntry*& out) {
    const std::uint64_t bytes = codec::getWord(id);
    if (bytes != bytes_ || !kind_) {
      kind_ = &kindOf(ids_.category(bytes, id), bytes);
      bytes_ = bytes;
    }
    const int number = codec::getInt(id + CategoryWidth);
    if (number == number_ && kind_->key == key_) {  // a voucher's lines go on (a run split by a block)
      (lastAside_ ? aside.back() : out[-1]).lines += count;
      (lastAside_ ? other_ : main_) = kind_;
      return;
    }
    key_ = kind_->key;
    number_ = number;
    const VoucherListEntry e{kind_->text, number, k, count};
    if (kind_->group != mainGroup_) {
      if (mainGroup_ >= 0 || kind_->group + 1 == groups_) {
        int& before = lastNumber_[size_t(kind_->group)];
        inOrder &= number >= before;
        before = number;
        aside.push_back(e);
        asideGroup.push_back(kind_->group);
        lastAside_ = true;
        other_ = kind_;
        return;
      }
      mainGroup_ = kind_->group;
    }
    int& before = lastNumber_[size_t(mainGroup_)];
    inOrder &= number >= before;
    before = number;
    *out++ = e;
    lastAside_ = false;
    main_ = kind_;
  }

  // The kind of category `category` of `ids`, whose bytes are `bytes`.
  const Kind& kindOf(int category, std::uint64_t bytes) {
    if (kinds_.size() <= size_t(category)) kinds_.resize(size_t(category) + 1);
    Kind& kind = kinds_[size_t(category)];
    if (!kind.text) {
      const int key = ids_.keyOf[size_t(category)];
      if (size_t(key) >= groupOfKey_.size()) groupOfKey_.resize(size_t(key) + 1, -1);
      int& g = groupOfKey_[size_t(key)];
      if (g < 0) g = groupOf_(ids_.keys[size_t(key)]);
      kind = {bytes, ids_.textOf[size_t(category)], key, g};
    }
    return kind;
  }

  Identities& ids_;
  const int groups_;
  std::function<int(const QString&)> groupOf_;
  std::deque<Kind> kinds_;  // stays put as it grows: the kinds below point into it
  std::vector<int> groupOfKey_;  // by the index of a key in ids.keys, -1 not yet known
  std::vector<int> lastNumber_;  // by group
  int mainGroup_ = -1;
  // The run before: its category bytes and kind, its key and number; whether its entry went aside.
  std::uint64_t bytes_ = 0;
  const Kind* kind_ = nullptr;
  int key_ = -1, number_ = 0;
  bool lastAside_ = false;
  // The kinds of the last runs that went to `list` and aside.
  const Kind* main_ = nullptr;
  const Kind* other_ = nullptr;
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
  // The group of a voucher: the place of its key in the category list (first naming), or one after them
  // all for a key the list does not name.
  std::vector<QString> listKeys;
  for (const QString& c : categories) listKeys.push_back(categoryKey(c));
  const int groups = int(listKeys.size()) + 1;
  auto groupOfKey = [&](const QString& key) { return int(std::find(listKeys.begin(), listKeys.end(), key) - listKeys.begin()); };
  VoucherRuns runs(ids, groups, groupOfKey);
  ids.scanBlocks(true, [&](const char* records, const int* start, int count, int first) { runs.add(records, start, count, first); });
  std::vector<VoucherListEntry> list = std::move(runs.list);
  const std::vector<VoucherListEntry>& aside = runs.aside;
  const std::vector<int>& asideGroup = runs.asideGroup;
  const int mainGroup = runs.mainGroup();
  const bool inOrder = runs.inOrder;

  // Where each group starts in the order (start[g + 1] its end).
  std::vector<size_t> start(size_t(groups) + 1, 0);
  for (int g : asideGroup) ++start[size_t(g) + 1];
  if (mainGroup >= 0) start[size_t(mainGroup) + 1] += list.size();
  for (size_t g = 1; g <= size_t(groups); ++g) start[g] += start[g - 1];
  const size_t n = list.size() + aside.size();

  // Ordered by group, then by number, runs of one group and number in file order: with each group in
  // order in the file, by group alone (the entries put aside go round the others, which move only when a
  // group before theirs has vouchers); else counted into the range of groups and numbers when it is small
  // beside the count of vouchers, else a stable sort.
  if (inOrder) {
    if (!aside.empty()) {
      const size_t kept = list.size();
      list.resize(n);
      if (mainGroup >= 0 && start[size_t(mainGroup)] > 0)
        std::move_backward(list.begin(), list.begin() + qsizetype(kept), list.begin() + qsizetype(start[size_t(mainGroup) + 1]));
      std::vector<size_t> at(start.begin(), start.end() - 1);
      for (size_t j = 0; j < aside.size(); ++j) list[at[size_t(asideGroup[j])]++] = aside[j];
    }
  } else {
    // The entries and their groups in one sequence: each group's entries stay in file order.
    std::vector<int> groupOfRun(list.size(), mainGroup);
    groupOfRun.insert(groupOfRun.end(), asideGroup.begin(), asideGroup.end());
    std::vector<VoucherListEntry> entries = std::move(list);
    entries.insert(entries.end(), aside.begin(), aside.end());
    list = entries;
    auto [low, high] = std::minmax_element(entries.begin(), entries.end(), [](const VoucherListEntry& a, const VoucherListEntry& b) {
      return a.number < b.number;
    });
    const long long firstNumber = low->number, span = (long long)high->number - firstNumber + 1;
    const long long buckets = (long long)groups * span;
    if (buckets <= 8 * (long long)n + 4096) {
      std::vector<int> at(size_t(buckets) + 1, 0);
      for (size_t i = 0; i < n; ++i) {
        const int b = int(groupOfRun[i] * span + (entries[i].number - firstNumber));
        ++at[size_t(b) + 1];
        groupOfRun[i] = b;  // from here on the run's bucket
      }
      for (size_t b = 1; b <= size_t(buckets); ++b) at[b] += at[b - 1];
      for (size_t i = 0; i < n; ++i) list[size_t(at[size_t(groupOfRun[i])]++)] = entries[i];
    } else {
      std::vector<size_t> order(n);
      for (size_t i = 0; i < n; ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int ga = groupOfRun[a], gb = groupOfRun[b];
        return ga != gb ? ga < gb : entries[a].number < entries[b].number;
      });
      for (size_t i = 0; i < n; ++i) list[i] = entries[order[i]];
    }
  }
  // A key named more than once lists its vouchers each time it is named.
  std::vector<QString> distinct = listKeys;
  std::sort(distinct.begin(), distinct.end());
  if (std::adjacent_find(distinct.begin(), distinct.end()) == distinct.end()) return list;
  std::vector<VoucherListEntry> repeated;
  std::vector<int> named;
  for (const QString& k : listKeys) named.push_back(groupOfKey(k));
  named.push_back(groups - 1);
  for (int g : named)
    repeated.insert(repeated.end(), list.begin() + qsizetype(start[size_t(g)]), list.begin() + qsizetype(start[size_t(g) + 1]));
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
