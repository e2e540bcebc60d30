#pragma once
// The printed voucher: a ruled voucher form with title, header, one row per line, an empty row, the totals,
// the amount in capitals and the signatures, in twips from the top-left corner of the sheet. A voucher too
// long for one sheet continues on the next, with the heading row repeated at its top.
#include <QString>
#include <vector>

class PrintDevice;

struct PrintedVoucherLine {
  QString summary;
  QString account;
  QString ledgerName;  // name of the account's level-1 account
  QString detailName;  // "-" followed by the names below level 1
  QString subName;     // the unit or item
  double debit = 0;
  double credit = 0;
};

struct PrintedVoucher {
  QString unitName;
  QString category;  // three blanks when no categories exist
  int year = 0;
  int month = 0;
  int day = 0;
  int number = 0;
  std::vector<PrintedVoucherLine> lines;
  double debitTotal = 0;
  double creditTotal = 0;
  QString supervisor, auditor, preparer, cashier;
  int attachments = 0;
};

// Height of one table row.
inline constexpr double VoucherRowHeight = 420;

// Prints the voucher and ends the document.
void printVoucher(PrintDevice& p, const PrintedVoucher& v);
