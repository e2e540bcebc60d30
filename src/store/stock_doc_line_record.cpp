#include "store/stock_doc_line_record.h"

#include <cstring>

#include "store/counts.h"

StockDocLineRecord StockDocLineRecord::decode(const QByteArray& bytes) {
  StockDocLineRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.DocType = codec::getInt(b, At::DocType);
  r.DocMonth = codec::getInt(b, At::DocMonth);
  r.DocDay = codec::getInt(b, At::DocDay);
  r.DocNumber = codec::getText(b, At::DocNumber, 6);
  r.Handler = codec::getText(b, At::Handler, 8);
  r.DeptNo = codec::getInt(b, At::DeptNo);
  r.StockCode = codec::getText(b, At::StockCode, 8);
  r.UnitPrice = codec::getDouble(b, At::UnitPrice);
  r.Quantity = codec::getDouble(b, At::Quantity);
  r.OtherAmount = codec::getDouble(b, At::OtherAmount);
  r.CostPrice = codec::getDouble(b, At::CostPrice);
  r.LineRecordNo = codec::getInt(b, At::LineRecordNo);
  r.LineOrder = codec::getInt(b, At::LineOrder);
  r.TaxOrDifference = codec::getDouble(b, At::TaxOrDifference);
  r.Remark = codec::getText(b, At::Remark, 16);
  return r;
}

QByteArray StockDocLineRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, At::DocType, clamp16(DocType));
  codec::setInt(b, At::DocMonth, clamp16(DocMonth));
  codec::setInt(b, At::DocDay, clamp16(DocDay));
  codec::keepOrSetText(b, At::DocNumber, 6, DocNumber);
  codec::keepOrSetText(b, At::Handler, 8, Handler);
  codec::setInt(b, At::DeptNo, clamp16(DeptNo));
  codec::keepOrSetText(b, At::StockCode, 8, StockCode);
  codec::keepOrSetDouble(b, At::UnitPrice, UnitPrice);
  codec::keepOrSetDouble(b, At::Quantity, Quantity);
  codec::keepOrSetDouble(b, At::OtherAmount, OtherAmount);
  codec::keepOrSetDouble(b, At::CostPrice, CostPrice);
  codec::setInt(b, At::LineRecordNo, clamp16(LineRecordNo));
  codec::setInt(b, At::LineOrder, clamp16(LineOrder));
  codec::keepOrSetDouble(b, At::TaxOrDifference, TaxOrDifference);
  codec::keepOrSetText(b, At::Remark, 16, Remark);
  return b;
}

void blankDocLine(char* record) {
  using At = StockDocLineRecord::At;
  for (int at : {At::DocType, At::DocDay, At::DeptNo}) std::memset(record + at, 0, 2);
  for (int at : {At::UnitPrice, At::Quantity}) {
    const double zero = 0;
    std::memcpy(record + at, &zero, sizeof zero);
  }
  std::memset(record + At::DocNumber, ' ', 6);
  std::memset(record + At::Handler, ' ', 8);
  std::memset(record + At::StockCode, ' ', 8);
  std::memset(record + At::Remark, ' ', 16);
}
