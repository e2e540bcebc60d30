#pragma once
// The printed summary tables: the account and unit tables, 38 rows a page, each page numbered with the
// page total; the managed-item table, 36 rows a page, the total row and " 制表：" after the last row.
#include <QString>

#include "statements/summary_tables.h"

class PrintDevice;

namespace summary {

// The title of a printed account or unit table, and where it starts.
QString summaryTitle(int command, const QString& selectedName, double& x);

// Printed pages. The account and unit table: 38 rows a page, each page numbered with the page total.
void printSummaryTable(PrintDevice& p, int command, const SummaryTable& table, const QString& selectedName,
                       const QString& unitName, int year, int month);
// The managed-item table: 36 rows a page, the total row and " 制表：" after the last row.
void printItemSummary(PrintDevice& p, const ItemSummary& table, int year, int month);

inline constexpr int SummaryRowsPerPage = 38;
inline constexpr int ItemRowsPerPage = 36;

}  // namespace summary
