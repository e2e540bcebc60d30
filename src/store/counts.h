#pragma once
// Counts are the next free record number of a list: n entries give n + 1; a stored 0 reads as 1.
#include <cstdint>
#include <limits>

inline int readCount(int stored) { return stored == 0 ? 1 : stored; }

// The largest count a 16-bit field can hold.
constexpr int MaxCount = std::numeric_limits<int16_t>::max();

// A number stored in a 16-bit field: clamped to its range, never wrapped.
inline int16_t clamp16(long long v) {
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return int16_t(v);
}

// True when a list whose count is `count` can take one more entry without leaving the 16-bit range.
inline bool canAppend(int count) { return count < MaxCount; }
