#pragma once
// Item codes of the inventory. A code is stored right-aligned in 8 bytes of GBK (a Chinese character
// takes two), blanks on the left, in the catalogue, the document lines and the category ranges; stored
// codes are compared as stored (CodeKey::alignedLess), so codes made of digits compare like numbers.
#include <QString>
#include <vector>

#include "store/code_key.h"

namespace stock {

constexpr int CodeBytes = 8;

// A typed code trimmed and cut to 8 bytes without splitting a character.
QString fitCode(const QString& typed);
// The stored form of a code: fitted, then blanks before it up to 8 bytes.
QString storedCode(const QString& code);
// Text order of stored codes.
inline bool codeLess(const QString& a, const QString& b) { return QString::compare(a, b) < 0; }

// The code in an item code field (8 bytes, right-aligned), as the key that finds and orders items.
inline CodeKey codeAt(const char* field) { return CodeKey::at(field, CodeBytes); }

// Record numbers 1 .. n in the order of their stored codes (record k's code at codes[k - 1]); equal codes keep
// record order.
std::vector<int> codeOrder(const std::vector<CodeKey>& codes);

// A typed text trimmed and cut to `bytes` bytes of GBK without splitting a character.
QString fitText(const QString& typed, int bytes);

// A number as a list row places it: one blank (the place of the sign) before a non-negative number.
QString listNumber(int n);

}  // namespace stock
