#pragma once
// The balance sheet (资产负债表) without its window: the 40 rows loaded from CB, the formulas "#",
// "+" and "." evaluated over the leaf accounts of the month, the totals, the year-start amounts
// (年初数) filled from the accounts at the start of a year, the fixed rows kept, and the rows
// stored back into CB.
//
// Row r of the sheet is element r of the tables: the left half in LeftLineCodes, NameTable
// (name), AmountTable1 (年初数), LeftLineFormulas and AmountTable2 (期末数); the right half in
// RightLineCodes, ListNames, AmountTable3, RightLineFormulas and AmountTable4. Rows 1 to 38 are
// stored in CB records 1 to 38; rows 39 and 40 are always blank.
#include <QString>
#include <array>
#include <vector>

#include "statements/month_accounts.h"

namespace statements {

enum class Half { Left, Right };

struct BalanceSheetState {
  static constexpr int Rows = 40;
  static constexpr int StoredRows = 38;
  static constexpr int PrintedRows = 37;

  // The window's own row tables (elements 1 to 42).
  std::vector<QString> LeftLineCodes = std::vector<QString>(43);
  std::vector<QString> LeftLineFormulas = std::vector<QString>(43);
  std::vector<QString> RightLineCodes = std::vector<QString>(43);
  std::vector<QString> RightLineFormulas = std::vector<QString>(43);

  int PreviewMode = 0;      // -1 while the preview is shown
  QString MonthEndDayText;  // "31 日"
  std::array<QString, 5> SignatureName;  // 1 单位负责人, 2 财务负责人, 3 复核, 4 制表

  MonthAccounts Accounts;  // the month's accounts, read at activation
};

// The cells of row r of a half.
QString& lineCode(BalanceSheetState& s, Half half, int row);
QString& lineName(Half half, int row);
double& lineOpening(Half half, int row);
QString& lineFormula(BalanceSheetState& s, Half half, int row);
double& lineClosing(Half half, int row);

// Fixed rows: a heading, total or blank row of a half keeps a blank code, its stored name (blank
// rows: blank), and, unless it is one of the right-hand "of which" rows 18 to 20, a blank formula
// and a 年初数 of 0.
bool keepsName(Half half, int row);     // code blank and name fixed
bool keepsFormula(Half half, int row);  // formula blank and 年初数 0
bool isBlankRow(Half half, int row);    // name blank as well

// The text of the month's last day, "31 日" ... "28 日".
QString monthEndDayText(int year, int month);

// Empties rows `from` to 40 (texts empty, amounts 0) and sets the 期末数 of every row to 0.
void clearRows(BalanceSheetState& s, int from = 1);
// Reads records 1 to 38 of CB into rows 1 to 38: codes and names as stored, 年初数 as stored,
// formulas trimmed; and the trimmed signature names of records 1 to 4. The 期末数 stay as they are.
void loadRows(BalanceSheetState& s);

// The 年初数 stored in CB records 1 to 38 (left and right), read now.
struct StoredOpenings {
  std::array<double, 41> left{}, right{};
  bool allZero() const;
};
StoredOpenings readStoredOpenings();

// aa8's computation: the 期末数 of both halves from the formulas of rows 2 to 36 and the totals.
// With `stored` given, a row whose stored 年初数 is 0 to the cent also gets the year-start
// balances of its leaf accounts added to its 年初数, and the totals of the 年初数 are taken too.
void evaluate(BalanceSheetState& s, const StoredOpenings* stored = nullptr);

// Whether the activation fills the 年初数 from the accounts: in a January always; in another month
// when nothing is stored yet (every stored 年初数 zero), so that they are not lost when the sheet
// was not opened in January.
bool fillsOpeningsAtActivation(int month, const StoredOpenings& stored);
// The activation's fill: evaluates with the stored values, rounds every 年初数 to the cent and sets
// those of the total rows to 0. The caller stores them (storeOpenings).
void fillOpenings(BalanceSheetState& s, const StoredOpenings& stored);
// Writes the 年初数 of rows 1 to 38 into LeftOpening and RightOpening, rounded to the cent.
void storeOpenings();

// The activation without its screen: rows cleared and loaded from CB, the definition view, the last
// day of the month, the month's accounts read and, where the month asks it, the 年初数 filled.
// Returns true when they were filled: the caller then stores them (storeOpenings).
bool loadSheet(BalanceSheetState& s);

// A column stored from the screen, in the definition view.
enum class Column { Code, Name, Opening, Formula };
// Sets the fixed rows of the column back (aa1 for codes and names: the names from CB; aa2, aa5 for
// the 年初数; aa3, aa6 for the formulas).
void restoreFixedRows(BalanceSheetState& s, Column column, Half half);

// The exit: the 年初数 of the total rows := 0, then records 1 to 38 written with every field but
// the signature, and the signature names into records 1 to 4.
void saveRows(BalanceSheetState& s);

// The amount texts of the sheet.
QString openingText(double x);          // definition view: plain, no trailing zeros, empty when 0
QString previewAmountText(double x);    // preview: grouped, 16 wide, empty when 0 to the cent
QString printedAmountText(double x);    // paper: plain, 13 wide, empty when 0 to the cent

}  // namespace statements
