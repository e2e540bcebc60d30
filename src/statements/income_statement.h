#pragma once
// The income and expenditure statement (收入支出表) without its window: three sections of 18 lines,
// 收入 (line n at k = n), 支出 (k = 20 + n) and 结余 (k = 40 + n), each line with its name in
// NameTable(k), its formula in CodeTable(k), its 本月数 in AmountTable1(k) and its 累计数 in
// AmountTable2(k); stored in CB record 40 + k (formula in LeftFormula, name in RightFormula).
// Formulas "+" (a level-1 account) and "." (a level-2 account) are looked up exactly among the
// month's accounts; lines 11, 16 and 18 of 收入 and 支出 are subtotals.
#include <QString>
#include <array>
#include <functional>

#include "statements/month_accounts.h"

namespace statements {

struct IncomeStatementState {
  int PreviewMode = 0;                   // -1 while the preview is shown
  std::array<QString, 5> SignatureName;  // 1 单位负责人, 2 财务负责人, 3 复核, 4 制表
  MonthAccounts Accounts;                // the month's accounts, read at activation
};

enum class Section { Income, Expenditure, Surplus };

// The table index of line n (1 to 18) of a section, and the section and line of an index.
inline int lineIndex(Section s, int n) { return (s == Section::Income ? 0 : s == Section::Expenditure ? 20 : 40) + n; }
bool isStatementLine(int k);
Section sectionOf(int k);
// The record of CB that stores line k.
inline int recordOfLine(int k) { return 40 + k; }
// Every line index in order: 1 .. 18, 21 .. 38, 41 .. 58.
const std::array<int, 54>& statementLines();

// The name a line starts with before the statement is first stored (without control characters).
QString defaultLineName(int k);
// The name a fixed line takes back at the preview; empty for a line that is not fixed.
QString fixedLineName(int k);

// Activation: the formulas (trimmed) of records 41 to 98 into CodeTable, the names into NameTable —
// from CB once record 9 holds the mark "-1", else from `boxName(k)` (the window's name boxes) — and
// the signature names of records 1, 2, 5 and 6. Returns whether the names came from CB.
bool loadLines(IncomeStatementState& s, const std::function<QString(int k)>& boxName);

// aa8: every formula evaluated into AmountTable1 and AmountTable2, then the subtotals.
void evaluateLines(IncomeStatementState& s);

// The exit: formulas and names into records 41 to 98, the signature names into records 1, 2, 5, 6,
// and "-1" into record 9.
void saveLines(const IncomeStatementState& s);

// An amount of the statement: grouped, right-aligned in `width`; empty when 0 to the cent.
QString lineAmountText(double x, int width);

}  // namespace statements
