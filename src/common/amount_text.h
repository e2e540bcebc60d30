#pragma once
// How amounts are shown and printed: two decimals, grouped by thousands or plain, right-aligned to
// the column's width; the balance form with "(借)"/"(贷)"; blank when zero in ledgers and lists.
//
// Widths count characters. The amount texts are ASCII, so a character is also one GBK byte; the
// balance marks are not part of the width: they follow the aligned amount, and each is 3 characters
// (4 GBK bytes). A width of 0 or less means no padding; a text longer than its width is shown whole.
//
// Every amount is rounded to the cent (ToCents) before it is written, so 0.005 shows as 0.01 and
// -0.001 as 0.00, never -0.00.
#include <QString>


enum class AmountStyle {
  Grouped,  // "-1,234,567.50"
  Plain,    // "-1234567.50" (payroll and the columns that say so)
};

enum class ZeroAmount {
  Shown,  // an amount that is zero to the cent shows as "0.00"
  Blank,  // it shows as blanks of the width (ledgers and lists)
};

QString AmountText(double x, int width = 0, AmountStyle style = AmountStyle::Grouped,
                   ZeroAmount zero = ZeroAmount::Shown);

// Blank when zero to the cent, the amount otherwise: the rule of ledgers and lists.
QString AmountTextOrBlank(double x, int width, AmountStyle style = AmountStyle::Grouped);

// Blank only when the amount is exactly 0, the amount otherwise: a value below half a cent shows "0.00"
// (the inventory reports' cells).
QString AmountTextUnlessZero(double x, int width, AmountStyle style = AmountStyle::Grouped);

// The balance mark: "(借)" for a debit balance (above 0 to the cent), "(贷)" for a credit balance
// (below 0 to the cent), empty for a balance that is zero to the cent.
QString BalanceMark(double balance);

// A balance as its magnitude, right-aligned to the width, directly followed by its mark. The sign is
// taken from the balance rounded to the cent and the magnitude shown is that of the rounded balance,
// so mark and figure always agree. A balance that is zero to the cent gets no mark: "0.00" aligned to
// the width, or blanks of the width when the caller asks for ZeroAmount::Blank. A caller that needs
// the marks in a column of their own pads the empty mark itself.
QString BalanceText(double balance, int width = 0, AmountStyle style = AmountStyle::Grouped,
                    ZeroAmount zero = ZeroAmount::Shown);

// A balance as the ledger page shows it: "(借)" for a balance above 0 or "(贷)" for one below 0,
// followed by its magnitude right-aligned to the width (14 on the page); empty for exactly 0. The
// side is taken from the exact value: the callers that leave a balance of 0 to the cent blank test
// that first.
QString ScreenBalanceText(double balance, int width = 14);

// A balance as the printed ledgers print it: always shown, also when zero. Its magnitude right-aligned
// to the width (16 on the ledger pages), then "(借)" for a balance of 0 or more or "(贷)" below 0. The
// side is taken from the exact value: 0 prints "0.00(借)", -0.004 prints "0.00(贷)".
QString PrintedBalanceText(double balance, int width = 16);
