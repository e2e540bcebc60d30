#include "vouchers/posting.h"

#include <QHash>
#include <algorithm>
#include <cstdint>

#include "common/numbers.h"
#include "store/code_key.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/voucher_line_record.h"
#include "vouchers/posting_order.h"

namespace {

using zh = AccountRecord::At;
using pz = VoucherLineRecord::At;

// A balance on the side of its sign; a balance of 0 to the cent has both sides 0.
void setBalance(double balance, double& debit, double& credit) {
  const long long cents = ToCents(balance);
  debit = cents > 0 ? balance : 0.0;
  credit = cents < 0 ? -balance : 0.0;
}

// A debit and a credit sum netted onto one side.
void netOnOneSide(double debitSum, double creditSum, double& debit, double& credit) {
  const long long cents = ToCents(debitSum - creditSum);
  debit = cents > 0 ? debitSum - creditSum : 0.0;
  credit = cents < 0 ? creditSum - debitSum : 0.0;
}

// The amounts that posting writes into an account: opening, month and closing, each a debit and a credit.
struct Amounts {
  double openingDebit = 0, openingCredit = 0, monthDebit = 0, monthCredit = 0, closingDebit = 0, closingCredit = 0;
};

// Sums the sub-accounts of each parent at one level into the parent: opening and closing netted, month
// amounts gross. At level 2 the summed sub-accounts are marked, and the level-1 roll-up leaves marked
// accounts out, since their level-2 parent already holds them.
void rollUp(const std::vector<CodeKey>& codes, std::vector<Amounts>& amounts, int width,
            std::vector<char>& inLevel2Parent) {
  const bool level2 = width == Level2CodeWidth;
  const size_t n = codes.size();
  size_t i = 0;
  while (i + 1 < n) {
    const CodeKey& parent = codes[i];
    if (parent != codeHead(codes[i + 1], width)) {
      ++i;
      continue;
    }
    Amounts s;
    size_t j = i + 1;
    for (; j < n && codeHead(codes[j], width) == parent; ++j) {
      if (!level2 && inLevel2Parent[j]) continue;
      const Amounts& sub = amounts[j];
      s.openingDebit += sub.openingDebit;
      s.openingCredit += sub.openingCredit;
      s.monthDebit += sub.monthDebit;
      s.monthCredit += sub.monthCredit;
      s.closingDebit += sub.closingDebit;
      s.closingCredit += sub.closingCredit;
      if (level2) inLevel2Parent[j] = 1;
    }
    Amounts& p = amounts[i];
    netOnOneSide(s.openingDebit, s.openingCredit, p.openingDebit, p.openingCredit);
    p.monthDebit = s.monthDebit;
    p.monthCredit = s.monthCredit;
    netOnOneSide(s.closingDebit, s.closingCredit, p.closingDebit, p.closingCredit);
    i = j;
  }
}

// Reads the first `count` records of an open file in one transfer.
RecordBytes readAll(int fileNo, int count, int length) {
  if (count <= 0 || !files().isOpen(fileNo)) return RecordBytes(QByteArray(), length);
  return RecordBytes(files().file(fileNo).readRange(1, count), length);
}

// Writes records first .. last of `records` in one transfer, straight from their bytes.
void writeRange(int fileNo, const RecordBytes& records, int first, int last) {
  if (first > last) return;
  const qsizetype from = qsizetype(first - 1) * records.recordLength();
  files().file(fileNo).writeRange(first, QByteArray::fromRawData(records.bytes().constData() + from,
                                                                 qsizetype(last - first + 1) * records.recordLength()));
}

}  // namespace

PostableTable& postable() {
  static PostableTable table = [] {
    PostableTable t;
    t.clear();
    return t;
  }();
  return table;
}

void an3b() {
  if (!files().isOpen(ZH_FILE)) {
    postable().clear();
    return;
  }
  const int n = std::max(0, G().AccountCount - 1);
  const RecordBytes accounts = readAll(ZH_FILE, n, AccountRecord::Length);
  postable() = postableTableOf(chartTextOf(accounts.bytes(), accounts.count()));
}

