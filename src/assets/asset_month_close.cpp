#include "assets/asset_month_close.h"

#include <algorithm>

#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/record_file.h"
#include "store/asset_card_record.h"
#include "store/asset_month.h"
#include "store/asset_period_record.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"

std::function<void(int step)> assetCloseStepHook;

namespace {

void step(int n) {
  if (assetCloseStepHook) assetCloseStepHook(n);
}

// A new file holding exactly `records`: written to its twin, flushed, and renamed over `path`.
bool writeWholeFile(const QString& path, const QString& twin, const QByteArray& records) {
  fs::deleteFile(twin);
  RecordFile f;
  bool ok = f.open(twin, AssetCardRecord::Length);
  if (ok && !records.isEmpty()) ok = f.writeRange(1, records);
  if (ok) ok = f.flush();
  f.close();
  if (ok) ok = fs::renameFile(twin, path);
  if (!ok) fs::deleteFile(twin);
  return ok;
}

}  // namespace

QString runAssetMonthClose() {
  Globals& g = G();
  const int nextYear = g.FixedAssetMonth >= 12 ? g.FixedAssetYear + 1 : g.FixedAssetYear;
  const int nextMonth = g.FixedAssetMonth >= 12 ? 1 : g.FixedAssetMonth + 1;

  // The records that hold a card slot or a list entry, as far as the file holds them.
  const int wanted = std::max({g.AssetRecordCount, g.AssetCategoryCount, g.AssetDepartmentCount}) - 1;
  RecordFile& gzc = files().file(GZC_FILE);
  const int n = std::min(wanted, gzc.recordCount());
  const QByteArray records = n > 0 ? gzc.readRange(1, n) : QByteArray();

  const QString nextPath = monthFilePath("GZC", nextYear, nextMonth);
  if (!writeWholeFile(nextPath, monthFilePath("GZCB", nextYear, nextMonth), records)) return nextPath;
  step(1);

  // The new month's record first, then record 1 names it as the latest month.
  const int next = g.FixedAssetPeriodIndex + 1;
  AssetPeriodRecord r = readRecord<AssetPeriodRecord>(GZFY_FILE, next);
  r.PeriodYear = nextYear;
  r.PeriodMonth = nextMonth;
  r.AssetCategoryCount = g.AssetCategoryCount;
  r.AssetDepartmentCount = g.AssetDepartmentCount;
  r.AssetRecordCount = g.AssetRecordCount;
  const QString gzfy = files().path(GZFY_FILE);
  if (!writeRecord(GZFY_FILE, next, r)) return gzfy;
  step(2);
  QByteArray first = files().read(GZFY_FILE, 1);
  codec::setInt(first, AssetPeriodRecord::At::FixedAssetPeriodCount, ClampToInt16(next));  // no other byte changes
  if (!files().write(GZFY_FILE, 1, first) || !files().file(GZFY_FILE).flush()) return gzfy;
  step(3);

  files().close(GZC_FILE);
  g.FixedAssetPeriodCount = next;
  openFixedAssetMonth(next);
  return QString();
}
