#pragma once
// The receivable/payable units and the expense items of the month in use, kept side by side in HG
// (file 11): record n holds unit n and item n, and each list is written without disturbing the other.
#include <QString>
#include <vector>

namespace units {

// A list keeps at most this many entries.
constexpr int MaxEntries = 599;

struct UnitEntry {
  QString code;
  QString name;  // the whole stored name; the grid shows its first 16 characters
  double balance = 0;  // month-start balance: debit positive, credit negative
  QString address;
  QString bank;
  QString bankAccount;
};

struct ItemEntry {
  QString code;
  QString name;  // the whole stored name; the grid shows its first 8 characters
  double cumulativeDebit = 0;
  double cumulativeCredit = 0;
  QString accountCode;  // the "z" account the item belongs to
};

// Units 1 .. ManagedUnitCount - 1 and items 1 .. ManagedItemCount - 1, texts trimmed.
std::vector<UnitEntry> readUnits();
std::vector<ItemEntry> readItems();

// Writes the list back: entries without a code are dropped, codes are filled with blanks to 4 characters
// and the entries sorted by code (equal codes keep their order); each record is read, only the list's
// fields are changed, and the new count goes into record 1 and the global count. Returns the count.
int writeUnits(std::vector<UnitEntry> entries);
int writeItems(std::vector<ItemEntry> entries);

}  // namespace units
