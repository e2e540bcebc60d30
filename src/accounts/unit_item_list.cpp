#include "accounts/unit_item_list.h"

#include <algorithm>

#include "accounts/chart.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "platform/write_journal.h"

namespace units {

namespace {

std::vector<UnitItemRecord> readRecords(int n) {
  std::vector<UnitItemRecord> out;
  if (n <= 0) return out;
  out.reserve(size_t(n));
  const QByteArray all = files().file(HG_FILE).readRange(1, n);
  for (int k = 0; k < n; ++k)
    out.push_back(UnitItemRecord::decode(all.mid(qsizetype(k) * UnitItemRecord::Length, UnitItemRecord::Length)));
  return out;
}

// A field set only when its value changed: an untouched field keeps its bytes exactly, also bytes that are
// no valid GBK or were never written. A record that held no entry of the list (`fresh`) gets every text
// field of it, blanks where the user left it empty.
void setText(QByteArray& rec, int at, int width, const QString& was, const QString& now, bool fresh) {
  if (fresh || was != now) codec::setText(rec, at, width, now);
}
void setAmount(QByteArray& rec, int at, double was, double now) {
  if (was != now) codec::setDouble(rec, at, now);
}
void setCount(QByteArray& rec, int at, int now) {
  QByteArray count(2, '\0');
  codec::setInt(count, 0, clamp16(now));
  if (rec.mid(at, 2) != count) rec.replace(at, 2, count);
}

QByteArray bytesOf(const std::vector<UnitItemRecord>& records) {
  QByteArray out;
  out.reserve(qsizetype(records.size()) * UnitItemRecord::Length);
  for (const UnitItemRecord& r : records) out.append(r.raw);
  return out;
}

UnitEntry unitOf(const UnitItemRecord& r) {
  return {chart::fieldText(r.PartyCode),    chart::fieldText(r.PartyName), r.PartyOpeningBalance,
          chart::fieldText(r.PartyAddress), chart::fieldText(r.PartyBank), chart::fieldText(r.PartyBankAccount)};
}

ItemEntry itemOf(const UnitItemRecord& r) {
  return {chart::fieldText(r.ItemCode), chart::fieldText(r.ItemName), r.ItemCumulativeDebit, r.ItemCumulativeCredit,
          chart::fieldText(r.ItemAccountCode.left(7))};
}

QString paddedCode(const QString& code) { return code.size() < 4 ? code.leftJustified(4, QLatin1Char(' ')) : code; }

// Drops the entries without a code, pads the codes and sorts by code, keeping the order of equal codes.
template <class E>
void closeUpAndSort(std::vector<E>& entries) {
  std::vector<E> kept;
  kept.reserve(entries.size());
  for (E& e : entries) {
    e.code = chart::fieldText(e.code);
    if (e.code.isEmpty()) continue;
    e.code = paddedCode(e.code);
    kept.push_back(std::move(e));
  }
  std::stable_sort(kept.begin(), kept.end(), [](const E& a, const E& b) { return a.code < b.code; });
  entries = std::move(kept);
}

// Writes a sorted list of units or items over the records from the first on, changing only the fields
// whose values changed (every text field of a record past the list's old count `was`), and stores the count
// (entries + 1) in record 1; returns that count. Records from the new count on keep what they held (entries
// the list no longer reaches are never read again). All or nothing: a failure puts HG back.
template <class E, class Of, class SetFields>
int writeEntries(std::vector<E> entries, int countAt, int was, Of of, SetFields setFields) {
  closeUpAndSort(entries);
  const int count = int(clamp16(qint64(entries.size()) + 1));
  const std::vector<UnitItemRecord> records = readRecords(std::max(count - 1, 1));
  const QByteArray before = bytesOf(records);
  QByteArray after = before;
  for (size_t n = 0; n + 1 < size_t(count); ++n) {
    QByteArray rec = after.mid(qsizetype(n) * UnitItemRecord::Length, UnitItemRecord::Length);
    setFields(rec, of(records[n]), entries[n], int(n) + 1 >= was);
    after.replace(qsizetype(n) * UnitItemRecord::Length, UnitItemRecord::Length, rec);
  }
  QByteArray first = after.left(UnitItemRecord::Length);
  setCount(first, countAt, count);
  after.replace(0, UnitItemRecord::Length, first);
  WriteJournal journal;
  writeChangedRecords(HG_FILE, 1, before, after);
  journal.keep();
  return count;
}

}  // namespace

std::vector<UnitEntry> readUnits() {
  std::vector<UnitEntry> out;
  for (const UnitItemRecord& r : readRecords(G().ManagedUnitCount - 1)) out.push_back(unitOf(r));
  return out;
}

std::vector<ItemEntry> readItems() {
  std::vector<ItemEntry> out;
  for (const UnitItemRecord& r : readRecords(G().ManagedItemCount - 1)) out.push_back(itemOf(r));
  return out;
}

int writeUnits(std::vector<UnitEntry> entries) {
  using At = UnitItemRecord::At;
  const int count = writeEntries(std::move(entries), At::PartyCount, G().ManagedUnitCount, unitOf,
                                 [](QByteArray& b, const UnitEntry& was, const UnitEntry& e, bool fresh) {
                                   setText(b, At::PartyCode, 4, paddedCode(was.code), e.code, fresh);
                                   setText(b, At::PartyName, 32, was.name, e.name, fresh);
                                   setAmount(b, At::PartyOpeningBalance, was.balance, e.balance);
                                   setText(b, At::PartyAddress, 30, was.address, e.address, fresh);
                                   setText(b, At::PartyBank, 28, was.bank, e.bank, fresh);
                                   setText(b, At::PartyBankAccount, 18, was.bankAccount, e.bankAccount, fresh);
                                 });
  G().ManagedUnitCount = count;
  return count;
}

int writeItems(std::vector<ItemEntry> entries) {
  using At = UnitItemRecord::At;
  const int count =
      writeEntries(std::move(entries), At::ItemCount, G().ManagedItemCount, itemOf,
                   [](QByteArray& b, const ItemEntry& was, const ItemEntry& e, bool fresh) {
                     setText(b, At::ItemCode, 4, paddedCode(was.code), e.code, fresh);
                     setText(b, At::ItemName, 16, was.name, e.name, fresh);
                     setAmount(b, At::ItemCumulativeDebit, was.cumulativeDebit, e.cumulativeDebit);
                     setAmount(b, At::ItemCumulativeCredit, was.cumulativeCredit, e.cumulativeCredit);
                     setText(b, At::ItemAccountCode, 18, was.accountCode, e.accountCode, fresh);
                   });
  G().ManagedItemCount = count;
  return count;
}

}  // namespace units
