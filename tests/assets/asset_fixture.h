#pragma once
// A fixed-asset month of May 2008 with the administrator password given, and helpers that put cards
// and list entries into its card file as earlier visits would have left them.
#include <QListWidget>
#include <QStringList>

#include "app/main_window.h"
#include "common/numbers.h"
#include "assets/asset_window.h"
#include "platform/gbk.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/record_types.h"
#include "support/app_fixture.h"
#include "support/window_driver.h"

class AssetTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    startWithMonth("2008.05");
    G().FixedAssetAdminUnlocked = -1;
  }

  // Runs a menu command of the main window.
  static void run(const char* command) { drive::trigger(&vorn2(), QString::fromLatin1(command)); }

  static AssetCardRecord card(int k) { return readRecord<AssetCardRecord>(GZC_FILE, k); }
  static AssetPeriodRecord period(int k) { return readRecord<AssetPeriodRecord>(GZFY_FILE, k); }

  // Stores the three counts of the month in use, in memory and in gzfy.
  static void setCounts(int records, int categories, int departments) {
    Globals& g = G();
    g.AssetRecordCount = records;
    g.AssetCategoryCount = categories;
    g.AssetDepartmentCount = departments;
    updateRecord<AssetPeriodRecord>(GZFY_FILE, g.FixedAssetPeriodIndex, [&](AssetPeriodRecord& r) {
      r.AssetRecordCount = records;
      r.AssetCategoryCount = categories;
      r.AssetDepartmentCount = departments;
    });
  }

  // A card in slot k with the given code; the rest of the record stays.
  static void putCard(int k, const QString& code, const QString& name = QStringLiteral("设备")) {
    updateRecord<AssetCardRecord>(GZC_FILE, k, [&](AssetCardRecord& r) {
      r.AssetCode = code;
      r.AssetName = name;
      r.AssetModel = QStringLiteral("X-1");
      r.AssetUnit = QStringLiteral("台");
      r.AssetQuantity = 1;
      r.OriginalValue = 1000 * k;
      r.DepreciationMethod = 1;
      r.LifeYears = 5;
      r.AssetStatus = 1;
    });
  }

  // Category or department entries 1 .. n with the given numbers, named "类<n>" or "部<n>".
  static void putCategories(const std::vector<int>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i)
      updateRecord<AssetCardRecord>(GZC_FILE, int(i) + 1, [&](AssetCardRecord& r) {
        r.CategoryListNo = numbers[i];
        r.CategoryListName = QStringLiteral("类%1").arg(numbers[i]);
      });
  }
  static void putDepartments(const std::vector<int>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i)
      updateRecord<AssetCardRecord>(GZC_FILE, int(i) + 1, [&](AssetCardRecord& r) {
        r.DepartmentListNo = numbers[i];
        r.DepartmentListName = QStringLiteral("部%1").arg(numbers[i]);
      });
  }

  // The items of a list box without the blanks that pad the names.
  static QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << RTrim(list->item(i)->text());
    return out;
  }
};
