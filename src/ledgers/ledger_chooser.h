#pragma once
// The chooser of the ledger window: the accounts, units or items each command lists, with the
// tables in which every row keeps what its ledger needs, and the pick of a row.
#include <QStringList>

#include "ledgers/ledger.h"

namespace ledger {

// Fills the chooser of `command` from the open files of the month in use (the activation): the chart
// and the units or items as read, the account entries of the state and, for 44, 45, 412 and 414, the
// month in use's voucher lines with their posting order. Returns the number of rows of the list.
int buildChooser(LedgerState& s, int command);

// The text of row `row` (0-based) of the chooser's list, made when the row is shown: its lead (the code and
// the blanks after it) and its title (the parents' names and its own, joined by "-").
struct ChooserRow {
  QString lead, title;
};
ChooserRow chooserRow(const LedgerState& s, int command, int row);

// Empties the tables the chooser filled and lets go of what the picks kept: a new chooser, and the window left.
void clearChooser(LedgerState& s);

// Takes row `row` (0-based) of the chooser as the account, unit or item of the ledger: the shared
// SelectedAccountCode and SelectedAccountName, and the title and opening amounts the command
// needs. False when the list has no such row.
bool takeChooserRow(LedgerState& s, int command, int row);

// The opening balance of account row `entry` (1-based) of the detail-ledger or journal chooser: its
// opening debit, or minus its opening credit when that is not zero to the cent.
void takeChooserOpening(LedgerState& s, int entry);

// The caption of the chooser list and the ledger's title of each command.
QString chooserCaption(int command);
QString ledgerTitle(int command);

}  // namespace ledger
