#pragma once
// One catalogue item of an inventory month (month file CHM, and BHM while it is compacted); record
// StockItemCount holds the totals row. Bytes 8-9 and 346-353 are unused.
#include <array>

#include "store/record_codec.h"

// Stored in CountedQty when no 期末盘存单 counted the item this month: the double nearest to -0.111.
constexpr double NoCountSentinel = -0.111;

struct StockItemRecord : RecordBase<354> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int StockCode = 0;
    static constexpr int StockName = 10;
    static constexpr int StockSpec = 28;
    static constexpr int OpeningSetFlag = 43;
    static constexpr int StockUnit = 44;
    static constexpr int PlanPrice = 48;
    static constexpr int OpeningQty = 56;
    static constexpr int OpeningAmount = 64;
    static constexpr int Type1Qty = 72;
    static constexpr int Type1Amount = 80;
    static constexpr int Type2Qty = 88;
    static constexpr int Type2Amount = 96;
    static constexpr int Type3Qty = 104;
    static constexpr int Type3Amount = 112;
    static constexpr int Type4Qty = 120;
    static constexpr int Type4Cost = 128;
    static constexpr int Type4Settlement = 136;
    static constexpr int Type5Qty = 144;
    static constexpr int Type5Cost = 152;
    static constexpr int Type5Settlement = 160;
    static constexpr int Type6Qty = 168;
    static constexpr int Type6Cost = 176;
    static constexpr int Type6Settlement = 184;
    static constexpr int Type7Qty = 192;
    static constexpr int Type7Cost = 200;
    static constexpr int Type7Settlement = 208;
    static constexpr int Type8Qty = 216;
    static constexpr int Type8Amount = 224;
    static constexpr int Type9Qty = 232;
    static constexpr int Type9Amount = 240;
    static constexpr int ClosingQty = 248;
    static constexpr int ClosingAmount = 256;
    static constexpr int CountedQty = 264;
    static constexpr int CountedAmount = 272;
    static constexpr int YtdSalesCost = 280;
    static constexpr int YtdSalesSettlement = 288;
    static constexpr int YtdIssueCost = 296;
    static constexpr int YtdIssueSettlement = 304;
    static constexpr int YtdReceiptQty = 312;
    static constexpr int YtdReceiptAmount = 320;
    static constexpr int OpeningEstimatedQty = 328;
    static constexpr int OpeningEstimatedAmount = 336;
    static constexpr int StockOrderLink = 344;
  };
  // The amount fields, PlanPrice to OpeningEstimatedAmount, for the damage check of what is read.
  static constexpr std::array<int, 37> AmountFields = [] {
    std::array<int, 37> at{};
    for (int i = 0; i < 37; ++i) at[size_t(i)] = At::PlanPrice + 8 * i;
    return at;
  }();

  QString StockCode = QString(8, QChar());       // 0, 8: right-aligned; 8 blanks = deleted
  QString StockName = QString(18, QChar());      // 10, 18
  QString StockSpec = QString(15, QChar());      // 28, 15: 型号规格
  QString OpeningSetFlag = QString(1, QChar());  // 43, 1: "1" = opening from 初始化入库单 lines
  QString StockUnit = QString(4, QChar());       // 44, 4
  double PlanPrice = 0;                          // 48: 计划单价
  double OpeningQty = 0;                         // 56
  double OpeningAmount = 0;                      // 64
  double Type1Qty = 0;                           // 72
  double Type1Amount = 0;                        // 80
  double Type2Qty = 0;                           // 88
  double Type2Amount = 0;                        // 96
  double Type3Qty = 0;                           // 104
  double Type3Amount = 0;                        // 112
  double Type4Qty = 0;                           // 120
  double Type4Cost = 0;                          // 128
  double Type4Settlement = 0;                    // 136
  double Type5Qty = 0;                           // 144
  double Type5Cost = 0;                          // 152
  double Type5Settlement = 0;                    // 160
  double Type6Qty = 0;                           // 168
  double Type6Cost = 0;                          // 176
  double Type6Settlement = 0;                    // 184
  double Type7Qty = 0;                           // 192
  double Type7Cost = 0;                          // 200
  double Type7Settlement = 0;                    // 208
  double Type8Qty = 0;                           // 216
  double Type8Amount = 0;                        // 224
  double Type9Qty = 0;                           // 232
  double Type9Amount = 0;                        // 240
  double ClosingQty = 0;                         // 248
  double ClosingAmount = 0;                      // 256
  double CountedQty = 0;                         // 264: NoCountSentinel = not counted this month
  double CountedAmount = 0;                      // 272
  double YtdSalesCost = 0;                       // 280: year to date up to the previous month
  double YtdSalesSettlement = 0;                 // 288
  double YtdIssueCost = 0;                       // 296
  double YtdIssueSettlement = 0;                 // 304
  double YtdReceiptQty = 0;                      // 312
  double YtdReceiptAmount = 0;                   // 320
  double OpeningEstimatedQty = 0;                // 328: 估价 stock carried into the month
  double OpeningEstimatedAmount = 0;             // 336
  int StockOrderLink = 0;                        // 344: record number of the k-th item in code order

  static StockItemRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};

// True when an item code field (8 bytes, of a catalogue item or a document line) names an item: it holds
// something besides blanks and never-written NUL bytes. A deleted item or a blanked line has 8 blanks; the
// totals row after the last item was never given a code.
bool holdsStockCode(const char* code);
// True when a CHM record holds a catalogue item: its code names one.
inline bool holdsStockItem(const char* record) { return holdsStockCode(record + StockItemRecord::At::StockCode); }
