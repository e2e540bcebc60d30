#include "inventory/catalogue.h"

#include <algorithm>
#include <cstring>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/print_confirmation.h"
#include "inventory/inventory_period.h"
#include "inventory/stock_codes.h"
#include "platform/gbk.h"
#include "platform/print_device.h"
#include "store/compaction.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/stock_doc_line_record.h"
#include "store/stock_item_record.h"

namespace stock {

namespace {

using At = StockItemRecord::At;
constexpr int Len = StockItemRecord::Length;
constexpr int FirstAmount = At::OpeningQty;                   // the 36 amounts of the totals row
constexpr int EndAmounts = At::OpeningEstimatedAmount + 8;

QString storedCodeOf(const RecordBytes& chm, int k) { return chm.text(k, At::StockCode, CodeBytes); }
// A record holds an item while its code is not blank; a deleted item's record waits for the compaction.
bool holdsItem(const QByteArray& record) { return !Trim(codec::getText(record, At::StockCode, CodeBytes)).isEmpty(); }

CatalogueRow rowOf(const RecordBytes& chm, int k) {
  CatalogueRow r;
  r.RecordNo = k;
  r.Code = storedCodeOf(chm, k);
  r.Head = QByteArray(chm.record(k), CatalogueRow::HeadBytes);
  return r;
}

// The stored bytes of an item's code, name, spec, unit and plan price into a record or a row's head.
void putFields(QByteArray& b, const ItemFields& f, bool withCode) {
  if (withCode) codec::setText(b, At::StockCode, CodeBytes, storedCode(f.Code));
  codec::setText(b, At::StockName, 18, f.Name);
  codec::setText(b, At::StockSpec, 15, f.Spec);
  codec::setText(b, At::StockUnit, 4, f.Unit);
  codec::setDouble(b, At::PlanPrice, f.PlanPrice);
}

void zeroAmounts(QByteArray& b, int from) { std::memset(b.data() + from, 0, size_t(EndAmounts - from)); }

bool isPermutation(const std::vector<int>& links, int n) {
  std::vector<char> seen(size_t(n) + 1, 0);
  for (int r : links) {
    if (r < 1 || r > n || seen[size_t(r)]) return false;
    seen[size_t(r)] = 1;
  }
  return true;
}

}  // namespace

QString CatalogueRow::name() const { return codec::getText(Head, At::StockName, 18); }
QString CatalogueRow::spec() const { return codec::getText(Head, At::StockSpec, 15); }
QString CatalogueRow::unit() const { return codec::getText(Head, At::StockUnit, 4); }
double CatalogueRow::planPrice() const { return codec::getDouble(Head, At::PlanPrice); }

std::vector<int> codeOrder(const RecordBytes& chm) {
  const int n = chm.count();
  std::vector<QString> codes(size_t(n) + 1);
  std::vector<int> order(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    codes[size_t(k)] = storedCodeOf(chm, k);
    order[size_t(k - 1)] = k;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&codes](int a, int b) { return codeLess(codes[size_t(a)], codes[size_t(b)]); });
  return order;
}

Catalogue Catalogue::load() {
  const int n = std::min(G().StockItemCount - 1, MaxCatalogueItems);
  const RecordBytes chm = RecordBytes::read(CHM_FILE, std::max(n, 0));
  std::vector<int> links(size_t(std::max(n, 0)));
  for (int k = 1; k <= n; ++k) links[size_t(k - 1)] = chm.integer(k, At::StockOrderLink);
  if (!isPermutation(links, n)) links = codeOrder(chm);
  Catalogue c;
  c.rows_.reserve(links.size());
  c.codes_.reserve(n);
  for (int k : links) {
    c.rows_.push_back(rowOf(chm, k));
    c.countCode(c.rows_.back().Code, 1);
  }
  return c;
}

void Catalogue::countCode(const QString& code, int delta) {
  const QString key = Trim(code);
  int& n = codes_[key];
  n += delta;
  if (n <= 0) codes_.remove(key);
}

int Catalogue::positionOf(int recordNo) const {
  for (int i = 0; i < size(); ++i)
    if (rows_[size_t(i)].RecordNo == recordNo) return i;
  return -1;
}

