#include "store/stock_doc_line_record.h"

#include "store/counts.h"

StockDocLineRecord StockDocLineRecord::decode(const QByteArray& bytes) {
  StockDocLineRecord r;
  r.raw = bytes.leftJustified(Length, '\0', true);
  const QByteArray& b = r.raw;
  r.DocType = codec::getInt(b, 0);
  r.DocMonth = codec::getInt(b, 2);
  r.DocDay = codec::getInt(b, 4);
  r.DocNumber = codec::getText(b, 6, 6);
  r.Handler = codec::getText(b, 12, 8);
  r.DeptNo = codec::getInt(b, 20);
  r.StockCode = codec::getText(b, 22, 8);
  r.UnitPrice = codec::getDouble(b, 30);
  r.Quantity = codec::getDouble(b, 38);
  r.OtherAmount = codec::getDouble(b, 46);
  r.CostPrice = codec::getDouble(b, 54);
  r.LineRecordNo = codec::getInt(b, 62);
  r.LineOrder = codec::getInt(b, 64);
  r.TaxOrDifference = codec::getDouble(b, 66);
  r.Remark = codec::getText(b, 74, 16);
  return r;
}

QByteArray StockDocLineRecord::encode() const {
  QByteArray b = raw.leftJustified(Length, '\0', true);
  codec::setInt(b, 0, clamp16(DocType));
  codec::setInt(b, 2, clamp16(DocMonth));
  codec::setInt(b, 4, clamp16(DocDay));
  codec::setText(b, 6, 6, DocNumber);
  codec::setText(b, 12, 8, Handler);
  codec::setInt(b, 20, clamp16(DeptNo));
  codec::setText(b, 22, 8, StockCode);
  codec::setDouble(b, 30, UnitPrice);
  codec::setDouble(b, 38, Quantity);
  codec::setDouble(b, 46, OtherAmount);
  codec::setDouble(b, 54, CostPrice);
  codec::setInt(b, 62, clamp16(LineRecordNo));
  codec::setInt(b, 64, clamp16(LineOrder));
  codec::setDouble(b, 66, TaxOrDifference);
  codec::setText(b, 74, 16, Remark);
  return b;
}
