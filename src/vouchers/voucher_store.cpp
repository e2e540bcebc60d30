#include "vouchers/voucher_store.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

#include "common/numbers.h"
#include "store/accounting_period_record.h"
#include "store/compaction.h"
#include "store/counts.h"
#include "store/files.h"
#include "store/globals.h"
#include "store/paths.h"
#include "store/damaged_amounts.h"
#include "store/voucher_line_record.h"
#include "store/record_bytes.h"
#include "store/twin_file.h"
#include "platform/write_journal.h"
#include "vouchers/posting.h"
#include "vouchers/posting_due.h"

namespace voucher_store {
namespace {

constexpr int Len = VoucherLineRecord::Length;
constexpr int AccountOffset = VoucherLineRecord::At::AccountCode, AccountWidth = 8;

void storePeriodVoucherCount(int count) {
  updateRecord<AccountingPeriodRecord>(LBFS_FILE, G().PeriodIndex,
                                       [count](AccountingPeriodRecord& r) { r.PeriodVoucherCount = count; });
}

// The numbering a new voucher leaves, stored with its lines so that no kill before the window's exit loses it:
// the last number of the categories of its name, or without categories the next number.
void storeNumberingOf(const VoucherHeader& h) {
  Globals& g = G();
  if (g.VoucherCategoryCount < 2) {
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [&h](AccountingPeriodRecord& r) {
      r.VoucherCategoryLastNumber = h.number + 1;
    });
    return;
  }
  for (int k = 1; k < g.VoucherCategoryCount && k < int(g.CategoryNames.size()); ++k)
    if (g.CategoryNames[size_t(k)] == h.category)
      updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, [&h](AccountingPeriodRecord& r) {
        r.VoucherCategoryLastNumber = h.number;
      });
}

// Sets the fields that a save writes into a record's bytes; PostingSequence and the reserved fields keep what
// the record held.
void storeLine(QByteArray& bytes, const VoucherHeader& h, const VoucherLine& l) {
  auto r = VoucherLineRecord::decode(bytes);
  r.VoucherDay = h.day;
  r.VoucherMonth = h.month;
  r.VoucherCategory = h.category;
  r.VoucherNumber = h.number;
  r.Summary = l.summary;
  r.AccountCode = l.account;
  r.SubLedgerCode = l.subCode;
  r.SubLedgerName = l.subName;
  r.SubLedgerKind = l.subKind;
  r.Debit = l.debit;
  r.Credit = l.credit;
  r.Supervisor = h.supervisor;
  r.Auditor = QString();
  r.Preparer = h.preparer;
  r.Attachments = h.attachments;
  r.Cashier = h.cashier;
  bytes = r.encode();
}

void blankRecord(QByteArray& bytes) {
  auto r = VoucherLineRecord::decode(bytes);
  r.VoucherDay = 0;
  r.VoucherMonth = 0;
  r.VoucherNumber = 0;
  r.Attachments = 0;
  r.Debit = 0;
  r.Credit = 0;
  r.VoucherCategory = QString();
  r.Summary = QString();
  r.AccountCode = QString();
  r.SubLedgerCode = QString();
  r.Cashier = QString();
  r.Supervisor = QString();
  r.Auditor = QString();
  r.Preparer = QString();
  r.blankUnusedText();
  bytes = r.encode();
}

// Changes the records (by number) of one voucher where they stand: the span of records from the first to the
// last is read in one transfer, changed, and written back all or nothing through PZ's aside copy
// (store/twin_file.h). Records outside the month's lines are left alone.
void changeRecords(const std::vector<int>& records, const std::function<void(int, QByteArray&)>& change) {
  const int n = G().VoucherLineCount - 1;
  int first = n + 1, last = 0;
  for (int k : records)
    if (k >= 1 && k <= n) {
      first = std::min(first, k);
      last = std::max(last, k);
    }
  files().requireOpen(PZ_FILE);
  if (first > last) return;
  RecordFile& pz = files().file(PZ_FILE);
  QByteArray span = pz.readRange(first, last - first + 1);
  for (int k : records) {
    if (k < first || k > last) continue;
    QByteArray record = span.mid(qsizetype(k - first) * Len, Len);
    change(k, record);
    span.replace(qsizetype(k - first) * Len, Len, record);
  }
  rewriteInPlace(PZ_FILE, first, span);
}

// A record whose account code holds nothing but blanks (or was never written) is no voucher line.
bool isBlankLine(const char* rec) {
  for (int i = 0; i < AccountWidth; ++i)
    if (rec[AccountOffset + i] != ' ' && rec[AccountOffset + i] != '\0') return false;
  return true;
}

}  // namespace

std::vector<MonthVoucher> buildVoucherList(const QStringList& categories, bool* deletedLines) {
  VoucherGrouping grouping(BlankLines::AreLines);
  const QString path = files().path(PZ_FILE);
  RecordBytes::readInBlocks(PZ_FILE, G().VoucherLineCount - 1, [&](const RecordBytes& block, int first) {
    noteDamagedAmounts<VoucherLineRecord>(block.bytes(), path, first);
    grouping.add(block, first);
  });
  if (deletedLines) *deletedLines = grouping.deletedLines;
  return orderVouchers(std::move(grouping.vouchers), std::vector<QString>(categories.cbegin(), categories.cend()),
                       RepeatedCategories::ListedEachTime);
}

