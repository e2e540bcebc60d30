#pragma once
// The printed grouped depreciation table (固定资产折旧表) of the fixed-asset window, placed at computed positions
// between ruled lines on the print device.
#include "assets/asset_page.h"
#include "assets/asset_state.h"
#include "assets/asset_table.h"

// The grouped table as built (group names in the table's codes, amounts in AmountTable1 to AmountTable4,
// AssetTableCount group rows): 36 group rows a page, then "附：已提足折旧" and "      合计", whose totals
// include the fully depreciated cards. Fewer rows stand on a page, and the closing rows go to a page of their
// own, where the printer's printable area ends sooner. The table itself is left as it is, so it can be
// printed again.
void printGroupedTable(PrintDevice& p, const AssetWindowState& s, Grouping grouping, const ReportHeading& heading);

// Rows of the grouped table on one page.
inline constexpr int GroupRowsPerPage = 36;
