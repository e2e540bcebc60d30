#pragma once
// Record k of the accounting period list lbfs: accounting month k, and side by side voucher category k,
// common summary k and the settings, unit name and passwords kept in the first records.
// Bytes 10-21 and 72-141 are unused.
#include "store/record_codec.h"

struct AccountingPeriodRecord : RecordBase<144> {
  QString VoucherCategoryName = QString(8, QChar());  // 0, 8: voucher category k
  int VoucherCategoryLastNumber = 0;                  // 8: last voucher number of category k this month
  int PeriodYear = 0;                                 // 22
  int PeriodMonth = 0;                                // 24
  int SettingValue = 0;                               // 26: record 1: PeriodCount; records 3-7: settings
  QString Password = QString(6, QChar());             // 28, 6: record 1: login; record 2: month close
  QString NameText = QString(32, QChar());            // 34, 32: record 1: unit name; from record 2: common summary k
  int PeriodAccountCount = 0;                         // 66: count of month k's ZH
  int PeriodVoucherCount = 0;                         // 68: count of month k's PZ
  int ListCount = 0;                                  // 70: record 1: VoucherCategoryCount; 2: CommonSummaryCount
  int ReverseBlocked = 0;                             // 142: record 1: -1 while reversing the last close is refused

  static AccountingPeriodRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};

// The voucher categories and the common summaries share the records of lbfs with the months and the settings:
// each list holds an entry in a record whose own text is not blank.
bool holdsVoucherCategory(const char* record);
bool holdsCommonSummary(const char* record);
