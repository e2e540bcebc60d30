#pragma once
// An amount written in Chinese capital numerals, as a voucher carries it.
#include <QString>

// The absolute value of x, rounded to the cent, in capitals, without sign and without label:
// 1234567890.12 gives "壹拾贰亿叁仟肆佰伍拾陆萬柒仟捌佰玖拾元壹角贰分", 0 gives "整". A negative
// amount gives the words of its absolute value; the caller shows the red-ink mark.
QString AmountInWords(double x);
