#include "inventory/stock_documents.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string_view>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "inventory/inventory_period.h"
#include "inventory/stock_codes.h"
#include "platform/gbk.h"
#include "platform/write_journal.h"
#include "store/compaction.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"
#include "store/twin_file.h"

namespace stock {

namespace {

using At = StockDocLineRecord::At;
constexpr int Len = StockDocLineRecord::Length;

QString numberOf(const RecordBytes& chd, int k) { return chd.text(k, At::DocNumber, DocNumberBytes); }

// A line of a document: one that a deletion or a change blanked has no item.
bool holdsLine(const char* record) { return holdsStockCode(record + At::StockCode); }

// The header and line fields that a save writes into a record.
void putLine(QByteArray& r, const DocHeader& h, const DocLine& l) {
  codec::setInt(r, At::DocType, clamp16(h.Type));
  codec::setInt(r, At::DocMonth, clamp16(h.Month));
  codec::setInt(r, At::DocDay, clamp16(h.Day));
  codec::setText(r, At::DocNumber, DocNumberBytes, h.Number);
  codec::setText(r, At::Handler, 8, h.Handler);
  codec::setInt(r, At::DeptNo, clamp16(h.DeptNo));
  codec::setText(r, At::StockCode, CodeBytes, l.Code);
  codec::setDouble(r, At::UnitPrice, l.Price);
  codec::setDouble(r, At::Quantity, l.Qty);
  codec::setDouble(r, At::OtherAmount, l.Other);
  codec::setDouble(r, At::TaxOrDifference, l.Tax);
  codec::setText(r, At::Remark, 16, h.Remark);
}

// A change of stored lines in one step: the month's lines (and whatever the file holds past them) read,
// `change(record)` given each line's bytes by record number (1 .. the month's lines; others are not lines of
// the month), and CHD written anew through its twin BHD, so that a kill leaves the old lines or the new.
void changeLines(const std::function<void(const std::function<char*(int)>&)>& change) {
  const Globals& g = G();
  const int n = std::max(g.StockDocLineCount - 1, 0);
  RecordBytes chd = RecordBytes::read(CHD_FILE, std::max(n, files().file(CHD_FILE).recordsBegun()));
  change([&chd, n](int k) -> char* { return k >= 1 && k <= n ? chd.recordToChange(k) : nullptr; });
  replaceOpenFile(CHD_FILE, chd.bytes(), monthFilePath(QStringLiteral("BHD"), g.InventoryYear, g.InventoryMonth));
}

}  // namespace

const QStringList& documentTypeNames() {
  static const QStringList names = {
      QStringLiteral("采购收货单"), QStringLiteral("采购退货单"), QStringLiteral("估价入库单"),
      QStringLiteral("销售单"),     QStringLiteral("销售退货单"), QStringLiteral("领料单"),
      QStringLiteral("退料单"),     QStringLiteral("产品入库单"), QStringLiteral("盘点调整单"),
      QStringLiteral("期末盘存单"), QStringLiteral("初始化入库单")};
  return names;
}

bool hasDepartments(int type) {
  if (type == 4 || type == 5) return G().SalesDepartmentCount > 1;
  if (type == 6 || type == 7) return G().IssueDepartmentCount > 1;
  return false;
}

QString storedDocNumber(const QString& typed) {
  const QString cut = fitText(typed, DocNumberBytes);
  return cut + QString(DocNumberBytes - gbk::byteWidth(cut), QLatin1Char(' '));
}

DocListEntry DocListEntry::of(const QString& number, int firstRecord) {
  DocListEntry e;
  std::memcpy(e.Stored.data(), gbk::field(number, DocNumberBytes).constData(), DocNumberBytes);
  e.FirstRecord = firstRecord;
  return e;
}

QString DocListEntry::number() const { return gbk::decode(Stored.data(), DocNumberBytes); }

std::vector<DocListEntry> loadDocumentList(bool* linesBlanked) {
  const RecordBytes chd = RecordBytes::read(CHD_FILE, std::max(G().StockDocLineCount - 1, 0));
  std::vector<DocListEntry> runs;
  const char* previousStored = nullptr;  // the number of the line before as stored
  std::string_view previous;             // and trimmed
  bool blanked = false;
  for (int k = 1; k <= chd.count(); ++k) {
    blanked = blanked || !holdsLine(chd.record(k));
    const char* stored = chd.record(k) + At::DocNumber;
    if (previousStored && std::memcmp(stored, previousStored, DocNumberBytes) == 0) continue;
    previousStored = stored;
    std::string_view number(stored, DocNumberBytes);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    if (number == previous) continue;
    previous = number;
    DocListEntry e;
    std::memcpy(e.Stored.data(), stored, DocNumberBytes);
    e.FirstRecord = k;
    runs.push_back(e);
  }
  // Sorted by the numbers' texts. Numbers of plain (single-byte) characters compare as their stored bytes do;
  // when another is listed, every number is decoded once and the texts compare.
  const bool allPlain = std::all_of(runs.begin(), runs.end(), [](const DocListEntry& e) {
    return std::all_of(e.Stored.begin(), e.Stored.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  });
  std::vector<QString> texts;
  if (!allPlain)
    for (const DocListEntry& e : runs) texts.push_back(e.number());
  std::vector<size_t> order(runs.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return allPlain ? runs[a].Stored < runs[b].Stored : QString::compare(texts[a], texts[b]) < 0;
  });
  std::vector<DocListEntry> list;
  list.reserve(runs.size());
  for (size_t i : order) list.push_back(runs[i]);
  if (linesBlanked) *linesBlanked = blanked;
  return list;
}

int findDocument(const std::vector<DocListEntry>& list, const QString& number, int skip) {
  const DocListEntry wanted = DocListEntry::of(number, 0);
  for (int i = 0; i < int(list.size()); ++i)
    if (i != skip && list[size_t(i)].Stored == wanted.Stored) return i;
  return -1;
}

double DocLine::goods() const { return RoundToCents(Qty * Price); }
double DocLine::total() const { return goods() + Other + Tax; }

bool DocLine::hasItem() const { return !Trim(Code).isEmpty(); }

QString beyondWhatShows(const std::vector<DocLine>& lines, int count, int k, const DocLine& line) {
  const auto beyond = [limit = ToCents(MostDocumentAmount)](double x) {
    const long long cents = ToCents(x);
    return cents > limit || cents < -limit;
  };
  const QString most = AmountText(MostDocumentAmount);
  if (beyond(line.goods())) return QStringLiteral("本行货款(数量×单价)最大%1，所输入的数未取").arg(most);
  if (beyond(line.goods() + line.Other)) return QStringLiteral("本行货款加费用最大%1，所输入的数未取").arg(most);
  double tax = line.Tax;
  for (int i = 1; i <= count && i < int(lines.size()); ++i)
    if (i != k) tax += lines[size_t(i)].Tax;
  if (beyond(tax)) return QStringLiteral("本单税额合计最大%1，所输入的数未取").arg(most);
  return {};
}

LoadedDocument loadDocument(int firstRecord, const QString& number) {
  const Globals& g = G();
  LoadedDocument d;
  const int last = std::min(g.StockDocLineCount - 1, firstRecord + MaxDocumentLines - 1);
  if (firstRecord < 1 || last < firstRecord) return d;
  const QByteArray bytes = files().file(CHD_FILE).readRange(firstRecord, last - firstRecord + 1);
  const RecordBytes chd(bytes, Len);
  for (int i = 1; i <= chd.count(); ++i) {
    if (numberOf(chd, i) != number) break;
    DocHeader& h = d.Header;
    h.Type = chd.integer(i, At::DocType);
    h.Month = chd.integer(i, At::DocMonth);
    if (h.Month == 0) h.Month = g.InventoryMonth;
    h.Day = chd.integer(i, At::DocDay);
    h.Number = number;
    h.Handler = Trim(chd.text(i, At::Handler, 8));
    h.DeptNo = chd.integer(i, At::DeptNo);
    h.Remark = Trim(chd.text(i, At::Remark, 16));
    DocLine l;
    l.Code = chd.text(i, At::StockCode, CodeBytes);
    l.Qty = chd.amount(i, At::Quantity);
    l.Price = chd.amount(i, At::UnitPrice);
    l.Other = chd.amount(i, At::OtherAmount);
    l.Tax = chd.amount(i, At::TaxOrDifference);
    d.Lines.push_back(l);
    d.RecordNos.push_back(firstRecord + i - 1);
  }
  return d;
}

bool documentLinesFit(int lines) { return G().StockDocLineCount - 1 + lines <= MaxCount - 1; }

int saveNewDocument(const DocHeader& h, const std::vector<DocLine>& lines) {
  Globals& g = G();
  QByteArray run;
  int first = g.StockDocLineCount, k = first;
  for (const DocLine& l : lines) {
    if (!l.hasItem()) continue;
    QByteArray r(Len, '\0');
    putLine(r, h, l);
    codec::setInt(r, At::LineRecordNo, clamp16(k++));
    run += r;
  }
  if (run.isEmpty()) return 0;
  // The lines go after the last one, then the count that makes them part of the month.
  changeMarkedPending([&] {
    files().file(CHD_FILE).writeRange(first, run);
    storeDocLineCount(k);
  });
  g.StockDocLineCount = k;
  return first;
}

bool saveChangedDocument(const DocHeader& h, const std::vector<DocLine>& lines, const std::vector<int>& recordNos) {
  bool blanked = false;
  changeMarkedPending([&] {
    changeLines([&](const std::function<char*(int)>& record) {
      size_t slot = 0;
      for (const DocLine& l : lines) {
        if (!l.hasItem() || slot >= recordNos.size()) continue;
        if (char* r = record(recordNos[slot])) {
          QByteArray b(r, Len);
          putLine(b, h, l);
          std::memcpy(r, b.constData(), Len);
        }
        ++slot;
      }
      blanked = slot < recordNos.size();
      for (; slot < recordNos.size(); ++slot)
        if (char* r = record(recordNos[slot])) blankDocLine(r);
    });
  });
  return blanked;
}

void deleteDocument(const std::vector<int>& recordNos) {
  changeMarkedPending([&] {
    changeLines([&](const std::function<char*(int)>& record) {
      for (int k : recordNos)
        if (char* r = record(k)) blankDocLine(r);
    });
  });
}

void compactDocuments() {
  const Globals& g = G();
  WriteJournal journal;
  compactFile(Compaction{
      CHD_FILE, monthFilePath(QStringLiteral("BHD"), g.InventoryYear, g.InventoryMonth), g.StockDocLineCount,
      [](const QByteArray& r) { return holdsLine(r.constData()); },
      {},
      [](int count) {
        storeDocLineCount(count);
        G().StockDocLineCount = count;
      }});
  journal.keep();
}

}  // namespace stock
