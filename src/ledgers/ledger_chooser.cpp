#include "ledgers/ledger_chooser.h"

#include <algorithm>

#include "common/numbers.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/record_bytes.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "accounts/chart_codes.h"

namespace ledger {

namespace {

using zh = AccountRecord::At;
using hgAt = UnitItemRecord::At;

// The month's chart as the chooser keeps it: ZH read in one transfer, its count checked against the file.
RecordBytes readChart() {
  if (!files().isOpen(ZH_FILE)) return {};
  const int count = checkedCount(G().AccountCount, files().file(ZH_FILE), holdsAccount) - 1;
  RecordBytes records = RecordBytes::read(ZH_FILE, count);
  noteDamagedAmounts<AccountRecord>(records.bytes(), files().path(ZH_FILE));
  return records;
}

// The HG records of the units or the items (their count checked against the file on their own code
// field), read in one transfer.
RecordBytes unitItemRecords(int storedCount, const HoldsEntry& holdsEntry) {
  if (!files().isOpen(HG_FILE)) return {};
  const int n = checkedCount(storedCount, files().file(HG_FILE), holdsEntry) - 1;
  RecordBytes hg = RecordBytes::read(HG_FILE, n);
  noteDamagedAmounts<UnitItemRecord>(hg.bytes(), files().path(HG_FILE));
  return hg;
}

// The code of chart record i.
CodeKey codeOf(const RecordBytes& chart, int i) { return CodeKey::at(chart.record(i) + zh::AccountCode, 8); }

// The codes of every chart record, in record order.
std::vector<CodeKey> chartCodes(const RecordBytes& chart) {
  std::vector<CodeKey> codes;
  for (int i = 1; i <= chart.count(); ++i) codes.push_back(codeOf(chart, i));
  return codes;
}

// The name of the first chart account with the code (a head of a code), empty when none.
QString nameWithCode(const LedgerState& s, const CodeKey& code) {
  const int i = s.ChartRecordOfCode.value(code, 0);
  return i ? chartName(s.ChooserChart.record(i)) : QString();
}

// The first chart record of each code of at most `longest` characters.
void indexChart(LedgerState& s, int longest) {
  s.ChartRecordOfCode.clear();
  for (int i = 1; i <= s.ChooserChart.count(); ++i) {
    const CodeKey code = codeOf(s.ChooserChart, i);
    if (code.characters() > longest) continue;
    if (!s.ChartRecordOfCode.contains(code)) s.ChartRecordOfCode.insert(code, i);
  }
}

// Appends chart record `record` as the next account entry.
void addEntry(LedgerState& s, int record) {
  s.ChooserAccountRecord.resize(size_t(s.AccountListCount));
  s.ChooserAccountRecord.push_back(record);
  ++s.AccountListCount;
}

// The title of account entry e of 33, 44 and 45: the names of its parents and its own, joined by "-"
// (33: the level-1 account's and its own).
QString entryTitle(const LedgerState& s, int command, int e) {
  const int i = s.ChooserAccountRecord[size_t(e)];
  const CodeKey code = codeOf(s.ChooserChart, i);
  const QString own = chartName(s.ChooserChart.record(i));
  const int length = code.characters();
  if (command == LevelThreeTable) return nameWithCode(s, codeHead(code, 3)) + "-" + own;
  if (length <= 3) return own;
  const QString level1 = nameWithCode(s, codeHead(code, 3));
  if (length <= 5) return level1 + "-" + own;
  return level1 + "-" + nameWithCode(s, codeHead(code, 5)) + "-" + own;
}

// The texts of unit or item row k: code, name, and for an item its title (the name of its account,
// "-", its own).
QString unitItemCode(const LedgerState& s, int command, int k) {
  return gbk::decode(s.ChooserUnitsItems.record(k) + (command == UnitLedger ? hgAt::PartyCode : hgAt::ItemCode), 4);
}
QString unitItemTitle(const LedgerState& s, int command, int k) {
  const char* r = s.ChooserUnitsItems.record(k);
  if (command == UnitLedger) return gbk::decode(r + hgAt::PartyName, 32).left(12);
  const QString name = gbk::decode(r + hgAt::ItemName, 16).left(12);
  const int account = s.ChartRecordOfCode.value(CodeKey::at(r + hgAt::ItemAccountCode, 8), 0);
  return account ? chartName(s.ChooserChart.record(account)) + "-" + name : name;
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

int buildChooser(LedgerState& s, int command) {
  Globals& g = G();
  clearChooser(s);
  // The ledgers of 44, 45, 412 and 414 take the month's voucher lines, read now for every pick; a damaged one
  // is named now.
  if (command == DetailLedger || command == Journal || command == UnitLedger || command == ItemLedger) holdMonthInUse(s);
  s.ChooserChart = readChart();
  const RecordBytes& chart = s.ChooserChart;
  const int n = chart.count();

  switch (command) {
    case LevelTwoTable:
    case LevelThreeTable: {
      // Accounts that head accounts one level down (32: level 1, 33: level 2), each followed in the chart
      // by the accounts under it.
      const int width = command == LevelTwoTable ? 3 : 5;
      if (command == LevelThreeTable) indexChart(s, 3);
      for (int i = 1; i + 1 <= n; ++i) {
        const CodeKey code = codeOf(chart, i);
        if (code.characters() == width && sameCode(codeHead(codeOf(chart, i + 1), width), code)) addEntry(s, i);
      }
      return s.AccountListCount - 1;
    }

    case GeneralLedger:
      for (int i = 1; i <= n; ++i)
        if (codeOf(chart, i).characters() == 3) addEntry(s, i);
      return s.AccountListCount - 1;

    case DetailLedger:
    case Journal:
      // The accounts without sub-accounts: journal accounts for the journal, the others for the detail ledger.
      for (int leaf : leafPositions(chartCodes(chart))) {
        const bool journal = chart.record(leaf + 1)[zh::JournalFlag] == 'R';
        if (journal == (command == Journal)) addEntry(s, leaf + 1);
      }
      indexChart(s, 5);  // the titles name the heads of 3 and 5 characters
      return s.AccountListCount - 1;

    case UnitLedger:
    case ItemLedger: {
      if (command == UnitLedger) {
        for (int leaf : leafPositions(chartCodes(chart))) addEntry(s, leaf + 1);
      } else {
        for (int i = 1; i <= n; ++i) addEntry(s, i);
        indexChart(s, 8);
      }
      s.ChooserUnitsItems = command == UnitLedger ? unitItemRecords(g.ManagedUnitCount, holdsUnit)
                                                  : unitItemRecords(g.ManagedItemCount, holdsItem);
      s.UnitItemListCount = s.ChooserUnitsItems.count() + 1;
      return s.UnitItemListCount - 1;
    }

    default:
      return 0;
  }
}

ChooserRow chooserRow(const LedgerState& s, int command, int row) {
  const int e = row + 1;
  switch (command) {
    case LevelTwoTable: return {s.entryCode(e) + QStringLiteral("     "), s.entryName(e)};
    case LevelThreeTable: return {s.entryCode(e) + QStringLiteral("   "), entryTitle(s, command, e)};
    case GeneralLedger: return {s.entryCode(e) + QStringLiteral("  "), s.entryName(e)};
    case DetailLedger:
    case Journal: return {s.entryCode(e).leftJustified(8, QLatin1Char(' ')), entryTitle(s, command, e)};
    case UnitLedger:
    case ItemLedger: return {unitItemCode(s, command, e) + QLatin1Char(' '), unitItemTitle(s, command, e)};
    default: return {};
  }
}

void clearChooser(LedgerState& s) {
  s.ChooserAccountRecord.assign(1, 0);
  s.ChooserChart = RecordBytes();
  s.ChooserUnitsItems = RecordBytes();
  s.ChartRecordOfCode.clear();
  s.LineAccountNames = AccountNames();
  // What the picks kept goes with the chooser: the lines, the month's records and the room of the line tables.
  s.clearLines();
  s.MonthInUse = RecordBytes();
  s.Entries = MonthEntries();
  s.Lines.shrink_to_fit();
  s.AccountListCount = 1;
  s.UnitItemListCount = 0;
}

void takeChooserOpening(LedgerState& s, int entry) {
  const char* r = s.entryRecord(entry);
  s.LedgerOpeningBalance = codec::getDouble(r + zh::OpeningDebit);
  s.LedgerOpeningCredit = codec::getDouble(r + zh::OpeningCredit);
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
    const char* r = s.ChooserUnitsItems.record(e);
    const bool item = command == ItemLedger;
    g.SelectedAccountCode = unitItemCode(s, command, e);
    g.SelectedAccountName = unitItemTitle(s, command, e);
    s.ChosenWholeName = Trim(item ? gbk::decode(r + hgAt::ItemName, 16) : gbk::decode(r + hgAt::PartyName, 32));
    s.ItemCumulativeDebitChosen = item ? codec::getDouble(r + hgAt::ItemCumulativeDebit) : 0.0;
    s.ItemCumulativeCreditChosen = item ? codec::getDouble(r + hgAt::ItemCumulativeCredit) : 0.0;
    s.LedgerOpeningBalance =
        item ? s.ItemCumulativeDebitChosen - s.ItemCumulativeCreditChosen : codec::getDouble(r + hgAt::PartyOpeningBalance);
    s.ChosenUnitAddress = item ? QString() : gbk::decode(r + hgAt::PartyAddress, 30);
    s.ChosenUnitBank = item ? QString() : gbk::decode(r + hgAt::PartyBank, 28);
    s.ChosenUnitBankAccount = item ? QString() : gbk::decode(r + hgAt::PartyBankAccount, 18);
    return true;
  }
  g.SelectedAccountCode = s.entryCode(e);
  g.SelectedAccountName = s.entryName(e);
  if (command != DetailLedger && command != Journal) return true;
  s.SelectedAccountTitle = entryTitle(s, command, e);
  takeChooserOpening(s, e);
  const AccountRecord a = readRecord<AccountRecord>(ZH_FILE, s.ChooserAccountRecord[size_t(e)]);
  s.LedgerCumulativeDebit = a.CumulativeDebit;
  s.LedgerCumulativeCredit = a.CumulativeCredit;
  return true;
}

}  // namespace ledger
