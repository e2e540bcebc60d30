#include "assets/asset_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "assets/asset_table.h"
#include "common/amount_text.h"
#include "common/numbers.h"
#include "platform/print_device.h"
#include "platform/write_journal.h"
#include "store/asset_card_record.h"
#include "store/asset_period_record.h"
#include "store/files.h"
#include "store/globals.h"

namespace {

// Where each list keeps its entries in a GZC record and its count in a gzfy record.
struct ListPlace {
  int numberAt, nameAt, countAt;
  int& count;
};
constexpr int NameWidth = 20;

ListPlace placeOf(EntryListKind kind) {
  Globals& g = G();
  using C = AssetCardRecord::At;
  using P = AssetPeriodRecord::At;
  if (kind == EntryListKind::Categories)
    return {C::CategoryListNo, C::CategoryListName, P::AssetCategoryCount, g.AssetCategoryCount};
  return {C::DepartmentListNo, C::DepartmentListName, P::AssetDepartmentCount, g.AssetDepartmentCount};
}

}  // namespace

void EntryList::append(int number, const QString& name) {
  Numbers.push_back(number);
  Names.push_back(name);
}

EntryNames::EntryNames(const EntryList& list) {
  for (int i = list.size() - 1; i >= 0; --i) {
    const int n = list.Numbers[i];
    if (n >= 1 && n <= 99) names_[size_t(n)] = list.Names[i];
  }
}

QString EntryNames::of(int number) const { return number >= 1 && number <= 99 ? names_[size_t(number)] : QString(); }

AssetTableRow& AssetWindowState::row(int r) {
  if (r >= int(AssetTable.size())) AssetTable.resize(size_t(r) + 1, AssetTableRow{});
  return AssetTable[size_t(r)];
}

const AssetRowTexts& AssetWindowState::textsOf(int r) const {
  static const AssetRowTexts blank;
  const int no = r < int(AssetTable.size()) ? AssetTable[size_t(r)].TextsNo : 0;
  return no ? rowTexts_[size_t(no - 1)] : blank;
}

AssetRowTexts& AssetWindowState::setTexts(int r) {
  AssetTableRow& row = this->row(r);
  if (!row.TextsNo) {
    rowTexts_.emplace_back();
    row.TextsNo = int(rowTexts_.size());
  }
  return rowTexts_[size_t(row.TextsNo - 1)];
}

namespace {

// A card's row whose texts are still to be taken from the card file's copy.
bool textsPending(const AssetTableRow& row) { return row.RecordNo != 0 && row.TextsNo == 0; }

}  // namespace

QString AssetWindowState::codeOf(int r) const {
  const AssetTableRow& row = AssetTable[size_t(r)];
  return textsPending(row) ? cardCode(Cards, row.RecordNo) : textsOf(r).Code;
}

AssetRowFigures AssetWindowState::figuresOf(int r) const {
  if (r < 0 || r >= int(AssetTable.size())) return {};
  const AssetTableRow& row = AssetTable[size_t(r)];
  AssetRowFigures f;
  f.Accumulated = row.Accumulated;
  f.NetValueOrMonthDepreciation = row.NetValueOrMonthDepreciation;
  const int k = row.RecordNo;
  if (k >= 1 && k <= Cards.count()) {
    using At = AssetCardRecord::At;
    f.Value = Cards.amount(k, At::OriginalValue);
    f.StartDate = Cards.amount(k, At::StartDate);
    f.Life = Cards.integer(k, At::LifeYears);
  }
  return f;
}

AssetRowFigures AssetWindowState::shownRow(int r) {
  if (textsPending(row(r))) {
    AssetRowTexts& t = setTexts(r);
    describeCard(t, Cards, AssetTable[size_t(r)].RecordNo, CategoryNames, DepartmentNames);
  }
  return figuresOf(r);
}

void AssetWindowState::addToTotals(double value, double accumulated, double third, int sign) {
  TotalOriginalValue += sign * RoundToCents(value);
  TotalAccumulated += sign * RoundToCents(accumulated);
  TotalMonthDepreciation += sign * RoundToCents(third);
}

void AssetWindowState::storeCard(int recordNo, const QByteArray& record) {
  if (recordNo < 1 || recordNo > Cards.count() || record.size() != Cards.recordLength()) return;
  std::memcpy(Cards.recordToChange(recordNo), record.constData(),
              size_t(record.size()));
}

void AssetWindowState::clearTable() {
  AssetTable = std::vector<AssetTableRow>(1);
  rowTexts_ = {};
  Cards = RecordBytes();
  AssetTableCount = 1;
  TotalOriginalValue = TotalAccumulated = TotalMonthDepreciation = 0;
  TotalGroupMonthDepreciation = TotalNetValue = FullyDepreciatedValue = FullyDepreciatedResidual = 0;
  RegisterCount = 1;
}

