#pragma once
// Rounding of amounts to the cent, lenient reading of numbers stored as text, the reading of a figure typed into a
// box as the user reads it, whole numbers from typed numbers, and trimming of text fields. Every window uses these;
// none rounds or reads by hand.
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <limits>

namespace numbers_detail {
// x * 100 as a Double. The product is rounded to a Double before the half cent is added: a fused
// multiply-add would round typed 1.005 up to 1.01. The empty asm makes the compiler hand over the
// product in a register, which it cannot fuse with what follows.
inline double TimesHundred(double x) {
  double scaled = x * 100.0;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2_MATH__)
  asm("" : "+x"(scaled));
#else
  volatile double kept = scaled;
  scaled = kept;
#endif
  return scaled;
}
}  // namespace numbers_detail

// A Double keeps 15 figures.
constexpr int DoubleFigures = 15;

// The figures a number field keeps: those before its point and those after it, whether it takes a negative, and the
// range its window accepts where that is narrower. A box takes no more figures before the point, and no text longer
// than the widest such number with its sign, or than `length` characters where a column shows fewer; more decimals
// are typed as the field rounds them. A field of no decimals keeps a whole number, a half going to the even one.
struct Figures {
  int whole = 0;
  int decimals = 0;
  int length = 0;  // the characters a column shows of such a number, where fewer than its widest; 0: no fewer
  // The range: from `least` (above it, where `aboveLeast`) up to `most` (below it, where `belowMost`).
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
  bool aboveLeast = false;
  bool belowMost = false;

  // No figure below `v` (0: no negative), or none at or below it.
  constexpr Figures from(double v) const { return bounded(v, false, most, belowMost); }
  constexpr Figures above(double v) const { return bounded(v, true, most, belowMost); }
  // No figure above `v`, or none at or above it.
  constexpr Figures upTo(double v) const { return bounded(least, aboveLeast, v, false); }
  constexpr Figures below(double v) const { return bounded(least, aboveLeast, v, true); }

  constexpr bool negative() const { return least < 0; }
  // Whether the window narrows the figures to a range of its own (a negative refused counts as one: from 0).
  constexpr bool ranged() const {
    return least > -std::numeric_limits<double>::infinity() || most < std::numeric_limits<double>::infinity();
  }
  // The characters of the widest number of these figures: its sign, its figures and its point, or `length`.
  constexpr int characters() const {
    const int widest = (negative() ? 1 : 0) + whole + (decimals > 0 ? 1 + decimals : 0);
    return length > 0 && length < widest ? length : widest;
  }
  // A typed figure as the field keeps it: whole, a half to the even number; to the cent; or as typed.
  double kept(double typed) const;
  // Whether the field keeps the figure `kept` (already as it keeps it): within its figures and its range.
  bool keeps(double kept) const;

 private:
  constexpr Figures bounded(double from, bool aboveFrom, double upTo, bool belowUpTo) const {
    Figures f = *this;
    f.least = from;
    f.aboveLeast = aboveFrom;
    f.most = upTo;
    f.belowMost = belowUpTo;
    return f;
  }
};

// A field kept unrounded takes as many decimals as its figures before the point leave.
constexpr Figures unroundedFigures(int whole) { return {whole, DoubleFigures - whole}; }

// An amount of the books as a box takes it (a voucher line): to the cent, up to 999,999,999.99, the widest a voucher
// prints a line's amount.
constexpr Figures BookAmount{9, 2};
// A balance or a year's sum of the books as a box takes it (an account's opening balance and the year's debits and
// credits before the month, a unit's opening balance), which the month closes carry on from the books: to the cent,
// up to 99,999,999,999.99, the widest the ledgers print a balance.
constexpr Figures BookBalance{11, 2};

// The month of an entry (a voucher, a stock document) as its box takes it: the open month or the one before it.
constexpr Figures entryMonths(int open) { return Figures{2, 0}.from(open > 1 ? open - 1 : 1).upTo(open); }

// An amount rounded to the cent: floor(x * 100 + 0.5) / 100 in binary doubles, so a half cent
// rounds upwards for negative amounts too (typed 1.005 becomes 1.00, -12.125 becomes -12.12).
// Never returns negative zero. An infinite or NaN amount is returned unchanged.
inline double RoundToCents(double x) {
  const double scaled = numbers_detail::TimesHundred(x);
  const double t = scaled + 0.5;
  // Each result + 0.0: that turns a negative zero into zero.
  if (std::fabs(t) < 0x1p52) {
    // floor(t) through the whole number towards zero, one less where that lies above t
    const double whole = double(static_cast<long long>(t));
    return (whole - (whole > t ? 1.0 : 0.0)) / 100.0 + 0.0;
  }
  if (!std::isfinite(scaled)) return x;
  return t / 100.0 + 0.0;  // from 2^52 on every double is whole: floor(t) is t
}

