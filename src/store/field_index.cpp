#include "store/field_index.h"

namespace {

size_t capacityFor(size_t count) {
  size_t c = 16;
  while (c * 3 < count * 4) c *= 2;
  return c;
}

}  // namespace

FieldIndex::FieldIndex(size_t expected) : slots_(capacityFor(expected)), keys_(slots_.size()) {}

void FieldIndex::grow() {
  std::vector<Slot> slots(slots_.size() * 2);
  std::vector<const char*> keys(slots.size());
  slots.swap(slots_);
  keys.swap(keys_);
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].value < 0) continue;
    const std::string_view key(keys[i], slots[i].size);
    const size_t at = slotOf(key, keyOf(key));
    slots_[at] = slots[i];
    keys_[at] = keys[i];
  }
}

void FieldIndex::clear() {
  for (Slot& s : slots_) s = Slot();
  size_ = 0;
}
