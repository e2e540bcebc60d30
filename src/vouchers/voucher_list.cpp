#include "vouchers/voucher_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_codec.h"
#include "store/record_types.h"
#include "vouchers/category_lists.h"
#include "vouchers/posting.h"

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

}  // namespace

namespace {

// The key of a code of at most 8 printable ASCII characters (blank included): its bytes, the first in the
// lowest byte, and below 8 characters its size in the top byte (a printable eighth byte is above any size).
std::uint64_t wordKey(std::uint64_t bytes, int size) { return size < 8 ? bytes | std::uint64_t(size) << 56 : bytes; }
bool printable(unsigned c) { return c >= 0x20 && c <= 0x7E; }

bool wordKeyOf(QStringView code, std::uint64_t& key) {
  if (code.size() > 8) return false;
  std::uint64_t bytes = 0;
  for (qsizetype i = 0; i < code.size(); ++i) {
    if (!printable(code[i].unicode())) return false;
    bytes |= std::uint64_t(code[i].unicode()) << (8 * i);
  }
  key = wordKey(bytes, int(code.size()));
  return true;
}

// The indexes of listed accounts and heads, by word keys or by texts.
void indexCodes(ListAccounts& a, size_t n, const std::function<std::uint64_t(size_t)>& keyAt,
                const std::function<qsizetype(size_t)>& sizeAt) {
  a.listedByWord.reserve(int(a.listed.size()));
  for (int k : a.listed) a.listedByWord.insert(keyAt(size_t(k)), k + 1);
  for (size_t i = 0; i < n; ++i) {
    const qsizetype size = sizeAt(i);
    if (size == 3 || size == 5) a.headsByWord.insert(keyAt(i), int(i) + 1);
  }
}

}  // namespace

int ListAccounts::positionOf(const QString& code, bool head) const {
  if (wordKeys) {
    std::uint64_t key = 0;
    return wordKeyOf(code, key) ? (head ? headsByWord : listedByWord).find(key) - 1 : -1;
  }
  return (head ? headsByText : listedByText).value(code, 0) - 1;
}

QString ListAccounts::fullName(const QString& code) const {
  const int at = positionOf(code, false);
  if (at < 0) return {};
  auto nameOf = [&](const QString& head) {
    const int h = positionOf(head, true);
    return h < 0 ? QString() : shortName(size_t(h));
  };
  QString full = shortName(size_t(at));
  if (code.size() == 5)
    full = nameOf(code.left(3)) + QLatin1Char('-') + full;
  else if (code.size() == 7)
    full = nameOf(code.left(3)) + QLatin1Char('-') + nameOf(code.left(5)) + QLatin1Char('-') + full;
  return full;
}

std::vector<QString> ListAccounts::listCodes() const {
  std::vector<QString> out;
  for (int k : listed) out.push_back(codeAt(size_t(k)));
  return out;
}

ListAccounts listAccounts(const std::vector<AccountRecord>& accounts) {
  std::vector<QString> codes, names;
  codes.reserve(accounts.size());
  names.reserve(accounts.size());
  for (const AccountRecord& a : accounts) {
    codes.push_back(Trim(a.AccountCode));
    names.push_back(Trim(a.AccountName.left(ShortNameLength)));
  }
  return listAccounts(codes, names);
}

ListAccounts listAccounts(const std::vector<QString>& codes, const std::vector<QString>& shortNames) {
  return listAccounts(codes, [shortNames](size_t i) { return shortNames[i]; });
}

ListAccounts listAccounts(std::vector<QString> accountCodes, std::function<QString(size_t)> shortName) {
  ListAccounts out;
  auto codes = std::make_shared<const std::vector<QString>>(std::move(accountCodes));
  out.codeAt = [codes](size_t i) { return (*codes)[i]; };
  out.shortName = std::move(shortName);
  const size_t n = codes->size();
  out.listed = leafPositions(std::vector<QStringView>(codes->cbegin(), codes->cend()));
  std::vector<std::uint64_t> keys(n);
  out.wordKeys = true;
  for (size_t i = 0; i < n && out.wordKeys; ++i) out.wordKeys = wordKeyOf((*codes)[i], keys[i]);
  if (out.wordKeys) {
    indexCodes(out, n, [&](size_t i) { return keys[i]; }, [&](size_t i) { return (*codes)[i].size(); });
    return out;
  }
  for (size_t i = 0; i < n; ++i) {
    const qsizetype size = (*codes)[i].size();
    if ((size == 3 || size == 5) && !out.headsByText.contains((*codes)[i])) out.headsByText.insert((*codes)[i], int(i) + 1);
  }
  for (int k : out.listed)
    if (!out.listedByText.contains((*codes)[size_t(k)])) out.listedByText.insert((*codes)[size_t(k)], k + 1);
  return out;
}