bool Catalogue::hasCode(const QString& code, int skip) const {
  const QString key = Trim(code);
  int n = codes_.value(key);
  if (skip >= 0 && skip < size() && Trim(rows_[size_t(skip)].Code) == key) --n;
  return n > 0;
}

void Catalogue::addItem(const ItemFields& f) {
  Globals& g = G();
  const int k = g.StockItemCount;
  QByteArray r = files().read(CHM_FILE, k);
  putFields(r, f, true);
  zeroAmounts(r, FirstAmount);
  codec::setInt(r, At::StockOrderLink, clamp16(k));
  files().write(CHM_FILE, k, r);
  g.StockItemCount = k + 1;
  storeItemCount(g.StockItemCount);

  CatalogueRow row;
  row.RecordNo = k;
  row.Code = storedCode(f.Code);
  row.Head = r.left(CatalogueRow::HeadBytes);
  rows_.push_back(row);
  countCode(row.Code, 1);
}

void Catalogue::changeItem(int pos, const ItemFields& f, bool withCode) {
  CatalogueRow& row = rows_[size_t(pos)];
  QByteArray r = files().read(CHM_FILE, row.RecordNo);
  putFields(r, f, withCode);
  files().write(CHM_FILE, row.RecordNo, r);
  if (withCode) {
    countCode(row.Code, -1);
    row.Code = storedCode(f.Code);
    countCode(row.Code, 1);
  }
  row.Head = r.left(CatalogueRow::HeadBytes);
}

void Catalogue::deleteItem(int pos) {
  const CatalogueRow& row = rows_[size_t(pos)];
  QByteArray r = files().read(CHM_FILE, row.RecordNo);
  codec::setText(r, At::StockCode, CodeBytes, QString());
  codec::setText(r, At::StockName, 18, QString());
  codec::setText(r, At::StockSpec, 15, QString());
  codec::setText(r, At::StockUnit, 4, QString());
  zeroAmounts(r, At::PlanPrice);
  files().write(CHM_FILE, row.RecordNo, r);
  countCode(row.Code, -1);
  rows_.erase(rows_.begin() + pos);
}

void Catalogue::replaceRows(std::vector<CatalogueRow> rows) {
  rows_ = std::move(rows);
  codes_.clear();
  for (const CatalogueRow& r : rows_) countCode(r.Code, 1);
}

void Catalogue::clear() {
  rows_.clear();
  codes_.clear();
}

bool itemInUse(int recordNo) {
  const QByteArray record = files().read(CHM_FILE, recordNo);
  for (int at : {At::OpeningQty, At::ClosingQty, At::YtdSalesCost, At::YtdIssueCost, At::YtdReceiptQty,
                 At::OpeningEstimatedQty, At::OpeningEstimatedAmount})
    if (codec::getDouble(record, at) != 0) return true;
  const QByteArray code = record.mid(At::StockCode, CodeBytes);
  if (Trim(gbk::decode(code)).isEmpty()) return false;
  using L = StockDocLineRecord::At;
  const RecordBytes chd = RecordBytes::read(CHD_FILE, G().StockDocLineCount - 1);
  for (int k = 1; k <= chd.count(); ++k)
    if (std::memcmp(chd.record(k) + L::StockCode, code.constData(), CodeBytes) == 0) return true;
  return false;
}

void setTotalsRow(RecordBytes& chm, int n) {
  double sums[(EndAmounts - FirstAmount) / 8] = {};
  for (int k = 1; k <= n; ++k)
    for (int at = FirstAmount, i = 0; at < EndAmounts; at += 8, ++i) sums[i] += chm.amount(k, at);
  for (int at = FirstAmount, i = 0; at < EndAmounts; at += 8, ++i) chm.setAmount(n + 1, at, sums[i]);
}