std::pair<int, int> postMonth(RecordBytes& accounts, RecordBytes& lines, int currentMonth) {
  const int n = accounts.count();
  std::vector<CodeKey> codes;
  std::vector<Amounts> amounts(static_cast<size_t>(n));
  codes.reserve(size_t(n));
  for (int k = 1; k <= n; ++k) {
    codes.push_back(CodeKey::at(accounts.record(k) + zh::AccountCode, 8));
    amounts[size_t(k - 1)].openingDebit = accounts.amount(k, zh::OpeningDebit);
    amounts[size_t(k - 1)].openingCredit = accounts.amount(k, zh::OpeningCredit);
  }

  // The month totals of each postable account, the lines added in file order; a line whose account is not
  // postable (a blank record among them) is not posted.
  const std::vector<int> leaves = leafPositions(codes);
  QHash<CodeKey, size_t> leafOfCode;  // the first postable account with a code
  for (size_t k = 0; k < leaves.size(); ++k)
    if (!leafOfCode.contains(codes[size_t(leaves[k])])) leafOfCode.insert(codes[size_t(leaves[k])], k);
  std::vector<double> debit(leaves.size(), 0.0), credit(leaves.size(), 0.0);
  for (int r = 1; r <= lines.count(); ++r) {
    const auto it = leafOfCode.constFind(CodeKey::at(lines.record(r) + pz::AccountCode, 8));
    if (it == leafOfCode.cend()) continue;
    debit[*it] += lines.amount(r, pz::Debit);
    credit[*it] += lines.amount(r, pz::Credit);
  }

  // Month amounts and closing balances of the postable accounts, then the parents' sums.
  for (size_t k = 0; k < leaves.size(); ++k) {
    Amounts& a = amounts[size_t(leaves[k])];
    setBalance(a.openingDebit - a.openingCredit + debit[k] - credit[k], a.closingDebit, a.closingCredit);
    a.monthDebit = debit[k];
    a.monthCredit = credit[k];
  }
  std::vector<char> inLevel2Parent(size_t(n), 0);
  rollUp(codes, amounts, Level2CodeWidth, inLevel2Parent);
  rollUp(codes, amounts, Level1CodeWidth, inLevel2Parent);
  for (int k = 1; k <= n; ++k) {
    const Amounts& a = amounts[size_t(k - 1)];
    accounts.setAmount(k, zh::OpeningDebit, a.openingDebit);
    accounts.setAmount(k, zh::OpeningCredit, a.openingCredit);
    accounts.setAmount(k, zh::MonthDebit, a.monthDebit);
    accounts.setAmount(k, zh::MonthCredit, a.monthCredit);
    accounts.setAmount(k, zh::ClosingDebit, a.closingDebit);
    accounts.setAmount(k, zh::ClosingCredit, a.closingCredit);
  }

  const std::vector<int> order = postingOrder(lines, currentMonth);
  int first = lines.count() + 1, last = 0;
  for (int r = 1; r <= lines.count(); ++r) {
    const std::int16_t sequence = clamp16(order[size_t(r - 1)]);
    if (lines.integer(r, pz::PostingSequence) == sequence) continue;
    lines.setInteger(r, pz::PostingSequence, sequence);
    first = std::min(first, r);
    last = r;
  }
  return {first, last};
}

void an3a() {
  for (int no : {ZH_FILE, PZ_FILE}) files().requireOpen(no);  // a file that could not be opened stops the posting
  if (!files().isOpen(ZH_FILE)) return;
  RecordBytes lines = readAll(PZ_FILE, std::max(0, G().VoucherLineCount - 1), VoucherLineRecord::Length);
  an3a(lines);
}

void an3a(RecordBytes& lines) {
  for (int no : {ZH_FILE, PZ_FILE}) files().requireOpen(no);
  if (!files().isOpen(ZH_FILE)) return;
  const Globals& g = G();
  RecordBytes accounts = readAll(ZH_FILE, std::max(0, g.AccountCount - 1), AccountRecord::Length);
  const auto [first, last] = postMonth(accounts, lines, g.CurrentMonth);
  // Each record is written once with its final values; the last of each file goes through the file's buffer,
  // which then holds it as after a pass record by record. Of PZ only the lines whose posting order changed are
  // written besides.
  const int n = accounts.count(), m = lines.count();
  if (n > 0) {
    writeRange(ZH_FILE, accounts, 1, n - 1);
    files().write(ZH_FILE, n, accounts.recordBytes(n));
  }
  if (m > 0) {
    writeRange(PZ_FILE, lines, first, std::min(last, m - 1));
    files().write(PZ_FILE, m, lines.recordBytes(m));
  }
}
