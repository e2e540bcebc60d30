#include "inventory/report_tables.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

namespace stock {

namespace {

using Item = StockItemRecord::At;
using Line = StockDocLineRecord::At;
using List = StockClassDeptRecord::At;

template <class T>
void resize(std::vector<T>& v, int rows) {
  v.assign(size_t(std::max(rows, 0)) + 1, T());
}

// The same for a table whose entries 1 .. rows are all written next: nothing is cleared first.
template <class T>
void resizeForOverwrite(std::vector<T>& v, int rows) {
  v.resize(size_t(std::max(rows, 0)) + 1);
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

}  // namespace

ItemRecords ItemRecords::ofMonth(int count) {
  files().requireOpen(CHM_FILE);  // a file that could not be opened is not read as an empty one
  ItemRecords r;
  if (count <= 0 || !files().isOpen(CHM_FILE)) return r;
  r.state_ = std::make_shared<State>();
  State& s = *r.state_;
  s.count = count;
  s.length = files().file(CHM_FILE).recordLength();
  s.runRead.assign(size_t((count - 1) / Run + 1), 0);
  s.bytes = QByteArray(qsizetype(count) * s.length, Qt::Uninitialized);
  return r;
}

void ItemRecords::readRun(int run) const {
  State& s = *state_;
  if (++s.runsRead > FewRuns) return readAll();
  const int first = run * Run + 1, n = std::min(Run, s.count - run * Run);
  const QByteArray part = files().file(CHM_FILE).readRange(first, n);
  std::memcpy(s.bytes.data() + qsizetype(first - 1) * s.length, part.constData(), size_t(part.size()));
  s.runRead[size_t(run)] = 1;
}

void ItemRecords::readAll() const {
  State& s = *state_;
  QByteArray whole = files().file(CHM_FILE).readRange(1, s.count);
  if (s.runsRead == 0)
    s.bytes = std::move(whole);
  else  // into the same bytes, so that the records handed out stay put
    std::memcpy(s.bytes.data(), whole.constData(), size_t(whole.size()));
  s.whole = true;
}

int itemsInCodeOrder(const char* chm, int items, bool keepPlaces, std::vector<int>& itemOrder,
                     std::vector<StoredCode>& itemCodes) {
  resizeForOverwrite(itemOrder, items - 1);
  resizeForOverwrite(itemCodes, items - 1);
  auto item = [chm](int k) { return chm + qsizetype(k - 1) * StockItemRecord::Length; };
  int* order = itemOrder.data();
  StoredCode* codes = itemCodes.data();
  // One pass in file order takes each record's code and link (a record's code lies beside the link of the
  // record before); the codes are then looked up in that small table instead of all over the file. The
  // records are a few hundred bytes apart: each is asked for well ahead of its turn.
  const auto codeOf = std::make_unique_for_overwrite<StoredCode[]>(size_t(std::max(items, 1)));
  constexpr int Ahead = 32;
  auto take = [&](int k) {
    std::memcpy(codeOf[size_t(k)].data(), item(k) + Item::StockCode, sizeof(StoredCode));
    order[k] = codec::getInt(item(k) + Item::StockOrderLink);
  };
  // Each record asks for the one Ahead places on, but for the last few.
  const int ahead = std::max(items - Ahead, 1);
  int k = 1;
#pragma GCC unroll 4  // a few instructions a record: the loop's own count and jump weigh
  for (; k < ahead; ++k) {
    __builtin_prefetch(item(k + Ahead) + Item::StockOrderLink);
    take(k);
  }
  for (; k < items; ++k) take(k);
  if (keepPlaces) {
    // A link in range leaves its entry as read.
#pragma GCC unroll 4
    for (int j = 1; j < items; ++j) {
      const int link = order[j];
      if (inRange(link, items)) {
        codes[j] = codeOf[size_t(link)];
      } else {
        order[j] = 0;
        codes[j] = StoredCode();
      }
    }
    return items;
  }
  // Without places, the entries in range close up.
  int n = 1;
  for (int j = 1; j < items; ++j) {
    const int link = order[j];
    if (inRange(link, items)) {
      order[n] = link;
      codes[n] = codeOf[size_t(link)];
      ++n;
    }
  }
  // The codes past the last entry stay empty (the order table keeps the links read there).
  std::fill(codes + n, codes + std::max(items, 1), StoredCode());
  return n;
}

QString codeText(const StoredCode& code) { return gbk::decode(code.data(), int(code.size())); }

QString trimmedCodeText(const StoredCode& code) {
  int first = 0, last = int(code.size());
  while (first < last && code[size_t(first)] == ' ') ++first;
  while (last > first && code[size_t(last - 1)] == ' ') --last;
  return gbk::decode(code.data() + first, last - first);
}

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

void buildDetailOrders(ReportTables& t) {
  const Globals& g = G();
  // The items are read and taken in code order by the lists themselves, as far as they need them.
  t.MonthItems = ItemRecords::ofMonth(g.StockItemCount);
  const int lines = g.StockDocLineCount;
  t.MonthLines = RecordBytes::read(CHD_FILE, lines - 1);
  noteDamagedAmounts<StockDocLineRecord>(t.MonthLines.bytes(), files().path(CHD_FILE));
  const FixedRecords<StockDocLineRecord> line(t.MonthLines);
  resizeForOverwrite(t.LineOrderTable, lines - 1);
  resizeForOverwrite(t.LineTypeTable, lines - 1);
  resize(t.LineCodeTable, 0);
  int* order = t.LineOrderTable.data();
  unsigned char* types = t.LineTypeTable.data();
#pragma GCC unroll 4
  for (int k = 1; k < lines; ++k) {
    // (as unsigned, a number below 0 is out of range too; 0 stays 0)
    const auto r = unsigned(codec::getInt(line[k] + Line::LineRecordNo));
    order[k] = r < unsigned(lines) ? int(r) : 0;
    const auto type = unsigned(codec::getInt(line[k] + Line::DocType));
    types[k] = (unsigned char)(type <= 11 ? type : 0);
  }
  t.LineEntryCount = lines;
}

void fillDateOrder(const RecordBytes& chd, std::vector<int>& order, int& entryCount) {
  const int lines = chd.count() + 1;
  resizeForOverwrite(order, lines - 1);
  int* o = order.data();
  int n = 1;
  eachLineInDateOrder(chd, [&](int r) { o[n++] = r; });
  std::fill(o + n, o + lines, 0);
  entryCount = n;
}

void buildLedgerOrders(ReportTables& t) {
  t.MonthLines = RecordBytes::read(CHD_FILE, G().StockDocLineCount - 1);
  fillDateOrder(t.MonthLines, t.LineOrderTable, t.LineEntryCount);
  resize(t.LineCodeTable, 0);
  const RecordBytes chm = RecordBytes::read(CHM_FILE, G().StockItemCount - 1);
  noteDamagedAmounts<StockDocLineRecord>(t.MonthLines.bytes(), files().path(CHD_FILE));
  noteDamagedAmounts<StockItemRecord>(chm.bytes(), files().path(CHM_FILE));
  t.ItemEntryCount =
      itemsInCodeOrder(chm.bytes().constData(), G().StockItemCount, false, t.ItemOrderTable, t.ItemCodeTable);
}

void gatherLineCodes(ReportTables& t) {
  const int n = std::max(std::min(t.LineEntryCount, int(t.LineOrderTable.size())), 1);
  if (t.LineCodeTable.size() == size_t(n)) return;
  resizeForOverwrite(t.LineCodeTable, n - 1);
  // Each line asked for a few lines early: in date order the lines lie all over the month. A line no
  // longer held (after the exit) has an empty code.
  const FixedRecords<StockDocLineRecord> line(t.MonthLines);
  const auto lines = unsigned(t.MonthLines.count());
  const int* o = t.LineOrderTable.data();
  StoredCode* c = t.LineCodeTable.data();
  constexpr int Ahead = 16;
  auto held = [&](int k) { return unsigned(o[k] - 1) < lines; };
  auto take = [&](int k) {
    if (held(k))
      std::memcpy(c[k].data(), line[o[k]] + Line::StockCode, sizeof(StoredCode));
    else
      c[k] = StoredCode();
  };
  const int ahead = std::max(n - Ahead, 1);
  int k = 1;
#pragma GCC unroll 4
  for (; k < ahead; ++k) {
    if (held(k + Ahead)) __builtin_prefetch(line[o[k + Ahead]] + Line::StockCode);
    take(k);
  }
  for (; k < n; ++k) take(k);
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

void clearCategorySummary(ReportTables& t) {
  t.TotalOpening = t.TotalOpeningEstimated = t.TotalReceipts = t.TotalIssueCost = t.TotalIssueSettlement = 0;
  t.TotalDifference = t.TotalGainLoss = t.TotalEstimatedReceipts = t.TotalClosing = 0;
  for (auto* v : {&t.CategoryName, &t.CategoryFirstCode, &t.CategoryLastCode}) resize(*v, 0);
  for (auto* v : {&t.CategoryOpeningEstimated, &t.CategoryOpening, &t.CategoryReceipts, &t.CategoryIssueCost,
                  &t.CategoryIssueSettlement, &t.CategoryDifference, &t.CategoryGainLoss,
                  &t.CategoryEstimatedReceipts, &t.CategoryClosing})
    resize(*v, 0);
  t.CategoryRowCount = 0;
}

void clearSalesIssueSummary(ReportTables& t) {
  resizeSummaryRows(t, 0);
  t.TotalMonthSettlement = t.TotalMonthCost = t.TotalYearSettlement = t.TotalYearCost = 0;
  t.EntryCount = 0;
}

void clearChooser(ReportTables& t) {
  t.MonthItems = ItemRecords();
  t.MonthLines = RecordBytes();
  resize(t.EntryCodes, 0);
  resize(t.EntryNames, 0);
  t.EntryCount = 0;
}

}  // namespace stock
