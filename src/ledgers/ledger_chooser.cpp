#include "ledgers/ledger_chooser.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/record_bytes.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "vouchers/posting.h"

namespace ledger {

namespace {

using zh = AccountRecord::At;
using hgAt = UnitItemRecord::At;

template <class T>
void fit(std::vector<T>& table, int entries) {
  if (table.size() < size_t(entries) + 1) table.resize(size_t(entries) + 1);
}

// The month's chart as the chooser reads it: ZH read in one transfer, codes trimmed, names cut to
// their first 11 characters and trimmed, each decoded once. Accounts are numbered from 1.
struct Chart {
  RecordBytes records;
  int count = 0;
  ChartText text;

  Chart() {
    if (!files().isOpen(ZH_FILE)) return;
    count = countFromFile(G().AccountCount, files().file(ZH_FILE)) - 1;
    records = RecordBytes::read(ZH_FILE, count);
    noteDamagedAmounts<AccountRecord>(records.bytes(), files().path(ZH_FILE));
    text = chartTextOf(records.bytes(), count);
  }
  const char* record(int i) const { return records.record(i); }
  const QString& code(int i) const { return text.codes[size_t(i - 1)]; }
  const QString& name(int i) const { return text.names[size_t(i - 1)]; }
  // The first account with the code, 0 when none.
  int find(const QString& code) const {
    for (int i = 1; i <= count; ++i)
      if (this->code(i) == code) return i;
    return 0;
  }
};

// The HG records of the units or the items (their count checked against the file on their own code
// field), read in one transfer.
RecordBytes unitItemRecords(int storedCount, int codeAt) {
  if (!files().isOpen(HG_FILE)) return {};
  const int n = countFromFile(storedCount, files().file(HG_FILE),
                              [codeAt](const char* r) { return !isBlankRecord(r + codeAt, 4); }) - 1;
  RecordBytes hg = RecordBytes::read(HG_FILE, n);
  noteDamagedAmounts<UnitItemRecord>(hg.bytes(), files().path(HG_FILE));
  return hg;
}

// A chooser row of the detail ledger and the journal: the code in 8 columns, then the title.
QString chooserRow(const QString& code, const QString& title) {
  QString row;
  row.reserve(std::max<qsizetype>(code.size(), 8) + title.size());
  row.append(code);
  row.resize(std::max<qsizetype>(code.size(), 8), QLatin1Char(' '));
  return row.append(title);
}

// Appends an entry to ListCodes/ListNames; returns its number.
int listEntry(LedgerState& s, const QString& code, const QString& name) {
  Globals& g = G();
  const int e = s.AccountListCount++;
  fit(g.ListCodes, e);
  fit(g.ListNames, e);
  g.ListCodes[size_t(e)] = code;
  g.ListNames[size_t(e)] = name;
  return e;
}

// Every account of the chart in CodeTable/NameTable and its opening amounts in AmountTable1/2.
void loadAccountTables(const Chart& chart) {
  Globals& g = G();
  for (auto* t : {&g.CodeTable, &g.NameTable}) fit(*t, chart.count);
  for (auto* t : {&g.AmountTable1, &g.AmountTable2}) fit(*t, chart.count);
  for (int i = 1; i <= chart.count; ++i) {
    g.CodeTable[size_t(i)] = chart.code(i);
    g.NameTable[size_t(i)] = chart.name(i);
    g.AmountTable1[size_t(i)] = amountField(chart.record(i), zh::OpeningDebit);
    g.AmountTable2[size_t(i)] = amountField(chart.record(i), zh::OpeningCredit);
  }
}

// Accounts that head accounts one level down (32: level 1, 33: level 2), each followed in the chart
// by the accounts under it.
QStringList parentsWithSubAccounts(LedgerState& s, const Chart& chart, int width) {
  QStringList rows;
  for (int i = 1; i + 1 <= chart.count; ++i) {
    const QString& code = chart.code(i);
    if (code.size() != width || chart.code(i + 1).left(width) != code) continue;
    const int e = listEntry(s, code, chart.name(i));
    if (width == 3) {
      rows << code + QStringLiteral("     ") + chart.name(i);
    } else {
      fit(s.ChooserAccountTitles, e);
      const int parent = chart.find(code.left(3));
      s.ChooserAccountTitles[size_t(e)] = (parent ? chart.name(parent) : QString()) + "-" + chart.name(i);
      rows << code + QStringLiteral("   ") + s.ChooserAccountTitles[size_t(e)];
    }
  }
  return rows;
}

}  // namespace

QString chooserCaption(int command) {
  switch (command) {
    case LevelTwoTable: return QStringLiteral("设明细分类的总分类账户:");
    case LevelThreeTable: return QStringLiteral("设三级账户的明细分类账户:");
    case GeneralLedger: return QStringLiteral("总分类账户:");
    case DetailLedger: return QStringLiteral("明细账账户:");
    case Journal: return QStringLiteral("日记账账户:");
    case UnitLedger: return QStringLiteral("应收应付管理单位:");
    case ItemLedger: return QStringLiteral("管理项目:");
    default: return {};
  }
}

QString ledgerTitle(int command) {
  switch (command) {
    case GeneralLedger: return QStringLiteral(" 总分类账");
    case DetailLedger: return QStringLiteral("明细分类账");
    case Journal: return QStringLiteral(" 日 记 账");
    case UnitLedger: return QStringLiteral("应收应付辅助账");
    case ItemLedger: return QStringLiteral(" 辅 助 账");
    default: return {};
  }
}

QStringList buildChooser(LedgerState& s, int command) {
  Globals& g = G();
  s.AccountListCount = 1;
  s.UnitItemListCount = 0;
  QStringList rows;
  if (command == DetailLedger || command == Journal || command == UnitLedger || command == ItemLedger)
    s.MonthInUseLines.read(PZ_FILE, g.VoucherLineCount);
  const Chart chart;

  switch (command) {
    case LevelTwoTable:
    case LevelThreeTable:
      loadAccountTables(chart);
      return parentsWithSubAccounts(s, chart, command == LevelTwoTable ? 3 : 5);

    case GeneralLedger:
      for (int i = 1; i <= chart.count; ++i)
        if (chart.code(i).size() == 3) {
          listEntry(s, chart.code(i), chart.name(i));
          rows << chart.code(i) + QStringLiteral("  ") + chart.name(i);
        }
      return rows;

    case DetailLedger:
    case Journal: {
      // The accounts without sub-accounts: journal accounts for the journal, the others for the
      // detail ledger. The title joins the names of the account's parents and its own.
      std::vector<PostableAccount> leaves = postableAccounts(chart.text);
      rows.reserve(qsizetype(leaves.size()));
      for (PostableAccount& leaf : leaves) {
        const int i = leaf.record;
        const bool journal = chart.record(i)[zh::JournalFlag] == 'R';
        if (journal != (command == Journal)) continue;
        const int e = listEntry(s, chart.code(i), chart.name(i));
        for (auto* t : {&g.AmountTable3, &g.AmountTable4}) fit(*t, e);
        fit(s.ChooserAccountRecord, e);
        fit(s.ChooserAccountTitles, e);
        g.AmountTable3[size_t(e)] = amountField(chart.record(i), zh::OpeningDebit);
        g.AmountTable4[size_t(e)] = amountField(chart.record(i), zh::OpeningCredit);
        s.ChooserAccountRecord[size_t(e)] = i;
        rows << chooserRow(chart.code(i), leaf.name);
        s.ChooserAccountTitles[size_t(e)] = std::move(leaf.name);
      }
      loadAccountTables(chart);
      return rows;
    }

    case UnitLedger: {
      const auto& codes = chart.text.codes;
      for (int i : leafPositions(std::vector<QStringView>(codes.cbegin(), codes.cend())))
        listEntry(s, chart.code(i + 1), chart.name(i + 1));
      const RecordBytes hg = unitItemRecords(g.ManagedUnitCount, hgAt::PartyCode);
      const int n = hg.count();
      s.UnitItemListCount = n + 1;
      for (auto* t : {&g.CodeTable, &g.NameTable}) fit(*t, n);
      fit(g.AmountTable1, n);
      for (auto* t : {&s.UnitAddressList, &s.UnitBankList, &s.UnitBankAccountList}) fit(*t, n);
      for (int k = 1; k <= n; ++k) {
        const char* r = hg.record(k);
        const QString code = gbk::decode(r + hgAt::PartyCode, 4);
        const QString name = gbk::decode(r + hgAt::PartyName, 32).left(12);
        g.CodeTable[size_t(k)] = code;
        g.NameTable[size_t(k)] = name;
        g.AmountTable1[size_t(k)] = amountField(r, hgAt::PartyOpeningBalance);
        s.UnitAddressList[size_t(k)] = gbk::decode(r + hgAt::PartyAddress, 30);
        s.UnitBankList[size_t(k)] = gbk::decode(r + hgAt::PartyBank, 28);
        s.UnitBankAccountList[size_t(k)] = gbk::decode(r + hgAt::PartyBankAccount, 18);
        rows << code + QLatin1Char(' ') + name;
      }
      return rows;
    }

    case ItemLedger: {
      QHash<QString, int> firstWithCode;
      for (int i = 1; i <= chart.count; ++i) {
        listEntry(s, chart.code(i), chart.name(i));
        if (!firstWithCode.contains(chart.code(i))) firstWithCode.insert(chart.code(i), i);
      }
      const RecordBytes hg = unitItemRecords(g.ManagedItemCount, hgAt::ItemCode);
      const int n = hg.count();
      TextCache accountCodes(TextCache::Trimmed);
      s.UnitItemListCount = n + 1;
      for (auto* t : {&g.CodeTable, &g.NameTable}) fit(*t, n);
      for (auto* t : {&g.RowAmount1, &g.RowAmount2, &g.AmountTable1}) fit(*t, n);
      for (int k = 1; k <= n; ++k) {
        const char* r = hg.record(k);
        const QString code = gbk::decode(r + hgAt::ItemCode, 4);
        const QString name = gbk::decode(r + hgAt::ItemName, 16).left(12);
        const int account = firstWithCode.value(accountCodes.of(hg.field(k, hgAt::ItemAccountCode, 8)), 0);
        const QString title = account ? chart.name(account) + "-" + name : name;
        const double debit = amountField(r, hgAt::ItemCumulativeDebit);
        const double credit = amountField(r, hgAt::ItemCumulativeCredit);
        g.CodeTable[size_t(k)] = code;
        g.NameTable[size_t(k)] = title;
        g.RowAmount1[size_t(k)] = debit;
        g.RowAmount2[size_t(k)] = credit;
        g.AmountTable1[size_t(k)] = debit - credit;
        rows << code + QLatin1Char(' ') + title;
      }
      return rows;
    }

    default:
      return rows;
  }
}

void clearChooser(LedgerState& s) {
  Globals& g = G();
  for (auto* t : {&g.ListCodes, &g.ListNames, &g.CodeTable, &g.NameTable}) std::fill(t->begin(), t->end(), QString());
  for (auto* t : {&g.AmountTable1, &g.AmountTable2, &g.AmountTable3, &g.AmountTable4, &g.RowAmount1, &g.RowAmount2})
    std::fill(t->begin(), t->end(), 0.0);
  for (auto* t : {&s.ChooserAccountTitles, &s.UnitAddressList, &s.UnitBankList, &s.UnitBankAccountList})
    t->assign(1, QString());
  s.ChooserAccountRecord.assign(1, 0);
  s.MonthInUseLines.clear();
  s.AccountListCount = 1;
  s.UnitItemListCount = 0;
}

void takeChooserOpening(LedgerState& s, int entry) {
  const Globals& g = G();
  s.LedgerOpeningBalance = g.AmountTable3[size_t(entry)];
  s.LedgerOpeningCredit = g.AmountTable4[size_t(entry)];
  // An account's opening balance stands on one side: a credit opening wins over a debit one.
  if (ToCents(s.LedgerOpeningCredit) != 0) {
    s.LedgerOpeningBalance = -s.LedgerOpeningCredit;
    s.LedgerOpeningCredit = 0;
  }
}

bool takeChooserRow(LedgerState& s, int command, int row) {
  Globals& g = G();
  const int e = row + 1;
  const bool auxiliary = command == UnitLedger || command == ItemLedger;
  if (row < 0 || e >= (auxiliary ? s.UnitItemListCount : s.AccountListCount)) return false;
  if (auxiliary) {
    g.SelectedAccountCode = g.CodeTable[size_t(e)];
    g.SelectedAccountName = g.NameTable[size_t(e)];
    s.LedgerOpeningBalance = g.AmountTable1[size_t(e)];
    const bool item = command == ItemLedger;
    s.ItemCumulativeDebitChosen = item ? g.RowAmount1[size_t(e)] : 0.0;
    s.ItemCumulativeCreditChosen = item ? g.RowAmount2[size_t(e)] : 0.0;
    s.ChosenUnitAddress = item ? QString() : s.UnitAddressList[size_t(e)];
    s.ChosenUnitBank = item ? QString() : s.UnitBankList[size_t(e)];
    s.ChosenUnitBankAccount = item ? QString() : s.UnitBankAccountList[size_t(e)];
    return true;
  }
  g.SelectedAccountCode = g.ListCodes[size_t(e)];
  g.SelectedAccountName = g.ListNames[size_t(e)];
  if (command != DetailLedger && command != Journal) return true;
  s.SelectedAccountTitle = s.ChooserAccountTitles[size_t(e)];
  takeChooserOpening(s, e);
  const AccountRecord a = readRecord<AccountRecord>(ZH_FILE, s.ChooserAccountRecord[size_t(e)]);
  s.LedgerCumulativeDebit = a.CumulativeDebit;
  s.LedgerCumulativeCredit = a.CumulativeCredit;
  return true;
}

}  // namespace ledger
