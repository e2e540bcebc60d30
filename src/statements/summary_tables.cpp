#include "statements/summary_tables.h"

#include "common/amount_text.h"
#include "common/numbers.h"
#include "store/account_record.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/unit_item_record.h"
#include "store/voucher_line_record.h"
#include "accounts/chart_codes.h"

namespace summary {

namespace {

constexpr int Level1 = 3;

using L = VoucherLineRecord::At;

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

void addTotals(SummaryTable& t, const SummaryRow& r) {
  for (size_t k = 0; k < 6; ++k) t.totals[k] += r.amounts[k];
}

// A 4-byte unit or item code field as a key.
QByteArray codeKey(std::string_view field) { return QByteArray(field.data(), qsizetype(field.size())); }

}  // namespace

SummaryTable accountTable(int command, const QString& selectedCode) {
  using At = AccountRecord::At;
  const RecordBytes zh = RecordBytes::read(ZH_FILE, G().AccountCount - 1);
  SummaryTable t;
  const QString headerCode = selectedCode.left(Level1);
  // Whether the account of a (trimmed) code is a row of the table.
  const auto isRow = [&](const QString& code) {
    switch (command) {
      case AccountTable: return code.size() == Level1;
      case LevelTwoTable: return code.size() == Level1 + 2 && code.left(Level1) == selectedCode;
      case LevelThreeTable: return code.size() == Level1 + 4 && code.left(Level1 + 2) == selectedCode;
      default: return false;
    }
  };
  const auto nameOf = [&](int i) { return Trim(zh.text(i, At::AccountName, 22).left(11)); };
  for (int i = 1; i <= zh.count(); ++i) {
    const QString code = Trim(zh.text(i, At::AccountCode, 8));
    if (command == LevelThreeTable && code == headerCode) {
      t.HeaderAccountCode = code;
      t.HeaderAccountName = nameOf(i);
    }
    if (!isRow(code)) continue;
    SummaryRow r;
    r.code = code;
    r.name = nameOf(i);
    splitBalance(zh.amount(i, At::OpeningDebit) - zh.amount(i, At::OpeningCredit), r.amounts[0], r.amounts[1]);
    r.amounts[2] = zh.amount(i, At::MonthDebit);
    r.amounts[3] = zh.amount(i, At::MonthCredit);
    splitBalance(zh.amount(i, At::ClosingDebit) - zh.amount(i, At::ClosingCredit), r.amounts[4], r.amounts[5]);
    addTotals(t, r);
    t.rows.push_back(std::move(r));
  }
  return t;
}

SummaryTable unitTable() {
  using At = UnitItemRecord::At;
  const Globals& g = G();
  SummaryTable t;
  t.units = RecordBytes::read(HG_FILE, g.ManagedUnitCount - 1);
  const RecordBytes& hg = t.units;
  t.rows.resize(size_t(hg.count()));
  // A line goes to the first unit of its code.
  QHash<QByteArray, int> firstOfCode;
  for (int i = hg.count(); i >= 1; --i) {
    SummaryRow& r = t.rows[size_t(i - 1)];
    const double opening = hg.amount(i, At::PartyOpeningBalance);
    r.amounts[0] = opening > 0 ? opening : 0;
    r.amounts[1] = opening < 0 ? -opening : 0;
    firstOfCode.insert(codeKey(hg.field(i, At::PartyCode, 4)), i - 1);
  }
  RecordBytes::readInBlocks(PZ_FILE, g.VoucherLineCount - 1, [&](const RecordBytes& pz, int) {
    for (int k = 1; k <= pz.count(); ++k) {
      if (pz.field(k, L::SubLedgerKind, 1) != "x") continue;
      const auto unit = firstOfCode.constFind(codeKey(pz.field(k, L::SubLedgerCode, 4)));
      if (unit == firstOfCode.constEnd()) continue;
      t.rows[size_t(*unit)].amounts[2] += pz.amount(k, L::Debit);
      t.rows[size_t(*unit)].amounts[3] += pz.amount(k, L::Credit);
    }
  });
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

ManagedData readManagedData() {
  const Globals& g = G();
  ManagedData d;
  {
    using At = AccountRecord::At;
    const RecordBytes zh = RecordBytes::read(ZH_FILE, g.AccountCount - 1);
    for (int i = 1; i <= zh.count(); ++i) {
      if (zh.field(i, At::ManagedFlag, 1) != "z") continue;
      d.accounts.push_back({Trim(zh.text(i, At::AccountCode, 8)), Trim(zh.text(i, At::AccountName, 22).left(11)),
                            CodeKey::at(zh.record(i) + At::AccountCode, 8)});
    }
  }
  // The item codes, each once: a line goes to the items of its code.
  using At = UnitItemRecord::At;
  d.itemRecords = RecordBytes::read(HG_FILE, g.ManagedItemCount - 1);
  const RecordBytes& hg = d.itemRecords;
  QHash<QByteArray, int> codeOf;
  for (int j = 1; j <= hg.count(); ++j) {
    ManagedItem it;
    const QByteArray code = codeKey(hg.field(j, At::ItemCode, 4));
    if (!codeOf.contains(code)) codeOf.insert(code, int(codeOf.size()));
    it.codeId = codeOf.value(code);
    it.cumulativeDebit = hg.amount(j, At::ItemCumulativeDebit);
    it.cumulativeCredit = hg.amount(j, At::ItemCumulativeCredit);
    it.account = Trim(hg.text(j, At::ItemAccountCode, 18).left(Level1 + 4));
    d.items.push_back(it);
  }
  d.itemCodes = int(codeOf.size());
  // The item lines, summed by account and item code as PZ goes by.
  RecordBytes::readInBlocks(PZ_FILE, g.VoucherLineCount - 1, [&](const RecordBytes& pz, int) {
    for (int k = 1; k <= pz.count(); ++k) {
      if (pz.field(k, L::SubLedgerKind, 1) != "z") continue;
      const auto item = codeOf.constFind(codeKey(pz.field(k, L::SubLedgerCode, 4)));
      if (item == codeOf.constEnd()) continue;
      std::vector<ItemSums>& sums = d.sums[CodeKey::at(pz.record(k) + L::AccountCode, 8)];
      sums.resize(size_t(d.itemCodes));
      sums[size_t(*item)].debit += pz.amount(k, L::Debit);
      sums[size_t(*item)].credit += pz.amount(k, L::Credit);
    }
  });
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
  const std::vector<ItemSums> sums = data.sums.value(data.accounts[size_t(index)].key, std::vector<ItemSums>(size_t(data.itemCodes)));
  t.itemRecords = data.itemRecords;
  for (size_t i = 0; i < data.items.size(); ++i) {
    const ManagedItem& it = data.items[i];
    const ItemSums& s = sums[size_t(it.codeId)];
    if (it.account != t.HeaderAccountCode && ToCents(s.debit) == 0 && ToCents(s.credit) == 0) continue;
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

}  // namespace summary
