#include "inventory/catalogue_print.h"

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/print_confirmation.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"
#include "store/globals.h"

namespace stock {

namespace {

// The page header: two blank lines, the title and the page number (LoopIndex).
void printPageHeader(PrintDevice& p) {
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  PageFrame::printTitle(p, QStringLiteral("存货目录表"), 12);
  p.tab(60);
  p.print(QStringLiteral("第"));
  p.print(printedNumber(G().LoopIndex));
  p.printLine(QStringLiteral("页"));
}

// The rules under the header and every item: "─" by "─" from x 900, as far as the plan price column ends.
constexpr int RuleDashes = 33;
constexpr double RuleLeft = 900, RuleRight = RuleLeft + 180 * RuleDashes;
// The plan price column: from tab column 64 to the rules' end, where its figures end.
constexpr int PriceColumn = 64;

void printRuleRow(PrintDevice& p) {
  static const QString dash(QChar(0x2500));
  for (int k = 0; k < RuleDashes; ++k) {
    p.setCurrentX(RuleLeft + 180 * k);
    if (k + 1 < RuleDashes)
      p.print(dash);
    else
      p.printLine(dash);
  }
}

// Begins the next page of the catalogue.
void dye(PrintDevice& p) {
  p.newPage();
  ++G().LoopIndex;
  printPageHeader(p);
  printRuleRow(p);
  G().ScratchInt2 = 6;
}

}  // namespace

bool printCatalogue(std::vector<CatalogueRow>& printed) {
  if (!PrintConfirmation(QStringLiteral("目录表"))) return false;
  Globals& g = G();
  // The code order is stored before anything prints.
  printed = storeCodeOrder();

  PrintDevice& p = Printer();
  g.ScratchInt2 = 6;
  g.LoopIndex = 1;
  printPageHeader(p);
  printRuleRow(p);
  const int count = int(printed.size());
  for (int r = 1; r <= count; ++r) {
    const CatalogueRow& row = printed[size_t(r - 1)];
    p.tab(11);
    p.print(LTrim(row.code()));
    p.tab(21);
    p.print(Trim(row.name()));
    p.tab(41);
    p.print(row.spec());
    p.tab(58);
    p.print(row.unit());
    printFigureAt(p, p.currentY(), AmountText(row.planPrice(), 9, AmountStyle::Plain),
                  (PriceColumn - 1) * p.columnWidth(), RuleRight);
    p.endLine();
    printRuleRow(p);
    g.ScratchInt2 += 2;
    // 36 items a page, a last one staying with them; fewer where the next item would pass the foot of the
    // printer's printable area.
    if (r < count && ((g.ScratchInt2 > 77 && r + 1 < count) || p.currentY() + 2 * p.lineHeight() > p.pageFoot()))
      dye(p);
  }
  p.newPage();
  p.endDoc();
  return true;
}

}  // namespace stock
