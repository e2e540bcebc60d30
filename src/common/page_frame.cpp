#include "common/page_frame.h"

#include "common/amount_text.h"
#include "platform/print_device.h"

namespace PageFrame {

QString fontName() { return QStringLiteral("宋体"); }
QString moneyUnit() { return QStringLiteral("单位：元"); }

static void setFont(PrintDevice& p, double size, bool bold) {
  p.setFontName(fontName());
  p.setFontSize(size);
  p.setFontBold(bold);
  p.setFontItalic(false);
}

void setTitleFont(PrintDevice& p) { setFont(p, TitleSize, true); }
void setBodyFont(PrintDevice& p) { setFont(p, BodySize, false); }

QString monthText(int year, int month) { return QStringLiteral("%1年%2月").arg(year).arg(month); }

QString ruleText(int columns) { return columns >= 2 ? QString(columns / 2, QChar(0x2500)) : QString(); }

void printTitle(PrintDevice& p, const QString& title, int column) {
  setTitleFont(p);
  p.tab(column);
  p.printLine(title);
  setBodyFont(p);
}

void printMonthAt(PrintDevice& p, double x, int year, int month) {
  p.setCurrentX(x);
  p.print(printedNumber(year));
  p.print(QStringLiteral("年"));
  p.print(printedNumber(month));
  p.print(QStringLiteral("月"));
}

void printRule(PrintDevice& p, int columns, int column) {
  p.tab(column);
  p.printLine(ruleText(columns));
}

}  // namespace PageFrame
