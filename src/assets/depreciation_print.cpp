#include "assets/depreciation_print.h"

#include "common/amount_text.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/ruled_table.h"
#include "platform/print_device.h"
#include "store/globals.h"

namespace {

constexpr double R = 360;
constexpr int GroupRules[] = {1000, 3200, 5000, 6600, 8200, 9600};

void groupPageHead(PrintDevice& p, Grouping grouping, const ReportHeading& h) {
  beginAssetPage(p);
  textAt(p, 4000, 2 * R, QStringLiteral("固定资产折旧表"));
  PageFrame::setBodyFont(p);
  textAt(p, 1060, 4 * R, Trim(h.unitName));
  PageFrame::printMonthAt(p, 4550, h.year, h.month);
  textAt(p, 8800, PageFrame::moneyUnit());
  p.endLine();
  p.line(1000, 5 * R - 100, 9600, 5 * R - 100);
  rules(p, GroupRules, 6, 5 * R - 100, 6 * R);
  textAt(p, 1100, 5 * R + 100,
         grouping == Grouping::ByDepartment ? QStringLiteral("    使用部门") : QStringLiteral("  固定资产类别"));
  textAt(p, 3600, QStringLiteral("固定资产原值"));
  textAt(p, 5500, QStringLiteral("累计折旧"));
  textAt(p, 7250, QStringLiteral("净值"));
  textAt(p, 8600, QStringLiteral("本月折旧"));
  p.endLine();
}

// The four amounts of a row on the line at y under 原值, 累计折旧, 净值 and 本月折旧, each right-aligned in its
// places and within its column: one wider than its places is drawn smaller. An empty text prints nothing.
void groupAmounts(PrintDevice& p, double y, const QString& value, const QString& accumulated, const QString& net,
                  const QString& month) {
  printFigureIn(p, 3230, y, value, 18, GroupRules[2]);
  printFigureIn(p, 5030, y, accumulated, 16, GroupRules[3]);
  printFigureIn(p, 6630, y, net, 16, GroupRules[4]);
  printFigureIn(p, 8230, y, month, 14, GroupRules[5]);
  p.endLine();
}

// The rules of a row at position `pos` (its top at (pos + 5)R), `extra` twips taller than R.
void groupRowRules(PrintDevice& p, int pos, double extra = 0) {
  p.line(1000, (pos + 5) * R, 9600, (pos + 5) * R);
  rules(p, GroupRules, 6, (pos + 5) * R, (pos + 6) * R + extra);
}

}  // namespace

void printGroupedTable(PrintDevice& p, const AssetWindowState& s, Grouping grouping, const ReportHeading& h) {
  const Globals& g = G();
  const int n = s.AssetTableCount;
  // Group rows a page: 36, or fewer where the printable area of the sheet ends sooner. A row at position
  // pos ends at (pos + 6)R.
  const int perPage = rowsThatFit(p, 6 * R, R, GroupRowsPerPage);
  auto nextPage = [&] {
    p.newPage();
    groupPageHead(p, grouping, h);
  };
  groupPageHead(p, grouping, h);
  int pos = 0;
  for (int i = 1; i <= n; ++i) {
    if (pos == perPage) {
      nextPage();
      pos = 0;
    }
    ++pos;
    groupRowRules(p, pos);
    textAt(p, 1060, (pos + 5) * R + 160, s.textsOf(i).Code.left(10));
    groupAmounts(p, (pos + 5) * R + 160, AmountTextOrBlank(g.AmountTable1[size_t(i)], 18),
                 AmountTextOrBlank(g.AmountTable2[size_t(i)], 16), AmountTextOrBlank(g.AmountTable4[size_t(i)], 16),
                 AmountText(g.AmountTable3[size_t(i)], 14));
  }

  // The fully depreciated assets, summed apart, and the totals that include them; on the next page when
  // the grid's bottom, (m + 7)R + 100, would pass the foot.
  if (pos > 0 && (pos + 8) * R + 100 > p.pageFoot()) {
    nextPage();
    pos = 0;
  }
  const int m = pos + 1;
  groupRowRules(p, m);
  if (s.FullyDepreciatedValue != 0) {
    textAt(p, 1060, (m + 5) * R + 160, QStringLiteral("附：已提足折旧"));
    groupAmounts(p, (m + 5) * R + 160, AmountText(s.FullyDepreciatedValue, 18),
                 AmountText(s.FullyDepreciatedValue - s.FullyDepreciatedResidual, 16),
                 AmountText(s.FullyDepreciatedResidual, 16), QString());
  }
  // The row of the fully depreciated assets goes into the totals as it is printed: to the cent.
  const double totalValue = s.TotalOriginalValue + RoundToCents(s.FullyDepreciatedValue);
  const double totalAccumulated =
      s.TotalAccumulated + RoundToCents(s.FullyDepreciatedValue - s.FullyDepreciatedResidual);
  const double totalNet = s.TotalNetValue + RoundToCents(s.FullyDepreciatedResidual);
  groupRowRules(p, m + 1, 100);
  textAt(p, 1060, (m + 6) * R + 260, QStringLiteral("      合计"));
  groupAmounts(p, (m + 6) * R + 260, AmountText(totalValue, 18), AmountText(totalAccumulated, 16),
               AmountText(totalNet, 16), AmountText(s.TotalGroupMonthDepreciation, 14));
  p.line(1000, (m + 7) * R + 100, 9600, (m + 7) * R + 100);
  p.newPage();
  p.endDoc();
}

