#include "store/code_key.h"

#include <algorithm>
#include <cstring>

#include "platform/gbk.h"

namespace {

bool isPlain(unsigned char c) { return c < 0x80; }

// The bytes of the first `characters` characters of a code of `size` bytes.
int headBytes(const char* code, int size, int characters) {
  int end = 0;
  for (int c = 0; c < characters && end < size; ++c) end += isPlain(static_cast<unsigned char>(code[end])) ? 1 : 2;
  return end;
}

}  // namespace

CodeKey CodeKey::at(const char* field, int bytes) {
  int first = 0, last = std::clamp(bytes, 0, Capacity);
  while (first < last && field[first] == ' ') ++first;
  while (last > first && field[last - 1] == ' ') --last;
  CodeKey k;
  k.size_ = std::uint8_t(last - first);
  std::memcpy(k.bytes_.data(), field + first, k.size_);
  return k;
}

CodeKey CodeKey::of(const QString& text) {
  const QByteArray bytes = gbk::cut(gbk::encode(text), Capacity);
  CodeKey k;
  k.size_ = std::uint8_t(bytes.size());
  std::memcpy(k.bytes_.data(), bytes.constData(), k.size_);
  return k;
}

QString CodeKey::text() const { return gbk::decode(bytes_.data(), size_); }

int CodeKey::characters() const {
  int n = 0;
  for (int end = 0; end < size_; ++n) end += headBytes(bytes_.data() + end, size_ - end, 1);
  return n;
}

CodeKey CodeKey::head(int characters) const {
  const int end = headBytes(bytes_.data(), size_, characters);
  CodeKey h;
  h.size_ = std::uint8_t(std::min<int>(end, size_));
  std::memcpy(h.bytes_.data(), bytes_.data(), h.size_);
  return h;
}

bool operator<(const CodeKey& a, const CodeKey& b) {
  const int n = std::min(a.size_, b.size_);
  int i = 0;
  while (i < n) {
    const auto ca = static_cast<unsigned char>(a.bytes_[size_t(i)]), cb = static_cast<unsigned char>(b.bytes_[size_t(i)]);
    if (ca != cb) {
      // A differing plain character decides as in the text order; so does a plain one against a Chinese
      // one, since every double-byte character lies above the plain ones.
      if (isPlain(ca) && isPlain(cb)) return ca < cb;
      if (isPlain(ca) || isPlain(cb)) return isPlain(ca);
      return QString::compare(a.text(), b.text()) < 0;
    }
    if (ca < 0x81) {
      ++i;
    } else if (i + 1 < n && a.bytes_[size_t(i + 1)] == b.bytes_[size_t(i + 1)]) {
      i += 2;  // the same double-byte character
    } else {
      return QString::compare(a.text(), b.text()) < 0;
    }
  }
  // One code begins the other: a longer one of plain characters comes after it.
  const CodeKey& longer = a.size_ < b.size_ ? b : a;
  for (int j = n; j < longer.size_; ++j)
    if (!isPlain(static_cast<unsigned char>(longer.bytes_[size_t(j)]))) return QString::compare(a.text(), b.text()) < 0;
  return a.size_ < b.size_;
}

bool CodeKey::alignedLess(const CodeKey& a, const CodeKey& b) {
  if (a.size_ == b.size_) return a < b;
  // Right-aligned, the shorter code meets a blank where the longer one begins: the longer one's first byte
  // against a blank decides.
  const CodeKey& longer = a.size_ < b.size_ ? b : a;
  const bool shorterFirst = static_cast<unsigned char>(longer.bytes_[0]) > ' ';
  return (a.size_ < b.size_) == shorterFirst;
}
