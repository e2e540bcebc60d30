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
#include "platform/write_journal.h"
#include "store/twin_file.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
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

// A record holds an item while its code is not blank; a deleted item's record waits for the compaction.
bool holdsItem(const char* record) {
  for (int i = 0; i < CodeBytes; ++i)
    if (record[At::StockCode + i] != ' ') return true;
  return false;
}

CatalogueRow rowOf(const RecordBytes& chm, int k) {
  CatalogueRow r;
  r.RecordNo = k;
  std::memcpy(r.Head.data(), chm.record(k), CatalogueRow::HeadBytes);
  return r;
}

std::uint64_t bigEndian(const char* code) {
  std::uint64_t v = 0;
  for (int i = 0; i < CodeBytes; ++i) v = v << 8 | static_cast<unsigned char>(code[i]);
  return v;
}

// The stored bytes of an item's code, name, model/size, unit and plan price into a record or a row's head.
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

QString CatalogueRow::code() const { return gbk::decode(Head.data() + At::StockCode, CodeBytes); }
QString CatalogueRow::name() const { return gbk::decode(Head.data() + At::StockName, 18); }
QString CatalogueRow::spec() const { return gbk::decode(Head.data() + At::StockSpec, 15); }
QString CatalogueRow::unit() const { return gbk::decode(Head.data() + At::StockUnit, 4); }
double CatalogueRow::planPrice() const {
  double v;
  std::memcpy(&v, Head.data() + At::PlanPrice, 8);
  return v;
}

std::vector<int> codeOrder(const RecordBytes& chm, int n, const std::vector<int>& hint) {
  std::vector<CodeKey> keys(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) keys[size_t(k - 1)] = CodeKey::of(chm.record(k) + At::StockCode);
  return codeOrder(keys, hint);
}

std::vector<int> codeOrder(const std::vector<CodeKey>& keys, const std::vector<int>& hint) {
  const int n = int(keys.size());
  // The order kept so far is taken as it stands when it still is the stable code order.
  if (int(hint.size()) == n && isPermutation(hint, n)) {
    bool sorted = true;
    for (int i = 1; i < n && sorted; ++i) {
      const int a = hint[size_t(i - 1)], b = hint[size_t(i)];
      const CodeKey &ka = keys[size_t(a - 1)], &kb = keys[size_t(b - 1)];
      sorted = ka < kb || (!(kb < ka) && a < b);
    }
    if (sorted) return hint;
  }
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[size_t(i)] = i + 1;
  std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a - 1)] < keys[size_t(b - 1)]; });
  return order;
}

Catalogue Catalogue::load() {
  const int n = std::max(std::min(G().StockItemCount - 1, MaxCatalogueItems), 0);
  Catalogue c;
  c.chm_ = RecordBytes::read(CHM_FILE, n);
  noteDamagedAmounts<StockItemRecord>(c.chm_.bytes(), files().path(CHM_FILE));
  c.order_.resize(size_t(n));
  for (int k = 1; k <= n; ++k) c.order_[size_t(k - 1)] = c.chm_.integer(k, At::StockOrderLink);
  if (!isPermutation(c.order_, n)) c.order_ = codeOrder(c.chm_, n);
  return c;
}

CatalogueRow Catalogue::row(int i) const {
  CatalogueRow r;
  r.RecordNo = order_[size_t(i)];
  std::memcpy(r.Head.data(), record(i), CatalogueRow::HeadBytes);
  return r;
}

// Copies bytes into the kept record `recordNo`, adding records up to it as needed.
void Catalogue::storeRecord(int recordNo, const char* bytes, int length) {
  if (recordNo > chm_.count()) {
    QByteArray grown = std::move(chm_.bytes());
    grown.append(QByteArray(qsizetype(recordNo - chm_.count()) * Len, '\0'));
    chm_ = RecordBytes(std::move(grown), Len);
  }
  std::memcpy(chm_.recordToChange(recordNo), bytes, size_t(length));
}

Catalogue::CodeKey Catalogue::keyOf(const char* code) {
  int first = 0, last = CodeBytes;
  while (first < last && code[first] == ' ') ++first;
  while (last > first && code[last - 1] == ' ') --last;
  char aligned[CodeBytes];
  std::memset(aligned, ' ', CodeBytes);
  std::memcpy(aligned + CodeBytes - (last - first), code + first, size_t(last - first));
  return bigEndian(aligned);
}

