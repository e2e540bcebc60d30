#pragma once
// The ruled page of the printed general ledger, detail ledgers and journals: the title and account
// lines, the unit line, eight columns between nine vertical rules, the row under the column heads
// (the opening row, or "承前页" after a page break) and body rows of 285 twips. One head serves the
// first page and every page after a break.
#include <QString>

#include "common/ruled_table.h"

class PrintDevice;

namespace ledger {

// Height of one body row, in twips.
inline constexpr double PageRowHeight = 285;

// The columns: 月, 日, 凭证类别, 编号, 摘要, 借方金额, 贷方金额, 余额.
const RuledTable& ledgerPageTable();

// What a page head shows above the unit line.
struct PageHead {
  QString title;  // 16-point bold at y 570; empty: none
  double titleX = 0;
  QString upperAccountLine;  // at x 7900, y 1035; empty: none
  QString accountLine;       // at x 7900, y 1270; empty: none
};

// The texts of one row, each printed where it is not empty.
struct PageRow {
  QString month, day, category, number;
  QString summary;
  double summaryX = 3400;  // the totals and carries; entries print their summary at 2740
  QString debit, credit, balance;
};

// A debit or credit cell: the amount right-aligned to 16 places, blank when zero to the cent.
QString amountCell(double amount);
// A carry row: the label, the two carried totals as cells and the balance always with its mark.
PageRow carryRow(const QString& label, double debit, double credit, double balance);

// The head of a page: fonts and rule style, the title, the account lines, the unit line with the
// year of the month in use, and the column heads between their rules (1730 to 2223); the body
// font (9-point "宋体") follows.
void printPageHead(PrintDevice& p, const PageHead& head);
// The row under the column heads, from 2223 to 2565, its texts at 2340.
void printFirstRow(PrintDevice& p, const PageRow& row);
// Body row n of a page, from (n + 8) x 285 to (n + 9) x 285, its texts 80 below its top.
void printBodyRow(PrintDevice& p, int n, const PageRow& row);
// Whether body rows first .. first + count - 1 of a page end above the foot of its printable area.
bool bodyRowsFit(const PrintDevice& p, int first, int count);
// The body row at which a full page breaks: 43, or sooner where the printable area ends sooner, so that
// `more` rows that may still come after it before the break, and the "过次页" row below them, end above the
// foot. Never below 2.
int fullPageRow(const PrintDevice& p, int more);
// The page break: a "过次页" row of the carried figures as row n of the page (100 twips taller than a
// body row), a new page with the head again and a "承前页" row of the same figures under it.
void printPageBreak(PrintDevice& p, int n, const PageHead& head, double debit, double credit, double balance);

}  // namespace ledger
