#pragma once
// The chart of accounts of the month in use (ZH, file 1) as the chart window changes it: the code
// rules, adding, renaming and deleting accounts in code order, and the roll-up of balances into the
// accounts that have sub-accounts. Plain functions over the open files and the global counts.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "store/account_record.h"

namespace chart {

// The chart holds at most this many accounts (the work tables of the chart and voucher windows).
constexpr int MaxAccounts = 1800;

// An account code as a value: the characters of a code as the screens use it (fieldText of the decoded
// field), at most 8 as the field holds 8 bytes, kept in two words. A whole chart's codes are read,
// compared and looked up without a string each; the text is made for the few codes shown.
class Code {
 public:
  static constexpr int Capacity = 8;
  Code() = default;
  // The code of a code field's bytes as stored, a plain one without decoding.
  static Code of(std::string_view field);
  // The code of a code text (fieldText of a code field: never more than Capacity characters).
  static Code of(QStringView text);

  int size() const { return size_; }
  // The first n characters.
  Code left(int n) const {
    if (n >= size_) return *this;
    Code c;
    if (n <= 0) return c;
    c.size_ = uint8_t(n);
    c.low_ = n >= 4 ? low_ : low_ & ((uint64_t(1) << (16 * n)) - 1);
    c.high_ = n <= 4 ? 0 : high_ & ((uint64_t(1) << (16 * (n - 4))) - 1);
    return c;
  }
  QString toString() const;
  // The same characters as `text`.
  bool is(QStringView text) const;
  bool operator==(const Code& other) const = default;
  // The order of the texts (character by character, a shorter code before the codes it begins), so that
  // the codes of a chart in code order come sorted.
  std::strong_ordering operator<=>(const Code& other) const {
    if (const auto c = ordered(low_) <=> ordered(other.low_); c != 0) return c;
    if (const auto c = ordered(high_) <=> ordered(other.high_); c != 0) return c;
    return size_ <=> other.size_;
  }

 private:
  friend class Titles;
  // The code of a field of 8 bytes below 0x80 each, as they lie in the file (the first in the low byte).
  static Code ofPlain(uint64_t bytes);
  // Four characters as one number, the first the highest.
  static uint64_t ordered(uint64_t w) {
    w = w >> 32 | w << 32;
    return (w & 0xFFFF0000FFFF0000ull) >> 16 | (w & 0x0000FFFF0000FFFFull) << 16;
  }
  char16_t unit(int k) const { return char16_t((k < 4 ? low_ >> (16 * k) : high_ >> (16 * (k - 4))) & 0xFFFF); }

  uint64_t low_ = 0, high_ = 0;  // characters 0-3 and 4-7, 16 bits each from the low end; zero beyond size_
  uint8_t size_ = 0;
};

// The level of a code from its length: 3 characters level 1, 5 level 2, 7 level 3; 0 for any other.
constexpr int levelOfLength(qsizetype length) { return length == 3 ? 1 : length == 5 ? 2 : length == 7 ? 3 : 0; }
inline int codeLevel(const QString& code) { return levelOfLength(code.size()); }
inline int codeLevel(const Code& code) { return levelOfLength(code.size()); }
// A text field as the screens use it: up to a never-written (NUL) rest, without outer blanks.
QString fieldText(const QString& field);
// The account code, trimmed.
QString accountCode(const AccountRecord& r);
// The short name: the first 11 characters of the name, trimmed.
QString shortName(const AccountRecord& r);

// Records 1 .. AccountCount - 1 of ZH, read in one transfer.
std::vector<AccountRecord> readChart();
// Writes the accounts as records 1 .. n of ZH in one transfer.
void writeChart(const std::vector<AccountRecord>& accounts);

// For each code of a chart in code order: true when another code begins with it (it has sub-accounts).
std::vector<bool> parentFlags(const std::vector<Code>& codes);
// The displayed names: level 1 its own name, level 2 "parent-own", level 3 "level 1-level 2-own".
// Parents are found by code, the first account of a code counting.
std::vector<QString> displayTitles(const std::vector<QString>& codes, const std::vector<QString>& names);
// The same one account at a time, for a list that makes only the rows it shows: the names are asked for
// as they are needed, name(i) giving the short name of account i (0-based).
class Titles {
 public:
  Titles() = default;
  explicit Titles(std::vector<Code> codes);
  // The same from a chart's records as read: `count` records of `length` bytes, the code field of 8 bytes
  // at `at`. A code is made when it is asked for (a list shows a few of a whole chart); the records are
  // shared, not copied (a change to the caller's copy leaves these as they were). `everyCode`: all codes
  // made at once, for a caller that needs them all (codes()).
  Titles(const QByteArray& records, int count, int length, int at, bool everyCode = false);
  size_t size() const { return records_.isNull() ? codes_.size() : size_t(count_); }
  // Account i's code.
  Code code(size_t i) const { return records_.isNull() || made_ ? codes_[i] : codeOfField(field(i)); }
  // The codes, account i's code at i (made for every account at the first call).
  const std::vector<Code>& codes() const;
  QString of(size_t i, const std::function<QString(size_t)>& name) const;

