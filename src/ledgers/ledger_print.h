#pragma once
// The printed ledgers on the ruled page (ledger_print_page.h): the detail ledger, the journal and the
// general-ledger page; the print command's dispatch (the auxiliary ledgers: auxiliary_ledger_print.h)
// and print-all. Plain functions over the ledger state and the open
// files; the window asks the print confirmation first. Every file is read before the print job
// starts, so a failing disk leaves no job half printed.
#include <QHash>
#include <utility>
#include <vector>

#include "ledgers/ledger.h"
#include "store/record_bytes.h"
#include "accounts/chart_codes.h"

class PrintDevice;

namespace ledger {

// What the printed detail ledgers and journals read of the chart of the month in use: the accounts' codes
// and names, and their amounts from the start of the year.
class PrintSource {
 public:
  PrintSource();  // reads ZH (#1) of the month in use
  // The records (1-based, in chart order) of the accounts with the code.
  const std::vector<int>& recordsOf(const CodeKey& code) const;
  // The code and the name of chart record `record`, as the chooser lists them.
  QString code(int record) const;
  QString name(int record) const;
  // The cumulative debit and credit of chart record `record`, 0 for a record the chart lacks.
  std::pair<double, double> cumulativeOf(int record) const;

 private:
  RecordBytes chart_;
  QHash<CodeKey, std::vector<int>> records_;  // by the code
};

// dc4: the detail ledger of SelectedAccountCode from the line tables, one print job: a new page
// first unless PrintAllIndex is 1, a new page and the end of the document last.
void printDetailLedger(PrintDevice& p, LedgerState& s, const PrintSource& source);
// The journal from the line tables, from JournalFirstLine on, one print job.
void printJournal(PrintDevice& p, LedgerState& s, const PrintSource& source);
// dc6: one general-ledger page of SelectedAccountCode; the caller starts and ends the job.
void printGeneralLedgerPage(PrintDevice& p, LedgerState& s);

// The print command for the ledger on screen (42, 44, 45, 412 and 414; others print nothing).
void printLedger(LedgerState& s, int command);
// Print-all of detail ledgers: one job per account of the chooser, the month in use only; without a
// printer the jobs share one file. The line tables are left empty.
void printAllDetailLedgers(LedgerState& s);
// Print-all of general ledgers: one page per account of the chooser in one job; the line tables are
// left with the last account's lines.
void printAllGeneralLedgers(LedgerState& s);

}  // namespace ledger
