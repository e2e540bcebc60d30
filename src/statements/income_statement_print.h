#pragma once
// The printed income and expenditure statement: one page with the title, the header line, the three
// sections of 18 ruled lines side by side, and the line of the four signatures.
#include "statements/income_statement.h"

class PrintDevice;

namespace statements {

void printIncomeStatement(PrintDevice& p, const IncomeStatementState& s);

}  // namespace statements