void leaveCatalogue(bool itemsDeleted) {
  Globals& g = G();
  int n = g.StockItemCount - 1;
  RecordBytes chm = RecordBytes::read(CHM_FILE, n + 1);
  if (itemsDeleted) {
    // The kept items in record order, which become records 1 .. m.
    QByteArray kept;
    kept.reserve(chm.bytes().size());
    for (int k = 1; k <= n; ++k)
      if (!Trim(storedCodeOf(chm, k)).isEmpty()) kept.append(chm.record(k), Len);
    const int m = int(kept.size() / Len);
    kept.append(QByteArray(Len, '\0'));  // room for the totals row
    RecordBytes next(kept, Len);
    const std::vector<int> order = codeOrder(RecordBytes(kept.left(qsizetype(m) * Len), Len));
    int copied = 0;
    compactFile(Compaction{
        CHM_FILE, monthFilePath(QStringLiteral("BHM"), g.InventoryYear, g.InventoryMonth), g.StockItemCount,
        holdsItem,
        [&](QByteArray& r) { codec::setInt(r, At::StockOrderLink, clamp16(order[size_t(copied++)])); },
        [](int count) {
          G().StockItemCount = count;
          storeItemCount(count);
        }});
    if (m == 0) return;
    setTotalsRow(next, m);
    files().write(CHM_FILE, m + 1, next.recordBytes(m + 1));
    return;
  }
  if (n <= 0) return;
  const std::vector<int> order = codeOrder(RecordBytes(chm.bytes().left(qsizetype(n) * Len), Len));
  for (int k = 1; k <= n; ++k) chm.setInteger(k, At::StockOrderLink, clamp16(order[size_t(k - 1)]));
  setTotalsRow(chm, n);
  files().file(CHM_FILE).writeRange(1, chm.bytes());
}

namespace {

// The page header: two blank lines, the title and the page number (LoopIndex).
void printPageHeader(PrintDevice& p) {
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  PageFrame::printTitle(p, QStringLiteral("存货目录表"), 12);
  p.tab(60);
  p.print(QStringLiteral("第"));
  p.printNumber(G().LoopIndex);
  p.printLine(QStringLiteral("页"));
}

void printRuleRow(PrintDevice& p) {
  static const QString dash(QChar(0x2500));
  for (int k = 0; k <= 30; ++k) {
    p.setCurrentX(900 + 180 * k);
    if (k < 30)
      p.print(dash);
    else
      p.printLine(dash);
  }
}

// Begins the next page of the catalogue.
void dye(PrintDevice& p) {
  p.newPage();
  ++G().LoopIndex;
  printPageHeader(p);
  printRuleRow(p);
  G().ScratchInt2 = 6;
}

}  // namespace

bool printCatalogue(std::vector<CatalogueRow>& printed) {
  if (!PrintConfirmation(QStringLiteral("目录表"))) return false;
  Globals& g = G();
  const int m = std::min(g.StockItemCount - 1, MaxCatalogueItems);
  RecordBytes chm = RecordBytes::read(CHM_FILE, std::max(m, 0));
  const std::vector<int> order = codeOrder(chm);
  // The code order is stored before anything prints.
  if (m > 0) {
    for (int k = 1; k <= m; ++k) chm.setInteger(k, At::StockOrderLink, clamp16(order[size_t(k - 1)]));
    files().file(CHM_FILE).writeRange(1, chm.bytes());
  }
  printed.clear();
  printed.reserve(order.size());
  for (int k : order)
    if (!Trim(storedCodeOf(chm, k)).isEmpty()) printed.push_back(rowOf(chm, k));

  PrintDevice& p = Printer();
  g.ScratchInt2 = 6;
  g.LoopIndex = 1;
  printPageHeader(p);
  printRuleRow(p);
  const int count = int(printed.size());
  for (int r = 1; r <= count; ++r) {
    const CatalogueRow& row = printed[size_t(r - 1)];
    p.tab(11);
    p.print(LTrim(row.Code));
    p.tab(21);
    p.print(Trim(row.name()));
    p.tab(41);
    p.print(row.spec());
    p.tab(58);
    p.print(row.unit());
    p.tab(64);
    p.printLine(AmountText(row.planPrice(), 9, AmountStyle::Plain));
    printRuleRow(p);
    g.ScratchInt2 += 2;
    if (g.ScratchInt2 > 77 && r + 1 < count) dye(p);
  }
  p.newPage();
  p.endDoc();
  return true;
}

}  // namespace stock
