#pragma once
// Short byte fields (codes of a few bytes, as stored) to numbers, found by hash: an open table whose
// slots hold the last eight bytes of their key, so that a code of up to eight bytes is compared in the
// slot itself, for passes that look up a code once per record of a large file.
// The first number put under a field stays. Keys are views: the caller keeps their bytes alive and
// unchanged while the index is used.
//
//   FieldIndex firstOfCode(hg.count());
//   for (int i = 1; i <= hg.count(); ++i) firstOfCode.insert(hg.field(i, At::PartyCode, 4), i);
//   const int unit = firstOfCode.find(pz.field(k, L::SubLedgerCode, 4));  // -1 when none
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class FieldIndex {
 public:
  explicit FieldIndex(size_t expected = 0);

  // Puts `value` (0 or more) under `key` unless the key is there already; returns the value under it.
  int insert(std::string_view key, int value) {
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();
    const Key k = keyOf(key);
    const size_t i = slotOf(key, k);
    Slot& s = slots_[i];
    if (s.value < 0) {
      s = {k.last, uint32_t(key.size()), value};
      keys_[i] = key.data();
      ++size_;
    }
    return s.value;
  }
  // The value under `key`, -1 when none.
  int find(std::string_view key) const { return slots_[slotOf(key, keyOf(key))].value; }
  size_t size() const { return size_; }
  void clear();

 private:
  struct Slot {
    uint64_t last = 0;  // the key's last bytes (up to eight)
    uint32_t size = 0;
    int value = -1;  // -1: empty
  };
  struct Key {
    uint64_t last, hash;
  };

  static Key keyOf(std::string_view key) {
    // Eight bytes at a time, each word mixed by multiplication; the length taken in first.
    uint64_t h = uint64_t(key.size()) * 0x9E3779B97F4A7C15ull;
    const char* p = key.data();
    size_t n = key.size();
    for (; n > 8; p += 8, n -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    uint64_t w = 0;
    for (size_t i = 0; i < n; ++i) w |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    return {w, h ^ (h >> 29)};
  }
  // The slot holding `key`, or the empty slot where it goes.
  size_t slotOf(std::string_view key, const Key& k) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = size_t(k.hash >> 32) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.value < 0) return i;
      if (s.size == key.size() && s.last == k.last &&
          (key.size() <= 8 || std::memcmp(keys_[i], key.data(), (key.size() - 1) / 8 * 8) == 0))
        return i;
    }
  }
  void grow();

  std::vector<Slot> slots_;         // a power of two of them, at most three quarters used
  std::vector<const char*> keys_;  // the bytes of the key in each slot
  size_t size_ = 0;
};
