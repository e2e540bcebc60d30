#pragma once
// The rows of a payroll month in the GX file: reading the month in one transfer, the structure of
// departments, teams and employees (adding and deleting rows), the employees the data entry and the
// calculation work on, and the safe replacement of the whole month file. Plain functions over the
// global payroll state and the open files, so tests and benchmarks run them without windows.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/code_key.h"
#include "store/payroll_record.h"
#include "store/record_bytes.h"

namespace payroll {

// The structure holds at most this many rows (the size of the window's tables).
constexpr int MaxRows = MaxPayrollRows;
// The definition cells live in the heads of records 1 to 81.
constexpr int DefinitionCellCount = 81;
// Bytes of a record: the head (cell name, value, code) comes first; a row moves between records
// with bytes HeadLength .. RowMarkOffset - 1, while its mark and the unused tail stay with the record.
constexpr int HeadLength = 17;
constexpr int RowMarkOffset = 744;
constexpr int RecordLength = PayrollRecord::Length;

// The row part of `record` replaced by that of `from`, the name cut to its first 8 characters as a
// row passes through the window's tables; head, mark and tail stay.
void moveRow(char* record, const char* from);

// Records 1 .. max(atLeast, records in the file) of the open GX file, in one transfer; a last record cut short
// is read as far as it is whole, zero bytes after, so that a rewrite keeps it.
RecordBytes readMonthRecords(int atLeast);

// Fields straight from a record's bytes.
QString rowCodeOf(const char* record);     // RowCode trimmed
CodeKey rowCodeKeyOf(const char* record);  // RowCode as a code key
QString rowNameOf(const char* record);     // RowName whole, padding included

// The trimmed codes of records 1 .. rows of `records`, as rowCodeOf gives them (entry 0 is record 1).
std::vector<QString> rowCodes(const RecordBytes& records, int rows);

// The head, code and name of records 1 .. rows of the open GX file (the first RowHeadLength bytes of each,
// zero bytes beyond its end), read a block at a time: what the lists of rows are made from.
constexpr int RowHeadLength = 39;
RecordBytes readRowHeads(int rows);

// Replaces the open GX file with `bytes` (whole records) through its twin GXB (store/twin_file.h); the
// file is open again afterwards. Throws FileError, GX as it was, when a step failed.
void replaceMonthFile(const QByteArray& bytes);

// Runs the writes of a command that changes what the calculation works from as one: the calculation is
// made due first (period record 2 and PayrollCalcPending), before the work it announces; a FileError puts
// every file and the flag in memory back before it is passed on.
void changeMarkedDue(const std::function<void()>& writes);

// A new structure as one step: the calculation made due (period record 2 and PayrollCalcPending) before
// the rows change, GX replaced by `bytes`, and the row count stored in the month's period record and in
// PayrollRecordCount. An addition gives its new row's record (`added`, the record at the old count), which is
// written with the count before GX is replaced. Throws FileError naming the file when one cannot be written;
// every file and the globals are then as they were.
void storeStructure(const QByteArray& bytes, int count, const QByteArray& added = {});
// Sets the pending flag of period record 2 and PayrollCalcPending to `flag` (-1 due, 0 done). Throws FileError
// when gxfs cannot be written; the flag in memory then stays as it was.
void storeCalcPending(int flag);

// Clears the personal data and the figures of a row: gender, ID number, address and phone blank,
// age 0, every Double of the income items and deductions 0. Gross, net and the mark stay.
void clearRowData(PayrollRecord& r);

// The structure screen's list of the rows 1 .. count - 1: trimmed codes, the first six characters
// of the names, and the list texts (the code to seven columns, then department.team.name).
struct StructureList {
  std::vector<QString> codes;  // 0-based: row k is entry k - 1
  std::vector<QString> names;
  QStringList texts;
};
StructureList structureList(const RecordBytes& month, int rowCount);

enum class StructureOutcome {
  Done,          // written
  Nothing,       // nothing to do
  WrongLength,   // "    编码数位错"
  Duplicate,     // "   已有相同编码"
  NoParent,      // "   上级表未创建"
  Full,          // "   表结构已达1800行,不能再增加。"
};
// The message of an outcome for the message label (empty when none).
QString structureMessage(StructureOutcome outcome);

// Checks a typed code against the rows of the month: Done when it may be added.
StructureOutcome checkCode(const QString& code, const std::vector<QString>& codes);

// Adds the row (code of 2, 4 or 6 characters, name) to the month in use, in code order, and
// stores the new count (storeStructure, which may throw); the personal data and figures of moved rows
// go with them. When done, the records as written go to `written` (if given), so the list is made
// without reading them again.
StructureOutcome addRow(const QString& code, const QString& name, RecordBytes* written = nullptr);

// Deletes the row `code` with the rows under it (a 6-character code: the row at record `position`),
// closes the gap and stores the new count; `written` as for addRow.
StructureOutcome deleteRows(const QString& code, int position, RecordBytes* written = nullptr);

// The rows (1-based) among rows 1 .. codes.size() that no following row extends, in order.
std::vector<int> employeeRows(const std::vector<QString>& codes);

// A period list that had to be made anew beside a GX file that already holds records: keeps the
// file's definition and rows and takes the count from its leading rows in code order. Returns false
// when the GX file is empty (the default definition is then written).
bool keepRowsOfExistingMonth();

}  // namespace payroll
