#include "statements/summary_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "common/text_block.h"
#include "platform/gbk.h"
#include "platform/print_device.h"
#include "store/account_record.h"
#include "store/field_index.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/unit_item_record.h"
#include "store/voucher_line_record.h"

namespace summary {

namespace {

constexpr int Level1 = 3;

// A balance split to its side: the debit side when d is 0 or more, else the credit side.
void splitBalance(double d, double& debit, double& credit) {
  if (d >= 0) {
    debit = d;
    credit = 0;
  } else {
    debit = 0;
    credit = -d;
  }
}

// Unit and item codes to numbers, the first number put under a code staying: codes of four digits,
// as units and items are numbered, straight by their value, any other code by hash.
class CodeIndex {
 public:
  explicit CodeIndex(size_t expected) : others_(expected) {}
  // Puts `value` (0 or more) under `code` unless the code is there already; returns the value under it.
  int insert(std::string_view code, int value) {
    const int n = digits(code);
    if (n < 0) return others_.insert(code, value);
    int& v = byDigits_[size_t(n)];
    if (v < 0) v = value, ++size_;
    return v;
  }
  // The value under `code`, -1 when none.
  int find(std::string_view code) const {
    const int n = digits(code);
    return n < 0 ? others_.find(code) : byDigits_[size_t(n)];
  }
  size_t size() const { return size_ + others_.size(); }

 private:
  // The value of a code of four ASCII digits, -1 for any other.
  static int digits(std::string_view code) {
    if (code.size() != 4) return -1;
    uint32_t w;
    std::memcpy(&w, code.data(), 4);
    const uint32_t d = w - 0x30303030u;  // the four digits, when they are digits
    if ((d | (d + 0x06060606u)) & 0xF0F0F0F0u) return -1;  // a byte below '0' or above '9'
    const uint32_t pairs = d * 10 + (d >> 8);  // the first two digits' value in byte 0, the last two's in byte 2
    return int(pairs & 0xFF) * 100 + int(pairs >> 16 & 0xFF);
  }

