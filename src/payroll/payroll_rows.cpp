#include "payroll/payroll_rows.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/numbers.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/write_journal.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/payroll_period_record.h"
#include "store/twin_file.h"

namespace payroll {

namespace {

constexpr int RowCodeOffset = 17;
constexpr int RowNameOffset = 23;
constexpr int RowPartLength = RowMarkOffset - HeadLength;

// A row passes through the window's tables with its name as its first 8 characters: cut on its bytes, so that
// what stays keeps them (also bytes that are no valid GBK text), blanks after it.
void cutName(char* record) {
  char* name = record + RowNameOffset;
  const int kept = gbk::leadingBytes(name, 16, 8);
  std::replace_if(name + kept, name + 16, [](char b) { return b != ' '; }, ' ');
}

// The row a deletion leaves at the new count: code and name blank, personal data and figures cleared as for a
// new row (gross, net and the mark stay as the record held them).
void blankRow(char* record) {
  PayrollRecord r = PayrollRecord::decode(QByteArray(record, RecordLength));
  r.RowCode = QString();
  r.RowName = QString();
  clearRowData(r);
  const QByteArray b = r.encode();
  std::memcpy(record, b.constData(), RecordLength);
}

// The stored code of a record as 6 characters, blank padding included.
QString storedCodeOf(const char* record) { return gbk::decode(record + RowCodeOffset, 6); }

bool isSingleByte(const QString& text) { return gbk::byteWidth(text) == text.size(); }

}  // namespace

void moveRow(char* record, const char* from) {
  if (record != from) std::memmove(record + HeadLength, from + HeadLength, RowPartLength);
  cutName(record);
}

RecordBytes readMonthRecords(int atLeast) {
  const int n = std::max(atLeast, files().file(GX_FILE).recordsBegun());
  return RecordBytes(n > 0 ? files().file(GX_FILE).readRange(1, n) : QByteArray(), RecordLength);
}

// A blank byte is never part of a double-byte character: the blanks are trimmed as bytes, and a blank
// code is a null text.
CodeKey rowCodeKeyOf(const char* record) { return CodeKey::at(record + RowCodeOffset, 6); }
QString rowCodeOf(const char* record) { return rowCodeKeyOf(record).text(); }
QString rowNameOf(const char* record) { return gbk::decode(record + RowNameOffset, 16); }

std::vector<QString> rowCodes(const RecordBytes& records, int rows) {
  std::vector<QString> codes;
  codes.reserve(size_t(std::max(rows, 0)));
  for (int k = 1; k <= rows; ++k) codes.push_back(rowCodeOf(records.record(k)));
  return codes;
}

RecordBytes readRowHeads(int rows) {
  static_assert(RowHeadLength == RowNameOffset + 16);
  QByteArray heads(qsizetype(std::max(rows, 0)) * RowHeadLength, '\0');
  RecordBytes::readInBlocks(files().file(GX_FILE), rows, [&heads](const RecordBytes& block, int first) {
    for (int i = 1; i <= block.count(); ++i)
      std::memcpy(heads.data() + qsizetype(first + i - 2) * RowHeadLength, block.record(i), RowHeadLength);
  });
  return RecordBytes(heads, RowHeadLength);
}

void replaceMonthFile(const QByteArray& bytes) { replaceOpenFile(GX_FILE, bytes); }

namespace {
void changePeriodRecord(int k, const std::function<void(PayrollPeriodRecord&)>& change) {
  PayrollPeriodRecord r = readRecord<PayrollPeriodRecord>(GXFS_FILE, k);
  change(r);
  writeRecord(GXFS_FILE, k, r);
}
}  // namespace

void storeCalcPending(int flag) {
  changePeriodRecord(2, [&](PayrollPeriodRecord& r) { r.PeriodCountOrPending = flag; });
  G().PayrollCalcPending = flag;
}

void changeMarkedDue(const std::function<void()>& writes) {
  writeAfterMark(G().PayrollCalcPending, [] { storeCalcPending(-1); }, writes);
}

void storeStructure(const QByteArray& bytes, int count, const QByteArray& added) {
  Globals& g = G();
  changeMarkedDue([&] {
    if (!added.isEmpty()) {
      // The new row into the record at the old count, and the count, before the rows are put in order: a kill
      // between the steps leaves the row not added, or added last, and never a row past the count.
      files().write(GX_FILE, count - 1, added);
      changePeriodRecord(g.PayrollPeriodIndex, [&](PayrollPeriodRecord& r) { r.PayrollRecordCount = count; });
    }
    replaceMonthFile(bytes);
    changePeriodRecord(g.PayrollPeriodIndex, [&](PayrollPeriodRecord& r) { r.PayrollRecordCount = count; });
  });
  g.PayrollRecordCount = count;
}

void clearRowData(PayrollRecord& r) {
  r.Gender = QStringLiteral(" ");
  r.IdNumber = r.Address = r.Phone = QString();
  r.Age = 0;
  for (auto& item : r.IncomeItem) item = PayrollIncomeItem{};
  for (auto& d : r.Deduction) d = PayrollDeduction{};
}

StructureList structureList(const RecordBytes& month, int rowCount) {
  StructureList list;
  const int rows = std::max(std::min(rowCount - 1, month.count()), 0);
  list.codes.reserve(size_t(rows));
  list.names.reserve(size_t(rows));
  list.texts.reserve(rows);
  // Trimmed names of the departments (codes of 2 characters) and teams (4), from the first row of each code.
  QHash<CodeKey, QString> departments, teams;
  std::vector<CodeKey> keys;
  keys.reserve(size_t(rows));
  for (int k = 1; k <= rows; ++k) {
    const CodeKey& key = keys.emplace_back(rowCodeKeyOf(month.record(k)));
    const QString& code = list.codes.emplace_back(key.text());
    QString& name = list.names.emplace_back(rowNameOf(month.record(k)));
    name.truncate(6);
    if (code.size() == 2 && !departments.contains(key)) departments.insert(key, Trim(name));
    if (code.size() == 4 && !teams.contains(key)) teams.insert(key, Trim(name));
  }
  for (int i = 0; i < rows; ++i) {
    const QString& code = list.codes[size_t(i)];
    const CodeKey& key = keys[size_t(i)];
    const QString& name = list.names[size_t(i)];
    const QString padding(std::max<qsizetype>(7 - code.size(), 0), QLatin1Char(' '));
    const auto team = code.size() == 6 ? teams.constFind(key.head(4)) : teams.cend();
    if (code.size() == 4)
      list.texts << code + padding + departments.value(key.head(2)) + u'.' + Trim(name);
    else if (team != teams.cend())
      list.texts << code + padding + departments.value(key.head(2)) + u'.' + *team + u'.' + Trim(name);
    else
      list.texts << code + padding + name;
  }
  return list;
}

QString structureMessage(StructureOutcome outcome) {
  switch (outcome) {
    case StructureOutcome::WrongLength: return QStringLiteral("    编码数位错");
    case StructureOutcome::Duplicate: return QStringLiteral("   已有相同编码");
    case StructureOutcome::NoParent: return QStringLiteral("   上级表未创建");
    case StructureOutcome::Full: return QStringLiteral("   表结构已达1800行,不能再增加。");
    default: return QString();
  }
}

StructureOutcome checkCode(const QString& code, const std::vector<QString>& codes) {
  if (code.isEmpty()) return StructureOutcome::Nothing;
  if (!isSingleByte(code) || (code.size() != 2 && code.size() != 4 && code.size() != 6))
    return StructureOutcome::WrongLength;
  if (std::find(codes.begin(), codes.end(), code) != codes.end()) return StructureOutcome::Duplicate;
  return StructureOutcome::Done;
}

StructureOutcome addRow(const QString& code, const QString& name, RecordBytes* written) {
  Globals& g = G();
  const int n = g.PayrollRecordCount;
  if (code.isEmpty()) return StructureOutcome::Nothing;
  RecordBytes month = readMonthRecords(n);
  const int rows = n - 1;

  // The parent is found by the stored code, blanks included, so a shorter code never matches a longer prefix.
  auto hasParent = [&](int width) {
    const QString parent = code.left(width);
    for (int k = 1; k <= rows; ++k)
      if (storedCodeOf(month.record(k)).startsWith(parent)) return true;
    return false;
  };
  if ((code.size() == 4 && !hasParent(2)) || (code.size() == 6 && !hasParent(4))) return StructureOutcome::NoParent;
  if (rows >= MaxRows) return StructureOutcome::Full;

  // The new row in record n, then every row in code order (a stable sort of the trimmed codes); rows carry
  // their data, records keep their heads.
  PayrollRecord added = PayrollRecord::decode(QByteArray(month.record(n), RecordLength));
  added.RowCode = code;
  added.RowName = name;
  clearRowData(added);
  const QByteArray addedRecord = added.encode();
  std::memcpy(month.recordToChange(n), addedRecord.constData(), RecordLength);
  const std::vector<QString> codes = rowCodes(month, n);
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return codes[size_t(x - 1)] < codes[size_t(y - 1)]; });
  const RecordBytes before = month;
  for (int i = 1; i <= n; ++i) moveRow(month.recordToChange(i), before.record(order[size_t(i - 1)]));
  storeStructure(month.bytes(), n + 1, addedRecord);
  if (written) *written = std::move(month);
  return StructureOutcome::Done;
}

