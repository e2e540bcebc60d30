#include "store/asset_month.h"

#include "store/asset_card_record.h"
#include "store/asset_period_record.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/period_lists.h"

namespace {

// Cards, categories and departments share the records of GZC: each list looks at its own fields.
using C = AssetCardRecord::At;
constexpr int ListEntryWidth = 2 + 20;  // number and name
bool holdsCard(const char* r) { return !isBlankRecord(r + C::AssetCode, C::AssetName - C::AssetCode); }
bool holdsCategory(const char* r) { return !isBlankRecord(r + C::CategoryListNo, ListEntryWidth); }
bool holdsDepartment(const char* r) { return !isBlankRecord(r + C::DepartmentListNo, ListEntryWidth); }

}  // namespace

void openFixedAssetMonth(int k) {
  requireListMonth(GZFY_FILE, k);
  Globals& g = G();
  const auto r = readRecord<AssetPeriodRecord>(GZFY_FILE, k);
  g.FixedAssetPeriodIndex = k;
  g.FixedAssetYear = r.PeriodYear;
  g.FixedAssetMonth = r.PeriodMonth;
  g.GzcPath = monthFilePath("GZC", g.FixedAssetYear, g.FixedAssetMonth);
  files().open(GZC_FILE, g.GzcPath, AssetCardRecord::Length);
  // Counts that disagree with the card file are taken from it.
  const RecordFile& gzc = files().file(GZC_FILE);
  g.AssetRecordCount = checkedCount(r.AssetRecordCount, gzc, holdsCard);
  g.AssetCategoryCount = checkedCount(r.AssetCategoryCount, gzc, holdsCategory);
  g.AssetDepartmentCount = checkedCount(r.AssetDepartmentCount, gzc, holdsDepartment);
}
