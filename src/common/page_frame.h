#pragma once
// The printed page that every report shares: font "宋体", the title 16-point bold, the body 9-point regular,
// the header line with the unit name, the month and the money unit, and rules drawn as rows of "─".
// Each report gives its own title, columns and rows per page.
#include <QString>

class PrintDevice;

namespace PageFrame {

inline constexpr double TitleSize = 16;
inline constexpr double BodySize = 9;
QString fontName();   // "宋体"
QString moneyUnit();  // "单位：元"

// "宋体", 16 points, bold, not italic.
void setTitleFont(PrintDevice& p);
// "宋体", 9 points, neither bold nor italic.
void setBodyFont(PrintDevice& p);

// The month as the header shows it: "2008年3月".
QString monthText(int year, int month);
// A rule of "─" filling `columns` half-width columns (each "─" takes two; an odd width is rounded down).
QString ruleText(int columns);

// The title at tab column `column` on a line of its own, in the title font; the body font follows.
void printTitle(PrintDevice& p, const QString& title, int column);
// The month at (x, current y) as the reports with placed rows print it: each number in the printer's number
// form (a blank before and after it), " 2008 年 3 月"; the line stays open.
void printMonthAt(PrintDevice& p, double x, int year, int month);
// A rule row `columns` wide from tab column `column`; the line ends.
void printRule(PrintDevice& p, int columns, int column = 1);

}  // namespace PageFrame
