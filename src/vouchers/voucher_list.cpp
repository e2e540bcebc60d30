#include "vouchers/voucher_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/numbers.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_codec.h"
#include "store/record_types.h"
#include "vouchers/category_lists.h"
#include "accounts/chart_codes.h"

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
// Eight bytes, each printable: no byte has its top bit set, nor gets it by adding 1 (0x7F) or by taking 0x20
// (below 0x20; a borrow only follows such a byte).
bool printableWord(std::uint64_t w) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  return ((w | (w + Ones) | (w - 0x20 * Ones)) & 0x80 * Ones) == 0;
}
// The same bytes with the first one highest: codes of printable characters compare as their texts.
std::uint64_t orderKey(std::uint64_t bytes) { return __builtin_bswap64(bytes); }

// The bytes of a code of at most 8 printable ASCII characters, the first in the lowest byte.
bool codeBytes(QStringView code, std::uint64_t& bytes) {
  if (code.size() > 8) return false;
  bytes = 0;
  for (qsizetype i = 0; i < code.size(); ++i) {
    if (!printable(code[i].unicode())) return false;
    bytes |= std::uint64_t(code[i].unicode()) << (8 * i);
  }
  return true;
}

// The indexes of listed accounts and heads by word keys, unless the codes (their bytes, a code of
// printable characters each) rise strictly: then they are searched in order.
void indexCodes(ListAccounts& a, const std::vector<std::uint64_t>& bytes, const std::function<int(size_t)>& sizeAt) {
  const size_t n = bytes.size();
  a.wordKeys = true;
  a.ordered.resize(n);
  bool rising = true;
  for (size_t i = 0; i < n; ++i) {
    a.ordered[i] = orderKey(bytes[i]);
    rising = rising && (i == 0 || a.ordered[i - 1] < a.ordered[i]);
  }
  if (rising) return;
  a.ordered.clear();
  a.listedByWord.reserve(int(a.listed.size()));
  for (int k : a.listed) a.listedByWord.insert(wordKey(bytes[size_t(k)], sizeAt(size_t(k))), k + 1);
  for (size_t i = 0; i < n; ++i) {
    const int size = sizeAt(i);
    if (size == 3 || size == 5) a.headsByWord.insert(wordKey(bytes[i], size), int(i) + 1);
  }
}

}  // namespace