QString voucherRowText(const QString& category, int number) {
  return categoryKey(category) + QLatin1Char(' ') + QString::number(number);
}

int appendVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines) {
  if (lines.empty()) return 0;
  Globals& g = G();
  if (g.VoucherLineCount < 1 || g.VoucherLineCount + qsizetype(lines.size()) > MaxCount) return -1;
  const int first = g.VoucherLineCount;
  RecordFile& pz = files().file(PZ_FILE);
  files().requireOpen(PZ_FILE);
  // The lines in one write after the last line; the count moves only once they are all in the file.
  QByteArray out = pz.readRange(first, int(lines.size()));
  for (size_t j = 0; j < lines.size(); ++j) {
    QByteArray rec = out.mid(qsizetype(j) * Len, Len);
    storeLine(rec, header, lines[j]);
    out.replace(qsizetype(j) * Len, Len, rec);
  }
  const int held = pz.recordCount();
  try {
    pz.writeRange(first, out);
    storePeriodVoucherCount(first + int(lines.size()));
    storeNumberingOf(header);
  } catch (const FileError&) {
    // What the file did not hold before goes again; lines written over records past the count are no lines.
    if (held < first + int(lines.size()) - 1) pz.truncate(std::max(held, first - 1));
    throw;
  }
  g.VoucherLineCount = first + int(lines.size());
  return first;
}

int rewriteVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines, const std::vector<int>& records) {
  // Line j goes into the j-th record given; the records left over are blanked.
  std::vector<int> given;
  for (int k : records)
    if (k != 0) given.push_back(k);
  int blanked = 0;
  changeRecords(given, [&](int k, QByteArray& record) {
    const size_t j = size_t(std::find(given.begin(), given.end(), k) - given.begin());
    if (j < lines.size()) {
      storeLine(record, header, lines[j]);
    } else {
      blankRecord(record);
      ++blanked;
    }
  });
  return blanked;
}

void blankVoucherRecords(const std::vector<int>& records) {
  changeRecords(records, [](int, QByteArray& record) { blankRecord(record); });
}

std::vector<LoadedVoucherLine> loadVoucherLines(int first, int count, const QString& category, int number) {
  std::vector<LoadedVoucherLine> out;
  const QString key = categoryKey(category);
  for (int r = first; r < first + count; ++r) {
    auto rec = readRecord<VoucherLineRecord>(PZ_FILE, r);
    const bool same = categoryKey(rec.VoucherCategory) == key && rec.VoucherNumber == number;
    if (!same) {
      if (out.empty()) continue;
      break;
    }
    out.push_back({r, rec});
  }
  return out;
}

bool holdsDeletedLines() {
  bool found = false;
  RecordBytes::readInBlocks(PZ_FILE, G().VoucherLineCount - 1, [&found](const RecordBytes& block, int) {
    for (int k = 1; k <= block.count() && !found; ++k) found = isBlankLine(block.record(k));
  });
  return found;
}

int compactVoucherFile(RecordBytes* lines) {
  Globals& g = G();
  // Records an earlier change could not put back go back before PZ is rewritten whole.
  if (putBackAside(files().path(PZ_FILE)) == PutBack::NotFinished) throw FileError(FileError::Write, files().path(PZ_FILE));
  Compaction c;
  c.fileNo = PZ_FILE;
  c.tempPath = monthFilePath("PZB", g.CurrentYear, g.CurrentMonth);
  c.count = g.VoucherLineCount;
  c.storeCount = [&g](int newCount) {
    g.VoucherLineCount = newCount;
    storePeriodVoucherCount(newCount);
  };
  QByteArray kept;
  const int count = compactFile(c, [](char* records, int n, int len) {
    // Runs of lines that stay move down together; each kept line gets a blank unused text and a posting
    // order of 0 (the posting that follows sets it again).
    int written = 0;
    for (int k = 0; k < n;) {
      if (isBlankLine(records + qsizetype(k) * len)) {
        ++k;
        continue;
      }
      int end = k + 1;
      while (end < n && !isBlankLine(records + qsizetype(end) * len)) ++end;
      char* to = records + qsizetype(written) * len;
      if (written != k) std::memmove(to, records + qsizetype(k) * len, size_t(end - k) * size_t(len));
      for (int i = 0; i < end - k; ++i, to += len) {
        std::memset(to + 120, 0, 7);  // the unused numbers at 120 and 125, PostingSequence at 123
        to[122] = ' ';
      }
      written += end - k;
      k = end;
    }
    return written;
  }, lines ? &kept : nullptr);
  if (lines) *lines = RecordBytes(std::move(kept), Len);
  return count;
}

