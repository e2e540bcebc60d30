#pragma once
// Amounts stored as NaN or infinity are damage (they read as 0). A command that reads a month's records names
// the first damaged one for its window.
#include <QString>
#include <cmath>
#include <cstring>

#include "store/damaged_amounts.h"
#include "store/record_bytes.h"

// Notes the first record of `records` (records of type R, the first being record `firstRecord` of the file at
// `path`) with an amount at one of R::AmountFields that is not a finite number.
template <class R>
void noteFirstDamagedAmount(const RecordBytes& records, const QString& path, int firstRecord = 1) {
  for (int k = 1; k <= records.count(); ++k)
    for (int at : R::AmountFields) {
      double v;
      std::memcpy(&v, records.field(k, at, int(sizeof v)).data(), sizeof v);
      if (!std::isfinite(v)) return noteDamagedRecord(path, firstRecord + k - 1);
    }
}
