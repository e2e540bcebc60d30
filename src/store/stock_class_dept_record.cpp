#include "store/stock_class_dept_record.h"

#include "store/counts.h"

StockClassDeptRecord StockClassDeptRecord::decode(const QByteArray& bytes) {
  StockClassDeptRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.StockCategoryNo = codec::getInt(b, 0);
  r.StockCategoryName = codec::getText(b, 2, 16);
  r.StockCategoryFirstCode = codec::getText(b, 18, 8);
  r.StockCategoryLastCode = codec::getText(b, 26, 8);
  r.StockCategoryCount = codec::getInt(b, 34);
  r.StockCategoryTotal1 = codec::getDouble(b, 36);
  r.StockCategoryTotal2 = codec::getDouble(b, 44);
  r.StockCategoryTotal3 = codec::getDouble(b, 52);
  r.StockCategoryTotal4 = codec::getDouble(b, 60);
  r.StockCategoryTotal5 = codec::getDouble(b, 68);
  r.StockCategoryTotal6 = codec::getDouble(b, 76);
  r.StockCategoryTotal7 = codec::getDouble(b, 84);
  r.IssueDeptNo = codec::getInt(b, 108);
  r.IssueDeptName = codec::getText(b, 110, 16);
  r.IssueDeptCount = codec::getInt(b, 126);
  r.IssueMonthSettlement = codec::getDouble(b, 128);
  r.IssueMonthCost = codec::getDouble(b, 136);
  r.IssueYtdSettlement = codec::getDouble(b, 144);
  r.IssueYtdCost = codec::getDouble(b, 152);
  r.SalesDeptNo = codec::getInt(b, 160);
  r.SalesDeptName = codec::getText(b, 162, 16);
  r.SalesDeptCount = codec::getInt(b, 178);
  r.SalesMonthSettlement = codec::getDouble(b, 180);
  r.SalesMonthCost = codec::getDouble(b, 188);
  r.SalesYtdSettlement = codec::getDouble(b, 196);
  r.SalesYtdCost = codec::getDouble(b, 204);
  return r;
}

QByteArray StockClassDeptRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, 0, clamp16(StockCategoryNo));
  codec::setText(b, 2, 16, StockCategoryName);
  codec::setText(b, 18, 8, StockCategoryFirstCode);
  codec::setText(b, 26, 8, StockCategoryLastCode);
  codec::setInt(b, 34, clamp16(StockCategoryCount));
  codec::setDouble(b, 36, StockCategoryTotal1);
  codec::setDouble(b, 44, StockCategoryTotal2);
  codec::setDouble(b, 52, StockCategoryTotal3);
  codec::setDouble(b, 60, StockCategoryTotal4);
  codec::setDouble(b, 68, StockCategoryTotal5);
  codec::setDouble(b, 76, StockCategoryTotal6);
  codec::setDouble(b, 84, StockCategoryTotal7);
  codec::setInt(b, 108, clamp16(IssueDeptNo));
  codec::setText(b, 110, 16, IssueDeptName);
  codec::setInt(b, 126, clamp16(IssueDeptCount));
  codec::setDouble(b, 128, IssueMonthSettlement);
  codec::setDouble(b, 136, IssueMonthCost);
  codec::setDouble(b, 144, IssueYtdSettlement);
  codec::setDouble(b, 152, IssueYtdCost);
  codec::setInt(b, 160, clamp16(SalesDeptNo));
  codec::setText(b, 162, 16, SalesDeptName);
  codec::setInt(b, 178, clamp16(SalesDeptCount));
  codec::setDouble(b, 180, SalesMonthSettlement);
  codec::setDouble(b, 188, SalesMonthCost);
  codec::setDouble(b, 196, SalesYtdSettlement);
  codec::setDouble(b, 204, SalesYtdCost);
  return b;
}
