#pragma once
// One line of the balance sheet (records 1-38) or of the income and expenditure statement (41-58, 61-78,
// 81-98) in the month file CB; Note holds signature names and, in record 9, the saved-names flag.
// Bytes 258-265 are unused.
#include "store/record_codec.h"

struct StatementLineRecord : RecordBase<266> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int LeftCode = 0;
    static constexpr int LeftName = 28;
    static constexpr int RightName = 56;
    static constexpr int RightCode = 84;
    static constexpr int LeftOpening = 92;
    static constexpr int LeftFormula = 100;
    static constexpr int RightOpening = 160;
    static constexpr int RightFormula = 168;
    static constexpr int Note = 228;
  };

  QString LeftCode = QString(28, QChar());      // 0, 28
  QString LeftName = QString(28, QChar());      // 28, 28
  QString RightName = QString(28, QChar());     // 56, 28
  QString RightCode = QString(8, QChar());      // 84, 8
  double LeftOpening = 0;                       // 92: 年初数 of the left line
  QString LeftFormula = QString(60, QChar());   // 100, 60: also the formula of an income and expenditure line
  double RightOpening = 0;                      // 160
  QString RightFormula = QString(60, QChar());  // 168, 60: also the name of an income and expenditure line
  QString Note = QString(30, QChar());          // 228, 30

  static StatementLineRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};