Catalogue::CodeKey Catalogue::keyOf(const QString& code) { return keyOf(gbk::field(storedCode(code), CodeBytes).constData()); }

void Catalogue::buildIndex() const {
  if (indexed_) return;
  codes_.reserve(order_.size());
  for (int i = 0; i < size(); ++i) ++codes_[keyOf(record(i))];
  indexed_ = true;
}

void Catalogue::countCode(CodeKey key, int delta) const {
  if (!indexed_) return;
  auto it = codes_.try_emplace(key, 0).first;
  it->second += delta;
  if (it->second <= 0) codes_.erase(it);
}

int Catalogue::positionOf(int recordNo) const {
  const auto it = std::find(order_.begin(), order_.end(), recordNo);
  return it == order_.end() ? -1 : int(it - order_.begin());
}

bool Catalogue::hasCode(const QString& code, int skip) const {
  buildIndex();
  const CodeKey key = keyOf(code);
  const auto it = codes_.find(key);
  int n = it == codes_.end() ? 0 : it->second;
  if (skip >= 0 && skip < size() && keyOf(record(skip)) == key) --n;
  return n > 0;
}

int Catalogue::find(const QString& code) const {
  // The slot of `key` in a table of a power of two slots, or the empty slot where it goes.
  const auto slotOf = [this](CodeKey key) -> std::pair<CodeKey, int>& {
    const size_t mask = firsts_.size() - 1;
    size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    while (firsts_[i].second >= 0 && firsts_[i].first != key) i = (i + 1) & mask;
    return firsts_[i];
  };
  if (order_.empty()) return -1;
  if (firsts_.empty()) {
    size_t slotCount = 16;
    while (slotCount < order_.size() * 2) slotCount *= 2;
    firsts_.assign(slotCount, {0, -1});
    for (int i = 0; i < size(); ++i) {
      const CodeKey key = keyOf(record(i));
      auto& slot = slotOf(key);
      if (slot.second < 0) slot = {key, i};
    }
  }
  return slotOf(keyOf(code)).second;
}

void Catalogue::addItem(const ItemFields& f) {
  Globals& g = G();
  const int k = g.StockItemCount;
  QByteArray r = files().read(CHM_FILE, k);
  putFields(r, f, true);
  zeroAmounts(r, FirstAmount);
  codec::setInt(r, At::StockOrderLink, clamp16(k));
  // The item, then the count that makes it part of the month; a failure puts both files back.
  WriteJournal journal;
  files().write(CHM_FILE, k, r);
  storeItemCount(k + 1);
  journal.keep();
  g.StockItemCount = k + 1;

  firsts_.clear();
  storeRecord(k, r.constData(), Len);
  order_.push_back(k);
  countCode(keyOf(record(size() - 1)), 1);
}

void Catalogue::changeItem(int pos, const ItemFields& f, bool withCode) {
  const int k = order_[size_t(pos)];
  QByteArray r = files().read(CHM_FILE, k);
  putFields(r, f, withCode);
  files().write(CHM_FILE, k, r);
  countCode(keyOf(record(pos)), -1);
  storeRecord(k, r.constData(), Len);
  firsts_.clear();
  countCode(keyOf(record(pos)), 1);
}

void Catalogue::deleteItem(int pos) {
  const int k = order_[size_t(pos)];
  QByteArray r = files().read(CHM_FILE, k);
  codec::setText(r, At::StockCode, CodeBytes, QString());
  codec::setText(r, At::StockName, 18, QString());
  codec::setText(r, At::StockSpec, 15, QString());
  codec::setText(r, At::StockUnit, 4, QString());
  zeroAmounts(r, At::PlanPrice);
  files().write(CHM_FILE, k, r);
  countCode(keyOf(record(pos)), -1);
  storeRecord(k, r.constData(), Len);
  order_.erase(order_.begin() + pos);
  firsts_.clear();
}

void Catalogue::replaceRows(std::vector<CatalogueRow> rows) {
  order_.clear();
  order_.reserve(rows.size());
  for (const CatalogueRow& r : rows) {
    storeRecord(r.RecordNo, r.Head.data(), CatalogueRow::HeadBytes);
    order_.push_back(r.RecordNo);
  }
  codes_.clear();
  firsts_.clear();
  indexed_ = false;
}

