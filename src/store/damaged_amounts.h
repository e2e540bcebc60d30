#pragma once
// Amounts stored as NaN or infinity are damage. codec::getDouble reads them as 0, so they never reach a
// balance, a total or a new month. A command that reads a month's records notes the damage, and its window
// says once, in one line, which file and record were damaged (common/file_guard.h shows it).
//
//   const QByteArray all = files().file(PZ_FILE).readRange(1, n);
//   noteDamagedAmounts<VoucherLineRecord>(all, files().path(PZ_FILE));
#include <QByteArray>
#include <QString>
#include <cstring>

// Notes record `record` of the file at `path` as damaged, unless a damage is noted already.
void noteDamagedRecord(const QString& path, int record);

// Notes the first record of `records` (whole records of type R, the first being record `firstRecord` of
// the file at `path`) whose amount at one of R::AmountFields is not a finite number. Only the first
// damage noted since the last takeDamageMessage() is kept.
template <class R>
void noteDamagedAmounts(const QByteArray& records, const QString& path, int firstRecord = 1) {
  // A Double is not a finite number when its exponent bits are all set: adding one to its exponent
  // then carries into the sign bit. A record's amounts are tested together.
  constexpr quint64 Exponent = 0x7FF0000000000000ull, ExponentOne = 0x0010000000000000ull;
  const qsizetype n = records.size() / R::Length;
  const char* rec = records.constData();
  for (qsizetype k = 0; k < n; ++k, rec += R::Length) {
    quint64 carried = 0;
    for (int at : R::AmountFields) {
      quint64 bits;
      std::memcpy(&bits, rec + at, sizeof bits);
      carried |= (bits & Exponent) + ExponentOne;
    }
    if (carried >> 63) return noteDamagedRecord(path, firstRecord + int(k));
  }
}

// The line about the damage noted since the last call, or an empty text:
// "金额数据已损坏：PZ2008.5 第3条记录，已按0计算。"
QString takeDamageMessage();
