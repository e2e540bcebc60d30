#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/gbk_iconv.h"

namespace gbk {
namespace {

// One converter per direction, opened once; conversions run on the user-interface thread only,
// the mutex only guards the sanitizer and benchmark runs.
struct Converter {
  iconv_t cd;
  std::mutex lock;
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (cd != iconv_t(-1)) iconv_close(cd);
  }
};

Converter& toGbk() {
  static Converter c("GBK", "UTF-16LE");
  return c;
}
Converter& fromGbk() {
  static Converter c("UTF-16LE", "GBK");
  return c;
}

// The decoding table (PairTable), made from the converter when the system was built.
constexpr PairTable Pairs =
#include "gbk_pairs.inc"
    ;

// Decodes through the table into `out`, up to `characters` characters: the characters written, or -1
// when those hold a pair the table leaves to the converter.
int decodeByTable(const char* data, int size, char16_t* out, int characters) {
  const PairTable& t = Pairs;
  char16_t* o = out;
  char16_t* const end = out + characters;
  int i = 0;
  while (i < size && o != end) {
    const auto b = static_cast<unsigned char>(data[i]);
    if (b < 0x80) {
      *o++ = b;
      ++i;
      continue;
    }
    if (t.alone[b - 0x80]) return -1;
    const char16_t c = i + 1 < size ? t.chars[b - 0x80][static_cast<unsigned char>(data[i + 1])] : NotAPair;
    if (c == Unusual) return -1;
    if (c == NotAPair) {
      *o++ = 0xFFFD;  // a byte that starts no valid character
      ++i;
    } else {
      *o++ = c;
      i += 2;
    }
  }
  return int(o - out);
}

bool decodeByTable(const char* data, int size, QString& out) {
  out.resize(size);
  const int n = decodeByTable(data, size, reinterpret_cast<char16_t*>(out.data()), size);
  if (n < 0) return false;
  out.truncate(n);
  return true;
}

bool isAscii(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

// The GBK bytes of each UTF-16 character as the converter gives them for the character alone, looked up
// instead of converted; a slot is filled the first time its character is met. A text is the characters'
// bytes in a row (the converter keeps no state between characters): one the converter rejects gives "?",
// as character-by-character conversion does; a surrogate, or a character the converter turns into no byte
// or more than two, sends the whole text through the converter.
class EncodeTable {
 public:
  static constexpr std::uint32_t Unknown = 0, Odd = 1;
  // The slot of `c`: the byte count (1 or 2) in bits 16-17, the bytes in bits 0-15 (the first one high
  // for two), or Odd.
  std::uint32_t of(char16_t c) {
    const std::uint32_t e = slots_[c].load(std::memory_order_relaxed);
    return e != Unknown ? e : fill(c);
  }

 private:
  std::uint32_t fill(char16_t c) {
    std::uint32_t e = Odd;
    if (c < 0xD800 || c > 0xDFFF) {
      Converter& conv = toGbk();
      std::lock_guard guard(conv.lock);
      char16_t in = c;
      char out[8];
      char* inp = reinterpret_cast<char*>(&in);
      size_t inLeft = sizeof in;
      char* outp = out;
      size_t outLeft = sizeof out;
      iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(conv.cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1)) {
        e = 1u << 16 | '?';
      } else {
        const size_t n = sizeof out - outLeft;
        const auto byte = [&out](int i) { return std::uint32_t(static_cast<unsigned char>(out[i])); };
        if (n == 1) e = 1u << 16 | byte(0);
        if (n == 2) e = 2u << 16 | byte(0) << 8 | byte(1);
      }
    }
    slots_[c].store(e, std::memory_order_relaxed);
    return e;
  }

  std::atomic<std::uint32_t> slots_[0x10000] = {};
};

EncodeTable& encodeTable() {
  static EncodeTable table;
  return table;
}

// A text as the converter gives it.
QByteArray encodeByConverter(const QString& text) {
  const int n = int(text.size());
  Converter& c = toGbk();
  std::lock_guard guard(c.lock);
  {
    // The whole text in one conversion; a text with a character GBK cannot hold goes character by character.
    QByteArray whole(n * 2 + 4, Qt::Uninitialized);
    char* inp = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = size_t(n) * 2;
    char* outp = whole.data();
    size_t outLeft = size_t(whole.size());
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(c.cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0) {
      whole.truncate(whole.size() - qsizetype(outLeft));
      return whole;
    }
  }
  QByteArray out;
  out.reserve(n * 2);
  // Convert character by character so that one unmappable character becomes "?" and the rest survive.
  for (int i = 0; i < n; ++i) {
    int len = (text[i].isHighSurrogate() && i + 1 < n) ? 2 : 1;
    char16_t in[2] = {text[i].unicode(), len == 2 ? text[i + 1].unicode() : u'\0'};
    char buf[8];
    char* inp = reinterpret_cast<char*>(in);
    size_t inLeft = size_t(len) * 2;
    char* outp = buf;
    size_t outLeft = sizeof buf;
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(c.cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
      out.append('?');
    else
      out.append(buf, int(sizeof buf - outLeft));
    i += len - 1;
  }
  return out;
}

}  // namespace

QByteArray encode(const QString& text) {
  const int n = int(text.size());
  const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
  QByteArray out(n * 2, Qt::Uninitialized);
  char* o = out.data();
  EncodeTable& table = encodeTable();
  for (int i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c < 0x80) {
      *o++ = char(c);
      continue;
    }
    const std::uint32_t e = table.of(c);
    if (e == EncodeTable::Odd) return encodeByConverter(text);
    if (e >> 16 == 2) *o++ = char(e >> 8);
    *o++ = char(e);
  }
  out.truncate(o - out.constData());
  return out;
}

