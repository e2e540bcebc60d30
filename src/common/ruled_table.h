#pragma once
// Ruled tables of the printed reports whose rows stand at computed positions: vertical rules at fixed
// x positions, horizontal rules across the table and texts placed by the top-left corner of their
// first character. All in twips; rules solid, width 1.
#include <QString>
#include <initializer_list>
#include <vector>

class PrintDevice;

class RuledTable {
 public:
  // The x positions of the vertical rules, from left to right (at least two).
  explicit RuledTable(std::vector<double> verticals);

  double left() const { return verticals_.front(); }
  double right() const { return verticals_.back(); }
  const std::vector<double>& verticals() const { return verticals_; }

  // Solid lines of width 1 from now on.
  static void setRuleStyle(PrintDevice& p);
  // A horizontal rule across the table at y.
  void rule(PrintDevice& p, double y) const;
  // Every vertical rule from top to bottom.
  void verticalsBetween(PrintDevice& p, double top, double bottom) const;

 private:
  std::vector<double> verticals_;
};

// How many rows of `pitch` twips a page takes below `above` twips (what stands above the rows and what must
// follow the last row of a full page) without passing the foot of the printable area: at most `most`, the
// report's own rows a page, and at least one.
int rowsThatFit(const PrintDevice& p, double above, double pitch, int most);

// Prints the text with its top-left corner at (x, y); an empty text prints nothing.
void printAt(PrintDevice& p, double x, double y, QString text);

// The smallest type a printed line is shrunk to before it loses its end.
inline constexpr double SmallestPrintPoints = 7;
// Clear room kept between a printed line and the rule or edge it stops at, in twips.
inline constexpr double ClearOfRule = 60;

// Prints the text at the print position, leaving the line open, so that it ends clear of `right` and of the
// printable area's right edge: a text too long is printed smaller, down to SmallestPrintPoints, and one that
// does not fit even then loses its end to "…". Blanks after it print nothing and count for nothing. The
// font size is the same afterwards.
void printWithin(PrintDevice& p, QString text, double right);
// The same with the text's top-left corner at (x, y).
void printAtWithin(PrintDevice& p, double x, double y, QString text, double right);
// An account's title (names joined by "-", the last the account's own name) printed as printWithin does, except
// that a title too long even at SmallestPrintPoints is shortened as on screen (whole::shortenedUntil): its parents'
// names give way before the account's own name loses a character, and that from its middle.
void printTitleWithin(PrintDevice& p, QString title, double right);

// Clear room kept before a figure, so that it never reads as one with the text before it, in twips.
inline constexpr double ClearOfFigure = 45;

// Prints a figure as its table places it: `text` is the figure right-aligned in its column by the blanks before
// it (AmountText and the like) and is printed at the print position, ending where it would end. A figure whose
// ink comes nearer than ClearOfFigure to `left` (the left edge of its column) is drawn smaller, in steps of half
// a point down to SmallestPrintPoints, still ending there; nothing is cut from it. The line stays open after
// it and the font size is the same afterwards. False when not even the smallest size keeps it clear: its column
// is too narrow for it.
bool printFigure(PrintDevice& p, QString text, double left);
// Prints a figure of a column of figures on the line at y: `text`, right-aligned by its blanks (AmountText and
// the like), ends at `right`; one that would come nearer than ClearOfFigure to the column's left edge `left`
// is drawn smaller (printFigure). An empty text prints nothing.
void printFigureAt(PrintDevice& p, double y, QString text, double left, double right);
// Prints a figure of a ruled table's column on the line at y, where the column's figures stand right-aligned
// in `places` half-width places from x (AmountText of that width): the figure ends where those places end; a
// wider one still ends there, drawn smaller so that it begins no further left than x; one that not even
// SmallestPrintPoints keeps so ends as near the column's right rule `rule` as ClearOfRule lets it. An empty
// text prints nothing.
void printFigureIn(PrintDevice& p, double x, double y, const QString& text, int places, double rule);
// Prints a total of such a column as printFigureIn does on the line at y of its row, which runs from `top` to
// `bottom`; a grouped total that not even SmallestPrintPoints keeps within the column on one line is broken after
// a thousands separator onto two lines of the row, each ending where the figure would end, in the largest type in
// steps of half a point that holds both (the last line as long as that type lets it be).
void printTotalIn(PrintDevice& p, double x, double y, double top, double bottom, const QString& text, int places,
                  double rule);
struct TextAt {
  double x;
  QString text;
};
// Texts along one line at y, as printAt each (column heads).
void printAlong(PrintDevice& p, double y, std::initializer_list<TextAt> texts);
