#pragma once
// How a window reads a month's records and fills a long list.
//
// - A command that scans a month file reads it once, in one transfer, into a RecordBytes and keeps that
//   one copy while it needs the records (its list, its view, its exit); later passes take the same copy.
// - It decodes only the fields it shows or computes, straight from the bytes at the offsets the record
//   type names (VoucherLineRecord::At::Debit); a whole record object (decode<R>) is only for the few
//   records a screen shows in full or edits.
// - Rows are small structs of what a list orders and counts by plus the record numbers for the rest, put in
//   order by stable sorts and found by hash, so the result is the one the record-by-record walk gives. A
//   screen of a few rows over thousands keeps the RecordBytes while it is open and decodes the texts of the
//   rows it shows only (voucher_list::voucherTexts).
// - A list box of thousands of rows is filled through fillLongList (common/long_list.h).
//
//   const RecordBytes pz = RecordBytes::read(PZ_FILE, G().VoucherLineCount - 1);
//   using At = VoucherLineRecord::At;
//   for (int k = 1; k <= pz.count(); ++k) {
//     if (pz.isBlank(k, At::AccountCode, 8)) continue;
//     const QString code = Trim(pz.text(k, At::AccountCode, 8));
//     debit += pz.amount(k, At::Debit);
//   }
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/record_file.h"
#include "store/damaged_amounts.h"
#include "store/files.h"
#include "store/record_codec.h"

class RecordBytes {
 public:
  RecordBytes() = default;
  // `bytes` holds whole records of `recordLength` bytes each.
  RecordBytes(QByteArray bytes, int recordLength);

  // Records 1 .. count of the open file under `fileNo`, in one transfer (zero bytes beyond its end,
  // nothing when the file is not open). Throws FileError(Open) when the file could not be opened.
  static RecordBytes read(int fileNo, int count);
  // The same from a file opened outside the table (another month's file).
  static RecordBytes read(const RecordFile& file, int count);
  // Records 1 .. count of `file` in blocks of about 256 KiB, each handed to `each(block, first)` (its record 1
  // being record `first` of the file) while it is fresh in the cache: for one pass over a large file whose
  // records are not kept, or are changed in the block and written on. A file not open reads as zero bytes.
  template <class Each>
  static void readInBlocks(const RecordFile& file, int count, Each&& each);
  // The same over the open file under `fileNo`: nothing when it is not open; FileError(Open) when it could
  // not be opened.
  template <class Each>
  static void readInBlocks(int fileNo, int count, Each&& each);

  int count() const { return count_; }
  int recordLength() const { return length_; }
  const QByteArray& bytes() const { return bytes_; }
  QByteArray& bytes() { return bytes_; }

  // Record k (1-based).
  const char* record(int k) const { return bytes_.constData() + offset(k, 0); }
  // Record k, to be changed in place (bytes shared with a copy are parted from it first).
  char* recordToChange(int k) { return bytes_.data() + offset(k, 0); }
  QByteArray recordBytes(int k) const { return bytes_.mid(offset(k, 0), length_); }
  template <class R>
  R decode(int k) const {
    return R::decode(recordBytes(k));
  }

  // Fields of record k by their offset in the record.
  std::string_view field(int k, int at, int width) const { return {bytes_.constData() + offset(k, at), size_t(width)}; }
  int integer(int k, int at) const { return codec::getInt(bytes_, offset(k, at)); }
  double amount(int k, int at) const { return codec::getDouble(bytes_, offset(k, at)); }
  // The whole text field, padding included, as codec::getText.
  QString text(int k, int at, int width) const { return codec::getText(bytes_, offset(k, at), width); }
  // True when the field holds nothing but blanks or never-written NUL bytes.
  bool isBlank(int k, int at, int width) const {
    for (char c : field(k, at, width))
      if (c != ' ' && c != '\0') return false;
    return true;
  }

  void setInteger(int k, int at, int16_t v) { codec::setInt(bytes_, offset(k, at), v); }
  void setAmount(int k, int at, double v) { codec::setDouble(bytes_, offset(k, at), v); }

 private:
  qsizetype offset(int k, int at) const { return qsizetype(k - 1) * length_ + at; }

  QByteArray bytes_;
  int length_ = 0;
  int count_ = 0;
};

template <class Each>
void RecordBytes::readInBlocks(const RecordFile& file, int count, Each&& each) {
  const int block = std::max(1, (256 << 10) / std::max(1, file.recordLength()));
  for (int first = 1; first <= count; first += block) {
    RecordBytes records(file.readRange(first, std::min(block, count - first + 1)), file.recordLength());
    each(records, first);
  }
}

template <class Each>
void RecordBytes::readInBlocks(int fileNo, int count, Each&& each) {
  files().requireOpen(fileNo);
  if (!files().isOpen(fileNo)) return;
  readInBlocks(files().file(fileNo), count, std::forward<Each>(each));
}

// One pass over records 1 .. count of `file` (records of type R), a block at a time: `each(k, record)` for
// every record. With `noteDamage` the first damaged amount of the records is noted (store/damaged_amounts.h).
template <class R, class Each>
void eachRecord(const RecordFile& file, int count, Each&& each, bool noteDamage = false) {
  RecordBytes::readInBlocks(file, count, [&](const RecordBytes& block, int first) {
    if (noteDamage) noteDamagedAmounts<R>(block.bytes(), file.path(), first);
    for (int i = 1; i <= block.count(); ++i) each(first + i - 1, block.record(i));
  });
}