 private:
  // A code field of 8 bytes as one word, the first byte in the low byte.
  static Code codeOfField(uint64_t field);
  // Account i's code field as one word.
  uint64_t field(size_t i) const {
    uint64_t f;
    std::memcpy(&f, records_.constData() + qsizetype(i) * length_ + at_, sizeof f);
    return f;
  }
  mutable std::vector<Code> codes_;
  mutable bool made_ = false;  // codes_ holds the codes of records_
  QByteArray records_;
  int count_ = 0, length_ = 0, at_ = 0;
  // The codes of level 1 and 2 with the first account of each, sorted by code.
  std::vector<std::pair<Code, size_t>> first_;
  // first_ put in order, the first of equal codes kept.
  void sortFirst();
  // The first account with code `code` (of level 1 or 2), or -1.
  std::ptrdiff_t firstWith(const Code& code) const;
};

// Any of the six amounts that a parent must not hold before it gets its first sub-account.
bool holdsAmounts(const AccountRecord& r);
// An account that may not be deleted within the year: a net opening balance, or month or cumulative amounts.
bool inUse(const AccountRecord& r);

enum class AddResult {
  Created,
  NotSaved,       // the code is not 3, 5 or 7 characters long
  Duplicate,      // "   已有相同编码"
  ParentMissing,  // "   上级账户未创建"
  ParentUsed,     // "   上级账户已使用,不能建此下级账户。"
  ChartFull,      // 1800 accounts
};
// The label's message for a refused addition (empty for Created and NotSaved).
QString messageOf(AddResult result);

// Adds an account with all amounts 0 and both flags blank in its place by code, rewrites the chart in
// code order, blocks the reversal of the last close and stores the new count.
AddResult addAccount(const QString& code, const QString& name);

// Replaces the name of the account in record `record`; nothing else changes.
void renameAccount(int record, const QString& name);

// The records that deleting the account in record `record` removes: the account and, for a level-1 or
// level-2 account, every account whose code begins with its code.
std::vector<int> recordsDeletedWith(int record);
// True when none of those records is in use.
bool deletionAllowed(int record);
// Removes those records, compacts ZH in order and stores the new count.
void deleteAccount(int record);

// The month-end balance of an account from its opening balance and month amounts, on one side.
void setClosingBalance(AccountRecord& r);
// Every account's month-end balance, and every account with sub-accounts holding the sums of its
// sub-accounts' eight amounts (the opening and the closing pair each netted to one side).
// The accounts are in code order; flags are left as they are.
void rollUp(std::vector<AccountRecord>& accounts);
// The roll-up over ZH, each record written once with its final values.
void rollUpChart();

}  // namespace chart
