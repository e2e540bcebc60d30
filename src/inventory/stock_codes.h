#pragma once
// Item codes of the inventory. A code is stored right-aligned in 8 bytes of GBK (a Chinese character
// takes two), blanks on the left, in the catalogue, the document lines and the category ranges; stored
// codes are compared as texts, so codes made of digits compare like numbers. Every sort, range test and
// walk over codes uses the one comparison below.
#include <QString>
#include <cstdint>
#include <cstring>

namespace stock {

constexpr int CodeBytes = 8;

// A typed code trimmed and cut to 8 bytes without splitting a character.
QString fitCode(const QString& typed);
// The stored form of a code: fitted, then blanks before it up to 8 bytes.
QString storedCode(const QString& code);
// Text order of stored codes.
inline bool codeLess(const QString& a, const QString& b) { return QString::compare(a, b) < 0; }
// The same order on the 8 stored GBK bytes of two codes, without decoding codes made of plain characters.
bool codeBytesLess(const char* a, const char* b);

// A stored code ready for sorting: codes of plain characters compare as the number their bytes make.
struct CodeKey {
  std::uint64_t bytes = 0;
  const char* text = nullptr;  // the 8 stored bytes, which outlive the key
  bool plain = true;
  static CodeKey of(const char* stored) {
    std::uint64_t v;
    std::memcpy(&v, stored, CodeBytes);
    v = __builtin_bswap64(v);  // the first byte highest
    return {v, stored, (v & 0x8080808080808080u) == 0};
  }
};
inline bool operator<(const CodeKey& a, const CodeKey& b) {
  return a.plain && b.plain ? a.bytes < b.bytes : codeBytesLess(a.text, b.text);
}
inline bool operator==(const CodeKey& a, const CodeKey& b) { return !(a < b) && !(b < a); }

// A typed text trimmed and cut to `bytes` bytes of GBK without splitting a character.
QString fitText(const QString& typed, int bytes);

// A number as a list row places it: one blank (the place of the sign) before a non-negative number.
QString listNumber(int n);

}  // namespace stock
