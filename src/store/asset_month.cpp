#include "store/asset_month.h"

#include "store/asset_card_record.h"
#include "store/asset_period_record.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"

void openFixedAssetMonth(int k) {
  Globals& g = G();
  const auto r = readRecord<AssetPeriodRecord>(GZFY_FILE, k);
  g.FixedAssetPeriodIndex = k;
  g.FixedAssetYear = r.PeriodYear;
  g.FixedAssetMonth = r.PeriodMonth;
  g.GzcPath = monthFilePath("GZC", g.FixedAssetYear, g.FixedAssetMonth);
  files().open(GZC_FILE, g.GzcPath, AssetCardRecord::Length);
  g.AssetRecordCount = readCount(r.AssetRecordCount);
  g.AssetCategoryCount = readCount(r.AssetCategoryCount);
  g.AssetDepartmentCount = readCount(r.AssetDepartmentCount);
}
