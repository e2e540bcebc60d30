#pragma once
// The converter the GBK module stands on (glibc iconv, code page "GBK"), shared by the module and the program that
// makes its decoding table when the system is built.
#include <iconv.h>

#include <cstring>

namespace gbk {

// Converts one or two GBK bytes on their own with a converter from "GBK" to "UTF-16LE": the number of UTF-16
// characters written to `out` (room for 4), or -1 when the converter rejects them.
inline int convertAlone(iconv_t cd, const char* bytes, size_t size, char16_t* out) {
  char in[2];
  std::memcpy(in, bytes, size);
  char* inp = in;
  size_t inLeft = size;
  char* outp = reinterpret_cast<char*>(out);
  size_t outLeft = 4 * sizeof(char16_t);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1)) return -1;
  return int((4 * sizeof(char16_t) - outLeft) / sizeof(char16_t));
}

// The double-byte characters as the converter decodes them, looked up instead of converted: for a lead byte
// 0x80..0xFF and any second byte, the one UTF-16 character the pair gives, NotAPair when the converter rejects the
// pair (the lead byte then decodes as U+FFFD) or Unusual when it gives anything else (such a text goes through the
// converter).
inline constexpr char16_t NotAPair = 0, Unusual = 0xFFFF;
struct PairTable {
  char16_t chars[128][256];
  bool alone[128];  // the byte is a character on its own (a text with it goes through the converter)
};

}  // namespace gbk
