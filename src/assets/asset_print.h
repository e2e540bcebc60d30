#pragma once
// The printed reports of the fixed-asset window: the grouped depreciation table (固定资产折旧表) and the
// asset register (固定资产台账), each placed at computed positions between ruled lines on the print device.
#include <QString>

#include "assets/asset_state.h"
#include "assets/asset_table.h"

class PrintDevice;

// What the page header of both reports shows.
struct ReportHeading {
  QString unitName;
  int year = 0, month = 0;
};

// The grouped table as built (group names in the table's codes, amounts in AmountTable1 to AmountTable4,
// AssetTableCount group rows): 36 group rows a page, then "附：已提足折旧" and "      合计", whose totals
// include the fully depreciated cards. Fewer rows stand on a page, and the closing rows go to a page of their
// own, where the printer's printable area ends sooner. The table itself is left as it is, so it can be
// printed again.
void printGroupedTable(PrintDevice& p, const AssetWindowState& s, Grouping grouping, const ReportHeading& heading);

// The register as built (rows 1 .. RegisterCount - 1): 42 rows a page (fewer where the printer's printable
// area ends sooner), each page with its header and "第 n 页     共 m 页", then the "合 计" row. `groupLine`
// is the group caption and name ("使用部门:总务科"), a blank for the register of all assets.
void printRegister(PrintDevice& p, const AssetWindowState& s, const QString& groupLine, const ReportHeading& heading);

// Rows of the grouped table on one page.
inline constexpr int GroupRowsPerPage = 36;
// Rows of the register on one page.
inline constexpr int RegisterRowsPerPage = 42;