namespace {

// The list of `kind` from records 1 .. n of the card file (n >= 1), `records` being their bytes.
EntryList entryListFrom(const char* records, int n, EntryListKind kind) {
  const ListPlace p = placeOf(kind);
  EntryList list;
  for (int k = 0; k < n; ++k) {
    const char* record = records + qsizetype(k) * AssetCardRecord::Length;
    list.append(codec::getInt(record + p.numberAt), gbk::decode(record + p.nameAt, NameWidth));
  }
  return list;
}

int entryRecords(EntryListKind kind) { return std::max(placeOf(kind).count - 1, 0); }

}  // namespace

EntryList readEntryList(EntryListKind kind) {
  const int n = entryRecords(kind);
  if (n == 0) return {};
  const QByteArray all = files().file(GZC_FILE).readRange(1, n);
  return entryListFrom(all.constData(), n, kind);
}

int cardFileRecords(int cardSlots) {
  return std::max({cardSlots, entryRecords(EntryListKind::Categories), entryRecords(EntryListKind::Departments)});
}

EntryList entryListOf(const RecordBytes& gzc, EntryListKind kind) {
  const int n = entryRecords(kind);
  if (n == 0) return {};
  if (gzc.count() < n || gzc.recordLength() != AssetCardRecord::Length) return readEntryList(kind);
  return entryListFrom(gzc.bytes().constData(), n, kind);
}

void storeEntryList(EntryListKind kind, const EntryList& list) {
  const ListPlace p = placeOf(kind);
  const int n = list.size();
  const int newCount = n + 1;
  const Globals& g = G();
  auto storeCount = [&] {
    QByteArray period = files().read(GZFY_FILE, g.FixedAssetPeriodIndex);
    codec::setInt(period, p.countAt, ClampToInt16(newCount));
    files().write(GZFY_FILE, g.FixedAssetPeriodIndex, period);
  };
  WriteJournal journal;  // the list and its count together, or neither
  // Records 1 .. n are read once, only the entries are changed, and the records that changed are written back
  // at once. The record after the last entry keeps its old entry, which lies past the count and is not read.
  bool countStored = false;
  if (n > 0) {
    RecordFile& gzc = files().file(GZC_FILE);
    QByteArray was = gzc.readRange(1, n);
    QByteArray all = was;
    auto setEntry = [&](QByteArray& records, int k, int entry) {
      const int at = k * AssetCardRecord::Length;
      codec::setInt(records, at + p.numberAt, ClampToInt16(list.Numbers[size_t(entry)]));
      // A name that reads as it did keeps its bytes (also bytes that are no valid GBK text).
      codec::keepOrSetText(records, at + p.nameAt, NameWidth, list.Names[size_t(entry)]);
    };
    if (n == p.count) {
      // One entry added: it goes into the record at the old count, and the count is stored, before the list is
      // put in number order, so that a kill between the steps leaves the entry not added, or added last, and
      // never an entry past the count.
      int added = 0;
      while (added < n - 1 && codec::getInt(was, added * AssetCardRecord::Length + p.numberAt) == list.Numbers[size_t(added)])
        ++added;
      QByteArray last = was.right(AssetCardRecord::Length);
      setEntry(last, 0, added);
      gzc.writeRange(n, last);
      was.replace(qsizetype(n - 1) * AssetCardRecord::Length, AssetCardRecord::Length, last);  // as it is now
      storeCount();
      countStored = true;
    }
    for (int k = 0; k < n; ++k) setEntry(all, k, k);
    writeChangedRecords(GZC_FILE, 1, was, all);
  }
  if (!countStored) storeCount();
  journal.keep();
  p.count = newCount;
}

QString entryItemText(int number, const QString& name, const QString& separator) {
  return strNumber(number) + separator + name.left(10);
}

EntryNumberCheck takeEntryNumber(int n, const EntryList& list, int* number) {
  *number = 0;
  if (n < 1 || n > 99) return EntryNumberCheck::OutOfRange;
  if (std::find(list.Numbers.begin(), list.Numbers.end(), n) != list.Numbers.end()) return EntryNumberCheck::Duplicate;
  *number = n;
  return EntryNumberCheck::Accepted;
}

void insertEntry(EntryList& list, int number, const QString& name) {
  list.append(number, name);
  std::vector<int> order(size_t(list.size()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return list.Numbers[size_t(a)] < list.Numbers[size_t(b)]; });
  EntryList sorted;
  for (int i : order) sorted.append(list.Numbers[size_t(i)], list.Names[size_t(i)]);
  list = std::move(sorted);
}

void removeEntry(EntryList& list, int index) {
  if (index < 0 || index >= list.size()) return;
  list.Numbers.erase(list.Numbers.begin() + index);
  list.Names.erase(list.Names.begin() + index);
}

