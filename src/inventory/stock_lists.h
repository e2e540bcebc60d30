#pragma once
// The three lists kept side by side in the month file CHB: stock categories (number, name and the range
// of item codes that belongs to the category) in record order by last code, and the issuing and sales
// departments (number and name, with their month and year-to-date amounts) in order of their numbers.
// Entry k of a list lives in CHB record k; a writer of one list changes only that list's fields, so the
// other lists and the category totals stay in their records. Plain functions over the open CHB file.
#include <QString>
#include <vector>

namespace stock {

struct CategoryEntry {
  int Number = 0;
  QString ListName;   // the name as listed: its first 7 characters trimmed, padded to 14 display columns
  QString FirstCode;  // first and last code of the range, stored form (right-aligned in 8 bytes)
  QString LastCode;
  QByteArray Fields;  // the entry as its record stores it (number, name, codes), kept for rewriting
};

struct DepartmentEntry {
  int Number = 0;
  QString Name;  // the 16-byte field as text, its blanks included
  double MonthSettlement = 0;
  double MonthCost = 0;
  double YtdSettlement = 0;
  double YtdCost = 0;
  QByteArray Fields;  // number and name as the record stores them, kept for rewriting
};

enum class Department { Issue, Sales };

// Tables are indexed by CHB record: entry k is record k, entry 0 is unused.
using CategoryTable = std::vector<CategoryEntry>;
using DepartmentTable = std::vector<DepartmentEntry>;

constexpr int MaxCategoryNumber = 300;
constexpr int MaxDepartmentNumber = 100;

// The name of a category as listed and stored: the first 7 characters without outer blanks, followed by
// blanks up to a display width of 14 (a Chinese character counting 2).
QString categoryListName(const QString& name);
// The rows of the list Li1: " 3．辅料          ：     200---299" and " 2．采购部     ".
QString categoryListItem(const CategoryEntry& e);
QString departmentListItem(const DepartmentEntry& e);

// The list as CHB records 1 .. count - 1 hold it (the counts of the month in use).
CategoryTable loadCategories();
DepartmentTable loadDepartments(Department kind);

// Adds an entry, orders the list (categories by last code, equal last codes by the greater first code
// first; departments by number; equal keys keep their order, a new entry after the older ones), rewrites
// the list's records and its count in record 1 and raises the global count; a new category marks the
// costing run as pending. Removing takes entry k out and rewrites the list in the same way (the record past
// the new count keeps its old fields, which are not read); removing a category marks pending too.
// Only the records whose bytes change are written: an entry that keeps its place keeps its bytes, and a loaded
// entry that moves takes its stored bytes along. A file that cannot be written throws FileError naming it
// (a list that cannot grow names CHB); every file and the count are then as they were, and the table is read
// again from the file.
void addCategory(CategoryTable& table, const CategoryEntry& entry);
void removeCategory(CategoryTable& table, int k);
void addDepartment(Department kind, DepartmentTable& table, const DepartmentEntry& entry);
void removeDepartment(Department kind, DepartmentTable& table, int k);

}  // namespace stock
