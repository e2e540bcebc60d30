#pragma once
// Amounts stored as NaN or infinity are damage. codec::getDouble reads them as 0, so they never reach a
// balance, a total or a new month. A command that reads a month's records notes the damage, and its window
// says once, in one line, which file and record were damaged (common/file_guard.h shows it).
//
//   const QByteArray all = files().file(PZ_FILE).readRange(1, n);
//   noteDamagedAmounts<VoucherLineRecord>(all, files().path(PZ_FILE));
#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstring>

// Notes record `record` of the file at `path` as damaged, unless a damage is noted already.
void noteDamagedRecord(const QString& path, int record);

// The amount stored at `field` (8 bytes, in the record's byte order).
inline double storedAmount(const char* field) {
  double v;
  std::memcpy(&v, field, sizeof v);
  return v;
}

// True when one of the amounts of `record` (at R::AmountFields) is not a finite number.
template <class R>
bool hasDamagedAmount(const char* record) {
  for (int at : R::AmountFields)
    if (!std::isfinite(storedAmount(record + at))) return true;
  return false;
}

// Notes the first record of `records` (whole records of type R, the first being record `firstRecord` of
// the file at `path`) whose amount at one of R::AmountFields is not a finite number. Only the first
// damage noted since the last takeDamageMessage() is kept.
template <class R>
void noteDamagedAmounts(const QByteArray& records, const QString& path, int firstRecord = 1) {
  const qsizetype n = records.size() / R::Length;
  const char* rec = records.constData();
  for (qsizetype k = 0; k < n; ++k, rec += R::Length)
    if (hasDamagedAmount<R>(rec)) return noteDamagedRecord(path, firstRecord + int(k));
}

// Notes the damage of the `count` whole records of type R at `records` (the first being record `firstRecord` of
// the file at `path`) and sets each amount that is not a finite number to 0: for records copied whole into a
// new month or a file written anew, so that the damage goes no further. True when an amount was set.
template <class R>
bool clearDamagedAmounts(char* records, qsizetype count, const QString& path, int firstRecord = 1) {
  bool cleared = false;
  for (qsizetype k = 0; k < count; ++k)
    for (int at : R::AmountFields) {
      char* field = records + k * R::Length + at;
      if (std::isfinite(storedAmount(field))) continue;
      if (!cleared) noteDamagedRecord(path, firstRecord + int(k));
      cleared = true;
      const double zero = 0;
      std::memcpy(field, &zero, sizeof zero);
    }
  return cleared;
}

// The line about the damage noted since the last call, or an empty text:
// "金额数据已损坏：PZ2008.5 第3条记录，已按0计算。"
QString takeDamageMessage();
