#pragma once
// The stock catalogue of the month in use (CHM): the items as the catalogue screen lists them, the code
// order kept in StockOrderLink, saving, changing and deleting an item, the exit with its compaction and
// totals row, and the rows of the printed catalogue. Plain functions over the open files; the screen calls
// them.
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "inventory/stock_codes.h"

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

// The catalogue as listed: the record numbers in list order and the code of each record. A row's record is
// read from CHM when the row is shown or its item picked: the screen shows twelve of twenty thousand.
class Catalogue {
 public:
  // Items of CHM in the order StockOrderLink gives. Links that do not name each record once (a file
  // left by an interrupted run) are replaced by the code order of the file. `itemsBlanked`, when given, is set
  // when a record among them is blank: an item deleted whose record the catalogue's exit has not dropped yet.
  static Catalogue load(bool* itemsBlanked = nullptr);

  int size() const { return int(order_.size()); }
  CatalogueRow row(int i) const;  // 0-based
  // Position of the item stored in `recordNo`, or -1.
  int positionOf(int recordNo) const;
  // True when a row other than `skip` (0-based, -1: none) has the code.
  bool hasCode(const QString& code, int skip = -1) const;
  // The first position whose code equals the trimmed code, or -1.
  int find(const QString& code) const;

  // Saves a new item into the totals row's record with every amount 0 and its own record number as
  // link, raises StockItemCount in memory and in the month's period record, and lists it last.
  void addItem(const ItemFields& f);
  // Stores name, model/size, unit and plan price (and, when `withCode`, the code) of the item at `pos`.
  void changeItem(int pos, const ItemFields& f, bool withCode);
  // Blanks the item's record and takes it off the list; the catalogue's exit drops the record.
  void deleteItem(int pos);
  // The printed list: the items with a code, in code order (after the order links were stored).
  void replaceRows(const std::vector<CatalogueRow>& rows);
  void clear();

 private:
  // The code of the item at position i.
  const CodeKey& codeAt(int i) const;
  void storeCode(int recordNo, const char* code);

  std::vector<int> order_;         // record of each listed position
  std::vector<CodeKey> codes_;  // record k's code at k - 1, with the saves since
  // The positions by their codes, made at the first find after a change: a document looks up every line.
  mutable std::optional<CodeIndex> byCode_;
};

// True when the item of CHM record `recordNo`, read now, must keep its code and may not be deleted: it has
// an opening or closing quantity, year-to-date figures or estimated stock, or a document line of the
// month names its code.
bool itemInUse(int recordNo);

// The 36 totals of the totals row, OpeningQty to OpeningEstimatedAmount: each the sum over the items, in
// record order, of that amount.
class TotalsRow {
 public:
  static constexpr int Amounts = 36;
  // An item's 36 amounts.
  void add(const double* amounts);
  // An item's 36 amounts as its record holds them, a damaged one as 0.
  void addRecord(const char* record);
  // Stores the totals into the totals row's record; its other bytes stay. True when a byte changed.
  bool store(char* record) const;

 private:
  std::array<double, Amounts> sums_{};
};

// Leaving the catalogue: stores the code order in StockOrderLink and the totals row at StockItemCount,
// writing only the records whose bytes change, and, when items were deleted, drops their records: the new
// file replaces CHM whole, then the count follows in memory and in the period list.
void leaveCatalogue(bool itemsDeleted);

// Stores the code order in StockOrderLink and gives the items with a code in that order: the rows of the
// printed catalogue.
std::vector<CatalogueRow> storeCodeOrder();

}  // namespace stock
