#pragma once
// A code of the books as its record field stores it: account codes, the units and items of the sub-ledgers,
// stock item codes, asset card codes, payroll row codes. The key holds the field's GBK bytes without the
// blanks around them, inline, so that every module looks codes up and puts them in order the same way.
#include <QHashFunctions>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

class CodeKey {
 public:
  // The widest code field: an asset card's code.
  static constexpr int Capacity = 18;

  CodeKey() = default;
  // The code in a record field of `bytes` bytes (at most Capacity).
  static CodeKey at(const char* field, int bytes);
  // A code as text: its GBK bytes, blanks and all (trim a typed code first); a code longer than Capacity
  // bytes is cut as a field of that width would cut it.
  static CodeKey of(const QString& text);

  QString text() const;  // decoded
  // The code's first `characters` characters (a Chinese character is two bytes), as a chart names the
  // level-1 and level-2 accounts above a code.
  CodeKey head(int characters) const;
  bool isEmpty() const { return size_ == 0; }
  int characters() const;  // a Chinese character counts one
  int size() const { return size_; }
  const char* data() const { return bytes_.data(); }
  std::string_view bytes() const { return {bytes_.data(), size_}; }

  friend bool operator==(const CodeKey& a, const CodeKey& b) { return a.bytes() == b.bytes(); }
  // The text order of the codes: the order QString::compare gives their decoded texts.
  friend bool operator<(const CodeKey& a, const CodeKey& b);
  // The order of codes stored right-aligned in a field (the inventory's item codes) as the stored bytes
  // compare, so that codes of digits compare like numbers: mostly fewer bytes first, then the text order.
  static bool alignedLess(const CodeKey& a, const CodeKey& b);

 private:
  std::array<char, Capacity> bytes_{};
  std::uint8_t size_ = 0;
};

inline size_t qHash(const CodeKey& key, size_t seed = 0) noexcept {
  return qHashBits(key.data(), size_t(key.size()), seed);
}

template <>
struct std::hash<CodeKey> {
  size_t operator()(const CodeKey& key) const noexcept { return std::hash<std::string_view>()(key.bytes()); }
};

// A list's codes found by their exact bytes (the items of a catalogue by position in its code order, say): a
// code finds every position whose code holds exactly its bytes, in position order. So a code held twice finds
// both, and a damaged code (bytes of no character, which may read like another code and sort out of step
// with the list) finds its own positions only. Which of them a lookup takes is the list's own rule. One int a
// position; `codeAt(p)`, the code at position p, is handed to the lookups as it was to the making.
class CodeIndex {
 public:
  CodeIndex() = default;
  // Positions first .. end - 1.
  template <class CodeAt>
  CodeIndex(int first, int end, const CodeAt& codeAt) : byBytes_(size_t(std::max(end - first, 0))) {
    std::iota(byBytes_.begin(), byBytes_.end(), first);
    std::stable_sort(byBytes_.begin(), byBytes_.end(),
                     [&codeAt](int a, int b) { return codeAt(a).bytes() < codeAt(b).bytes(); });
  }

  // The positions whose code has exactly the bytes of `code`, ascending; none when no position has them.
  template <class CodeAt>
  std::span<const int> positionsOf(const CodeKey& code, const CodeAt& codeAt) const {
    const std::string_view bytes = code.bytes();
    const auto from = std::partition_point(byBytes_.begin(), byBytes_.end(),
                                           [&](int p) { return codeAt(p).bytes() < bytes; });
    const auto to = std::partition_point(from, byBytes_.end(), [&](int p) { return codeAt(p).bytes() == bytes; });
    return {from, to};
  }

 private:
  std::vector<int> byBytes_;  // the positions by their codes' bytes, equal ones in position order
};
