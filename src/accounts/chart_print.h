#pragma once
// The printed chart of accounts ("会计科目表"): the accounts, the receivable/payable units and the
// expense items, each list in three columns read downwards.
#include <QString>
#include <array>
#include <vector>

namespace chart {

// The rows of a list of n entries set in three columns read downwards: each row names its entries
// (1-based), 0 where a short last row has no entry.
std::vector<std::array<int, 3>> threeColumnRows(int n);

// Prints the chart after the print confirmation; false when the answer was No (nothing printed).
// The accounts are given in chart order; the units and items are read from HG.
bool printChartOfAccounts(const std::vector<QString>& codes, const std::vector<QString>& names,
                          const QString& unitName);

}  // namespace chart
