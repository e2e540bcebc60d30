#pragma once
// Passwords are six-byte GBK fields. A typed entry is put into the same form as the stored field
// (cut to six bytes without splitting a character, blank-padded) before the two are compared.
#include <QString>

// The typed entry in its stored form, as text.
QString passwordEntry(const QString& typed);
// True when the entry opens: the stored password is blank, or the entry equals it in its stored form.
bool passwordAccepts(const QString& stored, const QString& typed);
// True when the entry equals the stored password in its stored form (a blank one takes an empty entry).
bool passwordEquals(const QString& stored, const QString& typed);
