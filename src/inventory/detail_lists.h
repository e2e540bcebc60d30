#pragma once
// The receipt, sales and issue detail lists of the reports window (644, 645, 648): the list of the entry
// picked in the chooser, built from the month's document lines in costing order joined with their
// catalogue items, with the list's totals. The window shows and prints what is left here.
#include <QByteArray>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/numbers.h"
#include "inventory/report_tables.h"
#include "store/record_bytes.h"

namespace stock {

// A row keeps its line only; its figures and texts are found when it is shown or printed (detailShownRow).
struct DetailRow {
  int DetailLineRecord = 0;  // the document line; 0 for an emptied row
};

struct DetailList {
  std::vector<DetailRow> Rows = std::vector<DetailRow>(1);  // rows 1 .. DetailRowCount - 1
  int DetailRowCount = 1;
  int DetailCommand = 0;  // 644, 645 or 648
  int ReceiptKind = 0;  // 644: the picked kind 1 .. 6; else 0
  int DetailReturnType = 0;  // the document type listed negated, or 0
  int DetailMonthInUse = 0;  // the month shown for a line of month 0
  QString DetailKindName;
  QString DetailPickName;
  int DetailOtherFlag = 0;  // 648: -1 when "其他领用" is picked
  double DetailTotal1 = 0, DetailTotal2 = 0, DetailTotal3 = 0, DetailTotal4 = 0;
  RecordBytes DetailLines;  // the month's lines the list was built from
  std::shared_ptr<const ItemPlaces> DetailItems;  // and its items in code order
  // The rows' catalogue items (0: none), found with the list: each row's code is searched from where the row
  // before found its item in the code order (ItemPlaces::placeOf), so that a code a damaged catalogue holds twice
  // gives the rows the items the search meets.
  std::vector<int> RowItems = std::vector<int>(1);
};

// A row's figures as the list's kind takes them from its line and item.
struct DetailFigures {
  int DetailMonth = 0;
  int DetailDay = 0;
  double DetailGainLossQty = 0;  // receipt kind 5: the item's gain or loss
  double DetailCostPrice = 0;
  double DetailGainLossAmount = 0;
  double DetailQty = 0;  // negated for the returns
  double DetailPrice = 0;
  double DetailOtherAmount = 0;
  double DetailTax = 0;
};

// A row with its figures and texts, for the grid and the printout.
struct DetailShownRow : DetailFigures {
  QString DetailDocNumber, DetailCode;  // trimmed
  QString DetailName;                   // as stored, 18 characters
  QString DetailSpec;                   // trimmed
  QString DetailUnit;                   // as stored, 4 characters
};
DetailShownRow detailShownRow(const DetailList& d, int row);
// A row's figures and the records its texts are taken from: its line's (nullptr for a row without a line)
// and its item's, read from the catalogue (empty for a row without an item), for a printout that takes them
// straight from the bytes.
struct DetailRowRecords : DetailFigures {
  const char* line = nullptr;
  QByteArray item;
};
// `items`, when given, holds the rows' item records by record number, as read for a walk over every row.
using DetailItemRecords = std::unordered_map<int, QByteArray>;
DetailRowRecords detailRowRecords(const DetailList& d, int row, const DetailItemRecords* items = nullptr);
// The item records of every row of the list, read in one pass over the catalogue, as far as their unit: for a
// printout of every row.
DetailItemRecords detailItemRecords(const DetailList& d);
// The catalogue item of row `row`: 0 when its code is in no item.
int detailItem(const DetailList& d, int row);

// Builds the list of the chooser entry at `position` (0-based) for command 644, 645 or 648 from the month's
// items and lines the order tables were built from; sets DetailPickCode (and for 645 AllRowFlag) in the
// window's tables.
void buildDetailList(ReportTables& t, DetailList& d, int command, int position);

// Amount of a row: the product taken to the cent.
inline double rowAmount(double quantity, double price) { return RoundToCents(quantity * price); }

}  // namespace stock
