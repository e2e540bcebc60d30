#pragma once
// Item codes of the inventory. A code is stored right-aligned in 8 bytes of GBK (a Chinese character
// takes two), blanks on the left, in the catalogue, the document lines and the category ranges; stored
// codes are compared as texts, so codes made of digits compare like numbers. Every sort, range test and
// walk over codes uses the one comparison below.
#include <QString>
#include <array>
#include <string_view>
#include <vector>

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

// An item code as stored: its 8 bytes, read straight from a record. Compared by codeBytesLess, looked up by
// its bytes (StoredCodeHash).
using StoredCode = std::array<char, CodeBytes>;
StoredCode storedCodeAt(const char* field);
inline bool codeBytesLess(const StoredCode& a, const StoredCode& b) { return codeBytesLess(a.data(), b.data()); }
struct StoredCodeHash {
  size_t operator()(const StoredCode& c) const { return std::hash<std::string_view>()({c.data(), c.size()}); }
};
// The code as text, its blanks kept; and without its blanks, as a chooser lists it.
QString codeText(const StoredCode& code);
QString trimmedCodeText(const StoredCode& code);

// Record numbers 1 .. n in ascending code order (record k's code at codes[k - 1]); equal codes keep record order.
std::vector<int> codeOrder(const std::vector<StoredCode>& codes);

// A typed text trimmed and cut to `bytes` bytes of GBK without splitting a character.
QString fitText(const QString& typed, int bytes);

// A number as a list row places it: one blank (the place of the sign) before a non-negative number.
QString listNumber(int n);

}  // namespace stock
