#pragma once
// The codes of a month's chart of accounts as every module reads them. The chart (ZH) stands in code order,
// so an account's sub-accounts follow it directly: an account is a parent exactly when the account right after
// it begins with its code, and the accounts without sub-accounts (the postable ones, which take voucher lines)
// are the others. A code's head is its first characters: the first 3 name its level-1 account, the first 5 its
// level-2 account.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

#include "store/account_record.h"
#include "store/code_key.h"

// The characters of a level-1 code, and of a level-2 code.
inline constexpr int Level1CodeWidth = 3;
inline constexpr int Level2CodeWidth = 5;

// The first `characters` characters of a code.
QStringView codeHead(QStringView code, int characters);
inline bool sameCode(QStringView a, QStringView b) { return a == b; }

// The same on the codes as a chart's records store them, for the modules that read a chart's codes from its
// bytes.
inline CodeKey codeHead(const CodeKey& code, int characters) { return code.head(characters); }
inline bool sameCode(const CodeKey& a, const CodeKey& b) { return a == b; }

// Positions (0-based) of the accounts without sub-accounts among the trimmed codes of a chart, in record order:
// an account is a level-1 parent when the account right after it shares its first 3 characters, and a level-2
// parent when it shares its first 5; each scan passes over the parent's sub-accounts.
template <class Code>
std::vector<int> leafPositions(std::vector<Code> codes);
extern template std::vector<int> leafPositions(std::vector<QString> codes);
extern template std::vector<int> leafPositions(std::vector<CodeKey> codes);

// The chart's texts in record order: each account's code trimmed, its short name (the first 11 characters of
// its name, trimmed) and its managed flag trimmed.
struct ChartText {
  std::vector<QString> codes, names, flags;

  explicit ChartText(size_t accounts = 0) {
    codes.reserve(accounts);
    names.reserve(accounts);
    flags.reserve(accounts);
  }
  void add(const QString& code, const QString& name, const QString& managedFlag);
};
// The texts of ZH records 1 .. accounts from their bytes.
ChartText chartTextOf(const QByteArray& zhBytes, int accounts);
