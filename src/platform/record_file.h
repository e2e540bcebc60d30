#pragma once
// A file of fixed-length records read and written by record number (numbered from 1).
// Opening a missing file creates it empty; reading past the end yields zero bytes;
// writing past the end extends the file, and skipped records read as zero bytes.
//
// Every operation is checked: a file that cannot be read or written throws FileError naming it, so a
// command never goes on as if a write had happened. A file that refuses writing (read-only) is opened
// for reading only; its writes throw. Reading a file that could not be opened at all throws as well.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/file_error.h"

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // What open does with a file that is not there.
  enum class Missing { Create, LeaveAlone };
  // Opens (creating when missing, noted in the command's write journal) for reading and writing, or for reading
  // only when the file refuses writing. A missing file the journal refuses to make (books that wait, a full disk)
  // is not made: it reads as empty and its writes throw the journal's refusal. False when the file cannot be opened at all (a folder, a link loop, no access): it then stays
  // closed, and reading it throws FileError(Open). With Missing::LeaveAlone a missing file is not created:
  // false, and the file stays closed without counting as failed (it reads as empty).
  bool open(const QString& path, int recordLength, Missing missing = Missing::Create);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  bool isReadOnly() const { return readOnly_; }
  // True after an open that failed, until the next open or close.
  bool openFailed() const { return openFailed_; }
  // True after an open that failed to make a missing file because its folder takes no new files.
  bool newFileRefused() const { return newFileRefused_; }
  // Why an open gave no file to write, naming `named` (the file the user knows, for a temporary one): the
  // journal's refusal to make it, the folder where it takes no new files, else a refused write.
  FileError refusal(const QString& named) const;
  const QString& path() const { return path_; }
  int recordLength() const { return length_; }

  // Number of whole records the file holds now.
  int recordCount() const;
  // The same with a last record cut short counted: it reads as far as it is whole and zero bytes after, and a
  // rewrite of the whole file keeps it.
  int recordsBegun() const;
  // Its size in bytes (0 when closed).
  long long size() const;

  // Record k (1-based), exactly recordLength bytes; zero bytes beyond the end.
  QByteArray read(int k) const;
  // Records first .. first+count-1 in one transfer, each recordLength bytes, zero beyond the end.
  QByteArray readRange(int first, int count) const;
  // Writes record k; data is cut or zero-padded to the record length. Throws FileError(Write) on failure.
  void write(int k, const QByteArray& data);
  // Writes consecutive records from `first`; data holds a whole number of records. Throws on failure.
  void writeRange(int first, const QByteArray& data);
  // Pushes written data to the disk. Throws on failure.
  void flush();
  // Cuts the file back to its first `records` records: what a failed append had begun goes again.
  // Best effort, for tidying after a failure; never throws.
  void truncate(int records);

 private:
  int fd_ = -1;
  int length_ = 0;
  bool readOnly_ = false;
  bool openFailed_ = false;
  bool newFileRefused_ = false;
  std::optional<FileError> unmade_;  // why a missing file was not made
  QString path_;
};
