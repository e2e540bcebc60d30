#pragma once
// The fixed-asset window's state in one place: the asset table and its totals, the category and
// department lists as the window holds them, the working copy of one card and the entry and
// password variables; and the plain operations on the lists kept in the tails of the card file GZC
// (reading a list, writing it back, a card's category or department name by number).
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "store/record_bytes.h"

// The card fields of one asset card, texts without their padding.
struct CardFields {
  QString AssetCode, AssetName, AssetModel, AssetUnit, AssetNotes;
  int AssetCategory = 0, DepreciationMethod = 0, LifeYears = 0, AssetDepartment = 0, AssetStatus = 0;
  double AssetQuantity = 0, OriginalValue = 0, ResidualRate = 0;
  double BuildDate = 0, StartDate = 0;  // days since 1899-12-30; 0 = none
};

// The texts of a row of the asset table. In the grouped depreciation tables the code holds the group's name.
struct AssetRowTexts {
  QString Code;        // the trimmed asset code
  QString Name;        // the name, 20 characters as stored
  QString Model;       // the first 10 characters of the model
  QString Category;    // the card's category name
  QString Quantity;    // the quantity's standard text and the first character of the unit
  QString Method;      // the method's name
  QString Department;
};

// One row of the asset table: the asset list, the depreciation tables and the registers fill it with the
// amounts the table computed and the card it shows. Its texts are held apart by the state (TextsNo); a card's
// row without texts takes them, like its value, start date and life, from the card file's copy kept with the
// table when the row is shown.
struct AssetTableRow {
  double Accumulated = 0;        // 累计折旧
  // The third amount: the net value (净值) in the asset list and the registers, the month's depreciation (本月折旧)
  // in the depreciation table, the net residual (净残值) in the table of fully depreciated assets.
  double NetValueOrMonthDepreciation = 0;
  int RecordNo = 0;              // the row's card: its record in the card file's copy (Cards), 0 for none
  int TextsNo = 0;               // 1 + the index of the row's texts in the state, 0 for none
};
// What the grid and the printer show of a row beside its texts: its card's value, start date and life, and
// the row's amounts.
struct AssetRowFigures {
  double Value = 0;  // 原值
  double StartDate = 0;
  double Accumulated = 0, NetValueOrMonthDepreciation = 0;
  int Life = 0;
};

enum class EntryListKind { Categories, Departments };

// A category or department list: entry k (from 1) at index k - 1, in list order. The lists are shared
// when copied (every table screen takes both lists of the file).
struct EntryList {
  QList<int> Numbers;
  QStringList Names;  // as stored: 20 characters with their padding

  int size() const { return int(Numbers.size()); }
  void append(int number, const QString& name);
};

// The names of one list by number (1 to 99). A number that no entry has gives no name (blank), so
// a deleted entry never changes a card: the card keeps its number and shows no name.
class EntryNames {
 public:
  EntryNames() = default;
  explicit EntryNames(const EntryList& list);
  QString of(int number) const;

 private:
  std::array<QString, 100> names_;  // by number; the first entry with a number names it
};

struct AssetWindowState {
  // AssetTable rows 1 .. AssetTableCount - 1 (index 0 unused); it grows with the card file.
  std::vector<AssetTableRow> AssetTable = std::vector<AssetTableRow>(1);
  int AssetTableCount = 1;
  double TotalOriginalValue = 0, TotalAccumulated = 0, TotalMonthDepreciation = 0;
  // The grouped depreciation tables: their net value total, and the fully depreciated assets summed apart.
  double TotalGroupMonthDepreciation = 0, TotalNetValue = 0;
  double FullyDepreciatedValue = 0, FullyDepreciatedResidual = 0;
  // The registers: rows 1 .. RegisterCount - 1 of the table; all assets (-1) or one group's.
  int RegisterCount = 1;
  int AllAssetsRegister = 0;
  int RegisterGroupNo = 0;
  QString RegisterGroupName = QStringLiteral(" ");
  // The card file as the table was built from it, and the names of its categories and departments.
  RecordBytes Cards;
  EntryNames CategoryNames, DepartmentNames;

  EntryList ListEntries;   // ListEntryNumbers / ListEntryNames: the category list (departments in 512, 551)
  EntryList GroupEntries;  // GroupEntryNumbers / GroupEntryNames: the department list, or the groups

  CardFields Card;
  int CardRecordNo = 0;
  int CardTableRow = 0;
  int CardsChanged = 0;  // -1 once a card was saved or deleted since the window was activated

  int TypedEntryNumber = 0;
  QString TypedEntryName;
  QString TypedPassword;
  int NewPasswordAwaited = 0;

  // Row r of the asset table, the table grown with blank rows to hold it.
  AssetTableRow& row(int r);
  // The texts of row r as they are (all blank when none were set).
  const AssetRowTexts& textsOf(int r) const;
  // The texts of row r, to be set (the table grown to hold the row); blank when the row had none. The
  // reference holds until texts are set for another row.
  AssetRowTexts& setTexts(int r);
  // Row r's card figures and amounts (all 0 for a row beyond the table).
  AssetRowFigures figuresOf(int r) const;
  // The same with all the row's texts (textsOf), as the grid shows it.
  AssetRowFigures shownRow(int r);
  // The code of row r, taken from the card file's copy while the row's card has no texts.
  QString codeOf(int r) const;
  // A card's record as saved into the card file, into the table's copy of it.
  void storeCard(int recordNo, const QByteArray& record);
  // Takes a row's value and amounts into the three totals (`sign` -1 takes them out), each to the cent as the
  // row shows it, so that the totals stay the sums of the rows as shown.
  void addToTotals(double value, double accumulated, double third, int sign = 1);
  // Every row emptied and given back with the card file's copy, the count 1 and the totals 0.
  void clearTable();

 private:
  std::vector<AssetRowTexts> rowTexts_;  // the texts of the rows that have them, by TextsNo - 1
};

// The list of the month in use: entries 1 .. count - 1 from GZC records 1 .. count - 1, read once.
EntryList readEntryList(EntryListKind kind);
// The records of GZC to read so that both lists come with the first `cardSlots` cards: 1 .. the largest of
// them and the lists' last entries.
int cardFileRecords(int cardSlots);
// The list from GZC records already read (as readEntryList; read apart when `gzc` does not hold it).
EntryList entryListOf(const RecordBytes& gzc, EntryListKind kind);

// Writes the list back into GZC (entry k into record k, only that entry's number and name changed; only the
// records that change are written), then its count (entries + 1) into the global count and the gzfy record of
// the month in use. Throws FileError when a file cannot be written (every file and the count are then as they
// were).
void storeEntryList(EntryListKind kind, const EntryList& list);

// The list item of an entry: the number's standard text, `separator`, the first 10 characters of the name.
QString entryItemText(int number, const QString& name, const QString& separator);

// Taking a typed entry number, as its box keeps it whole: accepted from 1 to 99 when no entry of the list has it
// yet.
enum class EntryNumberCheck { Accepted, OutOfRange, Duplicate };
EntryNumberCheck takeEntryNumber(int typed, const EntryList& list, int* number);

// Puts a new entry into the list in ascending number order (equal numbers keep their order).
void insertEntry(EntryList& list, int number, const QString& name);
// Removes entry `index` (0-based); the later entries move up.
void removeEntry(EntryList& list, int index);
