#pragma once
// Stock category k, issuing department k and sales department k side by side in record k of the month
// file CHB, each with the month amounts the costing run stores; each list is written by read-change-write.
// Bytes 92-107 and 212-309 are unused.
#include <array>

#include "store/record_codec.h"

struct StockClassDeptRecord : RecordBase<310> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int StockCategoryNo = 0;
    static constexpr int StockCategoryName = 2;
    static constexpr int StockCategoryFirstCode = 18;
    static constexpr int StockCategoryLastCode = 26;
    static constexpr int StockCategoryCount = 34;
    static constexpr int StockCategoryTotal1 = 36;
    static constexpr int StockCategoryTotal2 = 44;
    static constexpr int StockCategoryTotal3 = 52;
    static constexpr int StockCategoryTotal4 = 60;
    static constexpr int StockCategoryTotal5 = 68;
    static constexpr int StockCategoryTotal6 = 76;
    static constexpr int StockCategoryTotal7 = 84;
    static constexpr int IssueDeptNo = 108;
    static constexpr int IssueDeptName = 110;
    static constexpr int IssueDeptCount = 126;
    static constexpr int IssueMonthSettlement = 128;
    static constexpr int IssueMonthCost = 136;
    static constexpr int IssueYtdSettlement = 144;
    static constexpr int IssueYtdCost = 152;
    static constexpr int SalesDeptNo = 160;
    static constexpr int SalesDeptName = 162;
    static constexpr int SalesDeptCount = 178;
    static constexpr int SalesMonthSettlement = 180;
    static constexpr int SalesMonthCost = 188;
    static constexpr int SalesYtdSettlement = 196;
    static constexpr int SalesYtdCost = 204;
  };
  // The amount fields, for the damage check of what is read.
  static constexpr std::array<int, 15> AmountFields = {
      At::StockCategoryTotal1, At::StockCategoryTotal2, At::StockCategoryTotal3, At::StockCategoryTotal4,
      At::StockCategoryTotal5, At::StockCategoryTotal6, At::StockCategoryTotal7, At::IssueMonthSettlement,
      At::IssueMonthCost,      At::IssueYtdSettlement,  At::IssueYtdCost,        At::SalesMonthSettlement,
      At::SalesMonthCost,      At::SalesYtdSettlement,  At::SalesYtdCost};

  int StockCategoryNo = 0;                               // 0: 1 to 300
  QString StockCategoryName = QString(16, QChar());      // 2, 16
  QString StockCategoryFirstCode = QString(8, QChar());  // 18, 8: right-aligned
  QString StockCategoryLastCode = QString(8, QChar());   // 26, 8: right-aligned
  int StockCategoryCount = 0;                            // 34: record 1 only: categories + 1
  double StockCategoryTotal1 = 0;                        // 36: opening estimated amount
  double StockCategoryTotal2 = 0;                        // 44: opening amount
  double StockCategoryTotal3 = 0;                        // 52: receipts
  double StockCategoryTotal4 = 0;                        // 60: cost of sales and issues
  double StockCategoryTotal5 = 0;                        // 68: settlement of sales and issues
  double StockCategoryTotal6 = 0;                        // 76: stock-count gains and losses
  double StockCategoryTotal7 = 0;                        // 84: estimated receipts
  int IssueDeptNo = 0;                                   // 108: 1 to 100
  QString IssueDeptName = QString(16, QChar());          // 110, 16
  int IssueDeptCount = 0;                                // 126: record 1 only: departments + 1
  double IssueMonthSettlement = 0;                       // 128
  double IssueMonthCost = 0;                             // 136
  double IssueYtdSettlement = 0;                         // 144: earlier months of the year
  double IssueYtdCost = 0;                               // 152
  int SalesDeptNo = 0;                                   // 160: 1 to 100
  QString SalesDeptName = QString(16, QChar());          // 162, 16
  int SalesDeptCount = 0;                                // 178: record 1 only: departments + 1
  double SalesMonthSettlement = 0;                       // 180
  double SalesMonthCost = 0;                             // 188
  double SalesYtdSettlement = 0;                         // 196
  double SalesYtdCost = 0;                               // 204

  static StockClassDeptRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};
