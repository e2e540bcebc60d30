#pragma once
// Amounts stored as NaN or infinity are damage. codec::getDouble reads them as 0, so they never reach a
// balance, a total or a new month. A command that reads a month's records notes the damage, and its window
// says once, in one line, which file and record were damaged (common/file_guard.h shows it).
//
//   const QByteArray all = files().file(PZ_FILE).readRange(1, n);
//   noteDamagedAmounts<VoucherLineRecord>(all, files().path(PZ_FILE));
#include <QByteArray>
#include <QString>
#include <span>

// Notes the first record of `records` (whole records, the first being record `firstRecord` of the file at
// `path`) whose amount at one of `amountOffsets` is not a finite number. Only the first damage noted since
// the last takeDamageMessage() is kept.
void noteDamagedAmounts(const QByteArray& records, int recordLength, std::span<const int> amountOffsets,
                        const QString& path, int firstRecord = 1);
template <class R>
void noteDamagedAmounts(const QByteArray& records, const QString& path, int firstRecord = 1) {
  noteDamagedAmounts(records, R::Length, R::AmountFields, path, firstRecord);
}

// The line about the damage noted since the last call, or an empty text:
// "金额数据已损坏：PZ2008.5 第3条记录，已按0计算。"
QString takeDamageMessage();
