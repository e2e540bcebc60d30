#pragma once
// Receivable/payable unit n and expense item n side by side in record n of the month file HG;
// each list is written by read-change-write so the other survives. Bytes 144-151 and 190-217 are unused.
#include <array>

#include "store/record_codec.h"

struct UnitItemRecord : RecordBase<238> {
  // Offsets of the named fields in the record.
  struct At {
    static constexpr int PartyCode = 0;
    static constexpr int PartyName = 4;
    static constexpr int PartyOpeningBalance = 36;
    static constexpr int PartyMonthDebit = 44;
    static constexpr int PartyMonthCredit = 52;
    static constexpr int PartyClosingBalance = 60;
    static constexpr int PartyAddress = 68;
    static constexpr int PartyBank = 98;
    static constexpr int PartyBankAccount = 126;
    static constexpr int PartyCount = 152;
    static constexpr int ItemCode = 154;
    static constexpr int ItemName = 158;
    static constexpr int ItemCumulativeDebit = 174;
    static constexpr int ItemCumulativeCredit = 182;
    static constexpr int ItemAccountCode = 218;
    static constexpr int ItemCount = 236;
  };
  // The amount fields, for the damage check of what is read.
  static constexpr std::array<int, 6> AmountFields = {At::PartyOpeningBalance, At::PartyMonthDebit,
                                                      At::PartyMonthCredit,    At::PartyClosingBalance,
                                                      At::ItemCumulativeDebit, At::ItemCumulativeCredit};

  QString PartyCode = QString(4, QChar());          // 0, 4
  QString PartyName = QString(32, QChar());         // 4, 32
  double PartyOpeningBalance = 0;                   // 36: debit positive, credit negative
  double PartyMonthDebit = 0;                       // 44
  double PartyMonthCredit = 0;                      // 52
  double PartyClosingBalance = 0;                   // 60
  QString PartyAddress = QString(30, QChar());      // 68, 30: 地址
  QString PartyBank = QString(28, QChar());         // 98, 28: 开户银行
  QString PartyBankAccount = QString(18, QChar());  // 126, 18: 银行账号
  int PartyCount = 0;                               // 152: record 1 only: units + 1
  QString ItemCode = QString(4, QChar());           // 154, 4
  QString ItemName = QString(16, QChar());          // 158, 16
  double ItemCumulativeDebit = 0;                   // 174: start of the year to the end of the previous month
  double ItemCumulativeCredit = 0;                  // 182
  QString ItemAccountCode = QString(18, QChar());   // 218, 18: the "z" account the item belongs to
  int ItemCount = 0;                                // 236: record 1 only: items + 1

  static UnitItemRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};

// Units and items share the records of HG: each list holds an entry in a record whose own code is not blank.
bool holdsUnit(const char* record);
bool holdsItem(const char* record);
