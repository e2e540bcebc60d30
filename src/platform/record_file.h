#pragma once
// A file of fixed-length records read and written by record number (numbered from 1).
// Opening a missing file creates it empty; reading past the end yields zero bytes;
// writing past the end extends the file, and skipped records read as zero bytes.
#include <QByteArray>
#include <QString>

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens (creating when missing) for reading and writing; false when the file cannot be opened.
  bool open(const QString& path, int recordLength);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  const QString& path() const { return path_; }
  int recordLength() const { return length_; }

  // Number of whole records the file holds now.
  int recordCount() const;

  // Record k (1-based), exactly recordLength bytes; zero bytes beyond the end.
  QByteArray read(int k) const;
  // Records first .. first+count-1 in one transfer, each recordLength bytes, zero beyond the end.
  QByteArray readRange(int first, int count) const;
  // Writes record k; data is cut or zero-padded to the record length.
  bool write(int k, const QByteArray& data);
  // Writes consecutive records from `first`; data holds a whole number of records.
  bool writeRange(int first, const QByteArray& data);
  // Pushes written data to the disk.
  bool flush();

 private:
  int fd_ = -1;
  int length_ = 0;
  QString path_;
};
