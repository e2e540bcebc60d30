#pragma once
// The stock catalogue of the month in use (CHM): the items as the catalogue screen lists them, the code
// order kept in StockOrderLink, saving, changing and deleting an item, the exit with its compaction and
// totals row, and the printed catalogue. Plain functions over the open files; the screen calls them.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "inventory/stock_codes.h"
#include "store/record_bytes.h"

namespace stock {

// The catalogue holds at most this many items.
constexpr int MaxCatalogueItems = 20000;

// One listed item: its record and a copy of the record's leading bytes (code, name, model/size, unit and plan
// price as stored), decoded only when a row is shown or an item picked.
struct CatalogueRow {
  static constexpr int HeadBytes = 56;
  int RecordNo = 0;
  std::array<char, HeadBytes> Head{};  // bytes 0 .. 55 of the record

  QString code() const;  // the 8-byte code as stored (right-aligned)
  QString name() const;  // the 18-byte name with its blanks
  QString spec() const;  // 15 bytes
  QString unit() const;  // 4 bytes
  double planPrice() const;
};

// The item fields as entered: code as typed and fitted, texts trimmed.
struct ItemFields {
  QString Code;
  QString Name;
  QString Spec;
  QString Unit;
  double PlanPrice = 0;
};

// The catalogue as listed: the records as read (kept while the screen is open, changed with every save)
// and the record numbers in list order, with a count of each code for the duplicate test (built at its
// first use).
class Catalogue {
 public:
  // Items of CHM in the order StockOrderLink gives. Links that do not name each record once (a file
  // left by an interrupted run) are replaced by the code order of the file.
  static Catalogue load();

  int size() const { return int(order_.size()); }
  CatalogueRow row(int i) const;  // 0-based
  // Position of the item stored in `recordNo`, or -1.
  int positionOf(int recordNo) const;
  // True when a row other than `skip` (0-based, -1: none) has the code.
  bool hasCode(const QString& code, int skip = -1) const;
  // The first position whose code equals the trimmed code, or -1 (the table is not changed meanwhile).
  int find(const QString& code) const;

  // Saves a new item into the totals row's record with every amount 0 and its own record number as
  // link, raises StockItemCount in memory and in the month's period record, and lists it last.
  void addItem(const ItemFields& f);
  // Stores name, model/size, unit and plan price (and, when `withCode`, the code) of the item at `pos`.
  void changeItem(int pos, const ItemFields& f, bool withCode);
  // Blanks the item's record and takes it off the list.
  void deleteItem(int pos);
  // The printed list: the items with a code, in code order (after the order links were stored).
  void replaceRows(std::vector<CatalogueRow> rows);
  void clear();

 private:
  using CodeKey = std::uint64_t;  // the trimmed code right-aligned in its 8 bytes
  static CodeKey keyOf(const char* code);
  static CodeKey keyOf(const QString& code);
  const char* record(int i) const { return chm_.record(order_[size_t(i)]); }
  void storeRecord(int recordNo, const char* bytes, int length);
  void countCode(CodeKey key, int delta) const;
  void buildIndex() const;
  RecordBytes chm_;          // records 1 .. as read, with the saves since
  std::vector<int> order_;   // record of each listed position
  mutable std::unordered_map<CodeKey, int> codes_;  // code -> rows holding it
  mutable bool indexed_ = false;
  // Code -> first position, built at the first find: an open table of keys, -1 marking an empty slot.
  mutable std::vector<std::pair<CodeKey, int>> firsts_;
};

// True when the item of CHM record `recordNo`, read now, must keep its code and may not be deleted: it has
// an opening or closing quantity, year-to-date figures or estimated stock, or a document line of the
// month names its code.
bool itemInUse(int recordNo);

// Record numbers 1 .. n of the catalogue bytes in ascending code order; equal codes keep record order.
// `hint`, an order kept so far, is returned as it is when it already is that order.
std::vector<int> codeOrder(const RecordBytes& chm, int n, const std::vector<int>& hint = {});
// The same from the codes of records 1 .. n (record k's at k - 1), read once by the caller.
std::vector<int> codeOrder(const std::vector<CodeKey>& keys, const std::vector<int>& hint = {});

// Leaving the catalogue: stores the code order in StockOrderLink and the totals row at StockItemCount,
// and, when items were deleted, drops their records: the new file replaces CHM whole, then the count
// follows in memory and in the period list.
void leaveCatalogue(bool itemsDeleted);

// Sets the 36 totals of record StockItemCount to the sums over the items of `chm` (records 1 .. n in
// record order) of each amount from OpeningQty to OpeningEstimatedAmount; its other bytes stay.
void setTotalsRow(RecordBytes& chm, int n);

// The same sums taken by a pass of the caller's: each item's amounts added in record order, then stored
// into record n + 1.
class TotalsRow {
 public:
  static constexpr int Amounts = 36;
  // An item's 36 amounts as its record gives them back (a non-finite one as 0). Two sums at a time, each
  // still its own column's sum in record order.
  void add(const double* amounts) {
    using Pair = double __attribute__((vector_size(16)));
#pragma GCC unroll 18
    for (int i = 0; i < Amounts; i += 2) {
      Pair sum, amount;
      std::memcpy(&sum, sums_ + i, sizeof sum);
      std::memcpy(&amount, amounts + i, sizeof amount);
      sum += amount;
      std::memcpy(sums_ + i, &sum, sizeof sum);
    }
  }
  // Amounts i and i + 1 of an item whose amounts not added are all 0 (a sum from +0 never becomes -0, so adding
  // a zero changes it not).
  void add(int i, double a, double b) {
    sums_[i] += a;
    sums_[i + 1] += b;
  }
  void store(RecordBytes& chm, int n) const;

 private:
  double sums_[Amounts] = {};
};

// The printed catalogue "存货目录表": after the confirmation, stores the code order and prints every item
// with a code, 36 a page. `printed` receives the printed items in code order. False when not printed.
bool printCatalogue(std::vector<CatalogueRow>& printed);

}  // namespace stock
