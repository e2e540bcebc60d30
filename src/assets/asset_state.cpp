#include "assets/asset_state.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "assets/asset_table.h"
#include "common/numbers.h"
#include "common/text_block.h"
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

void EntryList::clear() {
  Numbers.clear();
  Names.clear();
}

void EntryList::append(int number, const QString& name) {
  Numbers.push_back(number);
  Names.push_back(name);
}

EntryNames::EntryNames(const EntryList& list) : names_(list.Names) {
  // The first entry with a number names it.
  for (int i = std::min(list.size(), 65535) - 1; i >= 0; --i) {
    const int n = list.Numbers[i];
    if (n >= 1 && n <= 99) entry_[size_t(n)] = uint16_t(i + 1);
  }
}

QString EntryNames::of(int number) const {
  return number >= 1 && number <= 99 && entry_[size_t(number)] ? names_[entry_[size_t(number)] - 1] : QString();
}

AssetTableRow& AssetWindowState::row(int r) {
  if (r >= int(AssetTable.size())) AssetTable.resize(size_t(r) + 1, AssetTableRow{});
  return AssetTable[size_t(r)];
}

const AssetRowTexts& AssetWindowState::textsOf(int r) const {
  static const AssetRowTexts blank;
  const int no = r < int(AssetTable.size()) ? AssetTable[size_t(r)].TextsNo : 0;
  return no ? rowTexts_[size_t(no - 1)] : blank;
}

namespace {

void emptyText(QString& text) {
  if (!text.isNull()) text = QString();
}

void emptyTexts(AssetRowTexts& t) {
  emptyText(t.Code);
  emptyText(t.Name);
  emptyText(t.Model);
  emptyText(t.Category);
  emptyText(t.Quantity);
  emptyText(t.Method);
  emptyText(t.Department);
}

}  // namespace

AssetRowTexts& AssetWindowState::setTexts(int r) {
  AssetTableRow& row = this->row(r);
  if (!row.TextsNo) {
    rowTexts_.growTo(textsInUse_ + 1);
    emptyTexts(rowTexts_[textsInUse_]);  // blank, or texts kept from an earlier table, their storage used again
    row.TextsNo = int(++textsInUse_);
  }
  return rowTexts_[size_t(row.TextsNo - 1)];
}

void AssetWindowState::setCodes(const QStringList& codes) {
  const int m = int(codes.size());
  if (int(AssetTable.size()) <= m) AssetTable.resize(size_t(m) + 1, AssetTableRow{});
  rowTexts_.growTo(textsInUse_ + size_t(m));
  // Texts kept from an earlier table that hold the same code alone, as a grouped table built again finds
  // them, are left as they are.
  for (int i = 0; i < m; ++i) {
    const QString& code = codes[i];
    AssetTableRow& row = AssetTable[size_t(i) + 1];
    if (row.TextsNo) {
      rowTexts_[size_t(row.TextsNo - 1)].Code = code;
      continue;
    }
    AssetRowTexts& t = rowTexts_[textsInUse_];
    // The same code: the same characters in the same place (shared).
    const bool codeAlone = !t.Code.isNull() && t.Code.constData() == code.constData() && t.Code.size() == code.size() &&
                           t.Name.isNull() && t.Model.isNull() && t.Category.isNull() && t.Quantity.isNull() &&
                           t.Method.isNull() && t.Department.isNull();
    if (!codeAlone) {
      emptyTexts(t);
      t.Code = code;
    }
    row.TextsNo = int(++textsInUse_);
  }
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
  f.MonthDepreciation = row.MonthDepreciation;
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
  AssetTable.assign(1, AssetTableRow{});
  // The texts' storage is kept for the next table (a grouped table sets the same rows each build), up to a
  // few screens of rows.
  constexpr size_t KeptTexts = 512;
  rowTexts_.shrinkTo(KeptTexts);
  textsInUse_ = 0;
  Cards = RecordBytes();
  AssetTableCount = 1;
  TotalOriginalValue = TotalAccumulated = TotalMonthDepreciation = 0;
  TotalGroupMonthDepreciation = TotalNetValue = FullyDepreciatedValue = FullyDepreciatedResidual = 0;
  RegisterCount = 1;
}

