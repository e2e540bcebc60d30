#pragma once
// The payroll definition of a month: fifteen income items, nine deductions and the income-tax table,
// held in the 81 definition cells (the heads of GX records 1 to 81). The window works on a copy
// that is loaded from the file and written back whole; the income tax and the number texts of the
// definition screen are plain functions over it.
#include <QString>
#include <array>

namespace payroll {

constexpr int IncomeItems = 15;
constexpr int Deductions = 9;
constexpr int TaxBands = 10;

struct Definition {
  std::array<QString, 25> names{};  // cells 1..24, trimmed (entry 0 unused)
  std::array<double, 82> values{};  // cells 1..45, 51..59, 61..81
  std::array<QString, 28> codes{};  // cells 1..27, one character

  // Income item k (1..15).
  QString& itemName(int k) { return names[size_t(k)]; }
  double& itemBase(int k) { return values[size_t(k)]; }
  double& itemDays(int k) { return values[size_t(15 + k)]; }
  double& itemCoefficient(int k) { return values[size_t(30 + k)]; }
  // Deduction j (1..9).
  QString& deductionName(int j) { return names[size_t(15 + j)]; }
  QString& deductionMethod(int j) { return codes[size_t(j)]; }   // "*" rate, "-" fixed amount
  QString& deductionBase(int j) { return codes[size_t(9 + j)]; }  // "1" before tax, "2" the tax, "3" after tax
  QString& deductionTarget(int j) { return codes[size_t(18 + j)]; }  // "g" employee, "q" employer
  double& deductionValue(int j) { return values[size_t(50 + j)]; }
  // Income-tax table.
  double& taxRate(int k) { return values[size_t(60 + k)]; }
  double& taxWidth(int k) { return values[size_t(70 + k)]; }
  double& taxThreshold() { return values[81]; }

  // Const reads of the same cells.
  QString itemName(int k) const { return names[size_t(k)]; }
  double itemBase(int k) const { return values[size_t(k)]; }
  double itemDays(int k) const { return values[size_t(15 + k)]; }
  double itemCoefficient(int k) const { return values[size_t(30 + k)]; }
  QString deductionName(int j) const { return names[size_t(15 + j)]; }
  QString deductionMethod(int j) const { return codes[size_t(j)]; }
  QString deductionBase(int j) const { return codes[size_t(9 + j)]; }
  QString deductionTarget(int j) const { return codes[size_t(18 + j)]; }
  double deductionValue(int j) const { return values[size_t(50 + j)]; }
  double taxRate(int k) const { return values[size_t(60 + k)]; }
  double taxWidth(int k) const { return values[size_t(70 + k)]; }
  double taxThreshold() const { return values[81]; }
};

// True for a cell whose value belongs to the copy (1..45, 51..59, 61..81).
constexpr bool isDefinitionValue(int cell) {
  return (cell >= 1 && cell <= 45) || (cell >= 51 && cell <= 59) || (cell >= 61 && cell <= 81);
}

// Loads the copy from the heads of the open GX file.
Definition loadDefinition();
// Writes the copy into the heads (names of cells 1..24 cut to 8 bytes, values, codes of cells 1..27);
// the rows and cells 46..50 and 60 stay, and so do the bytes of a cell whose name, value or code did not
// change; only the records that changed are written. Throws FileError when GX could not be written.
void storeDefinition(const Definition& d);

// The highest accepted rate of a tax band.
double taxRateLimit(int band);
// Quick deductions of bands 2..10 (entry k), from the rates and widths.
std::array<double, TaxBands + 1> quickDeductions(const Definition& d);
// The income tax of a taxable income, to the cent. The tenth band is open whatever its width.
double incomeTax(double taxable, const Definition& d, const std::array<double, TaxBands + 1>& quick);

// "0.00" right-aligned to five characters: " 0.70".
QString twoDecimals5(double x);
// The number text of a method cell: a blank or a minus sign, then the digits without a zero before
// the point and without trailing zeros: " .05", " 200", "-80", " 0".
QString methodNumberText(double x);

}  // namespace payroll
