#pragma once
// One account of a month's chart of accounts (month file ZH). The Integer at 94 is unused.
#include <array>

#include "store/record_codec.h"

struct AccountRecord : RecordBase<98> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int AccountCode = 0;
    static constexpr int AccountName = 8;
    static constexpr int OpeningDebit = 30;
    static constexpr int OpeningCredit = 38;
    static constexpr int MonthDebit = 46;
    static constexpr int MonthCredit = 54;
    static constexpr int CumulativeDebit = 62;
    static constexpr int CumulativeCredit = 70;
    static constexpr int ClosingDebit = 78;
    static constexpr int ClosingCredit = 86;
    static constexpr int JournalFlag = 96;
    static constexpr int ManagedFlag = 97;
  };
  // The amount fields, for the damage check of what is read.
  static constexpr std::array<int, 8> AmountFields = {At::OpeningDebit,    At::OpeningCredit,   At::MonthDebit,
                                                      At::MonthCredit,     At::CumulativeDebit, At::CumulativeCredit,
                                                      At::ClosingDebit,    At::ClosingCredit};

  QString AccountCode = QString(8, QChar());   // 0, 8: 3, 5 or 7 characters; blank while a deletion removes the account
  QString AccountName = QString(22, QChar());  // 8, 22: at most 11 characters
  double OpeningDebit = 0;                     // 30: balance at the start of the month, debit side
  double OpeningCredit = 0;                    // 38: the same, credit side, positive
  double MonthDebit = 0;                       // 46: posted debit total of the month
  double MonthCredit = 0;                      // 54: posted credit total of the month
  double CumulativeDebit = 0;                  // 62: start of the year to the end of the previous month
  double CumulativeCredit = 0;                 // 70
  double ClosingDebit = 0;                     // 78: balance at the end of the month, debit side, else 0
  double ClosingCredit = 0;                    // 86: the same, credit side, positive, else 0
  QString JournalFlag = QString(1, QChar());   // 96, 1: "R" = journal account
  QString ManagedFlag = QString(1, QChar());   // 97, 1: "x" units, "z" expense items; "Q" only during a roll-up

  static AccountRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};

// True when a ZH record holds an account: its code is not blank (a deletion blanks the code).
bool holdsAccount(const char* record);
