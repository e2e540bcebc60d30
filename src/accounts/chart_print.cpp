#include "accounts/chart_print.h"

#include <algorithm>

#include "accounts/chart.h"
#include "common/numbers.h"
#include "common/page_frame.h"
#include "common/print_confirmation.h"
#include "platform/print_device.h"
#include "store/globals.h"
#include "store/record_bytes.h"
#include "store/unit_item_record.h"

namespace chart {

std::vector<std::array<int, 3>> threeColumnRows(int n) {
  std::vector<std::array<int, 3>> rows;
  if (n <= 0) return rows;
  const int r = n % 3;
  const int k = (n - r) / 3;
  const int a = r >= 1 ? 1 : 0;
  const int b = r;
  for (int j = 1; j <= k; ++j) rows.push_back({j, k + j + a, 2 * k + j + b});
  if (r == 1) rows.push_back({k + 1, 0, 0});
  if (r == 2) rows.push_back({k + 1, 2 * k + 2, 0});
  return rows;
}

namespace {

// One list in three columns; `columns` are the tab columns of name 1, code 2, name 2, code 3, name 3.
void printList(PrintDevice& p, const std::vector<QString>& codes, const std::vector<QString>& names,
               const std::array<int, 5>& columns) {
  for (const auto& row : threeColumnRows(int(codes.size()))) {
    for (int c = 0; c < 3; ++c) {
      const int e = row[size_t(c)];
      if (e == 0) break;
      if (c > 0) p.tab(columns[size_t(2 * c - 1)]);
      p.print(codes[size_t(e - 1)]);
      p.tab(columns[size_t(2 * c)]);
      p.print(names[size_t(e - 1)]);
    }
    p.endLine();
  }
}

void printHeading(PrintDevice& p, const QString& heading) {
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  p.setFontBold(true);
  p.printLine(heading);
  p.setFontBold(false);
  p.printLine(QStringLiteral(" "));
}

}  // namespace

bool printChartOfAccounts(const std::vector<QString>& codes, const std::vector<QString>& names,
                          const QString& unitName) {
  if (!PrintConfirmation(QStringLiteral("科目表"))) return false;
  PrintDevice& p = Printer();
  p.printLine(QStringLiteral(" "));
  p.printLine(QStringLiteral(" "));
  p.setFontName(PageFrame::fontName());
  p.setFontItalic(false);
  p.setFontBold(true);
  p.setFontSize(PageFrame::TitleSize);
  p.tab(25);
  p.printLine(QStringLiteral("会计科目表"));
  p.setFontSize(PageFrame::BodySize);
  p.printLine(QStringLiteral(" "));
  p.printLine(unitName);
  p.setFontBold(false);
  p.printLine(QStringLiteral(" "));

  printList(p, codes, names, {10, 41, 50, 81, 90});

  // The managed units and items: only their codes and names are decoded.
  using At = UnitItemRecord::At;
  const Globals& g = G();
  const RecordBytes hg = RecordBytes::read(HG_FILE, std::max({g.ManagedUnitCount - 1, g.ManagedItemCount - 1, 0}));
  std::vector<QString> listCodes, listNames;
  for (int k = 1; k < g.ManagedUnitCount && k <= hg.count(); ++k) {
    listCodes.push_back(fieldText(hg.text(k, At::PartyCode, 4)));
    listNames.push_back(Trim(fieldText(hg.text(k, At::PartyName, 32)).left(16)));
  }
  printHeading(p, QStringLiteral("应收应付类管理单位:"));
  printList(p, listCodes, listNames, {6, 41, 46, 81, 86});

  listCodes.clear();
  listNames.clear();
  for (int k = 1; k < g.ManagedItemCount && k <= hg.count(); ++k) {
    listCodes.push_back(fieldText(hg.text(k, At::ItemCode, 4)));
    listNames.push_back(Trim(fieldText(hg.text(k, At::ItemName, 16)).left(8)));
  }
  printHeading(p, QStringLiteral("费用损益类管理项目:"));
  printList(p, listCodes, listNames, {6, 41, 46, 81, 86});

  p.newPage();
  p.endDoc();
  return true;
}

}  // namespace chart