QString decode(const char* data, int size) {
  if (size <= 0) return {};
  if (isAscii(data, size)) return QString::fromLatin1(data, size);
  if (QString out; decodeByTable(data, size, out)) return out;
  Converter& c = fromGbk();
  std::lock_guard guard(c.lock);
  {
    // The whole text in one conversion; only a text with an invalid byte goes character by character.
    // Straight into the string: a byte never gives more than one character.
    QString whole(size + 2, Qt::Uninitialized);
    char* inp = const_cast<char*>(data);
    size_t inLeft = size_t(size);
    char* outp = reinterpret_cast<char*>(whole.data());
    size_t outLeft = size_t(whole.size()) * 2;
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(c.cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0) {
      whole.truncate(whole.size() - qsizetype(outLeft / 2));
      return whole;
    }
  }
  QString out;
  out.reserve(size);
  int i = 0;
  while (i < size) {
    unsigned char b = static_cast<unsigned char>(data[i]);
    if (b < 0x80) {
      out.append(QChar(b));
      ++i;
      continue;
    }
    if (i + 1 < size) {
      char16_t buf[4];
      if (const int n = convertAlone(c.cd, data + i, 2, buf); n >= 0) {
        out.append(QString::fromUtf16(buf, n));
        i += 2;
        continue;
      }
    }
    out.append(QChar(0xFFFD));  // a byte that starts no valid character
    ++i;
  }
  return out;
}

int leadingBytes(const char* data, int size, int characters) {
  const PairTable& t = Pairs;
  int i = 0;
  for (int c = 0; c < characters && i < size; ++c) {
    const auto b = static_cast<unsigned char>(data[i]);
    const bool pair = b >= 0x80 && !t.alone[b - 0x80] && i + 1 < size &&
                      t.chars[b - 0x80][static_cast<unsigned char>(data[i + 1])] != NotAPair;
    i += pair ? 2 : 1;
  }
  return i;
}

QByteArray cut(const QByteArray& bytes, int width) {
  if (width <= 0) return {};
  if (bytes.size() <= width) return bytes;
  // Walk the characters: a lead byte (>= 0x81) with a trail byte takes two bytes.
  int i = 0;
  while (i < width) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    int len = (b >= 0x81 && b != 0xFF && i + 1 < bytes.size()) ? 2 : 1;
    if (i + len > width) break;
    i += len;
  }
  return bytes.left(i);
}

QByteArray field(const QString& text, int width) {
  QByteArray out = cut(encode(text), width);
  if (out.size() < width) out.append(QByteArray(width - out.size(), ' '));
  return out;
}

int byteWidth(const QString& text) {
  const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
  const int n = int(text.size());
  int width = n;
  EncodeTable* table = nullptr;
  for (int i = 0; i < n; ++i) {
    if (in[i] < 0x80) continue;
    if (!table) table = &encodeTable();
    const std::uint32_t e = table->of(in[i]);
    if (e == EncodeTable::Odd) return int(encodeByConverter(text).size());
    width += int(e >> 16) - 1;
  }
  return width;
}

QString left(const QString& text, int width) { return decode(cut(encode(text), width)); }

}  // namespace gbk
