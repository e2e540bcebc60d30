#include "store/stock_class_dept_record.h"

#include "store/counts.h"

StockClassDeptRecord StockClassDeptRecord::decode(const QByteArray& bytes) {
  StockClassDeptRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.StockCategoryNo = codec::getInt(b, At::StockCategoryNo);
  r.StockCategoryName = codec::getText(b, At::StockCategoryName, 16);
  r.StockCategoryFirstCode = codec::getText(b, At::StockCategoryFirstCode, 8);
  r.StockCategoryLastCode = codec::getText(b, At::StockCategoryLastCode, 8);
  r.StockCategoryCount = codec::getInt(b, At::StockCategoryCount);
  r.StockCategoryTotal1 = codec::getDouble(b, At::StockCategoryTotal1);
  r.StockCategoryTotal2 = codec::getDouble(b, At::StockCategoryTotal2);
  r.StockCategoryTotal3 = codec::getDouble(b, At::StockCategoryTotal3);
  r.StockCategoryTotal4 = codec::getDouble(b, At::StockCategoryTotal4);
  r.StockCategoryTotal5 = codec::getDouble(b, At::StockCategoryTotal5);
  r.StockCategoryTotal6 = codec::getDouble(b, At::StockCategoryTotal6);
  r.StockCategoryTotal7 = codec::getDouble(b, At::StockCategoryTotal7);
  r.IssueDeptNo = codec::getInt(b, At::IssueDeptNo);
  r.IssueDeptName = codec::getText(b, At::IssueDeptName, 16);
  r.IssueDeptCount = codec::getInt(b, At::IssueDeptCount);
  r.IssueMonthSettlement = codec::getDouble(b, At::IssueMonthSettlement);
  r.IssueMonthCost = codec::getDouble(b, At::IssueMonthCost);
  r.IssueYtdSettlement = codec::getDouble(b, At::IssueYtdSettlement);
  r.IssueYtdCost = codec::getDouble(b, At::IssueYtdCost);
  r.SalesDeptNo = codec::getInt(b, At::SalesDeptNo);
  r.SalesDeptName = codec::getText(b, At::SalesDeptName, 16);
  r.SalesDeptCount = codec::getInt(b, At::SalesDeptCount);
  r.SalesMonthSettlement = codec::getDouble(b, At::SalesMonthSettlement);
  r.SalesMonthCost = codec::getDouble(b, At::SalesMonthCost);
  r.SalesYtdSettlement = codec::getDouble(b, At::SalesYtdSettlement);
  r.SalesYtdCost = codec::getDouble(b, At::SalesYtdCost);
  return r;
}

QByteArray StockClassDeptRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, At::StockCategoryNo, clamp16(StockCategoryNo));
  codec::keepOrSetText(b, At::StockCategoryName, 16, StockCategoryName);
  codec::keepOrSetText(b, At::StockCategoryFirstCode, 8, StockCategoryFirstCode);
  codec::keepOrSetText(b, At::StockCategoryLastCode, 8, StockCategoryLastCode);
  codec::setInt(b, At::StockCategoryCount, clamp16(StockCategoryCount));
  codec::keepOrSetDouble(b, At::StockCategoryTotal1, StockCategoryTotal1);
  codec::keepOrSetDouble(b, At::StockCategoryTotal2, StockCategoryTotal2);
  codec::keepOrSetDouble(b, At::StockCategoryTotal3, StockCategoryTotal3);
  codec::keepOrSetDouble(b, At::StockCategoryTotal4, StockCategoryTotal4);
  codec::keepOrSetDouble(b, At::StockCategoryTotal5, StockCategoryTotal5);
  codec::keepOrSetDouble(b, At::StockCategoryTotal6, StockCategoryTotal6);
  codec::keepOrSetDouble(b, At::StockCategoryTotal7, StockCategoryTotal7);
  codec::setInt(b, At::IssueDeptNo, clamp16(IssueDeptNo));
  codec::keepOrSetText(b, At::IssueDeptName, 16, IssueDeptName);
  codec::setInt(b, At::IssueDeptCount, clamp16(IssueDeptCount));
  codec::keepOrSetDouble(b, At::IssueMonthSettlement, IssueMonthSettlement);
  codec::keepOrSetDouble(b, At::IssueMonthCost, IssueMonthCost);
  codec::keepOrSetDouble(b, At::IssueYtdSettlement, IssueYtdSettlement);
  codec::keepOrSetDouble(b, At::IssueYtdCost, IssueYtdCost);
  codec::setInt(b, At::SalesDeptNo, clamp16(SalesDeptNo));
  codec::keepOrSetText(b, At::SalesDeptName, 16, SalesDeptName);
  codec::setInt(b, At::SalesDeptCount, clamp16(SalesDeptCount));
  codec::keepOrSetDouble(b, At::SalesMonthSettlement, SalesMonthSettlement);
  codec::keepOrSetDouble(b, At::SalesMonthCost, SalesMonthCost);
  codec::keepOrSetDouble(b, At::SalesYtdSettlement, SalesYtdSettlement);
  codec::keepOrSetDouble(b, At::SalesYtdCost, SalesYtdCost);
  return b;
}
