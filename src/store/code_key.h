#pragma once
// A code of the books as its record field stores it: account codes, the units and items of the sub-ledgers,
// stock item codes, asset card codes, payroll row codes. The key holds the field's GBK bytes without the
// blanks around them, inline, so that every module looks codes up and puts them in order the same way.
#include <QHashFunctions>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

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
