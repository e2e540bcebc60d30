#include "inventory/stock_lists.h"

#include <algorithm>
#include <functional>

#include "common/numbers.h"
#include "inventory/inventory_period.h"
#include "inventory/stock_codes.h"
#include "platform/file_error.h"
#include "platform/gbk.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/stock_class_dept_record.h"

namespace stock {

namespace {

using At = StockClassDeptRecord::At;
constexpr int Len = StockClassDeptRecord::Length;

QString text(const QByteArray& all, int k, int off, int width) {
  return gbk::decode(all.constData() + qsizetype(k - 1) * Len + off, width);
}
int integer(const QByteArray& all, int k, int off) { return codec::getInt(all, int(qsizetype(k - 1) * Len + off)); }
double amount(const QByteArray& all, int k, int off) {
  return codec::getDouble(all, int(qsizetype(k - 1) * Len + off));
}

// Offsets of one department list's fields.
struct DeptFields {
  int no, name, count, monthSettlement, monthCost, ytdSettlement, ytdCost;
};
DeptFields fieldsOf(Department kind) {
  if (kind == Department::Issue)
    return {At::IssueDeptNo, At::IssueDeptName, At::IssueDeptCount, At::IssueMonthSettlement,
            At::IssueMonthCost, At::IssueYtdSettlement, At::IssueYtdCost};
  return {At::SalesDeptNo, At::SalesDeptName, At::SalesDeptCount, At::SalesMonthSettlement,
          At::SalesMonthCost, At::SalesYtdSettlement, At::SalesYtdCost};
}
int& countOf(Department kind) {
  return kind == Department::Issue ? G().IssueDepartmentCount : G().SalesDepartmentCount;
}

// A change of a list as one command: `writes` stores it; a FileError puts every file back and reads the table
// again from the file (which the screen then shows) before it goes on to the guard.
template <class Table, class Load>
void storeOrReload(Table& table, Load load, const std::function<void()>& writes) {
  try {
    WriteJournal journal;
    writes();
    journal.keep();
  } catch (const FileError&) {
    table = load();
    throw;
  }
}

// An amount that is stored as it is keeps its bytes.
void putAmount(char* rec, int off, double v) {
  if (!(codec::getStoredDouble(rec + off) == v)) std::memcpy(rec + off, &v, 8);
}

// The stored bytes of an entry's number and texts, which lie side by side in the record.
QByteArray categoryFields(const CategoryEntry& e) {
  QByteArray b(At::StockCategoryCount - At::StockCategoryNo, '\0');
  codec::setInt(b, 0, clamp16(e.Number));
  codec::setText(b, At::StockCategoryName, 16, e.ListName);
  codec::setText(b, At::StockCategoryFirstCode, CodeBytes, e.FirstCode);
  codec::setText(b, At::StockCategoryLastCode, CodeBytes, e.LastCode);
  return b;
}
QByteArray departmentFields(const DepartmentEntry& e) {
  QByteArray b(2 + 16, '\0');
  codec::setInt(b, 0, clamp16(e.Number));
  codec::setText(b, 2, 16, e.Name);
  return b;
}

// Rewrites records 1 .. n (n = entries of the table) with `patch` and stores the list's count n + 1 in record
// 1: one read of those records, and one write of those that changed (an entry that stays where it was keeps
// its bytes). The list fields of the records past the new count are left as they were; the next entry
// overwrites them.
template <class Table, class Patch>
void storeList(const Table& table, int countOffset, Patch patch) {
  const int n = int(table.size()) - 1;
  const int records = std::max(n, 1);
  const QByteArray was = files().file(CHB_FILE).readRange(1, records);
  QByteArray all = was;
  for (int k = 1; k <= n; ++k) patch(all.data() + qsizetype(k - 1) * Len, table[size_t(k)]);
  codec::setInt(all, countOffset, clamp16(n + 1));  // record 1 leads the range
  writeChangedRecords(CHB_FILE, 1, was, all);
}

void storeCategories(const CategoryTable& t) {
  storeList(t, At::StockCategoryCount, [](char* rec, const CategoryEntry& e) {
    std::memcpy(rec + At::StockCategoryNo, e.Fields.constData(), size_t(e.Fields.size()));
  });
}

void storeDepartments(Department kind, const DepartmentTable& t) {
  const DeptFields f = fieldsOf(kind);
  storeList(t, f.count, [&f](char* rec, const DepartmentEntry& e) {
    std::memcpy(rec + f.no, e.Fields.constData(), size_t(e.Fields.size()));
    putAmount(rec, f.monthSettlement, e.MonthSettlement);
    putAmount(rec, f.monthCost, e.MonthCost);
    putAmount(rec, f.ytdSettlement, e.YtdSettlement);
    putAmount(rec, f.ytdCost, e.YtdCost);
  });
}

bool categoryBefore(const CategoryEntry& a, const CategoryEntry& b) {
  if (a.LastCode != b.LastCode) return codeLess(a.LastCode, b.LastCode);
  return codeLess(b.FirstCode, a.FirstCode);
}
bool departmentBefore(const DepartmentEntry& a, const DepartmentEntry& b) { return a.Number < b.Number; }

// Puts a new entry at its place in the ordered table: after every entry that does not come after it.
// A table read in another order is ordered first (stably).
template <class Table, class Before>
void insertOrdered(Table& t, typename Table::value_type e, Before before) {
  if (!std::is_sorted(t.begin() + 1, t.end(), before)) std::stable_sort(t.begin() + 1, t.end(), before);
  t.insert(std::upper_bound(t.begin() + 1, t.end(), e, before), std::move(e));
}

}  // namespace

QString categoryListName(const QString& name) {
  const QString t = Trim(name.left(7));
  const int width = gbk::byteWidth(t);
  return width >= 14 ? t : t + QString(14 - width, QLatin1Char(' '));
}

QString categoryListItem(const CategoryEntry& e) {
  return listNumber(e.Number) + QStringLiteral("．") + e.ListName + QStringLiteral("：") + e.FirstCode +
         QStringLiteral("---") + Trim(e.LastCode);
}

QString departmentListItem(const DepartmentEntry& e) {
  return listNumber(e.Number) + QStringLiteral("．") + e.Name.left(8);
}

CategoryTable loadCategories() {
  const int n = G().StockCategoryCount - 1;
  CategoryTable t(size_t(std::max(n, 0)) + 1);
  if (n <= 0) return t;
  const QByteArray all = files().file(CHB_FILE).readRange(1, n);
  for (int k = 1; k <= n; ++k) {
    CategoryEntry& e = t[size_t(k)];
    e.Number = integer(all, k, At::StockCategoryNo);
    e.ListName = categoryListName(text(all, k, At::StockCategoryName, 16));
    e.FirstCode = text(all, k, At::StockCategoryFirstCode, CodeBytes);
    e.LastCode = text(all, k, At::StockCategoryLastCode, CodeBytes);
    e.Fields = all.mid(qsizetype(k - 1) * Len + At::StockCategoryNo, At::StockCategoryCount - At::StockCategoryNo);
  }
  return t;
}

DepartmentTable loadDepartments(Department kind) {
  const int n = countOf(kind) - 1;
  DepartmentTable t(size_t(std::max(n, 0)) + 1);
  if (n <= 0) return t;
  const DeptFields f = fieldsOf(kind);
  const QByteArray all = files().file(CHB_FILE).readRange(1, n);
  for (int k = 1; k <= n; ++k) {
    DepartmentEntry& e = t[size_t(k)];
    e.Number = integer(all, k, f.no);
    e.Name = text(all, k, f.name, 16);
    e.MonthSettlement = amount(all, k, f.monthSettlement);
    e.MonthCost = amount(all, k, f.monthCost);
    e.YtdSettlement = amount(all, k, f.ytdSettlement);
    e.YtdCost = amount(all, k, f.ytdCost);
    e.Fields = all.mid(qsizetype(k - 1) * Len + f.no, 2 + 16);
  }
  return t;
}

void addCategory(CategoryTable& table, const CategoryEntry& entry) {
  if (!canAppend(int(table.size()))) throw FileError(FileError::Write, G().ChbPath);
  CategoryEntry e = entry;
  e.ListName = categoryListName(entry.ListName);
  e.Fields = categoryFields(e);
  insertOrdered(table, std::move(e), categoryBefore);
  storeOrReload(table, loadCategories, [&] { changeMarkedPending([&] { storeCategories(table); }); });
  G().StockCategoryCount = int(table.size());
}

void removeCategory(CategoryTable& table, int k) {
  if (k < 1 || k >= int(table.size())) return;
  table.erase(table.begin() + k);
  storeOrReload(table, loadCategories, [&] { changeMarkedPending([&] { storeCategories(table); }); });
  G().StockCategoryCount = int(table.size());
}

void addDepartment(Department kind, DepartmentTable& table, const DepartmentEntry& entry) {
  if (!canAppend(int(table.size()))) throw FileError(FileError::Write, G().ChbPath);
  DepartmentEntry e = entry;
  e.Name = gbk::decode(gbk::field(Trim(entry.Name), 16));
  e.Fields = departmentFields(e);
  insertOrdered(table, std::move(e), departmentBefore);
  storeOrReload(table, [kind] { return loadDepartments(kind); },
                [&] { storeDepartments(kind, table); });
  countOf(kind) = int(table.size());
}

void removeDepartment(Department kind, DepartmentTable& table, int k) {
  if (k < 1 || k >= int(table.size())) return;
  table.erase(table.begin() + k);
  storeOrReload(table, [kind] { return loadDepartments(kind); },
                [&] { storeDepartments(kind, table); });
  countOf(kind) = int(table.size());
}

}  // namespace stock
