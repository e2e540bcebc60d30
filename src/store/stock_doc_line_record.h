#pragma once
// One line of a stock document (month file CHD, and BHD while it is compacted); the document's header
// is repeated in each of its lines.
#include <array>

#include "store/record_codec.h"

struct StockDocLineRecord : RecordBase<90> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int DocType = 0;
    static constexpr int DocMonth = 2;
    static constexpr int DocDay = 4;
    static constexpr int DocNumber = 6;
    static constexpr int Handler = 12;
    static constexpr int DeptNo = 20;
    static constexpr int StockCode = 22;
    static constexpr int UnitPrice = 30;
    static constexpr int Quantity = 38;
    static constexpr int OtherAmount = 46;
    static constexpr int CostPrice = 54;
    static constexpr int LineRecordNo = 62;
    static constexpr int LineOrder = 64;
    static constexpr int TaxOrDifference = 66;
    static constexpr int Remark = 74;
  };
  // The amount fields, for the damage check of what is read.
  static constexpr std::array<int, 5> AmountFields = {At::UnitPrice, At::Quantity, At::OtherAmount, At::CostPrice,
                                                      At::TaxOrDifference};

  int DocType = 0;                          // 0: 1 to 11; 0 = blank line
  int DocMonth = 0;                         // 2: 0 counts as the month in use
  int DocDay = 0;                           // 4
  QString DocNumber = QString(6, QChar());  // 6, 6: 单据号
  QString Handler = QString(8, QChar());    // 12, 8: 经手人
  int DeptNo = 0;                           // 20: sales or issuing department
  QString StockCode = QString(8, QChar());  // 22, 8: as stored in CHM; blanks = blank line
  double UnitPrice = 0;                     // 30
  double Quantity = 0;                      // 38
  double OtherAmount = 0;                   // 46
  double CostPrice = 0;                     // 54: weighted-average cost from the costing run
  int LineRecordNo = 0;                     // 62: record number of the k-th line in code order
  int LineOrder = 0;                        // 64: record number of the k-th line in date order
  double TaxOrDifference = 0;               // 66: VAT; for a count line the difference
  QString Remark = QString(16, QChar());    // 74, 16: 备注

  static StockDocLineRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};

// Blanks a document line in its record bytes, as a deletion, a shortened change or the costing run's removal of
// a later count leaves it: type, day and department 0, number, handler, code and remark blank, price and
// quantity 0. The month, other amount, cost price, order links and tax stay. The next compaction drops it.
void blankDocLine(char* record);
