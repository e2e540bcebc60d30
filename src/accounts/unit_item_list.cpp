#include "accounts/unit_item_list.h"

#include <algorithm>

#include "accounts/chart.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"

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

void writeRecords(const std::vector<UnitItemRecord>& records) {
  QByteArray out;
  out.reserve(qsizetype(records.size()) * UnitItemRecord::Length);
  for (const UnitItemRecord& r : records) out.append(r.encode());
  files().file(HG_FILE).writeRange(1, out);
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

}  // namespace

std::vector<UnitEntry> readUnits() {
  std::vector<UnitEntry> out;
  for (const UnitItemRecord& r : readRecords(G().ManagedUnitCount - 1)) {
    UnitEntry e;
    e.code = chart::fieldText(r.PartyCode);
    e.name = chart::fieldText(r.PartyName);
    e.balance = r.PartyOpeningBalance;
    e.address = chart::fieldText(r.PartyAddress);
    e.bank = chart::fieldText(r.PartyBank);
    e.bankAccount = chart::fieldText(r.PartyBankAccount);
    out.push_back(e);
  }
  return out;
}

std::vector<ItemEntry> readItems() {
  std::vector<ItemEntry> out;
  for (const UnitItemRecord& r : readRecords(G().ManagedItemCount - 1)) {
    ItemEntry e;
    e.code = chart::fieldText(r.ItemCode);
    e.name = chart::fieldText(r.ItemName);
    e.cumulativeDebit = r.ItemCumulativeDebit;
    e.cumulativeCredit = r.ItemCumulativeCredit;
    e.accountCode = chart::fieldText(r.ItemAccountCode.left(7));
    out.push_back(e);
  }
  return out;
}

int writeUnits(std::vector<UnitEntry> entries) {
  closeUpAndSort(entries);
  const int count = int(clamp16(qint64(entries.size()) + 1));
  std::vector<UnitItemRecord> records = readRecords(std::max(count - 1, 1));
  for (size_t n = 0; n + 1 < size_t(count); ++n) {
    UnitItemRecord& r = records[n];
    const UnitEntry& e = entries[n];
    r.PartyCode = e.code;
    r.PartyName = e.name;
    r.PartyOpeningBalance = e.balance;
    r.PartyAddress = e.address;
    r.PartyBank = e.bank;
    r.PartyBankAccount = e.bankAccount;
  }
  records[0].PartyCount = count;
  writeRecords(records);
  G().ManagedUnitCount = count;
  return count;
}

int writeItems(std::vector<ItemEntry> entries) {
  closeUpAndSort(entries);
  const int count = int(clamp16(qint64(entries.size()) + 1));
  std::vector<UnitItemRecord> records = readRecords(std::max(count - 1, 1));
  for (size_t n = 0; n + 1 < size_t(count); ++n) {
    UnitItemRecord& r = records[n];
    const ItemEntry& e = entries[n];
    r.ItemCode = e.code;
    r.ItemName = e.name;
    r.ItemCumulativeDebit = e.cumulativeDebit;
    r.ItemCumulativeCredit = e.cumulativeCredit;
    r.ItemAccountCode = e.accountCode;
  }
  records[0].ItemCount = count;
  writeRecords(records);
  G().ManagedItemCount = count;
  return count;
}

}  // namespace units
