#pragma once
// Record k of the payroll period list gxfs: payroll month k and the row count of its GX file.
// Bytes 14-19 and 22-72 are unused.
#include "store/record_codec.h"

struct PayrollPeriodRecord : RecordBase<73> {
  int PeriodYear = 0;                      // 0
  int PeriodMonth = 0;                     // 2
  int PayrollRecordCount = 0;              // 4: rows + 1; 0 once purged
  int PeriodCountOrPending = 0;            // 6: record 1: number of months; record 2: -1 while the calculation is due
  QString NameText = QString(6, QChar());  // 8, 6: record 1: administrator password; records 2-4: signature names
  int PayrollTableDay = 0;                 // 20: day printed in the date of the month's payroll tables

  static PayrollPeriodRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};