  std::vector<int> byDigits_ = std::vector<int>(10000, -1);
  FieldIndex others_;
  size_t size_ = 0;
};

void addTotals(SummaryTable& t, const SummaryRow& r) {
  for (size_t k = 0; k < 6; ++k) t.totals[k] += r.amounts[k];
}

using L = VoucherLineRecord::At;

// The amount of a voucher line at `field`: as stored (AsStored), or as codec::getDouble reads it,
// damage (NaN, infinity) as 0. Sums of the amounts as stored are the same to the bit while every
// amount is finite, and stay non-finite once one is not: so the passes over PZ sum them as stored and
// run again reading damage as 0 only when a sum comes out non-finite.
template <bool AsStored>
double lineAmount(const char* field) {
  if constexpr (AsStored) {
    return codec::getStoredDouble(field);
  } else {
    return codec::getDouble(field);
  }
}

// Past the last record of a block of PZ.
const char* endOf(const RecordBytes& pz) {
  return pz.bytes().constData() + qsizetype(pz.count()) * VoucherLineRecord::Length;
}

bool allFinite(const std::vector<ItemSums>& sums) {
  return std::all_of(sums.begin(), sums.end(), [](const ItemSums& s) { return std::isfinite(s.debit + s.credit); });
}

// The month's unit lines summed into `month` by the unit of their code.
template <bool AsStored>
void sumUnitLines(const CodeIndex& unitOf, std::vector<ItemSums>& month) {
  RecordBytes::readInBlocks(PZ_FILE, G().VoucherLineCount - 1, [&](const RecordBytes& pz, int) {
    for (const char *rec = pz.bytes().constData(), *const end = endOf(pz); rec != end; rec += VoucherLineRecord::Length) {
      if (rec[L::SubLedgerKind] != 'x') continue;
      const int unit = unitOf.find({rec + L::SubLedgerCode, 4});
      if (unit < 0) continue;
      month[size_t(unit)].debit += lineAmount<AsStored>(rec + L::Debit);
      month[size_t(unit)].credit += lineAmount<AsStored>(rec + L::Credit);
    }
  });
}

}  // namespace

SummaryTable accountTable(int command, const QString& selectedCode) {
  using At = AccountRecord::At;
  const RecordBytes zh = RecordBytes::read(ZH_FILE, G().AccountCount - 1);
  const FixedRecords<AccountRecord> records(zh);
  SummaryTable t;
  const QString headerCode = selectedCode.left(Level1);
  // Whether the account of a (trimmed) code is a row of the table.
  const auto isRow = [&](const auto& code) {
    switch (command) {
      case AccountTable: return code.size() == Level1;
      case LevelTwoTable: return code.size() == Level1 + 2 && code.left(Level1) == selectedCode;
      case LevelThreeTable: return code.size() == Level1 + 4 && code.left(Level1 + 2) == selectedCode;
      default: return false;
    }
  };
  const auto nameOf = [&](int i) { return Trim(zh.text(i, At::AccountName, 22).left(11)); };
  for (int i = 1; i <= zh.count(); ++i) {
    const char* rec = records[i];
    // The code's bytes without outer blanks (a blank is never part of a double-byte character); when
    // they are ASCII they are its characters, else the code is decoded.
    int from = 0, to = 8;
    while (from < to && rec[At::AccountCode + from] == ' ') ++from;
    while (to > from && rec[At::AccountCode + to - 1] == ' ') --to;
    const char* bytes = rec + At::AccountCode + from;
    const bool ascii = std::all_of(bytes, bytes + (to - from), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QString code;
    bool row, header;
    if (ascii) {
      const QLatin1StringView latin(bytes, to - from);
      row = isRow(latin);
      header = command == LevelThreeTable && latin == headerCode;
      if (row || header) code = latin;
    } else {
      code = Trim(zh.text(i, At::AccountCode, 8));
      row = isRow(code);
      header = command == LevelThreeTable && code == headerCode;
    }
    if (header) {
      t.HeaderAccountCode = code;
      t.HeaderAccountName = nameOf(i);
    }
    if (!row) continue;
    SummaryRow r;
    r.code = code;
    r.name = nameOf(i);
    splitBalance(codec::getDouble(rec + At::OpeningDebit) - codec::getDouble(rec + At::OpeningCredit), r.amounts[0],
                 r.amounts[1]);
    r.amounts[2] = codec::getDouble(rec + At::MonthDebit);
    r.amounts[3] = codec::getDouble(rec + At::MonthCredit);
    splitBalance(codec::getDouble(rec + At::ClosingDebit) - codec::getDouble(rec + At::ClosingCredit), r.amounts[4],
                 r.amounts[5]);
    addTotals(t, r);
    t.rows.push_back(std::move(r));
  }
  return t;
}

SummaryTable unitTable() {
  const Globals& g = G();
  SummaryTable t;
  {
    using At = UnitItemRecord::At;
    t.units = RecordBytes::read(HG_FILE, g.ManagedUnitCount - 1);
    const RecordBytes& hg = t.units;
    t.rows.resize(size_t(hg.count()));
    for (int i = 1; i <= hg.count(); ++i) {
      SummaryRow& r = t.rows[size_t(i - 1)];
      const double opening = hg.amount(i, At::PartyOpeningBalance);
      r.amounts[0] = opening > 0 ? opening : 0;
      r.amounts[1] = opening < 0 ? -opening : 0;
    }
    // A line goes to the first unit of its code.
    CodeIndex firstOfCode(size_t(hg.count()));
    for (int i = 1; i <= hg.count(); ++i) firstOfCode.insert(hg.field(i, At::PartyCode, 4), i - 1);

    std::vector<ItemSums> month(t.rows.size());  // the units' debit and credit, kept close
    sumUnitLines<true>(firstOfCode, month);
    if (!allFinite(month)) {
      month.assign(month.size(), {});
      sumUnitLines<false>(firstOfCode, month);
    }
    for (size_t u = 0; u < t.rows.size(); ++u) {
      t.rows[u].amounts[2] = month[u].debit;
      t.rows[u].amounts[3] = month[u].credit;
    }
  }
  for (SummaryRow& r : t.rows) {
    const double b = r.amounts[0] - r.amounts[1] + r.amounts[2] - r.amounts[3];
    r.amounts[4] = b >= 0 ? b : 0;
    r.amounts[5] = b < 0 ? -b : 0;
    addTotals(t, r);
  }
  return t;
}

QString SummaryTable::code(size_t r) const {
  return units.count() > 0 ? units.text(int(r) + 1, UnitItemRecord::At::PartyCode, 4) : rows[r].code;
}

QString SummaryTable::name(size_t r) const {
  return units.count() > 0 ? units.text(int(r) + 1, UnitItemRecord::At::PartyName, 32) : rows[r].name;
}

namespace {

// The accounts of the month's item lines, by their account field: each trimmed code once in
// ManagedData::lineAccounts, with room for its sums in ManagedData::sums while the room lasts.
class LineAccounts {
 public:
  LineAccounts(ManagedData& d, size_t room)
      : d_(d), codes_(size_t(d.itemCodes)), summed_(codes_ > 0 ? room / codes_ : 0) {}

  // The account of an account field, added when new.
  int of(std::string_view field) {
    int a = byField_.find(field);
    if (a >= 0) return a;
    const QString code = Trim(gbk::decode(field.data(), int(field.size())));
    const auto [known, added] = byCode_.try_emplace(code, int(d_.lineAccounts.size()));
    a = known->second;
    if (added) {
      d_.lineAccounts.push_back(code);
      if (size_t(a) < summed_) d_.sums.resize(d_.sums.size() + codes_);
    }
    return byField_.insert(fields_.emplace_back(field), a);
  }
  // The sums of account a by item code; none when its lines are kept instead.
  ItemSums* sums(int a) const { return size_t(a) < summed_ ? d_.sums.data() + size_t(a) * codes_ : nullptr; }

 private:
  ManagedData& d_;
  const size_t codes_, summed_;
  // The account fields seen, each once (the index keeps its keys here, as the blocks come and go), and
  // the trimmed codes seen (not in a QHash: its string hash leaves the vector registers in a state
  // that slows the plain floating-point code of the pass after it to half speed).
  std::deque<std::string> fields_;
  FieldIndex byField_;
  std::map<QString, int> byCode_;
};

// The item code of a line of PZ (ManagedItem::codeId), -1 when it is no item line or of no item.
int itemOf(const char* rec, const CodeIndex& codeOf) {
  return rec[L::SubLedgerKind] == 'z' ? codeOf.find({rec + L::SubLedgerCode, 4}) : -1;
}

uint64_t accountField(const char* rec) { return codec::getWord(rec + L::AccountCode); }

// From `rec` on, up to `end`, the item lines of account field `field` summed into `sums` by item code;
// returns the next item line of another field, `end` when there is none. The account look-up stays out
// of these loops, which keeps their values in registers.
template <bool AsStored>
const char* sumItemLines(const char* rec, const char* end, const CodeIndex& codeOf, uint64_t field, ItemSums* sums) {
  for (; rec != end; rec += VoucherLineRecord::Length) {
    const int item = itemOf(rec, codeOf);
    if (item < 0) continue;
    if (accountField(rec) != field) return rec;
    sums[item].debit += lineAmount<AsStored>(rec + L::Debit);
    sums[item].credit += lineAmount<AsStored>(rec + L::Credit);
  }
  return rec;
}

// The same for an account without sums: its item lines kept in `lines`.
const char* keepItemLines(const char* rec, const char* end, const CodeIndex& codeOf, uint64_t field, int account,
                          std::vector<ItemLine>& lines) {
  for (; rec != end; rec += VoucherLineRecord::Length) {
    const int item = itemOf(rec, codeOf);
    if (item < 0) continue;
    if (account < 0 || accountField(rec) != field) return rec;
    lines.push_back({account, item, codec::getDouble(rec + L::Debit), codec::getDouble(rec + L::Credit)});
  }
  return rec;
}

// The item lines of PZ summed per account and item code as PZ goes by, in PZ order; lines of one account
// come together, so they are taken run by run.
template <bool AsStored>
void sumItemLines(ManagedData& d, const CodeIndex& codeOf, size_t sumsRoom) {
  LineAccounts lineAccounts(d, sumsRoom);
  uint64_t field = 0;
  int account = -1;  // none yet
  ItemSums* sums = nullptr;
  RecordBytes::readInBlocks(PZ_FILE, G().VoucherLineCount - 1, [&](const RecordBytes& pz, int) {
    const char* rec = pz.bytes().constData();
    const char* const end = endOf(pz);
    for (;;) {
      rec = sums ? sumItemLines<AsStored>(rec, end, codeOf, field, sums)
                 : keepItemLines(rec, end, codeOf, field, account, d.lines);
      if (rec == end) break;
      // rec starts the item lines of another account field.
      field = accountField(rec);
      account = lineAccounts.of({rec + L::AccountCode, 8});
      sums = lineAccounts.sums(account);
    }
  });
}

}  // namespace

ManagedData readManagedData(size_t sumsRoom) {
  const Globals& g = G();
  ManagedData d;
  {
    using At = AccountRecord::At;
    const RecordBytes zh = RecordBytes::read(ZH_FILE, g.AccountCount - 1);
    for (int i = 1; i <= zh.count(); ++i) {
      if (zh.field(i, At::ManagedFlag, 1) != "z") continue;
      d.accounts.push_back({Trim(zh.text(i, At::AccountCode, 8)), Trim(zh.text(i, At::AccountName, 22).left(11))});
    }
  }
  // The item codes, each once: a line goes to the items of its code.
  using At = UnitItemRecord::At;
  d.itemRecords = RecordBytes::read(HG_FILE, g.ManagedItemCount - 1);
  const RecordBytes& hg = d.itemRecords;
  CodeIndex codeOf(size_t(hg.count()));
  d.items.resize(size_t(hg.count()));
  std::string_view lastItemAccountField;  // items of one account come together: its code decoded once
  for (int j = 1; j <= hg.count(); ++j) {
    ManagedItem& it = d.items[size_t(j - 1)];
    it.codeId = codeOf.insert(hg.field(j, At::ItemCode, 4), int(codeOf.size()));
    it.cumulativeDebit = hg.amount(j, At::ItemCumulativeDebit);
    it.cumulativeCredit = hg.amount(j, At::ItemCumulativeCredit);
    const std::string_view accountField = hg.field(j, At::ItemAccountCode, 18);
    if (j == 1 || accountField != lastItemAccountField) {
      d.itemAccounts.push_back(Trim(hg.text(j, At::ItemAccountCode, 18).left(Level1 + 4)));
      lastItemAccountField = accountField;
    }
    it.account = int(d.itemAccounts.size()) - 1;
  }
  d.itemCodes = int(codeOf.size());

  sumItemLines<true>(d, codeOf, sumsRoom);
  if (!allFinite(d.sums)) {
    d.lineAccounts.clear();
    d.sums.clear();
    d.lines.clear();
    sumItemLines<false>(d, codeOf, sumsRoom);
  }
  return d;
}

QString managedListEntry(const ManagedAccount& a) {
  const int blanks = a.code.size() == Level1 ? 4 : a.code.size() == Level1 + 2 ? 2 : 0;
  return a.code + QString(blanks, QLatin1Char(' ')) + a.name;
}

ItemSummary itemSummary(const ManagedData& data, int index) {
  ItemSummary t;
  if (index < 0 || index >= int(data.accounts.size())) return t;
  t.HeaderAccountCode = data.accounts[size_t(index)].code;
  t.HeaderAccountName = data.accounts[size_t(index)].name;

  // The picked account's lines summed per item code; every item of that code gets them.
  const size_t codes = size_t(data.itemCodes);
  const size_t picked =
      size_t(std::find(data.lineAccounts.begin(), data.lineAccounts.end(), t.HeaderAccountCode) - data.lineAccounts.begin());
  std::vector<ItemSums> kept;
  const ItemSums* sums = nullptr;
  if ((picked + 1) * codes <= data.sums.size()) {
    sums = data.sums.data() + picked * codes;
  } else {
    kept.resize(codes);
    for (const ItemLine& l : data.lines) {
      if (size_t(l.account) != picked) continue;
      kept[size_t(l.item)].debit += l.debit;
      kept[size_t(l.item)].credit += l.credit;
    }
    sums = kept.data();
  }
  t.itemRecords = data.itemRecords;
  std::vector<char> ofPicked(data.itemAccounts.size());  // by ManagedItem::account: an item of the picked account
  for (size_t a = 0; a < ofPicked.size(); ++a) ofPicked[a] = data.itemAccounts[a] == t.HeaderAccountCode;
  for (size_t i = 0; i < data.items.size(); ++i) {
    const ManagedItem& it = data.items[i];
    const ItemSums& s = sums[size_t(it.codeId)];
    if (!ofPicked[size_t(it.account)] && ToCents(s.debit) == 0 && ToCents(s.credit) == 0) continue;
    ItemRow r;
    r.item = int(i);
    r.debit = s.debit;
    r.credit = s.credit;
    r.net = s.debit - s.credit;
    r.accumulated = it.cumulativeDebit - it.cumulativeCredit + r.net;
    t.debitTotal += r.debit;
    t.creditTotal += r.credit;
    t.accumulatedTotal += r.accumulated;
    t.rows.push_back(std::move(r));
  }
  t.netTotal = t.debitTotal - t.creditTotal;
  return t;
}

QString ItemSummary::code(size_t r) const {
  return itemRecords.text(rows[r].item + 1, UnitItemRecord::At::ItemCode, 4);
}

QString ItemSummary::name(size_t r) const {
  return itemRecords.text(rows[r].item + 1, UnitItemRecord::At::ItemName, 16);
}

QString sidedAmount(double balance, int width) {
  if (ToCents(balance) >= 0) return AmountText(balance, width) + QStringLiteral("(借)");
  return AmountText(-balance, width) + QStringLiteral("(贷)");
}

// ---------------------------------------------------------------------------------------------
// Printing.

namespace {

constexpr double SummaryRowHeight = 350;
constexpr double ItemRowHeight = 360;

const RuledTable& summaryColumns() {
  static const RuledTable t({600, 3400, 5400, 7000, 8600, 10600});
  return t;
}
const RuledTable& itemColumns() {
  static const RuledTable t({1000, 3000, 4600, 6200, 8000, 9800});
  return t;
}

QString debitText(double x) { return AmountText(x, 16) + QStringLiteral("(借)"); }
QString creditText(double x) { return AmountText(x, 16) + QStringLiteral("(贷)"); }

// A row's code without outer blanks followed by the first 11 characters of its name, in one text.
QString rowLabel(TextBlock& block, QStringView code, QStringView name) {
  QStringView c = code;
  while (!c.isEmpty() && c.front() == u' ') c = c.sliced(1);
  while (!c.isEmpty() && c.back() == u' ') c.chop(1);
  const QStringView n = name.left(11);
  char16_t* chars = nullptr;
  QString label = block.make(c.size() + n.size(), chars);
  std::copy(n.utf16(), n.utf16() + n.size(), std::copy(c.utf16(), c.utf16() + c.size(), chars));
  return label;
}

// The texts of the page head that every page repeats, made once for the printout.
struct SummaryPage {
  QString title;
  double titleX;
  QString levelOneLine;  // command 33
  QString unitLine, monthLine, moneyUnit;
  QString ofPages;  // "页   共 m 页"
};

void printSummaryHead(PrintDevice& p, const SummaryPage& s, int page) {
  const double L = SummaryRowHeight;
  PageFrame::setTitleFont(p);
  printAt(p, s.titleX, L, s.title);
  PageFrame::setBodyFont(p);
  if (!s.levelOneLine.isEmpty()) printAt(p, 7800, 3 * L - 200, s.levelOneLine);
  printAt(p, 630, 3 * L, s.unitLine);
  printAt(p, 4800, 3 * L, s.monthLine);
  printAt(p, 7800, 3 * L, s.moneyUnit);
  printAt(p, 9000, 3 * L, QStringLiteral("第") + printedNumber(page) + s.ofPages);
  const RuledTable& t = summaryColumns();
  t.rule(p, 4 * L - 100);
  t.verticalsBetween(p, 4 * L - 100, 5 * L);
  printAlong(p, 5 * L - 240,
             {{670, QStringLiteral("  账户编码及名称")}, {4100, QStringLiteral("期初余额")},
              {5600, QStringLiteral("本期借方发生额")}, {7200, QStringLiteral("本期贷方发生额")},
              {9300, QStringLiteral("期末余额")}});
  t.rule(p, 5 * L);
}


}  // namespace

QString summaryTitle(int command, const QString& selectedName, double& x) {
  switch (command) {
    case AccountTable:
      x = 2800;
      return QStringLiteral("总分类账户本期发生额及余额对照表");
    case UnitTable:
      x = 3600;
      return QStringLiteral("应收应付管理单位汇总表");
    default: {
      const QString name = Trim(selectedName);
      x = name.size() < 5 ? 2400 : name.size() <= 6 ? 2100 : 1750;
      return name + QStringLiteral("分类账户本期发生额及余额对照表");
    }
  }
}

void printSummaryTable(PrintDevice& p, int command, const SummaryTable& table, const QString& selectedName,
                       const QString& unitName, int year, int month) {
  const double L = SummaryRowHeight;
  const int rows = int(table.rows.size());
  SummaryPage s;
  s.title = summaryTitle(command, selectedName, s.titleX);
  if (command == LevelThreeTable)
    s.levelOneLine = QStringLiteral("总账账户：") + table.HeaderAccountCode + table.HeaderAccountName;
  s.unitLine = QStringLiteral("企业名称：") + Trim(unitName);
  s.monthLine = printedNumber(year) + QStringLiteral("年") + printedNumber(month) + QStringLiteral("月");
  s.moneyUnit = PageFrame::moneyUnit();
  const int pages = std::max(1, (rows + SummaryRowsPerPage - 1) / SummaryRowsPerPage);
  s.ofPages = QStringLiteral("页   共") + printedNumber(pages) + QStringLiteral("页");
  // The account tables' rows hold their code and name; the unit table's are read from its records.
  const bool rowsHoldTexts = table.units.count() == 0;
  const RuledTable& t = summaryColumns();
  TextBlock cells;  // the rows' texts
  RuledTable::setRuleStyle(p);
  int page = 1;
  printSummaryHead(p, s, page);
  int line = 1;
  for (int r = 0; r < rows; ++r) {
    const SummaryRow& row = table.rows[size_t(r)];
    const double top = (line + 4) * L, bottom = (line + 5) * L, y = bottom - 200;
    t.verticalsBetween(p, top, bottom);
    printAt(p, 660, y,
            rowsHoldTexts ? rowLabel(cells, row.code, row.name)
                          : rowLabel(cells, table.code(size_t(r)), table.name(size_t(r))));
    const auto& a = row.amounts;
    // The balances with their side, none when exactly 0.
    const double opening = a[0] - a[1], closing = a[4] - a[5];
    if (opening > 0 || opening < 0) printAt(p, 3430, y, PrintedBalanceText(cells, opening, 16));
    if (ToCents(a[2]) != 0) printAt(p, 5410, y, AmountText(cells, a[2], 16));
    if (ToCents(a[3]) != 0) printAt(p, 7010, y, AmountText(cells, a[3], 16));
    if (closing > 0 || closing < 0) printAt(p, 8630, y, PrintedBalanceText(cells, closing, 16));
    t.rule(p, bottom);
    ++line;
    if (r + 1 < rows && line == SummaryRowsPerPage + 1) {
      p.newPage();
      printSummaryHead(p, s, ++page);
      line = 1;
    }
  }
  const double top = (line + 4) * L, bottom = (line + 5) * L + 80, y = (line + 5) * L - 120;
  t.verticalsBetween(p, top, bottom);
  printAt(p, 630, y, QStringLiteral("         合  计"));
  const auto& a = table.totals;
  if (ToCents(a[0]) > ToCents(a[1])) printAt(p, 3430, y, debitText(a[0] - a[1]));
  if (ToCents(a[1]) > ToCents(a[0])) printAt(p, 3430, y, creditText(a[1] - a[0]));
  if (ToCents(a[2]) != 0) printAt(p, 5410, y, AmountText(a[2], 16));
  if (ToCents(a[3]) != 0) printAt(p, 7010, y, AmountText(a[3], 16));
  if (ToCents(a[4]) > ToCents(a[5])) printAt(p, 8630, y, debitText(a[4] - a[5]));
  if (ToCents(a[5]) > ToCents(a[4])) printAt(p, 8630, y, creditText(a[5] - a[4]));
  t.rule(p, bottom);
  p.newPage();
  p.endDoc();
}

namespace {

void printItemHead(PrintDevice& p, const ItemSummary& table, int year, int month) {
  const double L = ItemRowHeight;
  PageFrame::setTitleFont(p);
  printAt(p, 4350, L, QStringLiteral("管理项目汇总表"));
  PageFrame::setBodyFont(p);
  printAt(p, 1060, 4 * L, QStringLiteral("账户：") + Trim(table.HeaderAccountName));
  printAt(p, 4900, 4 * L,
          printedNumber(year) + QStringLiteral("年") + printedNumber(month) + QStringLiteral("月 "));
  printAt(p, 8800, 4 * L, PageFrame::moneyUnit());
  const RuledTable& t = itemColumns();
  t.rule(p, 5 * L - 100);
  t.verticalsBetween(p, 5 * L - 100, 6 * L);
  printAlong(p, 5 * L + 100,
             {{1600, QStringLiteral("项 目")}, {3400, QStringLiteral("借方发生额")}, {5000, QStringLiteral("贷方发生额")},
              {6600, QStringLiteral("本期发生净额")}, {8400, QStringLiteral("累计发生净额")}});
}

}  // namespace

void printItemSummary(PrintDevice& p, const ItemSummary& table, int year, int month) {
  const double L = ItemRowHeight;
  const RuledTable& t = itemColumns();
  RuledTable::setRuleStyle(p);
  printItemHead(p, table, year, month);
  int line = 1;
  const int rows = int(table.rows.size());
  for (int r = 0; r < rows; ++r) {
    if (line > ItemRowsPerPage) {
      p.newPage();
      printItemHead(p, table, year, month);
      line = 1;
    }
    const ItemRow& row = table.rows[size_t(r)];
    const double top = (line + 5) * L, y = top + 160;
    t.rule(p, top);
    t.verticalsBetween(p, top, top + L);
    printAt(p, 1060, y, table.code(size_t(r)) + QLatin1Char(' ') + table.name(size_t(r)).left(8));
    if (ToCents(row.debit) != 0) printAt(p, 3050, y, AmountText(row.debit, 15));
    if (ToCents(row.credit) != 0) printAt(p, 4650, y, AmountText(row.credit, 15));
    if (ToCents(row.net) != 0) printAt(p, 6250, y, sidedAmount(row.net, 14));
    if (ToCents(row.accumulated) != 0) printAt(p, 8050, y, sidedAmount(row.accumulated, 14));
    ++line;
  }
  const double top = (line + 5) * L, bottom = (line + 6) * L + 100, y = top + 260;
  t.rule(p, top);
  t.verticalsBetween(p, top, bottom);
  printAt(p, 2100, y, QStringLiteral("合  计"));
  if (ToCents(table.debitTotal) != 0) printAt(p, 3050, y, AmountText(table.debitTotal, 15));
  if (ToCents(table.creditTotal) != 0) printAt(p, 4650, y, AmountText(table.creditTotal, 15));
  printAt(p, 6250, y, sidedAmount(table.netTotal, 14));
  printAt(p, 8050, y, sidedAmount(table.accumulatedTotal, 14));
  t.rule(p, bottom);
  // The signature label goes under the table, at column 80 of the next text line.
  p.setCurrentX(t.right());
  p.setCurrentY(bottom);
  p.tab(80);
  p.print(QStringLiteral(" 制表："));
  p.newPage();
  p.endDoc();
}

}  // namespace summary
