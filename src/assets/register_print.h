#pragma once
// The printed asset register (固定资产台账) of the fixed-asset window, placed at computed positions between ruled
// lines on the print device.
#include "assets/asset_page.h"
#include "assets/asset_state.h"

// The register as built (rows 1 .. RegisterCount - 1): 42 rows a page (fewer where the printer's printable
// area ends sooner), each page with its header and "第 n 页     共 m 页", then the "合 计" row. `groupLine`
// is the group caption and name ("使用部门:总务科"), a blank for the register of all assets.
void printRegister(PrintDevice& p, const AssetWindowState& s, const QString& groupLine, const ReportHeading& heading);

// Rows of the register on one page.
inline constexpr int RegisterRowsPerPage = 42;
