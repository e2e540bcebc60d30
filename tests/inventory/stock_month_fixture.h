#pragma once
// Months of the inventory laid down record by record: catalogue items, document lines, a department.
#include <functional>

#include "inventory/stock_codes.h"
#include "inventory_fixture.h"

class StockMonthTest : public InventoryTest {
 protected:
  int addItem(const QString& code, std::function<void(StockItemRecord&)> set = {}) {
    const int k = G().StockItemCount;
    StockItemRecord r;
    r.StockCode = stock::storedCode(code);
    r.StockName = QStringLiteral("物品") + code;
    r.StockOrderLink = k;
    if (set) set(r);
    writeRecord(CHM_FILE, k, r);
    G().StockItemCount = k + 1;
    return k;
  }
  int addLine(int type, const QString& code, double qty, double price, double other = 0, int dept = 0) {
    const int k = G().StockDocLineCount;
    StockDocLineRecord l;
    l.DocType = type;
    l.DocMonth = 5;
    l.DocDay = 10 - k % 5;
    l.DocNumber = QStringLiteral("N%1").arg(k);
    l.Handler = QString();
    l.StockCode = stock::storedCode(code);
    l.Quantity = qty;
    l.UnitPrice = price;
    l.OtherAmount = other;
    l.DeptNo = dept;
    l.LineRecordNo = k;
    l.Remark = QString();
    writeRecord(CHD_FILE, k, l);
    G().StockDocLineCount = k + 1;
    return k;
  }
  // The item count in the month's period record, as the catalogue stores it.
  static void storeCountsForTest() {
    const int items = G().StockItemCount, lines = G().StockDocLineCount;
    updateRecord<StockPeriodRecord>(LPFS_FILE, 1, [=](StockPeriodRecord& r) {
      r.StockItemCount = items;
      r.StockDocLineCount = lines;
    });
  }
  // The one issuing (or sales) department of the lists.
  static void department(bool sales, int no) {
    updateRecord<StockClassDeptRecord>(CHB_FILE, 1, [=](StockClassDeptRecord& r) {
      (sales ? r.SalesDeptNo : r.IssueDeptNo) = no;
      (sales ? r.SalesDeptName : r.IssueDeptName) = sales ? QStringLiteral("门市") : QStringLiteral("车间");
      (sales ? r.SalesDeptCount : r.IssueDeptCount) = 2;
    });
    (sales ? G().SalesDepartmentCount : G().IssueDepartmentCount) = 2;
  }
};
