#pragma once
// Numbers by 64-bit key (a code's bytes or a hash of them), the first number given a key kept; 0 is none.
// Open addressing over a power of two of slots, at most half of them used.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

class KeyNumbers {
 public:
  void clear() {
    slots_.clear();
    used_ = 0;
  }
  // Room for `keys` keys without growing (on an empty table).
  void reserve(int keys) {
    const size_t wanted = std::bit_ceil(2 * size_t(std::max(keys, 128)));
    if (used_ == 0 && slots_.size() < wanted) setSlots(wanted);
  }
  // Puts `number` (not 0) under `key` unless the key has one already.
  void insert(std::uint64_t key, int number) {
    if (slots_.empty()) setSlots(256);
    size_t i = slotOf(key);
    for (; slots_[i].number != 0; i = (i + 1) & mask_)
      if (slots_[i].key == key) return;
    slots_[i] = {key, number};
    if (++used_ * 2 > slots_.size()) grow();
  }
  // Starts fetching the slot of `key`, for a pass that knows its keys some steps ahead.
  void prefetch(std::uint64_t key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[slotOf(key)]);
  }
  int find(std::uint64_t key) const {
    if (slots_.empty()) return 0;
    for (size_t i = slotOf(key);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.key == key) return s.number;  // a free slot holds key 0 and number 0, which is none for key 0
      if (s.number == 0) return 0;
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    int number = 0;  // 0: free
  };
  // The top bits of the product depend on every byte of the key (the low ones only on its first).
  size_t slotOf(std::uint64_t key) const { return size_t(key * 0x9E3779B97F4A7C15ull >> shift_); }
  // `count` free slots, a power of two.
  void setSlots(size_t count) {
    slots_.assign(count, Slot{});
    mask_ = count - 1;
    shift_ = 64 - std::countr_zero(count);
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    setSlots(old.size() * 2);
    for (const Slot& o : old)
      if (o.number != 0) {
        size_t j = slotOf(o.key);
        while (slots_[j].number != 0) j = (j + 1) & mask_;
        slots_[j] = o;
      }
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
  size_t mask_ = 0;  // slots - 1
  int shift_ = 64;   // 64 - log2(slots): the top bits of a key's product pick its slot
};
