#include "payroll/payroll_rows.h"

#include <QFileInfo>
#include <QHash>
#include <QStringBuilder>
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

// A row passes through the window's tables with its name as its first 8 characters.
void cutName(char* record) {
  if (!mayCutName(record)) return;
  const QString name = gbk::decode(record + RowNameOffset, 16);
  if (RTrim(name).size() <= 8) return;
  const QByteArray f = gbk::field(name.left(8), 16);
  std::memcpy(record + RowNameOffset, f.constData(), 16);
}

void blankRow(char* record) {
  PayrollRecord r = PayrollRecord::decode(QByteArray(record, RecordLength));
  r.RowCode = QString();
  r.RowName = QString();
  clearRowData(r);
  r.Gross = r.Net = 0;
  const QByteArray b = r.encode();
  std::memcpy(record, b.constData(), RecordLength);
}

// The stored code of a record as 6 characters, blank padding included.
QString storedCodeOf(const char* record) { return gbk::decode(record + RowCodeOffset, 6); }


// A code of at most four characters as one number (16 bits a character), for the lookup of
// department and team names.
quint64 packed(QStringView code) {
  quint64 v = 0;
  for (QChar c : code) v = v << 16 | c.unicode();
  return v;
}

bool isAscii(const char* bytes, int size) {
  return std::all_of(bytes, bytes + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The stored code of a record as its bytes, blanks trimmed: a blank byte is never part of a
// double-byte character.
QLatin1StringView codeBytes(const char* record) {
  const char* code = record + RowCodeOffset;
  int begin = 0, end = 6;
  while (begin < end && code[begin] == ' ') ++begin;
  while (end > begin && code[end - 1] == ' ') --end;
  return QLatin1StringView(code + begin, end - begin);
}

bool isSingleByte(const QString& text) { return gbk::byteWidth(text) == text.size(); }

}  // namespace

bool mayCutName(const char* record) {
  // At most 8 characters before the trailing blanks (a lead byte above 0x80 starts a pair): nothing to cut.
  const auto* b = reinterpret_cast<const unsigned char*>(record + RowNameOffset);
  int end = 16;
  while (end > 0 && b[end - 1] == ' ') --end;
  if (end <= 8) return false;
  int chars = 0;
  for (int i = 0; i < end; ++i, ++chars)
    if (b[i] > 0x80 && i + 1 < end) ++i;
  return chars > 8;
}

void moveRow(char* record, const char* from) {
  if (record != from) std::memmove(record + HeadLength, from + HeadLength, RowPartLength);
  cutName(record);
}

MonthRecords readMonthRecords(int atLeast) {
  MonthRecords m;
  const int n = std::max(atLeast, files().file(GX_FILE).recordsBegun());
  if (n > 0) m.bytes = files().file(GX_FILE).readRange(1, n);
  return m;
}

QString rowCodeOf(const char* record) {
  const QLatin1StringView code = codeBytes(record);
  return gbk::decode(code.data(), int(code.size()));
}
QString rowNameOf(const char* record) { return gbk::decode(record + RowNameOffset, 16); }

CodeColumn::CodeColumn(const char* records, int rows) {
  const int n = std::max(rows, 0);
  // A code of six bytes never decodes to more than six characters.
  text_ = QString(qsizetype(n) * 6, Qt::Uninitialized);
  QChar* const out = text_.data();
  std::vector<qsizetype> ends(static_cast<size_t>(n));
  qsizetype end = 0;
  for (int k = 1; k <= n; ++k) {
    const QLatin1StringView code = codeBytes(records + qsizetype(k - 1) * RecordLength);
    if (isAscii(code.data(), int(code.size()))) {
      for (char c : code) out[end++] = QLatin1Char(c);
    } else {
      const QString decoded = gbk::decode(code.data(), int(code.size()));
      std::copy(decoded.begin(), decoded.end(), out + end);
      end += decoded.size();
    }
    ends[size_t(k - 1)] = end;
  }
  // A blank code is a null text, as rowCodeOf gives it.
  codes_.reserve(size_t(n));
  qsizetype start = 0;
  for (qsizetype e : ends) {
    codes_.push_back(e > start ? QStringView(out + start, e - start) : QStringView());
    start = e;
  }
}

QString notWrittenMessage(const QString& path) {
  return QStringLiteral("文件不能写入：%1，本次操作未保存。").arg(QFileInfo(path).fileName());
}

void replaceMonthFile(const QByteArray& bytes) { replaceOpenFile(GX_FILE, bytes); }

namespace {
bool changePeriodRecord(int k, const std::function<void(PayrollPeriodRecord&)>& change) {
  PayrollPeriodRecord r = readRecord<PayrollPeriodRecord>(GXFS_FILE, k);
  change(r);
  return writeRecord(GXFS_FILE, k, r);
}
}  // namespace

bool storeCalcPending(int flag) {
  const bool ok = changePeriodRecord(2, [&](PayrollPeriodRecord& r) { r.PeriodCountOrPending = flag; });
  if (ok) G().PayrollCalcPending = flag;
  return ok;
}

void changeMarkedDue(const std::function<void()>& writes) {
  writeAfterMark(G().PayrollCalcPending, [] { storeCalcPending(-1); }, writes);
}

void storeStructure(const QByteArray& bytes, int count) {
  Globals& g = G();
  changeMarkedDue([&] {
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

StructureList structureList(const MonthRecords& month, int rowCount) {
  StructureList list;
  const int rows = std::max(std::min(rowCount - 1, month.count()), 0);
  list.codes.reserve(size_t(rows));
  list.names.reserve(size_t(rows));
  list.texts.reserve(rows);
  // Trimmed names of the departments (codes of 2 characters) and teams (4), from the first row of each code.
  QHash<quint64, QString> departments, teams;
  for (int k = 1; k <= rows; ++k) {
    const QString& code = list.codes.emplace_back(rowCodeOf(month.record(k)));
    QString& name = list.names.emplace_back(rowNameOf(month.record(k)));
    name.truncate(6);
    if (code.size() == 2 && !departments.contains(packed(code))) departments.insert(packed(code), Trim(name));
    if (code.size() == 4 && !teams.contains(packed(code))) teams.insert(packed(code), Trim(name));
  }
  static const QString Blanks(7, QLatin1Char(' '));
  for (int i = 0; i < rows; ++i) {
    const QString& code = list.codes[size_t(i)];
    const QString& name = list.names[size_t(i)];
    const QStringView padding = QStringView(Blanks).left(7 - code.size());
    const auto team = code.size() == 6 ? teams.constFind(packed(QStringView(code).left(4))) : teams.cend();
    if (code.size() == 4)
      list.texts << code % padding % departments.value(packed(QStringView(code).left(2))) % u'.' % TrimView(name);
    else if (team != teams.cend())
      list.texts << code % padding % departments.value(packed(QStringView(code).left(2))) % u'.' % *team % u'.' %
                        TrimView(name);
    else
      list.texts << code % padding % name;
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

StructureOutcome addRow(const QString& code, const QString& name, MonthRecords* written) {
  Globals& g = G();
  const int n = g.PayrollRecordCount;
  if (code.isEmpty()) return StructureOutcome::Nothing;
  MonthRecords month = readMonthRecords(n);
  const int rows = n - 1;

  // The stored codes are compared as their bytes while every one is ASCII (the bytes then order as
  // the decoded texts), else decoded: whole for the parent, trimmed for the order.
  bool ascii = true;
  for (int k = 1; k <= rows && ascii; ++k) ascii = isAscii(month.record(k) + RowCodeOffset, 6);
  auto hasParent = [&](int width) {
    const QStringView parent = QStringView(code).left(width);
    for (int k = 1; k <= rows; ++k) {
      const char* stored = month.record(k) + RowCodeOffset;
      if (ascii ? QLatin1StringView(stored, width) == parent : QStringView(storedCodeOf(month.record(k))).left(width) == parent)
        return true;
    }
    return false;
  };
  if ((code.size() == 4 && !hasParent(2)) || (code.size() == 6 && !hasParent(4))) return StructureOutcome::NoParent;
  if (rows >= MaxRows) return StructureOutcome::Full;

  // The new row in record n, then every row in code order; rows carry their data, records keep heads.
  PayrollRecord added = PayrollRecord::decode(QByteArray(month.record(n), RecordLength));
  added.RowCode = code;
  added.RowName = name;
  clearRowData(added);
  std::memcpy(month.record(n), added.encode().constData(), RecordLength);
  ascii = ascii && isAscii(month.record(n) + RowCodeOffset, 6);

  // Records in code order (a stable sort); the rows stored are in order already, so the new one
  // normally only has to find its place, after every row whose code is not above it. The codes are
  // taken before any record moves.
  std::vector<QLatin1StringView> asciiCodes;
  std::vector<QString> decoded;
  if (ascii) {
    asciiCodes.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) asciiCodes.push_back(codeBytes(month.record(k)));
  } else {
    decoded.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) decoded.push_back(rowCodeOf(month.record(k)));
  }
  auto before = [&](int a, int b) {
    return ascii ? asciiCodes[size_t(a - 1)] < asciiCodes[size_t(b - 1)] : decoded[size_t(a - 1)] < decoded[size_t(b - 1)];
  };
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  if (std::is_sorted(order.begin(), order.end() - 1, before))
    std::rotate(std::upper_bound(order.begin(), order.end() - 1, n, before), order.end() - 1, order.end());
  else
    std::stable_sort(order.begin(), order.end(), before);

  // The rows moved in place, one cycle of the order at a time, the first record of a cycle kept aside.
  std::vector<bool> placed(size_t(n) + 1);
  QByteArray spare(RecordLength, Qt::Uninitialized);
  for (int i = 1; i <= n; ++i) {
    if (placed[size_t(i)]) continue;
    std::memcpy(spare.data(), month.record(i), RecordLength);
    int to = i;
    for (int from = order[size_t(i - 1)]; from != i; from = order[size_t(from - 1)]) {
      moveRow(month.record(to), month.record(from));
      placed[size_t(to)] = true;
      to = from;
    }
    moveRow(month.record(to), spare.constData());
    placed[size_t(to)] = true;
  }
  storeStructure(month.bytes, n + 1);
  if (written) *written = std::move(month);
  return StructureOutcome::Done;
}

StructureOutcome deleteRows(const QString& code, int position, MonthRecords* written) {
  Globals& g = G();
  const int n = g.PayrollRecordCount;
  if (code.isEmpty()) return StructureOutcome::Nothing;
  MonthRecords month = readMonthRecords(n);
  const int rows = n - 1;

  std::vector<int> kept;
  kept.reserve(size_t(std::max(rows, 0)));
  bool removed = false;
  for (int k = 1; k <= rows; ++k) {
    // An ASCII code is compared as its bytes, any other decoded.
    const char* stored = month.record(k) + RowCodeOffset;
    const bool gone = code.size() == 6 ? k == position
                      : isAscii(stored, 6) ? QLatin1StringView(stored, 6).startsWith(code)
                                           : storedCodeOf(month.record(k)).startsWith(code);
    if (gone) removed = true;
    else if (!codeBytes(month.record(k)).isEmpty()) kept.push_back(k);
  }
  if (!removed) return StructureOutcome::Nothing;

  // Compacted in place: every kept row moves down to a record already read.
  const int m = int(kept.size()) + 1;
  for (int i = 1; i < m; ++i) moveRow(month.record(i), month.record(kept[size_t(i - 1)]));
  // Records above the new count: the row blanked once, the same bytes copied to the others.
  for (int k = m; k <= month.count(); ++k) {
    if (k == m) blankRow(month.record(k));
    else std::memcpy(month.record(k) + HeadLength, month.record(m) + HeadLength, RowPartLength);
  }
  storeStructure(month.bytes, m);
  if (written) *written = std::move(month);
  return StructureOutcome::Done;
}

std::vector<int> employeeRows(std::span<const QString> codes) {
  return employeeRows(std::vector<QStringView>(codes.begin(), codes.end()));
}

namespace {
// QStringView's == and startsWith, inline for codes of a few characters (a null text starts only
// with a null one, as there).
bool sameText(QStringView a, QStringView b) { return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()); }
bool startsWith(QStringView text, QStringView prefix) {
  if (text.isNull()) return prefix.isNull();
  if (text.isEmpty()) return prefix.isEmpty();
  return prefix.size() <= text.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}
}  // namespace

std::vector<int> employeeRows(std::span<const QStringView> codesIn) {
  // Work columns 1 .. n - 1 (entry 0 unused), as the loader passes over them; a dropped row's code
  // becomes empty.
  const int rows = int(codesIn.size());
  std::vector<QStringView> code(size_t(rows + 1));
  for (int i = 1; i <= rows; ++i) code[size_t(i)] = codesIn[size_t(i - 1)];
  // Drops each row followed by a row with the same first `width` characters, skipping its members.
  auto pass = [&](int width) {
    int i = 1;
    while (i <= rows - 1) {
      const QStringView prefix = code[size_t(i)].left(width);
      if (sameText(prefix, code[size_t(i + 1)].left(width))) {
        code[size_t(i)] = QStringView();
        for (int j = i + 1; j <= rows && startsWith(code[size_t(j)], prefix); ++j) ++i;
      }
      ++i;
    }
  };
  pass(2);
  pass(4);
  std::vector<int> out;
  out.reserve(size_t(rows));
  for (int i = 1; i <= rows; ++i)
    if (!code[size_t(i)].isEmpty()) out.push_back(i);
  return out;
}

std::vector<Employee> findEmployees(const std::vector<QString>& codes, const std::vector<QString>& names) {
  std::vector<Employee> out;
  for (int i : employeeRows(codes)) out.push_back({codes[size_t(i - 1)], names[size_t(i - 1)], i});
  return out;
}

std::vector<Employee> findEmployees(const MonthRecords& month, int rowCount) {
  const int rows = std::min(rowCount - 1, month.count());
  std::vector<QString> codes, names;
  codes.reserve(size_t(std::max(rows, 0)));
  names.reserve(size_t(std::max(rows, 0)));
  for (int k = 1; k <= rows; ++k) {
    codes.push_back(rowCodeOf(month.record(k)));
    names.push_back(rowNameOf(month.record(k)));
  }
  return findEmployees(codes, names);
}

bool keepRowsOfExistingMonth() {
  if (files().recordCount(GX_FILE) == 0) return false;
  const MonthRecords month = readMonthRecords(0);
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
