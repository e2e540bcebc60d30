#include "inventory/report_formats.h"

#include <algorithm>

namespace stock {

QString WidthFittedText(const QString& text, int window) { return text.left(widthFittedLength(text, window)); }

qsizetype widthFittedLength(QStringView text, int window) {
  // The length of the first `window` characters without their outer blanks.
  qsizetype from = 0, to = window >= 0 && window < text.size() ? window : text.size();
  while (from < to && text[from] == QLatin1Char(' ')) ++from;
  while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
  const int length = int(to - from);
  int doubles = 0;
  for (int i = 0; i < length && i < text.size(); ++i)
    if (text[i].unicode() >= 0x80) ++doubles;
  doubles = std::min(doubles, window / 2);
  const qsizetype kept = window - doubles;
  return kept < 0 || kept > text.size() ? text.size() : kept;
}

}  // namespace stock
