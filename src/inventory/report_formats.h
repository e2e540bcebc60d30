#pragma once
// Texts of the inventory reports cut to the width of their column. Their numbers are made by
// common/amount_text.h.
#include <QString>

namespace stock {

// A text of single- and double-byte characters cut to about `window` bytes: its first window − n characters,
// n the double-byte characters among the first (trimmed) window ones, at most window / 2.
QString WidthFittedText(const QString& text, int window);
// How many leading characters of `text` WidthFittedText keeps.
qsizetype widthFittedLength(QStringView text, int window);

}  // namespace stock
