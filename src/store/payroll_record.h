#pragma once
// Record n of a payroll month file GX: definition cell n (the head, bytes 0-16) and payroll row n (the rest)
// side by side; a writer of one keeps the other. Bytes 745-756 are unused.
#include <array>

#include "store/record_codec.h"

// A payroll month holds at most this many rows.
constexpr int MaxPayrollRows = 1800;

// Income item k of a payroll row.
struct PayrollIncomeItem {
  double Base = 0;         // +0: the employee's base amount (基准金额)
  double Attendance = 0;   // +8: the employee's attendance or weight (考勤或得权)
  double Coefficient = 0;  // +16: the employee's coefficient (计算系数)
  double Result = 0;       // +24: the computed amount
};

// Deduction j of a payroll row.
struct PayrollDeduction {
  double FixedAmount = 0;  // +0: the employee's fixed amount (扣除额)
  double Amount = 0;       // +8: the computed deduction
};

struct PayrollRecord : RecordBase<757> {
  static constexpr int IncomeItemCount = 15;
  static constexpr int DeductionCount = 9;

  // Field offsets, for reading and writing the bytes of a record straight.
  struct At {
    static constexpr int CellName = 0;
    static constexpr int CellValue = 8;
    static constexpr int CellCode = 16;
    static constexpr int RowCode = 17;
    static constexpr int RowName = 23;
    static constexpr int Gender = 39;
    static constexpr int Age = 40;
    static constexpr int IdNumber = 42;
    static constexpr int Address = 60;
    static constexpr int Phone = 92;
    static constexpr int Gross = 584;
    static constexpr int Net = 736;
    static constexpr int RowMark = 744;
    // Income item k (1..15): Base +0, Attendance +8, Coefficient +16, Result +24.
    static constexpr int item(int k) { return 104 + 32 * (k - 1); }
    static constexpr int Base = 0, Attendance = 8, Coefficient = 16, Result = 24;
    // Deduction j (1..9): FixedAmount +0, Amount +8.
    static constexpr int deduction(int j) { return 592 + 16 * (j - 1); }
    static constexpr int FixedAmount = 0, Amount = 8;
  };
  // The amount fields (the cell value, every figure of the row), for the damage check of what is read.
  static const std::array<int, 1 + 4 * IncomeItemCount + 1 + 2 * DeductionCount + 1> AmountFields;

  QString CellName = QString(8, QChar());   // 0, 8: head
  double CellValue = 0;                     // 8: head
  QString CellCode = QString(1, QChar());   // 16, 1: head
  QString RowCode = QString(6, QChar());    // 17, 6: 2 digits department, 4 team, 6 employee
  QString RowName = QString(16, QChar());   // 23, 16
  QString Gender = QString(1, QChar());     // 39, 1: "o" female, "i" male
  int Age = 0;                              // 40
  QString IdNumber = QString(18, QChar());  // 42, 18: 身份证号
  QString Address = QString(32, QChar());   // 60, 32: 住址
  QString Phone = QString(12, QChar());     // 92, 12: 电话
  // Income items 1 to 15 at 104 + 32 × (k − 1); used 1-based, IncomeItem[0] is not stored.
  std::array<PayrollIncomeItem, IncomeItemCount + 1> IncomeItem{};
  double Gross = 0;                         // 584: 应发
  // Deductions 1 to 9 at 592 + 16 × (j − 1); used 1-based, Deduction[0] is not stored.
  std::array<PayrollDeduction, DeductionCount + 1> Deduction{};
  double Net = 0;                           // 736: 实发
  QString RowMark = QString(1, QChar());    // 744, 1: "Q" on a row the calculation has added into its team's row

  static PayrollRecord decode(const QByteArray& bytes);
  QByteArray encode() const;
};

inline constexpr std::array<int, 1 + 4 * PayrollRecord::IncomeItemCount + 1 + 2 * PayrollRecord::DeductionCount + 1>
    PayrollRecord::AmountFields = [] {
      using At = PayrollRecord::At;
      std::array<int, 1 + 4 * IncomeItemCount + 1 + 2 * DeductionCount + 1> at{};
      size_t i = 0;
      at[i++] = At::CellValue;
      for (int k = 1; k <= IncomeItemCount; ++k)
        for (int f : {At::Base, At::Attendance, At::Coefficient, At::Result}) at[i++] = At::item(k) + f;
      at[i++] = At::Gross;
      for (int j = 1; j <= DeductionCount; ++j)
        for (int f : {At::FixedAmount, At::Amount}) at[i++] = At::deduction(j) + f;
      at[i++] = At::Net;
      return at;
    }();

// True when a GX record holds a payroll row: its code or name is not blank (the definition cell beside it
// does not count).
bool holdsPayrollRow(const char* record);