const QStringList& AssetWindowState::trimmedNames(const QStringList& names) {
  if (names != untrimmedNames_ || trimmedNames_.size() != names.size()) {
    // The names cut into one block of texts: one allocation, not one a name.
    QStringList t;
    t.reserve(names.size());
    TextBlock block;
    for (const QString& name : names) {
      const QStringView kept = TrimView(name);
      t.push_back(kept.size() == name.size() || kept.isEmpty() ? Trim(name) : block.copy(kept));
    }
    untrimmedNames_ = names;
    trimmedNames_ = std::move(t);
  }
  return trimmedNames_;
}

namespace {

// The list of `kind` from records 1 .. n of the card file (n >= 1), `records` being their bytes.
EntryList entryListFrom(const char* records, int n, EntryListKind kind) {
  const ListPlace p = placeOf(kind);
  // The entries' bytes (number and name lie together). A list read again unchanged, as every table screen
  // reads both lists, is not decoded again: the last list of each kind is kept with the bytes it came from.
  static_assert(AssetCardRecord::At::CategoryListName == AssetCardRecord::At::CategoryListNo + 2 &&
                AssetCardRecord::At::DepartmentListName == AssetCardRecord::At::DepartmentListNo + 2);
  constexpr int EntryWidth = 2 + NameWidth;
  QByteArray entries(qsizetype(n) * EntryWidth, Qt::Uninitialized);
  for (int k = 0; k < n; ++k)
    std::memcpy(entries.data() + qsizetype(k) * EntryWidth,
                records + qsizetype(k) * AssetCardRecord::Length + p.numberAt, EntryWidth);
  struct Decoded {
    QByteArray entries;
    EntryList list;
  };
  static std::array<Decoded, 2> last;  // the lists are read on the user-interface thread only
  Decoded& d = last[kind == EntryListKind::Categories ? 0 : 1];
  if (d.entries != entries) {
    EntryList list;
    for (int k = 0; k < n; ++k) {
      const int at = k * EntryWidth;
      list.append(codec::getInt(entries, at), codec::getText(entries, at + 2, NameWidth));
    }
    d = {entries, std::move(list)};
  }
  return d.list;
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

QString storeEntryList(EntryListKind kind, const EntryList& list) {
  const ListPlace p = placeOf(kind);
  const int n = list.size();
  const int newCount = n + 1;
  try {
    WriteJournal journal;  // the list and its count together, or neither
    if (n > 0) {
      // Records 1 .. n are read once, only the entries are changed, and the records that changed are written
      // back at once.
      RecordFile& gzc = files().file(GZC_FILE);
      const QByteArray was = gzc.readRange(1, n);
      QByteArray all = was;
      for (int k = 0; k < n; ++k) {
        const int at = k * AssetCardRecord::Length;
        codec::setInt(all, at + p.numberAt, ClampToInt16(list.Numbers[size_t(k)]));
        // A name that reads as it did keeps its bytes (also bytes that are no valid GBK text).
        if (codec::getText(all, at + p.nameAt, NameWidth) != list.Names[size_t(k)])
          codec::setText(all, at + p.nameAt, NameWidth, list.Names[size_t(k)]);
      }
      writeChangedRecords(GZC_FILE, 1, was, all);
    }
    const Globals& g = G();
    QByteArray period = files().read(GZFY_FILE, g.FixedAssetPeriodIndex);
    codec::setInt(period, p.countAt, ClampToInt16(newCount));
    files().write(GZFY_FILE, g.FixedAssetPeriodIndex, period);
    journal.keep();
  } catch (const FileError& e) {
    return e.path();
  }
  p.count = newCount;
  return QString();
}

QString entryItemText(int number, const QString& name, const QString& separator) {
  return strNumber(number) + separator + name.left(10);
}

EntryNumberCheck takeEntryNumber(const QString& typed, const EntryList& list, int* number) {
  *number = 0;
  const double whole = std::floor(Val(typed));
  if (!(whole >= 1 && whole <= 99)) return EntryNumberCheck::OutOfRange;
  const int n = int(whole);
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

QString cannotWriteMessage(const QString& path) {
  return QStringLiteral("文件不能写入：%1，本次操作未保存。").arg(QFileInfo(path).fileName());
}
