#include "store/inventory_month.h"

#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/period_lists.h"
#include "store/record_lengths.h"
#include "store/stock_class_dept_record.h"
#include "store/stock_item_record.h"
#include "store/stock_period_record.h"

namespace {

// Categories and departments share the records of CHB: each list looks at its number and name.
using B = StockClassDeptRecord::At;
bool holdsStockCategory(const char* r) { return !isBlankRecord(r + B::StockCategoryNo, B::StockCategoryCount); }
bool holdsIssueDept(const char* r) { return !isBlankRecord(r + B::IssueDeptNo, B::IssueDeptCount - B::IssueDeptNo); }
bool holdsSalesDept(const char* r) { return !isBlankRecord(r + B::SalesDeptNo, B::SalesDeptCount - B::SalesDeptNo); }

}  // namespace

void openInventoryMonth(int k) {
  requireListMonth(LPFS_FILE, k);
  Globals& g = G();
  const auto r = readRecord<StockPeriodRecord>(LPFS_FILE, k);
  g.InventoryPeriodIndex = k;
  g.InventoryYear = r.PeriodYear;
  g.InventoryMonth = r.PeriodMonth;
  g.ChmPath = monthFilePath("CHM", g.InventoryYear, g.InventoryMonth);
  g.ChdPath = monthFilePath("CHD", g.InventoryYear, g.InventoryMonth);
  g.ChbPath = monthFilePath("CHB", g.InventoryYear, g.InventoryMonth);
  files().open(CHM_FILE, g.ChmPath, reclen::CHM);
  files().open(CHD_FILE, g.ChdPath, reclen::CHD);
  files().open(CHB_FILE, g.ChbPath, reclen::CHB);
  // Counts that cannot be right for their files are taken from the files (items: the record of the totals row).
  g.StockItemCount = checkedCount(r.StockItemCount, files().file(CHM_FILE), holdsStockItem);
  g.StockDocLineCount = checkedCount(r.StockDocLineCount, files().file(CHD_FILE));
  const auto b = readRecord<StockClassDeptRecord>(CHB_FILE, 1);
  const RecordFile& chb = files().file(CHB_FILE);
  g.StockCategoryCount = checkedCount(b.StockCategoryCount, chb, holdsStockCategory);
  g.IssueDepartmentCount = checkedCount(b.IssueDeptCount, chb, holdsIssueDept);
  g.SalesDepartmentCount = checkedCount(b.SalesDeptCount, chb, holdsSalesDept);
}
