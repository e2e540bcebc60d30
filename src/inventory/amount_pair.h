#pragma once
// Two adjacent amounts of a record (a quantity and its amount, a cost and its settlement) read and added as one
// pair, each still its own column.
#include <cstdint>
#include <cstring>

namespace stock {

using AmountPair = double __attribute__((vector_size(16)));

// The two amounts at `field` as codec::getDouble reads them: a non-finite one as 0 (x - x is 0 only for a finite x).
inline AmountPair readAmountPair(const char* field) {
  using Bits = std::int64_t __attribute__((vector_size(16)));
  AmountPair v;
  std::memcpy(&v, field, sizeof v);
  return AmountPair(Bits(v) & (v - v == 0));
}

inline void writeAmountPair(char* field, AmountPair v) { std::memcpy(field, &v, sizeof v); }

}  // namespace stock