int ListAccounts::positionOf(const QString& code, bool head) const {
  if (!wordKeys) return (head ? headsByText : listedByText).value(code, 0) - 1;
  std::uint64_t bytes = 0;
  if (!codeBytes(code, bytes)) return -1;
  const int size = int(code.size());
  if (ordered.empty()) return (head ? headsByWord : listedByWord).find(wordKey(bytes, size)) - 1;
  // Each code once: the account found is the first with its code.
  const std::uint64_t key = orderKey(bytes);
  const auto it = std::lower_bound(ordered.begin(), ordered.end(), key);
  if (it == ordered.end() || *it != key) return -1;
  const int at = int(it - ordered.begin());
  if (head) return size == 3 || size == 5 ? at : -1;
  return std::binary_search(listed.begin(), listed.end(), at) ? at : -1;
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
  std::vector<std::uint64_t> bytes(n);
  bool plain = true;
  for (size_t i = 0; i < n && plain; ++i) plain = codeBytes((*codes)[i], bytes[i]);
  if (plain) {
    indexCodes(out, bytes, [&](size_t i) { return int((*codes)[i].size()); });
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
    plain = printableWord(codec::getWord(field));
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
  std::vector<std::uint64_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = codes[i].bytes;
  indexCodes(out, bytes, [&](size_t i) { return codes[i].size; });
  return out;
}

std::vector<VoucherListEntry> listVouchers(const RecordBytes& lines, const std::vector<QString>& categories) {
  using At = VoucherLineRecord::At;
  constexpr qsizetype Len = VoucherLineRecord::Length;
  // The rank of each category key in the list; keys are numbered in the order first met (the listed ones
  // first), so that two categories share a key exactly when they share its number.
  QHash<QString, int> keyNumbers;
  auto keyNumber = [&](const QString& key) { return keyNumbers.insert(key, int(keyNumbers.size())).value(); };
  for (const QString& c : categories) {
    const QString key = categoryKey(c);
    if (!keyNumbers.contains(key)) keyNumber(key);
  }
  const int ranked = int(keyNumbers.size());
  // The key number + 1 of each category field met, by its 8 bytes.
  KeyNumbers fields;
  auto keyOfField = [&](const char* rec) {
    const std::uint64_t bytes = codec::getWord(rec + At::VoucherCategory);
    if (const int known = fields.find(bytes)) return known - 1;
    const QString key = categoryKey(gbk::decode(rec + At::VoucherCategory, 8));
    const auto it = keyNumbers.constFind(key);
    const int number = it != keyNumbers.cend() ? it.value() : keyNumber(key);
    fields.insert(bytes, number + 1);
    return number;
  };
  // Fields as words straight from the bytes: an account code of blanks and NUL bytes only is a blank line
  // (each byte OR 0x20 is 0x20); the identity (category and number, bytes 2 .. 11) is two overlapping words.
  auto word = [](const char* at) { return codec::getWord(at); };
  constexpr std::uint64_t Blanks = 0x2020202020202020ULL;
  auto blank = [](const char* rec) { return (codec::getWord(rec + At::AccountCode) | Blanks) == Blanks; };
  static_assert(At::VoucherNumber == At::VoucherCategory + 8);
  constexpr int IdHigh = At::VoucherNumber + 2 - 8;

  std::vector<VoucherListEntry> out;
  const int n = lines.count();
  out.reserve(size_t(n));  // a voucher has a line at least; the room never written to is never touched
  // The key number and rank of the voucher before's category bytes: vouchers in a row mostly share them.
  std::uint64_t categoryBefore = 0;
  int keyBefore = -1;
  std::uint64_t rank = 0;
  bool inOrder = true;
  std::uint64_t keyBehind = 0;
  const char* const start = lines.bytes().constData();
  const char* rec = start;
  const char* const end = rec + n * Len;
  while (rec != end) {
    if (blank(rec)) {
      rec += Len;
      continue;
    }
    const std::uint64_t categoryBytes = word(rec + At::VoucherCategory), idHigh = word(rec + IdHigh);
    if (keyBefore < 0 || categoryBytes != categoryBefore) {
      keyBefore = keyOfField(rec);
      categoryBefore = categoryBytes;
      rank = std::uint64_t(std::min(keyBefore, ranked)) << 32;
    }
    const int number = codec::getInt(rec + At::VoucherNumber);
    // The lines that repeat the first one's category and number bytes belong to it unless blank; the others
    // are compared by number and category key.
    const char* next = rec + Len;
    for (; next != end; next += Len) {
      const std::uint64_t nextCategory = word(next + At::VoucherCategory);
      if (((nextCategory ^ categoryBytes) | (word(next + IdHigh) ^ idHigh)) == 0 && !blank(next)) continue;
      if (blank(next) || codec::getInt(next + At::VoucherNumber) != number) break;
      if (nextCategory != categoryBytes && keyOfField(next) != keyBefore) break;
    }
    const std::uint64_t key = rank | std::uint64_t(std::int64_t(number) + 0x80000000LL);
    inOrder = inOrder && key >= keyBehind;
    keyBehind = key;
    out.push_back({key, int((rec - start) / Len) + 1, int((next - rec) / Len)});
    rec = next;
  }
  if (!inOrder)
    std::stable_sort(out.begin(), out.end(),
                     [](const VoucherListEntry& a, const VoucherListEntry& b) { return a.EntryKey < b.EntryKey; });
  return out;
}

VoucherRow voucherRow(const RecordBytes& lines, const VoucherListEntry& e, int currentMonth) {
  using At = VoucherLineRecord::At;
  VoucherRow row;
  if (e.EntryFirstRecord < 1 || e.EntryLineCount < 1 || e.lastRecord() > lines.count()) return row;
  const int r = e.EntryFirstRecord;
  const char* rec = lines.record(r);
  const bool alone = e.EntryLineCount == 1;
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

VoucherTexts voucherTexts(const RecordBytes& lines, const VoucherListEntry& e, const VoucherRow& row,
                          const ListAccounts& accounts) {
  using At = VoucherLineRecord::At;
  VoucherTexts t;
  if (e.EntryFirstRecord < 1 || e.lastRecord() > lines.count()) return t;
  t.EntrySummary = lines.text(e.EntryFirstRecord, At::Summary, 28);
  if (row.EntryDebitRecord > 0) {
    t.EntryDebitCode = lines.text(row.EntryDebitRecord, At::AccountCode, 8);
    t.EntryDebitName = accounts.fullName(Trim(t.EntryDebitCode));
  }
  if (row.EntryCreditRecord > 0) {
    t.EntryCreditCode = lines.text(row.EntryCreditRecord, At::AccountCode, 8);
    t.EntryCreditName = accounts.fullName(Trim(t.EntryCreditCode));
  }
  return t;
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

std::vector<VoucherListEntry> readVoucherList(const RecordBytes& lines) { return listVouchers(lines, readCategoryOrder()); }

void writeAuditor(RecordBytes& lines, int first, int last, const QString& name) {
  for (int k = std::max(first, 1); k <= last; ++k) {
    // Only the auditor's bytes are replaced; the rest of the record goes back exactly as read.
    QByteArray record = files().read(PZ_FILE, k);
    codec::setText(record, AuditorOffset, AuditorWidth, name);
    files().write(PZ_FILE, k, record);
    if (k <= lines.count())
      std::memcpy(lines.recordToChange(k) + AuditorOffset, record.constData() + AuditorOffset, AuditorWidth);
  }
}

}  // namespace voucher_list
