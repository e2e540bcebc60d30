#include "assets/asset_page.h"

#include "common/page_frame.h"
#include "platform/print_device.h"

void beginAssetPage(PrintDevice& p) {
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  PageFrame::setTitleFont(p);
  p.setDrawStyle(LineStyle::Solid);
  p.setDrawWidth(1);
}

// The texts are handed on, not copied: a text made for the page goes into it as it is.
void textAt(PrintDevice& p, double x, double y, QString text) {
  p.setCurrentX(x);
  p.setCurrentY(y);
  p.print(std::move(text));
}

void textAt(PrintDevice& p, double x, QString text) {
  p.setCurrentX(x);
  p.print(std::move(text));
}

void rules(PrintDevice& p, const int* xs, int count, double top, double bottom) {
  for (int i = 0; i < count; ++i) p.line(xs[i], top, xs[i], bottom);
}
