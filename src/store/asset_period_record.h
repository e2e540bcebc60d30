#pragma once
// Record k of the fixed-asset period list gzfy: fixed-asset month k and the counts of its card file.
// Bytes 4-5, 8-9 and 16-91 are unused.
#include "store/record_codec.h"

struct AssetPeriodRecord : RecordBase<98> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int PeriodYear = 0;
    static constexpr int PeriodMonth = 2;
    static constexpr int FixedAssetPeriodCount = 6;
    static constexpr int AdminPassword = 10;
    static constexpr int AssetCategoryCount = 92;
    static constexpr int AssetDepartmentCount = 94;
    static constexpr int AssetRecordCount = 96;
  };
  int PeriodYear = 0;                           // 0
  int PeriodMonth = 0;                          // 2
  int FixedAssetPeriodCount = 0;                // 6: record 1: number of fixed-asset months
  QString AdminPassword = QString(6, QChar());  // 10, 6: record 1: administrator password
  int AssetCategoryCount = 0;                   // 92: categories + 1
  int AssetDepartmentCount = 0;                 // 94: departments + 1
  int AssetRecordCount = 0;                     // 96: card slots + 1; 0 once the month is purged

  static AssetPeriodRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};
