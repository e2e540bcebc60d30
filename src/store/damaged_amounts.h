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
#include <utility>

// Notes record `record` of the file at `path` as damaged, unless a damage is noted already.
void noteDamagedRecord(const QString& path, int record);

namespace damaged_amounts_detail {

using Pair = quint64 __attribute__((vector_size(16)));

// The amounts of `record` (at R::AmountFields), two at a time, each with one added to its exponent bits:
// an amount that is not a finite number has them all set, so the carry reaches its sign bit.
template <class R>
Pair carried(const char* record) {
  constexpr quint64 Exponent = 0x7FF0000000000000ull, ExponentOne = 0x0010000000000000ull;
  constexpr auto& at = R::AmountFields;
  auto bitsAt = [record](int offset) {
    quint64 bits;
    std::memcpy(&bits, record + offset, sizeof bits);
    return bits;
  };
  // The pairs spelled out at compile time, so that every offset is a constant of the loads.
  return [&]<size_t... Pairs>(std::index_sequence<Pairs...>) {
    Pair out = {0, 0};
    ((out |= (Pair{bitsAt(at[2 * Pairs]), bitsAt(at[2 * Pairs + 1 < at.size() ? 2 * Pairs + 1 : 2 * Pairs])} &
              Exponent) +
             ExponentOne),
     ...);
    return out;
  }(std::make_index_sequence<(at.size() + 1) / 2>());
}

inline bool anyCarried(Pair carried) { return (carried[0] | carried[1]) >> 63; }

}  // namespace damaged_amounts_detail

// True when one of the amounts of `record` (at R::AmountFields) is not a finite number.
template <class R>
bool hasDamagedAmount(const char* record) {
  return damaged_amounts_detail::anyCarried(damaged_amounts_detail::carried<R>(record));
}

// True when one of the amounts of the `count` whole records of type R at `records` is not a finite
// number: the records' carries are gathered and looked at once.
template <class R>
bool hasDamagedAmounts(const char* records, qsizetype count) {
  damaged_amounts_detail::Pair all = {0, 0};
  for (qsizetype k = 0; k < count; ++k) all |= damaged_amounts_detail::carried<R>(records + k * R::Length);
  return damaged_amounts_detail::anyCarried(all);
}

// Notes the first record of `records` (whole records of type R, the first being record `firstRecord` of
// the file at `path`) whose amount at one of R::AmountFields is not a finite number. Only the first
// damage noted since the last takeDamageMessage() is kept.
template <class R>
void noteDamagedAmounts(const QByteArray& records, const QString& path, int firstRecord = 1) {
  const qsizetype n = records.size() / R::Length;
  const char* rec = records.constData();
  if (!hasDamagedAmounts<R>(rec, n)) return;
  for (qsizetype k = 0; k < n; ++k, rec += R::Length)
    if (hasDamagedAmount<R>(rec)) return noteDamagedRecord(path, firstRecord + int(k));
}

// Notes the damage of the `count` whole records of type R at `records` (the first being record `firstRecord` of
// the file at `path`) and sets each amount that is not a finite number to 0: for records copied whole into a
// new month or a file written anew, so that the damage goes no further. True when an amount was set.
template <class R>
bool clearDamagedAmounts(char* records, qsizetype count, const QString& path, int firstRecord = 1) {
  if (!hasDamagedAmounts<R>(records, count)) return false;
  noteDamagedAmounts<R>(QByteArray::fromRawData(records, count * R::Length), path, firstRecord);
  for (qsizetype k = 0; k < count; ++k)
    for (int at : R::AmountFields) {
      char* field = records + k * R::Length + at;
      double v;
      std::memcpy(&v, field, sizeof v);
      if (std::isfinite(v)) continue;
      v = 0;
      std::memcpy(field, &v, sizeof v);
    }
  return true;
}

// The line about the damage noted since the last call, or an empty text:
// "金额数据已损坏：PZ2008.5 第3条记录，已按0计算。"
QString takeDamageMessage();
