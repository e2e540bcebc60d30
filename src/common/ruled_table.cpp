#include "common/ruled_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

int rowsThatFit(const PrintDevice& p, double above, double pitch, int most) {
  return std::clamp(int(std::floor((p.pageFoot() - above) / pitch + 1e-9)), 1, most);
}

void printAt(PrintDevice& p, double x, double y, QString text) {
  if (text.isEmpty()) return;
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(std::move(text));
}

void printAlong(PrintDevice& p, double y, std::initializer_list<TextAt> texts) {
  for (const TextAt& t : texts) printAt(p, t.x, y, t.text);
}
