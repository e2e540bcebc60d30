#pragma once
// How amounts, quantities, prices and plain numbers are shown and printed, on screens and on paper alike.
//
// Amounts: two decimals, grouped by thousands or plain, right-aligned to the column's width; the balance forms
// with "(借)"/"(贷)"; blank when zero in ledgers and lists. Every amount is rounded to the cent (ToCents)
// before it is written, so 0.005 shows as 0.01, -12.125 as -12.12 and -0.001 as 0.00, never -0.00.
//
// Widths count characters. The number texts are ASCII, so a character is also one GBK byte; the balance marks
// are not part of the width: each is 3 characters (4 GBK bytes). A width of 0 or less means no padding; a
// text longer than its width is shown whole.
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

// A balance as the ledger page shows it: "(借)" for a balance above 0 or "(贷)" for one below 0,
// followed by its magnitude right-aligned to the width (14 on the page); empty for exactly 0. The
// side is taken from the exact value: the callers that leave a balance of 0 to the cent blank test
// that first.
QString ScreenBalanceText(double balance, int width = 14);

// A balance as the printed ledgers print it: always shown, also when zero. Its magnitude right-aligned
// to the width (16 on the ledger pages), then "(借)" for a balance of 0 or more or "(贷)" below 0. The
// side is taken from the exact value: 0 prints "0.00(借)", -0.004 prints "0.00(贷)".
QString PrintedBalanceText(double balance, int width = 16);

// The text right-aligned in `places` places: blanks on the left; a longer text whole.
QString rightAligned(const QString& text, int places);

// A number as the system's Str gives it: a blank or "-", then whole numbers without decimals, fractions
// with up to 15 significant digits and no leading zero (" .5"), very large or small ones as " 1E+15".
QString strNumber(double value);
// A number as the printer prints it: strNumber followed by one blank (" 3 ", "-3 ").
QString printedNumber(double value);

// The inventory's figures. Unlike amounts, the fixed forms below round the exact binary value, halves away
// from zero (0.125 -> "0.13", -12.125 -> "-12.13", 1.005 -> "1.00").

// A stock quantity rounded to 4 decimals (RoundToTenThousandths) in its shortest decimal form, blanks
// before it up to `width` characters: 12.34567 -> "12.3457", 1/3 -> "0.3333", -2.5 -> "-2.5".
QString quantityText(double q, int width);
// At most 15 significant digits, no grouping, no trailing zeros, no point for a whole number (2.5, 3, -0.25);
// right-aligned in `places` places.
QString generalNumber(double x, int places = 0);
// "0.00" and "0.0000": two or four decimals, no grouping, "-" when negative (never "-0.00"); right-aligned
// in `places` places.
QString fixed2(double x, int places = 0);
QString fixed4(double x, int places = 0);
// "0.00" put into a mask of `width` places with a "," before its last six places: 1234.5 in 12 gives
// "    1,234.50"; a text longer than the mask keeps its extra characters in front (2500,000.00).
QString commaMasked(double x, int width);
// An amount as the stock ledger shows it: "0.00" right-aligned in `width`, through the comma mask from 1000 on.
QString ledgerAmount(double x, int width);
// A price: "0.0000" below 1000, "0.00" from 1000 on, right-aligned in `width`; the test on the value itself
// (every negative price gets four decimals) or on its magnitude.
QString ledgerPrice(double x, int width, bool byMagnitude);
