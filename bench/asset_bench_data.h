#pragma once
// The largest fixed-asset month for the benchmarks: 2800 cards, 99 categories and 99 departments
// in the card file of May 2008, with gzfy naming it. Header only, like bench_data.h.
#include <QByteArray>
#include <QDate>
#include <random>

#include "bench_data.h"
#include "store/asset_card_record.h"
#include "store/asset_month.h"
#include "store/asset_period_record.h"

namespace bench {

constexpr int AssetCards = 2800, AssetLists = 99;

// Days since 1899-12-30 of the 15th of a month.
inline double dateOf(int year, int month) {
  return double(QDate(1899, 12, 30).daysTo(QDate(year, month, 15)));
}

// The card file's records: cards in code order, by double declining balance with lives of 2 to 50
// years started up to 50 years back, in every category and department, some without either.
inline QByteArray largeAssetRecords(int method = 3) {
  std::mt19937 rng(20080515);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  QByteArray all;
  all.reserve(qsizetype(AssetCards) * AssetCardRecord::Length);
  for (int k = 1; k <= AssetCards; ++k) {
    AssetCardRecord r;
    r.AssetCode = QStringLiteral("ZC%1").arg(k, 5, 10, QChar('0'));
    r.AssetName = QStringLiteral("固定资产名称%1").arg(k);
    r.AssetModel = QStringLiteral("型号%1").arg(pick(1, 999));
    r.AssetCategory = pick(0, AssetLists);
    r.AssetUnit = QStringLiteral("台");
    r.AssetQuantity = pick(1, 20);
    r.BuildDate = dateOf(2008 - pick(0, 50), pick(1, 12));
    r.StartDate = dateOf(2008 - pick(0, 50), pick(1, 12));
    r.OriginalValue = pick(100, 100000000) / 100.0;
    r.DepreciationMethod = method;
    r.LifeYears = pick(2, 50);
    r.ResidualRate = pick(0, 10) / 100.0;
    r.AssetDepartment = pick(0, AssetLists);
    r.AssetStatus = pick(1, 3);
    r.AssetNotes = QStringLiteral("备注");
    if (k <= AssetLists) {
      r.CategoryListNo = r.DepartmentListNo = k;
      r.CategoryListName = QStringLiteral("类别%1").arg(k);
      r.DepartmentListName = QStringLiteral("部门%1").arg(k);
    }
    all += r.encode();
  }
  return all;
}

// Writes gzfy and GZC2008.5 and opens May as the fixed-asset month in use.
inline void openLargeAssetMonth(const QByteArray& records) {
  files().closeAll();
  fs::deleteFile(dataFilePath("gzfy"));
  fs::deleteFile(monthFilePath("GZC", 2008, 5));
  files().open(GZFY_FILE, dataFilePath("gzfy"), AssetPeriodRecord::Length);
  AssetPeriodRecord r;
  r.PeriodYear = 2008;
  r.PeriodMonth = 5;
  r.FixedAssetPeriodCount = 1;
  r.AdminPassword = QStringLiteral("      ");
  r.AssetCategoryCount = r.AssetDepartmentCount = AssetLists + 1;
  r.AssetRecordCount = AssetCards + 1;
  writeRecord(GZFY_FILE, 1, r);
  RecordFile gzc;
  gzc.open(monthFilePath("GZC", 2008, 5), AssetCardRecord::Length);
  gzc.writeRange(1, records);
  gzc.close();
  resetGlobals();
  G().FixedAssetPeriodCount = 1;
  openFixedAssetMonth(1);
}

}  // namespace bench
