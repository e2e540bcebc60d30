#pragma once
// GBK (code page 936) text: the one place where the program converts between Qt text and file or paper bytes.
#include <QByteArray>
#include <QString>

namespace gbk {

// Qt text to GBK bytes; a character GBK cannot hold becomes "?".
QByteArray encode(const QString& text);

// GBK bytes to Qt text. NUL bytes stay NUL characters, so a field never written reads back as such.
QString decode(const char* data, int size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }
// The bytes that the first `characters` characters of decode(data, size) take: a text cut by characters on its
// bytes, so that what stays keeps its bytes (also bytes that are no valid GBK text).
int leadingBytes(const char* data, int size, int characters);

// Cuts GBK bytes to at most `width` bytes without splitting a double-byte character.
QByteArray cut(const QByteArray& bytes, int width);

// The text as a field of exactly `width` bytes: cut without splitting a character, padded with blanks.
QByteArray field(const QString& text, int width);

// Width of a text in bytes of GBK (a Chinese character counts 2): the width it takes in a field or a column.
int byteWidth(const QString& text);

// The first `width` bytes of the text as text again (no character split).
QString left(const QString& text, int width);

}  // namespace gbk
