#pragma once
// Record k of the inventory period list lpfs: inventory month k and the counts of its files.
#include "store/record_codec.h"

struct StockPeriodRecord : RecordBase<16> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int PeriodYear = 0;
    static constexpr int PeriodMonth = 2;
    static constexpr int AdminPassword = 4;
    static constexpr int StockItemCount = 10;
    static constexpr int StockDocLineCount = 12;
    static constexpr int PeriodCountOrPending = 14;
  };

  int PeriodYear = 0;                           // 0
  int PeriodMonth = 0;                          // 2
  QString AdminPassword = QString(6, QChar());  // 4, 6: record 1: administrator password
  int StockItemCount = 0;                       // 10: items + 1 = record of the totals row of CHM
  int StockDocLineCount = 0;                    // 12: document lines + 1 of CHD
  int PeriodCountOrPending = 0;                 // 14: record 1: months; record 2: -1 while the costing run is due

  static StockPeriodRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};