StructureOutcome deleteRows(const QString& code, int position, RecordBytes* written) {
  Globals& g = G();
  const int n = g.PayrollRecordCount;
  if (code.isEmpty()) return StructureOutcome::Nothing;
  RecordBytes month = readMonthRecords(n);
  const int rows = n - 1;

  std::vector<int> kept;
  kept.reserve(size_t(std::max(rows, 0)));
  bool removed = false;
  for (int k = 1; k <= rows; ++k) {
    const bool gone = code.size() == 6 ? k == position : storedCodeOf(month.record(k)).startsWith(code);
    if (gone) removed = true;
    else if (!rowCodeOf(month.record(k)).isEmpty()) kept.push_back(k);
  }
  if (!removed) return StructureOutcome::Nothing;

  // Compacted in place: every kept row moves down to a record already read.
  const int m = int(kept.size()) + 1;
  for (int i = 1; i < m; ++i) moveRow(month.recordToChange(i), month.record(kept[size_t(i - 1)]));
  // The record at the new count holds a blank row; the records above it keep the copies they hold, which
  // every reader leaves alone.
  if (m <= month.count()) blankRow(month.recordToChange(m));
  storeStructure(month.bytes(), m);
  if (written) *written = std::move(month);
  return StructureOutcome::Done;
}

