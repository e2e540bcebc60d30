#include "store/stock_item_record.h"

#include "store/counts.h"

StockItemRecord StockItemRecord::decode(const QByteArray& bytes) {
  StockItemRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.StockCode = codec::getText(b, At::StockCode, 8);
  r.StockName = codec::getText(b, At::StockName, 18);
  r.StockSpec = codec::getText(b, At::StockSpec, 15);
  r.OpeningSetFlag = codec::getText(b, At::OpeningSetFlag, 1);
  r.StockUnit = codec::getText(b, At::StockUnit, 4);
  r.PlanPrice = codec::getDouble(b, At::PlanPrice);
  r.OpeningQty = codec::getDouble(b, At::OpeningQty);
  r.OpeningAmount = codec::getDouble(b, At::OpeningAmount);
  r.Type1Qty = codec::getDouble(b, At::Type1Qty);
  r.Type1Amount = codec::getDouble(b, At::Type1Amount);
  r.Type2Qty = codec::getDouble(b, At::Type2Qty);
  r.Type2Amount = codec::getDouble(b, At::Type2Amount);
  r.Type3Qty = codec::getDouble(b, At::Type3Qty);
  r.Type3Amount = codec::getDouble(b, At::Type3Amount);
  r.Type4Qty = codec::getDouble(b, At::Type4Qty);
  r.Type4Cost = codec::getDouble(b, At::Type4Cost);
  r.Type4Settlement = codec::getDouble(b, At::Type4Settlement);
  r.Type5Qty = codec::getDouble(b, At::Type5Qty);
  r.Type5Cost = codec::getDouble(b, At::Type5Cost);
  r.Type5Settlement = codec::getDouble(b, At::Type5Settlement);
  r.Type6Qty = codec::getDouble(b, At::Type6Qty);
  r.Type6Cost = codec::getDouble(b, At::Type6Cost);
  r.Type6Settlement = codec::getDouble(b, At::Type6Settlement);
  r.Type7Qty = codec::getDouble(b, At::Type7Qty);
  r.Type7Cost = codec::getDouble(b, At::Type7Cost);
  r.Type7Settlement = codec::getDouble(b, At::Type7Settlement);
  r.Type8Qty = codec::getDouble(b, At::Type8Qty);
  r.Type8Amount = codec::getDouble(b, At::Type8Amount);
  r.Type9Qty = codec::getDouble(b, At::Type9Qty);
  r.Type9Amount = codec::getDouble(b, At::Type9Amount);
  r.ClosingQty = codec::getDouble(b, At::ClosingQty);
  r.ClosingAmount = codec::getDouble(b, At::ClosingAmount);
  r.CountedQty = codec::getDouble(b, At::CountedQty);
  r.CountedAmount = codec::getDouble(b, At::CountedAmount);
  r.YtdSalesCost = codec::getDouble(b, At::YtdSalesCost);
  r.YtdSalesSettlement = codec::getDouble(b, At::YtdSalesSettlement);
  r.YtdIssueCost = codec::getDouble(b, At::YtdIssueCost);
  r.YtdIssueSettlement = codec::getDouble(b, At::YtdIssueSettlement);
  r.YtdReceiptQty = codec::getDouble(b, At::YtdReceiptQty);
  r.YtdReceiptAmount = codec::getDouble(b, At::YtdReceiptAmount);
  r.OpeningEstimatedQty = codec::getDouble(b, At::OpeningEstimatedQty);
  r.OpeningEstimatedAmount = codec::getDouble(b, At::OpeningEstimatedAmount);
  r.StockOrderLink = codec::getInt(b, At::StockOrderLink);
  return r;
}

QByteArray StockItemRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::keepOrSetText(b, At::StockCode, 8, StockCode);
  codec::keepOrSetText(b, At::StockName, 18, StockName);
  codec::keepOrSetText(b, At::StockSpec, 15, StockSpec);
  codec::keepOrSetText(b, At::OpeningSetFlag, 1, OpeningSetFlag);
  codec::keepOrSetText(b, At::StockUnit, 4, StockUnit);
  codec::keepOrSetDouble(b, At::PlanPrice, PlanPrice);
  codec::keepOrSetDouble(b, At::OpeningQty, OpeningQty);
  codec::keepOrSetDouble(b, At::OpeningAmount, OpeningAmount);
  codec::keepOrSetDouble(b, At::Type1Qty, Type1Qty);
  codec::keepOrSetDouble(b, At::Type1Amount, Type1Amount);
  codec::keepOrSetDouble(b, At::Type2Qty, Type2Qty);
  codec::keepOrSetDouble(b, At::Type2Amount, Type2Amount);
  codec::keepOrSetDouble(b, At::Type3Qty, Type3Qty);
  codec::keepOrSetDouble(b, At::Type3Amount, Type3Amount);
  codec::keepOrSetDouble(b, At::Type4Qty, Type4Qty);
  codec::keepOrSetDouble(b, At::Type4Cost, Type4Cost);
  codec::keepOrSetDouble(b, At::Type4Settlement, Type4Settlement);
  codec::keepOrSetDouble(b, At::Type5Qty, Type5Qty);
  codec::keepOrSetDouble(b, At::Type5Cost, Type5Cost);
  codec::keepOrSetDouble(b, At::Type5Settlement, Type5Settlement);
  codec::keepOrSetDouble(b, At::Type6Qty, Type6Qty);
  codec::keepOrSetDouble(b, At::Type6Cost, Type6Cost);
  codec::keepOrSetDouble(b, At::Type6Settlement, Type6Settlement);
  codec::keepOrSetDouble(b, At::Type7Qty, Type7Qty);
  codec::keepOrSetDouble(b, At::Type7Cost, Type7Cost);
  codec::keepOrSetDouble(b, At::Type7Settlement, Type7Settlement);
  codec::keepOrSetDouble(b, At::Type8Qty, Type8Qty);
  codec::keepOrSetDouble(b, At::Type8Amount, Type8Amount);
  codec::keepOrSetDouble(b, At::Type9Qty, Type9Qty);
  codec::keepOrSetDouble(b, At::Type9Amount, Type9Amount);
  codec::keepOrSetDouble(b, At::ClosingQty, ClosingQty);
  codec::keepOrSetDouble(b, At::ClosingAmount, ClosingAmount);
  codec::keepOrSetDouble(b, At::CountedQty, CountedQty);
  codec::keepOrSetDouble(b, At::CountedAmount, CountedAmount);
  codec::keepOrSetDouble(b, At::YtdSalesCost, YtdSalesCost);
  codec::keepOrSetDouble(b, At::YtdSalesSettlement, YtdSalesSettlement);
  codec::keepOrSetDouble(b, At::YtdIssueCost, YtdIssueCost);
  codec::keepOrSetDouble(b, At::YtdIssueSettlement, YtdIssueSettlement);
  codec::keepOrSetDouble(b, At::YtdReceiptQty, YtdReceiptQty);
  codec::keepOrSetDouble(b, At::YtdReceiptAmount, YtdReceiptAmount);
  codec::keepOrSetDouble(b, At::OpeningEstimatedQty, OpeningEstimatedQty);
  codec::keepOrSetDouble(b, At::OpeningEstimatedAmount, OpeningEstimatedAmount);
  codec::setInt(b, At::StockOrderLink, clamp16(StockOrderLink));
  return b;
}

bool holdsStockCode(const char* code) { return !isBlankRecord(code, 8); }