ListAccounts readListAccounts() {
  using At = AccountRecord::At;
  const RecordBytes zh = RecordBytes::read(ZH_FILE, G().AccountCount - 1);
  const size_t n = size_t(zh.count());
  // Codes of printable ASCII are keyed by their bytes straight from the records; any other chart goes
  // through the codes' texts.
  std::vector<PackedCode> codes(n);
  bool plain = true;
  for (size_t i = 0; i < n && plain; ++i) {
    const char* field = zh.record(int(i) + 1) + At::AccountCode;
    plain = std::all_of(field, field + 8, [](char c) { return printable(static_cast<unsigned char>(c)); });
    codes[i] = packedCode(field);
  }
  auto codeAt = [zh](size_t i) { return trimmedCode(zh.field(int(i) + 1, At::AccountCode, 8)); };
  auto shortName = [zh](size_t i) { return Trim(zh.text(int(i) + 1, At::AccountName, 22).left(ShortNameLength)); };
  if (!plain) {
    std::vector<QString> texts;
    texts.reserve(n);
    for (size_t i = 0; i < n; ++i) texts.push_back(codeAt(i));
    return listAccounts(std::move(texts), shortName);
  }
  ListAccounts out;
  out.codeAt = codeAt;
  out.shortName = shortName;
  out.listed = leafPositions(codes);
  out.wordKeys = true;
  indexCodes(out, n, [&](size_t i) { return wordKey(codes[i].bytes, codes[i].size); },
             [&](size_t i) { return qsizetype(codes[i].size); });
  return out;
}

std::vector<VoucherListEntry> groupVouchers(const RecordBytes& lines, int currentMonth, ListTexts& texts) {
  using At = VoucherLineRecord::At;
  constexpr qsizetype Len = VoucherLineRecord::Length;
  TextCache categories(TextCache::Whole, &texts), auditors(TextCache::Whole, &texts);
  // The key (first three characters) of each distinct category text, found by where the text lies.
  std::unordered_map<const QString*, QString> keys;
  auto categoryAt = [&](const char* rec) -> const QString& { return categories.of({rec + At::VoucherCategory, 8}); };
  const QString* lastCategory = nullptr;  // lines in a row mostly share their category
  const QString* lastKey = nullptr;
  auto keyOf = [&](const QString& category) -> const QString& {
    if (&category == lastCategory) return *lastKey;
    auto it = keys.find(&category);
    if (it == keys.end()) it = keys.emplace(&category, categoryKey(category)).first;
    lastCategory = &category;
    lastKey = &it->second;
    return *lastKey;
  };
  // Fields as words straight from the bytes: an account code of blanks and NUL bytes only is a blank line
  // (each byte OR 0x20 is 0x20); the identity (category and number, bytes 2 .. 11) is two overlapping words.
  const auto word = codec::getWord;
  constexpr std::uint64_t Blanks = 0x2020202020202020ULL;
  auto blank = [&](const char* rec) { return (word(rec + At::AccountCode) | Blanks) == Blanks; };
  static_assert(At::VoucherNumber == At::VoucherCategory + 8);
  constexpr int IdHigh = At::VoucherNumber + 2 - 8;
  auto nonZero = [](double amount) { return !IsZeroAmount(amount); };

  std::vector<VoucherListEntry> out;
  const int n = lines.count();
  out.reserve(size_t(n));  // a voucher has a line at least; the room never written to is never touched
  // The category (with its key) and the auditor of the voucher before, by their bytes: vouchers in a row
  // mostly share them.
  std::uint64_t categoryBefore = 0, auditorBefore = 0;
  const QString *category = nullptr, *key = nullptr, *auditor = nullptr;
  const char* rec = lines.bytes().constData();
  const char* const end = rec + n * Len;
  for (int r = 1; rec != end;) {
    if (blank(rec)) {
      ++r;
      rec += Len;
      continue;
    }
    const std::uint64_t categoryBytes = word(rec + At::VoucherCategory), idHigh = word(rec + IdHigh);
    if (!category || categoryBytes != categoryBefore) {
      category = &categoryAt(rec);
      key = &keyOf(*category);
      categoryBefore = categoryBytes;
    }
    const int number = codec::getInt(rec + At::VoucherNumber);
    // The lines that repeat the first one's category and number bytes belong to it unless blank; the others
    // are compared by number and category key.
    int count = 1;
    for (const char* next = rec + Len; next != end; next += Len, ++count) {
      const std::uint64_t nextCategory = word(next + At::VoucherCategory);
      if (((nextCategory ^ categoryBytes) | (word(next + IdHigh) ^ idHigh)) == 0 && !blank(next)) continue;
      if (blank(next) || codec::getInt(next + At::VoucherNumber) != number) break;
      if (nextCategory != categoryBytes) {  // the same bytes are the same key
        const QString& nextKey = keyOf(categoryAt(next));
        if (&nextKey != key && nextKey != *key) break;
      }
    }
    // Date and auditor from the second line (every line carries the same), the first when it is alone.
    const char* header = count >= 2 ? rec + Len : rec;
    const int month = codec::getInt(header + At::VoucherMonth);
    const std::uint64_t auditorBytes = word(header + At::Auditor);
    if (!auditor || auditorBytes != auditorBefore) {
      auditor = &auditors.of({header + At::Auditor, 8});
      auditorBefore = auditorBytes;
    }
    // The side of each amount: the first line's debit with the second's credit when both are not zero,
    // else the second line's debit with the first's credit; a line alone on the side of its amount.
    const double firstDebit = codec::getDouble(rec + At::Debit);
    int debit = 0, credit = 0;
    double debitAmount = 0, creditAmount = 0;
    if (count >= 2) {
      const double secondCredit = codec::getDouble(rec + Len + At::Credit);
      const bool debitFirst = nonZero(firstDebit) && nonZero(secondCredit);
      debit = debitFirst ? r : r + 1;
      credit = debitFirst ? r + 1 : r;
      debitAmount = debitFirst ? firstDebit : codec::getDouble(rec + Len + At::Debit);
      creditAmount = debitFirst ? secondCredit : codec::getDouble(rec + At::Credit);
    } else if (nonZero(firstDebit)) {
      debit = r;
      debitAmount = firstDebit;
    } else {
      credit = r;
      creditAmount = codec::getDouble(rec + At::Credit);
    }
    out.push_back({month != 0 ? month : currentMonth, codec::getInt(header + At::VoucherDay), category, number, debit,
                   debitAmount, credit, creditAmount, auditor, count, r});
    r += count;
    rec += count * Len;
  }
  return out;
}

