#pragma once
// Number texts of the inventory reports window: the general number form, a text right-aligned in a mask
// of n places, "0.00" and "0.0000" without grouping, and the comma mask of amounts of 1000 or more.
#include <QString>

namespace stock {

// At most 15 significant digits, no grouping, no trailing zeros, no point for a whole number (2.5, 3, -0.25);
// right-aligned in `places` places.
QString generalNumber(double x, int places = 0);
// The text right-aligned in `places` places: blanks on the left; a longer text whole.
QString rightAligned(const QString& text, int places);
// "0.00" and "0.0000": two or four decimals, no grouping, "-" when negative (never "-0.00"); right-aligned
// in `places` places.
QString fixed2(double x, int places = 0);
QString fixed4(double x, int places = 0);
// "0.00" put into a mask of `width` places with a "," before its last six places: 1234.5 in 12 gives
// "    1,234.50"; a text longer than the mask keeps its extra characters in front (2500,000.00).
QString commaMasked(double x, int width);
// An amount as the ledger shows it: "0.00" right-aligned in `width`, through the comma mask from 1000 on.
QString ledgerAmount(double x, int width);
// A price: "0.0000" below 1000, "0.00" from 1000 on, right-aligned in `width`; the test on the value itself
// (every negative price gets four decimals) or on its magnitude.
QString ledgerPrice(double x, int width, bool byMagnitude);

// A text of single- and double-byte characters cut to about `window` bytes: its first window − n characters,
// n the double-byte characters among the first (trimmed) window ones, at most window / 2.
QString WidthFittedText(const QString& text, int window);
// How many leading characters of `text` WidthFittedText keeps.
qsizetype widthFittedLength(QStringView text, int window);

}  // namespace stock
