#pragma once
// The printed inventory summaries: the category summary "存货分类进销存明细表" and the sales and issue
// summaries of the month and the year, from the tables the reports window filled. Rows stand at computed
// positions between ruled lines; a page holds at most CategoryRowsPerPage or SummaryRowsPerPage rows (fewer
// where the printer's printable area ends sooner), and the next page repeats title, header and heading. The
// total row (and the footer) follow the last row, on a page of their own when they would pass the foot.
#include <QString>

#include "inventory/report_tables.h"

class PrintDevice;

namespace stock {

constexpr int CategoryRowsPerPage = 36;
constexpr int SummaryRowsPerPage = 30;

struct SummaryHeading {
  QString unitName;  // trimmed when printed
  int year = 0;
  int month = 0;
};

void printCategorySummary(PrintDevice& p, const ReportTables& t, const SummaryHeading& h);

// `command` 643, 647, 693 or 697 gives the title; `firstHeading` heads the first column. The total row of a
// year table shows the sums of its month columns and, in the year columns, the year to date of its last
// month.
void printSalesIssueSummary(PrintDevice& p, const ReportTables& t, int command, const QString& firstHeading,
                            const SummaryHeading& h);

// The title of a sales or issue summary: "本月销售汇总表", "本年销售汇总表", "本月领用汇总表", "本年领用汇总表".
QString summaryTitle(int command);

}  // namespace stock
