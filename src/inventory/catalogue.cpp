#include "inventory/catalogue.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "inventory/inventory_period.h"
#include "inventory/stock_codes.h"
#include "platform/gbk.h"
#include "platform/write_journal.h"
#include "store/twin_file.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/record_bytes.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"

namespace stock {

namespace {

using At = StockItemRecord::At;
constexpr int Len = StockItemRecord::Length;
constexpr int FirstAmount = At::OpeningQty;                   // the 36 amounts of the totals row
constexpr int EndAmounts = At::OpeningEstimatedAmount + 8;

// The stored bytes of an item's code, name, model/size, unit and plan price into a record or a row's head.
void putFields(QByteArray& b, const ItemFields& f, bool withCode) {
  if (withCode) codec::setText(b, At::StockCode, CodeBytes, storedCode(f.Code));
  codec::setText(b, At::StockName, 18, f.Name);
  codec::setText(b, At::StockSpec, 15, f.Spec);
  codec::setText(b, At::StockUnit, 4, f.Unit);
  codec::setDouble(b, At::PlanPrice, f.PlanPrice);
}

void zeroAmounts(QByteArray& b, int from) { std::memset(b.data() + from, 0, size_t(EndAmounts - from)); }

// Writes an item's record in place, whole or not at all: a write that fails leaves the item as it was.
void writeItem(int k, const QByteArray& record) {
  WriteJournal journal;
  files().write(CHM_FILE, k, record);
  journal.keep();
}

// A typed code as the key of the code it is stored as.
CodeKey typedCode(const QString& typed) { return CodeKey::of(Trim(fitCode(typed))); }

bool isPermutation(const std::vector<int>& links, int n) {
  std::vector<char> seen(size_t(n) + 1, 0);
  for (int r : links) {
    if (r < 1 || r > n || seen[size_t(r)]) return false;
    seen[size_t(r)] = 1;
  }
  return true;
}

// Stores `order` (the record at each position of the code order) into the order links of records 1 .. n,
// whose links read `links`, and, when given, `totals` into the totals row's record n + 1. Only the records
// from the first to the last whose bytes change are written, in one write, all or nothing; nothing when none
// changes.
void storeOrderAndTotals(int n, const std::vector<int>& links, const std::vector<int>& order, const TotalsRow* totals) {
  RecordFile& f = files().file(CHM_FILE);
  int first = n + 2, last = 0;
  for (int k = 1; k <= n; ++k)
    if (clamp16(links[size_t(k - 1)]) != clamp16(order[size_t(k - 1)])) {
      first = std::min(first, k);
      last = k;
    }
  if (totals) {
    QByteArray totalsRecord = f.readRange(n + 1, 1);
    if (totals->store(totalsRecord.data())) {
      first = std::min(first, n + 1);
      last = n + 1;
    }
  }
  if (last < first) return;
  RecordBytes span(f.readRange(first, last - first + 1), Len);
  for (int k = first; k <= std::min(last, n); ++k)
    span.setInteger(k - first + 1, At::StockOrderLink, clamp16(order[size_t(k - 1)]));
  if (totals && last == n + 1) totals->store(span.recordToChange(span.count()));
  // The totals row may lie past the file's end: a write cut short there leaves no link changed.
  WriteJournal journal;
  f.writeRange(first, span.bytes());
  journal.keep();
}

}  // namespace

QString CatalogueRow::code() const { return gbk::decode(Head.data() + At::StockCode, CodeBytes); }
QString CatalogueRow::name() const { return gbk::decode(Head.data() + At::StockName, 18); }
QString CatalogueRow::spec() const { return gbk::decode(Head.data() + At::StockSpec, 15); }
QString CatalogueRow::unit() const { return gbk::decode(Head.data() + At::StockUnit, 4); }
double CatalogueRow::planPrice() const {
  double v;
  std::memcpy(&v, Head.data() + At::PlanPrice, 8);
  return v;
}

Catalogue Catalogue::load(bool* itemsBlanked) {
  const int n = std::clamp(G().StockItemCount - 1, 0, MaxCatalogueItems);
  Catalogue c;
  c.codes_.resize(size_t(n));
  std::vector<int> links(static_cast<size_t>(n));
  bool blanked = false;
  eachRecord<StockItemRecord>(
      files().file(CHM_FILE), n,
      [&](int k, const char* record) {
        c.codes_[size_t(k - 1)] = stock::codeAt(record + At::StockCode);
        links[size_t(k - 1)] = codec::getInt(record + At::StockOrderLink);
        blanked = blanked || !holdsStockItem(record);
      },
      true);
  if (itemsBlanked) *itemsBlanked = blanked;
  c.order_ = isPermutation(links, n) ? links : codeOrder(c.codes_);
  return c;
}

CatalogueRow Catalogue::row(int i) const {
  CatalogueRow r;
  r.RecordNo = order_[size_t(i)];
  const QByteArray record = files().file(CHM_FILE).readRange(r.RecordNo, 1);
  std::memcpy(r.Head.data(), record.constData(), CatalogueRow::HeadBytes);
  return r;
}

const CodeKey& Catalogue::codeAt(int i) const { return codes_[size_t(order_[size_t(i)] - 1)]; }

void Catalogue::storeCode(int recordNo, const char* code) {
  if (recordNo > int(codes_.size())) codes_.resize(size_t(recordNo));
  codes_[size_t(recordNo - 1)] = stock::codeAt(code);
  byCode_.reset();
}

int Catalogue::positionOf(int recordNo) const {
  const auto it = std::find(order_.begin(), order_.end(), recordNo);
  return it == order_.end() ? -1 : int(it - order_.begin());
}

bool Catalogue::hasCode(const QString& code, int skip) const {
  const CodeKey key = typedCode(code);
  for (int i = 0; i < size(); ++i)
    if (i != skip && codeAt(i) == key) return true;
  return false;
}

int Catalogue::find(const QString& code) const {
  auto codeOfPosition = [this](int i) -> const CodeKey& { return codeAt(i); };
  if (!byCode_) byCode_.emplace(0, size(), codeOfPosition);
  const std::span<const int> positions = byCode_->positionsOf(typedCode(code), codeOfPosition);
  return positions.empty() ? -1 : positions.front();
}

void Catalogue::addItem(const ItemFields& f) {
  Globals& g = G();
  const int k = g.StockItemCount;
  // Record k holds the totals row of the items before: the item takes its place and the row moves on by one,
  // its sums unchanged (the new item holds no amounts).
  const QByteArray totalsRecord = files().read(CHM_FILE, k);
  TotalsRow totals;
  totals.addRecord(totalsRecord.constData());
  QByteArray r = totalsRecord;
  putFields(r, f, true);
  zeroAmounts(r, FirstAmount);
  codec::setInt(r, At::StockOrderLink, clamp16(k));
  std::vector<CodeKey> codes = codes_;
  codes.resize(size_t(k));
  codes[size_t(k - 1)] = stock::codeAt(r.constData() + At::StockCode);
  // The item, the count that makes it part of the month, the order links in code order and the totals row after
  // it, as one: a failure or a kill puts every file back.
  WriteJournal journal;
  files().write(CHM_FILE, k, r);
  storeItemCount(k + 1);
  std::vector<int> links(static_cast<size_t>(k));
  eachRecord<StockItemRecord>(files().file(CHM_FILE), k, [&links](int i, const char* record) {
    links[size_t(i - 1)] = codec::getInt(record + At::StockOrderLink);
  });
  storeOrderAndTotals(k, links, codeOrder(codes), k > 1 ? &totals : nullptr);
  journal.keep();
  g.StockItemCount = k + 1;

  order_.push_back(k);
  storeCode(k, r.constData() + At::StockCode);
}

void Catalogue::changeItem(int pos, const ItemFields& f, bool withCode) {
  const int k = order_[size_t(pos)];
  QByteArray r = files().read(CHM_FILE, k);
  putFields(r, f, withCode);
  writeItem(k, r);
  storeCode(k, r.constData() + At::StockCode);
}

void Catalogue::deleteItem(int pos) {
  const int k = order_[size_t(pos)];
  QByteArray r = files().read(CHM_FILE, k);
  codec::setText(r, At::StockCode, CodeBytes, QString());
  codec::setText(r, At::StockName, 18, QString());
  codec::setText(r, At::StockSpec, 15, QString());
  codec::setText(r, At::StockUnit, 4, QString());
  zeroAmounts(r, At::PlanPrice);
  writeItem(k, r);
  order_.erase(order_.begin() + pos);
  storeCode(k, r.constData() + At::StockCode);
}

void Catalogue::replaceRows(const std::vector<CatalogueRow>& rows) {
  order_.clear();
  order_.reserve(rows.size());
  for (const CatalogueRow& r : rows) {
    order_.push_back(r.RecordNo);
    storeCode(r.RecordNo, r.Head.data() + At::StockCode);
  }
}

void Catalogue::clear() { *this = Catalogue(); }  // its memory given back too

bool itemInUse(int recordNo) {
  const QByteArray record = files().read(CHM_FILE, recordNo);
  for (int at : {At::OpeningQty, At::ClosingQty, At::YtdSalesCost, At::YtdIssueCost, At::YtdReceiptQty,
                 At::OpeningEstimatedQty, At::OpeningEstimatedAmount})
    if (codec::getDouble(record, at) != 0) return true;
  const QByteArray code = record.mid(At::StockCode, CodeBytes);
  if (!holdsStockCode(code.constData())) return false;
  using L = StockDocLineRecord::At;
  bool named = false;
  RecordBytes::readInBlocks(CHD_FILE, G().StockDocLineCount - 1, [&](const RecordBytes& lines, int) {
    for (int k = 1; k <= lines.count() && !named; ++k)
      named = std::memcmp(lines.record(k) + L::StockCode, code.constData(), CodeBytes) == 0;
  });
  return named;
}

void TotalsRow::add(const double* amounts) {
  for (int i = 0; i < Amounts; ++i) sums_[size_t(i)] += amounts[i];
}

void TotalsRow::addRecord(const char* record) {
  for (int i = 0; i < Amounts; ++i) sums_[size_t(i)] += codec::getDouble(record + FirstAmount + 8 * i);
}

static_assert((EndAmounts - FirstAmount) / 8 == TotalsRow::Amounts);

bool TotalsRow::store(char* record) const {
  const bool changed = std::memcmp(record + FirstAmount, sums_.data(), sizeof sums_) != 0;
  std::memcpy(record + FirstAmount, sums_.data(), sizeof sums_);
  return changed;
}

void leaveCatalogue(bool itemsDeleted) {
  Globals& g = G();
  const int n = std::max(g.StockItemCount - 1, 0);
  if (n == 0) return;
  // One pass over the items: their links, and the codes and totals of those that stay (after deletions, those
  // with a code, whose records are kept in record order).
  std::vector<int> links(static_cast<size_t>(n));
  std::vector<CodeKey> codes;
  codes.reserve(size_t(n));
  TotalsRow totals;
  QByteArray kept;
  if (itemsDeleted) kept.reserve(qsizetype(n) * Len);  // the records that stay and the totals row, in one block
  eachRecord<StockItemRecord>(files().file(CHM_FILE), n, [&](int k, const char* record) {
    links[size_t(k - 1)] = codec::getInt(record + At::StockOrderLink);
    if (itemsDeleted && !holdsStockItem(record)) return;
    codes.push_back(stock::codeAt(record + At::StockCode));
    totals.addRecord(record);
    if (itemsDeleted) kept.append(record, Len);
  });
  const int m = int(codes.size());
  const std::vector<int> order = codeOrder(codes);
  if (m == n) {
    // Every record stays where it is: only the links and the totals row that change are written.
    storeOrderAndTotals(n, links, order, &totals);
    return;
  }
  // The items that stay move up in record order, the totals row's record after them.
  RecordBytes next(std::move(kept), Len);
  for (int k = 1; k <= m; ++k) next.setInteger(k, At::StockOrderLink, clamp16(order[size_t(k - 1)]));
  if (m > 0) {
    QByteArray totalsRecord = files().file(CHM_FILE).readRange(n + 1, 1);
    totals.store(totalsRecord.data());
    next.bytes().append(totalsRecord);
  }
  // The compacted file replaces CHM through its temporary file BHM in one step; then the count follows.
  WriteJournal journal;
  replaceOpenFile(CHM_FILE, next.bytes(), monthFilePath(QStringLiteral("BHM"), g.InventoryYear, g.InventoryMonth));
  storeItemCount(m + 1);
  journal.keep();
  g.StockItemCount = m + 1;
}

std::vector<CatalogueRow> storeCodeOrder() {
  const int m = std::clamp(G().StockItemCount - 1, 0, MaxCatalogueItems);
  // One pass over the catalogue, keeping of each record what a row shows (a record number 0 for no item).
  std::vector<CodeKey> codes(static_cast<size_t>(m));
  std::vector<int> links(static_cast<size_t>(m));
  std::vector<CatalogueRow> heads(static_cast<size_t>(m));
  files().requireOpen(CHM_FILE);
  eachRecord<StockItemRecord>(files().file(CHM_FILE), m, [&](int k, const char* r) {
    codes[size_t(k - 1)] = stock::codeAt(r + At::StockCode);
    links[size_t(k - 1)] = codec::getInt(r + At::StockOrderLink);
    if (!holdsStockItem(r)) return;
    CatalogueRow& row = heads[size_t(k - 1)];
    row.RecordNo = k;
    std::memcpy(row.Head.data(), r, CatalogueRow::HeadBytes);
  });
  const std::vector<int> order = codeOrder(codes);
  storeOrderAndTotals(m, links, order, nullptr);
  std::vector<CatalogueRow> rows;
  rows.reserve(order.size());
  for (int k : order)
    if (heads[size_t(k - 1)].RecordNo != 0) rows.push_back(heads[size_t(k - 1)]);
  return rows;
}

}  // namespace stock
