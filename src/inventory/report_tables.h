#pragma once
// The tables of the inventory reports window (vorn15), filled from the files of the inventory month in use
// when the window opens for a command: the choosers and order tables of the detail lists and the stock
// ledger, the category summary, and the sales and issue summaries of the month and of the year. Plain
// functions over the open files; the window shows and prints what they leave here. Tables are 1-based
// (entry 0 unused) and sized to what the month holds.
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "inventory/stock_codes.h"
#include "store/damaged_amounts.h"
#include "store/record_bytes.h"
#include "store/stock_doc_line_record.h"

namespace stock {

// The catalogue's items in code order as the detail lists search them, read in one pass over CHM when the
// lists open: place j (1 .. StockItemCount - 1) the item that the link of record j names (0, with the code of
// a field never written, where the link is out of range) and its code; and each item's count gain or loss, by
// record (a damaged amount as 0).
struct ItemPlaces {
  int recordCount = 0;  // the records the places may name: the items and the totals row
  std::vector<int> items = std::vector<int>(1);
  std::vector<CodeKey> codes = std::vector<CodeKey>(1);
  std::vector<double> gainLossQty = std::vector<double>(1), gainLossAmount = std::vector<double>(1);

  // The first place at or after `from` whose code is `code`, else the first one before it; 0 when no place has
  // the code. (The detail lists search so from where the row before found its item.)
  int placeOf(const CodeKey& code, int from) const;
  // Places 1 .. the last by their codes: made by indexPlaces() once the places are in.
  CodeIndex byCode;
  void indexPlaces();
};

struct ReportTables {
  // Choosers and order tables.
  int AllRowFlag = 0;    // -1: the summary or chooser holds only its all-row (no category or department)
  int DetailPickCode = 0;
  int EntryCount = 0;
  std::vector<int> EntryCodes = std::vector<int>(1);
  std::vector<QString> EntryNames = std::vector<QString>(1);
  int DetailDocType = 0;
  int DetailReturnDocType = 0;
  // Detail lists: entry k of LineOrderTable the line standing k-th in costing order, or 0; the items in code
  // order (ItemPlaces). Stock ledger: the items in code order (ItemOrderTable, ItemCodeTable) and the month's
  // lines in date order with their codes (LineOrderTable, LineCodeTable), without gaps.
  std::vector<int> ItemOrderTable = std::vector<int>(1);
  std::vector<CodeKey> ItemCodeTable = std::vector<CodeKey>(1);
  std::vector<int> LineOrderTable = std::vector<int>(1);
  std::vector<CodeKey> LineCodeTable = std::vector<CodeKey>(1);
  int ItemEntryCount = 1;  // entries + 1
  int LineEntryCount = 1;
  // Detail lists: the month's lines as read for the order table, which the picks list from, and its items.
  RecordBytes MonthLines;
  std::shared_ptr<const ItemPlaces> MonthItems;

  // Category summary: rows 1 .. CategoryRowCount, the last one "其 它".
  int CategoryRowCount = 0;
  std::vector<QString> CategoryName, CategoryFirstCode, CategoryLastCode;
  std::vector<double> CategoryOpeningEstimated, CategoryOpening, CategoryReceipts, CategoryIssueCost,
      CategoryIssueSettlement, CategoryDifference, CategoryGainLoss, CategoryEstimatedReceipts, CategoryClosing;
  double TotalOpening = 0, TotalOpeningEstimated = 0, TotalReceipts = 0, TotalIssueCost = 0,
         TotalIssueSettlement = 0, TotalDifference = 0, TotalGainLoss = 0, TotalEstimatedReceipts = 0,
         TotalClosing = 0;

  // Sales and issue summaries: rows 1 .. EntryCount with their labels in EntryNames.
  std::vector<double> RowMonthSettlement, RowMonthCost, RowYearSettlement, RowYearCost;
  double TotalMonthSettlement = 0, TotalMonthCost = 0, TotalYearSettlement = 0, TotalYearCost = 0;
};

// The six receipt kinds of the receipt detail list, in chooser order.
QString receiptKindName(int kind);

// The chooser of a detail list (644 the receipt kinds, 645 the sales departments and "全部销售", 648 the
// issuing departments and "其他领用", or the single all-entry) and the order tables it reads, keeping the
// month's lines it read and its items in code order for the picks.
void buildDetailChooser(ReportTables& t, int command);
void buildDetailOrders(ReportTables& t);
// The stock ledger's items in code order and the month's lines in date order with their codes.
void buildLedgerOrders(ReportTables& t);

// The records of a month's `count` lines in date order: the k-th is the one that record k links
// (`links`, entries 1 .. count), links outside the month left out.
template <class Each>
void eachInDateOrder(const std::vector<int>& links, int count, Each each) {
  for (int k = 1; k <= count; ++k) {
    const int r = links[size_t(k)];
    if (r >= 1 && r <= count) each(r);
  }
}

// A month's lines in date order from their LineOrder chain, links outside the month left out, with their codes:
// one pass over the `count` lines of the file, which notes a damaged amount when asked.
struct DateOrder {
  std::vector<int> records = std::vector<int>(1);  // entries 1 ..
  std::vector<CodeKey> codes = std::vector<CodeKey>(1);
};
DateOrder dateOrderOf(const RecordFile& file, int count, bool noteDamage = false);

// The category summary of the month in use, from the category totals of CHB and the totals row of CHM.
void buildCategorySummary(ReportTables& t);
// The sales (or issue) summary of the month by department, with the totals row.
void buildMonthSummary(ReportTables& t, bool sales);
// The sales (or issue) summary of the year, one row per month up to the month in use. Earlier months are
// read through a file of their own, so the files and counts of the month in use never move; a missing
// month file reads as zeros and is not created; an earlier month that counts no item loses its CHM file
// when the file holds nothing.
void buildYearSummary(ReportTables& t, bool sales);

}  // namespace stock
