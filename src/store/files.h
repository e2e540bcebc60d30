#pragma once
// The open files of the system under their fixed file numbers, each with its record buffer:
// the buffer holds the record last read or written through that number.
#include <QByteArray>
#include <QString>
#include <array>

#include "platform/record_file.h"

enum FileNumber : int {
  ZH_FILE = 1,
  PZ_FILE = 2,
  LBFS_FILE = 3,
  GZFY_FILE = 4,
  GZC_FILE = 5,
  CB_FILE = 6,
  LPFS_FILE = 7,
  CHM_FILE = 8,
  CHD_FILE = 9,
  SCRATCH_FILE = 10,  // temporary and next-month copies, closed by the operation that opens them
  HG_FILE = 11,
  GX_FILE = 12,
  GXFS_FILE = 13,
  CHB_FILE = 14,
  NEXT_MONTH_FILE = 15,  // the next month's ZH or CHB during a close or pre-processing
};

class OpenFileTable {
 public:
  static constexpr int MaxFileNumber = 15;

  // False when the file cannot be opened at all; the slot then throws FileError(Open) when it is read.
  // A missing file is created, or with RecordFile::Missing::LeaveAlone left missing (false, reads as empty).
  bool open(int no, const QString& path, int recordLength, RecordFile::Missing missing = RecordFile::Missing::Create);
  // Throws FileError(Open) when the file under `no` was asked for and could not be opened.
  void requireOpen(int no);
  void close(int no);
  void closeAll();
  bool isOpen(int no) const;
  QString path(int no) const;
  int recordCount(int no) const;
  RecordFile& file(int no);

  // Reads record k into the file's buffer and returns it.
  const QByteArray& read(int no, int k);
  // Puts the record into the file's buffer and writes it as record k. Throws FileError(Write) on failure.
  void write(int no, int k, const QByteArray& record);

 private:
  struct Slot {
    RecordFile file;
    QByteArray buffer;
  };
  std::array<Slot, MaxFileNumber + 1> slots_;
};

OpenFileTable& files();

// Writes back, of `after` (whole records of the open file under `no`, the first being record `first`), the
// records whose bytes differ from `before`, in one transfer from the first of them to the last; nothing when
// none do. Lists and statements write so: an entry nobody changed keeps its bytes.
void writeChangedRecords(int no, int first, const QByteArray& before, const QByteArray& after);

// Typed access through the file's buffer.
template <class R>
R readRecord(int no, int k) {
  return R::decode(files().read(no, k));
}
template <class R>
void writeRecord(int no, int k, const R& record) {
  files().write(no, k, record.encode());
}
// Read-change-write of a record shared by several lists: only what `change` sets is altered.
template <class R, class F>
void updateRecord(int no, int k, F change) {
  R r = readRecord<R>(no, k);
  change(r);
  writeRecord(no, k, r);
}
