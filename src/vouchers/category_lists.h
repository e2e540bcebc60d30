#pragma once
// The voucher categories and common summaries of the accounting period list lbfs, as the panel of
// vorn6 edits them: loaded into the global tables CategoryNames / CategoryLastNumber and SummaryTexts, added and
// deleted with their count written at once, so that no kill before the panel is left loses a change, and written
// back again when the panel is left.
#include <QString>
#include <vector>

namespace category_panel {

// Categories live in lbfs records 1 to 200, common summaries in records 2 to 200.
constexpr int MaxVoucherCategories = 200;
constexpr int MaxCommonSummaries = 199;
// A category keeps the first 3 characters typed, a common summary the first 14.
constexpr int CategoryNameLength = 3;
constexpr int SummaryLength = 14;

// VoucherCategoryCount and CommonSummaryCount kept within the records that can hold them.
int categoryCountInRange();
int summaryCountInRange();

// Fills CategoryNames[1 .. count - 1] (first 3 characters of the stored name) and CategoryLastNumber
// from lbfs; likewise SummaryTexts[2 .. count - 1] (the whole 32-character field).
void loadCategories();
void loadSummaries();

// used[i] for every category i = 1 .. VoucherCategoryCount - 1 (entry 0 unused): a line of the month
// carries the category (its first three characters). Reads the category of every line of the month in
// use, in one pass over PZ.
std::vector<bool> categoriesInUse();

enum class AddOutcome { Added, Empty, Full, Duplicate };

// Adds the trimmed text as the next category: refused when empty, when 200 categories exist, or when
// its first three characters equal those of an existing category. The new category starts with last
// number 0; its lbfs record is written at once (name and last number only), and the count.
AddOutcome addCategory(const QString& typed);
// Adds the trimmed text (first 14 characters) as the next common summary, refused when empty or when
// 199 exist; its lbfs record is written at once (text only), and the count.
AddOutcome addSummary(const QString& typed);

// Removes category k (1-based) or common summary k (2-based) from the tables and writes the list back at once
// (storeCategories, storeSummaries); a refused write leaves the tables as lbfs holds them.
void removeCategory(int k);
void removeSummary(int k);

// Writes every category (name and last number) or summary back into its lbfs record, each record read
// first, then the count into ListCount of record 1 or 2.
void storeCategories();
void storeSummaries();

}  // namespace category_panel