void Catalogue::clear() {
  replaceRows({});
  chm_ = {};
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
  TotalsRow totals;
  double amounts[TotalsRow::Amounts];
  for (int k = 1; k <= n; ++k) {
    for (int i = 0; i < TotalsRow::Amounts; ++i) amounts[i] = chm.amount(k, FirstAmount + 8 * i);
    totals.add(amounts);
  }
  totals.store(chm, n);
}

static_assert((EndAmounts - FirstAmount) / 8 == TotalsRow::Amounts);

void TotalsRow::store(RecordBytes& chm, int n) const {
  for (int at = FirstAmount, i = 0; at < EndAmounts; at += 8, ++i) chm.setAmount(n + 1, at, sums_[i]);
}

void leaveCatalogue(bool itemsDeleted) {
  Globals& g = G();
  const int n = std::max(g.StockItemCount - 1, 0);
  RecordBytes chm = RecordBytes::read(CHM_FILE, n);
  // The items that stay, renumbered from 1 in record order, and the order links kept so far.
  std::vector<int> newNumber(size_t(n) + 1, 0);
  int m = 0;
  for (int k = 1; k <= n; ++k)
    if (!itemsDeleted || holdsItem(chm.record(k))) newNumber[size_t(k)] = ++m;
  std::vector<int> kept;
  kept.reserve(size_t(m));
  for (int k = 1; k <= n; ++k) {
    const int link = chm.integer(k, At::StockOrderLink);
    if (link >= 1 && link <= n && newNumber[size_t(link)] > 0) kept.push_back(newNumber[size_t(link)]);
  }
  QByteArray out;
  if (m == n) {
    out = std::move(chm.bytes());
  } else {
    out.reserve(qsizetype(m + 1) * Len);
    for (int k = 1; k <= n; ++k)
      if (newNumber[size_t(k)] > 0) out.append(chm.record(k), Len);
  }
  out.append(files().read(CHM_FILE, n + 1).left(Len));  // the totals row's record
  RecordBytes next(std::move(out), Len);
  const std::vector<int> order = codeOrder(next, m, kept);
  for (int k = 1; k <= m; ++k) next.setInteger(k, At::StockOrderLink, clamp16(order[size_t(k - 1)]));
  if (m > 0) setTotalsRow(next, m);
  if (m == n) {
    // Nothing to drop: the records are rewritten in place.
    if (m > 0) files().file(CHM_FILE).writeRange(1, next.bytes());
    return;
  }
  // The compacted file replaces CHM through its temporary file BHM in one step; then the count follows.
  if (m == 0) next.bytes().clear();
  WriteJournal journal;
  replaceOpenFile(CHM_FILE, next.bytes(), monthFilePath(QStringLiteral("BHM"), g.InventoryYear, g.InventoryMonth));
  storeItemCount(m + 1);
  journal.keep();
  g.StockItemCount = m + 1;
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
  const int m = std::clamp(g.StockItemCount - 1, 0, MaxCatalogueItems);
  RecordBytes chm = RecordBytes::read(CHM_FILE, m);
  std::vector<int> links(static_cast<size_t>(m));
  for (int k = 1; k <= m; ++k) links[size_t(k - 1)] = chm.integer(k, At::StockOrderLink);
  const std::vector<int> order = codeOrder(chm, m, links);
  // The code order is stored before anything prints.
  if (m > 0) {
    for (int k = 1; k <= m; ++k) chm.setInteger(k, At::StockOrderLink, clamp16(order[size_t(k - 1)]));
    files().file(CHM_FILE).writeRange(1, chm.bytes());
  }
  printed.clear();
  printed.reserve(order.size());
  for (int k : order)
    if (holdsItem(chm.record(k))) printed.push_back(rowOf(chm, k));

  PrintDevice& p = Printer();
  g.ScratchInt2 = 6;
  g.LoopIndex = 1;
  printPageHeader(p);
  printRuleRow(p);
  const int count = int(printed.size());
  for (int r = 1; r <= count; ++r) {
    const CatalogueRow& row = printed[size_t(r - 1)];
    p.tab(11);
    p.print(LTrim(row.code()));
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
    // 36 items a page, a last one staying with them; fewer where the next item would pass the foot of the
    // printer's printable area.
    if (r < count && ((g.ScratchInt2 > 77 && r + 1 < count) || p.currentY() + 2 * p.lineHeight() > p.pageFoot()))
      dye(p);
  }
  p.newPage();
  p.endDoc();
  return true;
}

}  // namespace stock
