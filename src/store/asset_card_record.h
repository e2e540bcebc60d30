#pragma once
// Record k of a fixed-asset card file GZC: card slot k (bytes 0-183), category entry k and department
// entry k, three independent parts. Dates are days since 1899-12-30, 0 = none. Bytes 38-57, 184-193,
// 216-217 and 240-249 are unused.
#include <array>

#include "store/record_codec.h"

struct AssetCardRecord : RecordBase<250> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int AssetCode = 0;
    static constexpr int AssetName = 18;
    static constexpr int AssetModel = 58;
    static constexpr int AssetCategory = 78;
    static constexpr int AssetUnit = 80;
    static constexpr int AssetQuantity = 86;
    static constexpr int BuildDate = 94;
    static constexpr int StartDate = 102;
    static constexpr int OriginalValue = 110;
    static constexpr int DepreciationMethod = 118;
    static constexpr int LifeYears = 120;
    static constexpr int ResidualRate = 122;
    static constexpr int AssetDepartment = 130;
    static constexpr int AssetStatus = 132;
    static constexpr int AssetNotes = 134;
    static constexpr int CardEnd = 184;  // the card slot is bytes 0 .. 183
    static constexpr int CategoryListNo = 194;
    static constexpr int CategoryListName = 196;
    static constexpr int DepartmentListNo = 218;
    static constexpr int DepartmentListName = 220;
  };
  // The amount and date fields, for the damage check of what is read.
  static constexpr std::array<int, 5> AmountFields = {At::AssetQuantity, At::BuildDate, At::StartDate,
                                                      At::OriginalValue, At::ResidualRate};
  QString AssetCode = QString(18, QChar());           // 0, 18: blank = empty slot
  QString AssetName = QString(20, QChar());           // 18, 20
  QString AssetModel = QString(20, QChar());          // 58, 20: 型号 规格
  int AssetCategory = 0;                              // 78: number of the category entry; 0 = none
  QString AssetUnit = QString(6, QChar());            // 80, 6
  double AssetQuantity = 0;                           // 86
  double BuildDate = 0;                               // 94: date
  double StartDate = 0;                               // 102: date
  double OriginalValue = 0;                           // 110
  int DepreciationMethod = 0;                         // 118: 1, 2 or 3
  int LifeYears = 0;                                  // 120
  double ResidualRate = 0;                            // 122: fraction
  int AssetDepartment = 0;                            // 130: number of the department entry; 0 = none
  int AssetStatus = 0;                                // 132: 1, 2 or 3
  QString AssetNotes = QString(50, QChar());          // 134, 50
  int CategoryListNo = 0;                             // 194
  QString CategoryListName = QString(20, QChar());    // 196, 20
  int DepartmentListNo = 0;                           // 218
  QString DepartmentListName = QString(20, QChar());  // 220, 20

  static AssetCardRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};
