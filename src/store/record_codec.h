#pragma once
// Field access inside a record's bytes: Integer = int16 little-endian, Double = IEEE 754 little-endian,
// Date = Double days since 1899-12-30, text = exactly N bytes of GBK, blank-padded.
// Every record type keeps the bytes it was read from, so fields it does not name (reserved ones)
// are written back exactly as they were read.
#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gbk.h"

namespace codec {

// The field at p (a record's bytes plus the field's offset).
inline int16_t getInt(const char* field) {
  const auto* p = reinterpret_cast<const unsigned char*>(field);
  return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}
inline int16_t getInt(const QByteArray& b, int off) { return getInt(b.constData() + off); }
inline void setInt(char* field, int16_t v) {
  auto* p = reinterpret_cast<unsigned char*>(field);
  p[0] = uint8_t(uint16_t(v) & 0xFF);
  p[1] = uint8_t(uint16_t(v) >> 8);
}
inline void setInt(QByteArray& b, int off, int16_t v) { setInt(b.data() + off, v); }
// The amount at `field` as stored, NaN and infinity included: for records already found free of damage.
inline double getStoredDouble(const char* field) {
  double v;
  std::memcpy(&v, field, 8);  // the platform is little-endian
  return v;
}
// A stored NaN or infinity is damage and reads as 0 (store/damaged_amounts.h reports it).
inline double getDouble(const char* field) {
  const double v = getStoredDouble(field);
  return std::isfinite(v) ? v : 0.0;
}
inline double getDouble(const QByteArray& b, int off) { return getDouble(b.constData() + off); }
inline void setDouble(QByteArray& b, int off, double v) { std::memcpy(b.data() + off, &v, 8); }
// The whole field as text, padding included; NUL bytes of a field never written stay NUL characters.
inline QString getText(const QByteArray& b, int off, int width) { return gbk::decode(b.constData() + off, width); }
inline void setText(QByteArray& b, int off, int width, const QString& s) {
  const QByteArray f = gbk::field(s, width);
  std::memcpy(b.data() + off, f.constData(), size_t(width));
}

// The same two, but a field that already holds the value keeps its bytes (a text also when they are no valid
// GBK text, and whatever blanks follow it, as setText pads with blanks): a record written back changes only the
// fields whose values changed. A damaged amount is written over with the value (the 0 it was read as, unless
// changed).
inline QStringView withoutTrailingBlanks(QStringView s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}
inline void keepOrSetText(QByteArray& b, int off, int width, const QString& s) {
  const QString stored = getText(b, off, width);
  if (withoutTrailingBlanks(stored) != withoutTrailingBlanks(s)) setText(b, off, width, s);
}
inline void keepOrSetDouble(QByteArray& b, int off, double v) {
  if (!(getStoredDouble(b.constData() + off) == v)) setDouble(b, off, v);
}
// The same for a field whose damage must outlive a rewrite (a card's dates): a damaged field reads as 0 and
// keeps its bytes while the value stays 0, so that it is named again wherever it is read.
inline void keepDamagedOrSetDouble(QByteArray& b, int off, double v) {
  if (!(getDouble(b.constData() + off) == v)) setDouble(b, off, v);
}

}  // namespace codec

// Base of every record type: the raw bytes of the record as read (zero bytes for a new one).
template <int N>
struct RecordBase {
  static constexpr int Length = N;
  QByteArray raw = QByteArray(N, '\0');
};
