#pragma once
// Texts of the inventory reports cut to the width of their column. Their numbers are made by
// common/amount_text.h.
#include <QString>

class PrintDevice;

namespace stock {

// A text of single- and double-byte characters cut to about `window` bytes: its first window − n characters,
// n the double-byte characters among the first (trimmed) window ones, at most window / 2.
QString WidthFittedText(const QString& text, int window);
// How many leading characters of `text` WidthFittedText keeps.
qsizetype widthFittedLength(QStringView text, int window);

// Prints a figure of a column of figures on the line at y: `text`, right-aligned by its blanks (AmountText and
// the like), ends at `right`; one that would come nearer than ClearOfFigure to the column's left edge `left`
// is drawn smaller (printFigure), so that it never reads as one with what stands before it. An empty text
// prints nothing.
void printFigureAt(PrintDevice& p, double y, QString text, double left, double right);

}  // namespace stock
