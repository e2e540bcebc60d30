#include "ledgers/ledger_print.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <tuple>

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "ledgers/auxiliary_ledger_print.h"
#include "ledgers/ledger_chooser.h"
#include "ledgers/ledger_print_page.h"
#include "platform/gbk.h"
#include "platform/print_device.h"
#include "store/counts.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"

namespace ledger {

namespace {

using zh = AccountRecord::At;

QString digitsOrEmpty(int n) { return n != 0 ? QString::number(n) : QString(); }

// The parents of SelectedAccountCode in chart order: a level-2 account's level-1 account; a level-3
// account's level-1 and level-2 accounts, the search ending at the level-2 one (the last level-1
// account before it counts).
void findParents(LedgerState& s, const PrintSource& source) {
  const QString& code = G().SelectedAccountCode;
  const int level1 = G().Level1CodeLength;
  const bool level2 = code.size() == level1 + 2, level3 = code.size() == level1 + 4;
  if (!level2 && !level3) return;
  const CodeKey key = CodeKey::of(code);
  const std::vector<int>& ones = source.recordsOf(key.head(level1));
  const std::vector<int>& twos = level3 ? source.recordsOf(key.head(level1 + 2)) : std::vector<int>();
  // The search ends at the first level-2 parent, or runs through the chart.
  const int end = twos.empty() ? std::numeric_limits<int>::max() : twos.front();
  const auto one = std::lower_bound(ones.begin(), ones.end(), end);
  if (one != ones.begin()) {
    const int i = level2 ? ones.front() : *std::prev(one);
    s.Level1AccountCode = source.code(i);
    s.Level1AccountName = source.name(i);
    if (level2) return;
  }
  if (level3 && !twos.empty()) {
    s.Level2AccountCode = source.code(end);
    s.Level2AccountName = source.name(end);
  }
}

PageHead detailLedgerHead(const LedgerState& s) {
  const Globals& g = G();
  const QString name = Trim(g.SelectedAccountName);
  PageHead h;
  h.title = name + QStringLiteral("明细账");
  h.titleX = name.size() <= 4 ? 4900 : name.size() <= 6 ? 4600 : 4300;
  const int length = int(g.SelectedAccountCode.size());
  if (length == g.Level1CodeLength + 2) {
    h.accountLine = QStringLiteral("总账账户：") + s.Level1AccountCode + s.Level1AccountName;
  } else if (length == g.Level1CodeLength + 4) {
    h.upperAccountLine = QStringLiteral("总账账户：") + s.Level1AccountCode + QStringLiteral("  ") + s.Level1AccountName;
    h.accountLine = QStringLiteral("明细账户：") + s.Level2AccountCode + s.Level2AccountName;
  }
  return h;
}

PageHead journalHead(const LedgerState& s) {
  const Globals& g = G();
  const int length = int(g.SelectedAccountCode.size());
  PageHead h;
  QString name;
  if (length == g.Level1CodeLength) {
    name = Trim(g.SelectedAccountName);
  } else if (length == g.Level1CodeLength + 2) {
    name = Trim(s.Level1AccountName);
    h.accountLine = QStringLiteral("明细账户：") + g.SelectedAccountCode + g.SelectedAccountName;
  } else {
    return h;
  }
  h.title = name + QStringLiteral("日记账");
  h.titleX = name.size() < 4 ? 5200 : 4900;
  return h;
}

// An entry row of the detail ledger or the journal; its amounts, when not zero to the cent, are added to
// the printed totals.
PageRow entryRow(LedgerState& s, const LedgerLine& l) {
  PageRow r;
  r.category = l.category().left(3);
  r.summary = l.LineSummary.first(14);
  r.summaryX = 2740;
  r.debit = amountCell(l.LineDebit);
  r.credit = amountCell(l.LineCredit);
  if (!r.debit.isEmpty()) s.PrintedDebitTotal += l.LineDebit;
  if (!r.credit.isEmpty()) s.PrintedCreditTotal += l.LineCredit;
  return r;
}

// The summary of a general-ledger line: the month's and the year's totals texts as they stand.
QString generalLedgerSummary(const LedgerLine& l) {
  if (l.LineSummary.is(monthMovementBytes())) return monthMovementText();
  if (l.LineSummary.is(cumulativeBytes())) return cumulativeText();
  return l.summary();
}

PageRow totalsRow(const QString& label, double debit, double credit, const QString& balance = QString()) {
  PageRow r;
  r.summary = label;
  r.debit = amountCell(debit);
  r.credit = amountCell(credit);
  r.balance = balance;
  return r;
}

// The opening row of a detail ledger or journal: "上月结转", or "上日结转" on a later start day; the
// body then starts at row 1 with nothing printed yet.
void printOpening(PrintDevice& p, LedgerState& s, int startDay) {
  PageRow opening;
  opening.month = QString::number(G().CurrentMonth);
  opening.day = digitsOrEmpty(startDay);
  opening.summary = startDay == 0 ? QStringLiteral("上月结转") : QStringLiteral("上日结转");
  opening.balance = PrintedBalanceText(s.LedgerOpeningBalance);
  printFirstRow(p, opening);
  G().ScratchInt2 = 1;
  s.PrintedDebitTotal = s.PrintedCreditTotal = 0;
}

}  // namespace

PrintSource::PrintSource() {
  if (!files().isOpen(ZH_FILE)) return;
  chart_ = RecordBytes::read(ZH_FILE, checkedCount(G().AccountCount, files().file(ZH_FILE), holdsAccount) - 1);
  noteDamagedAmounts<AccountRecord>(chart_.bytes(), files().path(ZH_FILE));
  for (int i = 1; i <= chart_.count(); ++i) {
    records_[CodeKey::at(chart_.record(i) + zh::AccountCode, 8)].push_back(i);
  }
}

const std::vector<int>& PrintSource::recordsOf(const CodeKey& code) const {
  static const std::vector<int> none;
  const auto it = records_.constFind(code);
  return it == records_.constEnd() ? none : it.value();
}

QString PrintSource::code(int record) const { return chartCode(chart_.record(record)); }
QString PrintSource::name(int record) const { return chartName(chart_.record(record)); }

std::pair<double, double> PrintSource::cumulativeOf(int record) const {
  if (record < 1 || record > chart_.count()) return {};
  return {chart_.amount(record, zh::CumulativeDebit), chart_.amount(record, zh::CumulativeCredit)};
}

void printDetailLedger(PrintDevice& p, LedgerState& s, const PrintSource& source) {
  Globals& g = G();
  if (s.PrintAllIndex != 1) p.newPage();
  s.PrintLineHeight = PageRowHeight;
  findParents(s, source);
  const PageHead head = detailLedgerHead(s);
  printPageHead(p, head);
  printOpening(p, s, 0);
  const int last = s.LineCount - 1;
  for (g.LoopIndex2 = 1; g.LoopIndex2 <= last; ++g.LoopIndex2) {
    const int i = g.LoopIndex2;
    const LedgerLine& l = s.line(i);
    PageRow r = entryRow(s, l);
    r.month = digitsOrEmpty(l.LineVoucherMonth);
    r.day = digitsOrEmpty(l.LineDay);
    r.number = digitsOrEmpty(l.LineVoucherNumber);
    // A month total shows the balance and starts the carried totals afresh.
    if (l.LineSummary.is(monthTotalBytes())) {
      r.balance = PrintedBalanceText(l.LineBalance);
      s.PrintedDebitTotal = s.PrintedCreditTotal = 0;
    }
    printBodyRow(p, g.ScratchInt2, r);
    ++g.ScratchInt2;
    // dc3: a full page breaks, but never before the last row or a year-to-date row, which then still goes on it.
    if (g.ScratchInt2 >= fullPageRow(p, 1) && i + 1 < last && !s.line(i + 1).LineSummary.is(cumulativeBytes())) {
      s.PrintLineHeight = PageRowHeight;
      printPageBreak(p, g.ScratchInt2, head, s.PrintedDebitTotal, s.PrintedCreditTotal, l.LineBalance);
      g.ScratchInt2 = 1;
    }
  }
  p.newPage();
  p.endDoc();
}

void printJournal(PrintDevice& p, LedgerState& s, const PrintSource& source) {
  Globals& g = G();
  if (g.SelectedAccountCode.size() == g.Level1CodeLength + 2) findParents(s, source);
  s.PrintLineHeight = PageRowHeight;
  const PageHead head = journalHead(s);
  printPageHead(p, head);
  printOpening(p, s, s.JournalStartDay == 1 ? 0 : s.JournalStartDay);
  s.JournalDayDebit = s.JournalDayCredit = 0;
  s.JournalMonthDebit = s.JournalMonthCredit = 0;
  s.JournalRunDebit = s.JournalRunCredit = 0;
  s.JournalCutOff = 0;
  auto row = [&](const PageRow& r) {
    printBodyRow(p, g.ScratchInt2, r);
    ++g.ScratchInt2;
  };
  auto balance = [&] { return s.LedgerOpeningBalance + s.PrintedDebitTotal - s.PrintedCreditTotal; };
  // The day range applies to the latest month: a line dated after the end day ends the journal,
  // also when it is the first one.
  const bool latest = g.AccountingPastView != -1;
  const int endKey = g.CurrentMonth * 100 + s.JournalEndDay;
  const int last = s.LineCount - 1;
  if (latest && s.JournalFirstLine <= last && journalKey(s.line(s.JournalFirstLine)) > endKey) s.JournalCutOff = -1;

  for (int k = s.JournalFirstLine; k <= last && s.JournalCutOff == 0; ++k) {
    g.LoopIndex2 = k;
    const LedgerLine& l = s.line(k);
    const LedgerLine& next = s.line(k + 1);
    PageRow entry = entryRow(s, l);
    entry.month = QString::number(l.LineVoucherMonth);
    entry.day = QString::number(l.LineDay);
    entry.number = QString::number(l.LineVoucherNumber);
    if (!entry.debit.isEmpty()) {
      s.JournalDayDebit += l.LineDebit;
      s.JournalMonthDebit += l.LineDebit;
      s.JournalRunDebit += l.LineDebit;
    }
    if (!entry.credit.isEmpty()) {
      s.JournalDayCredit += l.LineCredit;
      s.JournalMonthCredit += l.LineCredit;
      s.JournalRunCredit += l.LineCredit;
    }
    row(entry);

    if (!sameJournalDay(l, next)) {
      row(totalsRow(QStringLiteral("本日合计"), s.JournalDayDebit, s.JournalDayCredit, PrintedBalanceText(balance())));
      s.JournalDayDebit = s.JournalDayCredit = 0;
    }
    if (latest && k != last && journalKey(next) > endKey) {
      s.JournalCutOff = -1;
      break;
    }
    if (l.LinePeriodMonth != next.LinePeriodMonth) {
      // The latest month's rows cover the whole month, also the days before the start day.
      if (latest) {
        s.JournalMonthDebit = s.JournalRunDebit = s.LedgerDebitTotal;
        s.JournalMonthCredit = s.JournalRunCredit = s.LedgerCreditTotal;
      }
      row(totalsRow(QStringLiteral("本月合计"), s.JournalMonthDebit, s.JournalMonthCredit, PrintedBalanceText(l.LineBalance)));
      s.JournalDayDebit = s.JournalDayCredit = 0;
      s.JournalMonthDebit = s.JournalMonthCredit = 0;
      row(totalsRow(QStringLiteral("累    计"), s.LedgerCumulativeDebit + s.JournalRunDebit,
                    s.LedgerCumulativeCredit + s.JournalRunCredit));
    }
    // bz5: a full page breaks, but never before one of the last two lines (the next line's rows, up to four,
    // come after it); the last line goes to a new page all the same where its rows (the line with its day,
    // month and year-to-date totals) would pass the foot.
    const bool full = k + 1 < last && g.ScratchInt2 >= fullPageRow(p, 3);
    if (full || (k + 1 == last && !bodyRowsFit(p, g.ScratchInt2, 4))) {
      s.PrintLineHeight = PageRowHeight;
      printPageBreak(p, g.ScratchInt2, head, s.JournalDayDebit, s.JournalDayCredit, balance());
      g.ScratchInt2 = 1;
    }
  }
  p.newPage();
  p.endDoc();
}

void printGeneralLedgerPage(PrintDevice& p, LedgerState& s) {
  const Globals& g = G();
  s.PrintLineHeight = PageRowHeight;
  PageHead head;
  head.title = QStringLiteral("总分类账");
  head.titleX = 5260;
  head.accountLine = QStringLiteral("账户名称：") + g.SelectedAccountCode + g.SelectedAccountName;
  printPageHead(p, head);
  PageRow opening;
  opening.month = QString::number(g.CurrentMonth);
  opening.day = QStringLiteral("1");
  opening.summary = QStringLiteral("期初余额");
  opening.balance = PrintedBalanceText(s.LedgerOpeningBalance);
  printFirstRow(p, opening);
  for (int k = 1; k <= s.LineCount - 1; ++k) {
    const LedgerLine& l = s.line(k);
    PageRow r = totalsRow(generalLedgerSummary(l).left(10), l.LineDebit, l.LineCredit);
    r.summaryX = 3040;
    r.month = digitsOrEmpty(l.LinePeriodMonth);
    r.day = digitsOrEmpty(l.LineDay);
    if (!IsZeroAmount(l.LineBalance)) r.balance = PrintedBalanceText(l.LineBalance);
    printBodyRow(p, k, r);
  }
}

namespace {
// The name of a ledger's printout: its kind and the account, unit or item it is kept for, the unit's or
// item's name whole.
QString printoutName(const LedgerState& s, int command) {
  const Globals& g = G();
  QString kind;
  switch (command) {
    case GeneralLedger: kind = QStringLiteral("总分类账"); break;
    case DetailLedger: kind = QStringLiteral("明细账"); break;
    case Journal: kind = QStringLiteral("日记账"); break;
    case UnitLedger: kind = QStringLiteral("应收应付辅助账"); break;
    case ItemLedger: kind = QStringLiteral("费用损益辅助账"); break;
    default: break;
  }
  const bool auxiliary = command == UnitLedger || command == ItemLedger;
  return kind + QStringLiteral("-") + Trim(g.SelectedAccountCode) + (auxiliary ? s.ChosenWholeName : Trim(g.SelectedAccountName));
}
}  // namespace

void printLedger(LedgerState& s, int command) {
  setPrintJobName(printoutName(s, command));
  switch (command) {
    case UnitLedger:
    case ItemLedger:
      printAuxiliaryLedger(Printer(), s, command);
      break;
    case GeneralLedger: {
      PrintDevice& p = Printer();
      printGeneralLedgerPage(p, s);
      p.newPage();
      p.endDoc();
      break;
    }
    case DetailLedger: {
      PrintSource source;
      s.PrintAllIndex = 1;
      printDetailLedger(Printer(), s, source);
      break;
    }
    case Journal: {
      PrintSource source;
      printJournal(Printer(), s, source);
      break;
    }
    default:
      break;
  }
}

void printAllDetailLedgers(LedgerState& s) {
  Globals& g = G();
  // One job a ledger; written to a file in place of a printer, they all go into one.
  const PrintCommand command(QStringLiteral("明细账（全部）"));
  PrintSource source;
  const LinesByAccount month(s.MonthInUse);
  for (s.PrintAllIndex = 1; s.PrintAllIndex < s.AccountListCount; ++s.PrintAllIndex) {
    const int e = s.PrintAllIndex;
    g.SelectedAccountCode = s.entryCode(e);
    g.SelectedAccountName = s.entryName(e);
    takeChooserOpening(s, e);
    setPrintJobName(printoutName(s, DetailLedger));
    std::tie(s.LedgerCumulativeDebit, s.LedgerCumulativeCredit) = source.cumulativeOf(s.ChooserAccountRecord[size_t(e)]);
    computeDetailLedgerOfMonth(s, month);
    // The total rows of print-all carry the category "0".
    if (s.LedgerHasEntries == -1)
      for (int i = s.LineCount - 2; i < s.LineCount; ++i) s.Lines[size_t(i)].LineCategory.setText(QStringLiteral("0"));
    printDetailLedger(Printer(), s, source);
  }
  // No line of any ledger is left behind.
  for (int i = 1; i < s.LineCount; ++i) s.Lines[size_t(i)] = LedgerLine{};
}

void printAllGeneralLedgers(LedgerState& s) {
  Globals& g = G();
  QStringList codes;
  for (int e = 1; e < s.AccountListCount; ++e) codes << s.entryCode(e);
  const std::vector<ChartMonth> months = readGeneralLedgerMonths(s, codes);
  setPrintJobName(QStringLiteral("总分类账（全部）"));
  PrintDevice& p = Printer();
  for (s.PrintAllIndex = 1; s.PrintAllIndex < s.AccountListCount; ++s.PrintAllIndex) {
    const int e = s.PrintAllIndex;
    g.SelectedAccountCode = s.entryCode(e);
    g.SelectedAccountName = s.entryName(e);
    generalLedgerLines(s, months);
    if (s.PrintAllIndex != 1) p.newPage();
    printGeneralLedgerPage(p, s);
  }
  p.newPage();
  p.endDoc();
}

}  // namespace ledger