std::vector<int> employeeRows(const std::vector<QString>& codesIn) {
  // Work columns 1 .. n - 1 (entry 0 unused), as the loader passes over them; a dropped row's code
  // becomes empty.
  const int rows = int(codesIn.size());
  std::vector<QString> code(size_t(rows + 1));
  for (int i = 1; i <= rows; ++i) code[size_t(i)] = codesIn[size_t(i - 1)];
  // Drops each row followed by a row with the same first `width` characters, skipping its members.
  auto pass = [&](int width) {
    int i = 1;
    while (i <= rows - 1) {
      const QString prefix = code[size_t(i)].left(width);
      if (prefix == code[size_t(i + 1)].left(width)) {
        code[size_t(i)] = QString();
        for (int j = i + 1; j <= rows && code[size_t(j)].startsWith(prefix); ++j) ++i;
      }
      ++i;
    }
  };
  pass(2);
  pass(4);
  std::vector<int> out;
  for (int i = 1; i <= rows; ++i)
    if (!code[size_t(i)].isEmpty()) out.push_back(i);
  return out;
}

bool keepRowsOfExistingMonth() {
  if (files().recordCount(GX_FILE) == 0) return false;
  const RecordBytes month = readMonthRecords(0);
  int rows = 0;
  QString last;
  while (rows < std::min(month.count(), MaxRows)) {
    const QString code = rowCodeOf(month.record(rows + 1));
    if ((code.size() != 2 && code.size() != 4 && code.size() != 6) || !isSingleByte(code) || code <= last) break;
    last = code;
    ++rows;
  }
  Globals& g = G();
  g.PayrollRecordCount = rows + 1;
  PayrollPeriodRecord r = readRecord<PayrollPeriodRecord>(GXFS_FILE, g.PayrollPeriodIndex);
  r.PayrollRecordCount = rows + 1;
  writeRecord(GXFS_FILE, g.PayrollPeriodIndex, r);
  return true;
}

}  // namespace payroll
