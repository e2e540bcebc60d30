#pragma once
// The tables of the inventory reports window (vorn15), filled from the files of the inventory month in use
// when the window opens for a command: the choosers and order tables of the detail lists and the stock
// ledger, the category summary, and the sales and issue summaries of the month and of the year. Plain
// functions over the open files; the window shows and prints what they leave here. Tables are 1-based
// (entry 0 unused) and sized to what the month holds.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "store/record_bytes.h"
#include "store/stock_doc_line_record.h"

namespace stock {

// An item code as stored: 8 bytes of GBK, right-aligned. The order tables keep codes so, to compare
// them byte by byte and decode only those shown.
using StoredCode = std::array<char, 8>;
// The code as text, its blanks kept; and without its blanks, as a chooser lists it.
QString codeText(const StoredCode& code);
QString trimmedCodeText(const StoredCode& code);

// The month's catalogue records 1 .. count (the totals record last) for the detail lists, read as they are
// asked for: a screen of rows needs a few dozen items of thousands, so the first records asked for are read
// a few at a time; past a few dozen such reads, or when a list needs every item, the rest in one transfer.
// Copies share what was read. The records are read while the lists' screen is open, from the month's
// catalogue as it stood when the screen opened (nothing writes or reopens it before the exit).
class ItemRecords {
 public:
  ItemRecords() = default;
  // The first `count` records of the open CHM, nothing read yet; throws FileError(Open) as
  // RecordBytes::read does when the file could not be opened, and holds none when it is not open.
  static ItemRecords ofMonth(int count);

  int count() const { return state_ ? state_->count : 0; }
  // Record k, 1 <= k <= count(): its bytes stay put while a copy of these records lives.
  const char* record(int k) const {
    const int run = (k - 1) / Run;
    if (!state_->whole && !state_->runRead[size_t(run)]) readRun(run);
    return state_->bytes.constData() + qsizetype(k - 1) * state_->length;
  }
  // Every record, as RecordBytes::read(CHM_FILE, count) gives them.
  const char* all() const {
    if (!state_) return nullptr;
    if (!state_->whole) readAll();
    return state_->bytes.constData();
  }

 private:
  static constexpr int Run = 8;      // records read together when few are asked for
  static constexpr int FewRuns = 48;  // runs read so before the rest is read at once
  struct State {
    int count = 0, length = 0;
    bool whole = false;
    int runsRead = 0;
    std::vector<unsigned char> runRead;
    QByteArray bytes;  // count records; those not read yet are not filled
  };
  void readRun(int run) const;
  void readAll() const;
  std::shared_ptr<State> state_;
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
  // Detail lists: entry k of LineOrderTable the line standing k-th in code order, or 0 (the lists take
  // the items in code order themselves). Stock ledger: the items in code order and the lines in date
  // order, without gaps; the lines' codes are gathered at the first pick (entries 1 .. LineEntryCount - 1
  // once gathered).
  std::vector<int> ItemOrderTable = std::vector<int>(1);
  std::vector<StoredCode> ItemCodeTable = std::vector<StoredCode>(1);
  std::vector<int> LineOrderTable = std::vector<int>(1);
  std::vector<StoredCode> LineCodeTable = std::vector<StoredCode>(1);
  int ItemEntryCount = 1;  // entries + 1
  int LineEntryCount = 1;
  // Detail lists: entry k the document type of line k (a type outside 1 .. 11 as 0), so that a list finds
  // its lines without reading every line; every entry of LineOrderTable is a place in it.
  std::vector<unsigned char> LineTypeTable = std::vector<unsigned char>(1);
  // Detail lists: the month's items (the totals record last, read as the lists ask for them) and lines as
  // read for the order tables; the picks list from these same bytes. Stock ledger: the month's lines, which
  // its picks take.
  ItemRecords MonthItems;
  RecordBytes MonthLines;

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
// month's lines it read for the picks, and its items for them to read as they need them.
void buildDetailChooser(ReportTables& t, int command);
void buildDetailOrders(ReportTables& t);
// The catalogue's items in code order from the links of the records `chm` (1 .. items - 1) with their
// codes. Keeping places, entry j is the item that stands j-th (0 and an empty code where the link is out of
// range) and `items` is returned; else such links are left out and the number of entries + 1 is returned.
int itemsInCodeOrder(const char* chm, int items, bool keepPlaces, std::vector<int>& itemOrder,
                     std::vector<StoredCode>& itemCodes);
// The stock ledger's items in code order and the month's lines in date order, keeping the lines read.
void buildLedgerOrders(ReportTables& t);
// The codes of the stock ledger's lines in date order (LineCodeTable), unless gathered already.
void gatherLineCodes(ReportTables& t);

// A month's lines in date order from their LineOrder chain: entries 1 .. entryCount - 1, links outside
// the month left out.
void fillDateOrder(const RecordBytes& chd, std::vector<int>& order, int& entryCount);
// The same walk without the tables: `each(r)` for the record number of every line in date order.
template <class Each>
void eachLineInDateOrder(const RecordBytes& chd, Each&& each) {
  const auto lines = unsigned(chd.count());
  const FixedRecords<StockDocLineRecord> records(chd);
#pragma GCC unroll 4  // a few instructions a line: the loop's own count and jump weigh
  for (int k = 1; k <= int(lines); ++k) {
    // a link below 1 wraps past the last line
    const unsigned r = unsigned(codec::getInt(records[k] + StockDocLineRecord::At::LineOrder)) - 1;
    if (r < lines) each(int(r) + 1);
  }
}

// The category summary of the month in use, from the category totals of CHB and the totals row of CHM.
void buildCategorySummary(ReportTables& t);
// The sales (or issue) summary of the month by department, with the totals row.
void buildMonthSummary(ReportTables& t, bool sales);
// The sales (or issue) summary of the year, one row per month up to the month in use. Earlier months are
// read through a file of their own, so the files and counts of the month in use never move; a missing
// month file reads as zeros and is not created; an earlier month that counts no item loses its CHM file
// when the file holds nothing.
void buildYearSummary(ReportTables& t, bool sales);

// The exits: each empties the rows its screen filled.
void clearCategorySummary(ReportTables& t);
void clearSalesIssueSummary(ReportTables& t);
// The detail lists' exit also lets go of the month's items and lines.
void clearChooser(ReportTables& t);

}  // namespace stock
