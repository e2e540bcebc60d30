#include "common/ruled_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/fitting_size.h"
#include "common/whole_text.h"
#include "platform/print_device.h"

RuledTable::RuledTable(std::vector<double> verticals) : verticals_(std::move(verticals)) {}

void RuledTable::setRuleStyle(PrintDevice& p) {
  p.setDrawStyle(LineStyle::Solid);
  p.setDrawWidth(1);
}

void RuledTable::rule(PrintDevice& p, double y) const { p.line(left(), y, right(), y); }

void RuledTable::verticalsBetween(PrintDevice& p, double top, double bottom) const {
  for (double x : verticals_) p.line(x, top, x, bottom);
}

namespace {
// The largest type size, from `size` down in steps of half a point, at which `text` takes at most `room`
// twips; the smallest print size when none does.
double largestSizeWithin(const QString& text, double size, double room) {
  return largestFittingSize(size, SmallestPrintPoints, 0.5, [&](double s) { return PrintDevice::widthOf(text, s) <= room; });
}
}  // namespace

int rowsThatFit(const PrintDevice& p, double above, double pitch, int most) {
  return std::clamp(int(std::floor((p.pageFoot() - above) / pitch + 1e-9)), 1, most);
}

void printAt(PrintDevice& p, double x, double y, QString text) {
  if (text.isEmpty()) return;
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(std::move(text));
}

namespace {
// The room a line printed at the print position has before `right` and the printable area's right edge.
double roomBefore(const PrintDevice& p, double right) {
  return std::min(right, p.pageRight()) - ClearOfRule - p.currentX();
}
}  // namespace

void printWithin(PrintDevice& p, QString text, double right) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  if (text.isEmpty()) return;
  const double room = roomBefore(p, right);
  const double size = p.fontSize();
  if (p.textWidth(text) <= room) {
    p.print(std::move(text));
    return;
  }
  // The largest size in steps of half a point that holds the whole text, else the smallest with the end cut.
  const double fitted = largestSizeWithin(text, size, room);
  if (PrintDevice::widthOf(text, fitted) > room) {
    const QString ellipsis = QStringLiteral("…");
    while (!text.isEmpty() && PrintDevice::widthOf(text + ellipsis, fitted) > room) {
      text.chop(text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1);
    }
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    text += ellipsis;
  }
  p.setFontSize(fitted);
  p.print(std::move(text));
  p.setFontSize(size);
}

bool printFigure(PrintDevice& p, QString text, double left) {
  const double size = p.fontSize(), x = p.currentX();
  qsizetype lead = 0, trail = 0;
  while (lead < text.size() && text[lead] == QLatin1Char(' ')) ++lead;
  while (trail < text.size() - lead && text[text.size() - 1 - trail] == QLatin1Char(' ')) ++trail;
  const QString ink = text.mid(lead, text.size() - lead - trail);
  const double inkLeft = x + PrintDevice::widthOf(text.left(lead), size);
  if (ink.isEmpty() || inkLeft >= left + ClearOfFigure - 1e-6) {
    p.print(std::move(text));
    return true;
  }
  // The largest size in steps of half a point whose ink keeps clear of the column's left edge, ending where the
  // figure ends in the table's size.
  const double inkRight = inkLeft + PrintDevice::widthOf(ink, size);
  const double room = inkRight - (left + ClearOfFigure);
  const double fitted = largestSizeWithin(ink, size, room);
  p.setFontSize(fitted);
  p.setCurrentX(inkRight - PrintDevice::widthOf(ink, fitted));
  p.print(ink);
  p.setFontSize(size);
  p.setCurrentX(inkRight + PrintDevice::widthOf(text.right(trail), size));
  return PrintDevice::widthOf(ink, fitted) <= room + 1e-6;
}

void printFigureAt(PrintDevice& p, double y, QString text, double left, double right) {
  if (text.isEmpty()) return;
  p.setCurrentX(right - p.textWidth(text));
  p.setCurrentY(y);
  printFigure(p, std::move(text), left);
}

namespace {
// Where a figure of printFigureIn ends: where the column's places end, or as near the rule as ClearOfRule lets it
// for one that the places do not hold at the smallest size.
double figureEnd(const PrintDevice& p, double x, const QString& ink, int places, double rule) {
  const double end = x + places * p.columnWidth();
  const bool heldInPlaces = PrintDevice::widthOf(ink, SmallestPrintPoints) <= end - x + 1e-6;
  return heldInPlaces ? end : std::max(end, rule - ClearOfRule);
}
}  // namespace

void printFigureIn(PrintDevice& p, double x, double y, const QString& text, int places, double rule) {
  printFigureAt(p, y, text, x - ClearOfFigure, figureEnd(p, x, text.trimmed(), places, rule));
}

void printTotalIn(PrintDevice& p, double x, double y, double top, double bottom, const QString& text, int places,
                  double rule) {
  const QString ink = text.trimmed();
  const double end = figureEnd(p, x, ink, places, rule), room = end - x + 1e-6;
  const double size = p.fontSize();
  const auto fits = [room](const QString& t, double s) { return PrintDevice::widthOf(t, s) <= room; };
  if (!fits(ink, SmallestPrintPoints)) {
    for (double s = size; s >= SmallestPrintPoints - 1e-9; s -= 0.5) {
      const double line = s * 20;
      if (2 * line > bottom - top) continue;
      // The first separator whose rest fits gives the longest last line; a later one only lengthens the first.
      qsizetype cut = ink.indexOf(QLatin1Char(','));
      while (cut >= 0 && !fits(ink.mid(cut + 1), s)) cut = ink.indexOf(QLatin1Char(','), cut + 1);
      if (cut < 0 || !fits(ink.left(cut + 1), s)) continue;
      const double first = top + (bottom - top - 2 * line) / 2;
      p.setFontSize(s);
      printAt(p, end - PrintDevice::widthOf(ink.left(cut + 1), s), first, ink.left(cut + 1));
      printAt(p, end - PrintDevice::widthOf(ink.mid(cut + 1), s), first + line, ink.mid(cut + 1));
      p.setFontSize(size);
      p.setCurrentX(end);
      p.setCurrentY(y);
      return;
    }
  }
  printFigureIn(p, x, y, text, places, rule);
}

void printAtWithin(PrintDevice& p, double x, double y, QString text, double right) {
  p.setCurrentX(x);
  p.setCurrentY(y);
  printWithin(p, std::move(text), right);
}

void printTitleWithin(PrintDevice& p, QString title, double right) {
  while (title.endsWith(QLatin1Char(' '))) title.chop(1);
  const double room = roomBefore(p, right);
  const auto fits = [room](const QString& t) { return PrintDevice::widthOf(t, SmallestPrintPoints) <= room; };
  printWithin(p, whole::shortenedUntil(title, QLatin1Char('-'), fits), right);
}

void printAlong(PrintDevice& p, double y, std::initializer_list<TextAt> texts) {
  for (const TextAt& t : texts) printAt(p, t.x, y, t.text);
}
