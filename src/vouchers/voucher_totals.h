#pragma once
// The voucher's totals and its amount in capitals: one rule for the screen, the save and the paper.
#include <QString>

// Debit and credit totals balance when their signed values are equal to the cent; a red-ink voucher
// (both sides negative) balances, a debit of -100 against a credit of 100 does not.
bool voucherBalances(double debitTotal, double creditTotal);

struct VoucherCapitals {
  double amount = 0;    // the voucher amount: the credit total when the voucher balances, else 0
  bool redInk = false;  // the amount is negative to the cent: "(红字)" goes before the words
  QString words;        // AmountInWords of the amount, without label and sign
};
VoucherCapitals voucherCapitals(double debitTotal, double creditTotal);