VoucherTexts voucherTexts(const RecordBytes& lines, const VoucherListEntry& e, const ListAccounts& accounts) {
  using At = VoucherLineRecord::At;
  VoucherTexts t;
  if (e.EntryFirstRecord < 1 || e.lastRecord() > lines.count()) return t;
  t.EntrySummary = lines.text(e.EntryFirstRecord, At::Summary, 28);
  if (e.EntryDebitRecord > 0) {
    t.EntryDebitCode = lines.text(e.EntryDebitRecord, At::AccountCode, 8);
    t.EntryDebitName = accounts.fullName(Trim(t.EntryDebitCode));
  }
  if (e.EntryCreditRecord > 0) {
    t.EntryCreditCode = lines.text(e.EntryCreditRecord, At::AccountCode, 8);
    t.EntryCreditName = accounts.fullName(Trim(t.EntryCreditCode));
  }
  return t;
}

void orderVouchers(std::vector<VoucherListEntry>& entries, const std::vector<QString>& categories) {
  QHash<QString, int> rank;
  for (const QString& c : categories) {
    const QString key = categoryKey(c);
    if (!rank.contains(key)) rank.insert(key, int(rank.size()));
  }
  const int none = int(rank.size());
  // Category rank above, number below (made unsigned): the keys compare as the order. The vouchers of one
  // category share its text, so a rank is looked up once per run of one text.
  const QString* lastCategory = nullptr;
  int lastRank = none;
  auto keyOf = [&](const VoucherListEntry& e) {
    if (e.EntryCategory != lastCategory) {
      lastCategory = e.EntryCategory;
      lastRank = rank.value(categoryKey(*lastCategory), none);
    }
    return std::uint64_t(lastRank) << 32 | std::uint64_t(std::int64_t(e.EntryNumber) + 0x80000000LL);
  };
  // The usual case, entered in order, needs one pass and no keys kept.
  const size_t n = entries.size();
  size_t inOrder = 0;
  for (std::uint64_t before = 0; inOrder < n; ++inOrder) {
    const std::uint64_t key = keyOf(entries[inOrder]);
    if (key < before) break;
    before = key;
  }
  if (inOrder == n) return;
  std::vector<std::uint64_t> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = keyOf(entries[i]);
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<VoucherListEntry> ordered;
  ordered.reserve(entries.size());
  for (size_t i : order) ordered.push_back(std::move(entries[i]));
  entries = std::move(ordered);
}

std::vector<QString> readCategoryOrder() {
  std::vector<QString> out;
  const int count = categoryCountInRange();
  for (int i = 1; i < count; ++i) out.push_back(readRecord<AccountingPeriodRecord>(LBFS_FILE, i).VoucherCategoryName);
  return out;
}

std::vector<VoucherLineRecord> readVoucherLines(int first, int last) {
  return readRecords<VoucherLineRecord>(PZ_FILE, std::max(first, 1), last);
}

RecordBytes readMonthLines() { return RecordBytes::read(PZ_FILE, G().VoucherLineCount - 1); }

std::vector<VoucherListEntry> readVoucherList(const RecordBytes& lines, ListTexts& texts) {
  std::vector<VoucherListEntry> entries = groupVouchers(lines, G().CurrentMonth, texts);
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