// A stock quantity or value rounded to the thousandth: floor(x * 1000 + 0.5) / 1000.
inline double RoundToThousandths(double x) { return std::floor(x * 1000 + 0.5) / 1000; }
// A stock quantity rounded to four decimals: floor(x * 10000 + 0.5) / 10000.
inline double RoundToTenThousandths(double x) { return std::floor(x * 10000 + 0.5) / 10000; }

// The amount in whole cents: floor(x * 100 + 0.5). Amounts are compared and tested for zero on
// this value. NaN gives 0; values beyond the range of long long are clamped to it.
long long ToCents(double x);

// An amount that is zero to the cent: ToCents(x) == 0, that is x * 100 + 0.5 in [0, 1) (NaN too), told
// without the call for loops over many amounts.
inline bool IsZeroAmount(double x) {
  const double t = numbers_detail::TimesHundred(x) + 0.5;
  return !(t < 0.0 || t >= 1.0);
}

// A number stored as text read leniently: leading blanks, tabs and line breaks are skipped, then an optional
// sign, digits, an optional decimal point with digits and an optional exponent (E, e, D or d with an
// optional sign and digits). Only the number at the start counts ("12abc" is 12, "1,000" is 1); a
// text that starts with no number is 0. Never reports an error; an exponent too large gives the
// largest finite Double with the sign of the number. What the user types into a figure box is read by
// readTypedFigure instead.
double Val(const QString& text);

// A figure typed into a box, read as the user reads it: full-width figures, sign, point and comma (as an input method
// in full-width mode types them) count as their half-width forms, blanks around it count for nothing, and commas
// separate the figures before the point in groups of three ("1,234.56", "-12,345"), the first of one to three. Any
// other character, a second point or sign, a comma anywhere else, an exponent is no figure. A blank text is 0.
struct TypedFigure {
  enum Fault { None, NoFigure, Separators };
  Fault fault = None;
  QString plain;  // the figure in half-width characters without blanks and separators: "-1234.56"; "" when blank
  double value = 0;
};
TypedFigure readTypedFigure(const QString& text);
// Whether more typing at the end may still make a figure of `text`: a sign alone, "1,23" and "12." are on the way.
// The fault that no further typing mends, or None; `plain` takes the figure typed so far as TypedFigure's.
TypedFigure::Fault figureOnTheWay(const QString& text, QString* plain = nullptr);

// The figures before the point of the number Val reads at the start of a typed text, an exponent moving figures
// across the point ("-1234.5" has 4, "1.5E3" 4, "15E-3" none); a text that starts with no number has none.
int wholeFigures(const QString& text);

// The figures before the point of the number a typed text gives a field that keeps `decimals` decimals: those of
// wholeFigures, and one more where rounding to the field's decimals carries into a new figure (999.995 kept to the
// cent is 1000.00, 99.5 kept whole is 100).
int keptWholeFigures(const QString& text, int decimals);

// A typed number made whole (a day, a month, a count, a voucher number, a number of years):
// rounded to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// A value beyond the range of int is clamped to it; NaN gives 0.
int RoundHalfEven(double x);
int WholeNumber(double x);

// The same for an Integer field of a record: rounded half to even and clamped to -32768..32767.
qint16 WholeNumber16(double x);
// A count or counter clamped to the range of an Integer field of a record.
qint16 ClampToInt16(long long value);

// Text fields are compared after trimming. Only blanks (U+0020) are removed: a field that was
// never written holds NUL characters, which stay, so it never equals an empty field.
QString Trim(QString text);
// `text` without its outer blanks, as Trim gives it, without a copy.
inline QStringView TrimView(QStringView text) {
  const char16_t* c = text.utf16();
  qsizetype from = 0, to = text.size();
  while (to > 0 && c[to - 1] == u' ') --to;
  while (from < to && c[from] == u' ') ++from;
  return text.sliced(from, to - from);
}
QString LTrim(const QString& text);
QString RTrim(const QString& text);
