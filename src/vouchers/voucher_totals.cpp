#include "vouchers/voucher_totals.h"

#include "common/amount_in_words.h"
#include "common/numbers.h"

bool voucherBalances(double debitTotal, double creditTotal) { return ToCents(debitTotal) == ToCents(creditTotal); }

VoucherCapitals voucherCapitals(double debitTotal, double creditTotal) {
  VoucherCapitals c;
  c.amount = voucherBalances(debitTotal, creditTotal) ? creditTotal : 0.0;
  c.redInk = ToCents(c.amount) < 0;
  c.words = AmountInWords(c.amount);
  return c;
}