bool postVouchers(bool compact, RecordBytes* lines) {
  Globals& g = G();
  const int lineCount = g.VoucherLineCount;
  bool linesHeld = false;
  try {
    WriteJournal journal;
    if (compact) {
      compactVoucherFile(lines);
      linesHeld = lines != nullptr;
    }
    if (linesHeld)
      an3a(*lines);
    else
      an3a();
    journal.keep();
  } catch (const FileError&) {
    g.VoucherLineCount = lineCount;  // PZ and its count are back as they were
    throw;
  }
  posting_due::clear();
  return linesHeld;
}

bool storeVoucherExit(bool linesBlanked, bool vouchersChanged, int uncategorisedNextNumber, RecordBytes* lines) {
  Globals& g = G();
  WriteJournal journal;
  for (int k = 1; k < g.VoucherCategoryCount && k < int(g.CategoryNames.size()); ++k)
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, [&g, k](AccountingPeriodRecord& r) {
      r.VoucherCategoryName = g.CategoryNames[size_t(k)];
      r.VoucherCategoryLastNumber = g.CategoryLastNumber[size_t(k)];
    });
  if (vouchersChanged && g.VoucherCategoryCount < 2)
    updateRecord<AccountingPeriodRecord>(LBFS_FILE, 1, [uncategorisedNextNumber](AccountingPeriodRecord& r) {
      r.VoucherCategoryLastNumber = uncategorisedNextNumber;
    });
  // Lines are blanked only by a change or a deletion, which changes the vouchers.
  const bool linesHeld = vouchersChanged && postVouchers(linesBlanked, lines);
  journal.keep();
  return linesHeld;
}

namespace {

// The numbering the vouchers leave, stored through `change`.
void storeNumbering(const std::vector<MonthVoucher>& vouchers, const PeriodRecordChange& change) {
  QHash<QString, int> highest;  // by category key
  int highestOfAll = 0;
  for (const MonthVoucher& v : vouchers) {
    int& h = highest[categoryKey(v.category)];
    h = std::max(h, v.number);
    highestOfAll = std::max(highestOfAll, v.number);
  }
  const int categories = G().VoucherCategoryCount;
  if (categories < 2) {
    change(1, [highestOfAll](AccountingPeriodRecord& r) {
      r.VoucherCategoryLastNumber = highestOfAll == 0 ? 0 : highestOfAll + 1;
    });
    return;
  }
  for (int k = 1; k < categories; ++k)
    change(k, [&highest](AccountingPeriodRecord& r) {
      r.VoucherCategoryLastNumber = highest.value(categoryKey(r.VoucherCategoryName));
    });
}

}  // namespace

void takeUpNumbering(const RecordBytes& lines, const PeriodRecordChange& change) {
  VoucherGrouping grouping(BlankLines::BelongToNone);
  grouping.add(lines, 1);
  storeNumbering(grouping.vouchers, change);
}

void resumeNumbering() {
  VoucherGrouping grouping(BlankLines::BelongToNone);
  RecordBytes::readInBlocks(PZ_FILE, G().VoucherLineCount - 1,
                            [&grouping](const RecordBytes& block, int first) { grouping.add(block, first); });
  storeNumbering(grouping.vouchers, [](int k, const auto& f) { updateRecord<AccountingPeriodRecord>(LBFS_FILE, k, f); });
}

QStringList missingVoucherNumbers(const QStringList& categories, const RecordBytes* lines) {
  using At = VoucherLineRecord::At;
  // The numbers in use for each category key (or for all lines when there are no categories).
  const bool grouped = !categories.isEmpty();
  QHash<QString, std::vector<int>> numbersOf;
  std::unordered_map<std::string, QString> keyOfField;  // each distinct category field decoded once
  auto add = [&](const RecordBytes& block, int) {
    for (int k = 1; k <= block.count(); ++k) {
      QString key;
      if (grouped) {
        const std::string field(block.field(k, At::VoucherCategory, 8));
        auto it = keyOfField.find(field);
        if (it == keyOfField.end()) it = keyOfField.emplace(field, categoryKey(block.text(k, At::VoucherCategory, 8))).first;
        key = it->second;
      }
      numbersOf[key].push_back(block.integer(k, At::VoucherNumber));
    }
  };
  if (lines)
    add(*lines, 1);
  else
    RecordBytes::readInBlocks(PZ_FILE, G().VoucherLineCount - 1, add);
  QStringList rows;
  // The numbers missing between 0 (or a lower number in use) and the highest number in use.
  auto gaps = [&rows](std::vector<int> numbers, const QString* category) {
    if (numbers.empty()) return;
    std::sort(numbers.begin(), numbers.end());
    int before = std::min(0, numbers.front());
    for (int n : numbers) {
      for (int m = before + 1; m < n; ++m) rows << (category ? voucherRowText(*category, m) : QString::number(m));
      before = std::max(before, n);
    }
  };
  if (!grouped) {
    gaps(numbersOf.value(QString()), nullptr);
    return rows;
  }
  for (const QString& c : categories) gaps(numbersOf.value(categoryKey(c)), &c);
  return rows;
}

}  // namespace voucher_store
