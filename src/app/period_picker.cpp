#include "app/period_picker.h"

#include "app/months.h"
#include "store/counts.h"
#include "store/empty_files.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/period_lists.h"
#include "store/record_types.h"

namespace {

template <class R>
std::vector<PickerRow> rowsOf(int listFile, int count, int referenceYear, int R::*countField) {
  std::vector<PickerRow> rows;
  const int from = referenceYear - G().ViewYears;
  for (int k = 1; k <= count && int(rows.size()) < MaxPickerRows; ++k) {
    const R r = readRecord<R>(listFile, k);
    if (r.PeriodYear >= from && r.*countField != 0) rows.push_back({r.PeriodYear, r.PeriodMonth, k});
  }
  return rows;
}

}  // namespace

std::vector<PickerRow> pickerRows(int code) {
  const Globals& g = G();
  switch (code) {
    case 46:
    case 47:
      return rowsOf<AccountingPeriodRecord>(LBFS_FILE, g.PeriodCount, g.CurrentYear,
                                            &AccountingPeriodRecord::PeriodAccountCount);
    case 553:
      return rowsOf<AssetPeriodRecord>(GZFY_FILE, g.FixedAssetPeriodCount, g.FixedAssetYear,
                                       &AssetPeriodRecord::AssetRecordCount);
    case 617:
      return rowsOf<StockPeriodRecord>(LPFS_FILE, g.InventoryPeriodCount, g.InventoryYear,
                                       &StockPeriodRecord::StockItemCount);
    case 734:
      return rowsOf<PayrollPeriodRecord>(GXFS_FILE, g.PayrollPeriodCount, g.PayrollYear,
                                         &PayrollPeriodRecord::PayrollRecordCount);
    default:
      return {};
  }
}

QString pickerCaption(int code) {
  switch (code) {
    case 46:
    case 47: return QStringLiteral("会计账务管理");
    case 553: return QStringLiteral("固定资产管理");
    case 617: return QStringLiteral("进销存管理");
    case 734: return QStringLiteral("工资管理");
    default: return {};
  }
}

QString pickerRowText(const PickerRow& row) {
  return QStringLiteral(" %1年 %2月").arg(row.year).arg(row.month);
}

void switchAccountingMonth(int r) {
  Globals& g = G();
  closeAccountingMonth();
  if (g.VoucherLineCount == 1) deleteIfEmpty(g.PzPath, reclen::PZ);
  if (g.ManagedItemCount == 1 && g.ManagedUnitCount == 1) deleteIfEmpty(g.HgPath, reclen::HG);
  g.PeriodIndex = r;
  openAccountingMonth(r);
}

// A month picked from a period list whose record holds no month is refused before the month in use is left.
void switchFixedAssetMonth(int r) {
  requireListMonth(GZFY_FILE, r);
  files().close(GZC_FILE);
  openFixedAssetMonth(r);
}

void switchInventoryMonth(int r) {
  Globals& g = G();
  requireListMonth(LPFS_FILE, r);
  files().close(CHM_FILE);
  files().close(CHD_FILE);
  files().close(CHB_FILE);
  // The month left loses the files that hold nothing: the counts point at them, the files decide.
  if (g.StockItemCount == 1) deleteIfEmpty(g.ChmPath, reclen::CHM);
  if (g.StockDocLineCount == 1) deleteIfEmpty(g.ChdPath, reclen::CHD);
  if (g.StockCategoryCount == 1 && g.IssueDepartmentCount == 1 && g.SalesDepartmentCount == 1)
    deleteIfEmpty(g.ChbPath, reclen::CHB);
  openInventoryMonth(r);
  g.InventoryProcessingPending = readRecord<StockPeriodRecord>(LPFS_FILE, 2).PeriodCountOrPending;
}

void switchPayrollMonth(int r) {
  Globals& g = G();
  requireListMonth(GXFS_FILE, r);
  files().close(GX_FILE);
  g.PayrollCalcPending = readRecord<PayrollPeriodRecord>(GXFS_FILE, 2).PeriodCountOrPending;
  openPayrollMonth(r);
}
