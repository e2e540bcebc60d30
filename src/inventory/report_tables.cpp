#include "inventory/report_tables.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "platform/file_system.h"
#include "platform/record_file.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/record_types.h"
#include "inventory/catalogue.h"

namespace stock {

namespace {

using Item = StockItemRecord::At;
using Line = StockDocLineRecord::At;
using List = StockClassDeptRecord::At;

template <class T>
void resize(std::vector<T>& v, int rows) {
  v.assign(size_t(std::max(rows, 0)) + 1, T());
}

// The sales or issue figures of a month's totals row: settlement and cost of the month (less returns)
// and of the year up to the end of the month before.
struct MonthFigures {
  double monthSettlement = 0, monthCost = 0, ytdSettlement = 0, ytdCost = 0;
};

MonthFigures figuresOf(const RecordBytes& totals, bool sales) {
  MonthFigures f;
  if (totals.count() < 1) return f;
  if (sales) {
    f.monthSettlement = totals.amount(1, Item::Type4Settlement) - totals.amount(1, Item::Type5Settlement);
    f.monthCost = totals.amount(1, Item::Type4Cost) - totals.amount(1, Item::Type5Cost);
    f.ytdSettlement = totals.amount(1, Item::YtdSalesSettlement);
    f.ytdCost = totals.amount(1, Item::YtdSalesCost);
  } else {
    f.monthSettlement = totals.amount(1, Item::Type6Settlement) - totals.amount(1, Item::Type7Settlement);
    f.monthCost = totals.amount(1, Item::Type6Cost) - totals.amount(1, Item::Type7Cost);
    f.ytdSettlement = totals.amount(1, Item::YtdIssueSettlement);
    f.ytdCost = totals.amount(1, Item::YtdIssueCost);
  }
  return f;
}

// The totals row of the month in use, read through file #8.
RecordBytes totalsRow() {
  files().requireOpen(CHM_FILE);
  const RecordFile& f = files().file(CHM_FILE);
  if (!f.isOpen()) return {};
  return RecordBytes(f.readRange(G().StockItemCount, 1), StockItemRecord::Length);
}

void resizeSummaryRows(ReportTables& t, int rows) {
  resize(t.EntryNames, rows);
  resize(t.RowMonthSettlement, rows);
  resize(t.RowMonthCost, rows);
  resize(t.RowYearSettlement, rows);
  resize(t.RowYearCost, rows);
}

void setSummaryRow(ReportTables& t, int k, const QString& name, const MonthFigures& f) {
  t.EntryNames[size_t(k)] = name;
  t.RowMonthSettlement[size_t(k)] = f.monthSettlement;
  t.RowMonthCost[size_t(k)] = f.monthCost;
  t.RowYearSettlement[size_t(k)] = f.ytdSettlement + f.monthSettlement;
  t.RowYearCost[size_t(k)] = f.ytdCost + f.monthCost;
}

bool inRange(int recordNo, int count) { return recordNo >= 1 && recordNo < count; }

// The code at each place of the items in code order.
auto codesOfPlaces(const ItemPlaces& p) {
  return [&p](int j) -> const CodeKey& { return p.codes[size_t(j)]; };
}

}  // namespace

QString receiptKindName(int kind) {
  static const char* const names[] = {"采购入库", "估价入库", "产品入库", "盘点调整", "盘存盈亏", "初始化入库"};
  return kind >= 1 && kind <= 6 ? QString::fromUtf8(names[kind - 1]) : QString();
}

void buildDetailChooser(ReportTables& t, int command) {
  const Globals& g = G();
  if (command == 644) {
    t.EntryCount = 7;
    resize(t.EntryCodes, 7);
    resize(t.EntryNames, 7);
    for (int k = 1; k <= 6; ++k) {
      t.EntryCodes[size_t(k)] = k;
      t.EntryNames[size_t(k)] = receiptKindName(k);
    }
    return;
  }
  const bool sales = command == 645;
  t.DetailDocType = sales ? 4 : 6;
  t.DetailReturnDocType = sales ? 5 : 7;
  const int count = sales ? g.SalesDepartmentCount : g.IssueDepartmentCount;
  if (count < 2) {
    t.AllRowFlag = -1;
    t.EntryCount = 1;
    resize(t.EntryCodes, 1);
    resize(t.EntryNames, 1);
    t.EntryCodes[1] = sales ? 111 : -1;
    t.EntryNames[1] = sales ? QStringLiteral("全部销售") : QStringLiteral("全部领用");
    return;
  }
  t.EntryCount = count;
  resize(t.EntryCodes, count);
  resize(t.EntryNames, count);
  const RecordBytes chb = RecordBytes::read(CHB_FILE, count - 1);
  for (int k = 1; k < count; ++k) {
    t.EntryCodes[size_t(k)] = chb.integer(k, sales ? List::SalesDeptNo : List::IssueDeptNo);
    t.EntryNames[size_t(k)] = chb.text(k, sales ? List::SalesDeptName : List::IssueDeptName, 16);
  }
  t.EntryCodes[size_t(count)] = sales ? 111 : 121;
  t.EntryNames[size_t(count)] = sales ? QStringLiteral("全部销售") : QStringLiteral("其他领用");
}

void ItemPlaces::indexPlaces() { byCode = CodeIndex(1, int(codes.size()), codesOfPlaces(*this)); }

int ItemPlaces::placeOf(const CodeKey& code, int from) const {
  const std::span<const int> places = byCode.positionsOf(code, codesOfPlaces(*this));
  if (places.empty()) return 0;
  const auto at = std::lower_bound(places.begin(), places.end(), from);
  return at != places.end() ? *at : places.front();
}

void buildDetailOrders(ReportTables& t) {
  const Globals& g = G();
  const int lines = g.StockDocLineCount;
  t.MonthLines = RecordBytes::read(CHD_FILE, lines - 1);
  noteDamagedAmounts<StockDocLineRecord>(t.MonthLines.bytes(), files().path(CHD_FILE));
  resize(t.LineOrderTable, lines - 1);
  for (int k = 1; k < lines; ++k) {
    const int r = t.MonthLines.integer(k, Line::LineRecordNo);
    t.LineOrderTable[size_t(k)] = r >= 0 && r < lines ? r : 0;
  }
  t.LineEntryCount = lines;

  // The items in code order: place j the item that record j links, with its code.
  const int items = std::max(g.StockItemCount, 1);
  auto places = std::make_shared<ItemPlaces>();
  places->recordCount = files().isOpen(CHM_FILE) ? g.StockItemCount : 0;
  std::vector<CodeKey> codeOf(static_cast<size_t>(items));
  std::vector<int> linkOf(static_cast<size_t>(items));
  resize(places->gainLossQty, items - 1);
  resize(places->gainLossAmount, items - 1);
  files().requireOpen(CHM_FILE);  // a file that could not be opened is not read as an empty one
  eachRecord<StockItemRecord>(files().file(CHM_FILE), items - 1, [&](int k, const char* record) {
    codeOf[size_t(k)] = codeAt(record + Item::StockCode);
    linkOf[size_t(k)] = codec::getInt(record + Item::StockOrderLink);
    places->gainLossQty[size_t(k)] = codec::getDouble(record + Item::Type9Qty);
    places->gainLossAmount[size_t(k)] = codec::getDouble(record + Item::Type9Amount);
  });
  resize(places->items, items - 1);
  // A place of no item holds the code of a field never written.
  static const char neverWritten[CodeBytes] = {};
  places->codes.assign(size_t(items), codeAt(neverWritten));
  for (int j = 1; j < items; ++j) {
    if (!inRange(linkOf[size_t(j)], items)) continue;
    places->items[size_t(j)] = linkOf[size_t(j)];
    places->codes[size_t(j)] = codeOf[size_t(linkOf[size_t(j)])];
  }
  places->indexPlaces();
  t.MonthItems = std::move(places);
}

DateOrder dateOrderOf(const RecordFile& file, int count, bool noteDamage) {
  DateOrder d;
  std::vector<int> links(size_t(std::max(count, 0)) + 1);
  std::vector<CodeKey> codeOf(links.size());
  eachRecord<StockDocLineRecord>(
      file, count,
      [&](int k, const char* line) {
        links[size_t(k)] = codec::getInt(line + Line::LineOrder);
        codeOf[size_t(k)] = codeAt(line + Line::StockCode);
      },
      noteDamage);
  eachInDateOrder(links, count, [&](int r) {
    d.records.push_back(r);
    d.codes.push_back(codeOf[size_t(r)]);
  });
  return d;
}

void buildLedgerOrders(ReportTables& t) {
  const Globals& g = G();
  files().requireOpen(CHD_FILE);
  const RecordFile& chd = files().file(CHD_FILE);
  DateOrder d = dateOrderOf(chd, g.StockDocLineCount - 1, true);
  t.LineOrderTable = std::move(d.records);
  t.LineCodeTable = std::move(d.codes);
  t.LineEntryCount = int(t.LineOrderTable.size());

  // The items in code order from the links of the records, links out of range left out.
  const int items = g.StockItemCount;
  std::vector<CodeKey> codeOf(size_t(std::max(items, 1)));
  std::vector<int> linkOf(size_t(std::max(items, 1)));
  files().requireOpen(CHM_FILE);
  eachRecord<StockItemRecord>(
      files().file(CHM_FILE), items - 1,
      [&](int k, const char* record) {
        codeOf[size_t(k)] = codeAt(record + Item::StockCode);
        linkOf[size_t(k)] = codec::getInt(record + Item::StockOrderLink);
      },
      true);
  resize(t.ItemOrderTable, 0);
  resize(t.ItemCodeTable, 0);
  for (int j = 1; j < items; ++j) {
    const int link = linkOf[size_t(j)];
    if (!inRange(link, items)) continue;
    t.ItemOrderTable.push_back(link);
    t.ItemCodeTable.push_back(codeOf[size_t(link)]);
  }
  t.ItemEntryCount = int(t.ItemOrderTable.size());
}

void buildCategorySummary(ReportTables& t) {
  const Globals& g = G();
  const int count = g.StockCategoryCount;
  if (count > 1) {
    t.AllRowFlag = 0;
    t.CategoryRowCount = count;
    for (auto* v : {&t.CategoryName, &t.CategoryFirstCode, &t.CategoryLastCode}) resize(*v, count);
    for (auto* v : {&t.CategoryOpeningEstimated, &t.CategoryOpening, &t.CategoryReceipts, &t.CategoryIssueCost,
                    &t.CategoryIssueSettlement, &t.CategoryDifference, &t.CategoryGainLoss,
                    &t.CategoryEstimatedReceipts, &t.CategoryClosing})
      resize(*v, count);
    const RecordBytes chb = RecordBytes::read(CHB_FILE, count);
    noteDamagedAmounts<StockClassDeptRecord>(chb.bytes(), files().path(CHB_FILE));
    for (int n = 1; n <= count; ++n) {
      const auto i = size_t(n);
      t.CategoryName[i] = chb.text(n, List::StockCategoryName, 16);
      t.CategoryFirstCode[i] = chb.text(n, List::StockCategoryFirstCode, 8);
      t.CategoryLastCode[i] = chb.text(n, List::StockCategoryLastCode, 8);
      t.CategoryOpeningEstimated[i] = chb.amount(n, List::StockCategoryTotal1);
      t.CategoryOpening[i] = chb.amount(n, List::StockCategoryTotal2);
      t.CategoryReceipts[i] = chb.amount(n, List::StockCategoryTotal3);
      t.CategoryIssueCost[i] = chb.amount(n, List::StockCategoryTotal4);
      t.CategoryIssueSettlement[i] = chb.amount(n, List::StockCategoryTotal5);
      t.CategoryGainLoss[i] = chb.amount(n, List::StockCategoryTotal6);
      t.CategoryEstimatedReceipts[i] = chb.amount(n, List::StockCategoryTotal7);
      t.CategoryDifference[i] = t.CategoryIssueSettlement[i] - t.CategoryIssueCost[i];
      t.CategoryClosing[i] = t.CategoryOpening[i] + t.CategoryOpeningEstimated[i] + t.CategoryReceipts[i] -
                             t.CategoryIssueCost[i] + t.CategoryGainLoss[i] + t.CategoryEstimatedReceipts[i];
    }
    // The items that lie in no category's range.
    t.CategoryName[size_t(count)] = QStringLiteral("其 它");
    t.CategoryFirstCode[size_t(count)] = QString(8, QLatin1Char(' '));
    t.CategoryLastCode[size_t(count)].clear();
  } else {
    t.AllRowFlag = -1;
    t.CategoryRowCount = 0;
  }

  // The summary's figures are the sums of the items' own: a damaged amount among the items is named.
  files().requireOpen(CHM_FILE);
  if (files().isOpen(CHM_FILE))
    eachRecord<StockItemRecord>(files().file(CHM_FILE), g.StockItemCount, [](int, const char*) {}, true);
  const RecordBytes r = totalsRow();
  auto a = [&r](int at) { return r.amount(1, at); };
  t.TotalOpening = a(Item::OpeningAmount);
  t.TotalOpeningEstimated = a(Item::OpeningEstimatedAmount);
  t.TotalReceipts = a(Item::Type1Amount) - a(Item::Type2Amount) + a(Item::Type8Amount);
  t.TotalIssueCost = a(Item::Type4Cost) - a(Item::Type5Cost) + a(Item::Type6Cost) - a(Item::Type7Cost);
  t.TotalIssueSettlement =
      a(Item::Type4Settlement) - a(Item::Type5Settlement) + a(Item::Type6Settlement) - a(Item::Type7Settlement);
  t.TotalDifference = t.TotalIssueSettlement - t.TotalIssueCost;
  t.TotalGainLoss = a(Item::Type9Amount);
  t.TotalEstimatedReceipts = a(Item::Type3Amount);
  t.TotalClosing = t.TotalOpening + t.TotalOpeningEstimated + t.TotalReceipts - t.TotalIssueCost +
                   t.TotalGainLoss + t.TotalEstimatedReceipts;
}

void buildMonthSummary(ReportTables& t, bool sales) {
  const Globals& g = G();
  t.AllRowFlag = 0;
  const MonthFigures total = figuresOf(totalsRow(), sales);
  t.TotalMonthSettlement = total.monthSettlement;
  t.TotalMonthCost = total.monthCost;
  t.TotalYearSettlement = total.ytdSettlement + total.monthSettlement;
  t.TotalYearCost = total.ytdCost + total.monthCost;

  const int count = sales ? g.SalesDepartmentCount : g.IssueDepartmentCount;
  if (count < 2) {
    t.AllRowFlag = -1;
    t.EntryCount = 1;
    resizeSummaryRows(t, 1);
    setSummaryRow(t, 1, sales ? QStringLiteral("全部销售") : QStringLiteral("全部领用"), total);
    return;
  }
  t.EntryCount = count;
  resizeSummaryRows(t, count);
  const RecordBytes chb = RecordBytes::read(CHB_FILE, count - 1);
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  for (int k = 1; k < count; ++k) {
    MonthFigures f;
    f.monthSettlement = chb.amount(k, sales ? List::SalesMonthSettlement : List::IssueMonthSettlement);
    f.monthCost = chb.amount(k, sales ? List::SalesMonthCost : List::IssueMonthCost);
    f.ytdSettlement = chb.amount(k, sales ? List::SalesYtdSettlement : List::IssueYtdSettlement);
    f.ytdCost = chb.amount(k, sales ? List::SalesYtdCost : List::IssueYtdCost);
    setSummaryRow(t, k, chb.text(k, sales ? List::SalesDeptName : List::IssueDeptName, 16), f);
    s1 += t.RowMonthSettlement[size_t(k)];
    s2 += t.RowMonthCost[size_t(k)];
    s3 += t.RowYearSettlement[size_t(k)];
    s4 += t.RowYearCost[size_t(k)];
  }
  // What no listed department accounts for.
  const auto last = size_t(count);
  t.EntryNames[last] = sales ? QStringLiteral("其他销售") : QStringLiteral("其他领用");
  t.RowMonthSettlement[last] = t.TotalMonthSettlement - s1;
  t.RowMonthCost[last] = t.TotalMonthCost - s2;
  t.RowYearSettlement[last] = t.TotalYearSettlement - s3;
  t.RowYearCost[last] = t.TotalYearCost - s4;
}

void buildYearSummary(ReportTables& t, bool sales) {
  const Globals& g = G();
  t.TotalMonthSettlement = t.TotalMonthCost = t.TotalYearSettlement = t.TotalYearCost = 0;
  t.EntryCount = std::max(g.InventoryMonth, 0);
  resizeSummaryRows(t, t.EntryCount);
  for (int k = 1; k <= t.EntryCount; ++k) {
    const int r = g.InventoryPeriodIndex - g.InventoryMonth + k;
    if (r < 1) continue;  // before the first inventory month: the row stays empty
    RecordBytes totals;
    if (r == g.InventoryPeriodIndex) {
      totals = totalsRow();
    } else {
      const int stored = readRecord<StockPeriodRecord>(LPFS_FILE, r).StockItemCount;
      const QString path = monthFilePath(QStringLiteral("CHM"), g.InventoryYear, k);
      if (FileSystemObject::FileExists(path)) {
        RecordFile file;
        if (!file.open(path, StockItemRecord::Length)) throw FileError(FileError::Open, path);
        const int count = checkedCount(stored, file, holdsStockItem);  // the totals row's record
        totals = RecordBytes(file.readRange(count, 1), StockItemRecord::Length);
        file.close();
        if (count == 1) deleteIfEmpty(path, StockItemRecord::Length);
      }
    }
    setSummaryRow(t, k, QStringLiteral("     %1").arg(k), figuresOf(totals, sales));
  }
}

}  // namespace stock
